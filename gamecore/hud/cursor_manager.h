// Chooses the look of the software cursor: keeps one counter per request kind (1 to 6) and
// moves between nine visual states, states 4, 6 and 8 animated. It only swaps the sprite of
// SoftwareCursor's image; without a cursor, counters and states still change.
//
// Each request operation evaluates the transition rules once (one step per call), and only
// while a VirtualPointerInput instance lives; without one, requests are counted and the
// picture changes at the next evaluation that finds one.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace gamecore {

class CursorManager : public engine::Component {
 public:
  using Frames = std::vector<engine::Ref<engine::ui::Sprite>>;

  // Frames per second of the animated states 4, 6 and 8 (50 / 7).
  static constexpr float kAnimatedFrameRate = 7.142857f;

  // The manager that woke last; none before.
  static CursorManager* Instance();

  int RequestedState = 0;
  int CurrentState = 0;
  Frames CurrentFrames;
  // Set in the scene (0 when not set); the animated states set it.
  float FrameRate = 0.0f;
  // Unscaled time at which the current animation cycle started.
  float AnimationStart = 0.0f;
  Frames State1Frames, State2Frames, State3Frames, State4Frames, State5Frames, State6Frames, State7Frames,
      State8Frames, State9Frames;
  int RequestCount1 = 0, RequestCount2 = 0, RequestCount3 = 0, RequestCount4 = 0, RequestCount5 = 0,
      RequestCount6 = 0;

  // Counts a request of kind 1 to 6 (others count nothing), then ApplyState.
  void AddRequest(int kind);
  // Takes one request of kind 1 to 6 back (never below 0), then ApplyState.
  void RemoveRequest(int kind);
  void ClearKind2Requests();
  void SetState(int state);
  int GetRequestedState() const { return RequestedState; }
  // One step of the transition rules and the change of the shown state.
  void ApplyState();

  static void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  int* Counter(int kind);
  const Frames* FramesOf(int state) const;
  // Writes sprite into the software cursor's image when both live.
  static void ShowSprite(engine::ui::Sprite* sprite);
  static float Now();
};

}  // namespace gamecore
