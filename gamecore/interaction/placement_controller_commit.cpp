// PlacementController: the commit of a placement with its undo snapshot, the edge refresh, the
// activation around a placed tile, the placement rules and the redraws.
#include <algorithm>
#include <deque>
#include <memory>

#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/event_sequence_player.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/objective27.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/undo_history.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/interaction/interaction_names.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/interaction/placement_snapshot_command.h"
#include "gamecore/interaction/pointer_controller.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

// Null means either no live store or no current level. Callers treat both alike: the commit skips
// the tutorial hooks and the undo snapshot, and redraws are refused.
LevelRecord* CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

// Without a session this is false, so a commit then follows the normal play path.
bool IsEditing() {
  const SessionController* session = SessionController::Instance();
  return session != nullptr && session->IsEditing();
}

// Takes a pointer to member, so a caller can name a clip without first checking that the hub is
// alive. With no hub or no pool the sound is dropped silently.
void PlayClip(const AudioClipRef AssetReferenceHub::*clip) {
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  SfxPool* pool = SfxPool::Instance();
  if (hub != nullptr && pool != nullptr) pool->Play2D(hub->*clip);
}

bool Contains(const PlacementController::TileSet& tiles, const HexTile* tile) {
  return std::any_of(tiles.begin(), tiles.end(), [tile](const engine::Ref<HexTile>& t) { return t.Get() == tile; });
}

// Walks a copy of the edge array and skips dead refs, so a tile without live edges has no
// conflict.
bool AnyEdgeConflicts(HexTile& tile) {
  const auto edges = tile.edges;
  return std::any_of(edges.begin(), edges.end(), [](const engine::Ref<TileEdge>& e) {
    TileEdge* live = e.Get();
    return live != nullptr && live->HasConflict();
  });
}

// A cell without a board object does not refuse here, whereas IsPlacementBlocked treats a missing
// object as blocking.
bool ObjectRefuses(HexCell cell, HexTile* tile) {
  BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  return object != nullptr && object->BlocksPlacement(tile);
}

void ShowConflictMarker(HexTile& tile, bool shown) {
  if (engine::GameObject* marker = tile.ConflictMarker.Get()) marker->SetActive(shown);
}

}  // namespace

// --- commit ---

void PlacementController::CommitPlacement(int column, int row) {
  // 1-2: only a fresh confirm press, and not over the interface; nothing is consumed yet.
  const LogicalButton confirm =
      PlatformServices::IsStandardConfirmLayout() ? LogicalButton::South : LogicalButton::East;
  const bool pressed = InputState::TryConsumeMousePress(MouseButtonId::Left, false) ||
                       InputState::TryConsumePlayerPress(InputPlayer::First, confirm, false);
  if (!pressed) return;
  if (PointerController::IsPointerOverUi()) return;

  // 3: legality.
  const HexCell cell{column, row};
  HexTile* tile = HeldTile.Get();
  const auto reject = [] { PlayClip(&AssetReferenceHub::placementRejected); };
  if (tile != nullptr) {
    // The preview must already stand on the clicked cell: with the tile previewed at (2, 1), a
    // commit for (3, 1) is rejected. The placement rules are not run again here;
    // RefreshTilePreview has already handed their verdict to the edges through SetForcedConflict.
    if (ObjectRefuses(cell, tile) || AnyEdgeConflicts(*tile) || cell != tile->Cell()) return reject();
  } else if (!HeldGroup.empty()) {
    for (const auto& member : HeldGroup) {
      HexTile* live = member.Get();
      if (live == nullptr) continue;
      if (ObjectRefuses(cell, live) || AnyEdgeConflicts(*live)) return reject();
    }
    // The leader alone ties the group to the clicked cell. Other members that have died are
    // skipped above, but a dead leader rejects the whole group.
    const HexTile* first = HeldGroup.front().Get();
    if (first == nullptr || cell != first->Cell()) return reject();
  } else if (BoardObject* object = HeldObject.Get()) {
    // A board object is tested at the cell under its own position, not at the clicked one, and a
    // cell without a tile accepts it.
    HexTile* under = HexGridRegistry::TileAt(HexGridRegistry::WorldToCellPacked(object->GetTransform().Position())).Get();
    if (under != nullptr && object->BlocksPlacement(under)) return reject();
  }

  // 4: the tutorial hooks of the first connector tile.
  LevelRecord* record = CurrentRecord();
  SessionController* session = SessionController::Instance();
  if (tile != nullptr && tile->kind == 1 && record != nullptr && session != nullptr) {
    const std::string& levelId = record->layout.levelId;
    // The first confirm sets the flag, requests the sequence and returns with the tile still in
    // hand. A later confirm finds the flag set and goes on to place the tile.
    if (levelId == kTutorialLevel3 && !session->HasLevelFlag(kFirstConnectorFlag)) {
      session->SetLevelFlag(kFirstConnectorFlag);
      if (EventSequencePlayer* player = EventSequencePlayer::Instance()) {
        player->RequestSequence(kFirstConnectorSequence, [] {});
      }
      return;
    }
    // Unlike the level above, this one does not return: the same press adds the objective and
    // places the tile. The flag keeps a second connector from adding the objective again.
    if (levelId == kTutorialLevel4 && !session->HasLevelFlag(kFirstConnectorFlag)) {
      session->SetLevelFlag(kFirstConnectorFlag);
      ObjectiveRegistry::Add(std::make_shared<Objective27>());
    }
  }

  // 5-6: sound, then the press belongs to this placement.
  PlayClip(tile != nullptr && tile->kind == 1 ? &AssetReferenceHub::kind1TilePlaced : &AssetReferenceHub::tilePlaced);
  // Stays set until the last statement of the commit. There is no return in between, and one added
  // there would leave the controller marked as committing.
  Committing = true;
  InputState::ConsumeMousePress(MouseButtonId::Left);
  InputState::ConsumePlayerPress(InputPlayer::First, static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId()));

  // 7: undo snapshot and save of a level in progress.
  const bool editing = IsEditing();
  if (!editing && record != nullptr && record->inProgress) {
    // Captured before ActivateAround and JoinGroup change the board, so the snapshot describes the
    // state before this placement.
    SessionSnapshot snapshot = LevelStore::CaptureContent(SessionSnapshot());
    // The history gets its own clone, made before the move below gives the original to the record.
    UndoHistory::Record(std::make_unique<PlacementSnapshotCommand>(snapshot.Clone()));
    record->snapshot = std::move(snapshot);
    if (LevelStore* store = LevelStore::Instance()) store->StartCoroutine(store->SaveRoutine());
  }

  // 8-11: the board takes the tile.
  TileSet affected;
  // With a group or a board object in hand, tile is null: affected stays empty and
  // RefreshTileEdges returns at once.
  ActivateAround(tile, affected);
  if (MapManager* map = MapManager::Instance(); !editing && map != nullptr && map->IsExpandingMap()) {
    map->ExpandAround(affected);
  }
  RefreshTileEdges(tile, false);
  // Read again through the ref, which yields null if the tile has gone during the calls above; the
  // old raw pointer would dangle.
  if ((tile = HeldTile.Get()) != nullptr) {
    if (tile->CountEdgesOfKind(1) > 0) {
      TileList connected;
      tile->CollectConnected(connected);
      // Adds the connected tiles that belong to no committed group yet, so that step 17
      // re-evaluates fits around them too. This runs before JoinGroup, so the test sees the groups
      // as they were without this tile.
      for (const auto& other : connected) {
        HexTile* live = other.Get();
        if (live != nullptr && live->groups.committedGroup.empty() && !Contains(affected, live)) affected.push_back(other);
      }
    }
    tile->JoinGroup(false);
    tile->RefreshNetworkMaterials();
    ShowConflictMarker(*tile, false);
    // Raised after the group, materials and marker are up to date, and while HeldTile still refers
    // to the placed tile.
    GameplayEventHub::TilePlaced().Raise(tile);
  }

  // 12: the editor's own handling.
  tile = HeldTile.Get();
  if (editing) {
    if (LevelEditorController* editor = LevelEditorController::Instance()) {
      if (tile != nullptr) {
        editor->ReplaceCellObject(tile);
      } else if (!HeldGroup.empty()) {
        editor->PlaceDroppedGroup(HeldGroup);
      } else {
        editor->SnapToHexGrid(HeldObject.Get());
      }
    }
  }

  // 13-15: anchors, the session's post-placement work, the placed tile's goal and building.
  std::vector<HexCell> anchorCells;
  // Other kinds leave the list empty. The cells are collected here, ahead of the session's
  // post-placement work, and used in step 17.
  if (tile != nullptr && tile->kind == 1) anchorCells = BoardObjectGroup::CollectAnchorCells();
  if (!editing && session != nullptr) session->StartPostPlacement(tile);
  if ((tile = HeldTile.Get()) != nullptr) {
    GoalSlot* slot = tile->goalSlot.Get();
    if (slot != nullptr && slot->CurrentGoal() == nullptr) slot->Refresh();
    if (tile->kind == 0) {
      UpgradeHost* host = tile->GetGameObject().GetComponentInChildren<UpgradeHost>(true);
      // Toggled only when selected, so this can switch a selection off but not on.
      if (host != nullptr && host->IsSelected()) host->ToggleSelected();
    }
  }

  // 16: the hand is empty again.
  const engine::Ref<HexTile> placed = HeldTile;
  // Uses the setter because a pending fit evaluation reads the held tiles and must complete first.
  // The ref copied above keeps the tile reachable for the edge cleanup below.
  SetHeldTile(nullptr);
  HeldObject = nullptr;
  std::vector<engine::Ref<HexTile>> released = HeldGroup;
  released.insert(released.begin(), placed);
  for (const auto& member : released) {
    HexTile* live = member.Get();
    if (live == nullptr) continue;
    for (const auto& edge : live->edges) {
      if (TileEdge* e = edge.Get()) {
        // Drops the verdict the preview forced on the edges, so it does not outlast the hold. The
        // indicator is refreshed afterwards to show the edge's own state.
        e->SetForcedConflict(false);
        e->RefreshIndicator();
      }
    }
  }
  ClearHeldGroup();
  for (const auto& hover : DisabledHoverTargets) {
    if (HoverTarget* live = hover.Get()) live->SetEnabled(true);
  }
  DisabledHoverTargets.clear();

  // 17-19: background fit work, previews off.
  PlacementFitIndex::ScheduleForTiles(affected, anchorCells);
  for (const auto& marker : HintMarkers) {
    if (engine::GameObject* live = marker.Get()) live->SetActive(false);
  }
  HintMarkers.clear();
  ClearEdgeHighlights();
  ClearConnectionMarkers();
  if (engine::GameObject* cursor = CursorMarker.Get()) cursor->SetActive(false);
  // The hand is already empty when this delayed refresh runs; it also restores the goal slots
  // changed for the preview.
  ScheduleRefresh();
  Committing = false;
}

// Refreshing one edge marks its whole network as done. If edges A and B of the tile share a
// network, refreshing A lists B among the members and B is skipped, while an edge C in another
// network gets its own refresh.
void PlacementController::RefreshTileEdges(HexTile* tile, bool preview) {
  if (tile == nullptr) return;
  std::vector<engine::Ref<TileEdge>> done;
  const auto edges = tile->edges;  // a refresh may not change the array, but keep the walk safe
  for (const auto& edge : edges) {
    TileEdge* live = edge.Get();
    if (live == nullptr) continue;
    if (std::find(done.begin(), done.end(), edge) != done.end()) continue;
    live->RefreshNetworks(preview);
    const auto members = live->GetNetworkMembers(live->kind, false);
    done.insert(done.end(), members.begin(), members.end());
  }
}

// Breadth-first walk over inactive tiles that face each other across edges. Each tile is decided
// once, when it leaves the queue, from the neighbours active at that moment. If the start touches
// an active tile it becomes active, and an inactive tile facing it then finds an active neighbour
// and follows.
void PlacementController::ActivateAround(HexTile* start, TileSet& affected) {
  std::deque<engine::Ref<HexTile>> queue{engine::Ref<HexTile>(start)};
  while (!queue.empty()) {
    HexTile* tile = queue.front().Get();
    queue.pop_front();
    // Two tiles can queue the same neighbour before it is handled, so duplicates are dropped here
    // as well as when queuing.
    if (tile == nullptr || tile->IsActive() || Contains(affected, tile)) continue;
    bool active = false;
    for (const HexCell neighbour : HexTile::NeighbourCells(tile->X(), tile->Y())) {
      const HexTile* other = HexGridRegistry::TileAt(neighbour).Get();
      if (other != nullptr && other->IsActive()) {
        active = true;
        break;
      }
    }
    tile->SetActive(active);
    tile->RemoveJoinedSideCaps();
    // Recorded even when the tile stays inactive. Otherwise two inactive tiles facing each other
    // would queue one another without end.
    affected.emplace_back(tile);
    const auto edges = tile->edges;
    for (const auto& edge : edges) {
      TileEdge* live = edge.Get();
      HexTile* facing = live != nullptr ? live->GetFacingTile() : nullptr;
      if (facing != nullptr && !facing->IsActive() && !Contains(affected, facing)) queue.emplace_back(facing);
    }
  }
  std::vector<HexCell> cells;
  for (const auto& tile : affected) {
    if (const HexTile* live = tile.Get()) cells.push_back(live->Cell());
  }
  std::vector<HexCell> reveal = HexTile::ExpandCells(cells, HexTile::ClearRadius(), false);
  // The tiles' own cells are appended so they are cleared whatever the expansion returns.
  reveal.insert(reveal.end(), cells.begin(), cells.end());
  for (const HexCell cell : reveal) HexGridRegistry::ClearCell(cell, false);
}

// --- placement rules ---

void PlacementController::AddPlacementRule(const PlacementRule& rule) { Rules.push_back(rule); }

// Removes the first equal rule only and keeps the order of the rest. A rule added twice still
// applies after one removal, so each add needs its own remove.
bool PlacementController::RemovePlacementRule(const PlacementRule& rule) {
  const auto it = std::find(Rules.begin(), Rules.end(), rule);
  if (it == Rules.end()) return false;
  Rules.erase(it);
  return true;
}

void PlacementController::RefreshPreviewState() {
  RefreshTilePreview(HeldTile.Get());
  const std::vector<engine::Ref<HexTile>> group = HeldGroup;
  for (const auto& member : group) RefreshTilePreview(member.Get());
}

// Blocked and conflicting are separate causes: an unblocked tile with one conflicting edge still
// shows the marker. All edges receive the verdict before any is asked for a conflict, and passing
// false clears a verdict left from an earlier position.
void PlacementController::RefreshTilePreview(HexTile* tile) {
  if (tile == nullptr) return;
  const bool blocked = IsPlacementBlocked(tile);
  const auto edges = tile->edges;
  bool conflict = blocked;
  for (const auto& edge : edges) {
    if (TileEdge* live = edge.Get()) live->SetForcedConflict(blocked);
  }
  for (const auto& edge : edges) {
    TileEdge* live = edge.Get();
    if (live != nullptr && live->HasConflict()) conflict = true;
  }
  ShowConflictMarker(*tile, conflict);
}

bool PlacementController::IsPlacementBlocked(HexTile* tile) {
  // Shows the tile again in case an earlier check hid it over an occupied cell; the occupancy test
  // at the end hides it anew if needed. This query therefore changes what is visible, even when it
  // is called with null.
  if (HexTile* held = HeldTile.Get()) held->GetGameObject().SetActive(true);
  if (tile == nullptr) return false;

  const std::vector<PlacementRule> rules = Rules;  // a rule may not change the list, but keep the walk safe
  for (const PlacementRule& rule : rules) {
    // A rule whose target has died is skipped rather than counted as a refusal, and the liveness
    // test must come before the call.
    if (rule.IsTargetAlive() && !rule(tile)) return true;
  }

  const HexCell cell = tile->Cell();
  const SessionController* session = SessionController::Instance();
  const bool editing = session != nullptr && session->IsEditing();
  if (editing) {
    const int n = session->editedLayout.shape.halfSize;
    // The bounds are inclusive on both axes: with a half size of 3, coordinates from -3 to 3 pass
    // and 4 blocks.
    if (cell.x > n || cell.x < -n || cell.y > n || cell.y < -n) return true;
  }
  BoardObject* object = HexGridRegistry::ObjectAt(cell).Get();
  if (object == nullptr || object->BlocksPlacement(tile)) return true;

  bool touching = false;
  int connectors = 0;
  int linked = 0;
  const auto edges = tile->edges;
  for (const auto& edge : edges) {
    TileEdge* live = edge.Get();
    if (live == nullptr) continue;
    if (live->FacesActiveTile()) touching = true;
    if (live->kind != 1 && live->kind != 3) continue;
    ++connectors;
    const HexTile* facing = live->GetFacingTile();
    // A connector counts as linked when it faces a tile in a committed group or one of kind 5.
    if (facing != nullptr && (!facing->groups.committedGroup.empty() || facing->kind == 5)) ++linked;
  }
  // One link is enough: three connectors with one linked pass, two with none linked block, and a
  // tile without connectors needs only to touch an active tile. The editor is exempt from both
  // demands.
  if (!editing && (!touching || (connectors > 0 && linked == 0))) return true;

  // Tested last, so the held tile is hidden only when nothing else blocks; on an earlier refusal
  // it stays visible with its conflict marker.
  if (HexGridRegistry::HasOtherTileAt(cell, tile)) {
    HideHeldTile();
    return true;
  }
  return false;
}

void PlacementController::HideHeldTile() {
  // The tile stays in the hand while hidden; the next IsPlacementBlocked call shows it again.
  if (HexTile* held = HeldTile.Get()) held->GetGameObject().SetActive(false);
}

// --- redraws ---

bool PlacementController::IsRedrawAllowedInLevel() {
  const LevelRecord* record = CurrentRecord();
  // No record counts as allowed here, but CanRedrawTile still refuses without one.
  return record == nullptr || record->layout.levelId != kTutorialLevel1;
}

bool PlacementController::CanRedrawTile() {
  const LevelRecord* record = CurrentRecord();
  return record != nullptr && record->redraws > 0 && IsRedrawAllowedInLevel();
}

// Does not test the remaining count, so the caller must check CanRedrawTile first, as RedrawTile
// does.
void PlacementController::ConsumeRedraw() {
  LevelRecord* record = CurrentRecord();
  if (record == nullptr) return;
  --record->redraws;
  GameHud::RefreshUndoCounter();
}

void PlacementController::RedrawTile() {
  if (!CanRedrawTile()) return;
  // A held tile of kind 0 cannot be exchanged. An empty hand passes this test and leaves the
  // decision to the deck checks below.
  if (const HexTile* held = HeldTile.Get(); held != nullptr && held->kind == 0) return;
  // Without a queued tile there is nothing to draw again: nothing is spent.
  TileDeck* deck = TileDeck::Instance();
  if (deck == nullptr || deck->pending.empty() || deck->queuedTiles.empty()) return;
  // Spent also when the deck finds no different tile: a refund would re-draw the goal offer
  // for free.
  ConsumeRedraw();
  deck->RerollFirstTile();
}

}  // namespace gamecore
