// GeneralSettingsPanel: the general page of the settings: the interface language, the
// interface scale (stored per device) and five on/off options that the rest of the game reads as
// statics. Every change is written to the settings document at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"
#include "gamecore/widgets/option_stepper.h"

namespace gamecore {

class GeneralSettingsPanel : public engine::Component {
 public:
  static constexpr const char* kGeneralSection = "general";
  static constexpr const char* kDevicePrefix = "device-";
  static constexpr const char* kLanguageKey = "language";
  static constexpr const char* kCultureKey = "culture";
  static constexpr const char* kScaleKey = "UiScale";
  static constexpr const char* kOptionKeys[5] = {"ShowAllCatalogueEntries", "PauseWhenUnfocused",
                                                 "ShowRangeOnTake", "ShowOffscreenMarkers", "ShowCellHints"};
  static constexpr const char* kOffscreenLabelKey = "OffscreenMarkersLabel";
  static constexpr const char* kTitleKey = "GeneralSettings";
  static constexpr const char* kResetKey = "ResetRecordTitle";
  static constexpr const char* kScaleOptionKeys[3] = {"UiScaleSmall", "UiScaleMedium", "UiScaleLarge"};
  static constexpr const char* kResetTextKey = "ResetRecordText";
  static constexpr const char* kResetYesKey = "ResetRecordYes";
  static constexpr const char* kResetNoKey = "ResetRecordNo";
  static constexpr const char* kOffKey = "OptionOff";
  static constexpr const char* kOnKey = "OptionOn";
  // The culture used in place of a language-only culture name.
  static constexpr const char* kFallbackCulture = "en-US";

  engine::Ref<engine::ui::Text> PanelTitle;
  engine::Ref<OptionStepper> LanguageStepper;
  engine::Ref<engine::ui::Text> ScaleLabel;
  engine::Ref<OptionStepper> ScaleStepper;
  engine::Ref<engine::GameObject> HiddenChild;
  engine::Ref<engine::ui::Text> OptionLabels[5];
  engine::Ref<OptionStepper> OptionSteppers[5];
  engine::Ref<engine::ui::Text> ResetLabel;
  std::vector<engine::Ref<engine::ui::Selectable>> Selectables;

  std::string CurrentLanguage;
  std::string DeviceSection = kGeneralSection;

  static GeneralSettingsPanel* Instance();

  // 1.0, 0.75 or 0.5; 1.0 at start.
  static float UiScale();
  static void SetUiScale(float scale);
  static bool ShowAllCatalogueEntries();
  static void SetShowAllCatalogueEntries(bool on);
  // Pause the level while the window has no focus; on at start.
  static bool PauseWhenUnfocused();
  static void SetPauseWhenUnfocused(bool on);
  // Taking a building tile into the hand selects it, which shows its range; on at start.
  static bool ShowRangeOnTake();
  static void SetShowRangeOnTake(bool on);
  static bool ShowOffscreenMarkers();
  static void SetShowOffscreenMarkers(bool on);
  static bool ShowCellHints();
  // Stores the option only; the panel's own change also raises HintsOptionChanged.
  static void SetShowCellHints(bool on);
  // Raised when option 5 changes.
  static engine::Event<>& HintsOptionChanged();

  void Load();
  void OnLanguageSelected(std::int32_t index);
  void OnUiScaleSelected(std::int32_t index);
  // Option handlers, 0-based: option n + 1.
  void OnOptionSelected(int option, std::int32_t index);
  void OnOption1Selected(std::int32_t index) { OnOptionSelected(0, index); }
  void OnOption2Selected(std::int32_t index) { OnOptionSelected(1, index); }
  void OnOption3Selected(std::int32_t index) { OnOptionSelected(2, index); }
  void OnOption4Selected(std::int32_t index) { OnOptionSelected(3, index); }
  void OnOption5Selected(std::int32_t index) { OnOptionSelected(4, index); }
  void ApplyLanguage();
  void ApplyUiScale();
  // Each frame while the general tab shows: links the selectables top to bottom.
  void HandleInput();
  // The reset button: asks before the current level record loses its progress.
  void AskResetCurrentRecord();
  // The question's yes: the current record's progress, entries and one-time flags are cleared;
  // the slot file follows with the record's next save.
  void ResetCurrentRecord();
  static void SetLabelText(const engine::Ref<engine::ui::Text>& text, const std::string& key);
  // Wires the steppers' index events to the handlers.
  void BindSteppers();

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<std::string> ScaleOptions() const;
  std::vector<std::string> OnOffOptions() const;
};

}  // namespace gamecore
