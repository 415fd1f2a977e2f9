// The back-end session's instance and the marked-level membership test.
#include "gamecore/platform/backend_session.h"

#include <algorithm>

#include "gamecore/core/progress_store.h"

namespace gamecore {

BackendSession& BackendSession::GetInstance() {
  static BackendSession instance;
  return instance;
}

engine::Event<>& BackendSession::LoggedIn() {
  static engine::Event<> event("BackendSession::LoggedIn");
  return event;
}

bool BackendSession::ProgressListContains(std::int32_t, const std::string&, std::int64_t, const std::string& id) {
  ProgressStore* store = ProgressStore::Instance();
  if (store == nullptr || !store->Data) return false;
  const auto& list = store->Data->markedLevels;
  return std::find(list.begin(), list.end(), id) != list.end();
}

void BackendSession::Reset() { GetInstance().PlayFabId.reset(); }

}  // namespace gamecore
