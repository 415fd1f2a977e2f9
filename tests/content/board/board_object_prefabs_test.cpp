// The board-object prefabs: one object of every class with its parts, and the shared prefabs
// in use by a level's asset registry.
#include "content/board/board_object_prefabs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "gamecore/board/board_object_a.h"
#include "gamecore/board/board_object_b.h"
#include "gamecore/board/board_object_c.h"
#include "gamecore/board/board_object_d.h"
#include "gamecore/board/board_object_e.h"
#include "gamecore/board/board_object_f.h"
#include "gamecore/board/board_object_item_check.h"
#include "gamecore/board/board_object_x1.h"
#include "gamecore/board/board_object_x2.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/interaction/hover_target.h"
#include "tests/support/game_fixture.h"

namespace content {
namespace {

using BoardObjectPrefabsTest = gamecore::testing::GameTest;

// Instantiates the board-object prefabs from the prefab registry and checks the copies: their
// class, kind and parts, how two neighbouring walls switch their side pieces, and the indicator an
// object shows once the asset registry has its shared prefabs. The class check is a dynamic cast,
// so it also accepts types derived from T.
template <class T>
bool Is(const gamecore::BoardObject* object) {
  return dynamic_cast<const T*>(object) != nullptr;
}

TEST_F(BoardObjectPrefabsTest, EveryClassHasAPrefabWithItsParts) {
  struct Case {
    const char* prefab;
    std::function<bool(const gamecore::BoardObject*)> isClass;
    int kind;
  };
  // The ground row compares typeid exactly, because the cast used by the other rows would also
  // pass for an object of a derived class. Kinds are written out since they do not follow the row
  // order: 2 and 7 have no row.
  const std::vector<Case> cases = {
      {kGroundPrefab, [](auto* o) { return typeid(*o) == typeid(gamecore::BoardObject); }, 0},
      {kObjectAPrefab, Is<gamecore::BoardObjectA>, 1},
      {kObjectBPrefab, Is<gamecore::BoardObjectB>, 3},
      {kObjectCPrefab, Is<gamecore::BoardObjectC>, 4},
      {kObjectX1Prefab, Is<gamecore::BoardObjectX1>, 5},
      {kObjectX2Prefab, Is<gamecore::BoardObjectX2>, 6},
      {kObjectItemCheckPrefab, Is<gamecore::BoardObjectItemCheck>, 8},
      {kObjectDPrefab, Is<gamecore::BoardObjectD>, 9},
      {kObjectEPrefab, Is<gamecore::BoardObjectE>, 10},
      {kObjectFPrefab, Is<gamecore::BoardObjectF>, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    engine::GameObject* copy = engine::Instantiate(engine::PrefabRegistry::Find(c.prefab));
    // An assertion rather than an expectation, since the next line dereferences the pointer.
    ASSERT_NE(copy, nullptr);
    auto* object = copy->GetComponent<gamecore::BoardObject>();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(c.isClass(object));
    EXPECT_EQ(object->kind, c.kind);
    EXPECT_EQ(object->variants.size(), 3u);
    EXPECT_NE(copy->GetComponentInChildren<gamecore::HoverTarget>(true), nullptr);
  }
  // The copies made in the loop are never destroyed here, so they are still in the scene for the
  // search after this frame.
  StepFrames(1);
  for (auto* object : engine::FindObjectsOfType<gamecore::BoardObject>()) {
    int shown = 0;
    // Counts all active variants, so both none shown and two shown at once fail the check.
    for (const auto& v : object->variants) shown += v->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);  // one variant drawn at start
  }
}

TEST_F(BoardObjectPrefabsTest, TwoWallsSideBySideShowTheirJoint) {
  const auto place = [](gamecore::HexCell cell) {
    auto* b = engine::Instantiate(engine::PrefabRegistry::Find(kObjectBPrefab), gamecore::HexGridRegistry::CellToWorld(cell),
                                  engine::Quaternion::Identity())
                  ->GetComponent<gamecore::BoardObjectB>();
    // Both walls are entered in the grid before the first frame is stepped, so whichever runs
    // first, its neighbour is already registered.
    gamecore::HexGridRegistry::SetObjectAt(cell, b);
    return b;
  };
  auto* west = place({0, 0});
  auto* east = place({1, 0});
  StepFrames(1);
  // The shared edge is side 3 of the wall at {0, 0} and side 0 of the wall at {1, 0}. A joined
  // side shows its joint piece and hides its open one.
  EXPECT_TRUE(west->joinedSides[3]->ActiveSelf());
  EXPECT_FALSE(west->openSides[3]->ActiveSelf());
  EXPECT_TRUE(east->joinedSides[0]->ActiveSelf());
  // Nothing stands at {2, 0}, so this wall's side 3 stays open: joining is decided for each side,
  // not for the whole wall.
  EXPECT_TRUE(east->openSides[3]->ActiveSelf());
}

TEST_F(BoardObjectPrefabsTest, TheAssetRegistryGetsTheFiveSharedPrefabs) {
  auto* registry = engine::GameObject::Create("Assets")->AddComponent<gamecore::AssetRegistry>();
  AssignSharedPrefabs(*registry);
  for (engine::PrefabRef prefab : {registry->indicatorPrefab, registry->messageIndicatorPrefab,
                                   registry->triggerMarkerPrefab, registry->spreadEffectPrefab,
                                   registry->spreadEffect2Prefab}) {
    EXPECT_TRUE(prefab.IsValid());
  }
  // No frame is stepped in this test, so the indicator has to appear and vanish within the
  // ShowVisual and HideVisual calls themselves.
  auto* ground = engine::Instantiate(engine::PrefabRegistry::Find(kGroundPrefab))->GetComponent<gamecore::BoardObject>();
  ground->ShowVisual();
  ASSERT_TRUE(ground->indicator.IsAlive());
  EXPECT_EQ(ground->indicator->GetTransform().LocalPosition().y, gamecore::BoardObject::kIndicatorHeight);
  ground->HideVisual();
  // The dot asks the handle, not the object behind it, so the question can still be put once the
  // indicator is gone.
  EXPECT_FALSE(ground->indicator.IsAlive());
}

}  // namespace
}  // namespace content
