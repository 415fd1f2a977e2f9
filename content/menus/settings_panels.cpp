// The settings panels of the title menu and the quality levels.
#include "content/menus/settings_panels.h"

#include <memory>
#include <string>

#include "content/presentation/reflections_content.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/runtime.h"
#include "engine/events/delegate.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/render_pipeline_asset.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "gamecore/menus/audio_settings_panel.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/menus/graphics_settings_panel.h"
#include "gamecore/widgets/option_stepper.h"

namespace content {
namespace {

using engine::GameObject;

// Builds the four settings panels with their controls, and sets up the quality levels that the
// graphics panel works on. Each panel builder follows the same order: add the panel, create and
// store its controls, then bind them. This function keeps the one reflections feature that
// RegisterQualityLevels makes, and BuildGraphics passes it to its panel. Quality levels therefore
// have to be registered before the settings panels are built, or the graphics panel gets no
// feature.
engine::Ref<engine::ScriptableRendererFeature>& Feature() {
  static engine::Ref<engine::ScriptableRendererFeature> feature;
  return feature;
}

GameObject* Child(const std::string& name, GameObject* parent) { return GameObject::Create(name, parent); }

engine::ui::Text* TextChild(const std::string& name, GameObject* parent) {
  return Child(name, parent)->AddComponent<engine::ui::Text>();
}

// A stepper with its shown text; index 0 and no options until its panel fills it.
gamecore::OptionStepper* Stepper(const std::string& name, GameObject* parent) {
  GameObject* object = Child(name, parent);
  auto* stepper = object->AddComponent<gamecore::OptionStepper>();
  stepper->Label = TextChild("Value", object);
  return stepper;
}

// Finds the page of a tab in the menu. When the menu has no content for that tab, the controls go
// under the panels object, so the panel still gets all its fields.
GameObject* Content(gamecore::FrontEndMenu* menu, gamecore::SettingsTab tab, GameObject* fallback) {
  GameObject* content = menu->SettingsTabContents[static_cast<std::size_t>(tab)].Get();
  return content ? content : fallback;
}

// Fills the general panel. Selectables ends up with eight entries in this order: language, scale,
// the five options and the reset button. A new control has to be added at its place in that order.
void BuildGeneral(GameObject* panels, GameObject* page) {
  auto* panel = panels->AddComponent<gamecore::GeneralSettingsPanel>();
  panel->PanelTitle = TextChild("General Title", page);
  panel->LanguageStepper = Stepper("Language", page);
  panel->ScaleLabel = TextChild("Scale Label", page);
  panel->ScaleStepper = Stepper("Scale", page);
  panel->HiddenChild = Child("General Hidden", page);
  panel->Selectables = {panel->LanguageStepper.Get(), panel->ScaleStepper.Get()};
  for (std::size_t i = 0; i < 5; ++i) {
    panel->OptionLabels[i] = TextChild("Option " + std::to_string(i + 1) + " Label", page);
    panel->OptionSteppers[i] = Stepper("Option " + std::to_string(i + 1), page);
    // Appends to the list assigned above the loop, so that assignment must stay first or it would
    // drop the option steppers.
    panel->Selectables.emplace_back(panel->OptionSteppers[i].Get());
  }
  panel->ResetLabel = TextChild("Reset Label", page);
  GameObject* reset = Child("Reset Record", page);
  auto* button = reset->AddComponent<engine::ui::Button>();
  button->OnClick().Add(engine::Delegate<void()>::Member<&gamecore::GeneralSettingsPanel::AskResetCurrentRecord>(panel));
  panel->Selectables.emplace_back(button);
  // Binding comes last because it works on the steppers stored above.
  panel->BindSteppers();
}

// The panel's group one is music and group two is effects. Each volume has a label, a slider and a
// value text, and swapping the two groups would put the wrong caption on a slider.
void BuildAudio(GameObject* panels, GameObject* page) {
  auto* panel = panels->AddComponent<gamecore::AudioSettingsPanel>();
  const auto slider = [page](const std::string& name) {
    return Child(name, page)->AddComponent<engine::ui::Slider>();
  };
  panel->MasterLabel = TextChild("Master Label", page);
  panel->MasterSlider = slider("Master");
  panel->MasterValue = TextChild("Master Value", page);
  panel->GroupOneLabel = TextChild("Music Label", page);
  panel->GroupOneSlider = slider("Music");
  panel->GroupOneValue = TextChild("Music Value", page);
  panel->GroupTwoLabel = TextChild("Effects Label", page);
  panel->GroupTwoSlider = slider("Effects");
  panel->GroupTwoValue = TextChild("Effects Value", page);
  // The panel gets a mixer of its own, set before the sliders are bound.
  panel->Mixer = std::make_shared<engine::AudioMixer>();
  panel->BindSliders();
}

// One panel serves two tabs: the cursor options and key bindings go on the keyboard page, the
// family, vibration and pad rows on the gamepad page.
void BuildControls(gamecore::FrontEndMenu* menu, GameObject* panels, GameObject* keyboardPage, GameObject* padPage) {
  auto* panel = panels->AddComponent<gamecore::ControlsSettingsPanel>();
  // The title menu's right-stick prompt, which the panel's load sets.
  panel->TitlePrompt = menu->PromptIcons[static_cast<std::size_t>(gamecore::MenuPrompt::TextSubmit)];
  panel->CursorLockLabel = TextChild("Cursor Lock Label", keyboardPage);
  panel->CursorLockStepper = Stepper("Cursor Lock", keyboardPage);
  panel->SystemCursorLabel = TextChild("System Cursor Label", keyboardPage);
  panel->SystemCursorStepper = Stepper("System Cursor", keyboardPage);
  panel->HintLabel = TextChild("Reset Hint", keyboardPage);
  panel->ResetPrompt = Child("Reset Prompt", keyboardPage)->AddComponent<engine::ui::Image>();
  panel->HeadingLabel = TextChild("Camera Heading", keyboardPage);
  for (std::size_t b = 0; b < panel->BindingRows.size(); ++b) {
    GameObject* row = Child("Binding " + std::to_string(b), keyboardPage);
    panel->BindingRows[b].Label = TextChild("Label", row);
    // Every binding row has two key cells. The row stores just the cell object, so its button,
    // frame and icon have to be reached through it, and their names and order should not change
    // without checking how they are looked up.
    for (std::size_t slot = 0; slot < 2; ++slot) {
      GameObject* cell = Child("Key " + std::to_string(slot), row);
      cell->AddComponent<engine::ui::Button>();
      Child("Frame", cell)->AddComponent<engine::ui::Image>();
      Child("Icon", cell)->AddComponent<engine::ui::Image>();
      panel->BindingRows[b].KeyCells[slot] = cell;
    }
  }
  panel->Overlay = Child("Press A Key", keyboardPage);
  panel->OverlayLabel = TextChild("Instruction", panel->Overlay.Get());
  panel->OverlayActionText = TextChild("Action", panel->Overlay.Get());
  // The overlay starts hidden, and its two texts are hidden with it because they are its children.
  panel->Overlay->SetActive(false);
  panel->ExtraObject = Child("Extra", keyboardPage);
  panel->ExtraObject->SetActive(false);
  panel->FamilyLabel = TextChild("Family Label", padPage);
  panel->FamilyStepper = Stepper("Family", padPage);
  panel->VibrationLabel = TextChild("Vibration Label", padPage);
  panel->VibrationStepper = Stepper("Vibration", padPage);
  for (std::size_t i = 0; i < panel->PadRows.size(); ++i) {
    GameObject* row = Child("Pad Row " + std::to_string(i), padPage);
    panel->PadRows[i].Label = TextChild("Label", row);
    panel->PadRows[i].Images[0] = Child("Icon", row)->AddComponent<engine::ui::Image>();
    // A second icon is made only where the pad layout names a second button. In the other rows
    // Images[1] stays unset, so code that uses it must check it first. PadLayout needs an entry
    // for each row.
    if (gamecore::ControlsSettingsPanel::PadLayout()[i].second != gamecore::LogicalButton::None) {
      panel->PadRows[i].Images[1] = Child("Second Icon", row)->AddComponent<engine::ui::Image>();
    }
  }
  panel->BindControls();
}

void BuildGraphics(GameObject* panels, GameObject* page) {
  auto* panel = panels->AddComponent<gamecore::GraphicsSettingsPanel>();
  // The loop index is cast to GraphicsOption and used for both arrays, so the options must number
  // from 0 without gaps. The label key also names the two objects.
  for (std::size_t i = 0; i < gamecore::GraphicsSettingsPanel::kOptionCount; ++i) {
    const std::string key = gamecore::GraphicsSettingsPanel::LabelKey(static_cast<gamecore::GraphicsOption>(i));
    panel->Labels[i] = TextChild(key, page);
    panel->Steppers[i] = Stepper(key + " Stepper", page);
  }
  // Labels has two slots after the options: the title at kOptionCount and the hint right behind
  // it. A new option moves both along by itself.
  panel->Labels[gamecore::GraphicsSettingsPanel::kOptionCount] = TextChild("Graphics Title", page);
  panel->Labels[gamecore::GraphicsSettingsPanel::kOptionCount + 1] = TextChild("Graphics Hint", page);
  // Read once, at build time. If the quality levels are registered again later, this panel does
  // not pick up the new feature.
  panel->Feature = Feature().Get();
  panel->BindSteppers();
}

}  // namespace

void BuildSettingsPanels(gamecore::FrontEndMenu* menu, GameObject* root) {
  engine::Runtime::BuildScope build;  // the panels wake once their controls are in place
  // All four panels share this object, while their controls sit on the tab pages. Switching a page
  // off hides its controls but leaves the panel component active.
  GameObject* panels = Child("Settings Panels", root);
  BuildGeneral(panels, Content(menu, gamecore::SettingsTab::General, panels));
  BuildAudio(panels, Content(menu, gamecore::SettingsTab::Audio, panels));
  BuildControls(menu, panels, Content(menu, gamecore::SettingsTab::KeyboardBindings, panels),
                Content(menu, gamecore::SettingsTab::PadControls, panels));
  BuildGraphics(panels, Content(menu, gamecore::SettingsTab::Graphics, panels));
}

void RegisterQualityLevels() {
  const std::shared_ptr<engine::ScriptableRendererFeature> reflections = MakeReflectionsFeature();
  // The names define the levels, so they are set before pipelines are given out by level index.
  engine::GraphicsSettings::SetQualityLevels({std::begin(kQualityLevelNames), std::end(kQualityLevelNames)});
  // The count must match kQualityLevelNames. Level 0 gets "Pipeline Low" and level 3 "Pipeline
  // Ultra", each its own asset listing the same feature, so switching the feature affects every
  // level.
  for (int level = 0; level < 4; ++level) {
    engine::GraphicsSettings::SetQualityLevelPipeline(
        level, MakeRenderPipelineAsset(std::string("Pipeline ") + kQualityLevelNames[level], reflections));
  }
  engine::GraphicsSettings::SetDefaultRenderPipeline(MakeRenderPipelineAsset("Pipeline Default", reflections));
  // Chosen after the pipelines are assigned, so level 2, "High", already has its asset when it
  // becomes active.
  engine::GraphicsSettings::SetQualityLevel(kDefaultQualityLevel);
  // This reference does not keep the feature alive. The pipeline assets do that once the local
  // shared pointer ends with this function.
  Feature() = reflections.get();
}

// Can return null, so callers have to check the result.
engine::ScriptableRendererFeature* PanelFeature() { return Feature().Get(); }

}  // namespace content
