// AudioSettingsPanel: the three volumes, their texts, the mixer levels and the delayed save.
#include "gamecore/menus/audio_settings_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/events/delegate.h"
#include "engine/ui/event_system.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/input/input_state.h"

namespace gamecore {
namespace {

// Static levels shared by the panels link the settings store, the sliders and the mixer, and they
// outlive any one panel. Load copies stored values into the levels, sliders, texts and mixer.
// After BindSliders, a slider change runs its handler, which updates level and text (and mixer for
// a group) and asks for a delayed Save. Save writes the levels back to the store. Pad input only
// moves the selected slider, so it reaches the levels through that slider's event.
struct AudioStatics {
  AudioSettingsPanel* instance = nullptr;
  float groupOne = 0.5f;
  float groupTwo = 0.5f;
  float groupThree = 0.5f;
  bool loading = false;
};

AudioStatics& Statics() {
  static AudioStatics statics;
  return statics;
}

void SetValueText(const engine::Ref<engine::ui::Text>& text, float value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(AudioSettingsPanel::PercentText(value));
}

void SetSlider(const engine::Ref<engine::ui::Slider>& slider, float value) {
  if (engine::ui::Slider* s = slider.Get()) s->SetValue(value);
}

}  // namespace

AudioSettingsPanel* AudioSettingsPanel::Instance() { return Statics().instance; }
float AudioSettingsPanel::GroupOneVolume() { return Statics().groupOne; }
float AudioSettingsPanel::GroupTwoVolume() { return Statics().groupTwo; }
// Changes the level alone: slider, text and mixer keep what they had, and no save is requested.
void AudioSettingsPanel::SetGroupTwoVolume(float volume) { Statics().groupTwo = volume; }
float AudioSettingsPanel::GroupThreeVolume() { return Statics().groupThree; }
bool AudioSettingsPanel::IsLoading() { return Statics().loading; }

// Also forgets the registered panel; one that is still alive stays unregistered until an Awake
// runs.
void AudioSettingsPanel::Reset() { Statics() = AudioStatics{}; }

void AudioSettingsPanel::Awake() { Statics().instance = this; }

void AudioSettingsPanel::OnDestroy() {
  // If a second panel woke after this one, the pointer is already its own and must survive this
  // destruction.
  if (Statics().instance == this) Statics().instance = nullptr;
}

void AudioSettingsPanel::BindSliders() {
  if (MasterSlider) {
    MasterSlider->OnValueChanged().Add(
        engine::Delegate<void(float)>::Member<&AudioSettingsPanel::OnMasterSliderChanged>(this));
  }
  if (GroupOneSlider) {
    GroupOneSlider->OnValueChanged().Add(
        engine::Delegate<void(float)>::Member<&AudioSettingsPanel::OnGroupOneSliderChanged>(this));
  }
  if (GroupTwoSlider) {
    GroupTwoSlider->OnValueChanged().Add(
        engine::Delegate<void(float)>::Member<&AudioSettingsPanel::OnGroupTwoSliderChanged>(this));
  }
}

float AudioSettingsPanel::LinearToDecibels(float linear) {
  float v = linear;
  // The NaN test is separate because NaN < 0.0001 is false. The floor keeps log10 away from 0,
  // where it gives minus infinity. 1 gives 0 dB and 0.5 about -6 dB.
  if (std::isnan(v) || v < 0.0001f) v = 0.0001f;
  return static_cast<float>(20.0 * std::log10(static_cast<double>(v)));
}

std::string AudioSettingsPanel::PercentText(float value) {
  const double scaled = std::trunc(static_cast<double>(value) * 100.0);
  std::int64_t whole = 0;
  if (std::isfinite(scaled)) {
    // Converting a double beyond the int64 range is undefined, so the value is clamped first. NaN
    // and infinity skip this and show as 0.
    whole = static_cast<std::int64_t>(std::clamp(scaled, -1e15, 1e15));
  }
  return std::to_string(whole) + kPercentSuffix;
}

bool AudioSettingsPanel::Approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude: 0.0000005 for two values near 0.5. The
  // tiny floor keeps it above zero, so 0 and 0 still count as equal under the strict comparison.
  // NaN equals nothing.
  const float bound = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                               8.0f * std::numeric_limits<float>::denorm_min());
  return std::fabs(a - b) < bound;
}

void AudioSettingsPanel::SetMixer(const char* parameter, float linear) {
  if (Mixer) Mixer->SetFloat(parameter, LinearToDecibels(linear));
}

void AudioSettingsPanel::Load() {
  AudioStatics& s = Statics();
  // Makes Save return at once if it is called while the levels are only partly loaded.
  s.loading = true;
  SettingsFile* store = SettingsFile::Instance();
  const float master = store ? store->Settings.GetFloat(kSection, kMasterKey, 0.5f) : 0.5f;
  // The level is set before its slider moves. If the move raises the slider's event, the handler
  // finds both values equal and returns without asking for a save. The two groups keep the same
  // order.
  engine::AudioListener::SetVolume(master);
  SetSlider(MasterSlider, master);
  SetValueText(MasterValue, engine::AudioListener::Volume());

  // The current level is the fallback, so without a stored value a repeated Load keeps the level
  // in use, not 0.5.
  if (store) s.groupOne = store->Settings.GetFloat(kSection, kGroupOneKey, s.groupOne);
  SetSlider(GroupOneSlider, s.groupOne);
  SetValueText(GroupOneValue, s.groupOne);

  if (store) s.groupTwo = store->Settings.GetFloat(kSection, kGroupTwoKey, s.groupTwo);
  SetSlider(GroupTwoSlider, s.groupTwo);
  SetValueText(GroupTwoValue, s.groupTwo);

  SetMixer(kGroupOneParameter, s.groupOne);
  SetMixer(kGroupTwoParameter, s.groupTwo);
  // This level has no slider and is not read from the store; it stays at 0.5, about -6 dB.
  SetMixer(kGroupThreeParameter, s.groupThree);
  s.loading = false;
}

void AudioSettingsPanel::OnMasterSliderChanged(float) {
  if (!MasterSlider) return;
  // The slider is read directly and the event's argument ignored, so the handler works on the
  // slider's present value.
  const float value = MasterSlider->Value();
  if (Approximately(engine::AudioListener::Volume(), value)) return;
  engine::AudioListener::SetVolume(value);
  SetValueText(MasterValue, engine::AudioListener::Volume());
  SaveSoon();
}

void AudioSettingsPanel::OnGroupOneSliderChanged(float) {
  if (!GroupOneSlider) return;
  const float value = GroupOneSlider->Value();
  // An event that repeats the current level ends here, with no mixer call and no new save delay.
  if (Approximately(Statics().groupOne, value)) return;
  Statics().groupOne = value;
  SetValueText(GroupOneValue, value);
  SetMixer(kGroupOneParameter, value);
  SaveSoon();
}

void AudioSettingsPanel::OnGroupTwoSliderChanged(float) {
  if (!GroupTwoSlider) return;
  const float value = GroupTwoSlider->Value();
  if (Approximately(Statics().groupTwo, value)) return;
  Statics().groupTwo = value;
  SetValueText(GroupTwoValue, value);
  SetMixer(kGroupTwoParameter, value);
  SaveSoon();
}

void AudioSettingsPanel::SaveSoon() {
  CoroutineRunner::CallAfter(engine::Delegate<void()>::Member<&AudioSettingsPanel::Save>(this), kSaveDelay);
}

void AudioSettingsPanel::Save() {
  if (Statics().loading) return;
  AudioSettingsPanel* live = Statics().instance;
  // The master level comes from the registered panel's slider, which may belong to another panel
  // than this one. Without such a panel or slider the listener's volume is used.
  const float master = (live != nullptr && live->MasterSlider) ? live->MasterSlider->Value()
                                                                : engine::AudioListener::Volume();
  SettingsFile* store = SettingsFile::Instance();
  if (store == nullptr) return;
  store->Settings.SetFloat(kSection, kMasterKey, master);
  store->Settings.SetFloat(kSection, kGroupOneKey, Statics().groupOne);
  store->Settings.SetFloat(kSection, kGroupTwoKey, Statics().groupTwo);
  // Written once after all three values are set, so they go out together.
  store->SaveSettings();
}

void AudioSettingsPanel::SetLabelText(const engine::Ref<engine::ui::Text>& text, const std::string& key) {
  if (engine::ui::Text* t = text.Get()) t->SetText(Localization::Get(key));
}

void AudioSettingsPanel::RefreshLabels() {
  SetLabelText(MasterLabel, kMasterLabelKey);
  // The group labels use the mixer parameter names as localization keys, so renaming a parameter
  // also changes the text looked up.
  SetLabelText(GroupOneLabel, kGroupOneParameter);
  SetLabelText(GroupTwoLabel, kGroupTwoParameter);
}

void AudioSettingsPanel::HandleInput() {
  AdjustSelectedSlider();
  LinkSliderNavigation();
}

void AudioSettingsPanel::AdjustSelectedSlider() {
  engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  if (events == nullptr) return;
  engine::GameObject* selected = events->CurrentSelectedGameObject();
  if (selected == nullptr) return;
  // Any selected object with a slider qualifies, whether or not it belongs to this panel.
  auto* slider = selected->GetComponent<engine::ui::Slider>();
  if (slider == nullptr) return;
  // The three inputs share one test, so pressing several together still makes one step. The result
  // stops at the minimum: with a minimum of 0, 0.05 goes to 0, not -0.05.
  if (InputState::WasPressed(LogicalButton::DpadLeft) || InputState::WasPressed(LogicalButton::LeftStickLeft) ||
      InputState::WasPressed(LogicalButton::RightStickLeft)) {
    slider->SetValue(std::max(slider->Value() - kPadStep, slider->MinValue()));
  }
  if (InputState::WasPressed(LogicalButton::DpadRight) || InputState::WasPressed(LogicalButton::LeftStickRight) ||
      InputState::WasPressed(LogicalButton::RightStickRight)) {
    slider->SetValue(std::min(slider->Value() + kPadStep, slider->MaxValue()));
  }
}

void AudioSettingsPanel::LinkSliderNavigation() {
  auto link = [](const engine::Ref<engine::ui::Slider>& slider, const engine::Ref<engine::ui::Slider>& up,
                 const engine::Ref<engine::ui::Slider>& down) {
    if (!slider) return;
    // The navigation is read, changed and written back, so its settings other than up and down are
    // kept.
    engine::ui::Navigation nav = slider->GetNavigation();
    nav.selectOnUp = up;
    nav.selectOnDown = down;
    slider->SetNavigation(nav);
  };
  // Down runs master, group one, group two and back to master; up runs the other way.
  link(MasterSlider, GroupTwoSlider, GroupOneSlider);
  link(GroupOneSlider, MasterSlider, GroupTwoSlider);
  link(GroupTwoSlider, GroupOneSlider, MasterSlider);
}

void ToggleTint::Apply(bool on) {
  if (Target) Target->SetInteractable(on);
  if (TintGraphic) TintGraphic->SetColor(on ? OnColor : OffColor);
}

}  // namespace gamecore
