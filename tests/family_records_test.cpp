// Family records interned in batches, on the reading thread or on a second
// one: the same records in the same order either way.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "netfile/family_records.h"
#include "netfile/network_reader.h"
#include "network/compact_network.h"

namespace pairnet {
namespace {

struct Record {
  std::string from;
  std::string to;
  float weight;
};

// Records grouped by their first text the way learnt files are, with
// repeats, texts of every length up to a few hundred bytes (the empty text
// too, unless `tokens`), and texts that are only ever seen here.
std::vector<Record> records(std::size_t count, unsigned seed, bool tokens = false) {
  std::mt19937 random(seed);
  const auto text = [&](std::size_t longest) {
    std::string t((tokens ? 1 : 0) + random() % longest, 'x');
    for (char& c : t) c = static_cast<char>('a' + random() % 4);
    return t;
  };
  std::vector<Record> out;
  std::string from = text(4);
  for (std::size_t i = 0; i < count; ++i) {
    if (random() % 7 == 0) {
      from.assign(random() % 2, '3');
      from += text(random() % 2 ? 12 : 3);
    }
    out.push_back({from, random() % 50 == 0 ? text(400) : text(6), static_cast<float>(random() % 5) / 4.0f});
  }
  return out;
}

FamilyList familiesOf(const std::vector<Record>& input, bool concurrent) {
  CompactNetwork net;
  net.appendNode("ab", 2);  // texts interned before the families stay where they are
  FamilyRecords families(net, concurrent);
  for (const Record& r : input) families.add(r.from, r.to, r.weight);
  families.finish();
  return net.familyList();
}

TEST(Threads, FamilyRecordsInternedOnASecondThreadKeepTheirOrder) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{8191}, std::size_t{50000}}) {
    const std::vector<Record> input = records(count, static_cast<unsigned>(count));
    const FamilyList alone = familiesOf(input, false);
    const FamilyList paired = familiesOf(input, true);
    ASSERT_EQ(alone.size(), input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
      ASSERT_EQ(alone[i], Family(input[i].from, input[i].to, input[i].weight)) << i;
    }
    EXPECT_EQ(paired, alone) << count;
  }
}

TEST(Threads, LargeNetworkFileReadsTheSameWholeAndInBlocks) {
  // Over four megabytes: the families are interned on a second thread.
  std::string file = "Nodes: 2\nab 2\n3ab 3\nLinks: 0\nFamily: 0 end\n";
  for (const Record& r : records(300000, 5, true)) {
    file += r.from + " " + r.to + " " + std::to_string(r.weight) + "\n";
  }
  ASSERT_GT(file.size(), std::size_t{4} << 20);
  const NetworkFileContent whole = readNetworkFile(file);
  std::istringstream in(file);
  const NetworkFileContent blocks = readNetworkFile(in, file.size());
  EXPECT_FALSE(whole.damage.has_value());
  EXPECT_EQ(whole.network.familyList(), blocks.network.familyList());
  EXPECT_EQ(whole.network.families.size(), 300000u);
}

}  // namespace
}  // namespace pairnet
