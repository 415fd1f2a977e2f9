// Bootstrapper: the boot scene's component. It hooks the error reports into the log stream, fixes
// a few engine settings, then runs the boot routine (the other scenes loaded additively one
// after the other, the waits for the stores) beside the intro routine (the splash panels). When
// both are through, the title music starts, the boot scene goes and the title menu's deferred
// behaviours come on. Until the game manager exists it also makes the long-frame correction.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "engine/ui/graphic.h"

namespace gamecore {

struct IntroEntry {
  engine::Ref<engine::GameObject> target;
  // Seconds since the panel was shown.
  float appearTime = 0.0f;
};

struct IntroPanel {
  engine::Ref<engine::GameObject> panel;
  // Seconds of scaled engine time.
  float duration = 0.0f;
  std::vector<IntroEntry> entries;
};

class Bootstrapper : public engine::Component {
 public:
  static constexpr const char* kBootScene = "Boot";
  static constexpr const char* kServicesScene = "Services";
  static constexpr const char* kDataScene = "Data";
  static constexpr const char* kTitleScene = "Title";
  static constexpr const char* kIntroSection = "General";
  static constexpr const char* kIntroSeenKey = "IntroSeen";
  static constexpr int kPlatformConfiguration = 21;

  // The bootstrapper that woke last.
  static Bootstrapper* Instance();

  std::vector<IntroPanel> introPanels;
  engine::Ref<engine::GameObject> introFinishedObject;
  engine::Ref<engine::GameObject> skipPrompt;
  engine::Ref<engine::ui::Image> skipPromptIcon;
  bool loadingFinished = false;

  // The texture-streaming budget for a graphics memory size, both in megabytes.
  static float StreamingBudgetFor(float graphicsMegabytes);

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override { TickUntilGameManager(); }

 private:
  void TickUntilGameManager();
  engine::Coroutine BootRoutine();
  engine::Coroutine IntroRoutine();
};

}  // namespace gamecore
