// A UI image: the named sprite it shows (none when empty).
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine::ui {

class Image : public Component {
 public:
  std::string sprite;
};

}  // namespace engine::ui
