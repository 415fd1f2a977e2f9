// HeldTileInfoDispatcher: the info action, the popup by tile kind and the held-tile prompts.
#include "gamecore/hud/held_tile_info_dispatcher.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_feature.h"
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

// Shows a popup that has no target of its own: active and current.
InfoPopup* ShowPlain(const engine::Ref<InfoPopup>& field) {
  InfoPopup* popup = field.Get();
  if (popup == nullptr) throw std::runtime_error("HeldTileInfoDispatcher: the HUD has no popup for the held tile");
  popup->GetGameObject().SetActive(true);
  InfoPopup::SetCurrent(popup);
  return popup;
}

}  // namespace

bool HeldTileInfoDispatcher::HasInfo(const HexTile* tile) {
  return tile != nullptr && tile->kind >= 0 && tile->kind <= 3;
}

void HeldTileInfoDispatcher::HidePopup(InfoPopup& popup) {
  if (auto* feature = dynamic_cast<FeatureDetailPopup*>(&popup)) {
    feature->Hide();
    return;
  }
  if (InfoPopup::Current() != &popup) return;
  popup.GetGameObject().SetActive(false);
  InfoPopup::ClearCurrent();
}

InfoPopup* HeldTileInfoDispatcher::ShowInfoFor(HexTile* tile) {
  if (!HasInfo(tile)) return nullptr;
  if (InfoPopup* current = InfoPopup::Current()) HidePopup(*current);
  GameHud* hud = GameHud::Instance();
  if (hud == nullptr) throw std::runtime_error("HeldTileInfoDispatcher: no HUD");
  switch (tile->kind) {
    case 0:
      return ShowPlain(hud->HostPopup);
    case 1: {
      FeatureDetailPopup* popup = hud->FeaturePopup.Get();
      TileFeature* feature = tile->GetGameObject().GetComponentInChildren<TileFeature>(false);
      if (popup == nullptr || feature == nullptr) throw std::runtime_error("HeldTileInfoDispatcher: no feature popup");
      popup->Show(*feature);
      return popup;
    }
    case 2:
      return ShowPlain(hud->HeldTilePopupA);
    default:
      return ShowPlain(hud->HeldTilePopupB);
  }
}

void HeldTileInfoDispatcher::OnEnable() {
  RefreshGlyphs();
  bindingsSubscription_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&HeldTileInfoDispatcher::RefreshGlyphs>(this));
  settingsSubscription_ = GeneralSettingsPanel::HintsOptionChanged().Subscribe(
      engine::Delegate<void()>::Member<&HeldTileInfoDispatcher::RefreshVisibility>(this));
  RefreshVisibility();
}

void HeldTileInfoDispatcher::OnDisable() {
  bindingsSubscription_ = engine::Subscription();
  settingsSubscription_ = engine::Subscription();
}

void HeldTileInfoDispatcher::Update() {
  HexTile* held = HeldTile();
  if (!HasInfo(held)) return;
  const KeyPair& keys = KeyBindings::Current(KeyBinding::HeldTileInfo);
  const std::span<const InputKey> infoKeys(keys.data(), keys.size());
  if (InputState::WasAnyKeyPressed(infoKeys) || InputState::WasPressed(LogicalButton::LeftTrigger)) {
    ShownPopup = ShowInfoFor(held);
  } else if (InputState::WasAnyKeyReleased(infoKeys) ||
             InputState::WasPlayerReleased(InputPlayer::First, LogicalButton::LeftTrigger)) {
    if (InfoPopup* popup = ShownPopup.Get()) HidePopup(*popup);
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
  SetSprite(WheelGlyph, icons != nullptr ? icons->KeyExtraSprite1() : nullptr);
  SetActive(WheelGlyph, !pad);
  SetSprite(InfoGlyph, pad ? HudGlyphs::Pad(LogicalButton::LeftTrigger) : HudGlyphs::BindingKey(KeyBinding::HeldTileInfo));
}

void HeldTileInfoDispatcher::RefreshVisibility() {
  const HexTile* held = HeldTile();
  const bool prompts = GeneralSettingsPanel::ShowCellHints();
  const bool turnable = held != nullptr && held->kind != 0;
  SetActive(RotateLeftGlyph, turnable && prompts);
  SetActive(RotateRightGlyph, turnable && prompts);
  SetActive(WheelGlyph, !HudGlyphs::IsGamepad() && turnable && prompts);
  SetActive(InfoGlyph, HasInfo(held) && prompts);
}

}  // namespace gamecore
