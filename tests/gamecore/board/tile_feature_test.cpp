// TileFeature: waves on round advances (sizes, growth, timing, waiting, stops, switching), the
// busy count through disables and destruction, the animator, hover and goal preview, and the
// saved state.
#include "gamecore/board/tile_feature.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "gamecore/board/feature_listener.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/perk_base.h"
#include "gamecore/combat/perk_tier_stars.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/level_record.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/goal_kinds.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/hud/feature_detail_popup.h"
#include "gamecore/hud/creature_detail_popup.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/info_popup.h"
#include "content/hud/dialog_ui.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/presentation/path_smoother.h"
#include "gamecore/presentation/smooth_look_at.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

// Steps the game clock each frame, as the game manager does (its Update runs before every
// coroutine of the frame).
class ClockDriver : public engine::Component {
 protected:
  void Update() override { GameClock::Tick(); }
};

// Records what the feature tells its listeners, with the frame of each spawn.
class FakeListener : public engine::Component, public FeatureListener {
 public:
  // Filled in the same call as creatures, so entry i of both lists belongs to the same release.
  std::vector<int> spawnFrames;
  std::vector<engine::Ref<Creature>> creatures;
  int wavesEnded = 0;
  float value = 1.0f;
  // Null turns journaling off. A test can hand one list to the listener, the perk and a probe, so
  // that the order of calls across them can be read from it.
  std::shared_ptr<std::vector<std::string>> journal;

  void OnCreatureSpawned(Creature& creature) override {
    spawnFrames.push_back(engine::Time::FrameCount());
    creatures.emplace_back(&creature);
    if (journal) journal->push_back("spawn");
  }
  void OnWaveEnded() override {
    ++wavesEnded;
    if (journal) journal->push_back("end");
  }
  void SetValue(float v) override {
    value = v;
    if (journal) journal->push_back("value");
  }
  float GetValue() override { return value; }
};

// A perk whose tier rises are journaled.
class FakePerk : public PerkBase {
 public:
  std::shared_ptr<std::vector<std::string>> journal;
  // Subscribes in the constructor, so a tier raised by a restore reaches the journal without
  // further set-up by the test.
  FakePerk() {
    TierRaised.Add(engine::Delegate<void()>::Member<&FakePerk::OnTierRaised>(this));
  }
  PerkKind Kind() const override { return PerkKind::Flag; }
  void ApplyTo(Creature& /*creature*/) override {}
  std::int32_t DescriptionNumber() const override { return 0; }
  void OnTierRaised() {
    if (journal) journal->push_back("tier");
  }
};

// One frame adds 1/16 unit, which binary floating point holds exactly, so sixteen frames make 1
// without rounding and the tests can compare frame gaps for equality.
constexpr double kFrame = 1.0 / 64.0;  // 4 game units a second at normal speed: 16 frames a unit

// Bare pointers into one feature tile; they end with its object, so a test that destroys the tile
// must not read them afterwards.
struct FeatureTile {
  HexTile* tile = nullptr;
  TileFeature* feature = nullptr;
  FakeListener* listener = nullptr;
  PerkTierStars* visuals = nullptr;
  engine::Animator* animator = nullptr;
  HoverTarget* hover = nullptr;
  FakePerk* perk = nullptr;
  engine::GameObject* restart = nullptr;
  engine::GameObject* hidden = nullptr;
};

class TileFeatureTest : public gamecore::testing::GameTest {
 protected:
  // Waves are timed by the game clock, released creatures are listed in the session and a
  // hit-point factor is read from the store's record, so all three exist before the first feature
  // is made.
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::GameObject::Create("Clock")->AddComponent<ClockDriver>();
    session = engine::GameObject::Create("Session")->AddComponent<SessionController>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
    creaturePrefab = engine::PrefabRegistry::Register("TestCreature", [] {
      engine::GameObject* root = engine::GameObject::Create("Creature");
      root->AddComponent<SmoothLookAt>();
      // Switched off, so it never walks: the tests look at where a creature was released.
      root->AddComponent<Creature>()->SetEnabled(false);
      return root;
    });
    source = gamecore::testing::MakeTile({1, 0}, "Source");
    source->SetActive(true);
  }

  // A placed tile at cell with a feature, a listener, visuals (animator, hover target, restart
  // and hidden lists) and a perk under the visuals; its connector path runs to the source tile.
  FeatureTile MakeFeature(HexCell cell, bool toSource = true) {
    // The object is built switched off and turned on once everything is linked, so that enabling
    // finds the references in place. The tile is then activated in a separate step, since a
    // HexTile has an active state of its own.
    FeatureTile f;
    engine::GameObject* object = engine::GameObject::Create("Feature");
    object->SetActive(false);
    f.tile = object->AddComponent<HexTile>();
    f.tile->SetCell(cell);
    f.listener = object->AddComponent<FakeListener>();
    f.feature = object->AddComponent<TileFeature>();
    f.feature->creaturePrefab = creaturePrefab;
    engine::GameObject* visuals = engine::GameObject::Create("Visuals", object);
    f.visuals = visuals->AddComponent<PerkTierStars>();
    f.animator = visuals->AddComponent<engine::Animator>();
    f.visuals->animators.emplace_back(f.animator);
    f.hover = visuals->AddComponent<HoverTarget>();
    f.visuals->hoverTarget = f.hover;
    f.restart = engine::GameObject::Create("Restart", visuals);
    f.visuals->restartObjects.emplace_back(f.restart);
    f.hidden = engine::GameObject::Create("Hidden", visuals);
    f.visuals->flashObjects.emplace_back(f.hidden);
    f.perk = engine::GameObject::Create("Perk", visuals)->AddComponent<FakePerk>();
    object->SetActive(true);
    f.tile->SetActive(true);
    // The path runs from the feature's own tile to the source. Without the source it is a single
    // point, which gives a creature no direction to face.
    f.tile->groups.committedGroup = toSource ? TileList{f.tile, source} : TileList{f.tile};
    StepFrames(1, kFrame);  // Start
    return f;
  }

  // One round advance, stepped until every wave it released has ended.
  void RunWave() {
    // The two frames let the wave begin; without them nothing would be spawning yet and the wait
    // would end at once.
    SessionController::RoundAdvanced().Raise();
    StepFrames(2, kFrame);
    TW_STEP_UNTIL(!TileFeature::AnySpawning(), 2000);
  }

  bool Active(const FeatureTile& f) const { return f.animator->GetBool(f.feature->activeParameter); }

  SessionController* session = nullptr;
  LevelStore* levels = nullptr;
  engine::PrefabRef creaturePrefab;
  HexTile* source = nullptr;
};

// --- wave sizes ---

TEST_F(TileFeatureTest, DefaultsReleaseTenGrowingWavesThenNone) {
  FeatureTile f = MakeFeature({0, 0});
  std::vector<std::size_t> sizes;
  for (int wave = 1; wave <= 11; ++wave) {
    const std::size_t before = f.listener->creatures.size();
    RunWave();
    sizes.push_back(f.listener->creatures.size() - before);
    EXPECT_EQ(f.feature->exhausted, wave >= 10) << "wave " << wave;
  }
  // The size rises by one after every second wave and the ten uses run out with the tenth, which
  // makes 2 * (1 + 2 + 3 + 4 + 5) = 30 creatures.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 0}));
  EXPECT_EQ(f.listener->wavesEnded, 10);
  EXPECT_EQ(session->trackedCreatures.size(), 30u);
}

// Sixteen uses carry the growth to where it would give 7 in wave 13 and 8 in wave 15. It stops at
// 6 instead, in the stored creaturesPerWave as well as in the number released.
TEST_F(TileFeatureTest, WavesNeverExceedSixCreatures) {
  FeatureTile f = MakeFeature({0, 0});
  f.feature->remainingUses = 16;
  std::vector<std::size_t> sizes;
  for (int wave = 0; wave < 16; ++wave) {
    const std::size_t before = f.listener->creatures.size();
    RunWave();
    sizes.push_back(f.listener->creatures.size() - before);
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6, 6}));
  EXPECT_EQ(f.feature->creaturesPerWave, 6);
}

// --- the creatures ---

TEST_F(TileFeatureTest, CreaturesTakeTheRecordFactorThePathTheCellAndTheKey) {
  FeatureTile f = MakeFeature({0, 0});
  f.feature->hitPointFactor = 2.5f;
  f.feature->killMessageKey = "notice.hunted.gone";
  // The store has loaded its slots by now (its start ran with the feature's).
  LevelRecord record;
  record.factor = 3.0f;
  levels->records = {record};
  levels->currentIndex = 0;
  RunWave();
  ASSERT_EQ(f.listener->creatures.size(), 1u);
  Creature* creature = f.listener->creatures[0].Get();
  ASSERT_NE(creature, nullptr);
  // 2.5 from the feature times 3 from the record gives 7.5, for both the current and the highest
  // hit points.
  EXPECT_DOUBLE_EQ(creature->hitPoints, 7.5);
  EXPECT_DOUBLE_EQ(creature->maxHitPoints, 7.5);
  // The smoother lowers the two tile centres of the path.
  const engine::Vector3 lowered(0.0f, PathSmoother::kLowering, 0.0f);
  const engine::Vector3 start = f.tile->GetTransform().Position() - lowered;
  const engine::Vector3 end = source->GetTransform().Position() - lowered;
  EXPECT_EQ(creature->movement->points, (std::vector<engine::Vector3>{start, end}));
  EXPECT_EQ(creature->spawnCell, (HexCell{0, 0}));
  EXPECT_EQ(creature->noticeKey, "notice.hunted.gone");
  EXPECT_EQ(creature->GetTransform().Position(), start);
  // Turned from the first toward the second point.
  const engine::Quaternion facing = engine::Quaternion::LookRotation(end - start);
  EXPECT_NEAR(engine::Quaternion::Angle(creature->GetTransform().Rotation(), facing), 0.0f, 1e-3f);
  EXPECT_EQ(session->trackedCreatures, (std::vector<engine::Ref<Creature>>{creature}));
}

// A single point has no second one to turn toward, so the creature keeps the identity rotation.
// The wave must still release both creatures, report its end and leave the busy count at 0, or a
// later wave would go on waiting for it.
TEST_F(TileFeatureTest, AOnePointPathKeepsTheSpawnRotationAndTheWaveEnds) {
  FeatureTile f = MakeFeature({0, 0}, false);
  f.feature->creaturesPerWave = 2;
  RunWave();
  ASSERT_EQ(f.listener->creatures.size(), 2u);
  EXPECT_EQ(f.listener->creatures[0]->GetTransform().Rotation(), engine::Quaternion::Identity());
  EXPECT_EQ(f.listener->wavesEnded, 1);
  EXPECT_FALSE(f.feature->spawning);
  EXPECT_EQ(TileFeature::BusyCount(), 0);
}

// One game unit takes 64 / 4 = 16 frames at normal speed and 64 / 8 = 8 at double. The pause lasts
// 200 frames, more than twelve normal gaps, and the second creature must still wait for the
// resume.
TEST_F(TileFeatureTest, OneGameUnitBetweenCreaturesFollowsTheSpeedAndStopsWhilePaused) {
  struct Case {
    const char* name;
    float speed;
    int gap;  // frames of 1/64 s
  };
  for (const Case& c : {Case{"normal", 4.0f, 16}, Case{"double", 8.0f, 8}}) {
    GameClock::SetSpeedValue(c.speed);
    FeatureTile f = MakeFeature({0, 0});
    f.feature->creaturesPerWave = 3;
    RunWave();
    ASSERT_EQ(f.listener->spawnFrames.size(), 3u) << c.name;
    EXPECT_EQ(f.listener->spawnFrames[1] - f.listener->spawnFrames[0], c.gap) << c.name;
    EXPECT_EQ(f.listener->spawnFrames[2] - f.listener->spawnFrames[1], c.gap) << c.name;
    // Otherwise this feature would also answer the next case's round advance.
    runtime().DestroyImmediate(&f.tile->GetGameObject());
  }

  GameClock::SetNormalSpeed();
  FeatureTile f = MakeFeature({0, 0});
  f.feature->creaturesPerWave = 2;
  SessionController::RoundAdvanced().Raise();
  StepFrames(3, kFrame);
  ASSERT_EQ(f.listener->creatures.size(), 1u);
  GameClock::Pause();
  StepFrames(200, kFrame);
  EXPECT_EQ(f.listener->creatures.size(), 1u);
  // A paused wave still counts as spawning, so code that waits for a quiet board goes on waiting
  // through a pause.
  EXPECT_TRUE(TileFeature::AnySpawning());
  GameClock::Resume();
  TW_STEP_UNTIL(f.listener->creatures.size() == 2u, 40);
}

// --- waiting and stopping ---

TEST_F(TileFeatureTest, ASecondAdvanceWaitsForTheRunningWave) {
  FeatureTile f = MakeFeature({0, 0});
  auto journal = std::make_shared<std::vector<std::string>>();
  f.listener->journal = journal;
  f.feature->creaturesPerWave = 2;
  // The size grows after two waves, so starting the counter at 0 keeps both waves at two
  // creatures.
  f.feature->growthCounter = 0;
  SessionController::RoundAdvanced().Raise();
  StepFrames(1, kFrame);
  SessionController::RoundAdvanced().Raise();
  StepFrames(2, kFrame);
  for (int frame = 0; frame < 400; ++frame) {
    // A count of 2 would mean that both waves ran at once or that the waiting advance was counted
    // as busy.
    EXPECT_LE(TileFeature::BusyCount(), 1);
    StepFrames(1, kFrame);
  }
  EXPECT_EQ(*journal, (std::vector<std::string>{"spawn", "spawn", "end", "spawn", "spawn", "end"}));
  EXPECT_EQ(TileFeature::BusyCount(), 0);
  EXPECT_EQ(f.feature->remainingUses, 8);
}

// The dialog delays the wave and does not cancel it. During the wait AnySpawning() stays false,
// because the feature does not count as busy until the wave begins, so a false result does not
// rule out a pending wave.
TEST_F(TileFeatureTest, AWaveWaitsWhileTheMessageDialogIsOpen) {
  FeatureTile f = MakeFeature({0, 0});
  MessageDialog* dialog = content::BuildMessageDialog();
  dialog->Show("t", "m", "ok", "", nullptr, nullptr, nullptr, 0);
  SessionController::RoundAdvanced().Raise();
  StepFrames(30, kFrame);
  EXPECT_TRUE(f.listener->creatures.empty());
  EXPECT_FALSE(TileFeature::AnySpawning());
  dialog->Close();
  TW_STEP_UNTIL(f.listener->creatures.size() == 1u, 3);
}

// The mark cuts the wave short after one of four creatures, yet the listener still hears of its
// end, once. The mark also lasts: a later advance releases nothing and reports no further end.
TEST_F(TileFeatureTest, MarkAllDirtyEndsTheWaveAndStartsNoMore) {
  FeatureTile f = MakeFeature({0, 0});
  f.feature->creaturesPerWave = 4;
  SessionController::RoundAdvanced().Raise();
  StepFrames(3, kFrame);
  ASSERT_EQ(f.listener->creatures.size(), 1u);
  ASSERT_TRUE(TileFeature::AnySpawning());
  TileFeature::MarkAllDirty();
  TW_STEP_UNTIL(!TileFeature::AnySpawning(), 40);
  EXPECT_EQ(f.listener->creatures.size(), 1u);
  EXPECT_EQ(f.listener->wavesEnded, 1);
  EXPECT_EQ(TileFeature::BusyCount(), 0);
  RunWave();
  EXPECT_EQ(f.listener->creatures.size(), 1u);
  EXPECT_EQ(f.listener->wavesEnded, 1);
}

// An advance without a path costs nothing: the feature keeps its ten uses for the time when a path
// is there.
TEST_F(TileFeatureTest, WithoutAConnectorPathTheAdvanceIsIgnored) {
  FeatureTile f = MakeFeature({0, 0});
  f.tile->groups.committedGroup.clear();
  RunWave();
  EXPECT_TRUE(f.listener->creatures.empty());
  EXPECT_EQ(f.feature->remainingUses, 10);
  EXPECT_FALSE(f.feature->ShowGroupCells());
  EXPECT_TRUE(f.feature->path.empty());
}

// --- switching and the animator ---

TEST_F(TileFeatureTest, ASwitchedOffFeatureNeitherSpawnsNorAnimates) {
  FeatureTile f = MakeFeature({0, 0});
  EXPECT_TRUE(Active(f));
  f.feature->Deactivate();
  EXPECT_FALSE(Active(f));
  RunWave();
  EXPECT_TRUE(f.listener->creatures.empty());
  // PlayActive respects the switch: on a switched-off feature it leaves the animator's parameter
  // false.
  f.feature->PlayActive();
  EXPECT_FALSE(Active(f));

  // Switched on while its tile is not active: no animation until the tile is.
  f.tile->SetActive(false);
  f.feature->Activate();
  EXPECT_TRUE(f.feature->IsSwitchedOn());
  EXPECT_FALSE(Active(f));
  f.tile->SetActive(true);
  // The animation needs both the switch and an active tile; once both are on, this call brings the
  // animator up to date.
  f.feature->PlayActive();
  EXPECT_TRUE(Active(f));
  RunWave();
  EXPECT_EQ(f.listener->creatures.size(), 1u);
}

TEST_F(TileFeatureTest, DeactivateRestartsTheVisualsRestartList) {
  FeatureTile f = MakeFeature({0, 0});
  auto* probe = f.restart->AddComponent<engine::testing::ProbeComponent>();
  // Drops whatever adding the probe wrote, so that the journal holds just the restart: the object
  // goes off first and ends up on.
  probe->journal->clear();
  f.feature->Deactivate();
  EXPECT_EQ(*probe->journal, (std::vector<std::string>{"probe:OnDisable", "probe:OnEnable"}));
  EXPECT_TRUE(f.restart->ActiveSelf());
}

// --- the busy count ---

TEST_F(TileFeatureTest, TheBusyCountFollowsTheWaveThroughDisableAndDestruction) {
  // The count is shared by all features, so each step here must take off exactly one for the wave
  // it stops. A second subtraction, for instance on the second disable, would bring the count to 0
  // and make the board read as quiet while the other feature is still in the middle of its wave.
  enum class Step { Disable, DisableEnable, DisableEnableDisable, Deactivate, Destroy };
  struct Case {
    const char* name;
    Step step;
  };
  const Case cases[] = {{"disable", Step::Disable},
                        {"re-enable", Step::DisableEnable},
                        {"second disable", Step::DisableEnableDisable},
                        {"object switched off", Step::Deactivate},
                        {"destroyed", Step::Destroy}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Another feature runs a long wave all along.
    FeatureTile other = MakeFeature({0, 1});
    // Six creatures span five gaps of 16 frames, 80 in all, so this wave is still running when the
    // other one is stopped after three frames.
    other.feature->creaturesPerWave = 6;
    FeatureTile f = MakeFeature({0, 0});
    f.feature->creaturesPerWave = 3;
    SessionController::RoundAdvanced().Raise();
    StepFrames(3, kFrame);
    ASSERT_EQ(TileFeature::BusyCount(), 2);

    switch (c.step) {
      case Step::Disable:
        f.feature->SetEnabled(false);
        break;
      case Step::DisableEnable:
        f.feature->SetEnabled(false);
        f.feature->SetEnabled(true);
        break;
      case Step::DisableEnableDisable:
        f.feature->SetEnabled(false);
        f.feature->SetEnabled(true);
        f.feature->SetEnabled(false);
        break;
      case Step::Deactivate:
        f.tile->GetGameObject().SetActive(false);
        break;
      case Step::Destroy:
        runtime().Destroy(&f.tile->GetGameObject());
        break;
    }
    StepFrames(1, kFrame);
    // Only the other feature's wave is running, and the board does not read as quiet.
    EXPECT_EQ(TileFeature::BusyCount(), 1);
    EXPECT_TRUE(TileFeature::AnySpawning());
    // After a destroy the pointers in f are dead, so these checks and the clean-up below leave
    // that case out.
    if (c.step != Step::Destroy) {
      // Re-enabling does not pick the stopped wave up again: the feature reads as not spawning,
      // with one creature of three released.
      EXPECT_FALSE(f.feature->spawning);
      EXPECT_EQ(f.listener->creatures.size(), 1u);
    }
    TW_STEP_UNTIL(!TileFeature::AnySpawning(), 2000);
    EXPECT_EQ(TileFeature::BusyCount(), 0);
    EXPECT_EQ(other.listener->creatures.size(), 6u);

    if (c.step == Step::DisableEnable) {
      // The re-enabled feature releases its next wave.
      const std::size_t before = f.listener->creatures.size();
      SessionController::RoundAdvanced().Raise();
      StepFrames(3, kFrame);
      EXPECT_TRUE(TileFeature::AnySpawning());
      TW_STEP_UNTIL(!TileFeature::AnySpawning(), 2000);
      EXPECT_EQ(f.listener->creatures.size() - before, 3u);
      EXPECT_EQ(TileFeature::BusyCount(), 0);
    }
    runtime().DestroyImmediate(&other.tile->GetGameObject());
    if (c.step != Step::Destroy) runtime().DestroyImmediate(&f.tile->GetGameObject());
    StepFrames(1, kFrame);
    // Destroying an idle feature must not subtract again, or the count would fall below 0 and
    // carry over into the next case.
    EXPECT_EQ(TileFeature::BusyCount(), 0);
  }
}

// All() lists a feature while it is enabled, and a disabled feature does not act on round
// advances.
TEST_F(TileFeatureTest, TheListOfFeaturesFollowsEnableAndDisable) {
  FeatureTile f = MakeFeature({0, 0});
  EXPECT_EQ(TileFeature::All(), (std::vector<engine::Ref<TileFeature>>{f.feature}));
  f.feature->SetEnabled(false);
  EXPECT_TRUE(TileFeature::All().empty());
  RunWave();
  EXPECT_TRUE(f.listener->creatures.empty());
}

// --- hover and goal preview ---

// A goal whose hint markers are fixed objects, switched on when asked for.
class FixedMarkersGoal : public ConnectEdgesGoal {
 public:
  explicit FixedMarkersGoal(HexTile* owner) : ConnectEdgesGoal(owner, UnlockableFactory::Create(13), 1) {}
  std::vector<engine::Ref<engine::GameObject>> previewObjects;
  // Switches the markers on with each call, so a marker that the feature has turned off shows
  // again as soon as it is asked for.
  std::vector<engine::Ref<engine::GameObject>> HintMarkers() const override {
    for (const auto& object : previewObjects) object->SetActive(true);
    return previewObjects;
  }
};

TEST_F(TileFeatureTest, HoverShowsThePopupAndTheGoalPreviewUntilTheExit) {
  FeatureTile f = MakeFeature({0, 0});
  auto* hud = engine::GameObject::Create("Hud")->AddComponent<GameHud>();
  auto* popup = engine::GameObject::Create("FeaturePopup")->AddComponent<FeatureDetailPopup>();
  hud->FeaturePopup = popup;
  auto* slot = f.tile->GetGameObject().AddComponent<GoalSlot>();
  slot->tile = f.tile;
  f.tile->goalSlot = slot;
  auto goal = std::make_shared<FixedMarkersGoal>(f.tile);
  engine::GameObject* marker = engine::GameObject::Create("GoalPreview");
  goal->previewObjects = {marker};
  slot->SetGoal(goal);

  f.hover->OnHoverEnter();
  EXPECT_EQ(InfoPopup::Current(), popup);
  EXPECT_EQ(popup->target.Get(), f.feature);
  EXPECT_EQ(f.feature->previewObjects, (std::vector<engine::Ref<engine::GameObject>>{marker}));
  EXPECT_TRUE(marker->ActiveSelf());
  // While hovered the preview is collected anew each frame, not piled up, and follows the goal.
  StepFrames(3, kFrame);
  EXPECT_EQ(f.feature->previewObjects.size(), 1u);
  EXPECT_TRUE(marker->ActiveSelf());
  engine::GameObject* next = engine::GameObject::Create("NextPreview");
  goal->previewObjects = {next};
  // A changed goal takes effect one frame later: the new marker is on, and the old one, no longer
  // in the list, is switched off and not left standing.
  StepFrames(1, kFrame);
  EXPECT_EQ(f.feature->previewObjects, (std::vector<engine::Ref<engine::GameObject>>{next}));
  EXPECT_FALSE(marker->ActiveSelf());

  // The exit closes the popup, empties the list and switches off the marker shown last, which is
  // no longer the one the hover began with.
  f.hover->OnHoverExit();
  EXPECT_EQ(InfoPopup::Current(), nullptr);
  EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
  EXPECT_TRUE(f.feature->previewObjects.empty());
  EXPECT_FALSE(next->ActiveSelf());
}

// An open popup keeps its place: the feature's popup does not replace it and is not even given a
// target.
TEST_F(TileFeatureTest, HoverShowsNothingWhileAnotherPopupIsCurrent) {
  FeatureTile f = MakeFeature({0, 0});
  auto* hud = engine::GameObject::Create("Hud")->AddComponent<GameHud>();
  hud->FeaturePopup = engine::GameObject::Create("FeaturePopup")->AddComponent<FeatureDetailPopup>();
  auto* other = engine::GameObject::Create("Other")->AddComponent<CreatureDetailPopup>();
  InfoPopup::SetCurrent(other);
  f.hover->OnHoverEnter();
  EXPECT_EQ(InfoPopup::Current(), other);
  EXPECT_EQ(hud->FeaturePopup->target.Get(), nullptr);
}

// --- saved state ---

TEST_F(TileFeatureTest, CaptureThenRestoreGivesEqualStates) {
  FeatureTile a = MakeFeature({0, 0});
  // The values set here differ from the defaults, such as 10 uses and 1 creature a wave, so a
  // field that the restore leaves out makes the comparison fail.
  a.perk->uses = 7;
  a.listener->value = 2.5f;
  a.feature->growthCounter = 1;
  a.feature->creaturesPerWave = 4;
  a.feature->remainingUses = 6;
  a.feature->hitPointFactor = 10.0f;
  a.feature->SetFeatureKind(3);
  const TileFeatureState state = a.feature->CaptureState();
  EXPECT_TRUE(state.captured);
  EXPECT_EQ(state.perkUses, 7);
  EXPECT_EQ(state.listenerValue, 2.5f);
  EXPECT_FALSE(state.switchedOff);

  FeatureTile b = MakeFeature({0, 1});
  b.feature->SetFeatureKind(3);  // the tile factory sets the kind from the record
  b.feature->RestoreState(state);
  EXPECT_EQ(b.feature->CaptureState(), state);
  // Comparing states would not show these: the perk is linked to its own tile's visuals and the
  // flash object is off.
  EXPECT_EQ(b.perk->stars.Get(), b.visuals);
  EXPECT_FALSE(b.hidden->ActiveSelf());
  EXPECT_TRUE(b.feature->IsSwitchedOn());
}

TEST_F(TileFeatureTest, ASwitchedOffStateDeactivatesAfterTheOtherValues) {
  FeatureTile a = MakeFeature({0, 0});
  a.perk->uses = 50;  // tier 1: the restore raises the tier
  a.feature->Deactivate();
  const TileFeatureState state = a.feature->CaptureState();
  EXPECT_TRUE(state.switchedOff);

  FeatureTile b = MakeFeature({0, 1});
  auto journal = std::make_shared<std::vector<std::string>>();
  b.listener->journal = journal;
  b.perk->journal = journal;
  auto* probe = b.restart->AddComponent<engine::testing::ProbeComponent>();
  probe->journal = journal;
  journal->clear();
  b.feature->RestoreState(state);
  // The perk's uses come first and raise the tier, then the listener's value is set, and switching
  // off comes last, seen here as the restart object going off and on.
  EXPECT_EQ(*journal, (std::vector<std::string>{"tier", "value", "probe:OnDisable", "probe:OnEnable"}));
  EXPECT_FALSE(b.feature->IsSwitchedOn());
  EXPECT_FALSE(Active(b));
  EXPECT_EQ(b.feature->CaptureState(), state);
}

TEST_F(TileFeatureTest, WithoutPerkOrListenerTheStateHoldsZeroUsesAndValueOne) {
  engine::GameObject* object = engine::GameObject::Create("Bare");
  // This object has no tile, perk or listener, so a capture must cope with their absence; it then
  // writes 0 uses and a value of 1.
  auto* feature = object->AddComponent<TileFeature>();
  const TileFeatureState state = feature->CaptureState();
  EXPECT_EQ(state.perkUses, 0);
  EXPECT_EQ(state.listenerValue, 1.0f);
  // A tile without a feature leaves the record's feature all zero.
  HexTile* plain = gamecore::testing::MakeTile({5, 5});
  // The captured flag tells a tile without a feature from one whose saved values happen to be
  // zero.
  EXPECT_FALSE(HexTile::CaptureRecord(*plain).feature.captured);
  EXPECT_EQ(HexTile::CaptureRecord(*plain).feature, TileFeatureState{});
}

}  // namespace
}  // namespace gamecore
