// Shared test support for the widget kit: the input library's UI fixture (a 1920 by 1080
// window, the event system with the navigation module, an overlay canvas) plus rectangles and
// a pointer event helper.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"
#include "tests/gamecore/input/ui_test_support.h"

namespace gamecore::testing {

class WidgetTest : public UiInputTest {
 public:  // the helpers are used from table lambdas too
  // An object under the canvas (or parent) with a rectangle whose lower-left corner is at
  // (x, y) in window pixels.
  engine::GameObject* RectObject(const std::string& name, float x = 0, float y = 0, float w = 100, float h = 100,
                                 engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent != nullptr ? parent : canvas);
    PlaceBox(object, x, y, w, h);
    return object;
  }
  engine::ui::PointerEventData Pointer(engine::ui::PointerButton button = engine::ui::PointerButton::Left) {
    engine::ui::PointerEventData data(events);
    data.button = button;
    return data;
  }
  engine::ui::BaseEventData Base() { return engine::ui::BaseEventData(events); }
};

}  // namespace gamecore::testing
