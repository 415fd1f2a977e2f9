// The session state digest: records are digested field by field through their stored-field
// tables, and the digest follows the state that decides the level.
#include "gamecore/core/session_digest.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "gamecore/board/tile_save_record.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Checks the 64-bit session digest from two sides: single values fed to one hasher, and the parts
// computed from live game state. The hasher tests compare whole digests, so each difference must
// come from the one thing a case alters. The session tests set the generator to a fixed state,
// take the parts, draw once and compare part by part.
std::uint64_t DigestOf(const TileSaveRecord& record) {
  DigestHasher h;
  h.Add(record);
  return h.Value();
}

TEST(DigestHasher, EveryStoredFieldOfARecordCounts) {
  TileSaveRecord base;
  // Six sides are needed because one case writes edges[5] and another removes the last side.
  base.edges.assign(6, EdgeRecord{4, 0});
  const std::uint64_t digest = DigestOf(base);
  EXPECT_EQ(DigestOf(base), digest);

  struct Case {
    const char* what;
    void (*change)(TileSaveRecord&);
  };
  const Case cases[] = {
      {"id", [](TileSaveRecord& r) { r.id = 7; }},
      {"cell", [](TileSaveRecord& r) { r.y = 1; }},
      {"active", [](TileSaveRecord& r) { r.active = true; }},
      {"angle", [](TileSaveRecord& r) { r.angle = 60.0f; }},
      {"a side's kind", [](TileSaveRecord& r) { r.edges[5].kind = 5; }},
      {"one side fewer", [](TileSaveRecord& r) { r.edges.pop_back(); }},
      {"a nested goal counter", [](TileSaveRecord& r) { r.goal.required = 3; }},
      {"a text", [](TileSaveRecord& r) { r.building.killMessageKey = "k"; }},
      {"an absent list made empty", [](TileSaveRecord& r) { r.markers.emplace(); }},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps an earlier change from causing the difference.
    TileSaveRecord changed = base;
    c.change(changed);
    EXPECT_NE(DigestOf(changed), digest) << c.what;
  }
}

TEST(DigestHasher, OrderAndLengthCountButTheSignOfZeroDoesNot) {
  auto of = [](auto... values) {
    DigestHasher h;
    (h.Add(values), ...);
    return h.Value();
  };
  EXPECT_NE(of(1, 2), of(2, 1));
  // Both pairs join to "abc", so they differ only if the boundary between the strings enters the
  // digest.
  EXPECT_NE(of(std::string("ab"), std::string("c")), of(std::string("a"), std::string("bc")));
  // Both calls hash the ints 1 and 2 in that order; only the list length tells them apart.
  EXPECT_NE(of(std::vector<int>{1}, 2), of(std::vector<int>{1, 2}));
  EXPECT_EQ(of(0.0f), of(-0.0f));
  EXPECT_NE(of(1.0f), of(1.0000001f));
}

class SessionDigestTest : public testing::GameTest {};

TEST_F(SessionDigestTest, FollowsTheGeneratorsAndNothingElseWithoutALevel) {
  XorShiftRandom::SetState(20260101u);
  const SessionDigest::Parts before = SessionDigest::Compute();
  EXPECT_EQ(SessionDigest::Compute(), before) << "computing changes nothing";

  // The result is dropped: the draw is made only to advance the generator.
  XorShiftRandom::Range(10);
  SessionDigest::Parts after = SessionDigest::Compute();
  EXPECT_NE(after.random, before.random);
  EXPECT_NE(after.Total(), before.Total());
  // With the old random value put back, equality of the whole struct covers the other parts.
  after.random = before.random;
  EXPECT_EQ(after, before) << "only the random part moved";

  const std::uint64_t random = SessionDigest::Compute().random;
  engine::Random::Value();
  EXPECT_NE(SessionDigest::Compute().random, random) << "the engine's random state counts too";
}

TEST_F(SessionDigestTest, FormatNamesEveryPartAfterTheTotal) {
  const SessionDigest::Parts parts = SessionDigest::Compute();
  const std::string text = SessionDigest::Format(parts);
  // A 64-bit value is 16 hex digits, so the total fills exactly the first 16 characters.
  EXPECT_EQ(text.substr(0, 16), SessionDigest::Hex(parts.Total()));
  for (const std::string& name : SessionDigest::PartNames()) {
    EXPECT_NE(text.find(" | " + name + " "), std::string::npos) << name;
  }
  EXPECT_EQ(SessionDigest::Hex(0xabcull), "0000000000000abc");
}

}  // namespace
}  // namespace gamecore
