// GameHud: the speed buttons, labels, prompt glyphs, redraw counter and the popup close.
#include "gamecore/hud/game_hud.h"

#include <string>

#include "engine/core/scene_instance.h"
#include "engine/input/key.h"
#include "engine/ui/button.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/hud_glyphs.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/menus/controls_settings_panel.h"

namespace gamecore {
namespace {

// An image reference that yields null is skipped, so a HUD without that image still refreshes the
// rest. The sprite itself is not checked and may be passed on as null.
void SetSprite(const engine::Ref<engine::ui::Image>& image, engine::ui::Sprite* sprite) {
  if (engine::ui::Image* target = image.Get()) target->SetSprite(sprite);
}

void SetObjectActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

engine::ui::Sprite* Pick(const std::array<engine::Ref<engine::ui::Sprite>, 2>& sprites, bool current) {
  return sprites.at(current ? 1 : 0).Get();
}

}  // namespace

GameHud* GameHud::Instance() { return engine::SceneInstance<GameHud>::Get(); }

void GameHud::Reset() { engine::SceneInstance<GameHud>::Reset(); }

void GameHud::Awake() {
  engine::SceneInstance<GameHud>::Claim(this);
  // The three subscriptions report later changes only, so the refresh calls below draw the state
  // that already holds when the HUD wakes.
  speedSubscription_ = GameClock::SpeedChanged().Subscribe(
      engine::Delegate<void()>::Member<&GameHud::RefreshSpeedButtons>(this));
  languageSubscription_ = GlobalEvents::LanguageChanged().Subscribe(
      engine::Delegate<void()>::Member<&GameHud::RefreshLabels>(this));
  bindingsSubscription_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&GameHud::RefreshGlyphs>(this));
  RefreshLabels();
  RefreshGlyphs();
  RefreshSpeedButtons();
  using Click = engine::Delegate<void()>;
  // The order must match SpeedButtons, because the loop below pairs the two by index: clicks[0]
  // goes to the pause image and clicks[2] to the double speed image.
  const Click clicks[3] = {Click::Member<&GameHud::OnPauseClicked>(this),
                           Click::Member<&GameHud::OnNormalSpeedClicked>(this),
                           Click::Member<&GameHud::OnDoubleSpeedClicked>(this)};
  for (std::size_t i = 0; i < SpeedButtons.size(); ++i) {
    engine::ui::Image* image = SpeedButtons[i].Get();
    // SpeedButtons holds images, since the refresh swaps their sprites; the Button is looked up on
    // the same object. A slot without an image or Button is passed over and the other slots are
    // still bound.
    engine::ui::Button* button = image != nullptr ? image->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (button != nullptr) button->OnClick().Add(clicks[i]);
  }
  if (engine::GameObject* redraw = RedrawButton.Get()) {
    if (auto* button = redraw->GetComponentInChildren<engine::ui::Button>(false)) {
      // OnRedrawClicked is static, so this delegate carries no HUD pointer, unlike the speed
      // clicks above, which are bound to this.
      button->OnClick().Add(Click(&GameHud::OnRedrawClicked));
    }
  }
}

void GameHud::OnDestroy() {
  // The delegates behind these subscriptions point at this HUD. Assigning an empty subscription
  // drops each one, so that a later speed, language or binding event does not call into a
  // destroyed object.
  speedSubscription_ = engine::Subscription();
  languageSubscription_ = engine::Subscription();
  bindingsSubscription_ = engine::Subscription();
  engine::SceneInstance<GameHud>::Release(this);
}

void GameHud::RefreshUndoCounter() {
  GameHud* hud = Instance();
  if (hud == nullptr) return;
  LevelStore* store = LevelStore::Instance();
  // A missing store and a missing record are treated alike: the counter then reads as 0 redraws
  // instead of keeping the number of an earlier level.
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  if (engine::ui::Text* text = hud->RedrawCountText.Get()) {
    text->SetText(hud_names::FormatRedrawCount(record != nullptr ? record->redraws : 0));
  }
  // Visibility follows the level's permission and not the count written above, so this line does
  // not hide the button merely because the counter shows 0.
  SetObjectActive(hud->RedrawButton.Get(), PlacementController::IsRedrawAllowedInLevel());
}

void GameHud::CloseCurrentPopup() { InfoPopup::HideCurrent(); }

void GameHud::OnRedrawClicked() {
  if (PlacementController* placement = PlacementController::Instance()) placement->RedrawTile();
}

// Compares the clock with 0, the normal speed and twice the normal speed. With a normal speed of
// 1.5 the third button is marked at 3.0. At a speed that matches none of them, all three buttons
// get their element 0 sprite.
void GameHud::RefreshSpeedButtons() {
  const float normal = GameClock::NormalSpeed();
  const bool paused = GameClock::IsSpeed(0.0f);
  const bool atNormal = GameClock::IsSpeed(normal);
  const bool atDouble = GameClock::IsSpeed(normal * 2.0f);
  SetSprite(SpeedButtons.at(0), Pick(PauseSprites, paused));
  SetSprite(SpeedButtons.at(1), Pick(NormalSpeedSprites, atNormal));
  SetSprite(SpeedButtons.at(2), Pick(DoubleSpeedSprites, atDouble));
}

void GameHud::RefreshLabels() {
  if (engine::ui::Text* t = FixedLabel1.Get()) t->SetText(Localization::Get(hud_names::kHudLabelKeyA));
  if (engine::ui::Text* t = FixedLabel2.Get()) t->SetText(Localization::Get(hud_names::kHudLabelKeyB));
  if (engine::ui::Text* t = FixedLabel3.Get()) t->SetText(Localization::Get(hud_names::kHudLabelKeyC));
}

void GameHud::RefreshGlyphs() {
  const bool pad = HudGlyphs::IsGamepad();
  // The capture prompt names the fixed key P and does not go through the bindings, so changing a
  // binding leaves it as it is. The redraw and help book prompts look up their current key.
  SetSprite(CaptureGlyph, pad ? HudGlyphs::Pad(LogicalButton::RightStickPress) : HudGlyphs::Key(InputKey::P));
  SetSprite(RedrawGlyph, pad ? HudGlyphs::Pad(LogicalButton::RightTrigger) : HudGlyphs::BindingKey(KeyBinding::Redraw));
  SetObjectActive(RedrawPadGroup.Get(), pad);
  // Set in both presentations without a check, because the group switched just above decides
  // whether the glyph can be seen.
  SetSprite(RedrawPadGlyph, HudGlyphs::Pad(LogicalButton::North));
  SetSprite(HelpBookGlyph,
            pad ? HudGlyphs::Pad(LogicalButton::RightTrigger) : HudGlyphs::BindingKey(KeyBinding::HelpBookObjectives));
  engine::ui::Image* padHelp = HelpBookPadGlyph.Get();
  // GetGameObject returns a reference, so a missing image has to become a null object pointer
  // here, which SetObjectActive then ignores.
  SetObjectActive(padHelp != nullptr ? &padHelp->GetGameObject() : nullptr, pad);
  SetSprite(HelpBookPadGlyph, HudGlyphs::Pad(LogicalButton::RightShoulder));
}

void GameHud::OnPauseClicked() {
  // While paused the click ends here and never reaches TogglePause, so the pause button does not
  // resume the game. Leaving pause goes through the other two buttons.
  if (GameClock::IsSpeed(0.0f)) return;
  if (SessionController* session = SessionController::Instance()) session->TogglePause();
}

void GameHud::OnNormalSpeedClicked() {
  if (GameClock::IsSpeed(GameClock::NormalSpeed())) return;
  SessionController* session = SessionController::Instance();
  if (session == nullptr) return;
  // The session changes speed in steps, so the direction depends on where the clock stands: from 0
  // the way to normal is up, from any other speed it is down.
  if (GameClock::IsSpeed(0.0f)) {
    session->SpeedUp();
  } else {
    session->SpeedDown();
  }
}

void GameHud::OnDoubleSpeedClicked() {
  if (GameClock::IsDoubleSpeed()) return;
  SessionController* session = SessionController::Instance();
  if (session == nullptr) return;
  // From pause two steps are needed, 0 to normal and normal to double. From normal the condition
  // fails and only the second call runs.
  if (GameClock::IsSpeed(0.0f)) session->SpeedUp();
  session->SpeedUp();
}

}  // namespace gamecore
