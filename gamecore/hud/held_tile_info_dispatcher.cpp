// HeldTileInfoDispatcher: the info action, the popup by tile kind and the held-tile prompts.
#include "gamecore/hud/held_tile_info_dispatcher.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/hud/feature_detail_popup.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/hud_glyphs.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/general_settings_panel.h"

namespace gamecore {
namespace {

// Null both without a placement controller and with an empty hand; callers treat the two alike.
HexTile* HeldTile() {
  const PlacementController* placement = PlacementController::Instance();
  return placement != nullptr ? placement->HeldTile.Get() : nullptr;
}

void SetActive(const engine::Ref<engine::ui::Image>& image, bool active) {
  if (engine::ui::Image* i = image.Get()) i->GetGameObject().SetActive(active);
}

void SetSprite(const engine::Ref<engine::ui::Image>& image, engine::ui::Sprite* sprite) {
  if (engine::ui::Image* i = image.Get()) i->SetSprite(sprite);
}

template <class T>
T& RequirePopup(const engine::Ref<T>& field) {
  T* popup = field.Get();
  if (popup == nullptr) throw std::runtime_error("HeldTileInfoDispatcher: the HUD has no popup for the held tile");
  return *popup;
}

}  // namespace

// ShowInfoFor relies on this range: its switch names kinds 0 to 2 and leaves kind 3 to the default
// branch. Widening the range without adding a case would give new kinds the popup for kind 3.
bool HeldTileInfoDispatcher::HasInfo(const HexTile* tile) {
  return tile != nullptr && tile->kind >= 0 && tile->kind <= 3;
}

void HeldTileInfoDispatcher::HidePopup(InfoPopup& popup) { popup.Hide(); }

InfoPopup* HeldTileInfoDispatcher::ShowInfoFor(HexTile* tile) {
  if (!HasInfo(tile)) return nullptr;
  // Comes before the HUD, popup and component lookups, so if one of them throws, the previous
  // popup is already hidden and no new one is shown.
  InfoPopup::HideCurrent();
  GameHud* hud = GameHud::Instance();
  if (hud == nullptr) throw std::runtime_error("HeldTileInfoDispatcher: no HUD");
  switch (tile->kind) {
    case 0: {
      HostDetailPopup& popup = RequirePopup(hud->HostPopup);
      // The popup describes the upgrade host found under the tile, not the tile itself. It is
      // looked up before Show, so a tile without one throws and the popup stays untouched.
      UpgradeHost* host = tile->GetGameObject().GetComponentInChildren<UpgradeHost>(false);
      if (host == nullptr) throw engine::MissingReferenceError("HeldTileInfoDispatcher: the held tile has no upgrade host");
      popup.Show(*host);
      return &popup;
    }
    case 1: {
      FeatureDetailPopup& popup = RequirePopup(hud->FeaturePopup);
      TileFeature* feature = tile->GetGameObject().GetComponentInChildren<TileFeature>(false);
      if (feature == nullptr) throw engine::MissingReferenceError("HeldTileInfoDispatcher: the held tile has no feature");
      popup.Show(*feature);
      return &popup;
    }
    case 2: {
      TextInfoPopupA& popup = RequirePopup(hud->HeldTilePopupA);
      popup.Show();
      return &popup;
    }
    // Only kind 3 gets here, because HasInfo has turned away everything outside 0 to 3.
    default: {
      TextInfoPopupB& popup = RequirePopup(hud->HeldTilePopupB);
      popup.Show();
      return &popup;
    }
  }
}

void HeldTileInfoDispatcher::OnEnable() {
  RefreshGlyphs();
  bindingsSubscription_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&HeldTileInfoDispatcher::RefreshGlyphs>(this));
  settingsSubscription_ = GeneralSettingsPanel::HintsOptionChanged().Subscribe(
      engine::Delegate<void()>::Member<&HeldTileInfoDispatcher::RefreshVisibility>(this));
  // Has to follow RefreshGlyphs, which switches the wheel glyph by input device alone. This call
  // narrows that to a turnable held tile with the hint option on.
  RefreshVisibility();
}

void HeldTileInfoDispatcher::OnDisable() {
  // Both delegates point at this component, so they are dropped while it is disabled; OnEnable
  // subscribes again and refreshes to catch up on changes made in between.
  bindingsSubscription_ = engine::Subscription();
  settingsSubscription_ = engine::Subscription();
}

void HeldTileInfoDispatcher::Update() {
  HexTile* held = HeldTile();
  if (!HasInfo(held)) return;
  const KeyPair& keys = KeyBindings::Current(KeyBinding::HeldTileInfo);
  // Views both keys of the binding as one list, so either of them triggers the action.
  const std::span<const InputKey> infoKeys(keys.data(), keys.size());
  // The press is tested first: if a press and a release fall in the same frame, the popup is
  // opened and the release branch is skipped.
  if (InputState::WasAnyKeyPressed(infoKeys) || InputState::WasPressed(LogicalButton::LeftTrigger)) {
    ShownPopup = ShowInfoFor(held);
  } else if (InputState::WasAnyKeyReleased(infoKeys) ||
             InputState::WasPlayerReleased(InputPlayer::First, LogicalButton::LeftTrigger)) {
    // ShownPopup can be empty here, for instance when the key went down before a tile was in hand,
    // and then there is nothing to hide.
    if (InfoPopup* popup = ShownPopup.Get()) HidePopup(*popup);
    // Forgetting the popup keeps a later release from hiding it again after something else has
    // opened it.
    ShownPopup.Reset();
  }
}

void HeldTileInfoDispatcher::RefreshGlyphs() {
  const bool pad = HudGlyphs::IsGamepad();
  SetSprite(RotateLeftGlyph,
            pad ? HudGlyphs::Pad(LogicalButton::LeftShoulder) : HudGlyphs::BindingKey(KeyBinding::RotateClockwise));
  SetSprite(RotateRightGlyph, pad ? HudGlyphs::Pad(LogicalButton::RightShoulder)
                                  : HudGlyphs::BindingKey(KeyBinding::RotateCounterClockwise));
  const InputIconLibrary* icons = InputIconLibrary::Instance();
  // Without an icon library the wheel image gets a null sprite, while the code around it carries
  // on.
  SetSprite(WheelGlyph, icons != nullptr ? icons->KeyExtraSprite1() : nullptr);
  SetActive(WheelGlyph, !pad);
  SetSprite(InfoGlyph, pad ? HudGlyphs::Pad(LogicalButton::LeftTrigger) : HudGlyphs::BindingKey(KeyBinding::HeldTileInfo));
}

void HeldTileInfoDispatcher::RefreshVisibility() {
  const HexTile* held = HeldTile();
  const bool prompts = GeneralSettingsPanel::ShowCellHints();
  // Kind 0 cannot be turned, so it shows the info glyph alone. Kinds 1 to 3 show the rotate glyphs
  // as well, and an empty hand hides all four.
  const bool turnable = held != nullptr && held->kind != 0;
  SetActive(RotateLeftGlyph, turnable && prompts);
  SetActive(RotateRightGlyph, turnable && prompts);
  SetActive(WheelGlyph, !HudGlyphs::IsGamepad() && turnable && prompts);
  // Update does not call this method. It runs on enable and when the hint option changes, so a
  // change of held tile appears in the prompts only after another call.
  SetActive(InfoGlyph, HasInfo(held) && prompts);
}

}  // namespace gamecore
