// HintPanel: the HUD's hint box that announces objectives one at a time: title and text, a
// fade in, a hold and a fade out on unscaled time that runs only while gameplay is on top, then
// the next objective of the registry's announcement queue. While a hint shows it publishes the
// hint's help-book page for the pause menu. The routine runs on the shared coroutine runner, so
// hiding the panel does not stop it; it checks the panel at each stage boundary. Main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class ObjectiveBase;

class HintPanel : public engine::Component {
 public:
  static constexpr float kFadeInSeconds = 1.0f;
  static constexpr float kHoldSeconds = 6.0f;
  static constexpr float kFadeOutSeconds = 1.0f;

  engine::Ref<engine::ui::Text> TitleText;
  engine::Ref<engine::ui::Text> BodyText;
  engine::Ref<engine::ui::Image> HelpGlyph;
  engine::Ref<engine::ui::Image> HelpPadGlyph;  // gamepad presentation only
  // Every Image and Text in the panel's hierarchy, inactive ones included; filled on wake.
  std::vector<engine::Ref<engine::ui::Image>> FadeImages;
  std::vector<engine::Ref<engine::ui::Text>> FadeTexts;

  // Title and text of the objective, the panel shown, the help page published, and a new show
  // routine in place of the one running (a routine left running after the objectives were
  // cleared would otherwise hide this hint early and drop it from the queue).
  void Show(ObjectiveBase& hint);
  void SetAlpha(float alpha);
  void RefreshGlyphs();

  // The routine of one hint; it ends early once a newer Show replaced it.
  static engine::Coroutine ShowRoutine(engine::Ref<HintPanel> panel, std::uint64_t generation);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t generation_ = 0;  // the Show whose routine may run
  engine::Subscription bindingsSubscription_;
};

}  // namespace gamecore
