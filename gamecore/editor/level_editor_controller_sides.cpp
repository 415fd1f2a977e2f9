// The level editor's side menu: cycling the kinds of a board tile's six sides on the tile and on a
// copy that floats in front of the camera while the menu is open.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/editor/cell_side_menu_bindings.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/editor/radial_choice_menu.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/marker_base.h"

namespace gamecore {

namespace names = editor_names;

namespace {

// Opens a radial menu with one row for each of a tile's six sides and keeps a show copy of the
// tile in step with it. CycleSideKind reads the side's kind from the board tile, works out the
// next one and applies it to both tiles through ApplySideKind. The copy's tile component is
// switched off, and ApplySideKind relies on that to leave it out of the board's edge refresh. A
// side that can't be read counts as kind -1, which NextSideKind returns unchanged and the menu
// shows as a locked row. Closing destroys the copy and brings the HUD back.
int SideKind(const HexTile* tile, int side) {
  if (tile == nullptr || side < 0 || static_cast<std::size_t>(side) >= tile->edges.size()) return -1;
  const TileEdge* edge = tile->edges[static_cast<std::size_t>(side)].Get();
  return edge != nullptr ? edge->kind : -1;
}

// A copy of the tile for show only: built from the factory's prefab of its kind under an
// inactive holder, its tile component, triggers and markers switched off before anything wakes,
// so it never joins the board; then given the tile's kind and side kinds.
HexTile* BuildShowCopy(const HexTile& tile) {
  TileFactory* factory = TileFactory::Instance();
  if (factory == nullptr) return nullptr;
  // Kinds 5 and 8 have prefabs of their own. The others share tilePrefab and get their real kind
  // further down.
  const engine::PrefabRef prefab = tile.kind == 5 ? factory->kind5Prefab : tile.kind == 8 ? factory->kind8Prefab
                                                                                          : factory->tilePrefab;
  if (!prefab.IsValid()) return nullptr;
  engine::GameObject* holder = engine::GameObject::Create("SideMenuCopyHolder");
  holder->SetActive(false);
  engine::GameObject* object = engine::Instantiate(prefab, holder);
  HexTile* copy = object != nullptr ? object->GetComponent<HexTile>() : nullptr;
  if (copy == nullptr) {
    // The holder is the parent of whatever was instantiated, so destroying it clears up the failed
    // copy as well.
    engine::Runtime::Current().DestroyImmediate(holder);
    return nullptr;
  }
  // These switches must come before the copy leaves the inactive holder, because that is when its
  // components would wake.
  copy->SetEnabled(false);
  for (auto* trigger : object->GetComponentsInChildren<ProximityEventTrigger>(true)) trigger->SetEnabled(false);
  for (auto* marker : object->GetComponentsInChildren<MarkerBase>(true)) marker->SetEnabled(false);
  // The loop below reaches the sides through copy->edges, so they are gathered first.
  copy->CacheEdges();
  copy->kind = tile.kind;
  // Stops at the shorter of the two lists, so a prefab with fewer sides than the tile is not read
  // past its end.
  for (std::size_t i = 0; i < copy->edges.size() && i < tile.edges.size(); ++i) {
    const TileEdge* source = tile.edges[i].Get();
    TileEdge* edge = copy->edges[i].Get();
    if (source != nullptr && edge != nullptr) TileFactory::SetEdgeKind(edge, source->kind);
  }
  copy->CacheEdges();
  factory->SetupTileVisuals(*copy);
  // Taken out before the holder is destroyed; as a child, the copy would be destroyed with it.
  object->SetParent(nullptr);
  engine::Runtime::Current().DestroyImmediate(holder);
  return copy;
}

}  // namespace

// The cycle is 0, 4, 5, 2 and back to 0, so four presses return a side to its first kind. Other
// kinds come back unchanged.
int LevelEditorController::NextSideKind(int kind) {
  switch (kind) {
    case 0: return 4;
    case 4: return 5;
    case 5: return 2;
    case 2: return 0;
    default: return kind;
  }
}

// Must name the same kinds as the cases of NextSideKind: a kind accepted only here would give an
// open row whose press changes nothing.
bool LevelEditorController::IsCyclableSideKind(int kind) { return kind == 0 || kind == 2 || kind == 4 || kind == 5; }

std::string LevelEditorController::SideCaption(int kind) {
  // Kinds 0 to 8 have names; a value outside, such as -1, goes into the caption as a number.
  const std::string name = kind >= 0 && kind < 9 ? names::kEdgeKindNames[kind] : std::to_string(kind);
  return Localization::Get(CompositeFormat::Format(names::kSideCaptionFormat, {name}));
}

void LevelEditorController::OpenSideMenu(HexTile* tile) {
  if (tile == nullptr) return;
  // Each row's handler holds a share of the bindings, so they live as long as the menu keeps its
  // options.
  auto bindings = std::make_shared<CellSideMenuBindings>(this, tile);

  // A copy from an earlier opening is destroyed first, so no more than one floats at a time.
  if (HexTile* old = sideMenuCopy.Get()) engine::Runtime::Current().Destroy(&old->GetGameObject());
  HexTile* copy = BuildShowCopy(*tile);
  sideMenuCopy = copy;
  const CameraRig* rig = CameraRig::Instance();
  const engine::Camera* camera = rig != nullptr ? rig->Camera.Get() : nullptr;
  // Without a copy or a camera the menu still opens and works on the board tile.
  if (copy != nullptr && camera != nullptr) {
    engine::Transform& transform = copy->GetTransform();
    const engine::Transform& eye = camera->GetTransform();
    transform.SetPosition(eye.Position() + eye.Forward() * names::kSideCopyDistance);
    // Turns the copy's up axis against the view direction, so its top faces the camera.
    transform.SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Up(), eye.Forward() * -1.0f));
    // Multiplied on the right, this quarter turn is about the copy's own up axis, so the top goes
    // on facing the camera.
    transform.SetLocalRotation(transform.LocalRotation() *
                               engine::Quaternion::AngleAxis(90.0f, engine::Vector3::Up()));
  }

  using Handler = void (CellSideMenuBindings::*)(RadialChoiceRow&);
  // The position in this table is the side number, so the order must not change.
  static constexpr Handler kHandlers[6] = {&CellSideMenuBindings::CycleSide0, &CellSideMenuBindings::CycleSide1,
                                           &CellSideMenuBindings::CycleSide2, &CellSideMenuBindings::CycleSide3,
                                           &CellSideMenuBindings::CycleSide4, &CellSideMenuBindings::CycleSide5};
  std::vector<RadialOption> options;
  for (int side = 0; side < 6; ++side) {
    const int kind = SideKind(tile, side);
    RadialOption option;
    const Handler handler = kHandlers[side];
    option.handler = [bindings, handler](RadialChoiceRow& row) { ((*bindings).*handler)(row); };
    option.label = SideCaption(kind);
    // The captions and locks are read from the board tile, not from the copy.
    option.locked = !IsCyclableSideKind(kind);
    options.push_back(std::move(option));
  }
  // Both HUD groups stay hidden while the menu is open; its close shows them again.
  HideHud();
  engine::Ref<LevelEditorController> self(this);
  if (RadialChoiceMenu* menu = radialMenu.Get()) {
    menu->Open(Localization::Get(names::kSideMenuTitleKey), std::move(options), [self] {
      // The reference is resolved only when the menu closes, so a controller that is gone by then
      // is not called.
      if (LevelEditorController* live = self.Get()) live->OnSideMenuClosed();
    });
  }
}

void LevelEditorController::ApplySideKind(HexTile* tile, int side, int kind) {
  if (tile == nullptr || side < 0 || static_cast<std::size_t>(side) >= tile->edges.size()) return;
  TileEdge* edge = tile->edges[static_cast<std::size_t>(side)].Get();
  if (edge == nullptr) return;
  TileFactory::SetEdgeKind(edge, kind);
  // The visuals are set up after the side has its new kind, so they are built from the new value.
  if (TileFactory* factory = TileFactory::Instance()) factory->SetupTileVisuals(*tile);
  // A switched-off tile (the side menu's copy) links with nothing on the board.
  if (tile->Enabled()) PlacementController::RefreshTileEdges(tile, false);
}

void LevelEditorController::CycleSideKind(HexTile* tile, RadialChoiceRow& row, int side) {
  // Worked out once, from the board tile, so both tiles and the caption get the same kind: a side
  // at 5 becomes 2 on each.
  const int next = NextSideKind(SideKind(tile, side));
  ApplySideKind(tile, side, next);
  ApplySideKind(sideMenuCopy.Get(), side, next);
  row.SetLabel(SideCaption(next));
  SetDirty();
}

void LevelEditorController::OnSideMenuClosed() {
  if (RadialChoiceMenu* menu = radialMenu.Get()) menu->Close();
  if (HexTile* copy = sideMenuCopy.Get()) engine::Runtime::Current().Destroy(&copy->GetGameObject());
  sideMenuCopy = nullptr;
  ShowHud();
}

}  // namespace gamecore
