// One comparison of a fast candidate search with its plain walk, for every
// test that keeps one: the same words in the same order, each measured alike.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "suggestion/candidate_search.h"

namespace pairnet {

inline void expectSameNearWords(const std::vector<NearWord>& fast, const std::vector<NearWord>& plain,
                                std::string_view typed) {
  ASSERT_EQ(fast.size(), plain.size()) << "typed " << typed;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(fast[i].id, plain[i].id) << "typed " << typed << " rank " << i;
    EXPECT_EQ(fast[i].cost, plain[i].cost) << "typed " << typed << " rank " << i;
    EXPECT_EQ(fast[i].far, plain[i].far) << "typed " << typed << " rank " << i;
    EXPECT_EQ(fast[i].sharedPairs, plain[i].sharedPairs) << "typed " << typed << " rank " << i;
  }
}

}  // namespace pairnet
