// Small helpers the info popups share: writing a text field that may be unset, requiring a
// target, and the one-decimal figures they show.
#pragma once

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/hud/popup_names.h"

namespace gamecore::popup_text {

inline void Write(const engine::Ref<engine::ui::Text>& field, const std::string& text) {
  if (engine::ui::Text* label = field.Get()) label->SetText(text);
}

// The referenced object, or the engine's missing-reference error.
template <class T>
T& Require(const engine::Ref<T>& ref, const char* what) {
  T* object = ref.Get();
  if (object == nullptr) throw engine::MissingReferenceError(what);
  return *object;
}

// x rounded to one decimal as trunc(x * 10 + 0.5) / 10, in the value's own precision.
inline double OneDecimal(double x) { return std::trunc(x * 10.0 + 0.5) / 10.0; }
inline float OneDecimal(float x) { return std::trunc(x * 10.0f + 0.5f) / 10.0f; }

// A value in the shared one-value number format, in the current culture.
inline std::string OneValue(const FormatArg& value) {
  return CompositeFormat::Format(popup_names::kOneValueFormat, {value});
}

}  // namespace gamecore::popup_text
