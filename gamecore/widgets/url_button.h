// A button's web link, opened in the system browser.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace gamecore {

class UrlButton : public engine::Component {
 public:
  std::string Link;

  void Open() const;
};

}  // namespace gamecore
