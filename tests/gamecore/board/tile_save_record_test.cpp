// TileSaveRecord: capture from a live tile, the JSON text in both directions, bad text, and
// restoring a record onto a freshly spawned tile.
#include <gtest/gtest.h>

#include <string>

#include "content/board/tile_prefabs.h"
#include "engine/core/prefab.h"
#include "engine/io/json_utility.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/board/tile_save_record.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/goal_generator.h"
#include "gamecore/economy/goal_kinds.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/presentation/highlight_group_toggle.h"
#include "gamecore/presentation/marker_base.h"
#include "gamecore/presentation/marker_kind1.h"
#include "gamecore/presentation/marker_kind2.h"
#include "gamecore/presentation/material_swapper.h"
#include "gamecore/presentation/renderer_material_swapper.h"
#include "gamecore/presentation/tile_marker.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

// The host's attacker, so that its saved state has somewhere to go.
void MountAttacker(UpgradeHost& host) {
  // The links run host to mount, mount to attacker and attacker back to host, all on the host's
  // own object. Call this before UpgradeHost::Restore or RestoreFromRecord, as both users here do,
  // so the attacker values in the upgrade block reach a mounted attacker.
  host.mount = host.GetGameObject().AddComponent<AttackerMount>();
  auto* attacker = host.GetGameObject().AddComponent<Attacker>();
  attacker->owner = &host;
  host.mount->attacker = attacker;
}

using engine::JsonUtility;
using gamecore::testing::EdgeOf;
using TileSaveRecordTest = gamecore::testing::GameTest;

// A minimal concrete power. Its kind, 12, comes back in the captured record as {true, 12}, and the
// refresh count lets the restore test tell one refresh from none or several.
class TestPower : public TilePowerBase {
 public:
  int GetKind() const override { return 12; }
  void Refresh() override { ++refreshes; }
  int refreshes = 0;
};

// Goes through SetCell, so the tile has a cell before a test touches it. With the default
// argument, several tiles in one test start on the same cell (0, 0).
HexTile* Spawn(HexCell cell = {0, 0}) {
  auto* tile = engine::Instantiate(engine::PrefabRegistry::Find(content::kTilePrefab))->GetComponent<HexTile>();
  tile->SetCell(cell);
  return tile;
}

// A tile carrying every component its record stores.
HexTile* SpawnFurnished() {
  HexTile* tile = Spawn({-3, 4});
  engine::GameObject& object = tile->GetGameObject();
  tile->kind = 1;
  tile->attachmentB = true;
  tile->variantMode = 5;
  tile->variantIndex = 1;
  object.GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 120.0f, 0.0f));
  for (int i = 0; i < 6; ++i) {
    // Kinds run from 1 to 6, so a shifted edge order changes what is read back: edge 2 gets kind 3
    // and, alone among the six, variant 1, which the capture test expects as {3, 1}.
    EdgeOf(tile, i)->kind = i + 1;
    EdgeOf(tile, i)->variantIndex = i == 2 ? 1 : -1;
  }
  engine::GameObject* slotObject = engine::GameObject::Create("GoalSlot", &object);
  auto* slot = slotObject->AddComponent<GoalSlot>();
  auto* rewards = slotObject->AddComponent<TileRewards>();
  rewards->offered = {12, 13};
  rewards->stepRanges = {{1, 2, 5}, {4, 1, 3}};
  rewards->AddGranted(UnlockableFactory::Create(8));
  // Nothing here finds its partner by itself: slot, rewards and tile are linked by hand, and
  // before the goal is created for this tile and put into the slot.
  slot->tile = tile;
  slot->rewards = rewards;
  tile->goalSlot = slot;
  // Captured as {3, 6, 2, 10, 1}: type 3, required 6, start 2, reward kind 10, and a last 1 that
  // comes from SetExact(true). The edge kind has no field of its own in the goal record.
  auto goal = GoalGenerator::Create(tile, 3, UnlockableFactory::Create(10), 6, 2, static_cast<int>(EdgeKind::Connector));
  goal->SetExact(true);
  slot->SetGoal(goal);
  auto* feature = object.AddComponent<TileFeature>();
  feature->featureKind = 4;
  feature->growthCounter = 1;
  feature->creaturesPerWave = 3;
  feature->remainingUses = 7;
  feature->hitPointFactor = 1.25f;
  // The record stores the opposite sense, so false here must be captured as switchedOff = true.
  feature->switchedOn = false;
  object.AddComponent<TestPower>()->used = true;
  auto* building = object.AddComponent<BoostBuilding>();
  building->fired = true;
  building->bonusPercent = 40;
  building->pieceIndex = 3;
  building->link = 17;
  building->level = 2;
  auto* host = engine::GameObject::Create("Host", &object)->AddComponent<UpgradeHost>();
  MountAttacker(*host);
  // The braces follow the record's field order: ids 3, 9 and 41, an attacker state with bonus
  // damage 4 and target mode 2, then 2 free points and 15 kills. The attacker has to be mounted
  // already, because the capture test expects {4, 2} back.
  UpgradeHost::Restore(*host, {{3, 9, 41}, {4, 2}, 2, 15});
  // The value must not be zero for this block to survive a restore; a record with trigger value 0
  // brings no trigger back.
  object.AddComponent<ProximityEventTrigger>()->SetState({5, true});
  for (const int first : {7, 8}) {
    // An entry is written as link, marker kind, parameter, so the two passes give {7, 2, 70} and
    // {8, 2, 80}, in the order the components were added.
    auto* marker = object.AddComponent<MarkerKind2>();
    marker->LinkId = first;
    marker->MarkerParam = first * 10;
  }
  return tile;
}

TEST_F(TileSaveRecordTest, ACapturedRecordSurvivesItsJsonTextAndTheTextIsStable) {
  const TileSaveRecord record = HexTile::CaptureRecord(*SpawnFurnished());
  EXPECT_EQ(record.kind, 1);
  EXPECT_EQ(record.edges[2], (EdgeRecord{3, 1}));
  EXPECT_EQ(record.rewards.granted, std::vector<std::int32_t>{8});
  EXPECT_EQ(record.goal, (GoalRecord{3, 6, 2, 10, 1}));
  EXPECT_TRUE(record.feature.captured);
  EXPECT_TRUE(record.feature.switchedOff);
  EXPECT_EQ(record.power, (TilePowerState{true, 12}));
  EXPECT_EQ(record.building, (BoostBuildingState{true, 40, 3, 17, 2}));
  EXPECT_EQ(record.upgrades.attackerState, (AttackerState{4, 2}));
  EXPECT_EQ(record.trigger, (ProximityTriggerState{5, true}));
  ASSERT_TRUE(record.markers.has_value());
  EXPECT_EQ(*record.markers, (std::vector<ObjectMarkerEntry>{{7, 2, 70}, {8, 2, 80}}));

  const std::string text = JsonUtility::ToJson(record);
  const TileSaveRecord back = JsonUtility::FromJson<TileSaveRecord>(text);
  EXPECT_EQ(back, record);
  // Writing the parsed record again catches text that would drift from one save to the next, which
  // comparing the records alone does not show.
  EXPECT_EQ(JsonUtility::ToJson(back), text);

  // Members in field order, under their field names.
  const char* names[] = {"\"id\"", "\"x\"", "\"y\"", "\"active\"", "\"attachmentA\"", "\"attachmentB\"", "\"angle\"",
                         "\"kind\"", "\"edges\"", "\"rewards\"", "\"goal\"", "\"feature\"", "\"building\"", "\"power\"",
                         "\"upgrades\"", "\"trigger\"", "\"markers\"", "\"variantIndex\"", "\"variantMode\""};
  std::size_t at = 0;
  for (const char* name : names) {
    // The search starts at the previous match, so a name that occurs only before it is reported as
    // missing. The opening quote and the colon keep "kind" from matching inside featureKind or
    // markerKind.
    const std::size_t found = text.find(std::string(name) + ":", at);
    ASSERT_NE(found, std::string::npos) << name;
    at = found;
  }
}

TEST_F(TileSaveRecordTest, AnEmptyRecordWritesItsAbsentListsAsEmptyArrays) {
  const TileSaveRecord empty;
  const std::string text = JsonUtility::ToJson(empty);
  // A search limited to position 0 is a starts-with test: it gives 0 for a match at the very start
  // and npos otherwise.
  EXPECT_EQ(text.rfind("{\"id\":0,\"x\":0,\"y\":0,\"active\":false,", 0), 0u) << text;
  EXPECT_NE(text.find("\"markers\":[]"), std::string::npos);
  EXPECT_NE(text.find("\"building\":{\"fired\":false,\"bonusPercent\":0,\"pieceIndex\":0,\"link\":0,\"level\":0}"),
            std::string::npos);
  const TileSaveRecord back = JsonUtility::FromJson<TileSaveRecord>(text);
  // One trip through the text turns an absent marker list into a present but empty one. The stable
  // thing to compare afterwards is therefore the text, not the record.
  ASSERT_TRUE(back.markers.has_value());
  EXPECT_TRUE(back.markers->empty());
  EXPECT_EQ(JsonUtility::ToJson(back), text);
  // Missing members keep their defaults, unknown ones are ignored.
  const auto sparse = JsonUtility::FromJson<TileSaveRecord>("{\"kind\":5,\"later\":{\"a\":[1]}}");
  EXPECT_EQ(sparse.kind, 5);
  EXPECT_FALSE(sparse.markers.has_value());
}

// The stored text of one small record, pinned: field order and names are the format.
TEST_F(TileSaveRecordTest, TheStoredTextOfASmallRecord) {
  TileSaveRecord record;
  record.id = 3;
  record.x = -1;
  record.y = 2;
  record.active = true;
  // 59.95 has no exact float value. The expected text thus also pins that the writer prints the
  // short decimal form, and reading it must yield the same float again.
  record.angle = 59.95f;
  record.kind = 5;
  record.edges = {{3, 0}, {1, -1}};
  record.markers = std::vector<ObjectMarkerEntry>{{4, 1, 9}};
  record.variantIndex = -1;
  record.variantMode = 4;
  // Blocks left untouched are still written in full. Their defaults are zero, false or an empty
  // list, except startRounds, which is -1; a float of zero is written as a plain 0.
  const std::string golden =
      "{\"id\":3,\"x\":-1,\"y\":2,\"active\":true,\"attachmentA\":false,\"attachmentB\":false,\"angle\":59.95,"
      "\"kind\":5,\"edges\":[{\"kind\":3,\"variant\":0},{\"kind\":1,\"variant\":-1}],"
      "\"rewards\":{\"offered\":[],\"granted\":[],\"stepRanges\":[]},"
      "\"goal\":{\"type\":0,\"required\":0,\"start\":0,\"rewardKind\":0,\"bonus\":0,\"startRounds\":-1},"
      "\"feature\":{\"featureKind\":0,\"perkUses\":0,\"growthCounter\":0,\"captured\":false,\"creaturesPerWave\":0,"
      "\"remainingUses\":0,\"hitPointFactor\":0,\"listenerValue\":0,\"switchedOff\":false},"
      "\"building\":{\"fired\":false,\"bonusPercent\":0,\"pieceIndex\":0,\"link\":0,\"level\":0},"
      "\"power\":{\"used\":false,\"kind\":0},"
      "\"upgrades\":{\"ids\":[],\"attackerState\":{\"bonusDamage\":0,\"targetMode\":0},\"freePoints\":0,\"kills\":0},"
      "\"trigger\":{\"value\":0,\"flag\":false},"
      "\"markers\":[{\"first\":4,\"markerKind\":1,\"second\":9}],\"variantIndex\":-1,\"variantMode\":4}";
  EXPECT_EQ(JsonUtility::ToJson(record), golden);
  EXPECT_EQ(JsonUtility::FromJson<TileSaveRecord>(golden), record);
}

TEST_F(TileSaveRecordTest, BadRecordTextGivesAClearErrorAndChangesNothing) {
  const std::string good = JsonUtility::ToJson(HexTile::CaptureRecord(*SpawnFurnished()));
  TileSaveRecord target;
  // A value other than the default makes both kinds of damage visible: a target reset to defaults
  // before the error, and one filled halfway.
  target.id = 42;
  const TileSaveRecord before = target;
  struct Case {
    std::string text;
    std::string member;
  };
  // An empty member means the error belongs to the text as a whole. Cutting only the last
  // character removes the closing brace, so the failure comes after all members have been seen.
  // Otherwise the path names the culprit, with list indexes from zero: 2.5 is no whole number in
  // edges[1].kind, and 4294967296 is 2^32, which would wrap to 0 in 32 bits.
  const std::vector<Case> cases = {
      {good.substr(0, good.size() / 2), ""},
      {good.substr(0, good.size() - 1), ""},
      {"", ""},
      {"[1,2]", ""},
      {"{\"id\":\"seven\"}", "id"},
      {"{\"angle\":true}", "angle"},
      {"{\"edges\":[{\"kind\":1},{\"kind\":2.5}]}", "edges[1].kind"},
      {"{\"upgrades\":{\"freePoints\":4294967296}}", "upgrades.freePoints"},
      {"{\"markers\":{}}", "markers"},
  };
  for (const Case& c : cases) {
    try {
      JsonUtility::FromJson(c.text, target);
      // Reached only when no error was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const engine::JsonError& error) {
      EXPECT_EQ(error.Member(), c.member) << c.text;
      EXPECT_FALSE(std::string(error.what()).empty());
    }
    EXPECT_EQ(target, before);
  }
}

TEST_F(TileSaveRecordTest, RestoredIdsRaiseTheCounterSoFreshIdsFollowThem) {
  for (const int savedId : {3, 7}) {
    TileSaveRecord record;
    record.id = savedId;
    Spawn()->RestoreFromRecord(record);
  }
  // The counter holds the highest restored id, not the number of restored tiles: after 3 and 7 it
  // is 7, so the next number given out is 8.
  EXPECT_EQ(HexTile::IdCounter(), 7);
  HexTile* fresh = Spawn();
  TileSaveRecord unnumbered;  // id 0: numbered in its first active frame
  HexTile* restoredWithoutId = Spawn();
  restoredWithoutId->RestoreFromRecord(unnumbered);
  // The numbers are handed out in this frame. The fresh tile was spawned first and gets 8, the one
  // restored with id 0 gets 9.
  StepFrames(1);
  EXPECT_EQ(fresh->GetId(), 8);
  EXPECT_EQ(restoredWithoutId->GetId(), 9);
}

TEST_F(TileSaveRecordTest, RestoringAppliesPoseStateAndComponents) {
  HexTile* original = SpawnFurnished();
  TileSaveRecord record = HexTile::CaptureRecord(*original);
  // The record is a copy and outlives the tile. Removing the original at once leaves cell (-3, 4)
  // to the restored tile, so the registry lookup below cannot find the old one.
  runtime().DestroyImmediate(&original->GetGameObject());
  record.angle = 59.95f;
  record.active = true;
  record.attachmentA = true;

  HexTile* tile = Spawn();
  // The kind is set on the tile before the restore because the feature block depends on it; on a
  // tile of kind 0 the feature keeps its own values.
  tile->kind = 1;
  // Feature, power, building and upgrade host must exist before the restore, which only fills them
  // in. The trigger and the markers are left out on purpose: the restore adds those itself.
  auto* feature = tile->GetGameObject().AddComponent<TileFeature>();
  auto* power = tile->GetGameObject().AddComponent<TestPower>();
  auto* building = tile->GetGameObject().AddComponent<BoostBuilding>();
  auto* host = engine::GameObject::Create("Host", &tile->GetGameObject())->AddComponent<UpgradeHost>();
  MountAttacker(*host);
  tile->RestoreFromRecord(record);

  EXPECT_EQ(tile->Cell(), HexCell(-3, 4));
  EXPECT_EQ(HexGridRegistry::TileAt({-3, 4}).Get(), tile);
  EXPECT_EQ(tile->GetTransform().Position(), HexGridRegistry::CellToWorld({-3, 4}));
  EXPECT_TRUE(tile->IsActive());
  EXPECT_TRUE(tile->attachmentA);
  // 59.95 degrees counts as one turn: edge i faces neighbour i + 1.
  const auto neighbours = HexTile::NeighbourCellsOf({-3, 4});
  // 59.95 / 60 is just under 1, so the turn must be rounded; cutting it off would give zero turns.
  // The modulo wraps the last edge: edge 5 faces neighbour 0.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(EdgeOf(tile, i)->GetFacingCell(), neighbours[static_cast<std::size_t>((i + 1) % 6)]);

  EXPECT_TRUE(power->used);
  EXPECT_EQ(power->refreshes, 1);
  EXPECT_EQ(feature->growthCounter, 1);
  EXPECT_EQ(feature->remainingUses, 7);
  EXPECT_FALSE(feature->IsSwitchedOn());
  EXPECT_TRUE(building->fired);
  EXPECT_EQ(building->bonusPercent, 40);
  EXPECT_EQ(building->link, 17);
  EXPECT_EQ(building->level, 2);
  EXPECT_EQ(building->pieceIndex, 0);  // the piece index only chooses the prefab
  EXPECT_EQ(UpgradeHost::Capture(*host), record.upgrades);
  ASSERT_EQ(tile->GetGameObject().GetComponents<ProximityEventTrigger>().size(), 1u);
  EXPECT_EQ(tile->GetComponent<ProximityEventTrigger>()->GetState(), (ProximityTriggerState{5, true}));

  // A capture right after the restore writes the same markers again.
  const TileSaveRecord again = HexTile::CaptureRecord(*tile);
  EXPECT_EQ(again.markers, record.markers);
  // Equal marker lists plus exactly two components show that the restore neither dropped nor
  // doubled a marker.
  EXPECT_EQ(tile->GetGameObject().GetComponents<MarkerKind2>().size(), 2u);
}

TEST_F(TileSaveRecordTest, BlocksWithoutTheirComponentOrKindAreIgnored) {
  TileSaveRecord record;
  // In field order this holds growth counter 5 and, last, switchedOff = true. Had the block been
  // applied, the counter would read 5 and the feature would be off, so the checks below for 0 and
  // on prove it was skipped.
  record.feature = {4, 0, 5, true, 2, 1, 2.0f, 1.0f, true};
  record.trigger = {0, true};
  // The middle number is the marker kind: 0, 9 and 1. Kind 9 is the unknown one, so the second
  // marker found must be the third entry, with parameter 6.
  record.markers = std::vector<ObjectMarkerEntry>{{1, 0, 2}, {3, 9, 4}, {5, 1, 6}};
  HexTile* tile = Spawn();  // kind 0: the feature block is captured but not restored
  auto* feature = tile->GetGameObject().AddComponent<TileFeature>();
  tile->RestoreFromRecord(record);
  EXPECT_EQ(feature->growthCounter, 0);
  EXPECT_TRUE(feature->IsSwitchedOn());
  EXPECT_EQ(tile->GetComponent<ProximityEventTrigger>(), nullptr);  // value 0: no trigger
  // The unknown marker kind adds nothing; the others come back in order.
  const auto markers = tile->GetGameObject().GetComponents<MarkerBase>();
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0]->GetKind(), 0);
  EXPECT_EQ(markers[1]->GetKind(), 1);
  EXPECT_EQ(markers[1]->MarkerParam, 6);
  // A record without goal starts no restore routine (no runner is needed).
  StepFrames(4);
}

TEST_F(TileSaveRecordTest, InsideTheEditorARestoredBuildingKeepsItsPrefabBonus) {
  // The session has to exist with editing set before the restore runs. Without it, the saved bonus
  // replaces the component's, as the 40 percent in the pose and components test shows.
  engine::GameObject::Create("Session")->AddComponent<SessionController>()->editing = true;
  TileSaveRecord record;
  record.building = {false, 60, 1, 0, 4};
  HexTile* tile = Spawn();
  auto* building = tile->GetGameObject().AddComponent<BoostBuilding>();
  building->bonusPercent = 20;
  tile->RestoreFromRecord(record);
  // Only the bonus is held back: the saved 60 does not replace 20, while level 4 from the same
  // block is applied.
  EXPECT_EQ(building->bonusPercent, 20);
  EXPECT_EQ(building->level, 4);
  EXPECT_FALSE(building->fired);
}

TEST_F(TileSaveRecordTest, ASavedGoalComesBackThroughTheRestoreRoutine) {
  // A record with a goal starts a routine, and the runner must be there before the restore to
  // carry it through the frames.
  engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
  struct Case {
    int type;
    int edgeKind;
  };
  // The second number is the edge kind expected for that goal type. It is never put into the
  // record, so the restore has to derive it from the type.
  for (const Case c : {Case{1, 4}, Case{2, 5}, Case{3, 1}, Case{6, 0}}) {
    SCOPED_TRACE(c.type);
    HexTile* tile = Spawn();
    auto* slot = engine::GameObject::Create("Slot", &tile->GetGameObject())->AddComponent<GoalSlot>();
    slot->tile = tile;
    tile->goalSlot = slot;
    TileSaveRecord record;
    // Required 9, start 3, reward kind 12. The last field is 1 only for type 3, which must bring
    // back target mode 1 and the ExactlyReached evaluator; with 0 the goal uses ReachedOrMore.
    record.goal = {c.type, 9, 3, 12, c.type == 3 ? 1 : 0};
    tile->RestoreFromRecord(record);
    StepFrames(2);
    EXPECT_EQ(slot->CurrentGoal(), nullptr);  // handed over only on the third frame
    StepFrames(1);
    ASSERT_NE(slot->CurrentGoal(), nullptr);
    const GoalBase& goal = *slot->CurrentGoal();
    // A goal that is not an EdgeGroupGoal has no edge kind to compare and skips this check, so one
    // loop can serve all four types.
    if (const auto* edgeGoal = dynamic_cast<const EdgeGroupGoal*>(&goal)) {
      EXPECT_EQ(edgeGoal->edgeKind, c.edgeKind);
    }
    EXPECT_EQ(goal.required, 9);
    EXPECT_EQ(goal.start, 3);
    ASSERT_NE(goal.reward, nullptr);
    EXPECT_EQ(goal.reward->Id(), 12);
    EXPECT_EQ(goal.targetMode, c.type == 3 ? 1 : 0);
    EXPECT_EQ(goal.evaluator, c.type == 3 ? &GoalBase::ExactlyReached : &GoalBase::ReachedOrMore);
    EXPECT_EQ(goal.CaptureRecord(), record.goal);
    // The next pass spawns on cell (0, 0) again, so this tile is removed at once, together with
    // its slot and goal.
    runtime().DestroyImmediate(&tile->GetGameObject());
  }
}

}  // namespace
}  // namespace gamecore
