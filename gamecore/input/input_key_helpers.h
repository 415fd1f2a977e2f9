// Key rebinding helpers: the first pressed key a binding may take, and taking a key away from
// every binding. Bindings are arrays of key ids in which None (0) is no key.
#pragma once

#include <span>
#include <vector>

#include "gamecore/input/input_types.h"

namespace gamecore {

class InputKeyHelpers {
 public:
  // None for an empty array; else the first key when it is not None; else the second (None
  // when there is no second).
  static InputKey FirstKeyOfBinding(std::span<const InputKey> keys);
  // Sets every element equal to key to None, in list order and array order.
  template <class Bindings>
  static void RemoveKeyFromBindings(InputKey key, Bindings& bindings) {
    for (auto& keys : bindings) {
      for (auto& k : keys) {
        if (k == key) k = InputKey::None;
      }
    }
  }
  // The first key of the scan order pressed this frame (consumption ignored); None when none.
  // Escape comes first, so a caller can take it as cancel.
  static InputKey ScanPressedKey();
  // The keys ScanPressedKey looks at, in its order.
  static std::span<const InputKey> ScanOrder();
};

}  // namespace gamecore
