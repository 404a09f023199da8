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
// misspellings made by bench/make_dev_set, seed 161803, 4,000 of each set:
// English typing slips, every kind (accents, spellings by sound, far
// misspellings) in English, German on QWERTZ and French on AZERTY, and
// English of every kind ranked with film-subtitle counts, intended words
// drawn uniformly and by use.  It is checked on seeds 271828 and 314159,
// 3,000 words each, none of their intended words in the fit set.  Words
// whose intended word the network lacks are checked, not fitted on: they
// look like words whose word is there (the nearest is as near and as
// alone), so fitting on any share of them would only lower every
// confidence by that share.  To fit again:
//   bench/calibration_sets.sh build WORK && build/bench/fit_confidence WORK/sets.tsv
// beta and unmeant are those of the first fit, on English typing slips; the
// curve corrects what they leave.
//
// There is no term for the lexicon's spelling language.  An offset and a
// logit-share term each for French and for German were tried: the French
// fit set is calibrated already (its mid bins 3 to 4 points too sure), so
// the terms came out small and did not move the French check bins 0.4 to
// 0.7 that are 8 to 13 points too sure; the German terms made the German
// checks worse; and the refit of the shared terms that came with them made
// `check --fix` less precise in English.  Bins of 50 to 100 words stray 5
// to 7 points by chance, about as far as those French bins are off.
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
  std::array<double, kCurveTerms> curve = {-1.2718, 0.9269, -0.0029, 0.1124, 0.1846, 0.6103,
                                           -0.8254, -1.0668, 0.0279,  0.0166, 0.1755};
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
