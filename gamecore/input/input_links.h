// The input library's seam to the platform's handheld question, which the platform wiring
// installs (without one the platform is not handheld), and a non-owning interface reference.
#pragma once

#include "engine/core/object.h"

namespace gamecore {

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
  static void SetHandheldQuery(HandheldQuery* query);
  // False when nothing is installed.
  static bool IsHandheld();
  static void Reset();
};

}  // namespace gamecore
