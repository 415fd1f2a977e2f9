// A UI text input field: the text being edited. Input code asks whether the selected object
// carries one, so that typing into it is not taken for other keyboard use.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine::ui {

class InputField : public Component {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine::ui
