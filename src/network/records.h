// The three record kinds of a network and the lists that hold them.
//
// A Node is a piece of text of a kind (1 letter, 2 pair, 3 word); a Link is a
// weighted relation learnt from adjacency in the training text; a Family
// relates a letter pair to a word that contains it (or back).  Records are
// plain values: after construction only a link's weight (reinforce) and a
// node's score change.
//
// Lists are ordered sequences of records held by value.  The learning side
// keeps them sorted by text (see ordered_insert.h); the use side keeps them in
// file order.  Text order everywhere is byte-wise with unsigned bytes, a proper
// prefix first, which is exactly std::string's comparison.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pairnet {

inline constexpr int kLetter = 1;
inline constexpr int kPair = 2;
inline constexpr int kWord = 3;

class Node {
 public:
  Node(std::string text, int kind) : text_(std::move(text)), kind_(kind) {}

  const std::string& text() const { return text_; }
  int kind() const { return kind_; }
  float score() const { return score_; }
  void setScore(float score) { score_ = score; }

  friend bool operator==(const Node&, const Node&) = default;

 private:
  std::string text_;
  int kind_;
  float score_ = 0.0f;  // only the use side gives this a meaning
};

class Link {
 public:
  Link(std::string from, std::string to, float weight)
      : from_(std::move(from)), to_(std::move(to)), weight_(weight) {}

  const std::string& from() const { return from_; }
  const std::string& to() const { return to_; }
  float weight() const { return weight_; }

  // weight <- weight + (1 - weight) / 20, in double, rounded once to float.
  void reinforce() { weight_ = static_cast<float>(static_cast<double>(weight_) + (1.0 - static_cast<double>(weight_)) / 20.0); }

  friend bool operator==(const Link&, const Link&) = default;

 private:
  std::string from_;
  std::string to_;
  float weight_;
};

class Family {
 public:
  Family(std::string from, std::string to, float weight)
      : from_(std::move(from)), to_(std::move(to)), weight_(weight) {}

  const std::string& from() const { return from_; }
  const std::string& to() const { return to_; }
  float weight() const { return weight_; }

  friend bool operator==(const Family&, const Family&) = default;

 private:
  std::string from_;
  std::string to_;
  float weight_;
};

using NodeList = std::vector<Node>;
using LinkList = std::vector<Link>;
using FamilyList = std::vector<Family>;

// An ordered list of texts: a framed word ("*", one token per character, "*"),
// a recognised token list, or a list of pair texts.
using TokenList = std::vector<std::string>;

// The boundary marker that separates and frames words.
inline constexpr char kMarker = '*';
// The prefix that turns a word into its word key in the family list.
inline constexpr char kWordKeyPrefix = '3';

}  // namespace pairnet
