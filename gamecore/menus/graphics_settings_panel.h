// GraphicsSettingsPanel: the graphics tab: 21 options, each on an option stepper, kept in step
// with a quality preset, stored per device in the settings document and handed to the
// engine's screen, quality and render-pipeline settings.
//
// Setting a stepper's index from code raises its event like a player's choice, so the
// handlers also run while Load and ApplyPreset set indices; the loading flag keeps Save from
// writing then, and the handlers' own equality tests keep them quiet where nothing changes.
// The title menu calls the statics, which act on the panel that woke last. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/render/render_pipeline.h"
#include "engine/ui/graphic.h"
#include "gamecore/widgets/option_stepper.h"

namespace gamecore {

// The options, in the order of the panel's stepper and label lists.
enum class GraphicsOption : std::int32_t {
  Resolution,
  Display,
  FullScreen,
  Preset,
  ReflectionProbes,
  AnisotropicFiltering,
  AntiAliasing,
  VerticalSync,
  FrameCap,
  TextureQuality,
  Shadows,
  ShadowDistance,
  LevelOfDetail,
  ShadowCascades,
  ShadowResolution,
  Unbound,
  ShaderKeyword,
  DetailVariant,
  RendererFeature,
  RenderScale,
  LeadingOption,
  Count,
};

// Quality presets: four levels lowest first, custom, and the handheld preset (offered only on
// the handheld).
enum class GraphicsPreset : std::int32_t { Low = 0, Medium = 1, High = 2, Ultra = 3, Custom = 4, Handheld = 5 };

enum class DetailVariant : std::int32_t { Variant0 = 0, Variant1 = 1 };

class GraphicsSettingsPanel : public engine::Component {
 public:
  static constexpr std::size_t kOptionCount = static_cast<std::size_t>(GraphicsOption::Count);
  static constexpr std::size_t kLabelCount = kOptionCount + 2;
  static constexpr const char* kSectionName = "graphics";
  static constexpr const char* kSectionInfix = "-device-";
  static constexpr const char* kWidthKey = "Width";
  static constexpr const char* kHeightKey = "Height";
  // The player-preferences key of the display choice.
  static constexpr const char* kDisplayKey = "GraphicsDisplay";
  static constexpr const char* kShaderKeyword = "TW_LOW_DETAIL_SHADING";
  // Every resolution text holds it; Apply parses only such texts.
  static constexpr const char* kResolutionMarker = " x ";
  static constexpr const char* kAspectSeparator = ":";
  static constexpr const char* kWideAspectText = "21:9";
  static constexpr const char* kDisplayPrefix = "Display ";
  static constexpr const char* kDisplaySeparator = ": ";
  static constexpr const char* kDisplaySuffix = "";
  static constexpr const char* kLabelSuffix = "";
  static constexpr const char* kDisplayLabelSuffix = " *";
  static constexpr const char* kTitleLabelKey = "GraphicsTitle";
  static constexpr const char* kHintLabelKey = "GraphicsRestartHint";
  static constexpr const char* kLevelKeys[4] = {"QualityLow", "QualityMedium", "QualityHigh", "QualityUltra"};
  static constexpr const char* kCustomKey = "QualityCustom";
  static constexpr const char* kHandheldKey = "QualityHandheld";
  static constexpr const char* kOffKey = "OptionOff";
  static constexpr const char* kOnKey = "OptionOn";
  static constexpr const char* kAnisotropicForcedKey = "AnisotropicForced";
  static constexpr const char* kUnboundOnKey = "UnboundOptionOn";
  static constexpr const char* kShadowResolutionLowestKey = "ShadowResolutionLowest";
  static constexpr const char* kLeadingOptionKeys[2] = {"LeadingOptionFirst", "LeadingOptionSecond"};
  static constexpr const char* kFrameCapUnlimitedKey = "FrameCapUnlimited";
  static constexpr const char* kFrameCapTexts[7] = {"30", "60", "75", "120", "144", "165", "240"};
  static constexpr const char* kAntiAliasingTexts[3] = {"2x", "4x", "8x"};
  static constexpr const char* kRenderScaleTexts[8] = {"25%", "50%", "75%", "100%", "125%", "150%", "175%", "200%"};

  // The settings key of each option (none for the resolution and the display) and the
  // localisation key of each label.
  static const char* SettingsKey(GraphicsOption option);
  static const char* LabelKey(GraphicsOption option);
  // The value preset pushes into a preset-driven option (1 for the three unbound ones).
  static std::int32_t PresetDefault(std::int32_t preset, GraphicsOption option);
  // The preset-driven options in the order ApplyPreset sets them.
  static const std::array<GraphicsOption, 13>& PresetDrivenOptions();

  std::array<engine::Ref<OptionStepper>, kOptionCount> Steppers;
  // One per option in option order, then the title and the hint.
  std::array<engine::Ref<engine::ui::Text>, kLabelCount> Labels;
  std::vector<engine::Ref<engine::GameObject>> ShownOnWake;
  std::vector<engine::Ref<engine::GameObject>> HiddenOnWake;
  // Optional: a feature of the pipeline asset in use; its switch follows the renderer-feature
  // option, so off means the feature adds no passes from the next frame on.
  engine::Ref<engine::ScriptableRendererFeature> Feature;

  std::int32_t CurrentPreset = 1;
  bool Loading = false;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::string Section = kSectionName;

  // The per-device section name a panel builds at wake.
  static std::string DeviceSectionName();
  static GraphicsSettingsPanel* Instance();
  // The shadows option is on.
  static bool ShadowsEnabled();
  static DetailVariant CurrentDetailVariant();
  // Raised after a resolution change and after a render-scale change.
  static engine::Event<>& GraphicsChanged();
  static engine::Event<DetailVariant>& DetailVariantChanged();

  static void Load();
  static void Save();
  static void SaveNow() { Save(); }
  static void Apply();
  static void RefreshTexts();

  void ApplyPreset();
  void BuildOptionLists();
  void OnPresetSelected(std::int32_t index);
  void OnPresetOptionSelected(GraphicsOption option, std::int32_t index);
  void OnFullscreenSelected(std::int32_t index);
  void OnDisplaySelected(std::int32_t index);
  void OnFrameCapSelected(std::int32_t index);
  void OnRenderScaleSelected(std::int32_t index);
  void OnLeadingOptionSelected(std::int32_t index);
  std::int32_t FrameRateOfSelection() const;
  // Wires every stepper's event to its handler.
  void BindSteppers();

  static std::string ResolutionText(std::int32_t width, std::int32_t height);
  // Empty for a size with a zero side (no ratio).
  static std::string AspectText(std::int32_t width, std::int32_t height);
  static std::int32_t GreatestCommonDivisor(std::int32_t a, std::int32_t b);
  static std::pair<std::int32_t, std::int32_t> ParseResolution(const std::string& text);
  static void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& key, const std::string& suffix);
  // The offered screen sizes as sorted resolution texts, each once; the window's own size when
  // none is at least 1280 x 720.
  static std::vector<std::string> ResolutionOptions();
  static std::vector<std::string> DisplayOptions();
  static bool IsScreenHeight2160();
  static bool HasResolutionHeight2160();

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  OptionStepper* StepperOf(GraphicsOption option) const { return Steppers[static_cast<std::size_t>(option)].Get(); }
  std::int32_t IndexOf(GraphicsOption option) const;
  void SetIndex(GraphicsOption option, std::int32_t index);
  std::int32_t OptionCount(GraphicsOption option) const;
  // The stored value, or fallback when it is missing or outside the option's list (a warning).
  std::int32_t ReadIndex(GraphicsOption option, std::int32_t stored, std::int32_t fallback) const;
  std::int32_t Stored(GraphicsOption option, std::int32_t fallback) const;
  void LoadValues();
  void SaveValues();
  void ApplyValues();
  void RefreshLabelsAndLists();
  void FillLists(bool refresh);
  std::vector<std::string> OptionsOf(GraphicsOption option) const;
};

}  // namespace gamecore
