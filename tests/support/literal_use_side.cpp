/*
 * Recognizes a word and ranks its followers or matching words by walking plain lists. Activation
 * runs in a fixed order: clear the live scores, snapshot the nodes, seed the snapshot, then spread
 * from the snapshot into the live nodes. Ranking then reads the live scores. Recognition uses only
 * the links and node texts, and its tokens can be passed to rankWords, which seeds the pairs among
 * them.
 */
#include "support/literal_use_side.h"

#include "recognition/certainty.h"

namespace pairnet::literal {
namespace {

// Contributions add up, so two links of weight 0.05 from a source scored 1 raise their common
// destination by about 0.1.
void addProduct(Node& destination, float source, float weight) {
  const float product = source * weight;
  destination.setScore(destination.score() + product);
}

// Scores above 3 survive the reset and carry into the new activation. The snapshot has to come
// second, or the old scores would be spread again.
void openActivation(UseNetwork& network) {
  resetScores(network, 3.0f);
  saveScores(network);
}

}  // namespace

NodePosition findNode(const NodeList& list, NodePosition start, std::string_view t, int k) {
  for (NodePosition p = start; p < list.size(); ++p) {
    if (list[p].text() != t) continue;
    // A word node may have the same text as a character or pair node, so a text match of the wrong
    // kind does not end the walk.
    if (k == kWord ? list[p].kind() == kWord : list[p].kind() <= kPair) return p;
  }
  return kNoNode;
}

NodeList linkedNodes(const UseNetwork& network, std::string_view s) {
  NodeList result;
  for (const Link& link : network.links) {
    if (link.from() < s) continue;
    // Stopping here relies on links sorted by from: a match placed after a greater from would be
    // missed. Links whose target has no node add nothing to the result.
    if (link.from() > s) break;
    const NodePosition node = literal::findNode(network.nodes, 0, link.to(), kPair);
    if (node != kNoNode) result.push_back(network.nodes[node]);
  }
  return result;
}

void resetScores(UseNetwork& network, float bound) {
  for (Node& node : network.nodes) {
    if (node.score() <= bound) node.setScore(0.0f);
  }
}

void saveScores(UseNetwork& network) { network.savedNodes = network.nodes; }

// Only the snapshot gets the 1. The live node keeps its score, so a seed does not appear in a
// ranking unless something spreads to it.
void seedNode(UseNetwork& network, std::string_view t, int k) {
  const NodePosition node = literal::findNode(network.savedNodes, 0, t, k);
  if (node != kNoNode) network.savedNodes[node].setScore(1.0f);
}

void spreadActivation(UseNetwork& network, bool viaLinks, bool viaFamilies) {
  if (viaLinks) {
    for (const Link& link : network.links) {
      const NodePosition source = literal::findNode(network.savedNodes, 0, link.from(), kPair);
      const NodePosition destination = literal::findNode(network.nodes, 0, link.to(), kPair);
      if (source == kNoNode || destination == kNoNode) continue;
      addProduct(network.nodes[destination], network.savedNodes[source].score(), link.weight());
    }
  }
  if (viaFamilies) {
    for (const Family& family : network.families) {
      std::string a = family.from();
      std::string b = family.to();
      int kindA = kPair;
      int kindB = kPair;
      // A leading 3 marks the word side and is stripped before the search: "3cat" looks for the
      // word node "cat". The from side is tested first, so at most one side is treated as a word.
      if (!a.empty() && a[0] == '3') {
        a.erase(0, 1);
        kindA = kWord;
      } else if (!b.empty() && b[0] == '3') {
        b.erase(0, 1);
        kindB = kWord;
      } else {
        continue;
      }
      const NodePosition source = literal::findNode(network.savedNodes, 0, a, kindA);
      const NodePosition destination = literal::findNode(network.nodes, 0, b, kindB);
      if (source == kNoNode || destination == kNoNode) continue;
      addProduct(network.nodes[destination], network.savedNodes[source].score(), family.weight());
    }
  }
  saveScores(network);
}

// Highest score first, and a new node goes ahead of its equals: adding 0.2 to 0.5, 0.2 puts it in
// the middle. Nodes ranked in list order therefore end up reversed within a tie.
NodeList rankByScore(NodeList ranking, const Node& node) {
  auto position = ranking.begin();
  while (position != ranking.end() && !(position->score() <= node.score())) ++position;
  ranking.insert(position, node);
  return ranking;
}

NodeList bridgingPairs(const NodeList& a, const NodeList& b) {
  NodeList result;
  for (const Node& pair : a) {
    if (pair.kind() != kPair || pair.text().size() < 2) continue;
    for (const Node& node : b) {
      if (node.text() == pair.text().substr(1, 1)) {
        result.push_back(pair);
        break;
      }
    }
  }
  return result;
}

NodeList nodesWithCharAt(const NodeList& list, std::string_view c, int pos) {
  NodeList result;
  for (const Node& node : list) {
    if (pos >= 0 && static_cast<std::size_t>(pos) < node.text().size() &&
        node.text().substr(static_cast<std::size_t>(pos), 1) == c) {
      result.push_back(node);
    }
  }
  return result;
}

// Positions are 1-based and tokenAt gives an empty string outside the list, so short words need no
// bounds checks. For c a t *, with links c to a, c to at, a to t, a to t* and t to *, the result
// is *a c at a t* t *.
TokenList recognizeWord(const UseNetwork& network, const TokenList& w, std::string& console) {
  auto tokenAt = [](const TokenList& list, int n) {
    std::string token;
    for (int k = 1; k <= n && static_cast<std::size_t>(k) <= list.size(); ++k) token = list[static_cast<std::size_t>(k) - 1];
    return n > static_cast<int>(list.size()) ? std::string() : token;
  };
  const int n = static_cast<int>(w.size());
  auto t = [&](int k) { return tokenAt(w, k); };
  TokenList r;
  for (const Node& node : linkedNodes(network, t(1))) {
    if (node.text() == t(2)) {
      std::string group = "*";
      group += t(2);
      r.push_back(group);
      break;
    }
  }
  for (int i = 1; i != n - 1 && i <= n - 2; ++i) {
    NodeList c = bridgingPairs(linkedNodes(network, t(i)), linkedNodes(network, t(i + 1)));
    c = nodesWithCharAt(c, t(i + 1), 0);
    c = nodesWithCharAt(c, t(i + 2), 1);
    console += ".";
    r.push_back(t(i));
    // A pair is added only when it is the sole candidate; with none or several, the character
    // stands alone.
    if (c.size() == 1) r.push_back(c.front().text());
  }
  r.push_back(t(n - 1));
  const std::string before = tokenAt(r, static_cast<int>(r.size()) - 1);
  // The token before the one just added may already be a pair ending in *, found by the loop; then
  // the group is not added a second time.
  if (!(before.size() > 1 && before[1] == '*')) {
    for (const Node& node : linkedNodes(network, t(n - 1))) {
      if (node.text() == "*") {
        std::string group = t(n - 1);
        group += '*';
        r.push_back(group);
        break;
      }
    }
  }
  r.push_back(t(n));
  if (t(n) != "*") r.push_back("*");
  console += "\nRecognized: ";
  for (const std::string& token : r) {
    console += token;
    console += ' ';
  }
  console += "\n\n";
  return r;
}

std::string ratingLine(const NodeList& ranking) {
  std::string line;
  for (const Node& word : ranking) {
    line += word.text();
    line += ' ';
    line += std::to_string(percentOf(word.score()));
    line += "%  ";
  }
  line += '\n';
  return line;
}

// Only one link step is spread, so direct followers alone gain score; words are left out of the
// ranking.
NodeList rankFollowers(UseNetwork& network, std::string_view s) {
  openActivation(network);
  seedNode(network, s, kPair);
  spreadActivation(network, true, false);
  NodeList ranking;
  for (const Node& node : network.nodes) {
    if (node.score() > 0.0f && node.kind() < kWord) ranking = literal::rankByScore(ranking, node);
  }
  return ranking;
}

NodeList tokenNodes(const UseNetwork& network, const TokenList& list) {
  NodeList result;
  for (const std::string& token : list) {
    const NodePosition node = literal::findNode(network.nodes, 0, token, kPair);
    if (node != kNoNode) result.push_back(network.nodes[node]);
  }
  return result;
}

// Single characters do not seed, and a pair recognized twice still seeds just 1. With families
// from deriveFamilies, seeding at and t* gives cat 2 * 0.25 = 0.5, as each of its four pairs
// weighs 1/4.
NodeList rankWords(UseNetwork& network, const TokenList& r) {
  const NodeList confirmed = tokenNodes(network, r);
  openActivation(network);
  for (const Node& node : confirmed) {
    if (node.kind() == kPair) seedNode(network, node.text(), kPair);
  }
  spreadActivation(network, false, true);
  NodeList ranking;
  for (const Node& node : network.nodes) {
    if (node.score() > 0.0f && node.kind() == kWord) ranking = literal::rankByScore(ranking, node);
  }
  return ranking;
}

}  // namespace pairnet::literal
