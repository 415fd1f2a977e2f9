// The collection helpers' system generator.
#include "gamecore/foundation/collection_extensions.h"

namespace gamecore {

std::mt19937& CollectionExtensions::SystemRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void CollectionExtensions::Reset() { SystemRandom().seed(std::random_device{}()); }

}  // namespace gamecore
