// HexGridRegistry: the board's shared index of which tile stands on which cell, which board
// object and which cell marker belong to a cell, and the cell/world conversions.
//
// Threads: the tile list and its cell index are guarded by the registry lock; lookups share
// it, changes take it alone. The placement fit job's workers read the index and the object
// table without it (FrozenTileAt, ObjectAt): every change of either completes that job
// first. The object and marker tables otherwise belong to the main thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "gamecore/board/board_content.h"
#include "gamecore/board/hex_cell.h"

namespace gamecore {

class HexTile;
class BoardObject;

class HexGridRegistry {
 public:
  using TileList = std::vector<engine::Ref<HexTile>>;

  // The registry's own tile list, read-only. Callers iterate it and must not register or
  // unregister tiles while they do; builds with assertions check this on every step.
  class TileListView {
   public:
    class Iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = engine::Ref<HexTile>;
      using difference_type = std::ptrdiff_t;
      using pointer = const engine::Ref<HexTile>*;
      using reference = const engine::Ref<HexTile>&;

      Iterator() = default;
      const engine::Ref<HexTile>& operator*() const {
        Check();
        return *it_;
      }
      const engine::Ref<HexTile>* operator->() const { return &**this; }
      Iterator& operator++() {
        Check();
        ++it_;
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++*this;
        return before;
      }
      friend bool operator==(const Iterator& a, const Iterator& b) { return a.it_ == b.it_; }

     private:
      friend class TileListView;
      Iterator(TileList::const_iterator it, std::uint64_t version) : it_(it), version_(version) {}
      void Check() const;
      TileList::const_iterator it_{};
      std::uint64_t version_ = 0;
    };

    Iterator begin() const { return {list_->begin(), version_}; }
    Iterator end() const { return {list_->end(), version_}; }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    const engine::Ref<HexTile>& operator[](std::size_t i) const { return (*list_)[i]; }

   private:
    friend class HexGridRegistry;
    TileListView(const TileList* list, std::uint64_t version) : list_(list), version_(version) {}
    const TileList* list_;
    std::uint64_t version_;
  };

  // Thrown (in builds with assertions) when the tile list changed under an iteration.
  class TileListChanged : public std::logic_error {
   public:
    using std::logic_error::logic_error;
  };

  // --- tiles (under the lock) ---
  static void RegisterTile(HexTile* tile);
  // Removes the first occurrence; a tile not in the list is ignored.
  static void UnregisterTile(HexTile* tile);
  // The first tile in registration order on the cell (the held tile included); none when no
  // tile stands there. The answer may be a destroyed tile left in the list.
  static engine::Ref<HexTile> TileAt(HexCell cell);
  // TileAt without the lock, for the placement fit job: every change of the tile list
  // completes that job first, so the list stands still while its workers read it.
  static engine::Ref<HexTile> FrozenTileAt(HexCell cell);
  // True when no live tile stands on the cell.
  static bool IsCellFree(HexCell cell);
  // True when a live tile other than except stands on the cell (read from the cell index, not
  // by walking the tile list).
  static bool HasOtherTileAt(HexCell cell, const HexTile* except);
  static TileListView GetTiles();
  // Moves a tile's index entries from its former cell to the cell it now reports, under the
  // lock; a tile that is not registered has none. HexTile::SetCell calls it once per move.
  static void MoveTile(const HexTile& tile, HexCell from);

  // --- board objects and markers (main thread) ---
  static void SetObjectAt(HexCell cell, BoardObject* object);
  // Takes the cell's board-object entry out of the registry (the object stays); true when there
  // was one.
  static bool RemoveObjectAt(HexCell cell);
  static engine::Ref<BoardObject> ObjectAt(HexCell cell);
  static bool HasObjectAt(HexCell cell);
  static std::vector<engine::Ref<BoardObject>> GetObjects();
  static void SetMarkerAt(HexCell cell, engine::GameObject* marker);
  static engine::Ref<engine::GameObject> MarkerAt(HexCell cell);
  static void ClearCell(HexCell cell, bool fixedEffect);
  static void Clear();

  // --- exports into a BoardContent's lists ---
  static void ExportObjects(std::vector<PlacedObjectRecord>& records);
  static void ExportTiles(std::vector<TileSaveRecord>& records);
  static void ExportMarkerCells(std::vector<HexCell>& cells);
  static void ExportGroups(std::vector<GroupRecord>& groups);

  // --- cell/world conversion, bit for bit in single precision ---
  static engine::Vector3 CellToWorld(HexCell cell);
  static void WorldToCell(float x, float z, int& column, int& row);
  static void WorldToCellV(engine::Vector3 position, int& column, int& row);
  static HexCell WorldToCellPacked(engine::Vector3 position);

  // Drops every container's content without touching engine objects (test and process reset).
  static void Reset();
};

}  // namespace gamecore
