// TWRandomGroupActivator: one engine draw, then every group in order.
#include "gamecore/presentation/components/tw_random_group_activator.h"

#include "engine/core/time.h"
#include "gamecore/foundation/collection_extensions.h"

namespace gamecore {

void TWRandomGroupActivator::Start() {
  const int n = static_cast<int>(Groups.size());
  if (n == 0) return;
  const int k = engine::Random::Range(0, n);
  for (int i = 0; i < n; ++i) CollectionExtensions::SetAllActive(Groups[static_cast<std::size_t>(i)].Objects, i == k);
}

}  // namespace gamecore
