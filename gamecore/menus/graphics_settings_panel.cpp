// GraphicsSettingsPanel: load, presets, save and apply.
#include "gamecore/menus/graphics_settings_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/device_info.h"
#include "engine/core/display.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/events/delegate.h"
#include "engine/input/cursor.h"
#include "engine/render/camera_render_data.h"
#include "engine/render/graphics_settings.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/render_pipeline_settings_accessor.h"
#include "gamecore/menus/resolution_string_comparer.h"
#include "gamecore/platform/steam_platform.h"

namespace gamecore {
namespace {

using O = GraphicsOption;

// State kept outside any panel, so the static getters still answer after a panel is destroyed;
// OnDestroy clears only the instance. Until a load or a choice changes them, shadows read as off
// and the variant as Variant1.
struct GraphicsStatics {
  GraphicsSettingsPanel* instance = nullptr;
  bool shadowsEnabled = false;
  DetailVariant detailVariant = DetailVariant::Variant1;
};

GraphicsStatics& S() {
  static GraphicsStatics statics;
  return statics;
}

engine::Event<>& ChangedEvent() {
  static engine::Event<> event("GraphicsSettingsPanel::GraphicsChanged");
  return event;
}

engine::Event<DetailVariant>& VariantEvent() {
  static engine::Event<DetailVariant> event("GraphicsSettingsPanel::DetailVariantChanged");
  return event;
}

// Null when there is no settings file; callers then use their defaults or skip the write.
IniDocument* Document() {
  SettingsFile* store = SettingsFile::Instance();
  return store ? &store->Settings : nullptr;
}

constexpr std::size_t I(O option) { return static_cast<std::size_t>(option); }

// The engine's approximate float equality.
bool Approximately(float a, float b) {
  // The tolerance is one millionth of the larger value, so 1.0 and 1.0000005 count as equal. The
  // tiny floor matters at zero: for two zeros the scaled part is 0 and the strict less-than would
  // fail.
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) < std::max(0.000001f * scale, std::numeric_limits<float>::min() * 8.0f);
}

// Accepts an optional sign and digits, with spaces or tabs around them: " 1080" gives 1080, while
// "75%", a lone "-" or a blank text leave ok false and return 0. Callers must test ok, since 0 is
// also a valid result.
std::int32_t ParseWhole(const std::string& text, bool& ok) {
  std::size_t begin = text.find_first_not_of(" \t");
  std::size_t end = text.find_last_not_of(" \t");
  ok = false;
  if (begin == std::string::npos) return 0;
  const std::string core = text.substr(begin, end - begin + 1);
  std::int64_t value = 0;
  std::size_t i = 0;
  bool negative = false;
  if (core[0] == '-' || core[0] == '+') {
    negative = core[0] == '-';
    i = 1;
  }
  if (i >= core.size()) return 0;
  for (; i < core.size(); ++i) {
    if (core[i] < '0' || core[i] > '9') return 0;
    value = value * 10 + (core[i] - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is. The
    // limit applies before the sign, so -2147483648 is rejected too.
    if (value > std::numeric_limits<std::int32_t>::max()) return 0;
  }
  ok = true;
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

const char* GraphicsSettingsPanel::SettingsKey(GraphicsOption option) {
  // Positions must follow the GraphicsOption order, because the option's number is the index; at
  // throws for Count. Renaming a string cuts the option off from values stored under the old key,
  // and where LabelKey falls through to this table it changes the label's localisation key as
  // well.
  static constexpr std::array<const char*, kOptionCount> keys = {
      "",               "",               "FullScreen",   "Preset",        "ReflectionProbes", "AnisotropicFiltering",
      "AntiAliasing",   "VerticalSync",   "FrameCap",     "TextureQuality", "Shadows",         "ShadowDistance",
      "LevelOfDetail",  "ShadowCascades", "ShadowResolution", "UnboundOption", "ShaderKeyword", "DetailVariant",
      "RendererFeature", "RenderScale",   "LeadingOption",
  };
  return keys.at(I(option));
}

const char* GraphicsSettingsPanel::LabelKey(GraphicsOption option) {
  switch (option) {
    case O::Resolution: return "ResolutionLabel";
    case O::Display: return "DisplayLabel";
    case O::FullScreen: return "FullScreenLabel";
    case O::Preset: return "PresetLabel";
    case O::ReflectionProbes: return "ReflectionProbesLabel";
    case O::AnisotropicFiltering: return "AnisotropicFilteringLabel";
    case O::AntiAliasing: return "AntiAliasingLabel";
    case O::TextureQuality: return "TextureQualityLabel";
    case O::LevelOfDetail: return "LevelOfDetailLabel";
    default: return SettingsKey(option);  // the other labels share the settings key
  }
}

// Preset numbers outside 0 to 5 are clamped. The custom preset needs a column too, because
// LoadValues takes its fallbacks for missing keys from here.
std::int32_t GraphicsSettingsPanel::PresetDefault(std::int32_t preset, GraphicsOption option) {
  const std::int32_t p = std::clamp(preset, 0, 5);
  const std::int32_t capped = std::min(p, 3);  // the custom and handheld columns follow level 3
  switch (option) {
    case O::AnisotropicFiltering:
    case O::ShadowCascades: return std::min(capped, 2);
    case O::AntiAliasing:
    case O::TextureQuality:
    case O::ShadowDistance:
    case O::LevelOfDetail: return capped;
    case O::ReflectionProbes:
    case O::Shadows: return p == 0 ? 0 : 1;
    // The shadow resolution list has an extra lowest entry at index 0 that no preset picks: preset
    // 0 gives 1 and preset 3 gives 4.
    case O::ShadowResolution: return std::min(capped + 1, 4);
    // Tests p rather than capped, so preset 4 gives 1 but preset 5 gives 0, although capped is 3
    // for both.
    case O::RendererFeature: return (p >= 2 && p <= 4) ? 1 : 0;
    case O::Unbound:
    case O::ShaderKeyword:
    case O::DetailVariant: return 1;
    default: return 0;
  }
}

const std::array<GraphicsOption, 13>& GraphicsSettingsPanel::PresetDrivenOptions() {
  static constexpr std::array<GraphicsOption, 13> order = {
      O::AnisotropicFiltering, O::AntiAliasing,  O::TextureQuality, O::ReflectionProbes, O::Shadows,
      O::ShadowDistance,       O::LevelOfDetail, O::ShadowCascades, O::Unbound,          O::ShadowResolution,
      O::ShaderKeyword,        O::DetailVariant, O::RendererFeature,
  };
  return order;
}

GraphicsSettingsPanel* GraphicsSettingsPanel::Instance() { return S().instance; }
std::string GraphicsSettingsPanel::DeviceSectionName() {
  return std::string(kSectionName) + kSectionInfix + engine::DeviceInfo::UniqueIdentifier();
}
bool GraphicsSettingsPanel::ShadowsEnabled() { return S().shadowsEnabled; }
DetailVariant GraphicsSettingsPanel::CurrentDetailVariant() { return S().detailVariant; }
engine::Event<>& GraphicsSettingsPanel::GraphicsChanged() { return ChangedEvent(); }
engine::Event<DetailVariant>& GraphicsSettingsPanel::DetailVariantChanged() { return VariantEvent(); }

void GraphicsSettingsPanel::Reset() {
  S() = GraphicsStatics{};
  ChangedEvent().RemoveAllListeners();
  VariantEvent().RemoveAllListeners();
}

// Section must be set before a load or save, since both address the document through it, and the
// lists must exist before LoadValues checks stored indices against their sizes.
void GraphicsSettingsPanel::Awake() {
  S().instance = this;
  Section = DeviceSectionName();
  BuildOptionLists();
  for (const auto& object : ShownOnWake) {
    if (object) object->SetActive(true);
  }
  for (const auto& object : HiddenOnWake) {
    if (object) object->SetActive(false);
  }
}

void GraphicsSettingsPanel::OnDestroy() {
  // With two panels alive, destroying the older one must not clear the pointer the newer one set.
  if (S().instance == this) S().instance = nullptr;
}

void GraphicsSettingsPanel::BindSteppers() {
  using D = engine::Delegate<void(std::int32_t)>;
  const auto bind = [this](O option, const D& handler) {
    if (OptionStepper* stepper = StepperOf(option)) stepper->IndexChanged.Add(handler);
  };
  bind(O::Preset, D::Member<&GraphicsSettingsPanel::OnPresetSelected>(this));
  bind(O::FullScreen, D::Member<&GraphicsSettingsPanel::OnFullscreenSelected>(this));
  bind(O::Display, D::Member<&GraphicsSettingsPanel::OnDisplaySelected>(this));
  bind(O::FrameCap, D::Member<&GraphicsSettingsPanel::OnFrameCapSelected>(this));
  bind(O::RenderScale, D::Member<&GraphicsSettingsPanel::OnRenderScaleSelected>(this));
  bind(O::LeadingOption, D::Member<&GraphicsSettingsPanel::OnLeadingOptionSelected>(this));
  const engine::Ref<GraphicsSettingsPanel> self(this);
  for (const O option : PresetDrivenOptions()) {
    // One handler serves all the preset-driven options, so the lambda carries the option along
    // with the index. It looks the panel up on each call and does nothing when the reference
    // yields null.
    bind(option, D::Lambda([self, option](std::int32_t index) {
      if (GraphicsSettingsPanel* panel = self.Get()) panel->OnPresetOptionSelected(option, index);
    }));
  }
  // The vertical sync has no handler of its own: it reaches the engine through Apply.
}

// --- lists and texts ---

std::vector<std::string> GraphicsSettingsPanel::OptionsOf(GraphicsOption option) const {
  // Texts are fetched anew on each call, so a refresh picks up the current language. The position
  // of an entry is what gets stored and applied, so reordering a list changes the meaning of saved
  // settings.
  const auto L = [](const char* key) { return Localization::Get(key); };
  const std::vector<std::string> offOn = {L(kOffKey), L(kOnKey)};
  const std::vector<std::string> levels = {L(kLevelKeys[0]), L(kLevelKeys[1]), L(kLevelKeys[2]), L(kLevelKeys[3])};
  const std::vector<std::string> lowHigh = {levels[0], levels[2]};
  switch (option) {
    case O::Preset: {
      std::vector<std::string> presets = levels;
      presets.push_back(L(kCustomKey));
      // The handheld entry must stay last, at index 5: elsewhere the list ends at 4, so a stored 5
      // fails the check in ReadIndex and the default is used.
      if (SteamPlatform::IsRunningOnSteamDeck()) presets.push_back(L(kHandheldKey));
      return presets;
    }
    case O::AnisotropicFiltering: return {offOn[0], offOn[1], L(kAnisotropicForcedKey)};
    case O::AntiAliasing: return {offOn[0], kAntiAliasingTexts[0], kAntiAliasingTexts[1], kAntiAliasingTexts[2]};
    case O::TextureQuality:
    case O::ShadowDistance:
    case O::LevelOfDetail: return levels;
    case O::ShadowCascades: return {levels[0], levels[1], levels[2]};
    case O::Unbound: return {offOn[0], L(kUnboundOnKey)};
    case O::ShadowResolution: return {L(kShadowResolutionLowestKey), levels[0], levels[1], levels[2], levels[3]};
    case O::ShaderKeyword:
    case O::DetailVariant: return lowHigh;
    case O::LeadingOption: return {L(kLeadingOptionKeys[0]), L(kLeadingOptionKeys[1])};
    case O::FrameCap: {
      std::vector<std::string> caps = {L(kFrameCapUnlimitedKey)};
      for (const char* text : kFrameCapTexts) caps.emplace_back(text);
      return caps;
    }
    case O::RenderScale: return {std::begin(kRenderScaleTexts), std::end(kRenderScaleTexts)};
    default: return offOn;  // vertical sync, full screen, shadows, reflection probes, renderer feature
  }
}

void GraphicsSettingsPanel::FillLists(bool refresh) {
  // The table's order; the second value: the wake keeps the index.
  static constexpr std::pair<O, bool> lists[] = {
      {O::Preset, false},          {O::AnisotropicFiltering, false}, {O::AntiAliasing, false},
      {O::VerticalSync, false},    {O::TextureQuality, false},       {O::ShadowDistance, false},
      {O::LevelOfDetail, false},   {O::ShadowCascades, false},       {O::Unbound, false},
      {O::FullScreen, true},       {O::Shadows, true},               {O::ReflectionProbes, true},
      {O::ShadowResolution, false}, {O::ShaderKeyword, false},       {O::DetailVariant, false},
      {O::RendererFeature, false}, {O::LeadingOption, true},         {O::FrameCap, true},
      {O::RenderScale, true},
  };
  // The resolution and display lists are not in the table because they come from the screen and
  // display queries; LoadValues rebuilds them. A text refresh keeps the index of each list, so new
  // texts do not move the player's choices.
  for (const auto& [option, keepOnWake] : lists) {
    if (OptionStepper* stepper = StepperOf(option)) stepper->SetOptions(OptionsOf(option), refresh || keepOnWake);
  }
}

void GraphicsSettingsPanel::BuildOptionLists() {
  if (OptionStepper* resolution = StepperOf(O::Resolution)) resolution->SetOptions(ResolutionOptions(), false);
  FillLists(false);
  if (OptionStepper* resolution = StepperOf(O::Resolution)) {
    resolution->SelectValue(ResolutionText(engine::Screen::Width(), engine::Screen::Height()));
  }
}

void GraphicsSettingsPanel::RefreshTexts() {
  if (GraphicsSettingsPanel* panel = Instance()) panel->RefreshLabelsAndLists();
}

void GraphicsSettingsPanel::RefreshLabelsAndLists() {
  for (std::size_t i = 0; i < kOptionCount; ++i) {
    const O option = static_cast<O>(i);
    SetLabel(Labels[i], LabelKey(option), option == O::Display ? kDisplayLabelSuffix : kLabelSuffix);
  }
  SetLabel(Labels[kOptionCount], kTitleLabelKey, kLabelSuffix);
  SetLabel(Labels[kOptionCount + 1], kHintLabelKey, kLabelSuffix);
  FillLists(true);
}

void GraphicsSettingsPanel::SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& key,
                                     const std::string& suffix) {
  if (engine::ui::Text* text = label.Get()) text->SetText(Localization::Get(key) + suffix);
}

// Euclid's method; the last call swaps the arguments so that the larger comes first again. For
// 1920 and 1080 the pairs run (1080, 840), (840, 240), (240, 120), (120, 0), which gives 120.
// AspectText rules out zero and negative sides before calling.
std::int32_t GraphicsSettingsPanel::GreatestCommonDivisor(std::int32_t a, std::int32_t b) {
  if (a >= b) {
    if (b == 0) return a;
    a = a % b;
  }
  return GreatestCommonDivisor(b, a);
}

std::string GraphicsSettingsPanel::AspectText(std::int32_t width, std::int32_t height) {
  // Divided by its common divisor 40 this size would read 64:27, so the customary ratio is
  // returned directly.
  if (width == 2560 && height == 1080) return kWideAspectText;
  if (width <= 0 || height <= 0) return std::string();
  const std::int32_t g = GreatestCommonDivisor(width, height);
  return std::to_string(width / g) + kAspectSeparator + std::to_string(height / g);
}

// The text is both what the player sees and the value read back later: 1920 and 1080 give "1920 x
// 1080, 16:9". ParseResolution depends on the x and the comma, ApplyValues on the marker, so the
// format cannot change alone.
std::string GraphicsSettingsPanel::ResolutionText(std::int32_t width, std::int32_t height) {
  std::string text = std::to_string(width) + kResolutionMarker + std::to_string(height);
  const std::string aspect = AspectText(width, height);
  if (!aspect.empty()) text += ", " + aspect;
  return text;
}

// Cuts at the comma, then splits at the x, so "1920 x 1080, 16:9" yields 1920 and 1080; ParseWhole
// trims the spaces. A bare number without an x gives height 0 instead of an exception.
std::pair<std::int32_t, std::int32_t> GraphicsSettingsPanel::ParseResolution(const std::string& text) {
  const std::string size = text.substr(0, text.find(','));
  const std::size_t x = size.find('x');
  bool ok = false;
  const std::int32_t width = ParseWhole(size.substr(0, x), ok);
  if (!ok) throw std::invalid_argument("GraphicsSettingsPanel: no width in '" + text + "'");
  const std::int32_t height = x == std::string::npos ? 0 : ParseWhole(size.substr(x + 1), ok);
  if (!ok) throw std::invalid_argument("GraphicsSettingsPanel: no height in '" + text + "'");
  return {width, height};
}

std::vector<std::string> GraphicsSettingsPanel::ResolutionOptions() {
  std::vector<std::string> texts;
  for (const engine::Resolution& r : engine::Screen::Resolutions()) {
    if (r.width < 1280 || r.height < 720) continue;
    const std::string text = ResolutionText(r.width, r.height);
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
  }
  if (texts.empty()) texts.push_back(ResolutionText(engine::Screen::Width(), engine::Screen::Height()));
  std::sort(texts.begin(), texts.end(),
            [](const std::string& a, const std::string& b) { return ResolutionStringComparer::Compare(a, b) < 0; });
  return texts;
}

std::vector<std::string> GraphicsSettingsPanel::DisplayOptions() {
  std::vector<std::string> texts;
  const auto& displays = engine::Display::Displays();
  // An entry's position is the display's index, counted from 0, and that is what OnDisplaySelected
  // stores, so no display may be left out of the list.
  for (std::size_t i = 0; i < displays.size(); ++i) {
    texts.push_back(kDisplayPrefix + std::to_string(i) + kDisplaySeparator +
                    ResolutionText(displays[i].systemWidth, displays[i].systemHeight) + kDisplaySuffix);
  }
  return texts;
}

bool GraphicsSettingsPanel::IsScreenHeight2160() { return engine::Screen::Height() == 2160; }

bool GraphicsSettingsPanel::HasResolutionHeight2160() {
  for (const engine::Resolution& r : engine::Screen::Resolutions()) {
    if (r.height >= 2160) return true;
  }
  return false;
}

// --- steppers ---

std::int32_t GraphicsSettingsPanel::IndexOf(GraphicsOption option) const {
  const OptionStepper* stepper = StepperOf(option);
  return stepper ? stepper->GetIndex() : 0;
}

void GraphicsSettingsPanel::SetIndex(GraphicsOption option, std::int32_t index) {
  if (OptionStepper* stepper = StepperOf(option)) stepper->SetIndex(index);
}

std::int32_t GraphicsSettingsPanel::OptionCount(GraphicsOption option) const {
  const OptionStepper* stepper = StepperOf(option);
  // Without a stepper there is no list to check against, so the largest int lets ReadIndex accept
  // every non-negative stored value.
  return stepper ? static_cast<std::int32_t>(stepper->Options.size()) : std::numeric_limits<std::int32_t>::max();
}

std::int32_t GraphicsSettingsPanel::Stored(GraphicsOption option, std::int32_t fallback) const {
  IniDocument* doc = Document();
  return doc ? doc->GetInt(Section, SettingsKey(option), fallback) : fallback;
}

std::int32_t GraphicsSettingsPanel::ReadIndex(GraphicsOption option, std::int32_t stored, std::int32_t fallback) const {
  if (stored >= 0 && stored < OptionCount(option)) return stored;
  engine::Debug::LogWarning(std::string("GraphicsSettingsPanel: stored ") + SettingsKey(option) +
                            " outside its list, using the default: " + std::to_string(stored));
  return fallback;
}

// --- handlers ---

void GraphicsSettingsPanel::OnPresetSelected(std::int32_t index) {
  // Stops the echo when code sets the stepper to the preset that is already current, as LoadValues
  // does.
  if (index == CurrentPreset) return;
  // Must come before ApplyPreset: the handlers of the options it sets compare with CurrentPreset,
  // and against the old value they would turn the preset to custom.
  CurrentPreset = index;
  ApplyPreset();
  Save();
}

void GraphicsSettingsPanel::OnPresetOptionSelected(GraphicsOption option, std::int32_t index) {
  if (option == O::Shadows) S().shadowsEnabled = index == 1;
  const std::int32_t custom = static_cast<std::int32_t>(GraphicsPreset::Custom);
  // With preset 2, a shadow distance of 3 differs from the default 2, so the preset stepper moves
  // to custom. That raises OnPresetSelected with 4, where ApplyPreset returns at once and the
  // other options stay as they are.
  if (CurrentPreset != custom && index != PresetDefault(CurrentPreset, option)) SetIndex(O::Preset, custom);
  if (option == O::DetailVariant) {
    // Stored before the event goes out, so a listener that asks CurrentDetailVariant gets the same
    // value it is handed.
    S().detailVariant = static_cast<DetailVariant>(index);
    VariantEvent().Raise(S().detailVariant);
  }
  Save();
}

void GraphicsSettingsPanel::OnFullscreenSelected(std::int32_t index) {
  engine::Screen::SetFullScreen(index == 1);
  engine::Cursor::SetLockState(ControlsSettingsPanel::CursorLockMode());
  Save();
}

void GraphicsSettingsPanel::OnDisplaySelected(std::int32_t index) { engine::PlayerPrefs::SetInt(kDisplayKey, index); }

void GraphicsSettingsPanel::OnFrameCapSelected(std::int32_t) {
  engine::Application::SetTargetFrameRate(FrameRateOfSelection());
  Save();
}

void GraphicsSettingsPanel::OnRenderScaleSelected(std::int32_t index) {
  // Each index step is 25 percent: index 0 gives 0.25, index 3 gives 1.0 and index 7 gives 2.0, in
  // line with kRenderScaleTexts.
  const float value = static_cast<float>(index * 25 + 25) / 100.0f;
  engine::RenderPipelineAsset* asset = engine::GraphicsSettings::ActiveQualityPipeline();
  if (asset == nullptr) {
    engine::Debug::LogWarning("GraphicsSettingsPanel: the active quality level has no pipeline asset to scale");
    return;
  }
  if (Approximately(value, asset->RenderScale())) return;
  asset->SetRenderScale(value);
  ChangedEvent().Raise();
  Save();
}

void GraphicsSettingsPanel::OnLeadingOptionSelected(std::int32_t index) {
  // Written here because SaveValues leaves this option out. The handler does not test Loading,
  // which is why LoadValues silences the stepper while it sets the index.
  if (IniDocument* doc = Document()) {
    doc->SetInt(Section, SettingsKey(O::LeadingOption), index);
    doc->Save();
  }
  if (SettingsFile* store = SettingsFile::Instance()) store->SaveSettings();
  Apply();
}

std::int32_t GraphicsSettingsPanel::FrameRateOfSelection() const {
  const OptionStepper* stepper = StepperOf(O::FrameCap);
  // Entry 0 is a localised word, not a number, so it is caught before parsing. Index 2 reads "60"
  // and gives 60; an index past the list or a text that is no number gives 0 as well.
  if (stepper == nullptr || stepper->GetIndex() == 0) return 0;
  const std::size_t index = static_cast<std::size_t>(stepper->GetIndex());
  if (index >= stepper->Options.size()) return 0;
  bool ok = false;
  const std::int32_t rate = ParseWhole(stepper->Options[index], ok);
  return ok ? rate : 0;
}

void GraphicsSettingsPanel::ApplyPreset() {
  // Custom has no values of its own to push, so choosing it keeps each option as it stands.
  if (CurrentPreset == static_cast<std::int32_t>(GraphicsPreset::Custom)) return;
  for (const O option : PresetDrivenOptions()) SetIndex(option, PresetDefault(CurrentPreset, option));
}

// --- load, save, apply ---

void GraphicsSettingsPanel::Load() {
  if (GraphicsSettingsPanel* panel = Instance()) panel->LoadValues();
}

// The preset is read first because it supplies the fallbacks for the options it drives. Setting
// steppers runs their handlers, so shared state and some engine settings change along the way
// while Loading blocks SaveValues; ApplyValues then pushes the rest.
void GraphicsSettingsPanel::LoadValues() {
  Loading = true;
  const bool handheld = SteamPlatform::IsRunningOnSteamDeck();
  const std::int32_t presetDefault = handheld ? 5 : 1;
  const std::int32_t preset = ReadIndex(O::Preset, Stored(O::Preset, presetDefault), presetDefault);
  // Set ahead of the stepper, so OnPresetSelected finds it equal and does not apply the preset
  // over the values still to be loaded.
  CurrentPreset = preset;
  SetIndex(O::Preset, preset);

  const auto loadDriven = [this, preset](O option) {
    const std::int32_t fallback = PresetDefault(preset, option);
    SetIndex(option, ReadIndex(option, Stored(option, fallback), fallback));
  };
  loadDriven(O::AnisotropicFiltering);
  loadDriven(O::AntiAliasing);
  {
    const std::int32_t fallback = PresetDefault(preset, O::TextureQuality);
    // Stored inverted, 3 for the lowest level and 0 for the highest. A missing key reads as 3 -
    // fallback and is turned back: with fallback 1 it reads 2, and 3 - 2 is 1.
    SetIndex(O::TextureQuality, ReadIndex(O::TextureQuality, 3 - Stored(O::TextureQuality, 3 - fallback), fallback));
  }
  loadDriven(O::ReflectionProbes);

  // Counts above 1 are folded to on, so a stored 2 loads as 1; a negative value passes through to
  // ReadIndex and gets the default.
  const std::int32_t vSync = std::min(Stored(O::VerticalSync, 1), 1);
  SetIndex(O::VerticalSync, ReadIndex(O::VerticalSync, vSync, 1));
  // Without a session controller the sync count is held at 1 whatever was stored; ApplyValues uses
  // the stepper only when there is one.
  if (SessionController::Instance() == nullptr) engine::QualitySettings::SetVSyncCount(1);

  {
    const std::int32_t fallback = PresetDefault(preset, O::Shadows);
    const std::int32_t shadows = ReadIndex(O::Shadows, Stored(O::Shadows, fallback), fallback);
    S().shadowsEnabled = shadows == 1;
    SetIndex(O::Shadows, shadows);
  }
  loadDriven(O::ShadowDistance);
  loadDriven(O::LevelOfDetail);
  loadDriven(O::ShadowCascades);
  loadDriven(O::ShadowResolution);

  const std::int32_t screenWidth = engine::Screen::Width();
  const std::int32_t screenHeight = engine::Screen::Height();
  std::int32_t defaultWidth = screenWidth;
  std::int32_t defaultHeight = screenHeight;
  if (screenHeight != 0) {
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // Passes only when the difference is exactly zero. A 2560 x 1440 screen passes and gets the
    // default 1920 x 1080, while 1366 x 768 keeps its own size. Only the defaults are capped; a
    // stored size is used as it is.
    if (std::fabs(ratio - 16.0f / 9.0f) < std::numeric_limits<float>::denorm_min()) {
      defaultWidth = std::min(screenWidth, 1920);
      defaultHeight = std::min(screenHeight, 1080);
    }
  }
  IniDocument* doc = Document();
  Width = doc ? doc->GetInt(Section, kWidthKey, defaultWidth) : defaultWidth;
  Height = doc ? doc->GetInt(Section, kHeightKey, defaultHeight) : defaultHeight;
  if (Width == 0 || Height == 0) {
    Width = defaultWidth;
    Height = defaultHeight;
  }
  const bool fullScreen = doc ? doc->GetBool(Section, SettingsKey(O::FullScreen), true) : true;
  engine::Screen::SetResolution(Width, Height, fullScreen);
  SetIndex(O::FullScreen, fullScreen ? 1 : 0);

  if (OptionStepper* resolution = StepperOf(O::Resolution)) {
    // ApplyValues takes the size from this stepper's text at the end of the load, so the entry
    // selected here decides the resolution set then.
    resolution->SetOptions(ResolutionOptions(), true);
    resolution->SelectValue(ResolutionText(Width, Height));
  }
  OptionStepper* display = StepperOf(O::Display);
  if (const std::vector<std::string> displays = DisplayOptions(); display != nullptr && !displays.empty()) {
    // The list must be in place before ReadIndex checks against its length; a stored index beyond
    // the displays now present falls back to 0.
    display->SetOptions(displays, false);
    const std::int32_t stored = engine::PlayerPrefs::GetInt(kDisplayKey, 0);
    display->SetIndex(ReadIndex(O::Display, stored, 0));
  }

  SetIndex(O::Unbound, ReadIndex(O::Unbound, Stored(O::Unbound, 1), 1));
  SetIndex(O::ShaderKeyword, ReadIndex(O::ShaderKeyword, Stored(O::ShaderKeyword, 1), 1));
  {
    const std::int32_t variant = ReadIndex(O::DetailVariant, Stored(O::DetailVariant, 1), 1);
    S().detailVariant = static_cast<DetailVariant>(variant);
    SetIndex(O::DetailVariant, variant);
  }
  loadDriven(O::RendererFeature);
  SetIndex(O::FrameCap, ReadIndex(O::FrameCap, Stored(O::FrameCap, 0), 0));
  engine::Application::SetTargetFrameRate(FrameRateOfSelection());
  SetIndex(O::RenderScale, ReadIndex(O::RenderScale, Stored(O::RenderScale, 3), 3));
  // Called directly so that the scale is set even if the stepper raised no event. If the handler
  // has already set it, the values match and this call returns early.
  OnRenderScaleSelected(IndexOf(O::RenderScale));

  // The leading option is read back too, without its handler (which would write and apply).
  if (OptionStepper* leading = StepperOf(O::LeadingOption)) {
    const std::int32_t index = ReadIndex(O::LeadingOption, Stored(O::LeadingOption, leading->GetIndex()), 0);
    const bool suppressed = leading->EventsSuppressed;
    leading->SetEventsSuppressed(true);
    leading->SetIndex(index);
    leading->SetEventsSuppressed(suppressed);
  }

  // A stored value that disagrees with a stored preset turned it to custom: the preset wins.
  if (CurrentPreset != preset) {
    // Put back before the stepper moves, so OnPresetSelected sees no change. ApplyPreset then
    // overwrites the differing options: a stored preset 2 with shadow distance 3 ends as distance
    // 2. Loading is still set, so the document keeps the old value until a later save.
    CurrentPreset = preset;
    if (preset != static_cast<std::int32_t>(GraphicsPreset::Custom)) {
      SetIndex(O::Preset, preset);
      ApplyPreset();
    }
  }
  // ParseResolution can throw out of ApplyValues, and a Loading flag left true would make every
  // later SaveValues return without writing.
  try {
    ApplyValues();
  } catch (...) {
    Loading = false;
    throw;
  }
  Loading = false;
}

void GraphicsSettingsPanel::Save() {
  if (GraphicsSettingsPanel* panel = Instance()) panel->SaveValues();
}

// Writes the panel's whole state, not just the option that changed. Width and Height hold the size
// last loaded or applied, so a resolution merely picked on the stepper is not stored.
void GraphicsSettingsPanel::SaveValues() {
  if (Loading) return;
  SettingsFile* store = SettingsFile::Instance();
  if (store == nullptr) return;
  IniDocument& doc = store->Settings;
  // Many keys are set in a row, so automatic saving is off until the single explicit Save below.
  doc.SetAutoSave(false);
  const auto set = [this, &doc](const char* key, std::int32_t value) { doc.SetInt(Section, key, value); };
  set(SettingsKey(O::Preset), IndexOf(O::Preset));
  set(kWidthKey, Width);
  set(kHeightKey, Height);
  set(SettingsKey(O::FullScreen), IndexOf(O::FullScreen));
  set(SettingsKey(O::AnisotropicFiltering), IndexOf(O::AnisotropicFiltering));
  set(SettingsKey(O::AntiAliasing), IndexOf(O::AntiAliasing));
  set(SettingsKey(O::TextureQuality), 3 - IndexOf(O::TextureQuality));
  // The leading option is absent because its own handler writes it, and the display because its
  // index lives in the player preferences.
  for (const O option : {O::ReflectionProbes, O::VerticalSync, O::Shadows, O::ShadowDistance, O::LevelOfDetail,
                         O::ShadowCascades, O::Unbound, O::ShadowResolution, O::ShaderKeyword, O::DetailVariant,
                         O::RendererFeature, O::FrameCap, O::RenderScale}) {
    set(SettingsKey(option), IndexOf(option));
  }
  doc.Save();
  doc.SetAutoSave(true);
  store->SaveSettings();
}

void GraphicsSettingsPanel::Apply() {
  if (GraphicsSettingsPanel* panel = Instance()) panel->ApplyValues();
}

// Reads the steppers, not the document, and saves nothing. The frame cap and render scale are
// missing here because their handlers set them directly; settings on the pipeline asset are
// skipped when there is none.
void GraphicsSettingsPanel::ApplyValues() {
  if (const OptionStepper* resolution = StepperOf(O::Resolution)) {
    const auto index = static_cast<std::size_t>(resolution->GetIndex());
    const std::string text = index < resolution->Options.size() ? resolution->Options[index] : std::string();
    // The text is blank when the index lies outside the list. The marker test keeps texts that are
    // no size away from ParseResolution, which would throw.
    if (!text.empty() && text.find(kResolutionMarker) != std::string::npos) {
      const auto [width, height] = ParseResolution(text);
      Width = width;
      Height = height;
      engine::Screen::SetResolution(width, height, IndexOf(O::FullScreen) == 1);
      ChangedEvent().Raise();
    }
  }
  static constexpr float kLodBias[] = {0.5f, 1.0f, 2.0f, 4.0f};
  const std::int32_t lod = IndexOf(O::LevelOfDetail);
  if (lod >= 0 && lod < 4) engine::QualitySettings::SetLodBias(kLodBias[lod]);
  engine::QualitySettings::SetRealtimeReflectionProbes(IndexOf(O::ReflectionProbes) == 1);
  engine::RenderPipelineAsset* asset = engine::GraphicsSettings::ActiveQualityPipeline();
  // Sample counts are powers of two: index 0 gives 1, which is no multisampling, and index 2 gives
  // 4, matching "4x". The clamp keeps the result between 1 and 8.
  if (asset != nullptr) asset->SetMsaaSampleCount(1 << std::clamp(IndexOf(O::AntiAliasing), 0, 3));
  engine::QualitySettings::SetAnisotropicFiltering(IndexOf(O::AnisotropicFiltering));
  if (SessionController::Instance() != nullptr) engine::QualitySettings::SetVSyncCount(IndexOf(O::VerticalSync));
  // The limit runs opposite to the index: the highest level, 3, gives 0 and the lowest gives 3,
  // the same number SaveValues stores.
  engine::QualitySettings::SetGlobalTextureMipmapLimit(3 - IndexOf(O::TextureQuality));
  if (const UiRoot* root = UiRoot::Instance()) {
    if (engine::GameObject* camera = root->CameraObject.Get()) {
      if (auto* data = camera->GetComponent<engine::CameraRenderData>()) data->SetRenderShadows(IndexOf(O::Shadows) == 1);
    }
  }
  RenderPipelineSettingsAccessor::SetShadowCasting(IndexOf(O::Shadows) != 0);
  if (engine::ScriptableRendererFeature* feature = Feature.Get()) feature->SetActive(IndexOf(O::RendererFeature) == 1);
  static constexpr float kShadowDistance[] = {75.0f, 125.0f, 190.0f, 250.0f};
  const std::int32_t distance = IndexOf(O::ShadowDistance);
  if (asset != nullptr && distance >= 0 && distance < 4) asset->SetShadowDistance(kShadowDistance[distance]);
  const std::int32_t cascades = IndexOf(O::ShadowCascades);
  // The three entries map to 1, 2 and 4 cascades, so the index cannot be passed on directly.
  if (asset != nullptr) asset->SetShadowCascadeCount(cascades == 0 ? 1 : cascades == 1 ? 2 : 4);
  const std::int32_t shadowResolution = IndexOf(O::ShadowResolution);
  if (shadowResolution >= 0 && shadowResolution <= 4) {
    // Each step doubles the size: index 0 gives 256, index 2 gives 1024 and index 4 gives 4096.
    RenderPipelineSettingsAccessor::SetShadowMapResolution(256 << shadowResolution);
  }
  // The sense is inverted, as the keyword belongs to the low entry: index 0 enables it and index 1
  // disables it. Without the else branch it would stay on after an earlier apply.
  if (IndexOf(O::ShaderKeyword) == 0) {
    engine::GraphicsSettings::EnableKeyword(kShaderKeyword);
  } else {
    engine::GraphicsSettings::DisableKeyword(kShaderKeyword);
  }
}

}  // namespace gamecore
