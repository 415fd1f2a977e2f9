// HintPanel: showing a hint, its fade routine and its help glyphs.
#include "gamecore/hud/hint_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "gamecore/economy/objective_base.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/hud/hud_glyphs.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/pause_menu.h"

namespace gamecore {
namespace {

// Shows one hint at a time and fades it by writing the same alpha to the images and texts
// collected on wake. Show fills the panel, publishes the hint's help page and starts ShowRoutine
// with a fresh generation number. The routine's timers advance only in frames where gameplay is
// the top input context, so an open menu pauses the hint. A routine that reaches its end clears
// the help page, hides the panel and asks the registry for the next announcement.
bool GameplayOnTop() { return InputContextStack::GetCurrent() == InputContext::Gameplay; }

}  // namespace

void HintPanel::Awake() {
  for (engine::ui::Image* image : GetGameObject().GetComponentsInChildren<engine::ui::Image>(true)) {
    FadeImages.emplace_back(image);
  }
  for (engine::ui::Text* text : GetGameObject().GetComponentsInChildren<engine::ui::Text>(true)) {
    FadeTexts.emplace_back(text);
  }
}

void HintPanel::OnEnable() {
  RefreshGlyphs();
  bindingsSubscription_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&HintPanel::RefreshGlyphs>(this));
}

void HintPanel::OnDisable() { bindingsSubscription_ = engine::Subscription(); }

void HintPanel::Show(ObjectiveBase& hint) {
  if (engine::ui::Text* t = TitleText.Get()) t->SetText(hint.GetTitle());
  if (engine::ui::Text* b = BodyText.Get()) b->SetText(hint.GetText());
  GetGameObject().SetActive(true);
  PauseMenu::SetLastHintPage(hint.GetHelpPage());
  // Incrementing first retires the older routine: if routine 4 is running, this Show takes 5, and
  // routine 4 fails its next check and ends without hiding the panel or advancing the queue.
  const std::uint64_t generation = ++generation_;
  CoroutineRunner::Run(ShowRoutine(engine::Ref<HintPanel>(this), generation));
}

void HintPanel::SetAlpha(float alpha) {
  for (const auto& image : FadeImages) {
    if (engine::ui::Image* i = image.Get()) {
      // Only alpha is replaced, so each graphic keeps its own colour.
      engine::Color c = i->GetColor();
      c.a = alpha;
      i->SetColor(c);
    }
  }
  for (const auto& text : FadeTexts) {
    if (engine::ui::Text* t = text.Get()) {
      engine::Color c = t->GetColor();
      c.a = alpha;
      t->SetColor(c);
    }
  }
}

void HintPanel::RefreshGlyphs() {
  const bool pad = HudGlyphs::IsGamepad();
  if (engine::ui::Image* glyph = HelpGlyph.Get()) {
    glyph->SetSprite(pad ? HudGlyphs::Pad(LogicalButton::RightTrigger) : HudGlyphs::BindingKey(KeyBinding::HelpBook));
  }
  if (engine::ui::Image* glyph = HelpPadGlyph.Get()) {
    glyph->SetSprite(HudGlyphs::Pad(LogicalButton::West));
    glyph->GetGameObject().SetActive(pad);
  }
}

engine::Coroutine HintPanel::ShowRoutine(engine::Ref<HintPanel> panel, std::uint64_t generation) {
  // A destroyed panel ends the routine (nothing further is observable of it); so does a newer
  // Show, whose own routine has taken over the panel and the queue.
  auto live = [&]() -> HintPanel* {
    HintPanel* p = panel.Get();
    return p != nullptr && p->generation_ == generation ? p : nullptr;
  };
  if (HintPanel* p = live()) {
    p->SetAlpha(0.0f);
  } else {
    co_return;
  }
  float timer = kFadeInSeconds;
  while (timer > 0.0f) {
    co_await engine::NextFrame();
    HintPanel* p = live();
    if (p == nullptr) co_return;
    if (!GameplayOnTop()) continue;
    timer -= engine::Time::UnscaledDeltaTime();
    // This works as a fraction because the fade lasts one second: 0.25 s left gives alpha 0.75. A
    // long last frame can overshoot 1, which the exact value after the loop corrects.
    p->SetAlpha(1.0f - timer);
  }
  // Nothing suspends between the loop's last check and this call, so live() cannot be null here.
  live()->SetAlpha(1.0f);
  timer = kHoldSeconds;
  while (timer > 0.0f) {
    co_await engine::NextFrame();
    if (live() == nullptr) co_return;
    if (GameplayOnTop()) timer -= engine::Time::UnscaledDeltaTime();
  }
  timer = kFadeOutSeconds;
  while (timer > 0.0f) {
    co_await engine::NextFrame();
    HintPanel* p = live();
    if (p == nullptr) co_return;
    if (!GameplayOnTop()) continue;
    timer -= engine::Time::UnscaledDeltaTime();
    p->SetAlpha(timer);
  }
  HintPanel* p = live();
  p->SetAlpha(0.0f);
  PauseMenu::SetLastHintPage(0);
  p->GetGameObject().SetActive(false);
  // The queue advances last: a Show started from it activates the panel and publishes a page,
  // which the lines above would undo if they ran afterwards.
  ObjectiveRegistry::NextAnnouncement();
}

}  // namespace gamecore
