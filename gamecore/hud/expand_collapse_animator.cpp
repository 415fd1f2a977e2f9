// The expand/collapse scale animation.
#include "gamecore/hud/expand_collapse_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"

namespace gamecore {
namespace {

// Scales the object between its base and its grown size by way of one number, Progress. Open and
// Close start a coroutine that moves Progress a step per frame, or jump to the end when the
// duration is 0 or the object is inactive; every path sets the scale through ApplyProgress. State
// decides whether a routine goes on, and routineSerial_ tells it whether the stored handle is
// still its own.
float StepOf(float duration) { return duration != 0.0f ? engine::Time::DeltaTime() / duration : 1.0f; }

}  // namespace

void ExpandCollapseAnimator::Awake() { CaptureBaseScale(); }

void ExpandCollapseAnimator::CaptureBaseScale() {
  // Outside the closed state the local scale may already include growth, and taking it as the base
  // would make the object larger with each round.
  if (State == kClosed) BaseScale = GetTransform().LocalScale();
}

void ExpandCollapseAnimator::ApplyProgress(float t) {
  // std::clamp would pass NaN through, because every comparison with it is false.
  t = std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
  Progress = t;
  // A base of 1 with GrowFactor 0.25 gives 1.125 at t = 0.5 and 1.25 at t = 1.
  GetTransform().SetLocalScale(BaseScale + BaseScale * (t * GrowFactor));
}

// During an animation only the base is stored; the routine's next step applies it.
void ExpandCollapseAnimator::SetBaseScale(engine::Vector3 scale) {
  BaseScale = scale;
  if (State == kOpen) {
    ApplyProgress(1.0f);
  } else if (State == kClosed) {
    ApplyProgress(0.0f);
  }
}

void ExpandCollapseAnimator::OpenImmediately() {
  StopRoutine();
  // Must come before State changes, since the capture does nothing unless the object is closed.
  CaptureBaseScale();
  State = kOpen;
  ApplyProgress(1.0f);
  OnChanged.Raise(true);
}

void ExpandCollapseAnimator::Open(float duration) {
  if (duration == 0.0f || !GetGameObject().ActiveInHierarchy()) {
    OpenImmediately();
    return;
  }
  // Set before the routine starts, because OpenRoutine ends at once in any other state.
  State = kOpening;
  StopRoutine();
  Routine = StartCoroutine(OpenRoutine(duration, ++routineSerial_));
}

void ExpandCollapseAnimator::CloseImmediately() {
  StopRoutine();
  State = kClosed;
  ApplyProgress(0.0f);
  OnChanged.Raise(false);
}

void ExpandCollapseAnimator::Close(float duration) {
  if (duration == 0.0f || !GetGameObject().ActiveInHierarchy()) {
    CloseImmediately();
    return;
  }
  State = kClosing;
  StopRoutine();
  Routine = StartCoroutine(CloseRoutine(duration, ++routineSerial_));
}

void ExpandCollapseAnimator::SetOpen(bool silent) {
  State = kOpen;
  ApplyProgress(1.0f);
  if (!silent) OnChanged.Raise(true);
}

void ExpandCollapseAnimator::SetClosed(bool silent) {
  State = kClosed;
  ApplyProgress(0.0f);
  if (!silent) OnChanged.Raise(false);
}

void ExpandCollapseAnimator::StopRoutine() {
  if (Routine.IsRunning()) StopCoroutine(Routine);
  Routine = {};
}

engine::Coroutine ExpandCollapseAnimator::OpenRoutine(float duration, unsigned serial) {
  if (State != kOpening) co_return;
  co_await engine::NextFrame();
  while (true) {
    // Steps continue from the present Progress, so opening after a close stopped at 0.4 needs only
    // 0.6 of the duration.
    ApplyProgress(Progress + StepOf(duration));
    if (Progress >= 1.0f) {
      State = kOpen;
      ApplyProgress(1.0f);
      OnChanged.Raise(true);
    }
    // Read again after OnChanged, whose listeners may have changed State.
    if (State != kOpening) break;
    co_await engine::NextFrame();
  }
  // A listener of OnChanged may have started the next routine already; that one stays.
  if (serial == routineSerial_) Routine = {};
}

engine::Coroutine ExpandCollapseAnimator::CloseRoutine(float duration, unsigned serial) {
  if (State != kClosing) co_return;
  co_await engine::NextFrame();
  while (true) {
    // Mirrors OpenRoutine: a frame of 0.02 seconds with a duration of 0.5 lowers Progress by 0.04.
    ApplyProgress(Progress - StepOf(duration));
    if (Progress <= 0.0f) {
      State = kClosed;
      ApplyProgress(0.0f);
      OnChanged.Raise(false);
    }
    if (State != kClosing) break;
    co_await engine::NextFrame();
  }
  // A listener of OnChanged may have started the next routine already; that one stays.
  if (serial == routineSerial_) Routine = {};
}

}  // namespace gamecore
