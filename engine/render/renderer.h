// Renderer: what a drawn part of an object shows, as data: its material slots by name. Nothing
// is drawn; code and tests read the slots.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Renderer : public Component {
 public:
  // The material in each slot, by name; slot 0 is the main material.
  std::vector<std::string> materials;
};

}  // namespace engine
