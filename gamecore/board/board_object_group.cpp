// Board object groups and their static registry.
#include "gamecore/board/board_object_group.h"

#include <algorithm>

#include "gamecore/board/board_object.h"

namespace gamecore {
namespace {

struct State {
  std::vector<std::shared_ptr<BoardObjectGroup>> registry;
  std::int32_t idCounter = 0;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

BoardObjectGroup::BoardObjectGroup() : id(++S().idCounter) {}

void BoardObjectGroup::AddMember(BoardObject* object) {
  if (object == nullptr) return;
  members.emplace_back(object);
  object->group = shared_from_this();
}

void BoardObjectGroup::RemoveMember(BoardObject* object) {
  if (object != nullptr) {
    const engine::ObjectId target = object->Id();
    auto it = std::find_if(members.begin(), members.end(),
                           [&](const engine::Ref<BoardObject>& m) { return m.Id() == target; });
    if (it != members.end()) members.erase(it);
  }
  if (members.empty()) Unregister(this);
}

void BoardObjectGroup::FromRecord(const GroupRecord& record) {
  id = record.id;
  name = record.name;
  S().idCounter = std::max(S().idCounter, record.id);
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
