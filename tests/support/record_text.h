// Records as readable, exact texts for test comparisons: a failing
// EXPECT_EQ on two lists shows every record, with weights in hexadecimal so
// that lists that differ in one weight bit never compare equal.
#pragma once

#include <string>
#include <vector>

#include "network/records.h"

namespace pairnet::testing_support {

std::string describe(const Node& node);
std::string describe(const Link& link);
std::string describe(const Family& family);

template <typename Record>
std::vector<std::string> describeAll(const std::vector<Record>& list) {
  std::vector<std::string> texts;
  texts.reserve(list.size());
  for (const Record& record : list) texts.push_back(describe(record));
  return texts;
}

}  // namespace pairnet::testing_support
