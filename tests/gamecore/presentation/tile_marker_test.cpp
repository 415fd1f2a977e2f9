// TileMarker: the tile it sits on or the board object on its cell dissolves over a second of
// real time (a ground object takes the object's place), and the placement index is refreshed.
#include "gamecore/presentation/tile_marker.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/platform/achievement_manager.h"
#include "tests/gamecore/board/map_manager_test_support.h"

namespace gamecore {
namespace {

// Checks what a marker does when its trigger fires: the tile it sits on dissolves, or the board
// object on its cell gives way to a ground object. SetUp creates the coroutine runner, the
// achievement manager and the trigger that the tests share. Each test adds a marker, steps one
// frame, fires, and then steps past one second before it looks at what is still alive.
class TileMarkerTest : public testing::MapManagerFixture {
 protected:
  void SetUp() override {
    MapManagerFixture::SetUp();
    engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
    trigger = engine::GameObject::Create("Trigger")->AddComponent<ProximityEventTrigger>();
    // The same number as the LinkId set in MarkerOn, which ties the markers to this trigger.
    trigger->number = 3;
  }
  TileMarker* MarkerOn(engine::GameObject& object) {
    auto* marker = object.AddComponent<TileMarker>();
    marker->LinkId = 3;
    return marker;
  }
  static engine::Renderer* AddRenderer(engine::GameObject& object) {
    auto* renderer = object.AddComponent<engine::Renderer>();
    renderer->SetSharedMaterials({engine::Ref<engine::Material>(engine::Material::Create("stone"))});
    return renderer;
  }

  AchievementManager* achievements = nullptr;
  ProximityEventTrigger* trigger = nullptr;
};

TEST_F(TileMarkerTest, ATileDissolvesInOneSecondOfRealTimeEvenWhilePaused) {
  auto* tileObject = engine::GameObject::Create("Tile");
  tileObject->AddComponent<HexTile>();
  engine::Renderer* renderer = AddRenderer(*tileObject);
  MarkerOn(*tileObject);
  StepFrames(1);
  GameClock::Pause();
  // With the game clock paused and engine time stopped as well, only real time can move the
  // dissolve on.
  engine::Time::SetTimeScale(0.0f);
  trigger->Fire();
  // Held as references because both objects are destroyed below, where a raw pointer could no
  // longer be asked.
  const engine::Ref<engine::GameObject> tile(tileObject);
  // Read after Fire, since firing is what puts the copy in the slot.
  const engine::Ref<engine::Material> copy = renderer->SharedMaterials()[0];
  EXPECT_NE(copy->Name(), "stone") << "a dissolving copy in the slot";
  EXPECT_FLOAT_EQ(copy->GetFloat(TileMarker::DissolvePropertyId()), 0.0f);
  StepFrames(2, 0.25);
  EXPECT_NEAR(copy->GetFloat(TileMarker::DissolvePropertyId()), 0.5f, 1e-5f);
  // Five steps of 0.25 s make 1.25 s, past the full second.
  StepFrames(3, 0.25);
  EXPECT_FALSE(tile.IsAlive());
  EXPECT_FALSE(copy.IsAlive()) << "its copies go with it";
}

TEST_F(TileMarkerTest, OverABoardObjectByKind) {
  struct Case {
    int kind;  // -1: no object on the cell
    bool replaced;
    bool achievement;
  };
  // Kinds 1 and 3 are both replaced, but only kind 1 unlocks the achievement. Kind 0 stays, and an
  // empty cell stays empty.
  const Case cases[] = {{0, false, false}, {1, true, true}, {3, true, false}, {-1, false, false}};
  int column = 0;
  for (const Case& c : cases) {
    const HexCell cell{column, 0};
    // Each row gets a cell of its own: columns 0, 2, 4 and 6.
    column += 2;
    BoardObject* object = c.kind >= 0 ? PutObject(cell, c.kind) : nullptr;
    const engine::Ref<BoardObject> original(object);
    auto* markerObject = engine::GameObject::Create("Marker");
    markerObject->GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell));
    MarkerOn(*markerObject);
    trigger->fired = false;
    // The manager is shared by the rows, so the unlock from kind 1 would otherwise still show for
    // kind 3.
    achievements->AchievementEntries[static_cast<std::size_t>(AchievementId::TileMarkerFound)].Unlocked = false;
    StepFrames(1);
    trigger->Fire();
    // 70 frames are about 1.17 s, enough for the dissolve to end.
    StepFrames(70, 1.0 / 60.0);
    EXPECT_EQ(achievements->IsUnlocked(static_cast<std::int32_t>(AchievementId::TileMarkerFound)), c.achievement)
        << c.kind;
    if (c.replaced) {
      EXPECT_FALSE(original.IsAlive()) << c.kind;
      BoardObject* now = HexGridRegistry::ObjectAt(cell).Get();
      ASSERT_NE(now, nullptr) << c.kind;
      EXPECT_NE(now, object);
      EXPECT_EQ(now->kind, 0) << "a ground object in its place";
    } else if (object != nullptr) {
      EXPECT_TRUE(original.IsAlive()) << "kind 0 only refreshes the index";
      EXPECT_EQ(HexGridRegistry::ObjectAt(cell).Get(), object);
    } else {
      EXPECT_EQ(HexGridRegistry::ObjectAt(cell).Get(), nullptr);
    }
    // Removes the marker so that the next row's Fire, on the same trigger, does not reach it.
    engine::Runtime::Current().DestroyImmediate(markerObject);
  }
}

}  // namespace
}  // namespace gamecore
