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

// Fixed texts of groups; "{0}" stands for the name number or the id.
namespace group_texts {
// The name format of kinds 1 to 7, and the default format of kinds 8 to 25.
inline constexpr const char* kKindNameFormats[7] = {"group.thicket.{0}", "group.marsh.{0}", "group.wall.{0}",
                                                    "group.ruin.{0}",    "group.grove.{0}", "group.rubble.{0}",
                                                    "group.shrine.{0}"};
inline constexpr std::int32_t kKindNameCounts[7] = {26, 20, 13, 20, 12, 7, 1};
inline constexpr const char* kDefaultNameFormat = "group.default.{0}";
// Shown for a group without a name; not localised.
inline constexpr const char* kIdFormat = "Group {0}";
// Kinds that get a name.
inline constexpr std::int32_t kFirstNamedKind = 1;
inline constexpr std::int32_t kLastNamedKind = 25;
}  // namespace group_texts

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
