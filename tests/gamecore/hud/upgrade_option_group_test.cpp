// UpgradeOptionGroup, UpgradeOptionEntry and UpgradePathTint: the row sprites by ownership and
// points, the links' colours, selecting the first row, keeping the selection after a buy, and
// the groups' contents.
#include "gamecore/hud/upgrade_option_group.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/math/color.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/hud/upgrade_option_entry.h"
#include "gamecore/hud/upgrade_path_tint.h"
#include "gamecore/input/ui_selection.h"
#include "tests/gamecore/hud/upgrade_panel_fixture.h"

namespace gamecore::testing {
namespace {

using UpgradeOptionEntryTest = UpgradePanelTest;
using UpgradePathTintTest = UpgradePanelTest;
using UpgradeOptionGroupTest = UpgradePanelTest;

// Puts buildings into chosen states of ownership and points and checks the sprites, link colours
// and selection that the upgrade rows show for them. Small helpers find a row by its upgrade id or
// a link by the id it leads to, and give null when the group has none. The first two tests refresh
// a single row or link directly, the third goes through the open panel, and the last reads the
// content tables the panel is built from.
UpgradeOptionEntry* EntryOf(const UpgradeOptionGroup& group, std::int32_t id) {
  for (const auto& entry : group.Entries) {
    if (entry->UpgradeId == id) return entry.Get();
  }
  return nullptr;
}

// Matches on the end of the link alone, so if several links led to the same id the first in the
// list would be returned.
UpgradePathTint* TintTo(const UpgradeOptionGroup& group, std::int32_t next) {
  for (const auto& tint : group.Tints) {
    if (tint->NextId == next) return tint.Get();
  }
  return nullptr;
}

// Turns a colour string into the type the graphic reports, so that the test compares colours and
// not text.
engine::Color Parsed(const char* html) {
  engine::Color colour;
  engine::Color::TryParseHtmlString(html, colour);
  return colour;
}

TEST_F(UpgradeOptionEntryTest, StatusAndOwnershipSpritesByPointsAndPrerequisites) {
  struct Case {
    std::int32_t id;
    std::vector<std::int32_t> owned;
    std::vector<std::int32_t> unlockedKinds;
    std::int32_t pool, free;
    const char* status;
    bool ownedIcon;
  };
  // The rows come in near pairs that differ in one condition. With a pool of 3, upgrade 44 is
  // locked for a host that owns nothing and available once the host owns 43.
  const Case cases[] = {
      {43, {}, {}, 1, 0, "available", false},
      {43, {}, {}, 0, 5, "locked", false},       // free points do not pay ordinary upgrades
      {43, {}, {}, -1, 0, "locked", false},
      {44, {}, {}, 3, 0, "locked", false},       // prerequisite 43 missing
      {44, {43}, {}, 3, 0, "available", false},
      {43, {43}, {}, 0, 0, "owned", true},       // owned whatever the points
      {52, {}, {3}, 9, 0, "locked", false},      // gated: the shared pool does not matter
      {52, {}, {3}, 0, 1, "available", false},
      {52, {}, {}, 0, 1, "locked", false},       // its kind is not unlocked
  };
  for (const Case& c : cases) {
    // Each case gets a new building, so upgrades added for an earlier case do not carry over.
    HexTile* tile = MakeHostTile(true);
    auto* building = tile->GetGameObject().GetComponentInChildren<RecordingHost>();
    for (const std::int32_t id : c.owned) building->AddUpgrade(id);
    for (const std::int32_t kind : c.unlockedKinds) UnlockTracker::AddUnlocked(kind);
    // Must come before SetPool, which expresses a negative pool as spending by the current host:
    // for -1 the level is 0 and this building has spent 1.
    host = building;
    SetPool(c.pool);
    building->freePoints = c.free;
    // Ids from 52 up are listed in the group of kind 12; the other ids used here are in the group
    // of kind 0.
    UpgradeOptionGroup* group = GroupOf(c.id >= 52 ? 12 : 0);
    UpgradeOptionEntry* entry = EntryOf(*group, c.id);
    entry->Refresh(*building);
    ASSERT_NE(entry->Upgrade, nullptr);
    EXPECT_EQ(entry->Upgrade->Id(), c.id);
    EXPECT_EQ(SpriteOf(entry->StatusIcon.Get()), std::string("hud/upgrade/") + c.status) << c.id << " pool " << c.pool;
    EXPECT_EQ(SpriteOf(entry->OwnershipIcon.Get()), c.ownedIcon ? "hud/upgrade/owned_icon" : "hud/upgrade/not_owned_icon");
    // The tracker is shared by all cases. A leftover kind 3 would make the last case, 52 with one
    // free point, available instead of locked.
    UnlockTracker::Instance()->UnlockedKinds.clear();
  }
}

TEST_F(UpgradePathTintTest, OpenExactlyWhenTheStartIsOwnedAndTheEndCanBeTaken) {
  UpgradeOptionGroup* group = GroupOf(0);
  UpgradePathTint* tint = TintTo(*group, 44);
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(tint->RequiredId, 43);
  struct Case {
    std::vector<std::int32_t> owned;
    bool open;
  };
  // The cases differ only in ownership: without 43 the start is missing, with 43 alone the link is
  // open, and with both the end is already taken and the link closes again.
  for (const Case& c : {Case{{}, false}, Case{{43}, true}, Case{{43, 44}, false}}) {
    HexTile* tile = MakeHostTile(true);
    auto* building = tile->GetGameObject().GetComponentInChildren<RecordingHost>();
    for (const std::int32_t id : c.owned) building->AddUpgrade(id);
    tint->Refresh(*building);
    EXPECT_EQ(tint->Graphic->GetColor(), Parsed(c.open ? hud_names::kOpenLinkColour : hud_names::kClosedLinkColour));
  }
}

TEST_F(UpgradeOptionGroupTest, SelectingAKindSelectsItsFirstRowAndABuyKeepsTheSelection) {
  SetPool(5);
  panel->Open(*host);
  panel->SelectKind(0);
  UpgradeOptionGroup* group = GroupOf(0);
  // The first row is the first in the group's list, not the lowest id: this group also holds 43
  // and 44, and starts at 5.
  EXPECT_EQ(panel->ShownUpgrade->Id(), 5);
  EXPECT_TRUE(EntryOf(*group, 5)->SelectedMark->ActiveSelf());
  EXPECT_FALSE(EntryOf(*group, 6)->SelectedMark->ActiveSelf());
  // Hovering a row shows its upgrade.
  EntryOf(*group, 43)->OnHighlighted();
  EXPECT_EQ(panel->ShownUpgrade->Id(), 43);
  EXPECT_EQ(panel->UpgradeNameText->GetText(), panel->ShownUpgrade->GetName());
  EXPECT_TRUE(EntryOf(*group, 43)->SelectedMark->ActiveSelf());
  EXPECT_FALSE(EntryOf(*group, 5)->SelectedMark->ActiveSelf());
  // Buys the upgrade being shown, which is 43 because of the hover above.
  panel->ApplySelected();
  EXPECT_TRUE(host->HasUpgrade(43));
  EXPECT_EQ(panel->ShownUpgrade->Id(), 43);  // not moved to the first row
  EXPECT_EQ(SpriteOf(EntryOf(*group, 43)->StatusIcon.Get()), "hud/upgrade/owned");
  // The recording host reports only the spending a test sets, so the buy does not use up the pool
  // of 5, and owning 43 is enough to free 44.
  EXPECT_EQ(SpriteOf(EntryOf(*group, 44)->StatusIcon.Get()), "hud/upgrade/available");
}

// The scene's groups: kind 12 lists 52 to 58, every other id is listed once, and the links are
// the prerequisite pairs of each group's ids.
TEST_F(UpgradeOptionGroupTest, TheGroupsListEveryUpgradeOnceAndLinkTheirPrerequisites) {
  std::map<std::int32_t, std::int32_t> groupOf;
  for (const content::UpgradeGroupContent& group : content::UpgradeGroupContents()) {
    std::set<std::int32_t> ids(group.ids.begin(), group.ids.end());
    for (const std::int32_t id : group.ids) {
      // The map spans all groups and emplace reports false for a key it already has, so a repeat
      // is caught both within one group and across two.
      EXPECT_TRUE(groupOf.emplace(id, group.kind).second) << "listed twice: " << id;
      // Works in both directions: a high id outside kind 12 fails, and so does a low id inside it.
      EXPECT_EQ(id >= 52, group.kind == 12) << id;
      const std::int32_t required = UpgradeFactory::PrerequisiteOf(id);
      // A result of 0 means the upgrade has no prerequisite and so needs no link.
      if (required == 0) continue;
      EXPECT_TRUE(ids.count(required)) << id << " needs " << required << " from another group";
      EXPECT_EQ(std::count(group.links.begin(), group.links.end(), std::pair{required, id}), 1) << id;
    }
    std::size_t pairs = 0;
    for (const std::int32_t id : group.ids) pairs += UpgradeFactory::PrerequisiteOf(id) != 0 ? 1 : 0;
    // Each required pair was found exactly once above, so equal totals leave no room for an extra
    // link.
    EXPECT_EQ(group.links.size(), pairs);
  }
  EXPECT_EQ(groupOf.size(), 58u);
  EXPECT_EQ(groupOf.begin()->first, 1);
  // 58 distinct whole numbers with 1 as the smallest and 58 as the largest leave no gap.
  EXPECT_EQ(groupOf.rbegin()->first, 58);
  // The panel was built from them.
  EXPECT_EQ(panel->Groups.size(), content::UpgradeGroupContents().size());
  // Ids 52 to 58, both ends included, make 7 rows.
  EXPECT_EQ(GroupOf(12)->Entries.size(), 7u);
}

}  // namespace
}  // namespace gamecore::testing
