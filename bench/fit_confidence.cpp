// Fits the confidence model of suggestions (suggestion/confidence.h) to a
// development set of misspellings, and shows how well it is calibrated on
// that set and on a check set it was not fitted on.
//
// Usage: fit_confidence NETWORK FITSET [CHECKSET]
//   (the values in the code: FITSET = make_dev_set WORDS 50000 161803 BOTH,
//   where BOTH is the development set of bench/suggest_eval.sh, seed 271828,
//   followed by its check set, seed 314159; CHECKSET either of them)
//   NETWORK   a network file (the 104,334-word network of bench/suggest_eval.sh)
//   FITSET    lines "misspelling<TAB>intended" (bench/make_dev_set)
//   CHECKSET  the same, never used to fit
//
// The model gives candidate k the share w_k / (sum_j w_j + unmeant) of the
// weights w_k = exp(-beta * cost_k); beta and unmeant are chosen to maximise
// the likelihood of the intended words over the development set.  Then the
// first suggestion's confidence is a logistic regression of its being right
// on logit(s) of its share s, its cost, the typed word's length and the
// number of candidates, fitted by Newton's method.  The values it prints go
// into ConfidenceModel's defaults.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "netfile/network_store.h"
#include "pairnet/network.h"
#include "suggestion/candidate_search.h"
#include "suggestion/confidence.h"
#include "suggestion/lexicon_index.h"
#include "suggestion/shown_candidates.h"

namespace {

using namespace pairnet;

// One misspelling: the costs of every candidate within reach, nearest first,
// and where the intended word stands among them (-1: not among them).
struct Sample {
  std::vector<EditCost> costs;
  int intended = -1;
  std::size_t typedLength = 0;
};

std::vector<Sample> samplesOf(const LexiconIndex& index, const std::string& file) {
  std::ifstream in(file);
  std::vector<Sample> samples;
  CandidateScratch scratch;
  std::vector<NearWord> near;
  std::vector<std::string_view> texts;
  std::vector<EditCost> costs;
  std::vector<ShownCandidate> shown;
  for (std::string line; std::getline(in, line);) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string typed = line.substr(0, tab);
    const std::string intended = line.substr(tab + 1);
    nearestWords(index, typed, scratch, near);
    // The candidates as pairnet suggest shows them.
    texts.clear();
    costs.clear();
    for (const NearWord& n : near) {
      texts.push_back(index.word(n.id));
      costs.push_back(n.cost);
    }
    showCandidates(texts, costs, capitalisesSuggestions(typed), ConfidenceModel(), shown);
    Sample sample;
    sample.typedLength = letterCount(typed);
    for (std::size_t k = 0; k < shown.size(); ++k) {
      sample.costs.push_back(shown[k].cost);
      if (sample.intended < 0 && shown[k].text == intended) sample.intended = static_cast<int>(k);
    }
    samples.push_back(std::move(sample));
  }
  return samples;
}

double logLikelihood(const std::vector<Sample>& samples, const ConfidenceModel& model) {
  double total = 0;
  std::vector<double> p;
  for (const Sample& s : samples) {
    if (s.costs.empty()) continue;  // no suggestion: the model is not asked
    sharesOf(s.costs, model, p);
    double none = 1;
    for (const double x : p) none -= x;
    const double q = s.intended >= 0 ? p[static_cast<std::size_t>(s.intended)] : none;
    total += std::log(std::max(q, 1e-300));
  }
  return total;
}

void printCalibration(const char* name, const std::vector<Sample>& samples, const ConfidenceModel& model) {
  constexpr int kBins = 10;
  int count[kBins] = {};
  double confidence[kBins] = {};
  int right[kBins] = {};
  std::vector<double> p;
  for (const Sample& s : samples) {
    if (s.costs.empty()) continue;
    confidencesOf(s.costs, s.typedLength, model, p);
    const int bin = std::min(kBins - 1, static_cast<int>(p[0] * kBins));
    ++count[bin];
    confidence[bin] += p[0];
    right[bin] += s.intended == 0;
  }
  std::printf("%s: first suggestion's confidence against its accuracy\n", name);
  std::printf("  bin        words  mean conf  accuracy  diff\n");
  for (int b = 0; b < kBins; ++b) {
    if (count[b] == 0) continue;
    const double mean = 100 * confidence[b] / count[b];
    const double accuracy = 100.0 * right[b] / count[b];
    std::printf("  [%.1f,%.1f) %6d   %6.1f%%   %6.1f%%  %5.1f%s\n", b / 10.0, (b + 1) / 10.0, count[b], mean,
                accuracy, accuracy - mean, count[b] >= 50 && std::fabs(accuracy - mean) > 5 ? " !" : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: fit_confidence NETWORK DEVSET [CHECKSET]\n";
    return 2;
  }
  LoadReport report;
  const Network network = Network::load(argv[1], &report);
  if (!report.status) {
    std::cerr << report.status.message() << '\n';
    return 1;
  }
  const LexiconIndex index(network.store().network());
  const std::vector<Sample> dev = samplesOf(index, argv[2]);
  ConfidenceModel best;
  double bestLikelihood = -1e300;
  // The shares first (the curve is the identity while they are fitted)...
  // beta per nat of slip cost: 1 would take the slip model's likelihoods as
  // they are.
  for (double betaPerNat = 0.3; betaPerNat <= 2.0; betaPerNat += 0.02) {
    for (double logUnmeant = -24; logUnmeant <= 4; logUnmeant += 0.25) {
      const ConfidenceModel model{betaPerNat / kSlipCostPerNat, std::exp(logUnmeant), 1.0, 0.0};
      const double likelihood = logLikelihood(dev, model);
      if (likelihood > bestLikelihood) {
        bestLikelihood = likelihood;
        best = model;
      }
    }
  }
  // ...then the first suggestion's curve, a logistic regression of its
  // being right on the features the curve looks at (Newton's method).
  std::vector<std::array<double, 5>> features;
  std::vector<double> right;
  std::vector<double> p;
  for (const Sample& s : dev) {
    if (s.costs.empty()) continue;
    sharesOf(s.costs, best, p);
    const double share = std::clamp(p[0], 1e-12, 1 - 1e-12);
    features.push_back({1.0, std::log(share / (1 - share)), static_cast<double>(s.costs[0]) / kSlipCostPerNat,
                        static_cast<double>(std::min<std::size_t>(s.typedLength, 15)),
                        std::log(1.0 + static_cast<double>(s.costs.size()))});
    right.push_back(s.intended == 0 ? 1.0 : 0.0);
  }
  std::array<double, 5> w{0, 1, 0, 0, 0};
  for (int iteration = 0; iteration < 50; ++iteration) {
    std::array<double, 5> gradient{};
    std::array<std::array<double, 5>, 5> hessian{};
    for (std::size_t i = 0; i < features.size(); ++i) {
      double z = 0;
      for (int k = 0; k < 5; ++k) z += w[k] * features[i][k];
      const double q = 1 / (1 + std::exp(-z));
      for (int k = 0; k < 5; ++k) {
        gradient[k] += (right[i] - q) * features[i][k];
        for (int l = 0; l < 5; ++l) hessian[k][l] += q * (1 - q) * features[i][k] * features[i][l];
      }
    }
    // Solve hessian * step = gradient (Gaussian elimination, tiny system).
    std::array<std::array<double, 6>, 5> m{};
    for (int k = 0; k < 5; ++k) {
      for (int l = 0; l < 5; ++l) m[k][l] = hessian[k][l] + (k == l ? 1e-9 : 0);
      m[k][5] = gradient[k];
    }
    for (int c = 0; c < 5; ++c) {
      int pivot = c;
      for (int r = c + 1; r < 5; ++r) {
        if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
      }
      std::swap(m[c], m[pivot]);
      for (int r = 0; r < 5; ++r) {
        if (r == c) continue;
        const double f = m[r][c] / m[c][c];
        for (int l = c; l < 6; ++l) m[r][l] -= f * m[c][l];
      }
    }
    double change = 0;
    for (int k = 0; k < 5; ++k) {
      const double step = m[k][5] / m[k][k];
      w[k] += step;
      change += std::fabs(step);
    }
    if (change < 1e-10) break;
  }
  ConfidenceModel curve = best;
  curve.offset = w[0];
  curve.slope = w[1];
  curve.perCost = w[2];
  curve.perLetter = w[3];
  curve.perCandidates = w[4];
  best = curve;
  std::printf("fitted on %zu misspellings: beta %.6f (%.2f a nat), unmeant %.5g (log %.2f), log likelihood %.1f\n"
              "  curve: offset %.4f, slope %.4f, perCost %.4f, perLetter %.4f, perCandidates %.4f\n",
              dev.size(), best.beta, best.beta * kSlipCostPerNat, best.unmeant, std::log(best.unmeant), bestLikelihood, best.offset, best.slope,
              best.perCost, best.perLetter, best.perCandidates);
  const ConfidenceModel code;
  std::printf("in the code now: beta %.6f, unmeant %.5g; curve: offset %.4f, slope %.4f, perCost %.4f, "
              "perLetter %.4f, perCandidates %.4f\n",
              code.beta, code.unmeant, code.offset, code.slope, code.perCost, code.perLetter, code.perCandidates);
  printCalibration("development set, the code's model", dev, ConfidenceModel());
  printCalibration("development set, fitted model", dev, best);
  if (argc == 4) {
    const std::vector<Sample> check = samplesOf(index, argv[3]);
    printCalibration("check set, fitted model", check, best);
    printCalibration("check set, the code's model", check, ConfidenceModel());
  }
  return 0;
}
