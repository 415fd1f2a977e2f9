// MarkerKind1: clears its cell (revealing, destroying nothing) and plays the board effect at
// its position.
#include "gamecore/presentation/marker_kind1.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/board_effect_surface.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "tests/gamecore/board/map_manager_test_support.h"

namespace gamecore {
namespace {

using MarkerKind1Test = testing::MapManagerFixture;

// A trigger and a marker are linked by number 8, and firing the trigger must leave two stamps on
// the board's effect surface: first the cell's reveal, then the marker's own effect. The object in
// the cell has to survive both.
TEST_F(MarkerKind1Test, ClearsItsCellThenPlaysTheEffectAtItsPosition) {
  // The covered area of the map holds the cell.
  map->minX = map->minY = -4;
  map->maxX = map->maxY = 4;
  const HexCell cell{1, 1};
  BoardObject* object = PutObject(cell, 2);
  auto* trigger = engine::GameObject::Create("Trigger")->AddComponent<ProximityEventTrigger>();
  trigger->number = 8;
  auto* markerObject = engine::GameObject::Create("Marker");
  // Raised 2 above the cell's centre, so the marker's stamp can be told from the reveal, which
  // lands on the centre itself.
  const engine::Vector3 position = HexGridRegistry::CellToWorld(cell) + engine::Vector3{0, 2, 0};
  markerObject->GetTransform().SetPosition(position);
  markerObject->AddComponent<MarkerKind1>()->LinkId = 8;
  StepFrames(1);
  engine::BoardEffectSurface* surface = engine::BoardEffectSurface::Live().front();
  // Earlier stamps are dropped, so the count of two covers only what Fire adds.
  surface->stamps.clear();

  trigger->Fire();
  ASSERT_EQ(surface->stamps.size(), 2u);
  EXPECT_FLOAT_EQ(surface->stamps[0].size, 35.0f) << "the cell's reveal inside the map";
  EXPECT_EQ(surface->stamps[0].position, HexGridRegistry::CellToWorld(cell));
  EXPECT_FLOAT_EQ(surface->stamps[1].size, 70.0f);
  EXPECT_EQ(surface->stamps[1].position, position);
  // A frame passes before the lookup, so a destroy that was only queued by Fire would show up here
  // as well.
  StepFrames(1);
  EXPECT_EQ(HexGridRegistry::ObjectAt(cell).Get(), object) << "nothing is destroyed";
}

}  // namespace
}  // namespace gamecore
