// The version shown in the menus and sent with error reports: the application's version and
// the build text, in a fixed format.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/io/resources.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class VersionLabel : public engine::Component {
 public:
  // The label that woke last; none before.
  static VersionLabel* Instance();
  // Empty until a label wakes.
  static const std::string& VersionText();

  std::shared_ptr<const engine::TextAsset> BuildTextAsset;
  engine::Ref<engine::ui::Text> Text;

  static void Reset();

 protected:
  void Awake() override;
};

}  // namespace gamecore
