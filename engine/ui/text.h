// A UI text element: the text it shows.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine::ui {

class Text : public Component {
 public:
  std::string text;
};

}  // namespace engine::ui
