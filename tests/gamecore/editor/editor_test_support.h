// Level editor test fixture: a layout open in the editor (a session controller editing it, the
// level store, the tile factory and map manager from the game's content, the placement
// controller), a camera rig looking straight down at the pointed cell with the cursor in the
// screen's centre, and the editor built as the edit-content scene builds it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/board/board_object_prefabs.h"
#include "content/board/map_manager_prefabs.h"
#include "content/board/tile_factory_prefabs.h"
#include "content/editor/editor_scene.h"
#include "content/interaction/placement_prefabs.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/interaction_names.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/camera_rig.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/interaction/interaction_test_support.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore::testing {

class EditorTest : public PointingTest {
 public:
  static constexpr int kSurfaceLayer = 9;
  using InputTest::Frame;

  void SetUp() override {
    PointingTest::SetUp();
    MakeEffectSurface();
    engine::Layers::SetLayerName(kSurfaceLayer, kPlacementSurfaceLayer);
    InputContextStack::Push(InputContext::Gameplay);
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
    session = engine::GameObject::Create("Session")->AddComponent<SessionController>();
    engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    sounds = engine::GameObject::Create("Sounds")->AddComponent<FakeSfxPool>();
    auto* hub = engine::GameObject::Create("Hub")->AddComponent<AssetReferenceHub>();
    hub->uiConfirm = "click";
    auto* registry = engine::GameObject::Create("Registry")->AddComponent<AssetRegistry>();
    content::AssignPlacementPrefabs(*registry);
    content::AssignSharedPrefabs(*registry);
    factory = engine::GameObject::Create("Factory")->AddComponent<TileFactory>();
    content::ConfigureTileFactory(*factory);
    map = engine::GameObject::Create("Map")->AddComponent<MapManager>();
    content::ConfigureMapManager(*map);

    auto* rigObject = engine::GameObject::Create("Rig");
    rigObject->SetActive(false);
    rig = rigObject->AddComponent<CameraRig>();
    rig->Rig = engine::GameObject::Create("RigPivot");
    rig->Camera = engine::GameObject::Create("EditorCamera")->AddComponent<engine::Camera>();
    rigObject->SetActive(true);
    rig->SetEnabled(false);
    auto* surface = engine::GameObject::Create("Surface");
    surface->SetLayer(kSurfaceLayer);
    surface->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    surface->AddComponent<engine::Collider>()->size = {100000.0f, 1.0f, 100000.0f};
    placement = engine::GameObject::Create("Placement")->AddComponent<PlacementController>();
    Frame();  // the store's start loads its slots
    levels->records.assign(1, LevelRecord{});
    levels->currentIndex = 0;
    session->editing = true;
    session->editedLayout.levelId = "edited-level";
    session->editedLayout.shape.halfSize = 6;
    PointAt({4, 4});
    // The radial menu moves the cursor's graphic to the screen centre.
    cursor->CursorTransform = engine::GameObject::Create("Cursor Graphic")->AddComponent<engine::ui::RectTransform>();
    editor = content::BuildLevelEditor(nullptr);
    Frame();  // its start builds the held piece of the first item
  }

  void PointAt(HexCell cell) {
    engine::Transform& camera = rig->Camera->GetTransform();
    camera.SetPosition(HexGridRegistry::CellToWorld(cell) + engine::Vector3{0.0f, 500.0f, 0.0f});
    camera.SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  }

  // A key pressed for one frame, then released.
  void Tap(engine::Key key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
  }

  // A plain (kind 0) or other board object registered on the cell.
  template <class T = BoardObject>
  T* ObjectOn(HexCell cell, int kind = 0) {
    auto* object = engine::GameObject::Create("Object")->AddComponent<T>();
    object->kind = kind;
    object->GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell));
    HexGridRegistry::SetObjectAt(cell, object);
    return object;
  }

  // A placed tile of the kind on the cell.
  HexTile* TileOn(HexCell cell, int kind, const EdgeKinds& kinds = {2, 2, 2, 2, 2, 2}) {
    HexTile* tile = MakeEdgedTile(cell, kinds, true, 0.0f, "Placed");
    tile->kind = kind;
    return tile;
  }

  // Handles, so a destroyed object is never read.
  template <class T>
  static bool Live(const engine::Ref<T>& object) { return object.Get() != nullptr; }

  LevelStore* levels = nullptr;
  SessionController* session = nullptr;
  FakeSfxPool* sounds = nullptr;
  TileFactory* factory = nullptr;
  MapManager* map = nullptr;
  CameraRig* rig = nullptr;
  PlacementController* placement = nullptr;
  LevelEditorController* editor = nullptr;
};

}  // namespace gamecore::testing
