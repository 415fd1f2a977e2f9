// The level editor's cell inspector.
#include "gamecore/editor/cell_inspector_panel.h"

#include "engine/core/runtime.h"
#include "engine/events/delegate.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/combat/tile_power_kind14.h"
#include "gamecore/editor/cell_inspector_section.h"
#include "gamecore/editor/editor_list_row.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_session.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/editor/marker_link_list.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/widgets/navigation_linker.h"
#include "gamecore/widgets/option_stepper.h"

namespace gamecore {
namespace {

using editor_session::MarkDirty;

// The panel carries state both ways between one tile and its widgets. SetTarget stores the tile
// and loads the widgets from it; OnAttachmentToggled and OnPowerKindChanged write the widgets'
// values back to the stored tile and mark the level dirty. Relocalize fills the stepper's options,
// which SetTarget needs before it can select a power. The language listener lasts from Start to
// destruction, while the input context follows enabling and disabling.
engine::Delegate<void()> TextsListener(CellInspectorPanel* self) {
  return engine::Delegate<void()>::Member<&CellInspectorPanel::Relocalize>(self);
}

}  // namespace

// Kind k sits at index k - 1, so kind 1 is option 0 and kind 16 is option 15; SetTarget and
// OnPowerKindChanged convert with the same offset. Each kind's name is first put into the key
// pattern, and the result is the key that gets localized.
std::vector<std::string> CellInspectorPanel::PowerOptions() {
  std::vector<std::string> options;
  for (int kind = 1; kind <= 16; ++kind) {
    options.push_back(Localization::Get(CompositeFormat::Format(TilePowerBase::kNameKeyPattern, {TilePowerBase::KindName(kind)})));
  }
  return options;
}

void CellInspectorPanel::Start() {
  Relocalize();
  GlobalEvents::LanguageChanged().Add(TextsListener(this));
}

void CellInspectorPanel::OnDestroy() { GlobalEvents::LanguageChanged().Remove(TextsListener(this)); }

void CellInspectorPanel::OnEnable() { InputContextStack::Push(InputContext::CellInspector); }

void CellInspectorPanel::OnDisable() {
  // Pops only while this context is on top, so one pushed above it is not removed by mistake.
  InputContextStack::PopIfTop(InputContext::CellInspector);
  if (LevelEditorController* editor = LevelEditorController::Instance()) editor->ShowHud();
}

void CellInspectorPanel::Relocalize() {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Labels and keys are matched by position, so reordering one array means reordering the other.
    if (engine::ui::Text* label = labels[i].Get()) label->SetText(Localization::Get(editor_names::kInspectorLabelKeys[i]));
  }
  // The option texts depend on the language too. Their order does not, so an index keeps its
  // meaning across the change.
  if (OptionStepper* stepper = powerStepper.Get()) stepper->SetOptions(PowerOptions(), true);
}

void CellInspectorPanel::SetTarget(HexTile* tile) {
  // Stored before the toggle is set, because the notification can lead to OnAttachmentToggled,
  // which writes to target. With the previous tile still stored, the new tile's state would be
  // written to the old one.
  target = tile;
  const TilePowerBase* power = tile != nullptr ? tile->GetGameObject().GetComponent<TilePowerBase>() : nullptr;
  // Set with notification: a state that differs from the toggle's is written back.
  if (engine::ui::Toggle* toggle = attachmentToggle.Get(); toggle != nullptr && tile != nullptr) {
    toggle->SetIsOn(tile->attachmentA);
  }
  // The power controls are shown just for a tile that carries a power; the other sections are
  // shown whatever the tile holds.
  if (engine::GameObject* section = powerSection.Get()) section->SetActive(power != nullptr);
  if (engine::GameObject* section = sectionObject.Get()) section->SetActive(true);
  if (EditorListRow* row = attachmentRow.Get()) row->GetGameObject().SetActive(true);
  if (CellInspectorSection* section = triggerSection.Get()) section->GetGameObject().SetActive(true);
  if (MarkerLinkList* list = markerList.Get()) list->GetGameObject().SetActive(true);

  if (EditorListRow* row = attachmentRow.Get()) row->Setup(tile, nullptr);
  if (CellInspectorSection* section = triggerSection.Get()) section->SetTarget(tile, nullptr);
  if (MarkerLinkList* list = markerList.Get()) list->Setup(tile, nullptr);

  if (OptionStepper* stepper = powerStepper.Get(); stepper != nullptr && power != nullptr) {
    const int index = power->GetKind() - 1;
    // The range check covers a stepper whose options have not been filled yet, as well as a kind
    // outside the sixteen listed.
    if (index >= 0 && index < static_cast<int>(stepper->Options.size())) stepper->SetIndex(index);
  }
  RelinkNavigation();
  UISelection::Select(attachmentToggle.Get(), false);
}

void CellInspectorPanel::RelinkNavigation() { NavigationLinker::LinkVertical(navigationList); }

void CellInspectorPanel::OnPowerKindChanged() {
  HexTile* tile = target.Get();
  const OptionStepper* stepper = powerStepper.Get();
  if (tile == nullptr || tile->kind != 8 || stepper == nullptr) return;
  engine::GameObject& object = tile->GetGameObject();
  // Destroyed immediately, because a deferred destroy would leave the old power on the object
  // beside the new one, and GetComponent could still return it.
  if (TilePowerBase* old = object.GetComponent<TilePowerBase>()) engine::Runtime::Current().DestroyImmediate(old);
  // Turns the zero-based option back into a kind: index 2 adds kind 3.
  TilePowerKind14::AddPowerComponent(object, stepper->Index + 1);
  MarkDirty();
}

void CellInspectorPanel::OnAttachmentToggled() {
  HexTile* tile = target.Get();
  if (tile == nullptr) return;
  const engine::ui::Toggle* toggle = attachmentToggle.Get();
  // A missing toggle counts as off, so the attachment is then removed.
  tile->attachmentA = toggle != nullptr && toggle->IsOn();
  if (tile->attachmentA) {
    tile->ShowAttachmentA();
  } else {
    if (engine::GameObject* instance = tile->attachmentAInstance.Get()) engine::Runtime::Current().Destroy(instance);
    // Cleared together with the destroy request, so later readers do not pick up an instance that
    // is on its way out.
    tile->attachmentAInstance = nullptr;
  }
  MarkDirty();
}

}  // namespace gamecore
