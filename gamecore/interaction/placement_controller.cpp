// PlacementController: the instance, taking a tile, the per-frame preview, the delayed edge
// connections and preview refresh, the start-cell search, rotation, held groups and objects,
// and the relink of restored tiles.
#include "gamecore/interaction/placement_controller.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_set>

#include "engine/core/application.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_instance.h"
#include "engine/coro/waits.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/perk_tier_stars.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/goal_status_widget.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/upcoming_tile_strip.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/software_cursor.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/interaction_names.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/presentation/camera_rig.h"

namespace gamecore {
namespace {

// Carries what the player holds over the hex board: one tile, a group of tiles or a board object.
// TakeTile, HoldTileGroup and HoldObject each set one of these and clear the other two. Update
// then reads redraw, rotation and the pointer's cell each frame, moves the held thing there, and
// calls CommitPlacement on a frame that changed nothing. Slower preview work is put off: MoveTo
// marks joined edges two frames later and ScheduleRefresh rebuilds groups and goal panels after a
// delay, so both look at the held tile again when they run.
bool IsEditing() {
  const SessionController* session = SessionController::Instance();
  return session != nullptr && session->IsEditing();
}

// Marks an edge of the edge-connection preview as not highlighted.
void Unhighlight(TileEdge& edge) {
  edge.highlighted = false;
  edge.HighlightNetwork(false, false, 0, 2);
}

// Two edges join when their kinds are equal, or one is 6 and the other a network kind.
bool EdgesJoin(int a, int b) {
  // Kind 6 bridges the two network kinds, but these do not join each other: (4, 6) gives true, (4,
  // 5) gives false.
  if (a == b) return true;
  return (a == 6 && (b == 4 || b == 5)) || (b == 6 && (a == 4 || a == 5));
}

// The objects are switched off rather than destroyed, and the list then forgets them. Entries
// whose object is already gone give null and are skipped.
void DeactivateAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (const auto& object : objects) {
    if (engine::GameObject* live = object.Get()) live->SetActive(false);
  }
  objects.clear();
}

}  // namespace

PlacementController* PlacementController::Instance() {
  return engine::SceneInstance<PlacementController>::Get();
}

void PlacementController::Reset() { engine::SceneInstance<PlacementController>::Reset(); }

HexTile* PlacementController::GetHeldTile() const { return HeldTile.Get(); }

bool PlacementController::IsCommitting() {
  const PlacementController* controller = Instance();
  return controller != nullptr && controller->Committing;
}

void PlacementController::SetHeldTile(engine::Ref<HexTile> tile) {
  // Taking the same tile again is no change and must not force the pending work to finish. On a
  // real change CompletePending has to run while HeldTile still has its old value, so assign the
  // field through this method.
  if (tile == HeldTile) return;
  PlacementFitIndex::CompletePending();
  HeldTile = tile;
}

void PlacementController::ClearHeldGroup() {
  // The same order as in SetHeldTile: pending work is completed before the group changes, and an
  // already empty group costs nothing.
  if (HeldGroup.empty()) return;
  PlacementFitIndex::CompletePending();
  HeldGroup.clear();
}

bool PlacementController::IsNothingHeld() const {
  // A destroyed tile or object counts as not held, but a group counts as held while it has
  // entries, even if their tiles are gone. Code that walks HeldGroup therefore tests each member
  // for null.
  return HeldTile.Get() == nullptr && HeldObject.Get() == nullptr && HeldGroup.empty();
}

// --- lifecycle ---

void PlacementController::Awake() { engine::SceneInstance<PlacementController>::Claim(this); }

void PlacementController::Start() {
  const AssetRegistry* registry = AssetRegistry::Instance();
  if (registry == nullptr) return;
  engine::GameObject* cursor = engine::Instantiate(registry->PlacementCursorPrefab);
  if (cursor == nullptr) return;
  // The marker stays hidden until TakeTile gets a tile that fits somewhere. If the registry or
  // prefab is absent, CursorMarker stays empty, which its users check for.
  cursor->SetActive(false);
  CursorMarker = cursor;
}

void PlacementController::OnDestroy() {
  // The controller made this marker in Start and owns it, so it is destroyed along with the
  // controller.
  if (engine::GameObject* cursor = CursorMarker.Get()) engine::Runtime::Current().Destroy(cursor);
  engine::SceneInstance<PlacementController>::Release(this);
}

// --- taking a tile ---

bool PlacementController::IsUsableCellInList(const std::vector<HexCell>& cells, HexCell& cell) {
  // On failure the caller gets cell (0, 0), which is also a valid cell value, so the return value
  // must be tested and not the cell.
  cell = HexCell{0, 0};
  for (const HexCell candidate : cells) {
    BoardObject* object = HexGridRegistry::ObjectAt(candidate).Get();
    // A start cell needs a board object that is neither kind 3 nor closes the open side; a cell
    // with no object is passed over.
    if (object == nullptr || object->kind == 3 || object->ClosesOpenSide()) continue;
    const engine::Ref<HexTile> tile = HexGridRegistry::TileAt(candidate);
    // A tile in hand may itself be registered at the candidate cell, so held tiles do not block
    // it.
    if (tile.Get() != nullptr && !HexTile::IsHeld(tile)) continue;
    cell = candidate;
    return true;
  }
  return false;
}

bool PlacementController::FindStartCell(HexCell pointerCell, HexCell& cell) {
  const MapManager* map = MapManager::Instance();
  // Without a map only the pointer's own cell counts as on the board.
  const auto inside = [map, pointerCell](HexCell c) { return map != nullptr ? map->IsInside(c) : c == pointerCell; };
  // The search grows outward from the pointer's cell, which is itself the first candidate, so a
  // usable cell in a nearer ring wins over one farther out.
  std::vector<HexCell> list{pointerCell};
  bool reachedMap = inside(pointerCell);
  for (int ring = 1;; ++ring) {
    if (IsUsableCellInList(list, cell)) return true;
    // The next list holds the next ring and the ring inside it again; those inner cells have
    // failed already, so only the new ring decides whether the search still touches the map.
    list = HexTile::ExpandCells(list, 1, false);
    const std::vector<HexCell> newest = pointerCell.CellsWithin(ring, true);
    const bool touches = std::any_of(newest.begin(), newest.end(), inside);
    // A pointer off the map must not end the search at once. If it is two cells outside, ring 1
    // touches nothing while reachedMap is false and the search goes on; ring 2 touches the map and
    // sets the flag. From then on, the first ring without a map cell ends the search.
    if (!touches && reachedMap) return false;
    reachedMap = reachedMap || touches;
  }
}

void PlacementController::TakeTile(engine::GameObject* object) {
  if (object == nullptr) return;
  engine::GameObject& tileObject = *object;
  HexTile* tile = tileObject.GetComponent<HexTile>();
  // The object may lack a HexTile; HeldTile is then empty and the method stops after the hover
  // step below.
  SetHeldTile(tile);
  HeldTransform = &tileObject;
  ClearHeldGroup();
  HeldObject = nullptr;

  // The hover targets on the held object, inactive children included, are disabled so that the
  // pointer's pick skips the thing it is carrying. They are listed so that they can be found
  // again; entries from an earlier take are dropped first.
  DisabledHoverTargets.clear();
  for (HoverTarget* hover : tileObject.GetComponentsInChildren<HoverTarget>(true)) {
    hover->SetEnabled(false);
    DisabledHoverTargets.emplace_back(hover);
  }
  if (IsEditing() || tile == nullptr) return;

  if (tile->kind == 0 && GeneralSettingsPanel::ShowRangeOnTake()) {
    if (UpgradeHost* host = tileObject.GetComponentInChildren<UpgradeHost>(true)) host->ToggleSelected();
  }

  const std::vector<HexCell> fitCells = tile->GetFitCells();
  // With no fitting cell the deck gets the first chance to help, and a true result ends the take
  // quietly. Otherwise the player is told, and confirming the message ends the level. Both ways
  // return before the markers and the cursor are shown.
  if (fitCells.empty()) {
    TileDeck* deck = TileDeck::Instance();
    if (deck != nullptr && deck->RescueFirstTile()) return;
    if (MessageDialog* dialog = MessageDialog::Instance()) {
      // The dialog may outlive this controller, so the callback holds a reference that it tests
      // instead of a bare this.
      const engine::Ref<PlacementController> self(this);
      dialog->ShowMessage(Localization::Get(kNoFitTitleKey), Localization::Get(kNoFitTextKey), [self] {
        if (PlacementController* live = self.Get()) live->OnNoFitConfirmed();
      });
    }
    return;
  }

  HexCell pointerCell;
  // When the pointer hits no cell or no start cell is found, the tile keeps the cell it came with,
  // and the steps below work from that one.
  if (CastPointer(pointerCell)) {
    HexCell start;
    if (FindStartCell(pointerCell, start)) {
      tile->SetCell(start);
      tile->SyncTransformToCell();
    }
  }
  MoveTo(tile->X(), tile->Y());
  ScheduleRefresh();

  // Hints of the previous tile go before the new ones are spawned, one for each fitting cell of
  // this tile.
  DeactivateAll(HintMarkers);
  const AssetRegistry* registry = AssetRegistry::Instance();
  const engine::PrefabRef hintPrefab = registry != nullptr ? registry->HintMarkerPrefab : engine::PrefabRef();
  if (hintPrefab.IsValid()) {
    for (const HexCell cell : fitCells) {
      engine::GameObject* marker = PrefabPool::Spawn(hintPrefab);
      if (marker == nullptr) continue;
      marker->GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell));
      marker->SetActive(true);
      HintMarkers.emplace_back(marker);
    }
  }
  if (engine::GameObject* cursor = CursorMarker.Get()) cursor->SetActive(true);
}

void PlacementController::OnNoFitConfirmed() {
  if (SessionController* session = SessionController::Instance()) session->EndLevel(false);
}

// --- the frame ---

bool PlacementController::CastPointer(HexCell& cell) {
  engine::Vector3 screenPoint;
  // In gamepad mode the aim point is the middle of the screen, so the player aims by moving the
  // camera: a 1920 by 1080 screen gives (960, 540). Otherwise the software cursor gives the point.
  if (InputMode::IsGamepadMode()) {
    screenPoint = {static_cast<float>(engine::Screen::Width()) * 0.5f,
                   static_cast<float>(engine::Screen::Height()) * 0.5f, 0.0f};
  } else {
    const SoftwareCursor* cursor = SoftwareCursor::Instance();
    if (cursor == nullptr) return false;
    screenPoint = cursor->GetPosition();
  }
  const CameraRig* rig = CameraRig::Instance();
  const engine::Camera* camera = rig != nullptr ? rig->Camera.Get() : nullptr;
  if (camera == nullptr) return false;
  const int layer = engine::Layers::NameToLayer(kPlacementSurfaceLayer);
  if (layer < 0) return false;  // an undefined layer gives an empty mask
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  const int hits = engine::Physics::RaycastNonAlloc(ray, std::span<engine::RaycastHit>(HitBuffer),
                                                    std::numeric_limits<float>::max(), 1 << layer);
  // Exactly one hit is accepted. Zero means the pointer is off the placement surface, and with
  // several hits the cell would be ambiguous, so both count as no cell.
  if (hits != 1) return false;
  cell = HexGridRegistry::WorldToCellPacked(HitBuffer[0].point);
  return true;
}

void PlacementController::Update() {
  if (IsNothingHeld()) return;
  // Held things stand still while another context, such as a dialog or menu, covers gameplay;
  // nothing is dropped, and the preview goes on when Gameplay is on top again.
  if (InputContextStack::GetCurrent() != static_cast<std::int32_t>(InputContext::Gameplay)) return;

  // Redraw is tested before rotation and ends the frame, so no turn, move or CommitPlacement
  // follows in the same frame. On the pad it takes the right trigger held together with North.
  if (CanRedrawTile()) {
    const bool key = InputState::WasAnyKeyPressed(KeyBindings::Current(KeyBinding::Redraw));
    const bool pad = InputState::IsPlayerHeld(InputPlayer::First, LogicalButton::RightTrigger) &&
                     InputState::TryConsumePlayerPress(InputPlayer::First, LogicalButton::North, false);
    if (key || pad) {
      RedrawTile();
      return;
    }
  }

  // Each frame starts as settled; HandleRotation clears the flag when the held tile turns. It has
  // to be set before that call, or a turn would be forgotten.
  PreviewSettled = true;
  HandleRotation();
  RefreshPreviewState();

  HexCell cell;
  if (!CastPointer(cell)) {
    // Without a pointer cell a settled frame has nothing left to do. After a turn the code falls
    // through to the MoveTo at the end, so the edge preview still follows the new rotation.
    if (PreviewSettled) return;
  } else {
    // A turn counts as a move, which keeps CommitPlacement from running in the frame that turned
    // the tile.
    bool moved = !PreviewSettled;
    HexTile* tile = HeldTile.Get();
    BoardObject* object = HeldObject.Get();
    if (tile != nullptr) {
      // Over a cell that is not free the tile stays where it last stood, and the cursor marker
      // stays with it.
      if (HexGridRegistry::IsCellFree(cell)) {
        if (cell != tile->Cell()) moved = true;
        tile->SetCell(cell);
        tile->SyncTransformToCell();
        for (const auto& edge : tile->edges) {
          if (TileEdge* live = edge.Get()) live->RefreshIndicator();
        }
        ScheduleRefresh();
        if (engine::GameObject* cursor = CursorMarker.Get()) {
          cursor->GetTransform().SetPosition(tile->GetTransform().Position() + engine::Vector3::Up() * kCursorHeight);
        }
      }
    } else if (object != nullptr) {
      engine::Transform& transform = object->GetTransform();
      const engine::Vector3 before = transform.Position();
      const engine::Vector3 after = HexGridRegistry::CellToWorld(cell);
      transform.SetPosition(after);
      // World positions are compared with a small tolerance instead of cells, since a board object
      // is moved through its transform here.
      if ((after - before).SqrMagnitude() >= kMovedSquaredDistance) moved = true;
    } else if (!HeldGroup.empty()) {
      HexTile* first = HeldGroup.front().Get();
      if (first != nullptr) {
        if (cell != first->Cell()) moved = true;
        first->SetCell(cell);
        // The first tile leads, and the others take cells around it, turned by its rotation, so
        // the group keeps its shape when rotated.
        const std::vector<HexCell> around = HexTile::RotatedNeighbourCells(cell, first->GetTransform().Rotation());
        // Neighbour slot for each later member: HeldGroup[1] takes around[2], HeldGroup[4] takes
        // around[5] and HeldGroup[5] takes around[1]. Slot 0 stays free, and members after the
        // sixth entry keep their cells.
        static constexpr std::array<std::size_t, 5> kSlots{2, 3, 4, 5, 1};
        for (std::size_t i = 1; i < HeldGroup.size() && i <= kSlots.size(); ++i) {
          if (HexTile* member = HeldGroup[i].Get()) member->SetCell(around[kSlots[i - 1]]);
        }
        // A second pass, so that all members have their new cells before the first edge indicator
        // is refreshed.
        for (const auto& member : HeldGroup) {
          HexTile* live = member.Get();
          if (live == nullptr) continue;
          live->SyncTransformToCell();
          for (const auto& edge : live->edges) {
            if (TileEdge* e = edge.Get()) e->RefreshIndicator();
          }
        }
      }
    }
    // Reached with nothing moved or turned this frame. No button is tested here, so the call comes
    // on each such frame, and it passes the pointer's cell, which can differ from the tile's own
    // when that cell was not free.
    if (!moved) {
      CommitPlacement(cell.x, cell.y);
      return;
    }
  }
  if (HexTile* tile = HeldTile.Get()) MoveTo(tile->X(), tile->Y());
}

// --- delayed preview work ---

void PlacementController::MoveTo(int column, int row) {
  const engine::Ref<HexTile> standing = HexGridRegistry::TileAt(HexCell{column, row});
  // No edge preview is started for a cell where another tile stands; the held tile itself does not
  // count as an obstacle.
  if (standing.Get() != nullptr && !HexTile::IsHeld(standing)) return;
  StartCoroutine(MoveToRoutine(column, row));
}

engine::Coroutine PlacementController::MoveToRoutine(int column, int row) {
  // Both waits come before any reading of the held state, so what follows uses the tile and group
  // as they are two frames after the request.
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // Old marks are cleared even if this request turns out to be outdated. Several requests from one
  // frame therefore replace each other's marks instead of adding to them.
  ClearEdgeHighlights();
  ClearConnectionMarkers();
  const std::vector<engine::Ref<HexTile>> group = HeldGroup;
  for (const auto& member : group) ShowEdgeConnections(member.Get());
  HexTile* tile = HeldTile.Get();
  // The tile may have moved on during the wait. A request for cell (3, 4) draws nothing if the
  // tile is now at (3, 5); the move there started its own request.
  if (tile != nullptr && tile->Cell() == HexCell{column, row}) ShowEdgeConnections(tile);
}

void PlacementController::ScheduleRefresh() {
  // RefreshPreview takes no tile as argument and reads HeldTile when it runs, so a late call works
  // on whatever is held by then.
  CoroutineRunner::CallAfter(engine::Delegate<void()>::Member<&PlacementController::RefreshPreview>(this),
                             kRefreshDelaySeconds);
}

void PlacementController::RefreshPreview() {
  // Slots changed by the last preview get their normal panel back first. This happens before the
  // test for a held tile, so a refresh after the tile has left the hand still cleans up.
  for (const auto& slot : PreviewGoalSlots) {
    GoalSlot* live = slot.Get();
    if (live != nullptr) live->ShowInPanel();
  }
  PreviewGoalSlots.clear();
  HexTile* tile = HeldTile.Get();
  if (tile == nullptr) return;
  // Groups are rebuilt before the edges and goal panels are refreshed, so the later steps run
  // against the new preview groups.
  tile->RebuildPreviewGroups();
  RefreshTileEdges(tile, true);
  // Works on a copy of the slot list, so a change to the registered slots during RefreshPanel
  // cannot upset the loop. Slots without a current goal are left out.
  const std::vector<engine::Ref<GoalSlot>> slots = GoalSlot::AllSlots();
  for (const auto& slot : slots) {
    GoalSlot* live = slot.Get();
    if (live == nullptr || live->CurrentGoal() == nullptr) continue;
    PreviewGoalSlots.push_back(slot);
    live->RefreshPanel();
  }
}

void PlacementController::ClearEdgeHighlights() {
  for (const auto& edge : HighlightedEdges) {
    if (TileEdge* live = edge.Get()) Unhighlight(*live);
  }
  HighlightedEdges.clear();
  // The id set mirrors the list, and MarkEdge uses it to spot duplicates, so the two are emptied
  // together.
  highlightedIds_.clear();
}

void PlacementController::ClearConnectionMarkers() { DeactivateAll(ConnectionMarkers); }

// --- rotation ---

std::int32_t PlacementController::ReadRotateInput() {
  using B = LogicalButton;
  const InputPlayer p = InputPlayer::First;
  // The first match wins: with both shoulder buttons pressed the result is +1. The right shoulder
  // is ignored while the right trigger is held, since that trigger also serves as the redraw
  // modifier. The wheel comes last and can give more than one step.
  if (InputState::WasPlayerPressed(p, B::LeftShoulder)) return 1;
  if (InputState::WasAnyKeyPressed(KeyBindings::Current(KeyBinding::RotateClockwise))) return 1;
  if (InputState::WasPlayerPressed(p, B::RightShoulder) && !InputState::IsPlayerHeld(p, B::RightTrigger)) return -1;
  if (InputState::WasAnyKeyPressed(KeyBindings::Current(KeyBinding::RotateCounterClockwise))) return -1;
  return KeyBindings::GetScrollSteps();
}

void PlacementController::RotateBySteps(engine::Transform& transform, std::int32_t steps, engine::Space space) {
  // Positive steps turn by -60 degrees each, negative ones by +60: 2 gives two turns of -60, so
  // -120 in all, and -1 gives one of +60. One step is one side of the hexagon.
  const float degrees = steps < 0 ? 60.0f : -60.0f;
  const std::int32_t count = steps < 0 ? -steps : steps;
  for (std::int32_t i = 0; i < count; ++i) transform.Rotate(engine::Vector3::Up(), degrees, space);
  TileFeature* feature = transform.GetGameObject().GetComponentInChildren<TileFeature>(true);
  if (feature == nullptr) return;
  const PerkTierStars* stars = feature->visuals.Get();
  const HoverTarget* hover = stars != nullptr ? stars->hoverTarget.Get() : nullptr;
  // A goal preview that is open because its stars are hovered was collected for the old rotation,
  // so it is hidden and collected again after the turn.
  if (hover == nullptr || !hover->IsHovered()) return;
  feature->HidePreview();
  feature->CollectGoalPreview();
}

bool PlacementController::CanRotate() const {
  const HexTile* tile = HeldTile.Get();
  // Tiles of kind 0 do not rotate. An empty HeldTile passes this test, because a held group may
  // still turn.
  if (tile != nullptr && tile->kind == 0) return false;
  if (LevelEditorController::Instance() != nullptr) return false;
  return !InputState::IsMouseHeld(MouseButtonId::Right);
}

bool PlacementController::IsHeldTileOrGroupMember(const engine::Ref<HexTile>& tile) const {
  if (tile == HeldTile) return true;
  return std::any_of(HeldGroup.begin(), HeldGroup.end(), [&tile](const engine::Ref<HexTile>& m) { return m == tile; });
}

void PlacementController::HandleRotation() {
  // One gate for both cases: when rotation is refused, neither the group nor the tile turns and
  // PreviewSettled keeps the value Update gave it.
  if (!CanRotate()) return;
  const std::int32_t steps = ReadRotateInput();
  RotateHeldGroup(steps);
  HexTile* tile = HeldTile.Get();
  if (tile == nullptr) return;
  PreviewSettled = steps == 0;
  if (steps == 0) return;
  if (const UpcomingTileStrip* strip = UpcomingTileStrip::Instance()) {
    // The copy in the tile strip turns about its own axis and the tile on the board about the
    // world's up axis, both by the same steps, so the two keep matching.
    if (engine::Transform* copy = strip->HeldTileCopy()) RotateBySteps(*copy, steps, engine::Space::Self);
  }
  if (engine::GameObject* held = HeldTransform.Get()) RotateBySteps(held->GetTransform(), steps, engine::Space::World);
  // The edges must cache the new rotation before their indicators are refreshed, or the indicators
  // would be drawn from the old one.
  tile->CacheRotationOnEdges();
  for (const auto& edge : tile->edges) {
    if (TileEdge* live = edge.Get()) live->RefreshIndicator();
  }
  ScheduleRefresh();
  MoveTo(tile->X(), tile->Y());
}

void PlacementController::RotateHeldGroup(std::int32_t steps) {
  // HandleRotation also calls this with 0 steps. RotateGroup then changes nothing, while the
  // indicator refresh and the MoveTo request below still run for a group.
  RotateGroup(HeldGroup, steps);
  for (const auto& member : HeldGroup) {
    HexTile* live = member.Get();
    if (live == nullptr) continue;
    live->CacheRotationOnEdges();
    for (const auto& edge : live->edges) {
      if (TileEdge* e = edge.Get()) e->RefreshIndicator();
    }
  }
  if (HeldGroup.empty()) return;
  if (const HexTile* first = HeldGroup.front().Get()) MoveTo(first->X(), first->Y());
}

void PlacementController::RotateGroup(const std::vector<engine::Ref<HexTile>>& tiles, std::int32_t steps) {
  if (tiles.empty() || steps == 0) return;
  HexTile* first = tiles.front().Get();
  if (first == nullptr) return;
  const HexCell centre = first->Cell();
  // Each member's slot around the first tile is noted before anything turns; afterwards the old
  // cells could no longer be matched to the first tile's rotation.
  const std::vector<HexCell> before = HexTile::RotatedNeighbourCells(centre, first->GetTransform().Rotation());
  // -1 marks a member that is not next to the first tile. It is still turned in place but keeps
  // its cell.
  std::vector<int> slot(tiles.size(), -1);
  for (std::size_t i = 1; i < tiles.size(); ++i) {
    const HexTile* member = tiles[i].Get();
    if (member == nullptr) continue;
    const auto it = std::find(before.begin(), before.end(), member->Cell());
    if (it != before.end()) slot[i] = static_cast<int>(it - before.begin());
  }
  const float degrees = steps < 0 ? 60.0f : -60.0f;
  const std::int32_t count = steps < 0 ? -steps : steps;
  for (const auto& member : tiles) {
    HexTile* live = member.Get();
    if (live == nullptr) continue;
    engine::Transform& transform = live->GetTransform();
    // The pivot is the tile's own position, so this changes its facing and not its place. The
    // place follows from the cell set below once the transform is synced to it.
    for (std::int32_t i = 0; i < count; ++i) transform.RotateAround(transform.Position(), engine::Vector3::Up(), degrees);
  }
  // The same slot is looked up in the ring for the new rotation: a member found at before[2] moves
  // to after[2], so it swings around the first tile by the same angle.
  const std::vector<HexCell> after = HexTile::RotatedNeighbourCells(centre, first->GetTransform().Rotation());
  for (std::size_t i = 1; i < tiles.size(); ++i) {
    HexTile* member = tiles[i].Get();
    if (member != nullptr && slot[i] >= 0) member->SetCell(after[static_cast<std::size_t>(slot[i])]);
  }
}

// --- held groups and board objects ---

void PlacementController::HoldTileGroup(const std::vector<engine::GameObject*>& objects) {
  SetHeldTile(nullptr);
  HeldObject = nullptr;
  // ClearHeldGroup would skip this call for an empty group, but the group is about to be filled,
  // so pending work has to be completed in either case.
  PlacementFitIndex::CompletePending();
  HeldGroup.clear();
  for (engine::GameObject* object : objects) {
    // An object without a HexTile still gets an empty entry, because the index in HeldGroup
    // decides which neighbour cell a member takes; leaving it out would shift the later ones.
    HeldGroup.emplace_back(object != nullptr ? object->GetComponent<HexTile>() : nullptr);
  }
  HeldTransform = objects.empty() ? nullptr : objects.front();
}

void PlacementController::HoldObject(engine::GameObject& object) {
  HeldObject = object.GetComponent<BoardObject>();
  HeldTransform = &object;
  ClearHeldGroup();
  SetHeldTile(nullptr);
  // The hints belong to a tile in hand and are hidden for an object. They stay listed, and the
  // next take clears the list.
  for (const auto& marker : HintMarkers) {
    if (engine::GameObject* live = marker.Get()) live->SetActive(false);
  }
}

// --- edge-connection preview ---

void PlacementController::MarkEdge(TileEdge* edge) {
  if (edge == nullptr) return;
  // A live edge is in the list when an entry has its id. The id set follows the list; a list
  // changed from outside is read again.
  if (highlightedIds_.size() != HighlightedEdges.size()) {
    highlightedIds_.clear();
    for (const auto& marked : HighlightedEdges) highlightedIds_.insert(marked.Id());
  }
  // Networks and siblings overlap, so the same edge arrives here more than once; this keeps it to
  // one entry and one HighlightNetwork call.
  if (highlightedIds_.contains(edge->Id())) return;
  edge->highlighted = true;
  edge->HighlightNetwork(false, false, 0, 1);
  HighlightedEdges.emplace_back(edge);
  highlightedIds_.insert(edge->Id());
}

void PlacementController::ShowEdgeConnections(HexTile* tile) {
  if (tile == nullptr) return;
  const auto edges = tile->edges;
  for (const auto& edgeRef : edges) {
    TileEdge* e = edgeRef.Get();
    if (e == nullptr) continue;
    const std::optional<HexCell> facingCell = e->GetFacingCell();
    // An edge on the rim of the board, or one facing an empty cell, has nothing to join.
    if (!facingCell || HexGridRegistry::TileAt(*facingCell).Get() == nullptr) continue;
    TileEdge* f = e->GetFacingEdge();
    if (f == nullptr || !EdgesJoin(e->kind, f->kind)) continue;
    MarkEdge(e);
    const auto siblings = e->siblings;
    for (const auto& sibling : siblings) MarkEdge(sibling.Get());
    if (e->kind != 6) {
      for (const auto& member : f->GetNetworkMembers(e->kind, false)) MarkEdge(member.Get());
      // Kind 6 edges of the network are marked when they face nothing or an edge of this same
      // kind. With e of kind 4, one that faces kind 5 or another kind 6 is left out.
      for (const auto& member : f->GetNetworkMembers(6, false)) {
        TileEdge* live = member.Get();
        if (live == nullptr) continue;
        const TileEdge* facing = live->GetFacingEdge();
        if (facing != nullptr && facing->kind != e->kind) continue;
        MarkEdge(live);
      }
    } else {
      for (const int kind : {4, 5, 6}) {
        for (const auto& member : f->GetNetworkMembers(kind, false)) MarkEdge(member.Get());
      }
    }
  }

  // Gathers the kind 0 tiles that own a marked kind 6 edge, each once. The list of marked edges
  // builds up over a held group, so tiles found through earlier members are included.
  std::vector<HexTile*> buildings;
  for (const auto& edge : HighlightedEdges) {
    TileEdge* live = edge.Get();
    if (live == nullptr || live->kind != 6) continue;
    HexTile* owner = live->GetTile();
    if (owner == nullptr || owner->kind != 0) continue;
    if (std::find(buildings.begin(), buildings.end(), owner) == buildings.end()) buildings.push_back(owner);
  }
  if (buildings.empty()) return;
  // Two views are compared: reach follows edges that face each other as the tiles lie now, while
  // joined is the kind 6 network recorded for the first building.
  const std::vector<engine::Ref<TileEdge>> reach = CollectEdgeReach(buildings.front());
  TileEdge* firstEdge0 = buildings.front()->edges.empty() ? nullptr : buildings.front()->edges[0].Get();
  const std::vector<engine::Ref<TileEdge>> joined =
      firstEdge0 != nullptr ? firstEdge0->GetNetworkMembers(6, false) : std::vector<engine::Ref<TileEdge>>{};
  bool connected = true;
  bool alreadyJoined = true;
  for (HexTile* building : buildings) {
    const engine::Ref<TileEdge> edge0 = building->edges.empty() ? engine::Ref<TileEdge>() : building->edges[0];
    if (std::find(reach.begin(), reach.end(), edge0) == reach.end()) connected = false;
    if (std::find(joined.begin(), joined.end(), edge0) == joined.end()) alreadyJoined = false;
  }
  // Markers appear just for a new link. If the first building reaches the second and the second is
  // not yet in its kind 6 network, both get one; if all are in it already, or one is out of reach,
  // none do.
  if (!connected || alreadyJoined) return;
  const AssetRegistry* registry = AssetRegistry::Instance();
  const engine::PrefabRef prefab = registry != nullptr ? registry->ConnectionMarkerPrefab : engine::PrefabRef();
  if (!prefab.IsValid()) return;
  for (HexTile* building : buildings) {
    engine::GameObject* marker = PrefabPool::Spawn(prefab);
    if (marker == nullptr) continue;
    marker->GetTransform().SetPosition(building->GetTransform().Position() +
                                       engine::Vector3::Up() * kConnectionMarkerHeight +
                                       engine::Vector3::Forward() * kConnectionMarkerForward);
    marker->SetActive(true);
    ConnectionMarkers.emplace_back(marker);
  }
}

engine::Coroutine PlacementController::RelinkTilesRoutine(std::vector<engine::Ref<HexTile>> tiles) {
  // The tile list is taken by value because it must survive these waits; tiles destroyed in the
  // meantime are skipped below.
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  std::unordered_set<engine::ObjectId, engine::ObjectIdHash> done;  // edges already part of a refreshed network
  for (const auto& ref : tiles) {
    HexTile* tile = ref.Get();
    if (tile == nullptr) continue;
    const auto edges = tile->edges;
    for (const auto& edgeRef : edges) {
      TileEdge* edge = edgeRef.Get();
      if (edge == nullptr || done.contains(edge->Id())) continue;
      // The member lists are read after the refresh, since they are what it renews. If an edge
      // then lists five members, those five are skipped later, which saves refreshing one network
      // once per edge.
      edge->RefreshNetworks(false);
      done.insert(edge->Id());
      for (const auto* members : {&edge->kind4Members, &edge->kind5Members, &edge->kind1Members}) {
        for (const auto& member : *members) done.insert(member.Id());
      }
    }
  }  ScoringGroup::EndRestoredRelink();
}

std::vector<engine::Ref<TileEdge>> PlacementController::CollectEdgeReach(HexTile* tile) {
  std::vector<engine::Ref<TileEdge>> result;
  if (tile == nullptr) return result;
  std::deque<TileEdge*> queue;
  std::unordered_set<engine::ObjectId, engine::ObjectIdHash> visited;
  // An edge is recorded as visited when it is queued, not when it is taken out, so it enters the
  // queue once and a ring of connected tiles cannot loop forever.
  const auto visit = [&](TileEdge* edge) {
    if (edge == nullptr || !visited.insert(edge->Id()).second) return false;
    queue.push_back(edge);
    return true;
  };
  // All edges of the starting tile are seeds, whatever their kind, so they come first in the
  // result.
  for (const auto& edge : tile->edges) visit(edge.Get());
  while (!queue.empty()) {
    TileEdge* edge = queue.front();
    queue.pop_front();
    result.emplace_back(edge);
    TileEdge* facing = edge->GetFacingEdge();
    // The walk crosses to a neighbour through a facing edge of kind 4 or 6; one of kind 5, or none
    // at all, ends that branch.
    if (facing == nullptr || (facing->kind != 4 && facing->kind != 6)) continue;
    if (!visit(facing)) continue;
    const auto siblings = facing->siblings;
    // Siblings of the edge just entered carry the walk on to the neighbours they face in turn.
    for (const auto& sibling : siblings) visit(sibling.Get());
  }
  return result;
}

}  // namespace gamecore
