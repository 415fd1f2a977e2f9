// Engine objects and the handles that name them: one process-wide table of slots, each with a
// generation that only grows, so a handle to a destroyed object never resolves again.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Identity of an engine object: a slot in the object table plus the generation the slot had
// when the object was made. Generation 0 is "none".
struct ObjectId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;

  constexpr bool IsNone() const { return generation == 0; }
  friend constexpr bool operator==(ObjectId, ObjectId) = default;
  friend constexpr auto operator<=>(ObjectId, ObjectId) = default;
};

struct ObjectIdHash {
  std::size_t operator()(ObjectId id) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.slot);
  }
};

// Thrown when an absent handle is dereferenced.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object;

// The table behind every handle. Slots live in fixed blocks that never move, and the slot's
// generation and pointer are atomics, so another thread may resolve a handle while the main
// thread creates objects. Creating and freeing slots is main-thread work.
class ObjectTable {
 public:
  static constexpr std::uint32_t kBlockSize = 1024;
  static constexpr std::uint32_t kMaxBlocks = 4096;

  static ObjectId Register(Object* object);
  // The object stops resolving at once; the slot is reused later with a newer generation.
  static void Unregister(ObjectId id);
  static Object* Resolve(ObjectId id);
  // Number of objects registered and not yet unregistered.
  static std::size_t LiveCount();
  // Calls fn for every live object (main thread only; fn must not create or remove objects).
  static void ForEachLive(const std::function<void(Object&)>& fn);
};

// Base of game objects, components and other engine-owned things (assets).
class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Readable class name for logs ("HexTile").
  std::string TypeName() const;
  // How logs name this object: "Name (Type)" unless a subclass says more.
  virtual std::string DescribeForLog() const;

 private:
  ObjectId id_;
  std::string name_;
};

// Demangled name of a type, for logs.
std::string DemangleTypeName(const char* mangled);

// A weak handle to an engine object. Reads absent once the object is destroyed; `==` is the
// engine's equality (both absent, or both the same live object); containers key by Id().
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit like the engine's object references
    if (object != nullptr) {
      id_ = AsObject(object)->Id();
      ptr_ = object;
    }
  }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : Ref(other.Get()) {
    if (other.Get() == nullptr) id_ = other.Id();
  }

  // The live object, or nullptr when absent.
  T* Get() const {
    if (id_.IsNone()) return nullptr;
    return ObjectTable::Resolve(id_) != nullptr ? ptr_ : nullptr;
  }
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }

  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  // Identity for containers: stays the same after the object dies.
  ObjectId Id() const { return id_; }
  void Reset() {
    id_ = {};
    ptr_ = nullptr;
  }

  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    const bool aliveA = a.IsAlive();
    const bool aliveB = b.IsAlive();
    if (!aliveA || !aliveB) return aliveA == aliveB;
    return a.Id() == b.Id();
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

 private:
  static const Object* AsObject(const T* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return object;
    } else {
      auto* base = dynamic_cast<const Object*>(object);
      if (base == nullptr) throw std::logic_error("Ref to a type that is not an engine object");
      return base;
    }
  }
  T* Checked() const {
    T* object = Get();
    if (object == nullptr) {
      throw MissingReferenceError("The object of type '" + DemangleTypeName(typeid(T).name()) +
                                  "' has been destroyed or was never assigned.");
    }
    return object;
  }

  ObjectId id_;
  T* ptr_ = nullptr;
};

struct RefHash {
  template <class T>
  std::size_t operator()(const Ref<T>& ref) const noexcept {
    return ObjectIdHash{}(ref.Id());
  }
};

// Engine-equality test for a raw pointer that may point at an object being torn down.
inline bool IsAlive(const Object* object) {
  return object != nullptr && ObjectTable::Resolve(object->Id()) == object;
}

}  // namespace engine
