// BoardObjectGroup: a named, numbered set of board objects made from one prefab, and the static
// registry of all groups.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "gamecore/board/board_types.h"
#include "gamecore/board/hex_cell.h"

namespace gamecore {

class BoardObject;

class BoardObjectGroup : public std::enable_shared_from_this<BoardObjectGroup> {
 public:
  // Takes id = ++idCounter. The group is not registered here.
  BoardObjectGroup();

  engine::PrefabRef prefab;  // the members' prefab; its board object kind names the group
  std::vector<engine::Ref<BoardObject>> members;  // in the order they were added
  std::int32_t id = 0;
  std::string name;  // name key; empty = not named yet

  void AddMember(BoardObject* object);
  // Removes the first occurrence; an emptied group leaves the registry.
  void RemoveMember(BoardObject* object);
  bool IsEmpty() const { return members.empty(); }
  GroupRecord ToRecord() const { return {name, id}; }
  void FromRecord(const GroupRecord& record);
  // Declared for their callers; not defined yet (come with the group naming's own work).
  std::string DisplayName() const;
  void RefreshName();

  static void ResetIds();
  static std::int32_t IdCounter();
  // Declared for its callers; not defined yet (comes with the board objects' own work).
  static std::vector<HexCell> CollectAnchorCells();

  // The registry: every group that has or had members, in the order added, no duplicates.
  static const std::vector<std::shared_ptr<BoardObjectGroup>>& Registry();
  static void Register(const std::shared_ptr<BoardObjectGroup>& group);
  static void Unregister(const BoardObjectGroup* group);
  static void ClearRegistry();
  // Empties the registry and sets the counter to 0.
  static void Reset();
};

}  // namespace gamecore
