// Grows its object to an open size (base size x (1 + GrowFactor)) and shrinks it back to its
// base size, at once or over a duration of scaled frame time, and reports each completed
// change on OnChanged (true: open, false: closed).
//
// States: 0 closed, 1 opening, 2 open, 3 closing. Starting an animation stops the previous
// one first, so at most one routine runs; an object inactive in the hierarchy changes at once.
// The animation's first resume takes no step; it halts while the time scale is 0.
#pragma once

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "engine/math/vector3.h"

namespace gamecore {

class ExpandCollapseAnimator : public engine::Component {
 public:
  static constexpr int kClosed = 0;
  static constexpr int kOpening = 1;
  static constexpr int kOpen = 2;
  static constexpr int kClosing = 3;

  engine::Event<bool> OnChanged;
  float GrowFactor = 0.25f;
  // Local scale of the closed object.
  engine::Vector3 BaseScale{1.0f, 1.0f, 1.0f};
  int State = kClosed;
  engine::CoroutineHandle Routine;
  // 0: closed size, 1: open size.
  float Progress = 0.0f;

  // Takes the current local scale as the base, only while closed.
  void CaptureBaseScale();
  // t clamped to [0, 1] (NaN: 1) becomes Progress and the local scale.
  void ApplyProgress(float t);
  void SetBaseScale(engine::Vector3 scale);
  bool IsAnimating() const { return State == kOpening || State == kClosing; }
  void OpenImmediately();
  void Open(float duration);
  void CloseImmediately();
  void Close(float duration);
  // Jump to open or closed without stopping a running routine; silent raises nothing.
  void SetOpen(bool silent);
  void SetClosed(bool silent);
  void StopRoutine();

 protected:
  void Awake() override;

 private:
  engine::Coroutine OpenRoutine(float duration, unsigned serial);
  engine::Coroutine CloseRoutine(float duration, unsigned serial);

  // Numbers the routines started, so a routine that ends clears only its own handle.
  unsigned routineSerial_ = 0;
};

}  // namespace gamecore
