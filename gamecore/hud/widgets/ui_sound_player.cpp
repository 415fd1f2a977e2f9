// UISoundPlayer: choosing the click clip.
#include "gamecore/hud/widgets/ui_sound_player.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/menus/audio_settings_panel.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

// Plays one clip of the asset hub through the shared pool, or nothing when either is missing; the
// clip comes as a member pointer, so callers can name it without having a hub. PlayClick picks it
// from the control's state, while PlayFirst and PlaySecond ask for a fixed clip without the volume
// check.
void Play(AudioClipRef AssetReferenceHub::*clip) {
  SfxPool* pool = SfxPool::Instance();
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (pool != nullptr && hub != nullptr) pool->Play2D(hub->*clip);
}

}  // namespace

void UISoundPlayer::Awake() {
  selectable = GetGameObject().GetComponent<engine::ui::Selectable>();
  statefulButton = GetGameObject().GetComponent<StatefulButton>();
}

void UISoundPlayer::PlayClick() {
  // Only exactly 0 counts as silent; a volume of 0.01 still plays.
  if (engine::AudioListener::Volume() == 0.0f || AudioSettingsPanel::GroupTwoVolume() == 0.0f) return;
  const engine::ui::Selectable* control = selectable.Get();
  const StatefulButton* button = statefulButton.Get();
  // A missing selectable counts as unusable, a missing stateful button does not; when both are
  // present, both have to be interactable.
  const bool usable = control != nullptr && control->Interactable() && (button == nullptr || button->IsInteractable());
  Play(usable ? &AssetReferenceHub::uiConfirm : &AssetReferenceHub::uiSecondSound);
}

void UISoundPlayer::PlayFirst() { Play(&AssetReferenceHub::uiConfirm); }

void UISoundPlayer::PlaySecond() { Play(&AssetReferenceHub::uiSecondSound); }

}  // namespace gamecore
