// HighlightGroupToggle: show and hide.
#include "gamecore/presentation/highlight_group_toggle.h"

#include "gamecore/foundation/collection_extensions.h"

namespace gamecore {

// Switches the highlight objects together with the owner's variants. Show turns on just the
// variant chosen at that moment, while Hide turns off the whole list, so the choice may change in
// between without leaving an earlier variant visible.
void HighlightGroupToggle::Show() {
  CollectionExtensions::SetAllActive(HighlightObjects, true);
  BoardObject* owner = VariantOwner.Get();
  if (owner == nullptr || owner->variants.empty()) return;
  const int chosen = owner->GetVariant();
  // With three variants, 0 to 2 pass; another answer shows no variant.
  if (chosen < 0 || chosen >= static_cast<int>(owner->variants.size())) return;
  if (auto* variant = owner->variants[static_cast<std::size_t>(chosen)].Get()) variant->SetActive(true);
}

void HighlightGroupToggle::Hide() {
  CollectionExtensions::SetAllActive(HighlightObjects, false);
  BoardObject* owner = VariantOwner.Get();
  if (owner == nullptr) return;
  for (const auto& variant : owner->variants) {
    if (auto* live = variant.Get()) live->SetActive(false);
  }
}

}  // namespace gamecore
