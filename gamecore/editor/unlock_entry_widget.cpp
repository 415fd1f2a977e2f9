// The settings panel's unlock entries.
#include "gamecore/editor/unlock_entry_widget.h"

#include <algorithm>

#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/unlockable.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/editor/editor_session.h"
#include "gamecore/editor/editor_stepper_fill.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/widgets/option_stepper.h"

namespace gamecore {
namespace {

using editor_session::MarkDirty;
using editor_session::EditedLayout;

namespace names = editor_names;
using editor_fill::Guard;

// With several entries of one kind the first one counts. The pointer leads into the vector, so
// adding or erasing an entry can make it invalid.
UnlockEntry* FirstOfKind(MapLayoutRecord& layout, std::int32_t kind) {
  const auto it = std::find_if(layout.unlocks.begin(), layout.unlocks.end(),
                               [kind](const UnlockEntry& entry) { return entry.unlockKind == kind; });
  return it != layout.unlocks.end() ? &*it : nullptr;
}

}  // namespace

void UnlockEntryWidget::Refresh() {
  MapLayoutRecord* layout = EditedLayout();
  if (layout == nullptr) return;
  // Held to the end of the method, so handlers set off by the filling below do not mark the layout
  // dirty.
  const Guard guard(filling_);
  if (engine::ui::Text* label = nameLabel.Get()) {
    const auto unlockable = UnlockableFactory::Create(unlockKind);
    // A kind for which the factory creates nothing gets an empty name.
    label->SetText(unlockable != nullptr ? unlockable->GetName() : std::string());
  }
  if (engine::ui::Text* label = captionLabel.Get()) label->SetText(Localization::Get(names::kUnlockLabelKeys[0]));
  if (engine::ui::Text* label = thresholdCaption.Get()) label->SetText(Localization::Get(names::kUnlockLabelKeys[1]));
  OptionStepper* mode = modeStepper.Get();
  OptionStepper* threshold = thresholdStepper.Get();
  if (mode != nullptr) {
    mode->SetOptions({Localization::Get(names::kUnlockModeKeys[0]), Localization::Get(names::kUnlockModeKeys[1]),
                      Localization::Get(names::kUnlockModeKeys[2])},
                     true);
  }
  if (threshold != nullptr) threshold->SetOptions(editor_fill::Decimals(100, 20000, 100), true);
  engine::ui::Image* image = icon.Get();
  if (const UnlockEntry* entry = FirstOfKind(*layout, unlockKind)) {
    const UnlockEntry found = *entry;  // the handlers below may change the list
    if (mode != nullptr && (found.type == 0 || found.type == 1)) {
      // Index 0 is "none", so the stored type sits one lower than its option: type 0 is index 1
      // and type 1 is index 2.
      editor_fill::ShowIndex(*mode, found.type + 1);
    } else if (mode != nullptr && !mode->Options.empty()) {
      // A type with no option shows the nearest unlocking mode (never "none", which would
      // claim there is no entry) and stays stored until the player steps.
      editor_fill::SetQuietly(*mode, std::clamp(found.type + 1, 1, 2));
    }
    // Selected by its text, not by position: threshold 1500 looks for the option "1500".
    if (threshold != nullptr && !threshold->Options.empty()) threshold->SelectValue(std::to_string(found.threshold));
    // Only type 1 uses a threshold, so the row is hidden for every other type.
    if (engine::GameObject* row = thresholdRow.Get()) row->SetActive(found.type == 1);
    if (image != nullptr) {
      const AssetRegistry* registry = AssetRegistry::Instance();
      const bool third = registry != nullptr && unlockKind >= 0 && unlockKind < 13;
      image->SetSprite(found.type != 0 ? UnlockableFactory::IconOf(unlockKind)
                                       : (third ? registry->UnlockablePanelIcons[static_cast<std::size_t>(unlockKind)].Get() : nullptr));
    }
    return;
  }
  // From here on the kind has no entry: the alternative icon, mode "none" and no threshold row.
  if (image != nullptr) image->SetSprite(UnlockableFactory::AltIconOf(unlockKind));
  if (mode != nullptr) editor_fill::ShowIndex(*mode, 0);
  if (engine::GameObject* row = thresholdRow.Get()) row->SetActive(false);
}

// Turns the option index back into the list's state: 0 removes the entry, 1 stores type 0 and 2
// stores type 1, in a new entry if the kind has none.
void UnlockEntryWidget::OnModeChanged() {
  MapLayoutRecord* layout = EditedLayout();
  const OptionStepper* mode = modeStepper.Get();
  if (layout == nullptr || mode == nullptr) return;
  const std::int32_t a = mode->Index;
  const auto it = std::find_if(layout->unlocks.begin(), layout->unlocks.end(),
                               [this](const UnlockEntry& entry) { return entry.unlockKind == unlockKind; });
  if (it != layout->unlocks.end()) {
    if (a != 0) {
      // Only the type changes, so the threshold survives a switch from option 2 to 1 and back.
      // Going through "none" erases the entry and loses it.
      it->type = a - 1;
    } else {
      layout->unlocks.erase(it);
    }
  } else if (a > 0) {
    // A new entry starts at threshold 100, the lowest option of the threshold stepper.
    layout->unlocks.push_back({a - 1, unlockKind, 100});
  }
  if (!filling_) MarkDirty();
  // Brings the icon and the threshold row in line with the changed entry; the iterator above must
  // not be used after this.
  Refresh();
}

void UnlockEntryWidget::OnThresholdChanged() {
  MapLayoutRecord* layout = EditedLayout();
  const OptionStepper* threshold = thresholdStepper.Get();
  if (layout == nullptr || threshold == nullptr) return;
  UnlockEntry* entry = FirstOfKind(*layout, unlockKind);
  // A threshold alone never creates an entry; OnModeChanged does that.
  if (entry == nullptr) return;
  // The value is read from the label, so "1500" stores 1500 and not the option's index.
  entry->threshold = editor_fill::ParseLabel(*threshold);
  if (!filling_) MarkDirty();
}

}  // namespace gamecore
