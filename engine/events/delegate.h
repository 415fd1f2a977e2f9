// A callback that can be compared: two delegates are equal when they call the same function on
// the same object. A target that is an engine object is skipped once it is destroyed. An empty
// delegate with a result answers a value-initialised result; callers test IsTargetAlive first.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  // A free function; equal to any delegate of the same function.
  Delegate(R (*function)(Args...)) : kind_(Kind::Free), free_(function) {}  // NOLINT

  // A member function on a target: Delegate<void(int)>::Member<&Foo::OnValue>(this).
  // An engine-object target is identified by its id and skipped once destroyed; any other
  // target by its address, and it must leave every event before it dies.
  template <auto Method, class T>
  static Delegate Member(T* target) {
    Delegate d;
    d.invoker_ = &InvokeMember<Method, T>;
    d.target_ = target;
    if constexpr (std::is_base_of_v<Object, T>) {
      d.kind_ = Kind::EngineMember;
      d.targetId_ = target->Id();
    } else {
      d.kind_ = Kind::PlainMember;
    }
    return d;
  }

  // Any callable (a lambda). It gets its own identity: copies of this delegate compare equal to
  // each other and to nothing else.
  template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>)
  static Delegate Lambda(F&& callable) {
    Delegate d;
    d.kind_ = Kind::Callable;
    d.callable_ = std::make_shared<std::function<R(Args...)>>(std::forward<F>(callable));
    return d;
  }
  // Same, but skipped once the engine object `owner` is destroyed.
  template <class F>
  static Delegate Lambda(const Object* owner, F&& callable) {
    Delegate d = Lambda(std::forward<F>(callable));
    d.targetId_ = owner->Id();
    d.ownedCallable_ = true;
    return d;
  }

  bool IsEmpty() const { return kind_ == Kind::None; }
  explicit operator bool() const { return !IsEmpty(); }

  // False once an engine-object target (or a lambda's owner) has been destroyed.
  bool IsTargetAlive() const {
    if (kind_ == Kind::EngineMember || ownedCallable_) {
      return ObjectTable::Resolve(targetId_) != nullptr;
    }
    return kind_ != Kind::None;
  }

  R operator()(Args... args) const {
    switch (kind_) {
      case Kind::None: break;
      case Kind::Free: return free_(args...);
      case Kind::EngineMember:
      case Kind::PlainMember: return invoker_(target_, args...);
      case Kind::Callable: return (*callable_)(args...);
    }
    return R();
  }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
      case Kind::None: return true;
      case Kind::Free: return a.free_ == b.free_;
      case Kind::EngineMember: return a.invoker_ == b.invoker_ && a.targetId_ == b.targetId_;
      case Kind::PlainMember: return a.invoker_ == b.invoker_ && a.target_ == b.target_;
      case Kind::Callable: return a.callable_ == b.callable_;
    }
    return false;
  }

 private:
  enum class Kind : unsigned char { None, Free, EngineMember, PlainMember, Callable };
  using Invoker = R (*)(void*, Args...);

  template <auto Method, class T>
  static R InvokeMember(void* target, Args... args) {
    return (static_cast<T*>(target)->*Method)(args...);
  }

  Kind kind_ = Kind::None;
  bool ownedCallable_ = false;
  R (*free_)(Args...) = nullptr;
  Invoker invoker_ = nullptr;
  void* target_ = nullptr;
  ObjectId targetId_;
  std::shared_ptr<std::function<R(Args...)>> callable_;
};

}  // namespace engine
