// The Steam stand-in's environment: the options of the next client and the last client made.
#include "sdk/steam/environment.h"

#include <mutex>

#include "sdk/steam/client.h"

namespace steam {

namespace {
// Keeps one process-wide set of options and a shared reference to the last client, both behind a
// single mutex. Options are returned by copy, so a later Configure leaves a copy already taken
// unchanged.
struct EnvironmentState {
  std::mutex mutex;
  Options options;
  std::shared_ptr<Client> lastClient;
};
EnvironmentState& Env() {
  // Built on the first call, so use does not depend on static initialisation order across files.
  static EnvironmentState state;
  return state;
}
}  // namespace

void Environment::Configure(Options options) {
  std::lock_guard lock(Env().mutex);
  Env().options = std::move(options);
}

Options Environment::Current() {
  std::lock_guard lock(Env().mutex);
  return Env().options;
}

std::shared_ptr<Client> Environment::LastClient() {
  std::lock_guard lock(Env().mutex);
  return Env().lastClient;
}

void Environment::SetLastClient(std::shared_ptr<Client> client) {
  std::lock_guard lock(Env().mutex);
  Env().lastClient = std::move(client);
}

void Environment::Reset() {
  std::lock_guard lock(Env().mutex);
  Env().options = Options{};
  // Drops this reference only; a client still held elsewhere lives on.
  Env().lastClient.reset();
}

}  // namespace steam
