// The widget kit's scene parts and assets.
#include "content/widgets/widget_ui.h"

#include "engine/io/resources.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "gamecore/widgets/widget_names.h"

namespace content {

using engine::GameObject;

// Assembles the widget kit's parts in code: a provider holding three fonts, a version label and a
// widget material. Each function makes new objects on every call and returns the part the caller
// needs to keep. They share no state and can be called in any order.
gamecore::LanguageFontProvider* BuildLanguageFontProvider(GameObject* parent) {
  auto* object = GameObject::Create("LanguageFonts", parent);
  auto* provider = object->AddComponent<gamecore::LanguageFontProvider>();
  provider->FontA = engine::ui::Font::Create(kFontNameA);
  provider->FontB = engine::ui::Font::Create(kFontNameB);
  provider->FontC = engine::ui::Font::Create(kFontNameC);
  return provider;
}

gamecore::VersionLabel* BuildVersionLabel(GameObject* parent) {
  // Fields are set while the object is inactive, so the label wakes with them.
  auto* object = GameObject::Create("VersionLabel", parent);
  object->SetActive(false);
  object->AddComponent<engine::ui::RectTransform>();
  auto* text = object->AddComponent<engine::ui::Text>();
  auto* label = object->AddComponent<gamecore::VersionLabel>();
  label->Text = text;
  // Reads through the resource loader, so the resource root has to be set before a label is built.
  label->BuildTextAsset = engine::Resources::Load(gamecore::kBuildTextAsset);
  object->SetActive(true);
  return label;
}

engine::Material* CreateWidgetMaterial() {
  engine::Material* material = engine::Material::Create("Widget", kWidgetShader);
  // The property names come from the widget code's own constants, which keeps both sides on the
  // same spelling.
  for (const char* name : {gamecore::kShaderEnabledProperty, gamecore::kShaderHoverProperty,
                           gamecore::kShaderSelectionProperty, gamecore::kShaderMarkProperty,
                           gamecore::kShaderFadeTimeProperty}) {
    material->SetFloat(name, 0.0f);
  }
  return material;
}

}  // namespace content
