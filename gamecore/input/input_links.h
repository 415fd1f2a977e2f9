// The input library's seams to neighbours it must not include: the gamepad pointer that the
// input mode switches on and off, and the platform's handheld question. The neighbours
// install an implementation; without one the pointer counts as missing and the platform as
// not handheld.
#pragma once

#include "engine/core/object.h"

namespace gamecore {

class GamepadPointerSwitch {
 public:
  virtual ~GamepadPointerSwitch() = default;
  // The gamepad pointer component's instance exists.
  virtual bool PointerExists() = 0;
  virtual void SetPointerEnabled(bool enabled) = 0;
};

class HandheldQuery {
 public:
  virtual ~HandheldQuery() = default;
  virtual bool IsHandheld() = 0;
};

// A non-owning reference to an interface: when the target is an engine object it reads
// absent once that object is destroyed.
template <class T>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(T* target) : target_(target) {  // NOLINT: implicit, like Ref
    if (auto* object = dynamic_cast<engine::Object*>(target)) id_ = object->Id();
  }
  T* Get() const {
    if (target_ == nullptr) return nullptr;
    if (!id_.IsNone() && engine::ObjectTable::Resolve(id_) == nullptr) return nullptr;
    return target_;
  }

 private:
  T* target_ = nullptr;
  engine::ObjectId id_;
};

class InputLinks {
 public:
  static void SetGamepadPointer(GamepadPointerSwitch* pointer);
  // None when nothing is installed or the installed object was destroyed.
  static GamepadPointerSwitch* GamepadPointer();
  static void SetHandheldQuery(HandheldQuery* query);
  // False when nothing is installed.
  static bool IsHandheld();
  static void Reset();
};

}  // namespace gamecore
