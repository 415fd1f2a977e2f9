// HexTile: the tile's cell, identity and registration, and the board's static cell operations.
#include "gamecore/board/hex_tile.h"

#include <cmath>
#include <unordered_set>

#include "engine/core/transform.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/interaction_services.h"
#include "gamecore/board/presentation_services.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/board/tile_edge.h"

namespace gamecore {
namespace {

constexpr int kDefaultClearRadius = 6;

struct ClassState {
  int clearRadius = kDefaultClearRadius;
  int idCounter = 0;
};

ClassState& Statics() {
  static ClassState state;
  return state;
}

}  // namespace

// --- cell and registration ---

void HexTile::SetCell(HexCell cell) { HexGridRegistry::SetTileCell(*this, cell); }

void HexTile::OnEnable() {
  HexGridRegistry::RegisterTile(this);
  CacheEdges();
}

void HexTile::OnDisable() { HexGridRegistry::UnregisterTile(this); }

void HexTile::CacheEdges() {
  edges.clear();
  for (TileEdge* edge : GetGameObject().GetComponentsInChildren<TileEdge>(false)) edges.emplace_back(edge);
}

int HexTile::CountEdgesOfKind(int k) const {
  int count = 0;
  for (const auto& edge : edges) {
    if (const TileEdge* e = edge.Get(); e != nullptr && e->kind == k) ++count;
  }
  return count;
}

std::vector<HexCell> HexTile::GetNeighbourCells() const { return NeighbourCells(x, y); }

void HexTile::SyncTransformToCell() {
  if (x == lastX && y == lastY) return;
  lastX = x;
  lastY = y;
  GetTransform().SetPosition(HexGridRegistry::CellToWorld({x, y}));
}

bool HexTile::IsHeld(const engine::Ref<HexTile>& tile) {
  const PlacementController* controller = PlacementController::Instance();
  if (controller == nullptr) return false;
  if (tile == controller->heldTile) return true;
  for (const auto& member : controller->heldTileGroup) {
    if (member == tile) return true;
  }
  return false;
}

void HexTile::ClearMarkersAround() {
  for (const HexCell cell : CellsWithin(x, y, ClearRadius(), false)) {
    if (HexGridRegistry::MarkerAt(cell).IsAlive()) HexGridRegistry::ClearCell(cell, false);
  }
}

TileSaveRecord HexTile::CaptureRecord(const HexTile& tile) {
  TileSaveRecord record;
  record.angle = tile.GetTransform().Rotation().EulerAngles().y;
  record.id = tile.id;
  record.x = tile.x;
  record.y = tile.y;
  record.kind = tile.kind;
  record.active = tile.active;
  record.attachmentA = tile.attachmentA;
  record.attachmentB = tile.attachmentB;
  record.variantIndex = tile.variantIndex;
  record.variantMode = tile.variantMode;
  for (const auto& edge : tile.edges) {
    if (const TileEdge* e = edge.Get()) record.edges.push_back({e->kind, e->variantIndex});
  }
  if (const auto* trigger = tile.GetComponent<ProximityEventTrigger>()) record.trigger = trigger->GetState();
  auto markers = tile.GetGameObject().GetComponents<MarkerBase>();
  if (!markers.empty()) {
    record.markers.emplace();
    for (const MarkerBase* marker : markers) record.markers->push_back({marker->first, marker->MarkerKind(), marker->second});
  }
  return record;
}

// --- class state ---

int HexTile::ClearRadius() { return Statics().clearRadius; }
void HexTile::SetClearRadius(int radius) { Statics().clearRadius = radius; }
int HexTile::IdCounter() { return Statics().idCounter; }
void HexTile::ResetIdCounter() { Statics().idCounter = 0; }
void HexTile::Reset() { Statics() = ClassState{}; }

// --- static cell operations ---

std::vector<HexCell> HexTile::NeighbourCells(int x, int y) {
  const auto neighbours = HexCell{x, y}.Neighbours();
  return {neighbours.begin(), neighbours.end()};
}

std::vector<HexCell> HexTile::NeighbourCellsOf(HexCell cell) { return NeighbourCells(cell.x, cell.y); }

int HexTile::RotationShiftCount(float yawDegrees) {
  float a = yawDegrees;
  if (!std::isfinite(a)) return 0;
  // Engine yaws lie in [0, 360); fold anything larger so the loop below stays short.
  if (std::fabs(a) > 720.0f) a = std::fmod(a, 360.0f);
  if (a < 0.0f) a = a + 360.0f;
  int shifts = 0;
  while (std::fabs(a) > 0.1f && a > 0.0f) {
    a = a - 60.0f;
    ++shifts;
  }
  return shifts;
}

std::vector<HexCell> HexTile::RotatedNeighbourCells(HexCell cell, const engine::Quaternion& rotation) {
  const auto neighbours = cell.Neighbours();
  const int shifts = RotationShiftCount(rotation.EulerAngles().y);
  std::vector<HexCell> result(kHexDirectionCount);
  for (int i = 0; i < kHexDirectionCount; ++i) result[i] = neighbours[(i + shifts) % kHexDirectionCount];
  return result;
}

std::vector<HexCell> HexTile::RotatedNeighbourCellsXY(int x, int y, const engine::Quaternion& rotation) {
  return RotatedNeighbourCells({x, y}, rotation);
}

std::vector<HexCell> HexTile::CellsWithin(int x, int y, int n, bool outerOnly) {
  return ExpandCells({HexCell{x, y}}, n, outerOnly);
}

std::vector<HexCell> HexTile::CellsWithinOf(HexCell cell, int n, bool outerOnly) {
  return ExpandCells({cell}, n, outerOnly);
}

std::vector<HexCell> HexTile::ExpandCells(const std::vector<HexCell>& cells, int n, bool outerOnly) {
  std::vector<HexCell> result = cells;
  ExpandCellsInPlace(n, result, outerOnly);
  for (const HexCell cell : cells) {
    for (auto it = result.begin(); it != result.end(); ++it) {
      if (*it == cell) {
        result.erase(it);
        break;
      }
    }
  }
  return result;
}

void HexTile::ExpandCellsInPlace(int n, std::vector<HexCell>& cells, bool outerOnly) {
  // A set answers the membership test; the list keeps the breadth-first discovery order.
  std::unordered_set<HexCell, HexCellHash> known(cells.begin(), cells.end());
  std::vector<HexCell> frontier = cells;
  std::vector<HexCell> previous;
  for (int pass = 0; pass < n; ++pass) {
    previous.swap(frontier);
    frontier.clear();
    for (const HexCell c : previous) {
      for (const HexCell h : c.Neighbours()) {
        if (known.insert(h).second) {
          cells.push_back(h);
          frontier.push_back(h);
        }
      }
    }
  }
  if (outerOnly) cells = frontier;
}

}  // namespace gamecore
