// HexTile: the component of one tile on the board or in the player's hand: kind, cell, id,
// active state, six edges, connector groups, decorations, attachments, its save record, and
// the board's static cell operations (neighbours, rotated neighbours, rings, expansion).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "engine/math/quaternion.h"
#include "engine/render/renderer.h"
#include "gamecore/board/hex_cell.h"
#include "gamecore/board/tile_save_record.h"

namespace gamecore {

class TileEdge;
class GoalSlot;
class GoalBase;
class HexTile;
class HexGridRegistry;

// One entry of a decoration set: shown means all its objects are active.
struct VisualVariant {
  bool special = false;
  std::vector<engine::Ref<engine::GameObject>> objects;
};

// One row per side (edge index 0 to 5), each row a list of entries.
using SideVariantTable = std::vector<std::vector<VisualVariant>>;

using TileList = std::vector<engine::Ref<HexTile>>;

// The tile's two connector paths: each is the tile itself first, then each next tile through a
// kind-1 edge, ending with a source tile (one with a kind-3 edge). Empty: in no group.
struct ConnectorGroups {
  TileList committedGroup;
  TileList previewGroup;
};

class HexTile : public engine::Component {
 public:
  // --- prefab data and state, in the order the tile declares them ---
  int kind = 0;  // TileKind, fixed by the tile factory at spawn
  engine::Ref<GoalSlot> goalSlot;
  SideVariantTable kind4SideBase;
  SideVariantTable kind4SideVariants;
  SideVariantTable kind5SideBase;
  SideVariantTable kind5SideVariants;
  SideVariantTable kind3SideVariants;
  SideVariantTable kind6SideVariantsFor4;
  SideVariantTable kind6SideVariantsFor5;
  SideVariantTable kind2SideVariants;
  std::vector<VisualVariant> kind4TileVariants;
  std::vector<VisualVariant> kind5TileVariants;
  // Parts of the model the visual set-up switches off when any side has kind 7.
  std::vector<engine::Ref<engine::Renderer>> kind7HiddenRenderers;
  engine::Ref<engine::GameObject> activeVisual;  // shown exactly while the tile is active
  // Shown while the tile in hand stands where it may not be placed.
  engine::Ref<engine::GameObject> ConflictMarker;
  ConnectorGroups groups;
  bool attachmentA = false;
  bool attachmentB = false;
  // The tile's edges in child order, collected by CacheEdges.
  std::vector<engine::Ref<TileEdge>> edges;
  int variantMode = 0;   // edge kind whose tile variant pool is in use (4 or 5; else none)
  int variantIndex = -1; // chosen entry of that pool; -1 = none
  engine::Ref<engine::GameObject> attachmentAInstance;
  engine::Ref<engine::GameObject> attachmentBInstance;

  // --- the logical cell; the registry indexes tiles by it, so it changes only here ---
  int X() const { return cell_.x; }
  int Y() const { return cell_.y; }
  HexCell Cell() const { return cell_; }
  // Moves the tile to a cell; a registered tile moves in the registry's cell index too (one
  // registry call). The cell is main-thread state: worker threads ask the registry's index.
  void SetCell(HexCell cell);

  // --- identity, state and transform ---
  int GetId() const { return id; }
  bool IsActive() const { return active; }
  void SetActive(bool active);
  void AssignIdAndAttachments();
  void ShowAttachmentA();
  void ShowAttachmentB();
  void SyncTransformToCell();
  void CacheRotationOnEdges();
  // True for the placement controller's held tile (engine equality, so a null tile counts as
  // held while nothing is held) and for every tile of its held group.
  static bool IsHeld(const engine::Ref<HexTile>& tile);
  // edges := every TileEdge under the tile in hierarchy order, whether its object is active or
  // not, so that edge i is always side i; also while the tile object itself is inactive. An
  // edge waiting for its destruction at the end of the frame no longer counts.
  void CacheEdges();
  int CountEdgesOfKind(int k) const;
  std::vector<HexCell> GetNeighbourCells() const;
  static void ResetIdCounter();

  // --- groups and networks ---
  void JoinGroup(bool preview);
  void PropagateGroup(bool preview);
  void RebuildPreviewGroups();
  void CollectConnected(TileList& list);
  void RefreshNetworkMaterials();

  // The connector group list of the mode.
  TileList& GroupList(bool preview) { return preview ? groups.previewGroup : groups.committedGroup; }

  // --- fit and pattern queries ---
  bool CanFitAnywhere() const;
  std::vector<HexCell> GetFitCells() const;
  static bool HasSamePatternAs(const HexTile& a, const HexTile& b);
  void RemoveJoinedSideCaps();

  // --- decoration ---
  void HideAllVisuals();
  void ChooseTileVariant(int kind);
  bool IsSpecialVariant() const;
  void RefreshSideVisuals();
  void RefreshSideVisual(int side);

  // --- board, save and restore ---
  void ClearMarkersAround();
  static TileSaveRecord CaptureRecord(const HexTile& tile);
  void RestoreFromRecord(const TileSaveRecord& record);

  // --- class state ---
  static int ClearRadius();
  static void SetClearRadius(int radius);
  static int IdCounter();
  // Level reset of the class state: clear radius 6, id counter 0.
  static void Reset();

  // --- static cell operations: the tile's names for HexCell's algebra ---
  // The six neighbours in HexDirection order (a new list).
  static std::vector<HexCell> NeighbourCells(int x, int y);
  static std::vector<HexCell> NeighbourCellsOf(HexCell cell);
  // Neighbours shifted to a rotation: entry i is the cell that edge i of a tile with this
  // rotation faces.
  static std::vector<HexCell> RotatedNeighbourCells(HexCell cell, const engine::Quaternion& rotation);
  static std::vector<HexCell> RotatedNeighbourCellsXY(int x, int y, const engine::Quaternion& rotation);
  // How many places a tile with this yaw shifts the neighbour order: the yaw over 60, rounded
  // up, where a remainder of at most 0.1 degree is dropped (0.05 -> 0, 30 -> 1, 60.05 -> 1,
  // 359.95 -> 6).
  static int RotationShiftCount(float yawDegrees);
  // The cells within n neighbour steps, without the cell itself, in breadth-first discovery
  // order; outerOnly keeps only the ring at distance n.
  static std::vector<HexCell> CellsWithin(int x, int y, int n, bool outerOnly);
  static std::vector<HexCell> CellsWithinOf(HexCell cell, int n, bool outerOnly);
  // A new list: cells grown by n rings, minus the given cells. The input is not changed.
  static std::vector<HexCell> ExpandCells(const std::vector<HexCell>& cells, int n, bool outerOnly);
  // Grows cells in place by n rings; with outerOnly the list ends as the last ring reached.
  static void ExpandCellsInPlace(int n, std::vector<HexCell>& cells, bool outerOnly);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Dresses the sides one frame after the tile became active.
  engine::Coroutine ActivationRoutine();
  // Hands a restored goal to the tile's goal slot once the board has settled.
  static engine::Coroutine RestoreGoalRoutine(engine::Ref<HexTile> tile, std::shared_ptr<GoalBase> goal);

  HexCell cell_;
  int id = 0;  // 0 = not assigned
  std::optional<HexCell> lastApplied_;  // cell last applied to the transform; none before the first

  bool active = false;  // placed and live in play
};

}  // namespace gamecore
