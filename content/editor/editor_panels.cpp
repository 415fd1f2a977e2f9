// Builders of the level editor's panels.
#include "content/editor/editor_panels.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/events/delegate.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/editor/cell_inspector_panel.h"
#include "gamecore/editor/cell_inspector_section.h"
#include "gamecore/editor/editor_list_row.h"
#include "gamecore/editor/level_goal_widget.h"
#include "gamecore/editor/level_settings_panel.h"
#include "gamecore/editor/marker_link_list.h"
#include "gamecore/editor/marker_link_section.h"
#include "gamecore/editor/modifier_parameter_widget.h"
#include "gamecore/editor/play_mode_selector.h"
#include "gamecore/editor/radial_choice_menu.h"
#include "gamecore/editor/unlock_entry_widget.h"
#include "gamecore/widgets/badge_button.h"
#include "gamecore/widgets/option_stepper.h"
#include "gamecore/widgets/stateful_button.h"

namespace content {
namespace {

using engine::GameObject;
using Selectables = std::vector<engine::Ref<engine::ui::Selectable>>;

// Builds the level editor's settings panel, cell inspector, inspector rows and radial menu as
// object trees and stores the parts in the fields of their components. Small helpers create a
// child, add a control and bind its change event to a member function of the owner; that function
// gets no value, so it has to read the control itself. The panels are returned inactive. The
// builders also fill lists of selectable controls and arrays of labels, where the order of the
// calls decides the index of an entry.
GameObject* Child(const std::string& name, GameObject* parent) { return GameObject::Create(name, parent); }

GameObject* Inactive(const std::string& name, GameObject* parent) {
  GameObject* object = Child(name, parent);
  object->SetActive(false);
  return object;
}

engine::ui::Text* TextChild(const std::string& name, GameObject* parent) {
  return Child(name, parent)->AddComponent<engine::ui::Text>();
}

// A stepper with its value label and no per-option indicators (some lists run to 99,990).
template <class Owner, class F>
gamecore::OptionStepper* Stepper(const std::string& name, GameObject* parent, Owner* owner, F handler,
                                 std::vector<std::string> start = {"1"}) {
  GameObject* object = Child(name, parent);
  auto* stepper = object->AddComponent<gamecore::OptionStepper>();
  stepper->Label = TextChild("Value", object);
  // The options are set before the handler is bound, so filling them cannot call into an owner
  // that is still being built. A caller that passes no list gets the single option "1".
  stepper->SetOptions(start, false);
  stepper->IndexChanged.Add(engine::Delegate<void(std::int32_t)>::Lambda(owner, [owner, handler](std::int32_t) { (owner->*handler)(); }));
  return stepper;
}

template <class Owner, class F>
engine::ui::Toggle* ToggleChild(const std::string& name, GameObject* parent, Owner* owner, F handler) {
  auto* toggle = Child(name, parent)->AddComponent<engine::ui::Toggle>();
  toggle->OnValueChanged().Add(engine::Delegate<void(bool)>::Lambda(owner, [owner, handler](bool) { (owner->*handler)(); }));
  return toggle;
}

// Runs the handler on each change of the text, so also while the player is typing. A field that
// should be read when editing ends has to be wired by hand, as the seed field is.
template <class Owner, class F>
engine::ui::InputField* Field(const std::string& name, GameObject* parent, Owner* owner, F handler) {
  auto* field = Child(name, parent)->AddComponent<engine::ui::InputField>();
  field->OnValueChanged().Add(engine::Delegate<void(std::string)>::Lambda(owner, [owner, handler](std::string) { (owner->*handler)(); }));
  return field;
}

// Builds one marker section. The slot goes just into the object's name; the section's place in the
// list comes from the order of the calls in BuildInspectorRows. The trigger and kind rows start
// hidden, while the title and the presence toggle are active from the start.
gamecore::MarkerLinkSection* BuildSection(std::size_t slot, GameObject* parent) {
  GameObject* object = Child("Marker Section " + std::to_string(slot), parent);
  auto* section = object->AddComponent<gamecore::MarkerLinkSection>();
  section->labels[0] = TextChild("Title", object);
  section->labels[1] = TextChild("Presence Label", object);
  section->presenceToggle = ToggleChild("Presence", object, section, &gamecore::MarkerLinkSection::OnPresenceToggled);
  GameObject* triggerRow = Inactive("Trigger Row", object);
  section->triggerRow = triggerRow;
  section->triggerLabel = TextChild("Label", triggerRow);
  section->triggerStepper = Stepper("Trigger", triggerRow, section, &gamecore::MarkerLinkSection::OnTriggerChanged);
  section->triggerHintLabel = TextChild("Hint", triggerRow);
  GameObject* kindRow = Inactive("Kind Row", object);
  section->kindRow = kindRow;
  section->kindHeading = TextChild("Label", kindRow);
  // The options are given in kind order, so the stepper's index 0, 1 or 2 is also the argument of
  // the KindOptionText it shows.
  section->kindStepper = Stepper("Kind", kindRow, section, &gamecore::MarkerLinkSection::OnKindChanged,
                                 {gamecore::MarkerLinkSection::KindOptionText(0), gamecore::MarkerLinkSection::KindOptionText(1),
                                  gamecore::MarkerLinkSection::KindOptionText(2)});
  section->kindLabel = TextChild("Kind Text", kindRow);
  return section;
}

// Writes the first settings page straight into the panel, unlike pages 1 and 2, which have widgets
// of their own and return their controls. The handlers here are bound to the panel itself.
void BuildSettingsPage0(gamecore::LevelSettingsPanel& panel, GameObject* page) {
  using P = gamecore::LevelSettingsPanel;
  // Slots 0 to 3 belong to the heading and the three tab captions. The 15 next() calls below take
  // slots 4 to 18 in order, Title Label at 4 and Outro Label at 18, and the footer is fixed at 19.
  // An added label shifts all those after it, and the footer's index has to move along or it
  // overwrites the last one.
  std::size_t label = 4;
  const auto next = [&](const std::string& name) { panel.labels[label++] = TextChild(name, page); };
  next("Title Label");
  panel.titleField = Field("Title", page, &panel, &P::OnTitleEdited);
  next("Title Hint");
  next("Description Label");
  panel.descriptionField = Field("Description", page, &panel, &P::OnDescriptionEdited);
  next("Description Hint");
  next("Bonus Label");
  panel.bonusToggle = ToggleChild("Bonus", page, &panel, &P::OnBonusFlagChanged);
  next("Bonus Hint");
  panel.hiddenObject = Child("Extra", page);
  next("Extra Label");
  next("Lives Label");
  panel.livesStepper = Stepper("Lives", page, &panel, &P::OnStartLivesChanged, P::NumberOptions(P::kMinLives, P::kMaxLives));
  next("Size Label");
  panel.sizeStepper = Stepper("Size", page, &panel, &P::OnBoardSizeChanged, P::NumberOptions(P::kMinHalfSize, P::kMaxHalfSize));
  next("Size Hint");
  next("Seed Label");
  auto* seed = Child("Seed", page)->AddComponent<engine::ui::InputField>();
  // The seed is read when its editing ends: a field cleared on the way to a new number does not
  // snap back under the player's fingers.
  seed->OnEndEdit().Add(engine::Delegate<void(std::string)>::Lambda(&panel, [p = &panel](std::string) { p->OnSeedEdited(); }));
  panel.seedField = seed;
  next("Seed Hint");
  next("Intro Label");
  panel.introField = Field("Intro", page, &panel, &P::OnIntroEdited);
  next("Intro Hint");
  next("Outro Label");
  panel.outroField = Field("Outro", page, &panel, &P::OnOutroEdited);
  // Lists the controls in the order they were built. Each is wrapped again as a Selectable, so
  // that fields, toggles and steppers fit in one list.
  panel.tabControls[0] = {engine::Ref<engine::ui::Selectable>(panel.titleField.Get()),
                          engine::Ref<engine::ui::Selectable>(panel.descriptionField.Get()),
                          engine::Ref<engine::ui::Selectable>(panel.bonusToggle.Get()),
                          engine::Ref<engine::ui::Selectable>(panel.livesStepper.Get()),
                          engine::Ref<engine::ui::Selectable>(panel.sizeStepper.Get()),
                          engine::Ref<engine::ui::Selectable>(seed),
                          engine::Ref<engine::ui::Selectable>(panel.introField.Get()),
                          engine::Ref<engine::ui::Selectable>(panel.outroField.Get())};
}

// Page 1: the goal, the play mode and one unlock widget per kind the factory makes.
Selectables BuildSettingsPage1(GameObject* page) {
  using G = gamecore::LevelGoalWidget;
  // One flat list for the whole page: three goal steppers, the mode stepper, then two steppers per
  // unlock kind. With five kinds that would be 3 + 1 + 2 * 5 = 14 entries.
  Selectables controls;
  GameObject* goalObject = Child("Goal", page);
  // The goal object stays inactive until the labels, rows and steppers below are assigned, so the
  // widget is not switched on with those fields empty. The unlock and modifier widgets are built
  // the same way.
  goalObject->SetActive(false);
  auto* goal = goalObject->AddComponent<G>();
  goal->heading = TextChild("Heading", goalObject);
  goal->typeStepper = Stepper("Type", goalObject, goal, &G::OnGoalTypeChanged);
  goal->typeDescription = TextChild("Type Text", goalObject);
  GameObject* variantRow = Child("Variant Row", goalObject);
  goal->variantRow = variantRow;
  goal->variantHeading = TextChild("Heading", variantRow);
  goal->variantStepper = Stepper("Variant", variantRow, goal, &G::OnVariantChanged);
  GameObject* targetRow = Child("Target Row", goalObject);
  goal->targetRow = targetRow;
  goal->targetHeading = TextChild("Heading", targetRow);
  goal->targetStepper = Stepper("Target", targetRow, goal, &G::OnTargetChanged);
  goalObject->SetActive(true);
  controls.emplace_back(goal->typeStepper.Get());
  controls.emplace_back(goal->variantStepper.Get());
  controls.emplace_back(goal->targetStepper.Get());

  using M = gamecore::PlayModeSelector;
  GameObject* modeObject = Inactive("Play Mode", page);
  auto* mode = modeObject->AddComponent<M>();
  mode->heading = TextChild("Heading", modeObject);
  mode->modeStepper = Stepper("Mode", modeObject, mode, &M::OnModeChanged);
  mode->description = TextChild("Text", modeObject);
  modeObject->SetActive(true);
  controls.emplace_back(mode->modeStepper.Get());

  using U = gamecore::UnlockEntryWidget;
  // The unlock list, which the play mode's dependent object is (shown in play mode 0 only).
  GameObject* unlocks = Child("Unlocks", page);
  mode->dependent = unlocks->AddComponent<engine::ui::RectTransform>();
  // Both ends are inclusive, so the factory's last kind gets a widget too, and a change of the
  // factory's range changes this list with it.
  for (std::int32_t kind = gamecore::UnlockableFactory::kFirstKind; kind <= gamecore::UnlockableFactory::kLastKind; ++kind) {
    GameObject* object = Inactive("Unlock " + std::to_string(kind), unlocks);
    auto* widget = object->AddComponent<U>();
    widget->unlockKind = kind;
    widget->icon = Child("Icon", object)->AddComponent<engine::ui::Image>();
    widget->nameLabel = TextChild("Name", object);
    widget->captionLabel = TextChild("Caption", object);
    widget->modeStepper = Stepper("Mode", object, widget, &U::OnModeChanged);
    GameObject* row = Child("Threshold Row", object);
    widget->thresholdRow = row;
    widget->thresholdCaption = TextChild("Caption", row);
    widget->thresholdStepper = Stepper("Threshold", row, widget, &U::OnThresholdChanged, {"100"});
    object->SetActive(true);
    controls.emplace_back(widget->modeStepper.Get());
    controls.emplace_back(widget->thresholdStepper.Get());
  }
  return controls;
}

// Page 2: one parameter widget per creature modifier kind.
Selectables BuildSettingsPage2(GameObject* page) {
  using W = gamecore::ModifierParameterWidget;
  Selectables controls;
  // Each kind adds exactly one control, starting from kind 0, so a control's index in the returned
  // list equals its modifier kind.
  for (std::int32_t kind = 0; kind < W::kKinds; ++kind) {
    GameObject* object = Inactive("Modifier " + std::to_string(kind), page);
    auto* widget = object->AddComponent<W>();
    widget->modifierKind = kind;
    widget->icon = Child("Icon", object)->AddComponent<engine::ui::Image>();
    widget->nameLabel = TextChild("Name", object);
    widget->label = TextChild("Label", object);
    widget->description = TextChild("Description", object);
    widget->valueStepper = Stepper("Value", object, widget, &W::OnIndexChanged);
    object->SetActive(true);
    controls.emplace_back(widget->valueStepper.Get());
  }
  return controls;
}

}  // namespace

// Makes a list row, a trigger section and a marker list, all inactive, and returns them in one
// struct. The objects sit in the tree under the parent; the struct just lets the caller reach
// them. Their toggles report to the rows themselves, not to the panel around them.
InspectorRows BuildInspectorRows(GameObject* parent) {
  InspectorRows rows;
  GameObject* rowObject = Inactive("List Row", parent);
  rows.row = rowObject->AddComponent<gamecore::EditorListRow>();
  rows.row->labels[0] = TextChild("Title", rowObject);
  rows.row->labels[1] = TextChild("Label", rowObject);
  rows.row->toggle = ToggleChild("Toggle", rowObject, rows.row, &gamecore::EditorListRow::OnToggled);

  GameObject* sectionObject = Inactive("Trigger Section", parent);
  rows.section = sectionObject->AddComponent<gamecore::CellInspectorSection>();
  rows.section->titleLabel = TextChild("Title", sectionObject);
  rows.section->toggleLabel = TextChild("Label", sectionObject);
  rows.section->toggle = ToggleChild("Toggle", sectionObject, rows.section, &gamecore::CellInspectorSection::OnToggled);
  rows.section->triggerLabel = TextChild("Trigger", sectionObject);

  GameObject* listObject = Inactive("Marker List", parent);
  rows.list = listObject->AddComponent<gamecore::MarkerLinkList>();
  // Appended in slot order, so sections[0] is the object named "Marker Section 0".
  for (std::size_t slot = 0; slot < kMarkerSections; ++slot) rows.list->sections.emplace_back(BuildSection(slot, listObject));
  return rows;
}

// Assembles the panel from the top down: heading, tabs, pages with their contents, footer. No tab
// is selected here, and the three pages are all left active under the inactive panel.
gamecore::LevelSettingsPanel* BuildLevelSettingsPanel(GameObject* parent) {
  using P = gamecore::LevelSettingsPanel;
  GameObject* object = Inactive("Level Settings Panel", parent);
  auto* panel = object->AddComponent<P>();
  panel->labels[0] = TextChild("Heading", object);
  GameObject* tabs = Child("Tabs", object);
  for (int tab = 0; tab < 3; ++tab) {
    GameObject* tabObject = Child("Tab " + std::to_string(tab), tabs);
    panel->labels[static_cast<std::size_t>(1 + tab)] = TextChild("Caption", tabObject);
    // The lambda copies the tab number, so each button keeps its own after the loop has moved on.
    tabObject->AddComponent<engine::ui::Button>()->OnClick().Add(
        engine::Delegate<void()>::Lambda(panel, [panel, tab] { panel->SelectTab(tab); }));
    // Tabs 0 and 1 get stateful buttons, each in its own panel field; tab 2 gets a badge button,
    // which needs a badge object below it.
    if (tab < 2) {
      auto* button = tabObject->AddComponent<gamecore::StatefulButton>();
      (tab == 0 ? panel->tabButton0 : panel->tabButton1) = button;
    } else {
      auto* button = tabObject->AddComponent<gamecore::BadgeButton>();
      button->BadgeObject = Child("Badge", tabObject);
      panel->tabButton2 = button;
    }
  }
  // The pages are all made before the first is filled, because the builders below take their
  // parent from tabPages by index.
  for (int tab = 0; tab < 3; ++tab) panel->tabPages.emplace_back(Child("Page " + std::to_string(tab), object));
  BuildSettingsPage0(*panel, panel->tabPages[0].Get());
  panel->tabControls[1] = BuildSettingsPage1(panel->tabPages[1].Get());
  panel->tabControls[2] = BuildSettingsPage2(panel->tabPages[2].Get());
  panel->labels[19] = TextChild("Footer", object);
  return panel;
}

// Builds the inspector with its power section, attachment section and shared rows hidden, so that
// each can be switched on separately. The power stepper and the attachment toggle report to the
// panel.
gamecore::CellInspectorPanel* BuildCellInspector(GameObject* parent) {
  using C = gamecore::CellInspectorPanel;
  GameObject* object = Inactive("Cell Inspector", parent);
  auto* panel = object->AddComponent<C>();
  panel->labels[0] = TextChild("Heading", object);
  GameObject* power = Inactive("Power Section", object);
  panel->powerSection = power;
  panel->labels[1] = TextChild("Label", power);
  panel->labels[2] = TextChild("Kind Label", power);
  panel->powerStepper = Stepper("Power Kind", power, panel, &C::OnPowerKindChanged, C::PowerOptions());
  GameObject* section = Inactive("Section", object);
  panel->sectionObject = section;
  panel->labels[3] = TextChild("Label", section);
  panel->labels[4] = TextChild("Attachment Label", section);
  panel->attachmentToggle = ToggleChild("Attachment", section, panel, &C::OnAttachmentToggled);
  const InspectorRows rows = BuildInspectorRows(object);
  panel->attachmentRow = rows.row;
  panel->triggerSection = rows.section;
  panel->markerList = rows.list;
  // Navigation starts with four fixed controls and then takes three from each marker section in
  // slot order; two sections would give 4 + 2 * 3 = 10 entries. Controls in hidden sections are
  // listed as well, so code that walks the list has to expect inactive ones.
  panel->navigationList = {engine::Ref<engine::ui::Selectable>(panel->attachmentToggle.Get()),
                           engine::Ref<engine::ui::Selectable>(panel->powerStepper.Get()),
                           engine::Ref<engine::ui::Selectable>(rows.row->toggle.Get()),
                           engine::Ref<engine::ui::Selectable>(rows.section->toggle.Get())};
  for (const auto& entry : rows.list->sections) {
    gamecore::MarkerLinkSection* live = entry.Get();
    panel->navigationList.emplace_back(live->presenceToggle.Get());
    panel->navigationList.emplace_back(live->triggerStepper.Get());
    panel->navigationList.emplace_back(live->kindStepper.Get());
  }
  return panel;
}

// Builds the menu on its own root object, which stays inactive while the rectangle, scaler,
// prompts and rows are attached. Both prompts start hidden separately, so switching on the root
// does not show them.
gamecore::RadialChoiceMenu* BuildRadialMenu(GameObject* parent) {
  GameObject* root = Inactive("Radial Menu", parent);
  auto* menu = root->AddComponent<gamecore::RadialChoiceMenu>();
  menu->root = root;
  auto* rect = root->AddComponent<engine::ui::RectTransform>();
  rect->SetSizeDelta({600.0f, 600.0f});
  menu->menuRect = rect;
  auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
  // Sizes are relative to this reference resolution, so the 600 by 600 menu takes 600 / 1080, a
  // little over half, of the reference height.
  scaler->SetReferenceResolution({1920.0f, 1080.0f});
  menu->canvasScaler = scaler;
  menu->title = TextChild("Title", root);
  GameObject* confirm = Inactive("Confirm Prompt", root);
  menu->confirmPrompt = confirm;
  menu->confirmGlyph = Child("Glyph", confirm)->AddComponent<engine::ui::Image>();
  GameObject* cancel = Inactive("Cancel Prompt", root);
  menu->cancelPrompt = cancel;
  menu->cancelGlyph = Child("Glyph", cancel)->AddComponent<engine::ui::Image>();
  menu->cancelLabel = TextChild("Label", cancel);
  // Rows are appended in sector order, so a sector number from 0 to 5 is also the index into the
  // menu's rows. Each row starts without highlight and without lock.
  for (int sector = 0; sector < 6; ++sector) {
    GameObject* rowObject = Child("Row " + std::to_string(sector), root);
    auto* row = rowObject->AddComponent<gamecore::RadialChoiceRow>();
    row->normalObject = Child("Normal", rowObject);
    auto* highlight = Child("Highlight", rowObject)->AddComponent<engine::ui::Image>();
    highlight->SetEnabled(false);
    row->highlight = highlight;
    row->label = TextChild("Label", rowObject);
    row->lockObject = Inactive("Lock", rowObject);
    menu->rows.emplace_back(row);
  }
  return menu;
}

}  // namespace content
