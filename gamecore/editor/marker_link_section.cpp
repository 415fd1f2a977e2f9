// The inspectors' marker slots.
#include "gamecore/editor/marker_link_section.h"

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_session.h"
#include "gamecore/editor/editor_stepper_fill.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/presentation/marker_base.h"
#include "gamecore/widgets/option_stepper.h"

namespace gamecore {
namespace {

using editor_session::MarkDirty;

namespace names = editor_names;

using editor_fill::SetQuietly;
using FillGuard = editor_fill::Guard;

}  // namespace

// Edits one marker slot of a tile or board object through a toggle and two steppers. Setup fills
// the controls from the marker in the slot; afterwards the handlers carry the player's changes
// back to it. Each handler looks the marker up afresh instead of keeping a pointer, since a change
// of kind destroys the marker and adds another. The filling flag separates the two directions:
// while it is set, the handlers return at once. Adding or removing a marker through the toggle
// also raises the changed event, so that a listener can count again.
std::string MarkerLinkSection::KindOptionText(std::int32_t kind) {
  if (kind < 0 || kind > 2) return std::string();
  return Localization::Get(CompositeFormat::Format(names::kMarkerKindOptionFormat, {names::kMarkerKindNames[kind]}));
}

std::string MarkerLinkSection::KindDescriptionText(std::int32_t kind) {
  if (kind < 0 || kind > 2) return std::string();
  return Localization::Get(
      CompositeFormat::Format(names::kMarkerKindDescriptionFormat, {names::kMarkerKindNames[kind]}));
}

engine::GameObject* MarkerLinkSection::TargetObject() const {
  if (HexTile* t = tile.Get()) return &t->GetGameObject();
  if (BoardObject* o = object.Get()) return &o->GetGameObject();
  return nullptr;
}

std::vector<MarkerBase*> MarkerLinkSection::FindMarkers() const {
  engine::GameObject* target = TargetObject();
  return target == nullptr ? std::vector<MarkerBase*>{} : target->GetComponents<MarkerBase>();
}

// The slot is matched against MarkerParam, not against the position in the component list, because
// a marker replaced by a kind change need not keep its place there.
MarkerBase* MarkerLinkSection::FindSlotMarker() const {
  for (MarkerBase* marker : FindMarkers()) {
    if (marker->MarkerParam == slotId) return marker;
  }
  return nullptr;
}

void MarkerLinkSection::ShowRows(bool shown) {
  if (engine::GameObject* row = triggerRow.Get()) row->SetActive(shown);
  if (engine::GameObject* row = kindRow.Get()) row->SetActive(shown);
}

void MarkerLinkSection::ShowTrigger(std::int32_t index, bool notify) {
  OptionStepper* stepper = triggerStepper.Get();
  // With no options last would be -1, and std::clamp requires that the low bound is not above the
  // high one.
  if (stepper == nullptr || stepper->Options.empty()) return;
  const auto last = static_cast<std::int32_t>(stepper->Options.size()) - 1;
  // With three options, index 1 is set with its event, while index 4 is clamped to 2 and set
  // quietly, so a marker with LinkId 5 shows "3" and keeps its 5.
  if (notify && index >= 0 && index <= last) {
    stepper->SetIndex(index);
  } else {
    SetQuietly(*stepper, std::clamp(index, 0, last));
  }
}

void MarkerLinkSection::RebuildOptions() {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (engine::ui::Text* label = labels[i].Get()) label->SetText(Localization::Get(names::kMarkerSectionLabelKeys[i]));
  }
  // The labels array takes the first two keys; these three separate labels take keys 2 to 4.
  const std::pair<engine::Ref<engine::ui::Text>*, const char*> more[] = {
      {&triggerLabel, names::kMarkerSectionLabelKeys[2]},
      {&triggerHintLabel, names::kMarkerSectionLabelKeys[3]},
      {&kindHeading, names::kMarkerSectionLabelKeys[4]}};
  for (const auto& [label, key] : more) {
    if (engine::ui::Text* live = label->Get()) live->SetText(Localization::Get(key));
  }
  const std::size_t triggers = ProximityEventTrigger::AllTriggers().size();
  // With no triggers on the board the stepper keeps the options it had.
  if (OptionStepper* stepper = triggerStepper.Get(); stepper != nullptr && triggers > 0) {
    std::vector<std::string> options;
    options.reserve(triggers);
    for (std::size_t n = 1; n <= triggers; ++n) options.push_back(std::to_string(n));
    stepper->SetOptions(options, false);
  }
  if (OptionStepper* stepper = kindStepper.Get()) {
    const std::vector<std::string> kinds{KindOptionText(0), KindOptionText(1), KindOptionText(2)};
    // The earlier state is put back instead of plain false, so a caller that had already
    // suppressed the events still has them suppressed afterwards.
    const bool suppressed = stepper->EventsSuppressed;
    stepper->SetEventsSuppressed(true);
    stepper->SetOptions(kinds, false);
    stepper->SetEventsSuppressed(suppressed);
  }
}

void MarkerLinkSection::Setup(HexTile* forTile, BoardObject* forObject, std::int32_t slot) {
  // Held for the whole fill: setting the toggle and steppers can call the bound handlers, which
  // would otherwise change the marker and mark the layout dirty just because it was inspected.
  const FillGuard guard(filling_);
  tile = forTile;
  object = forObject;
  slotId = slot;
  const MarkerBase* marker = FindSlotMarker();
  // Both read before anything changes: the refills below move the steppers.
  const std::int32_t kind = marker != nullptr ? marker->GetKind() : 3;
  // LinkId counts from 1 and the stepper from 0, so LinkId 4 is index 3.
  const std::int32_t triggerIndex = marker != nullptr ? marker->LinkId - 1 : 0;
  ShowRows(false);
  RebuildOptions();
  engine::ui::Toggle* toggle = presenceToggle.Get();
  if (toggle != nullptr) toggle->SetIsOn(marker != nullptr);
  // Read back from the toggle so that the rows agree with what it shows; without a toggle the
  // marker alone decides.
  const bool on = toggle != nullptr ? toggle->IsOn() : marker != nullptr;
  ShowRows(on);
  if (!on) {
    RebuildOptions();
    return;
  }
  ShowTrigger(triggerIndex, true);
  if (OptionStepper* stepper = kindStepper.Get(); stepper != nullptr && !stepper->Options.empty()) {
    if (kind >= 0 && kind <= 2) {
      stepper->SetIndex(kind);
    } else {
      // A kind that has no option shows the first one quietly, and the marker keeps its own kind.
      SetQuietly(*stepper, 0);
    }
  }
  if (engine::ui::Text* label = kindLabel.Get()) label->SetText(KindDescriptionText(kind));
}

void MarkerLinkSection::OnTriggerChanged() {
  if (filling_) return;
  const OptionStepper* stepper = triggerStepper.Get();
  MarkerBase* marker = FindSlotMarker();
  if (stepper == nullptr || marker == nullptr) return;
  // The reverse of the subtraction in Setup: index 2 is stored as LinkId 3.
  marker->LinkId = stepper->Index + 1;
  // A relink is saved with the layout, so it counts as an unsaved change.
  MarkDirty();
}

void MarkerLinkSection::OnKindChanged() {
  if (filling_) return;
  const OptionStepper* stepper = kindStepper.Get();
  engine::GameObject* target = TargetObject();
  if (stepper == nullptr || target == nullptr) return;
  const std::int32_t kind = stepper->Index;
  MarkerBase* marker = FindSlotMarker();
  // Choosing the kind the marker already has neither rebuilds it nor counts as a change.
  if (marker != nullptr && marker->GetKind() == kind) return;
  // Destroyed at once, not at the end of the frame, so that the old marker and its replacement are
  // never both found under the same slot number.
  if (marker != nullptr) engine::Runtime::Current().DestroyImmediate(marker);
  const OptionStepper* triggers = triggerStepper.Get();
  if (MarkerBase* added = MarkerBase::AddMarker(*target, kind)) {
    // The old marker is gone by now, so the link is taken from the trigger stepper: index 2 gives
    // LinkId 3, and without a stepper it is 1.
    added->LinkId = triggers != nullptr ? triggers->Index + 1 : 1;
    added->MarkerParam = slotId;
  }
  if (engine::ui::Text* label = kindLabel.Get()) label->SetText(KindDescriptionText(kind));
  MarkDirty();
}

void MarkerLinkSection::OnPresenceToggled() {
  if (filling_) return;
  const engine::ui::Toggle* toggle = presenceToggle.Get();
  const bool on = toggle != nullptr && toggle->IsOn();
  {
    // Refilling the options can move the steppers; the guard keeps that from reaching the marker.
    // Its scope ends before the marker is added or removed.
    const FillGuard guard(filling_);
    RebuildOptions();
  }
  engine::GameObject* target = TargetObject();
  MarkerBase* marker = FindSlotMarker();
  if (on) {
    // A slot that already has its marker is left as it is, so the toggle cannot put a second one
    // under the same number.
    if (marker != nullptr || target == nullptr) return;
    // Trigger numbers start at 1, so the count is also the number of the last trigger: with 3
    // triggers the marker gets LinkId 3 and the stepper index 2.
    const auto triggers = static_cast<std::int32_t>(ProximityEventTrigger::AllTriggers().size());
    MarkerBase* added = MarkerBase::AddMarker(*target, 0);
    added->LinkId = triggers;
    added->MarkerParam = slotId;
    ShowRows(true);
    {
      // The new marker answers to the last trigger, and the stepper shows that trigger.
      const FillGuard guard(filling_);
      RebuildOptions();
      ShowTrigger(triggers - 1, false);
      if (OptionStepper* kinds = kindStepper.Get(); kinds != nullptr && !kinds->Options.empty()) SetQuietly(*kinds, 0);
    }
    if (engine::ui::Text* label = kindLabel.Get()) label->SetText(KindDescriptionText(0));
    // Raised only once the marker has its slot number, because MarkerLinkList counts the target's
    // markers when it hears this.
    changed.Raise();
    MarkDirty();
    return;
  }
  if (marker == nullptr) return;
  // Immediate removal matters here too: the count taken on the changed event below must no longer
  // include this marker.
  engine::Runtime::Current().DestroyImmediate(marker);
  // Closes the gap so that slot numbers stay contiguous: with slots 0 to 3 and slot 1 removed, 2
  // and 3 become 1 and 2.
  for (MarkerBase* other : FindMarkers()) {
    if (other->MarkerParam > slotId) --other->MarkerParam;
  }
  changed.Raise();
  ShowRows(false);
  MarkDirty();
}

}  // namespace gamecore
