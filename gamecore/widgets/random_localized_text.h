// A text that shows one localised hint chosen at random, each time it is enabled. The key list
// is built once on wake: four keys, and two more about mouse and keyboard outside gamepad mode.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class RandomLocalizedText : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> Text;
  std::vector<std::string> Keys;

  // Throws std::out_of_range when the key list is empty.
  void ShowRandomText();

 protected:
  void Awake() override;
  void OnEnable() override { ShowRandomText(); }
};

}  // namespace gamecore
