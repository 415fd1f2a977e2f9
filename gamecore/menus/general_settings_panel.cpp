// GeneralSettingsPanel: language, per-device scale and the five option statics.
#include "gamecore/menus/general_settings_panel.h"

#include "engine/core/application.h"
#include "engine/core/device_info.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/events/delegate.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/number_culture.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/core/level_store.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/widgets/navigation_linker.h"

namespace gamecore {
namespace {

// Keeps the general settings in step between the settings document, the steppers on the page and
// process-wide statics that can be read without a panel. Load copies the document into the statics
// and steppers; after that, the stepper handlers store a change, save it, apply it and then raise
// any event for it. Filling a stepper can itself call a handler, so each handler returns early
// when its value is already in force. Awake has to run before Load, because it sets the section
// that holds this device's scale.
struct GeneralStatics {
  GeneralSettingsPanel* instance = nullptr;
  float scale = 1.0f;
  bool options[5] = {false, true, true, true, true};
};

// Built on first use, so the static accessors work before any panel wakes and keep their values
// after one is destroyed.
GeneralStatics& Statics() {
  static GeneralStatics statics;
  return statics;
}

engine::Event<>& HintsEvent() {
  static engine::Event<> event;
  return event;
}

// Null when there is no settings file; callers then work with defaults and skip the write.
IniDocument* Document() {
  SettingsFile* store = SettingsFile::Instance();
  return store ? &store->Settings : nullptr;
}

void SaveDocument() {
  if (SettingsFile* store = SettingsFile::Instance()) store->SaveSettings();
}

}  // namespace

GeneralSettingsPanel* GeneralSettingsPanel::Instance() { return Statics().instance; }
float GeneralSettingsPanel::UiScale() { return Statics().scale; }
void GeneralSettingsPanel::SetUiScale(float scale) { Statics().scale = scale; }
bool GeneralSettingsPanel::ShowAllCatalogueEntries() { return Statics().options[0]; }
void GeneralSettingsPanel::SetShowAllCatalogueEntries(bool on) { Statics().options[0] = on; }
bool GeneralSettingsPanel::PauseWhenUnfocused() { return Statics().options[1]; }
void GeneralSettingsPanel::SetPauseWhenUnfocused(bool on) { Statics().options[1] = on; }
bool GeneralSettingsPanel::ShowRangeOnTake() { return Statics().options[2]; }
void GeneralSettingsPanel::SetShowRangeOnTake(bool on) { Statics().options[2] = on; }
bool GeneralSettingsPanel::ShowOffscreenMarkers() { return Statics().options[3]; }
bool GeneralSettingsPanel::ShowCellHints() { return Statics().options[4]; }
void GeneralSettingsPanel::SetShowOffscreenMarkers(bool on) { Statics().options[3] = on; }
void GeneralSettingsPanel::SetShowCellHints(bool on) { Statics().options[4] = on; }
engine::Event<>& GeneralSettingsPanel::HintsOptionChanged() { return HintsEvent(); }

void GeneralSettingsPanel::Reset() {
  // Also forgets the registered panel, so Instance returns null until another panel wakes.
  Statics() = GeneralStatics{};
  HintsEvent().RemoveAllListeners();
}

void GeneralSettingsPanel::Awake() {
  // Gives each device its own scale in a shared settings document. Until this runs, DeviceSection
  // is the general section.
  DeviceSection = std::string(kDevicePrefix) + engine::DeviceInfo::UniqueIdentifier();
  Statics().instance = this;
  if (HiddenChild) HiddenChild->SetActive(false);
  // The list lives for the run; a rebuilt title menu wakes a new panel, and reading the tables
  // again would add their culture names twice.
  if (Localization::LanguageCodes().empty()) Localization::LoadLanguageList();
}

void GeneralSettingsPanel::OnDestroy() {
  // A newer panel may have registered itself before the old one is destroyed; the comparison keeps
  // the old one from clearing that registration.
  if (Statics().instance == this) Statics().instance = nullptr;
}

void GeneralSettingsPanel::BindSteppers() {
  using D = engine::Delegate<void(std::int32_t)>;
  if (LanguageStepper) LanguageStepper->IndexChanged.Add(D::Member<&GeneralSettingsPanel::OnLanguageSelected>(this));
  if (ScaleStepper) ScaleStepper->IndexChanged.Add(D::Member<&GeneralSettingsPanel::OnUiScaleSelected>(this));
  // The array position is the option number used by OptionSteppers, kOptionKeys and the statics,
  // so the handlers must stay in this order.
  const D handlers[5] = {D::Member<&GeneralSettingsPanel::OnOption1Selected>(this),
                         D::Member<&GeneralSettingsPanel::OnOption2Selected>(this),
                         D::Member<&GeneralSettingsPanel::OnOption3Selected>(this),
                         D::Member<&GeneralSettingsPanel::OnOption4Selected>(this),
                         D::Member<&GeneralSettingsPanel::OnOption5Selected>(this)};
  for (int i = 0; i < 5; ++i) {
    if (OptionSteppers[i]) OptionSteppers[i]->IndexChanged.Add(handlers[i]);
  }
}

// The order fixes the meaning of the index: 0 is small, 1 medium and 2 large, which ApplyUiScale
// turns into 0.5, 0.75 and 1.0.
std::vector<std::string> GeneralSettingsPanel::ScaleOptions() const {
  return {Localization::Get(kScaleOptionKeys[0]), Localization::Get(kScaleOptionKeys[1]),
          Localization::Get(kScaleOptionKeys[2])};
}

// Off comes first, so index 1 means on, as Load and OnOptionSelected both assume.
std::vector<std::string> GeneralSettingsPanel::OnOffOptions() const {
  return {Localization::Get(kOffKey), Localization::Get(kOnKey)};
}

void GeneralSettingsPanel::Load() {
  IniDocument* doc = Document();
  std::string defaultCode = Localization::CodeForSystemLanguage(engine::Application::GetSystemLanguage());
  // A system language without a matching code gives an empty string, which must not become the
  // current language.
  if (defaultCode.empty()) defaultCode = Localization::kDefaultLanguageCode;
  CurrentLanguage = doc ? doc->GetString(kGeneralSection, kLanguageKey, defaultCode) : defaultCode;

  // Depends on CurrentLanguage, so the language has to be settled first. A stored culture takes
  // precedence over this default.
  const std::string cultureDefault = Localization::CultureNameOf(CurrentLanguage);
  std::string culture = doc ? doc->GetString(kGeneralSection, kCultureKey, cultureDefault) : cultureDefault;
  // A language without a region cannot format numbers; the fixed specific culture stands in.
  if (!culture.empty() && culture.find('-') == std::string::npos) culture = kFallbackCulture;
  NumberCulture::SetByName(culture);

  // The steppers' events fire while they are filled; every handler finds its value in force.
  if (LanguageStepper) {
    LanguageStepper->SetOptions(Localization::LanguageCodes(), false);
    // CurrentLanguage already holds this value, so OnLanguageSelected sees no change and neither
    // saves nor applies the language a second time.
    LanguageStepper->SelectValue(CurrentLanguage);
  }
  if (ScaleStepper) {
    ScaleStepper->SetOptions(ScaleOptions(), false);
    std::int32_t index = doc ? doc->GetInt(DeviceSection, kScaleKey, 2) : 2;
    // Only indexes 0 to 2 have a scale. A stored 7, for example, is logged and replaced by 2, the
    // full-size default.
    if (index < 0 || index > 2) {
      engine::Debug::LogWarning("GeneralSettingsPanel: stored interface scale out of range, using the default: " +
                           std::to_string(index));
      index = 2;
    }
    ScaleStepper->SetIndex(index);
    // Called directly because OnUiScaleSelected returns early when the index equals the stored
    // one, which would leave the static scale unset.
    ApplyUiScale();
  }
  for (int i = 0; i < 5; ++i) {
    // A missing key reads as on. OnOptionSelected writes the same key as the integer 0 or 1.
    const bool on = doc ? doc->GetBool(kGeneralSection, kOptionKeys[i], true) : true;
    // Set before the stepper moves, so that the handler finds no difference and does not write the
    // file during loading.
    Statics().options[i] = on;
    if (OptionSteppers[i]) {
      OptionSteppers[i]->SetOptions(OnOffOptions(), false);
      OptionSteppers[i]->SetIndex(on ? 1 : 0);
    }
  }
  ApplyLanguage();
}

void GeneralSettingsPanel::SetLabelText(const engine::Ref<engine::ui::Text>& text, const std::string& key) {
  if (engine::ui::Text* t = text.Get()) t->SetText(Localization::Get(key));
}

void GeneralSettingsPanel::ApplyLanguage() {
  // Has to come first, since every label and option text below is looked up in the language now in
  // force.
  Localization::SetLanguage(CurrentLanguage);
  SetLabelText(PanelTitle, kTitleKey);
  SetLabelText(ScaleLabel, kScaleKey);
  // Option 3 has a label key separate from its settings key; the other four use one key for both.
  for (int i = 0; i < 5; ++i) SetLabelText(OptionLabels[i], i == 3 ? kOffscreenLabelKey : kOptionKeys[i]);
  SetLabelText(ResetLabel, kResetKey);
  if (ScaleStepper) ScaleStepper->SetOptions(ScaleOptions(), true);
  for (auto& stepper : OptionSteppers) {
    if (stepper) stepper->SetOptions(OnOffOptions(), true);
  }
  // Raised last, so listeners run when this panel's own texts have already changed.
  GlobalEvents::LanguageChanged().Raise();
}

void GeneralSettingsPanel::ApplyUiScale() {
  // Without a scale stepper the index falls back to 2, which gives 1.0.
  const std::int32_t index = ScaleStepper ? ScaleStepper->GetIndex() : 2;
  Statics().scale = index == 2 ? 1.0f : (index == 1 ? 0.75f : 0.5f);
}

void GeneralSettingsPanel::OnLanguageSelected(std::int32_t) {
  if (!LanguageStepper) return;
  const auto& options = LanguageStepper->Options;
  // The index is read from the stepper, not from the event's argument, and checked against the
  // options, so an empty list or no choice changes nothing.
  const std::int32_t index = LanguageStepper->GetIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= options.size()) return;
  const std::string code = options[static_cast<std::size_t>(index)];
  if (code == CurrentLanguage) return;
  if (IniDocument* doc = Document()) doc->SetString(kGeneralSection, kLanguageKey, code);
  SaveDocument();
  CurrentLanguage = code;
  ApplyLanguage();
}

void GeneralSettingsPanel::OnUiScaleSelected(std::int32_t index) {
  IniDocument* doc = Document();
  // Compared with the document rather than the static scale, as the document holds the same kind
  // of index as the stepper.
  const std::int32_t stored = doc ? doc->GetInt(DeviceSection, kScaleKey, 2) : 2;
  if (index == stored) return;
  if (doc) doc->SetInt(DeviceSection, kScaleKey, index);
  SaveDocument();
  ApplyUiScale();
  // Follows ApplyUiScale so that listeners reading UiScale get the new factor.
  GlobalEvents::UiScaleChanged().Raise();
}

void GeneralSettingsPanel::OnOptionSelected(int option, std::int32_t index) {
  if (option < 0 || option >= 5) return;
  const bool on = index == 1;
  if (Statics().options[option] == on) return;
  if (IniDocument* doc = Document()) doc->SetInt(kGeneralSection, kOptionKeys[option], index);
  SaveDocument();
  Statics().options[option] = on;
  // Only the cell hints option has an event. It is raised after the static changes, so a listener
  // calling ShowCellHints sees the new value.
  if (option == 4) HintsEvent().Raise();
}

void GeneralSettingsPanel::HandleInput() { NavigationLinker::LinkVertical(Selectables); }

void GeneralSettingsPanel::AskResetCurrentRecord() {
  MessageDialog* dialog = MessageDialog::Instance();
  if (dialog == nullptr) return;
  // The answer may arrive after this panel is gone, so the callback holds a reference and checks
  // it instead of capturing this.
  const engine::Ref<GeneralSettingsPanel> self(this);
  dialog->Show(Localization::Get(kResetKey), Localization::Get(kResetTextKey), Localization::Get(kResetYesKey),
               Localization::Get(kResetNoKey), nullptr,
               [self] {
                 if (GeneralSettingsPanel* panel = self.Get()) panel->ResetCurrentRecord();
               },
               [] {}, 0);
}

void GeneralSettingsPanel::ResetCurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  if (store == nullptr) return;
  // Clears the record in memory only; nothing is saved here.
  if (LevelRecord* record = store->GetCurrent()) record->ClearProgress();
}

}  // namespace gamecore
