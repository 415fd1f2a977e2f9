// The image's own material copy.
#include "gamecore/widgets/ui_material_instance.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace gamecore {

// Gives one image a material of its own: the first SetFloat clones the image's current material,
// and later calls write to that same clone.
void UIMaterialInstance::EnsureMaterial() {
  if (Material.Get() != nullptr) return;
  engine::ui::Image* image = GetGameObject().GetComponent<engine::ui::Image>();
  if (image == nullptr) return;
  Material = engine::Material::Instantiate(*image->GetMaterial());
  // The image draws with the copy from here on, so floats set on it leave the source material
  // alone.
  image->SetMaterial(Material.Get());
}

void UIMaterialInstance::SetFloat(const std::string& propertyName, float value) {
  EnsureMaterial();
  Material->SetFloat(propertyName, value);
}

void UIMaterialInstance::OnDestroy() {
  if (engine::Material* material = Material.Get()) engine::Material::Destroy(material);
}

}  // namespace gamecore
