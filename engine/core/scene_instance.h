// The static instance of a scene component that stores itself when it wakes and lives with its
// scene: SceneInstance<GameHud>::Claim(this) in Awake, Release(this) in OnDestroy, Get() to read.
// The slot is a handle, so it reads absent once the component is destroyed.
#pragma once

#include "engine/core/object.h"

namespace engine {

template <class T>
class SceneInstance {
 public:
  static T* Get() { return Slot().Get(); }
  static void Claim(T* self) { Slot() = self; }
  // Empties the slot only when self is the one in it.
  static void Release(const T* self) {
    if (Slot().Id() == self->Id()) Slot().Reset();
  }
  static void Reset() { Slot().Reset(); }

 private:
  static Ref<T>& Slot() {
    static Ref<T> slot;
    return slot;
  }
};

}  // namespace engine
