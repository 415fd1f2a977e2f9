// Board object groups and their static registry.
#include "gamecore/board/board_object_group.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/prefab.h"
#include "engine/core/runtime.h"

#include "gamecore/board/board_object.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/xor_shift_random.h"

namespace gamecore {
namespace {

// Keeps the groups of board objects in one shared state, made of the registry and the id counter.
// Constructing a group takes the next id, but Register must be called before CollectAnchorCells
// can reach it. Members hold a link back to their group, and removing the last one unregisters it.
// Names are stored as localisation keys, drawn once from the kind of the group's prefab.
struct State {
  std::vector<std::shared_ptr<BoardObjectGroup>> registry;
  std::int32_t idCounter = 0;
};

State& S() {
  // Created on first use, so a group built during static initialisation elsewhere still finds a
  // ready counter.
  static State state;
  return state;
}

// The kind of the board object on a prefab's root, read from a copy built under an inactive
// holder (so none of its hooks run) and destroyed at once; none without a prefab or object.
std::optional<std::int32_t> PrefabKind(engine::PrefabRef prefab) {
  if (!prefab.IsValid()) return std::nullopt;
  engine::GameObject* holder = engine::GameObject::Create("Prefab kind");
  holder->SetActive(false);
  std::optional<std::int32_t> kind;
  if (engine::GameObject* copy = engine::Instantiate(prefab, holder)) {
    if (const BoardObject* object = copy->GetComponent<BoardObject>()) kind = object->kind;
  }
  engine::Runtime::Current().DestroyImmediate(holder);
  return kind;
}

}  // namespace

BoardObjectGroup::BoardObjectGroup() : id(++S().idCounter) {}

void BoardObjectGroup::AddMember(BoardObject* object) {
  if (object == nullptr) return;
  members.emplace_back(object);
  // shared_from_this needs the group to be owned by a shared_ptr already; on a plain local group
  // it throws.
  object->group = shared_from_this();
}

void BoardObjectGroup::RemoveMember(BoardObject* object) {
  if (object != nullptr) {
    const engine::ObjectId target = object->Id();
    auto it = std::find_if(members.begin(), members.end(),
                           [&](const engine::Ref<BoardObject>& m) { return m.Id() == target; });
    if (it != members.end()) members.erase(it);
  }
  // Runs for a null or unknown object too. Unregistering may release the last owner of this group,
  // so nothing may touch its fields afterwards.
  if (members.empty()) Unregister(this);
}

void BoardObjectGroup::FromRecord(const GroupRecord& record) {
  id = record.id;
  name = record.name;
  // Keeps new ids above restored ones: with the counter at 3, a record with id 7 raises it to 7
  // and the next group gets 8. A lower id leaves the counter alone.
  S().idCounter = std::max(S().idCounter, record.id);
}

std::string BoardObjectGroup::DisplayName() const {
  if (!name.empty()) return Localization::Get(name);
  return FormatOne(group_texts::kIdFormat, std::to_string(id));
}

void BoardObjectGroup::RefreshName() {
  // Groups stay unnamed in the editor.
  const SessionController* session = SessionController::Instance();
  if (session != nullptr && session->IsEditing()) return;
  if (!name.empty()) return;
  const std::optional<std::int32_t> prefabKind = PrefabKind(prefab);
  if (!prefabKind) return;
  const std::int32_t k = *prefabKind;
  if (k < group_texts::kFirstNamedKind || k > group_texts::kLastNamedKind) return;
  const bool listed = k <= 7;
  // The tables start at kind 1, so kind 3 reads index 2: "group.wall.{0}" with 13 names. Kinds
  // from 8 on share the default format and a single name.
  const std::int32_t count = listed ? group_texts::kKindNameCounts[k - 1] : 1;
  const char* format = listed ? group_texts::kKindNameFormats[k - 1] : group_texts::kDefaultNameFormat;
  const std::int32_t i = XorShiftRandom::Range(count);
  name = FormatOne(format, std::to_string(i + 1));
}

std::vector<HexCell> BoardObjectGroup::CollectAnchorCells() {
  // Works on a copy, because Unregister below erases from the registry and would invalidate a loop
  // over it. The copy also keeps each group alive until the return.
  const std::vector<std::shared_ptr<BoardObjectGroup>> groups = S().registry;
  std::vector<HexCell> cells;
  for (const auto& group : groups) {
    BoardObject* first = nullptr;
    for (const auto& member : group->members) {
      // Stops at the first member that still resolves; if none does, first ends up null.
      if ((first = member.Get()) != nullptr) break;
    }
    if (group->members.empty()) {
      Unregister(group.get());
      continue;
    }
    HexCell cell;
    // One member spreads on behalf of the whole group, and a false result adds no cell even if a
    // member was placed. A group with only dead references is skipped but stays registered.
    if (first != nullptr && first->TrySpread(cell)) cells.push_back(cell);
  }
  return cells;
}

void BoardObjectGroup::ResetIds() { S().idCounter = 0; }

std::int32_t BoardObjectGroup::IdCounter() { return S().idCounter; }

const std::vector<std::shared_ptr<BoardObjectGroup>>& BoardObjectGroup::Registry() { return S().registry; }

void BoardObjectGroup::Register(const std::shared_ptr<BoardObjectGroup>& group) {
  auto& registry = S().registry;
  if (!group || std::find(registry.begin(), registry.end(), group) != registry.end()) return;
  registry.push_back(group);
}

void BoardObjectGroup::Unregister(const BoardObjectGroup* group) {
  auto& registry = S().registry;
  registry.erase(std::remove_if(registry.begin(), registry.end(),
                                [&](const std::shared_ptr<BoardObjectGroup>& g) { return g.get() == group; }),
                 registry.end());
}

void BoardObjectGroup::ClearRegistry() { S().registry.clear(); }

void BoardObjectGroup::Reset() { S() = State{}; }

}  // namespace gamecore
