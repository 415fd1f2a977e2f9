// PlacementController: the player's hand, a scene singleton. It holds the tile about to be
// placed (or, in the level editor, a group of tiles or a board object), previews it on the cell
// under the pointer, turns it, checks the placement rules, spends redraws and commits the
// placement with its undo snapshot. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/coro/coroutine.h"
#include "engine/events/delegate.h"
#include "engine/physics/physics.h"
#include "gamecore/board/hex_cell.h"

namespace gamecore {

class BoardObject;
class GoalSlot;
class HexTile;
class HoverTarget;
class TileEdge;

class PlacementController : public engine::Component {
 public:
  // A predicate an objective adds: true when the candidate tile may be placed where its preview
  // stands. Two rules are equal when they call the same function on the same object.
  using PlacementRule = engine::Delegate<bool(HexTile*)>;
  using TileSet = std::vector<engine::Ref<HexTile>>;

  // The cursor marker floats this far above the held tile.
  static constexpr float kCursorHeight = 10.0f;
  // A connection marker stands this far above its building and this far towards the viewer.
  static constexpr float kConnectionMarkerHeight = 20.0f;
  static constexpr float kConnectionMarkerForward = -10.0f;
  // The delayed preview refresh waits this long in scaled time; a new request restarts it.
  static constexpr float kRefreshDelaySeconds = 0.001f;
  // A held board object counts as moved when it moved at least this far (squared).
  static constexpr float kMovedSquaredDistance = 9.9999994e-11f;
  // The level flag of the first connector tile in the tutorial levels.
  static constexpr std::int32_t kFirstConnectorFlag = 4;

  // --- the hand and the preview, in the order the controller declares them ---
  // The object whose transform is held: the tile, the group's first tile or the board object.
  engine::Ref<engine::GameObject> HeldTransform;
  std::array<engine::RaycastHit, 1> HitBuffer{};  // reused by every pointer ray
  engine::Ref<HexTile> HeldTile;                  // none while no tile is held
  engine::Ref<BoardObject> HeldObject;            // level editor only
  std::vector<engine::Ref<HexTile>> HeldGroup;    // level editor only; first member leads
  std::vector<engine::Ref<TileEdge>> HighlightedEdges;  // marked by the edge-connection preview
  // Set at the start of each frame's update, cleared by a turn; only a settled preview commits.
  bool PreviewSettled = false;
  std::vector<engine::Ref<engine::GameObject>> HintMarkers;  // one on every cell the tile fits
  std::vector<PlacementRule> Rules;                           // in insertion order; duplicates allowed
  std::vector<engine::Ref<HoverTarget>> DisabledHoverTargets; // the held tile's, off while held
  std::vector<engine::Ref<engine::GameObject>> ConnectionMarkers;  // above buildings it would join
  bool Committing = false;  // a commit runs its placement steps
  engine::Ref<engine::GameObject> CursorMarker;
  std::vector<engine::Ref<GoalSlot>> PreviewGoalSlots;  // restored by the next preview refresh

  // The live controller, or null.
  static PlacementController* Instance();
  static void Reset();

  // --- hand and preview ---
  // Puts a spawned tile into the hand: fit check, start cell, hint markers, cursor marker.
  // The object must not be null (a null one is ignored).
  void TakeTile(engine::GameObject* tileObject);
  // The edge-connection preview for a cell, two frames later (every call starts its own wait).
  void MoveTo(int column, int row);
  // RefreshPreview once, after a short wait that a further request restarts.
  void ScheduleRefresh();
  void RefreshPreview();
  // The first cell of the list with a live board object (not kind 3, not closing its cell) and
  // no tile other than a held one; false (cell (0, 0)) when none.
  static bool IsUsableCellInList(const std::vector<HexCell>& cells, HexCell& cell);
  // The start cell search from the cell under the pointer, ring by ring; false when the
  // search leaves the map without finding a usable cell.
  static bool FindStartCell(HexCell pointerCell, HexCell& cell);
  HexTile* GetHeldTile() const;
  static bool IsCommitting();
  // The no-fit message's confirmation: the level ends as lost.
  void OnNoFitConfirmed();

  // --- commit ---
  void CommitPlacement(int column, int row);
  // Re-floods the networks of the tile's edges, each network once.
  static void RefreshTileEdges(HexTile* tile, bool preview);
  // Lights up the tile and the inactive tiles joined to it; fills affected with every tile
  // reached and reveals the cells around them.
  static void ActivateAround(HexTile* tile, TileSet& affected);

  // --- rotation, groups and board objects ---
  void HandleRotation();
  static std::int32_t ReadRotateInput();
  static void RotateBySteps(engine::Transform& transform, std::int32_t steps, engine::Space space);
  void RotateHeldGroup(std::int32_t steps);
  static void RotateGroup(const std::vector<engine::Ref<HexTile>>& tiles, std::int32_t steps);
  void HoldTileGroup(const std::vector<engine::GameObject*>& objects);
  void HoldObject(engine::GameObject& object);
  void ShowEdgeConnections(HexTile* tile);
  static std::vector<engine::Ref<TileEdge>> CollectEdgeReach(HexTile* tile);

  // After two frames refreshes the committed networks of the tiles' edges, each network once.
  static engine::Coroutine RelinkTilesRoutine(std::vector<engine::Ref<HexTile>> tiles);
  bool CanRotate() const;
  bool IsHeldTileOrGroupMember(const engine::Ref<HexTile>& tile) const;

  // --- placement rules and redraws ---
  void AddPlacementRule(const PlacementRule& rule);
  bool RemovePlacementRule(const PlacementRule& rule);
  void RefreshPreviewState();
  void RefreshTilePreview(HexTile* tile);
  bool IsPlacementBlocked(HexTile* tile);
  void HideHeldTile();
  static bool CanRedrawTile();
  static bool IsRedrawAllowedInLevel();
  static void ConsumeRedraw();
  void RedrawTile();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool IsNothingHeld() const;
  engine::Coroutine MoveToRoutine(int column, int row);
  // The cell under the pointer (gamepad: the screen centre), when exactly one surface is hit.
  bool CastPointer(HexCell& cell);
  // The writes of the hand: a pending fit evaluation reads which tiles are held, so it is
  // completed before any of them.
  void SetHeldTile(engine::Ref<HexTile> tile);
  void ClearHeldGroup();
  void MarkEdge(TileEdge* edge);
  void ClearEdgeHighlights();
  void ClearConnectionMarkers();

  // The ids in HighlightedEdges, for MarkEdge's membership test.
  std::unordered_set<engine::ObjectId, engine::ObjectIdHash> highlightedIds_;
};

}  // namespace gamecore
