// Fits the curve of the suggestion confidence (suggestion/confidence.h) on
// several sets of misspellings at once, through pairnet::Suggester itself,
// and prints per set how well the confidence is calibrated.
//
// Usage: fit_confidence [--out-share S] SETS [SAMPLES]
//   SETS  lines "label<TAB>network<TAB>keyboard<TAB>out<TAB>fit<TAB>check..."
//         (bench/calibration_sets.sh writes one): each set's network (its
//         word counts beside it, when there), the typist's keyboard, 1 when
//         the intended words are out of the network's reach, the set to fit
//         on and the sets to check on (lines "misspelling<TAB>intended...",
//         bench/make_dev_set).
//   SAMPLES a file for what the Suggester saw of every word: written when
//         missing, read instead of suggesting again when there (delete it
//         when the code or the sets change).
//   --out-share S  fit on the sets within reach mixed with the sets out of
//         reach, these weighed to be a share S of the words (default 0: the
//         sets within reach alone).
//
// Every typed word goes through Suggester::suggest, as `pairnet suggest`
// would take it; the features its confidence curve saw of the first
// suggestion (share, cost, candidates, far or near, counts or none) come
// from the Suggester (api/suggester_probe.h), so that what is fitted is
// what users get: the far search, counts, accents and keyboards included.
// The curve's weights are a logistic regression of "the first suggestion is
// the intended word" on those terms over the fit sets within reach (with
// --out-share, those out of reach too), by Newton's method; they go into
// ConfidenceModel::curve.  Words known to the network or without a
// suggestion are not asked about and are left out.
//
// For each set and file it prints the calibration: bins of width 0.1 of the
// first suggestion's confidence, with the number of words, their mean
// confidence and the share whose first suggestion was the intended word,
// under the code's model (the confidences Suggester gave) and under the
// fitted one, and how far chance alone would take the bin (two binomial
// standard deviations of its mean confidence over its count: a bin of 100
// words at 0.5 strays up to 10 points with calibrated confidences); bins of
// 50 words or more off by more than 5 points are marked "?" when chance
// could have taken them that far and "!" when it could not; and the mean
// log-loss and Brier score of both.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "api/suggester_probe.h"
#include "pairnet/keyboard.h"
#include "pairnet/network.h"
#include "pairnet/suggester.h"
#include "pairnet/word_counts.h"
#include "suggestion/confidence.h"

namespace {

using namespace pairnet;
using Terms = std::array<double, kCurveTerms>;

// One typed word the Suggester had suggestions for.
struct Sample {
  Terms terms{};
  double given = 0;  // the confidence the code gave its first suggestion
  bool right = false;
  double weight = 1;  // in the fit
};

struct SetFiles {
  std::string label;
  std::string network;
  Keyboard keyboard = Keyboard::kQwerty;
  bool outOfReach = false;
  std::vector<std::string> files;  // the fit set first
};

struct Scored {
  std::vector<Sample> samples;
  std::size_t words = 0, known = 0, none = 0;
};

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

Scored scoreFile(Suggester& suggester, const std::string& file) {
  Scored scored;
  std::ifstream in(file);
  if (!in) {
    std::cerr << "cannot read " << file << '\n';
    std::exit(1);
  }
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() < 2) continue;
    ++scored.words;
    const Suggestions s = suggester.suggest(fields[0], 10);
    if (s.known) {
      ++scored.known;
      continue;
    }
    if (s.words.empty()) {
      ++scored.none;
      continue;
    }
    Sample sample;
    sample.terms = curveTermsOf(lastFirstSuggestion(suggester));
    sample.given = s.words[0].confidence;
    sample.right = s.words[0].word == fields[1];
    scored.samples.push_back(sample);
  }
  return scored;
}

double confidenceOf(const Terms& terms, const Terms& curve) {
  double z = 0;
  for (std::size_t k = 0; k < kCurveTerms; ++k) z += curve[k] * terms[k];
  return 1 / (1 + std::exp(-z));
}

// The log likelihood of the samples' outcomes under `curve`, less the ridge.
double logLikelihood(const std::vector<Sample>& samples, const Terms& curve) {
  double total = 0;
  for (const Sample& s : samples) {
    const double q = std::clamp(confidenceOf(s.terms, curve), 1e-300, 1 - 1e-16);
    total += s.weight * std::log(s.right ? q : 1 - q);
  }
  for (const double w : curve) total -= 0.5e-3 * w * w;
  return total;
}

// Maximum likelihood by Newton's method, with a small ridge so that a term
// no sample uses keeps its weight at zero instead of leaving the system
// singular.
Terms fitCurve(const std::vector<Sample>& samples, Terms curve) {
  constexpr std::size_t n = kCurveTerms;
  for (int iteration = 0; iteration < 100; ++iteration) {
    std::array<double, n> gradient{};
    std::array<std::array<double, n + 1>, n> m{};
    for (const Sample& s : samples) {
      const double q = confidenceOf(s.terms, curve);
      for (std::size_t k = 0; k < n; ++k) {
        gradient[k] += s.weight * ((s.right ? 1.0 : 0.0) - q) * s.terms[k];
        for (std::size_t l = 0; l < n; ++l) m[k][l] += s.weight * q * (1 - q) * s.terms[k] * s.terms[l];
      }
    }
    for (std::size_t k = 0; k < n; ++k) {
      gradient[k] -= 1e-3 * curve[k];
      m[k][k] += 1e-3;
      m[k][n] = gradient[k];
    }
    for (std::size_t c = 0; c < n; ++c) {
      std::size_t pivot = c;
      for (std::size_t r = c + 1; r < n; ++r) {
        if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
      }
      std::swap(m[c], m[pivot]);
      for (std::size_t r = 0; r < n; ++r) {
        if (r == c) continue;
        const double f = m[r][c] / m[c][c];
        for (std::size_t l = c; l <= n; ++l) m[r][l] -= f * m[c][l];
      }
    }
    // Newton's step, halved while it lowers the likelihood (a step from far
    // off can overshoot).
    Terms step{};
    for (std::size_t k = 0; k < n; ++k) step[k] = m[k][n] / m[k][k];
    const double before = logLikelihood(samples, curve);
    double scale = 1;
    Terms next = curve;
    for (int halving = 0; halving < 30; ++halving, scale /= 2) {
      for (std::size_t k = 0; k < n; ++k) next[k] = curve[k] + scale * step[k];
      if (logLikelihood(samples, next) >= before) break;
    }
    double change = 0;
    for (std::size_t k = 0; k < n; ++k) change += std::fabs(next[k] - curve[k]);
    curve = next;
    if (change < 1e-10) break;
  }
  return curve;
}

struct Bins {
  std::array<int, 10> count{};
  std::array<double, 10> confidence{};
  std::array<int, 10> right{};
  void add(double c, bool r) {
    const std::size_t b = std::min<std::size_t>(9, static_cast<std::size_t>(c * 10));
    ++count[b];
    confidence[b] += c;
    right[b] += r;
  }
};

// How far a bin of `n` words whose mean confidence is `mean` (a share)
// strays by chance alone, in points: two binomial standard deviations.
double chanceOf(double mean, int n) { return 200 * std::sqrt(mean * (1 - mean) / n); }

// How far off the bins of 50 words or more are: the number off by more
// than 5 points, those of them off by more than chance too, and the largest
// gap.
struct Verdict {
  int large = 0, off = 0, beyond = 0;
  double worst = 0;
  int codeLarge = 0, codeOff = 0, codeBeyond = 0;  // the same under the code's model
  // Summed over the words, code's model then the fitted one.
  std::array<double, 2> loss{}, brier{};
  std::size_t words = 0;
};

Verdict printTables(const Scored& scored, const Terms& fitted) {
  Bins given, refit;
  double givenSum = 0, refitSum = 0;
  // Log-loss and Brier score: unlike the bins, they reward a confidence that
  // tells right from wrong, not only one right on average.
  double givenLoss = 0, refitLoss = 0, givenBrier = 0, refitBrier = 0;
  std::size_t right = 0;
  for (const Sample& s : scored.samples) {
    const double c = confidenceOf(s.terms, fitted);
    given.add(s.given, s.right);
    refit.add(c, s.right);
    givenSum += s.given;
    refitSum += c;
    const double outcome = s.right ? 1 : 0;
    givenLoss -= std::log(std::clamp(s.right ? s.given : 1 - s.given, 1e-12, 1.0));
    refitLoss -= std::log(std::clamp(s.right ? c : 1 - c, 1e-12, 1.0));
    givenBrier += (s.given - outcome) * (s.given - outcome);
    refitBrier += (c - outcome) * (c - outcome);
    right += s.right;
  }
  const double asked = std::max<double>(1, static_cast<double>(scored.samples.size()));
  std::printf("  %zu words, %zu known, %zu without suggestion; first right %.1f%%; mean confidence %.3f (code) %.3f "
              "(fitted)\n",
              scored.words, scored.known, scored.none, 100.0 * static_cast<double>(right) / asked, givenSum / asked,
              refitSum / asked);
  std::printf("  log-loss %.4f (code) %.4f (fitted); Brier %.4f (code) %.4f (fitted)\n", givenLoss / asked,
              refitLoss / asked, givenBrier / asked, refitBrier / asked);
  Verdict verdict;
  verdict.loss = {givenLoss, refitLoss};
  verdict.brier = {givenBrier, refitBrier};
  verdict.words = scored.samples.size();
  std::printf("  %-9s | %6s %7s %7s %6s     | %6s %7s %7s %6s\n", "bin", "code:n", "conf", "right", "chance",
              "fit:n", "conf", "right", "chance");
  for (std::size_t b = 0; b < 10; ++b) {
    if (given.count[b] == 0 && refit.count[b] == 0) continue;
    std::printf("  [%.1f,%.1f%c", static_cast<double>(b) / 10, static_cast<double>(b + 1) / 10, b == 9 ? ']' : ')');
    for (const Bins* bins : {&given, &refit}) {
      const int n = bins->count[b];
      if (n == 0) {
        std::printf(" | %6d %7s %7s %6s    ", 0, "-", "-", "-");
        continue;
      }
      const double mean = 100 * bins->confidence[b] / n;
      const double accuracy = 100.0 * bins->right[b] / n;
      const double chance = chanceOf(mean / 100, n);
      const bool off = n >= 50 && std::fabs(accuracy - mean) > 5;
      const bool beyond = off && std::fabs(accuracy - mean) > chance;
      std::printf(" | %6d %6.1f%% %6.1f%% %5.1f %-3s", n, mean, accuracy, chance, beyond ? " !" : off ? " ?" : "");
      if (bins == &refit && n >= 50) {
        ++verdict.large;
        verdict.off += off;
        verdict.beyond += beyond;
        verdict.worst = std::max(verdict.worst, std::fabs(accuracy - mean));
      }
      if (bins == &given && n >= 50) {
        ++verdict.codeLarge;
        verdict.codeOff += off;
        verdict.codeBeyond += beyond;
      }
    }
    std::printf("\n");
  }
  return verdict;
}

}  // namespace

int main(int argc, char** argv) {
  double outShare = 0;
  if (argc >= 3 && std::string(argv[1]) == "--out-share") {
    char* end = nullptr;
    outShare = std::strtod(argv[2], &end);
    if (*end != '\0' || !(outShare >= 0 && outShare < 1)) {
      std::cerr << "--out-share takes a share of 0 or more and below 1, not " << argv[2] << '\n';
      return 2;
    }
    argc -= 2;
    argv += 2;
  }
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: fit_confidence [--out-share S] SETS [SAMPLES]\n";
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::cerr << "cannot read " << argv[1] << '\n';
    return 1;
  }
  std::vector<SetFiles> sets;
  for (std::string line; std::getline(list, line);) {
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.empty() || fields[0].empty() || fields[0][0] == '#') continue;
    if (fields.size() < 5) {
      std::cerr << "a set needs a label, network, keyboard, out of reach (0/1) and files: " << line << '\n';
      return 2;
    }
    SetFiles set;
    set.label = fields[0];
    set.network = fields[1];
    const auto keyboard = keyboardNamed(fields[2]);
    if (!keyboard) {
      std::cerr << "unknown keyboard " << fields[2] << '\n';
      return 2;
    }
    set.keyboard = *keyboard;
    set.outOfReach = fields[3] == "1";
    set.files.assign(fields.begin() + 4, fields.end());
    sets.push_back(std::move(set));
  }

  // Every file of every set through the Suggester, one network at a time;
  // or, when SAMPLES was written by an earlier run with the same sets and
  // the same code, from there.
  std::vector<std::vector<Scored>> scored(sets.size());
  for (std::size_t i = 0; i < sets.size(); ++i) scored[i].resize(sets[i].files.size());
  const std::string cache = argc == 3 ? argv[2] : "";
  std::ifstream cached(cache);
  if (!cache.empty() && cached) {
    for (std::string line; std::getline(cached, line);) {
      std::istringstream in(line);
      std::string kind;
      std::size_t i = 0, f = 0;
      in >> kind >> i >> f;
      if (i >= sets.size() || f >= scored[i].size()) continue;
      Scored& into = scored[i][f];
      if (kind == "file") {
        in >> into.words >> into.known >> into.none;
        continue;
      }
      Sample sample;
      in >> sample.given >> sample.right;
      for (double& t : sample.terms) in >> t;
      into.samples.push_back(sample);
    }
  } else {
    for (std::size_t i = 0; i < sets.size(); ++i) {
      const SetFiles& set = sets[i];
      LoadReport report;
      const Network network = Network::open(set.network, {}, &report);
      if (!report.status) {
        std::cerr << set.network << ": " << report.status.message() << '\n';
        return 1;
      }
      const WordCounts counts = WordCounts::load(WordCounts::sideFileOf(set.network));
      Suggester suggester(Lexicon(network, counts), SuggesterOptions{set.keyboard});
      for (std::size_t f = 0; f < set.files.size(); ++f) scored[i][f] = scoreFile(suggester, set.files[f]);
      std::fprintf(stderr, "%s: %zu files read%s\n", set.label.c_str(), set.files.size(),
                   counts.empty() ? "" : " (with counts)");
    }
    if (!cache.empty()) {
      std::ofstream out(cache);
      out.precision(17);
      for (std::size_t i = 0; i < sets.size(); ++i) {
        for (std::size_t f = 0; f < scored[i].size(); ++f) {
          const Scored& sc = scored[i][f];
          out << "file " << i << ' ' << f << ' ' << sc.words << ' ' << sc.known << ' ' << sc.none << '\n';
          for (const Sample& sample : sc.samples) {
            out << "word " << i << ' ' << f << ' ' << sample.given << ' ' << sample.right;
            for (const double t : sample.terms) out << ' ' << t;
            out << '\n';
          }
        }
      }
    }
  }
  // The fit pools the sets within reach.  With --out-share, the words out
  // of reach are weighed so that they are that share of the mixture,
  // whatever the sizes of the sets.
  std::vector<Sample> pooled, out;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    std::vector<Sample>& into = sets[i].outOfReach ? out : pooled;
    into.insert(into.end(), scored[i][0].samples.begin(), scored[i][0].samples.end());
  }
  if (outShare > 0 && !out.empty()) {
    const double weight =
        outShare / (1 - outShare) * static_cast<double>(pooled.size()) / static_cast<double>(out.size());
    for (Sample& sample : out) sample.weight = weight;
    pooled.insert(pooled.end(), out.begin(), out.end());
  }

  const ConfidenceModel code;
  const Terms fitted = fitCurve(pooled, code.curve);
  std::printf("fitted on %zu first suggestions of %zu sets, out of reach weighed as a share %.3f; curve = {",
              pooled.size(), sets.size(), outShare);
  for (std::size_t k = 0; k < kCurveTerms; ++k) std::printf("%s%.4f", k ? ", " : "", fitted[k]);
  std::printf("}\nin the code now:  curve = {");
  for (std::size_t k = 0; k < kCurveTerms; ++k) std::printf("%s%.4f", k ? ", " : "", code.curve[k]);
  std::printf("}\n");

  Verdict checks;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    for (std::size_t f = 0; f < sets[i].files.size(); ++f) {
      std::printf("\n%s, %s (%s)%s\n", sets[i].label.c_str(), f == 0 ? "fit" : "check", sets[i].files[f].c_str(),
                  sets[i].outOfReach ? ", intended words out of reach" : "");
      const Verdict v = printTables(scored[i][f], fitted);
      if (f > 0 && !sets[i].outOfReach) {
        checks.large += v.large;
        checks.off += v.off;
        checks.beyond += v.beyond;
        checks.codeLarge += v.codeLarge;
        checks.codeOff += v.codeOff;
        checks.codeBeyond += v.codeBeyond;
        for (std::size_t m = 0; m < 2; ++m) {
          checks.loss[m] += v.loss[m];
          checks.brier[m] += v.brier[m];
        }
        checks.words += v.words;
      }
    }
  }
  const double words = std::max<double>(1, static_cast<double>(checks.words));
  std::printf("\ncheck files within reach, bins of 50 or more words off by more than 5 points: %d of %d (code), %d "
              "of %d (fitted)\n",
              checks.codeOff, checks.codeLarge, checks.off, checks.large);
  std::printf("of them off by more than chance too: %d (code), %d (fitted)\n", checks.codeBeyond, checks.beyond);
  std::printf("their %zu words: log-loss %.5f (code) %.5f (fitted); Brier %.5f (code) %.5f (fitted)\n", checks.words,
              checks.loss[0] / words, checks.loss[1] / words, checks.brier[0] / words, checks.brier[1] / words);
  return 0;
}
