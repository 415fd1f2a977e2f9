// AudioSettingsPanel: the audio page of the settings. Three sliders (the listener's master
// volume and two mixer groups) with their percentage texts, stored in the settings document's
// audio section; a change is written 0.1 s after the last one. A third mixer group is set to a
// fixed level at load. The pad steps whichever slider is the selection.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace gamecore {

class AudioSettingsPanel : public engine::Component {
 public:
  static constexpr const char* kSection = "audio";
  static constexpr const char* kMasterKey = "masterVolume";
  static constexpr const char* kGroupOneKey = "musicVolume";
  static constexpr const char* kGroupTwoKey = "effectsVolume";
  static constexpr const char* kGroupOneParameter = "MusicVolume";
  static constexpr const char* kGroupTwoParameter = "EffectsVolume";
  static constexpr const char* kGroupThreeParameter = "AmbienceVolume";
  static constexpr const char* kMasterLabelKey = "MasterVolume";
  static constexpr const char* kPercentSuffix = "%";
  static constexpr float kSaveDelay = 0.1f;
  static constexpr float kPadStep = 0.1f;

  engine::Ref<engine::ui::Text> MasterLabel;
  engine::Ref<engine::ui::Slider> MasterSlider;
  engine::Ref<engine::ui::Text> MasterValue;
  engine::Ref<engine::ui::Text> GroupOneLabel;
  engine::Ref<engine::ui::Slider> GroupOneSlider;
  engine::Ref<engine::ui::Text> GroupOneValue;
  engine::Ref<engine::ui::Text> GroupTwoLabel;
  engine::Ref<engine::ui::Slider> GroupTwoSlider;
  engine::Ref<engine::ui::Text> GroupTwoValue;
  std::shared_ptr<engine::AudioMixer> Mixer;

  // The panel that woke last; null when none lives.
  static AudioSettingsPanel* Instance();
  static float GroupOneVolume();
  static float GroupTwoVolume();
  static void SetGroupTwoVolume(float volume);
  static float GroupThreeVolume();
  static bool IsLoading();

  void Load();
  void OnMasterSliderChanged(float value);
  void OnGroupOneSliderChanged(float value);
  void OnGroupTwoSliderChanged(float value);
  // Saves 0.1 s of scaled time later; a new request within that time restarts the delay.
  void SaveSoon();
  void RequestSave() { SaveSoon(); }
  void Save();
  void RefreshLabels();
  static void SetLabelText(const engine::Ref<engine::ui::Text>& text, const std::string& key);
  void HandleInput();
  static void AdjustSelectedSlider();
  void LinkSliderNavigation();
  // 20 log10(v), with v below 0.0001 (or not a number) taken as 0.0001: 0 gives -80 dB.
  static float LinearToDecibels(float linear);
  // (value x 100) truncated, then the suffix: 0.999 gives "99%".
  static std::string PercentText(float value);
  static bool Approximately(float a, float b);

  // Wires the three sliders' events to the handlers.
  void BindSliders();

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetMixer(const char* parameter, float linear);
};

// ToggleTint: enables or disables one control and tints a graphic to match.
class ToggleTint : public engine::Component {
 public:
  engine::Ref<engine::ui::Selectable> Target;
  engine::Ref<engine::ui::Graphic> TintGraphic;
  engine::Color OnColor{1.0f, 1.0f, 1.0f, 0.75f};
  engine::Color OffColor{0.3f, 0.3f, 0.3f, 0.75f};
  void Apply(bool on);
};

}  // namespace gamecore
