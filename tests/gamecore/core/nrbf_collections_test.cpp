// NrbfCollections: golden streams of each collection shape, round trips, and the strict reader.
#include "gamecore/core/nrbf_collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "gamecore/foundation/ini_document.h"
#include "tests/gamecore/core/level_record_sample.h"

namespace gamecore {
namespace {

using Bytes = NrbfCollections::Bytes;
using IntList = NrbfCollections::IntList;

// Pins the byte form of integer lists, string lists and best results against stored hex streams in
// both directions, then round trips values at the edges of their ranges. The remaining tests take
// streams made by the writer, cut or alter them, and expect the reader to refuse them with
// NrbfError. They rest on the golden streams to show that the writer itself is right.
Bytes Golden(const std::string& name) {
  std::string hex = testing::ReadTestData(name);
  while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r')) hex.pop_back();
  // The stored text must be valid hex once its trailing line ends are gone, because the result is
  // dereferenced at once.
  return *IniDocument::HexToBytes(hex);
}

// The golden stream for best results holds these same two entries, so a change here needs a new
// data file.
BestResults SampleResults() {
  BestResults results;
  results[{"meadow", 0}] = {120, true};
  results[{"ridge", 1}] = {5, true};
  return results;
}

TEST(NrbfCollections, GoldenStreamsOfEachShape) {
  EXPECT_EQ(NrbfCollections::WriteIntList({1, 20}, IntList::AchievementIds), Golden("nrbf_int_list.hex"));
  EXPECT_EQ(NrbfCollections::WriteStringList({"a", "bc"}), Golden("nrbf_string_list.hex"));
  EXPECT_EQ(NrbfCollections::WriteBestResults(SampleResults()), Golden("nrbf_best_results.hex"));

  // Reading the stored bytes, not just what the writer made, catches a mistake that writer and
  // reader share and that a round trip would hide.
  EXPECT_EQ(NrbfCollections::ReadIntList(Golden("nrbf_int_list.hex"), IntList::AchievementIds),
            (std::vector<std::int32_t>{1, 20}));
  EXPECT_EQ(NrbfCollections::ReadStringList(Golden("nrbf_string_list.hex")), (std::vector<std::string>{"a", "bc"}));
  EXPECT_EQ(NrbfCollections::ReadBestResults(Golden("nrbf_best_results.hex")), SampleResults());
}

TEST(NrbfCollections, TheStreamOpensWithTheHeaderAndEndsWithTheMessageEnd) {
  const Bytes bytes = NrbfCollections::WriteIntList({}, IntList::GoalTypes);
  const Bytes header = {0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
  // The comparison below reads seventeen bytes from the stream, so a shorter stream has to end the
  // test here.
  ASSERT_GT(bytes.size(), header.size());
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  EXPECT_EQ(bytes.back(), 0x0b);
}

TEST(NrbfCollections, RoundTripsIncludingEmptyAndLongTexts) {
  // The lowest value is written as a subtraction because 2147483648 does not fit an int, so
  // negating that literal would not give an int.
  const std::vector<std::int32_t> ints = {0, -1, 2147483647, -2147483647 - 1};
  for (IntList list : {IntList::AchievementIds, IntList::UnlockableKinds, IntList::GoalTypes}) {
    EXPECT_EQ(NrbfCollections::ReadIntList(NrbfCollections::WriteIntList(ints, list), list), ints);
    EXPECT_TRUE(NrbfCollections::ReadIntList(NrbfCollections::WriteIntList({}, list), list).empty());
  }
  // Lengths are packed seven bits to a byte, so 300 = 2 * 128 + 44 needs a second byte. The
  // accented letter takes two UTF-8 bytes, which tells a length in bytes from one in characters.
  const std::vector<std::string> texts = {"", std::string(300, 'x'), "caf\xc3\xa9"};  // two-byte length prefix
  EXPECT_EQ(NrbfCollections::ReadStringList(NrbfCollections::WriteStringList(texts)), texts);
  BestResults many;
  // The flag alternates so that both values are written; for example i = 4 gives the key
  // {"level4", 1} and the value {28, true}.
  for (int i = 0; i < 50; ++i) many[{"level" + std::to_string(i), i % 3}] = {i * 7, i % 2 == 0};
  EXPECT_EQ(NrbfCollections::ReadBestResults(NrbfCollections::WriteBestResults(many)), many);
  EXPECT_TRUE(NrbfCollections::ReadBestResults(NrbfCollections::WriteBestResults({})).empty());
}

// A stream belongs to one collection. Even two integer lists with the same element type cannot
// stand in for each other, so a value stored under the wrong key is refused rather than misread.
TEST(NrbfCollections, TheReaderTakesOnlyTheWritersShapeOfTheAskedCollection) {
  const Bytes achievements = NrbfCollections::WriteIntList({1, 2}, IntList::AchievementIds);
  const Bytes strings = NrbfCollections::WriteStringList({"a"});
  const Bytes best = NrbfCollections::WriteBestResults(SampleResults());
  // Another collection's stream.
  EXPECT_THROW(NrbfCollections::ReadIntList(achievements, IntList::GoalTypes), NrbfError);
  EXPECT_THROW(NrbfCollections::ReadStringList(achievements), NrbfError);
  EXPECT_THROW(NrbfCollections::ReadBestResults(strings), NrbfError);
  EXPECT_THROW(NrbfCollections::ReadIntList(best, IntList::AchievementIds), NrbfError);
  // Every shortened stream, and trailing bytes.
  const std::vector<std::pair<const Bytes*, std::function<void(const Bytes&)>>> readers = {
      {&achievements, [](const Bytes& b) { NrbfCollections::ReadIntList(b, IntList::AchievementIds); }},
      {&strings, [](const Bytes& b) { NrbfCollections::ReadStringList(b); }},
      {&best, [](const Bytes& b) { NrbfCollections::ReadBestResults(b); }},
  };
  for (const auto& [stream, read] : readers) {
    // The whole stream has to be readable first; otherwise the throws below would prove nothing
    // about the cut.
    EXPECT_NO_THROW(read(*stream));
    // The lengths run from the empty stream to one that lacks just its last byte.
    for (std::size_t length = 0; length < stream->size(); ++length) {
      const Bytes cut(stream->begin(), stream->begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_THROW(read(cut), NrbfError) << length;
    }
  }
  Bytes trailing = achievements;
  trailing.push_back(0);
  EXPECT_THROW(NrbfCollections::ReadIntList(trailing, IntList::AchievementIds), NrbfError);
}

TEST(NrbfCollections, CountsSizesAndValuesOutsideTheLimitsAreRefused) {
  Bytes bytes = NrbfCollections::WriteIntList({4}, IntList::AchievementIds);
  // The array's length field follows its record type and object id: find 0f 02 00 00 00.
  const Bytes arrayStart = {0x0f, 2, 0, 0, 0};
  auto at = std::search(bytes.begin(), bytes.end(), arrayStart.begin(), arrayStart.end());
  ASSERT_NE(at, bytes.end());
  Bytes huge = bytes;
  // The match covers offsets 0 to 4, so the little-endian length lies at 5 to 8 and offset 8 is
  // its highest byte. The list has one element, so 1 becomes 0x7f000001.
  huge[static_cast<std::size_t>(at - bytes.begin()) + 8] = 0x7f;  // length 0x7f000001
  EXPECT_THROW(NrbfCollections::ReadIntList(huge, IntList::AchievementIds), NrbfError);
  Bytes mismatch = bytes;
  mismatch[static_cast<std::size_t>(at - bytes.begin()) + 5] = 2;  // array of 2, list size 1
  EXPECT_THROW(NrbfCollections::ReadIntList(mismatch, IntList::AchievementIds), NrbfError);

  // The writer keeps the text limit too: one byte more than kMaxStringBytes throws.
  EXPECT_THROW(NrbfCollections::WriteStringList({std::string(NrbfCollections::kMaxStringBytes + 1, 'x')}), NrbfError);
  Bytes flag = NrbfCollections::WriteBestResults({{{"a", 0}, {1, true}}});
  // With a single entry the flag is the last byte before the message end. The assertion stops the
  // test if the layout changes, since the line below would then alter some other byte.
  ASSERT_EQ(flag[flag.size() - 2], 1);
  flag[flag.size() - 2] = 2;  // a boolean of 2
  EXPECT_THROW(NrbfCollections::ReadBestResults(flag), NrbfError);
}

}  // namespace
}  // namespace gamecore
