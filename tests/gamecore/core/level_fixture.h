// A small running level for scenario tests: the level's services (store with one record of a
// tiny layout, session controller, map manager, tile factory, deck, hand, HUD, strip, sound pool
// fake), a camera looking straight down over a placement surface, and helpers that build a new
// level, place the held tile on a cell it fits and wait for the turn after it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/board/map_manager_prefabs.h"
#include "content/board/tile_deck_bundles.h"
#include "content/board/tile_factory_prefabs.h"
#include "content/interaction/placement_prefabs.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/jobs/job_system.h"
#include "engine/physics/collider.h"
#include "engine/render/board_effect_surface.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "gamecore/board/board_content.h"
#include "gamecore/board/board_object_kind.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/upcoming_tile_strip.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/interaction_names.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/camera_rig.h"
#include "tests/gamecore/interaction/interaction_test_support.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore::testing {

class LevelFixture : public PointingTest {
 public:
  static constexpr int kSurfaceLayer = 9;
  static constexpr std::int32_t kSeed = 424242;

  void SetUp() override {
    // An empty scene stands in for the level scene as the active one, so that what a restore
    // builds behind the loading scene lands in the level, not in the loading scene.
    PointingTest::SetUp();
    engine::SceneRegistry::Register("Fixture Level", [] {});
    const auto load = engine::SceneManager::LoadSceneAsync("Fixture Level");
    TW_STEP_UNTIL(load->IsDone(), 5);
    engine::JobSystem::SetMode(engine::JobSystem::Mode::Inline);
    engine::Layers::SetLayerName(kSurfaceLayer, kPlacementSurfaceLayer);
    manager = engine::GameObject::Create("Manager")->AddComponent<GameManager>();
    engine::GameObject::Create("BoardEffect")->AddComponent<engine::BoardEffectSurface>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
    Frame();  // the store's start loads its slots
    levels->records.assign(1, TinyLevel());
    levels->currentIndex = 0;

    engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    hub = engine::GameObject::Create("Hub")->AddComponent<AssetReferenceHub>();
    hub->lifeLost = "clip7";
    hub->lastLifeLost = "clip8";
    hub->turnEnd = "clip11";
    hub->levelWon = "clip12";
    hub->tilePlaced = "place";
    hub->kind1TilePlaced = "place-connector";
    hub->placementRejected = "reject";
    sounds = engine::GameObject::Create("Sounds")->AddComponent<FakeSfxPool>();
    auto* registry = engine::GameObject::Create("Registry")->AddComponent<AssetRegistry>();
    content::AssignPlacementPrefabs(*registry);

    factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
    content::ConfigureTileFactory(*factory);
    map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
    content::ConfigureMapManager(*map);

    // The camera looks straight down; PointAt moves it above a cell, the cursor stays centred.
    auto* rigObject = engine::GameObject::Create("Rig");
    rigObject->SetActive(false);
    rig = rigObject->AddComponent<CameraRig>();
    rig->Rig = engine::GameObject::Create("RigPivot");
    rig->Camera = engine::GameObject::Create("PlacementCamera")->AddComponent<engine::Camera>();
    rigObject->SetActive(true);
    rig->SetEnabled(false);
    auto* surface = engine::GameObject::Create("Surface");
    surface->SetLayer(kSurfaceLayer);
    surface->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    surface->AddComponent<engine::Collider>()->size = {100000.0f, 1.0f, 100000.0f};

    engine::GameObject* hudObject = engine::GameObject::Create("Hud");
    hud = hudObject->AddComponent<GameHud>();
    hud->LivesText = engine::GameObject::Create("Lives", hudObject)->AddComponent<engine::ui::Text>();
    hud->LivesFill = engine::GameObject::Create("LivesBar", hudObject)->AddComponent<engine::ui::Image>();
    hud->RoundText = engine::GameObject::Create("Round", hudObject)->AddComponent<engine::ui::Text>();
    hud->RoundFill = engine::GameObject::Create("Gauge", hudObject)->AddComponent<engine::ui::Image>();
    strip = engine::GameObject::Create("Strip")->AddComponent<UpcomingTileStrip>();
    for (int i = 0; i < 3; ++i) strip->Slots.emplace_back(engine::GameObject::Create("Slot", &strip->GetGameObject()));

    controller = engine::GameObject::Create("Placement")->AddComponent<PlacementController>();
    session = engine::GameObject::Create("Session")->AddComponent<SessionController>();
    deck = engine::GameObject::Create("Deck")->AddComponent<TileDeck>();
    content::ConfigureTileDeck(*deck);
    // Plain tiles only: no feature, no round advance, no network to complete.
    deck->startBundles = {TileDeck::Bundle(12, DeckEntry{2, 0, {}})};
    deck->refillBundles = {TileDeck::Bundle(6, DeckEntry{2, 0, {}})};
    InputContextStack::Push(InputContext::Gameplay);
    Frame();
    turnSubscription = session->TurnEnded.Subscribe(engine::Delegate<void()>::Lambda([this] { ++turns; }));
    roundSubscription =
        SessionController::RoundAdvanced().Subscribe(engine::Delegate<void()>::Lambda([this] { ++rounds; }));
  }

  void TearDown() override {
    turnSubscription = engine::Subscription();
    roundSubscription = engine::Subscription();
    ObjectiveRegistry::Clear();  // the level's objectives listen until the next level's reset
    PointingTest::TearDown();
  }

  // The tiny built-in layout: play mode 0, two lives, goal type 1 variant 0 with target 1, a
  // fixed seed and only the active start tile on the board.
  static LevelRecord TinyLevel() {
    LevelRecord record;
    MapLayoutRecord& layout = record.layout;
    layout.levelId = "builtin-small";
    layout.playMode = 0;
    layout.startLives = 2;
    layout.goalType = 1;
    layout.goalVariant = 0;
    layout.goalTarget = 1;
    layout.randomSeed = kSeed;
    layout.clearRadius = 2;
    layout.shape.halfSize = 3;
    TileSaveRecord start;
    start.id = 1;
    start.kind = 5;
    start.active = true;
    // A source through its kind-3 east side; plain sides elsewhere.
    start.edges.assign(6, EdgeRecord{2, 0});
    start.edges[3].kind = 3;
    layout.content.tiles = {start};
    // Plain ground under every cell of the box, the start tile's too.
    for (int x = -layout.shape.halfSize; x <= layout.shape.halfSize; ++x) {
      for (int y = -layout.shape.halfSize; y <= layout.shape.halfSize; ++y) {
        PlacedObjectRecord object;
        object.x = x;
        object.y = y;
        object.kind = static_cast<std::int32_t>(BoardObjectKind::Plain);
        layout.content.objects.push_back(object);
      }
    }
    record.lives = 2;
    return record;
  }

  LevelRecord& R() { return *levels->GetCurrent(); }

  // Builds a new level and waits for the first tile in the hand.
  void StartNewLevel() {
    const engine::CoroutineHandle build = session->StartCoroutine(session->NewLevelRoutine());
    TW_STEP_UNTIL(!build.IsRunning(), 400);
    PlacementFitIndex::Rebuild();
    TW_STEP_UNTIL(deck->handedOut && controller->HeldTile.Get() != nullptr, 200);
  }

  void PointAt(HexCell cell) {
    engine::Transform& camera = rig->Camera->GetTransform();
    camera.SetPosition(HexGridRegistry::CellToWorld(cell) + engine::Vector3{0.0f, 500.0f, 0.0f});
    camera.SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  }

  // Places the held tile on the first cell it fits: the preview moves there, then a press in
  // a frame that moves nothing commits. Returns the placed tile.
  HexTile* PlaceHeldTile() {
    HexTile* tile = controller->HeldTile.Get();
    EXPECT_NE(tile, nullptr);
    if (tile == nullptr) return nullptr;
    const std::vector<HexCell> fits = tile->GetFitCells();
    EXPECT_FALSE(fits.empty()) << DescribeBoard(*tile);
    if (fits.empty()) return nullptr;
    PointAt(fits.front());
    Frame();
    // The fit is for some facing: turn the tile until the confirm is not refused.
    for (int turn = 0; turn < 6 && !tile->IsActive(); ++turn) {
      if (turn > 0) {
        Key(InputKey::E, true);
        Frame();
        Key(InputKey::E, false);
        Frame();
      }
      MouseButton(engine::MouseButton::Left, true);
      Frame();
      MouseButton(engine::MouseButton::Left, false);
      if (!tile->IsActive()) Frame();
    }
    std::erase(sounds->played, AudioClipRef("reject"));
    EXPECT_TRUE(tile->IsActive()) << "the held tile was placed: " << DescribeBoard(*tile);
    return tile;
  }

  static std::string DescribeBoard(const HexTile& held) {
    std::string text = "held kind " + std::to_string(held.kind) + " edges";
    for (const auto& edge : held.edges) text += " " + std::to_string(edge.Get() ? edge.Get()->kind : -1);
    for (const auto& ref : HexGridRegistry::GetTiles()) {
      const HexTile* tile = ref.Get();
      if (tile == nullptr) continue;
      text += "; tile kind " + std::to_string(tile->kind) + " at " + std::to_string(tile->X()) + "," +
              std::to_string(tile->Y()) + (tile->IsActive() ? " active" : "") + " edges";
      for (const auto& edge : tile->edges) text += " " + std::to_string(edge.Get() ? edge.Get()->kind : -1);
    }
    int objects = 0;
    for (const auto& object : HexGridRegistry::GetObjects()) objects += object.IsAlive() ? 1 : 0;
    return text + "; objects " + std::to_string(objects);
  }

  std::vector<int> PendingKinds() const {
    std::vector<int> kinds;
    for (const DeckEntry& e : deck->pending) kinds.push_back(e.tileKind);
    return kinds;
  }
  // The deck's tiles standing shown (the hand's tile is the only one).
  int ShownQueuedTiles() const {
    int count = 0;
    for (const auto& object : deck->queuedTiles) count += object.Get() != nullptr && object.Get()->ActiveSelf() ? 1 : 0;
    return count;
  }

  GameManager* manager = nullptr;
  LevelStore* levels = nullptr;
  AssetReferenceHub* hub = nullptr;
  FakeSfxPool* sounds = nullptr;
  TileFactory* factory = nullptr;
  MapManager* map = nullptr;
  CameraRig* rig = nullptr;
  GameHud* hud = nullptr;
  UpcomingTileStrip* strip = nullptr;
  PlacementController* controller = nullptr;
  SessionController* session = nullptr;
  TileDeck* deck = nullptr;
  int turns = 0;
  int rounds = 0;
  engine::Subscription turnSubscription;
  engine::Subscription roundSubscription;
};

}  // namespace gamecore::testing
