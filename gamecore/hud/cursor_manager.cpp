// The software cursor's look.
#include "gamecore/hud/cursor_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_instance.h"
#include "engine/core/time.h"
#include "gamecore/input/software_cursor.h"
#include "gamecore/input/virtual_pointer_input.h"

namespace gamecore {

// Turns counted cursor requests into a visual state and plays that state's sprites on the software
// cursor. AddRequest, RemoveRequest, ClearKind2Requests and SetState change a counter or the
// wanted state and then call ApplyState, which tests the counters against the rules of the current
// state and, on a change, takes over the new state's frame list. Update picks a frame from that
// list by unscaled time, so the animation does not depend on the time scale.
CursorManager* CursorManager::Instance() { return engine::SceneInstance<CursorManager>::Get(); }
void CursorManager::Reset() { engine::SceneInstance<CursorManager>::Reset(); }

void CursorManager::Awake() { engine::SceneInstance<CursorManager>::Claim(this); }

float CursorManager::Now() { return static_cast<float>(engine::Time::UnscaledTime()); }

void CursorManager::ShowSprite(engine::ui::Sprite* sprite) {
  SoftwareCursor* cursor = SoftwareCursor::Instance();
  if (cursor == nullptr) return;
  if (engine::ui::Image* image = cursor->CursorImage.Get()) image->SetSprite(sprite);
}

int* CursorManager::Counter(int kind) {
  switch (kind) {
    case 1: return &RequestCount1;
    case 2: return &RequestCount2;
    case 3: return &RequestCount3;
    case 4: return &RequestCount4;
    case 5: return &RequestCount5;
    case 6: return &RequestCount6;
    default: return nullptr;
  }
}

const CursorManager::Frames* CursorManager::FramesOf(int state) const {
  switch (state) {
    case 1: return &State1Frames;
    case 2: return &State2Frames;
    case 3: return &State3Frames;
    case 4: return &State4Frames;
    case 5: return &State5Frames;
    case 6: return &State6Frames;
    case 7: return &State7Frames;
    case 8: return &State8Frames;
    case 9: return &State9Frames;
    default: return nullptr;
  }
}

void CursorManager::Start() {
  // Shown directly because ApplyState below returns early without a VirtualPointerInput;
  // CurrentState then stays as it was and the wanted state 1 waits for a later call.
  if (!State1Frames.empty()) ShowSprite(State1Frames.front().Get());
  CurrentFrames = State1Frames;
  RequestedState = 1;
  AnimationStart = Now();
  ApplyState();
}

void CursorManager::AddRequest(int kind) {
  // Kind 2 is counted as well, so that ClearKind2Requests and the rules that read it act.
  if (int* counter = Counter(kind)) ++*counter;
  ApplyState();
}

void CursorManager::RemoveRequest(int kind) {
  if (int* counter = Counter(kind); counter != nullptr && *counter > 0) --*counter;
  ApplyState();
}

void CursorManager::ClearKind2Requests() {
  RequestCount2 = 0;
  ApplyState();
}

void CursorManager::SetState(int state) {
  RequestedState = state;
  ApplyState();
}

// The rules look at CurrentState, not at the state asked for, and one that fires overwrites
// RequestedState. In state 1 with RequestCount1 at 1, SetState(3) therefore ends in state 2.
void CursorManager::ApplyState() {
  if (VirtualPointerInput::Instance() == nullptr) return;
  const int c1 = RequestCount1, c2 = RequestCount2, c3 = RequestCount3, c5 = RequestCount5, c6 = RequestCount6;
  switch (CurrentState) {
    case 1:
      if (c1 > 0 || c2 > 0 || c5 > 0) RequestedState = 2;
      break;
    case 2:
      if (c1 == 0 && c2 == 0 && c5 == 0) RequestedState = 1;
      break;
    case 3:
      // States 3 and 4 form a pair, as do 5 and 6: the animated one needs its own request kind and
      // no request of kind 5 or 6.
      if (c3 > 0 && c5 == 0 && c6 == 0) RequestedState = 4;
      break;
    case 4:
      if (c3 == 0 || c5 > 0 || c6 > 0) RequestedState = 3;
      break;
    case 5:
      if (c2 > 0 && c5 == 0 && c6 == 0) RequestedState = 6;
      break;
    case 6:
      if (c2 == 0 || c5 > 0 || c6 > 0) RequestedState = 5;
      break;
    case 7:
    case 9:
      if (c3 > 0 && c5 == 0 && c6 == 0) RequestedState = 8;
      break;
    case 8:
      // The blocking kinds are tested first, so when RequestCount3 drops to 0 while kind 5 is
      // held, the state becomes 7 and not 9.
      if (c5 > 0 || c6 > 0) {
        RequestedState = 7;
      } else if (c3 == 0) {
        RequestedState = 9;
      }
      break;
    default:
      break;
  }
  // Leaving here when nothing changed keeps a running animation from restarting on each further
  // request.
  if (RequestedState == CurrentState) return;
  CurrentState = RequestedState;
  const Frames* frames = FramesOf(CurrentState);
  // A state outside 1 to 9 still becomes current, but the previous picture and frames stay.
  if (frames == nullptr) return;
  if (!frames->empty()) ShowSprite(frames->front().Get());
  CurrentFrames = *frames;
  if (CurrentState == 4 || CurrentState == 6 || CurrentState == 8) {
    FrameRate = kAnimatedFrameRate;
    AnimationStart = Now();
  }
}

void CursorManager::Update() {
  const std::size_t count = CurrentFrames.size();
  // With fewer than two frames there is nothing to play, and for an empty list count - 1 would
  // wrap around.
  if (count < 2) return;
  float elapsed = Now() - AnimationStart;
  // The cycle spans the steps between frames, not the frames: 8 frames at 7.142857 per second give
  // 7 steps, about 0.98 seconds.
  const float period = static_cast<float>(count - 1) / FrameRate;
  if (elapsed > period) {
    // Moving the start by one period, instead of setting it to now, carries the remainder into the
    // next cycle.
    AnimationStart += period;
    elapsed -= period;
  }
  // Only a rate of exactly zero is below the smallest denormal. The period above is then infinite,
  // so no cycle has been subtracted.
  if (std::fabs(FrameRate) < std::numeric_limits<float>::denorm_min()) return;
  // nearbyint rounds halves to even under the default rounding mode.
  const float position = std::nearbyint(elapsed * FrameRate);
  // One call subtracts at most one period, so after a long stall the position can lie past the
  // end; the last frame is shown until the start has caught up.
  const std::size_t index = std::min(count - 1, static_cast<std::size_t>(std::max(0.0f, position)));
  ShowSprite(CurrentFrames[index].Get());
}

}  // namespace gamecore
