// How likely each suggestion is the word that was meant.
//
// The slip model (slip_likelihood.h) says how likely the typed word is as a
// slip of each candidate; with counts, the ranking cost adds how rare the
// word is (word_prior.h).  A candidate's share of the weights
// exp(-beta * cost), against all candidates plus the weight of "the word
// meant is none of them", is how likely it was meant, were the costs exact
// likelihoods.  They are not quite, and less so in some circumstances than
// in others, so the first suggestion's share goes through a logistic curve
// whose terms (CurveTerm) say what else is known of it: its cost, the typed
// word's length, how many candidates there were, whether it was found
// beyond two edits, and whether counts ranked it.  Those are terms of one
// curve rather than rules after it (the 0.3 ceiling far guesses once had):
// far guesses turned out right about three times in four, more in German,
// less in French (half the time before near words were weighed with the
// spellings by sound too), and a ceiling made them all look alike; counts
// put common words first with costs that make the first look surer than it
// is, and the counted terms take that back.  The other suggestions keep
// their shares of what the first leaves.
//
// The curve is fitted by maximum likelihood through pairnet::Suggester
// itself (the terms it saw come back through api/suggester_probe.h), on
// misspellings made by bench/make_dev_set, seed 161803, 10,000 of each set:
// English typing slips, every kind (accents, spellings by sound, far
// misspellings) in English, German on QWERTZ and French on AZERTY, and
// English of every kind ranked with film-subtitle counts, intended words
// drawn uniformly and by use.  It is checked on seeds 271828 and 314159,
// 15,000 words each, none of their intended words in the fit set: at 3,000
// a set, bins of 50 to 100 words strayed 5 to 10 points by chance alone, as
// far as the faults looked for, and the fit's report now gives each bin the
// distance chance alone would take it.
//
// Words whose intended word the network lacks are fitted on too, as 1 in
// 100 of the words (2,500 of each language's held-out words, weighed to
// that share).  They are not alike after all: their first suggestion costs
// 12.1 nats on average against 5.7 for words within reach (a word out of
// reach costs more than a word within reach 87 times in 100), and is found
// far in one case in five against one in seventy, so the cost, far and
// candidates terms learn from them what no term learns from words within
// reach alone.  The share is the one the fit set bears best: fitted with
// 0, 1, 2 and 5 in 100, its bins off by more than 5 points and more than
// chance were 8, 6, 12 and 31, as words within reach turn underconfident
// beyond 1 in 100; the check sets agree (21, 12, 21 and 56 of about 95).  Their first
// suggestions now get 0.66 in English, 0.68 in German and 0.70 in French
// on average (0.71 to 0.77 when fitted without them): lower, not low, as
// most of them look as sure as a word within reach does.  To fit again:
//   bench/calibration_sets.sh build WORK &&
//   build/bench/fit_confidence --out-share 0.01 WORK/sets.tsv WORK/samples.txt
// beta and unmeant are those of the first fit, on English typing slips; the
// curve corrects what they leave.
//
// What the check sets still show beyond chance on both seeds: English
// ranked with counts whose intended words are drawn uniformly is 6 to 9
// points too sure at 0.4 to 0.8, while the same words drawn by use, as
// text draws them, are within chance; the counts that rank a common word
// first are right less often when rare words are meant as often as common
// ones, and nothing the curve sees says which of the two a text is.
// German is 6 to 9 points unsure at 0.6 to 0.8 though its fit set is
// within chance in every bin.
//
// There is no term for the lexicon's spelling language.  An offset and a
// logit-share term each for French and for German were tried on the sets
// of 3,000: the French fit set was calibrated already, so the terms came
// out small and did not move the French check bins 0.4 to 0.7 that were 8
// to 13 points too sure; the German terms made the German checks worse;
// and the refit of the shared terms that came with them made `check --fix`
// less precise in English.  The French bins came within chance with the
// words out of reach in the fit.  Fitted on the larger sets within reach
// alone, the curve left 21 check bins off beyond chance and made `check
// --fix` less precise (96.57% of changes right at 0.8 against 96.67%).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "suggestion/slip_likelihood.h"
#include "suggestion/typing_cost.h"

namespace pairnet {

// What the first suggestion's curve looks at, one weight each in
// ConfidenceModel::curve.
enum CurveTerm : std::size_t {
  kCurveOffset,
  kCurveLogitShare,      // logit of the first suggestion's share
  kCurveCost,            // its ranking cost, in nats
  kCurveLetters,         // the typed word's letters, up to 15
  kCurveCandidates,      // log(1 + candidates)
  kCurveFar,             // 1 when it was found beyond two edits
  kCurveFarLogitShare,   // the logit of its share again, when far
  kCurveCounted,         // 1 when ranked with word counts
  kCurveCountedLogitShare,  // the logit of its share again, when ranked with counts
  kCurveCountedCost,     // its cost again, when ranked with counts
  kCurveCountedLetters,  // the typed word's letters again, when ranked with counts
  kCurveTerms
};

struct ConfidenceModel {
  double beta = 0.016563;       // per unit of slip cost (1.06 a nat)
  double unmeant = 5.3158e-08;  // the weight of "none of these" against a word of cost 0
  std::array<double, kCurveTerms> curve = {-0.4882, 0.8889, -0.0282, 0.0691, 0.0656, 0.6873,
                                           -0.7399, -0.9236, -0.0222, 0.0313, 0.1443};
};

// How the candidates were found and ranked.
struct SuggestionContext {
  std::size_t typedLength = 0;  // letters
  bool far = false;             // the first was found beyond two edits
  bool counted = false;         // ranked with word counts
};

// The first suggestion as its curve sees it.
struct FirstSuggestion {
  double share = 1;
  EditCost cost = 0;
  std::size_t candidates = 1;
  SuggestionContext context;
};

// The confidences of the candidates whose ranking costs are `costs`
// (likeliest first, every candidate within reach, not only those shown),
// into `out`; returns the first suggestion as the curve saw it (nothing to
// see when `costs` is empty).
FirstSuggestion confidencesOf(std::span<const EditCost> costs, const SuggestionContext& context,
                              const ConfidenceModel& model, std::vector<double>& out);

// The shares of the weights alone, before the curve.
void sharesOf(std::span<const EditCost> costs, const ConfidenceModel& model, std::vector<double>& out);

// The values of the curve's terms for `first`, and its confidence.
std::array<double, kCurveTerms> curveTermsOf(const FirstSuggestion& first);
double calibratedFirst(const FirstSuggestion& first, const ConfidenceModel& model);

}  // namespace pairnet
