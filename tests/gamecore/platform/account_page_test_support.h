// Builders of the account pages' elements for their tests: validated fields with an error
// badge, form buttons with and without a visual, and the terms toggle.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "gamecore/hud/form_button.h"
#include "gamecore/hud/widgets/input_field_validator.h"
#include "gamecore/platform/required_field_check.h"

namespace gamecore::testing {

inline BadgeButton* AddBadge(engine::GameObject* parent, const std::string& name) {
  auto* object = engine::GameObject::Create(name, parent);
  auto* badge = object->AddComponent<BadgeButton>();
  badge->BadgeObject = engine::GameObject::Create(name + "Mark", object);
  badge->BadgeText = badge->BadgeObject->AddComponent<engine::ui::Text>();
  return badge;
}

inline InputFieldValidator* AddValidatedField(engine::GameObject* parent, const std::string& name) {
  auto* object = engine::GameObject::Create(name, parent);
  auto* element = object->AddComponent<InputFieldValidator>();
  element->Field = object->AddComponent<engine::ui::InputField>();
  element->ErrorBadge = AddBadge(object, name + "Badge");
  return element;
}

// A form button with its button and no visual.
inline FormButton* AddFormButton(engine::GameObject* parent, const std::string& name) {
  auto* object = engine::GameObject::Create(name, parent);
  auto* button = object->AddComponent<FormButton>();
  button->Button = object->AddComponent<engine::ui::Button>();
  return button;
}

inline FormButton* AddSubmitButton(engine::GameObject* parent) {
  auto* object = engine::GameObject::Create("submit", parent);
  auto* button = object->AddComponent<FormButton>();
  button->Button = object->AddComponent<engine::ui::Button>();
  button->Visual = object->AddComponent<StatefulButton>();
  return button;
}

inline RequiredFieldCheck* AddTermsCheck(engine::GameObject* parent) {
  auto* object = engine::GameObject::Create("terms", parent);
  auto* check = object->AddComponent<RequiredFieldCheck>();
  check->Toggle = object->AddComponent<engine::ui::Toggle>();
  check->ErrorBadge = AddBadge(object, "termsBadge");
  return check;
}

// The error a field's badge shows; empty while hidden.
inline std::string ErrorOf(const InputFieldValidator* element) {
  const BadgeButton* badge = element->ErrorBadge.Get();
  return badge->BadgeObject->ActiveSelf() ? badge->BadgeText->GetText() : std::string();
}

}  // namespace gamecore::testing
