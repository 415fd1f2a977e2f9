// UpgradeFactory: the upgrade of each id and the table's links the upgrade panel reads.
#include "gamecore/combat/upgrade_factory.h"

#include <gtest/gtest.h>

namespace gamecore {
namespace {

// Pins down which ids the factory accepts and how ids relate: a prerequisite id for chained
// upgrades, an unlock kind for gated ones, and 0 where there is none. The second test compares
// both lookups with a table of sample ids, then checks that UpgradeBase agrees on where the gated
// range begins.
TEST(UpgradeFactoryTest, CreatesEachIdInRangeAndNothingOutside) {
  for (const std::int32_t id : {-1, 0, 59, 1000}) EXPECT_EQ(UpgradeFactory::Create(id), nullptr) << id;
  for (std::int32_t id = UpgradeFactory::kFirstId; id <= UpgradeFactory::kLastId; ++id) {
    const std::shared_ptr<UpgradeBase> upgrade = UpgradeFactory::Create(id);
    ASSERT_NE(upgrade, nullptr) << id;
    EXPECT_EQ(upgrade->Id(), id);
  }
}

TEST(UpgradeFactoryTest, PrerequisitesLinkEachChainAndGatedIdsNameTheirKind) {
  struct Case {
    std::int32_t id;
    std::int32_t prerequisite;
    std::int32_t gatedKind;
  };
  const Case cases[] = {
      {0, 0, 0},   {1, 0, 0},   {2, 0, 0},   {3, 2, 0},   {4, 3, 0},   {5, 0, 0},   {7, 6, 0},
      {8, 0, 0},   {11, 10, 0}, {15, 0, 0},  {18, 17, 0}, {19, 0, 0},  {20, 0, 0},  {23, 22, 0},
      {24, 0, 0},  {25, 0, 0},  {28, 27, 0}, {29, 0, 0},  {30, 0, 0},  {33, 32, 0}, {34, 0, 0},
      {35, 0, 0},  {38, 37, 0}, {39, 0, 0},  {42, 41, 0}, {45, 44, 0}, {48, 47, 0}, {51, 50, 0},
      {52, 0, 3},  {53, 0, 1},  {54, 0, 2},  {55, 0, 4},  {56, 0, 7},  {57, 0, 5},  {58, 0, 6},
      {59, 0, 0},
  };
  // Each row checks both lookups, so a chained id must also report kind 0 and a gated id
  // prerequisite 0. The rows for 0 and 59 show that ids outside the range give 0 as well.
  for (const Case& c : cases) {
    EXPECT_EQ(UpgradeFactory::PrerequisiteOf(c.id), c.prerequisite) << c.id;
    EXPECT_EQ(UpgradeFactory::GatedKindOf(c.id), c.gatedKind) << c.id;
  }
  for (std::int32_t id = UpgradeFactory::kFirstGated; id <= UpgradeFactory::kLastId; ++id) {
    EXPECT_TRUE(UpgradeBase::IsGated(id)) << id;
  }
  EXPECT_FALSE(UpgradeBase::IsGated(UpgradeFactory::kFirstGated - 1));
}

}  // namespace
}  // namespace gamecore
