/*
 * Builds random networks and token lists for tests, taking every draw from the caller's engine.
 * Nodes come first; links and families then mostly reuse the node texts, so that many records
 * refer to one another. The shape decides how the lists end up: sorted without duplicates, or with
 * some records repeated and shuffled. The network also carries a sorted list of distinct texts,
 * inside and outside it, from which randomTokens can draw.
 */
#include "support/random_network.h"

#include <algorithm>
#include <limits>

namespace pairnet::testing_support {
namespace {

// Both ends are included and low must not exceed high, so callers that pass a list's size minus
// one need a list that is not empty.
int uniform(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

bool chance(std::mt19937& random, double p) { return std::bernoulli_distribution(p)(random); }

std::string randomText(std::mt19937& random, bool allowEmpty) {
  // Four characters and at most three places give 4 + 16 + 64 = 84 texts besides the empty one,
  // few enough for equal texts to turn up often.
  static const char kAlphabet[] = {'*', 'a', 'b', '3'};
  const int length = uniform(random, allowEmpty ? 0 : 1, 3);
  std::string text;
  for (int i = 0; i < length; ++i) text += kAlphabet[uniform(random, 0, 3)];
  return text;
}

float randomWeight(std::mt19937& random, NetworkShape shape) {
  static const float kWeights[] = {0.05f, 0.0975f, 0.142625f, 0.2f, 0.25f, 0.33333334f, 0.5f,
                                   0.999999f, 1.0f, 0.29f, 1e-7f, 0.0f};
  // Of the twenty picks, twelve take a weight from the table, three lie between 0 and 5, two are
  // zero or below, and two are 3.5. The last is 3.5 as well, except in kWild, where it becomes an
  // infinity, NaN or a value near the top of float's range.
  const int pick = uniform(random, 0, 19);
  if (pick < 12) return kWeights[pick];
  if (pick < 15) return std::uniform_real_distribution<float>(0.0f, 5.0f)(random);
  if (pick < 17) return -std::uniform_real_distribution<float>(0.0f, 2.0f)(random);
  if (pick < 19 || shape != NetworkShape::kWild) return 3.5f;
  const float wild[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN(), 3e38f};
  return wild[uniform(random, 0, 3)];
}

// A text for one side of a family: a word key of a known text, a known text,
// or something else.
std::string familySide(std::mt19937& random, const std::vector<std::string>& known, bool allowEmpty) {
  // `known` must hold at least one text; randomNetwork makes one node or more before it gets here.
  const std::string& base = known[static_cast<std::size_t>(uniform(random, 0, static_cast<int>(known.size()) - 1))];
  // Half the sides are a known text with "3" in front, a quarter a known text as it stands, and a
  // quarter a random text, which may happen to be known too.
  switch (uniform(random, 0, 3)) {
    case 0:
    case 1:
      return "3" + base;
    case 2:
      return base;
    default:
      return randomText(random, allowEmpty);
  }
}

}  // namespace

RandomNetwork randomNetwork(std::mt19937& random, NetworkShape shape) {
  const bool allowEmpty = shape == NetworkShape::kWild;
  RandomNetwork network;
  NetworkLists& lists = network.lists;

  const int nodeCount = uniform(random, 1, 40);
  for (int i = 0; i < nodeCount; ++i) {
    // One node in ten draws its kind from 0 to 4 and the others from 1 to 3, so kinds 0 and 4 each
    // come up about once in fifty nodes.
    const int kind = chance(random, 0.1) ? uniform(random, 0, 4) : uniform(random, 1, 3);
    lists.nodes.emplace_back(randomText(random, allowEmpty), kind);
  }
  std::vector<std::string> known;
  for (const Node& node : lists.nodes) known.push_back(node.text());

  auto knownOrNot = [&]() {
    return chance(random, 0.8) ? known[static_cast<std::size_t>(uniform(random, 0, nodeCount - 1))]
                               : randomText(random, allowEmpty);
  };
  const int linkCount = uniform(random, 0, 40);
  for (int i = 0; i < linkCount; ++i) {
    lists.links.emplace_back(knownOrNot(), knownOrNot(), randomWeight(random, shape));
  }
  const int familyCount = uniform(random, 0, 60);
  for (int i = 0; i < familyCount; ++i) {
    lists.families.emplace_back(familySide(random, known, allowEmpty), familySide(random, known, allowEmpty),
                                randomWeight(random, shape));
  }

  if (shape == NetworkShape::kSorted) {
    // The kind settles ties so that equal nodes end up side by side, as std::unique needs. Nodes
    // with the same text but different kinds both stay.
    auto byText = [](const Node& a, const Node& b) {
      return a.text() != b.text() ? a.text() < b.text() : a.kind() < b.kind();
    };
    auto sameText = [](const Node& a, const Node& b) { return a.text() == b.text() && a.kind() == b.kind(); };
    std::sort(lists.nodes.begin(), lists.nodes.end(), byText);
    lists.nodes.erase(std::unique(lists.nodes.begin(), lists.nodes.end(), sameText), lists.nodes.end());
    auto byEnds = [](const auto& a, const auto& b) {
      return a.from() != b.from() ? a.from() < b.from() : a.to() < b.to();
    };
    auto sameEnds = [](const auto& a, const auto& b) { return a.from() == b.from() && a.to() == b.to(); };
    // Stable sorting keeps records with equal ends in the order they were drawn, and std::unique
    // keeps the first, so the weight drawn first survives.
    std::stable_sort(lists.links.begin(), lists.links.end(), byEnds);
    lists.links.erase(std::unique(lists.links.begin(), lists.links.end(), sameEnds), lists.links.end());
    std::stable_sort(lists.families.begin(), lists.families.end(), byEnds);
    lists.families.erase(std::unique(lists.families.begin(), lists.families.end(), sameEnds),
                         lists.families.end());
  } else {
    // Hand edits: some records twice, in no particular order.
    for (int i = uniform(random, 0, 5); i > 0 && !lists.links.empty(); --i) {
      // The size is read afresh on each pass, so a copy can be copied again.
      lists.links.push_back(lists.links[static_cast<std::size_t>(uniform(random, 0, static_cast<int>(lists.links.size()) - 1))]);
    }
    for (int i = uniform(random, 0, 5); i > 0 && !lists.families.empty(); --i) {
      lists.families.push_back(
          lists.families[static_cast<std::size_t>(uniform(random, 0, static_cast<int>(lists.families.size()) - 1))]);
    }
    std::shuffle(lists.links.begin(), lists.links.end(), random);
    std::shuffle(lists.families.begin(), lists.families.end(), random);
  }

  network.texts = known;
  // Empty texts are allowed here whatever the shape, even where no node may have one.
  for (int i = 0; i < 8; ++i) network.texts.push_back(randomText(random, true));
  // This byte is not in the alphabet and never occurs in valid UTF-8, so at least one text is
  // found nowhere in the network.
  network.texts.push_back("\xff");
  std::sort(network.texts.begin(), network.texts.end());
  network.texts.erase(std::unique(network.texts.begin(), network.texts.end()), network.texts.end());
  return network;
}

// Gives up to eight tokens, possibly none and possibly repeated. `texts` must not be empty, which
// holds for the list randomNetwork returns.
TokenList randomTokens(std::mt19937& random, const std::vector<std::string>& texts) {
  TokenList tokens;
  for (int i = uniform(random, 0, 8); i > 0; --i) {
    tokens.push_back(texts[static_cast<std::size_t>(uniform(random, 0, static_cast<int>(texts.size()) - 1))]);
  }
  return tokens;
}

}  // namespace pairnet::testing_support
