// The detail variant's object switch.
#include "gamecore/menus/graphics_option_object_switcher.h"

#include "engine/events/delegate.h"

namespace gamecore {

namespace {
using Listener = engine::Delegate<void(DetailVariant)>;
}  // namespace

void GraphicsOptionObjectSwitcher::Subscribe() {
  GraphicsSettingsPanel::DetailVariantChanged().Add(Listener::Member<&GraphicsOptionObjectSwitcher::ShowVariant>(this));
  // The event reports only later changes, so a variant switched while this component was disabled
  // would stay unseen without this direct call.
  ShowVariant(GraphicsSettingsPanel::CurrentDetailVariant());
}

void GraphicsOptionObjectSwitcher::Unsubscribe() {
  // Removal works by matching, so this delegate must name the same method and object as the one
  // Subscribe added.
  GraphicsSettingsPanel::DetailVariantChanged().Remove(Listener::Member<&GraphicsOptionObjectSwitcher::ShowVariant>(this));
}

void GraphicsOptionObjectSwitcher::ShowVariant(DetailVariant variant) {
  if (VariantZeroObject) VariantZeroObject->SetActive(variant == DetailVariant::Variant0);
  if (VariantOneObject) VariantOneObject->SetActive(variant == DetailVariant::Variant1);
}

}  // namespace gamecore
