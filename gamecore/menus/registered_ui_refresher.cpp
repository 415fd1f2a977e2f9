// The refresh registry and the links of one refresher.
#include "gamecore/menus/registered_ui_refresher.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace gamecore {
namespace {

// The list is created on first use, so a refresher can register without depending on the
// initialization order of other globals.
std::vector<engine::Ref<RegisteredUiRefresher>>& Registry() {
  static std::vector<engine::Ref<RegisteredUiRefresher>> registry;
  return registry;
}

}  // namespace

const std::vector<engine::Ref<RegisteredUiRefresher>>& RegisteredUiRefresher::Registered() { return Registry(); }

// Refreshers that are still alive drop out as well, and RefreshAll no longer reaches them until
// Register is called on them again.
void RegisteredUiRefresher::Reset() { Registry().clear(); }

void RegisteredUiRefresher::Register() {
  const engine::Ref<RegisteredUiRefresher> self(this);
  auto& registry = Registry();
  if (std::find(registry.begin(), registry.end(), self) == registry.end()) registry.push_back(self);
}

void RegisteredUiRefresher::Unregister() {
  const engine::Ref<RegisteredUiRefresher> self(this);
  // Removes the entry without disturbing the order of the others, and does nothing when this
  // refresher is not listed.
  std::erase(Registry(), self);
}

void RegisteredUiRefresher::Awake() { Register(); }

void RegisteredUiRefresher::Start() { Apply(); }

void RegisteredUiRefresher::OnDestroy() { Unregister(); }

// List order is preference order. With a destroyed first candidate, a second one under a hidden
// parent and a visible third, the third is returned.
engine::ui::Selectable* RegisteredUiRefresher::FirstUsable(const Candidates* candidates) {
  if (candidates == nullptr) return nullptr;
  for (const engine::Ref<engine::ui::Selectable>& candidate : *candidates) {
    engine::ui::Selectable* live = candidate.Get();
    if (live != nullptr && live->GetGameObject().ActiveInHierarchy()) return live;
  }
  return nullptr;
}

// Starts from the current navigation so that settings not named here survive. The mode must be
// explicit for the four links to be used. A direction without a usable candidate is set to null,
// which also removes a link from an earlier call.
void RegisteredUiRefresher::ApplyTo(engine::ui::Selectable& selectable) const {
  engine::ui::Navigation navigation = selectable.GetNavigation();
  navigation.mode = engine::ui::Navigation::Mode::Explicit;
  navigation.selectOnUp = Up();
  navigation.selectOnDown = Down();
  navigation.selectOnLeft = Left();
  navigation.selectOnRight = Right();
  selectable.SetNavigation(navigation);
}

void RegisteredUiRefresher::Apply() {
  if (engine::ui::Selectable* selectable = GetComponent<engine::ui::Selectable>()) ApplyTo(*selectable);
}

void RegisteredUiRefresher::RefreshAll() {
  // Applying never changes the registry; the copy keeps the walk safe all the same.
  const std::vector<engine::Ref<RegisteredUiRefresher>> registered = Registry();
  for (const engine::Ref<RegisteredUiRefresher>& refresher : registered) {
    // A reference whose object is gone is skipped.
    if (RegisteredUiRefresher* live = refresher.Get()) live->Apply();
  }
}

}  // namespace gamecore
