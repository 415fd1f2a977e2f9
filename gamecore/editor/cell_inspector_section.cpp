// The editor's trigger section and its trigger removal.
#include "gamecore/editor/cell_inspector_section.h"

#include <cstdint>
#include <vector>

#include "engine/core/runtime.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/presentation/marker_base.h"

namespace gamecore {
namespace {

namespace names = editor_names;

// The section edits the proximity trigger of one target, either a tile or a board object, and the
// tile wins when both are set. Triggers are numbered from 1 without gaps, and markers refer to
// them through LinkId. OnToggled keeps this up by giving a new trigger the current count, and
// RemoveTrigger by closing the gap among triggers and markers alike. Code that adds or removes
// triggers elsewhere has to keep the same numbering.
engine::GameObject* TargetOf(const engine::Ref<HexTile>& tile, const engine::Ref<BoardObject>& object) {
  if (HexTile* t = tile.Get()) return &t->GetGameObject();
  if (BoardObject* o = object.Get()) return &o->GetGameObject();
  return nullptr;
}

}  // namespace

std::string CellInspectorSection::TriggerText(std::int32_t number) {
  return CompositeFormat::Format(Localization::Get(names::kTriggerLabelKey), {number});
}

void CellInspectorSection::Relocalize() {
  if (engine::ui::Text* label = titleLabel.Get()) label->SetText(Localization::Get(names::kTriggerSectionLabelKeys[0]));
  if (engine::ui::Text* label = toggleLabel.Get()) label->SetText(Localization::Get(names::kTriggerSectionLabelKeys[1]));
}

// Looked up again on every call, so the answer follows triggers that OnToggled adds.
ProximityEventTrigger* CellInspectorSection::GetTrigger() const {
  engine::GameObject* target = TargetOf(tile, object);
  return target == nullptr ? nullptr : target->GetComponent<ProximityEventTrigger>();
}

void CellInspectorSection::ShowNumber() {
  engine::ui::Text* label = triggerLabel.Get();
  if (label == nullptr) return;
  const ProximityEventTrigger* trigger = GetTrigger();
  const engine::ui::Toggle* live = toggle.Get();
  // A number appears only when the toggle is on and a trigger exists; otherwise the label is
  // emptied, so no number remains from an earlier target.
  label->SetText(live != nullptr && live->IsOn() && trigger != nullptr ? TriggerText(trigger->number) : std::string());
}

void CellInspectorSection::SetTarget(HexTile* forTile, BoardObject* forObject) {
  tile = forTile;
  object = forObject;
  // Set after the target is stored, so the toggle reflects the new one. If the change notifies
  // OnToggled, toggle and trigger already agree: on finds the existing trigger and returns, off
  // finds none to remove.
  if (engine::ui::Toggle* live = toggle.Get()) live->SetIsOn(GetTrigger() != nullptr);
  ShowNumber();
}

void CellInspectorSection::OnToggled() {
  const engine::ui::Toggle* live = toggle.Get();
  const bool on = live != nullptr && live->IsOn();
  if (on) {
    engine::GameObject* target = TargetOf(tile, object);
    // Keeps a target to one trigger. Returning here also skips the dirty mark, since nothing
    // changed.
    if (target == nullptr || target->GetComponent<ProximityEventTrigger>() != nullptr) return;
    auto* trigger = target->AddComponent<ProximityEventTrigger>();
    // The new trigger is listed already, so the first one gets 1.
    trigger->number = static_cast<std::int32_t>(ProximityEventTrigger::AllTriggers().size());
    ShowNumber();
  } else {
    RemoveTrigger(GetTrigger());
    if (engine::ui::Text* label = triggerLabel.Get()) label->SetText(std::string());
  }
  if (LevelEditorController* editor = LevelEditorController::Instance()) editor->SetDirty();
}

// Removes a trigger with its markers and moves the higher numbers down by one. With triggers 1, 2
// and 3, removing 2 destroys the markers linked to 2, relinks those of 3 to 2 and renumbers
// trigger 3 as 2.
void CellInspectorSection::RemoveTrigger(ProximityEventTrigger* trigger) {
  // Destruction is deferred, so the same trigger could be passed again before it is gone. A second
  // run would shift the higher numbers down twice.
  if (trigger == nullptr || trigger->IsPendingDestroy()) return;
  const std::int32_t number = trigger->number;
  engine::Runtime& runtime = engine::Runtime::Current();
  // A copy of the list, so destroying markers cannot disturb the loops over it.
  const std::vector<engine::Ref<MarkerBase>> markers = MarkerBase::All();
  for (const auto& entry : markers) {
    if (MarkerBase* marker = entry.Get(); marker != nullptr && marker->LinkId == number) runtime.Destroy(marker);
  }
  for (const auto& entry : markers) {
    // The strict comparison leaves out the markers just queued for destruction, whose LinkId still
    // equals the removed number.
    if (MarkerBase* marker = entry.Get(); marker != nullptr && marker->LinkId > number) --marker->LinkId;
  }
  const std::vector<engine::Ref<ProximityEventTrigger>> triggers = ProximityEventTrigger::AllTriggers();
  for (const auto& other : triggers) {
    ProximityEventTrigger* live = other.Get();
    if (live != nullptr && live != trigger && live->number > number) --live->number;
  }
  runtime.Destroy(trigger);
}

}  // namespace gamecore
