// The combined state visual.
#include "gamecore/widgets/selectable_state_visual.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "gamecore/widgets/widget_names.h"

namespace gamecore {
namespace {
// Merges the button-like state of this selectable with that of the sources found below it, and
// redraws from the result every frame. Awake makes the material copy and gathers the sources,
// Update polls them and writes the visuals, and OnDestroy frees the copy. Sources are gathered
// only at wake, so ones added later are not seen.
struct ShaderIds {
  int hover = engine::Material::PropertyToId(kShaderHoverProperty);
  int selection = engine::Material::PropertyToId(kShaderSelectionProperty);
};
const ShaderIds& Ids() {
  static const ShaderIds ids;
  return ids;
}
}  // namespace

void SelectableStateVisual::Awake() {
  engine::ui::Selectable::Awake();
  if (!engine::Application::IsPlaying()) return;
  if (engine::ui::Image* image = TargetImage.Get()) {
    // The copy keeps the hover and selection floats off other images that use the same material.
    MaterialInstance = engine::Material::Instantiate(*image->GetMaterial());
    image->SetMaterial(MaterialInstance.Get());
  }
  StateSources.clear();
  for (SelectionStateSource* source : GetGameObject().GetComponentsInChildren<SelectionStateSource>(true)) {
    StateSources.emplace_back(source);
  }
}

void SelectableStateVisual::Update() {
  if (!engine::Application::IsPlaying()) return;
  // The selectable's own three answers exclude each other, but after the merge below several can
  // be true at once, for example when one child is selected and another is highlighted.
  bool highlighted = SelectionStateSource::HighlightedOf(*this);
  bool pressed = SelectionStateSource::PressedOf(*this);
  bool selected = SelectionStateSource::SelectedOf(*this);
  for (const InterfaceRef<SelectionStateSource>& ref : StateSources) {
    SelectionStateSource* source = ref.Get();
    if (source == nullptr) continue;
    highlighted |= source->IsHighlighted();
    selected |= source->IsSelected();
    pressed |= source->IsPressed();
  }
  if (engine::ui::Image* image = TargetImage.Get()) {
    image->SetSprite(highlighted || pressed || selected ? ActiveSprite.Get() : NormalSprite.Get());
  }
  // Highlighting alone swaps the sprite but does not show this object, which needs a press or a
  // selection.
  if (engine::GameObject* object = PressedOrSelectedObject.Get()) object->SetActive(pressed || selected);
  if (engine::Material* material = MaterialInstance.Get()) {
    material->SetFloat(Ids().hover, highlighted ? 1.0f : 0.0f);
    material->SetFloat(Ids().selection, pressed || selected ? 1.0f : 0.0f);
  }
}

void SelectableStateVisual::OnDestroy() {
  if (!engine::Application::IsPlaying()) return;
  if (engine::Material* material = MaterialInstance.Get()) engine::Material::Destroy(material);
}

}  // namespace gamecore
