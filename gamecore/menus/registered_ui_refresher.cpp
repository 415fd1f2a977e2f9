// RegisteredUiRefresher: the refresher list.
#include "gamecore/menus/registered_ui_refresher.h"

#include <vector>

namespace gamecore {
namespace {

std::vector<std::weak_ptr<std::function<void()>>>& Entries() {
  static std::vector<std::weak_ptr<std::function<void()>>> entries;
  return entries;
}

}  // namespace

RegisteredUiRefresher::Registration RegisteredUiRefresher::Register(std::function<void()> refresh) {
  auto registration = std::make_shared<std::function<void()>>(std::move(refresh));
  Entries().push_back(registration);
  return registration;
}

void RegisteredUiRefresher::RefreshAll() {
  auto& entries = Entries();
  std::erase_if(entries, [](const auto& entry) { return entry.expired(); });
  // A copy: a refresher may register another.
  const auto snapshot = entries;
  for (const auto& entry : snapshot) {
    if (auto refresh = entry.lock()) (*refresh)();
  }
}

void RegisteredUiRefresher::Reset() { Entries().clear(); }

}  // namespace gamecore
