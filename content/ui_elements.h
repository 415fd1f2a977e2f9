// Small builders of interface elements shared by the content scenes: a child object with a
// rect transform, and such a child carrying a text or an image.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace content {

inline engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->AddComponent<engine::ui::RectTransform>();
  return object;
}

inline engine::ui::Text* TextChild(const std::string& name, engine::GameObject* parent) {
  return Child(name, parent)->AddComponent<engine::ui::Text>();
}

inline engine::ui::Image* ImageChild(const std::string& name, engine::GameObject* parent) {
  return Child(name, parent)->AddComponent<engine::ui::Image>();
}

}  // namespace content
