// Shared test support for the input library's UI parts: a 1920 by 1080 window, an event
// system, an overlay canvas with boxes, and a component that records the UI events it gets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/input/input_ui.h"
#include "engine/core/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {

// Records "event:object" for every UI event it receives.
class EventRecorder : public engine::Component,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler,
                      public engine::ui::IDropHandler,
                      public engine::ui::ISubmitHandler,
                      public engine::ui::ICancelHandler,
                      public engine::ui::ISelectHandler,
                      public engine::ui::IDeselectHandler {
 public:
  // Shared so that several recorders can write into one list, which keeps the order of events
  // between objects. A recorder made on its own starts with a private list; Box swaps in the
  // fixture's.
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  // One entry per click this object received, holding the click count the event carried. It is
  // kept apart from the log, whose entries do not show the count.
  std::vector<int> clickCounts;

  void OnPointerEnter(engine::ui::PointerEventData&) override { Add("enter"); }
  void OnPointerExit(engine::ui::PointerEventData&) override { Add("exit"); }
  void OnPointerDown(engine::ui::PointerEventData&) override { Add("down"); }
  void OnPointerUp(engine::ui::PointerEventData&) override { Add("up"); }
  void OnPointerClick(engine::ui::PointerEventData& e) override {
    clickCounts.push_back(e.clickCount);
    Add("click");
  }
  void OnBeginDrag(engine::ui::PointerEventData&) override { Add("begin-drag"); }
  void OnDrag(engine::ui::PointerEventData&) override { Add("drag"); }
  void OnEndDrag(engine::ui::PointerEventData&) override { Add("end-drag"); }
  void OnDrop(engine::ui::PointerEventData&) override { Add("drop"); }
  void OnSubmit(engine::ui::BaseEventData&) override { Add("submit"); }
  void OnCancel(engine::ui::BaseEventData&) override { Add("cancel"); }
  void OnSelect(engine::ui::BaseEventData&) override { Add("select"); }
  void OnDeselect(engine::ui::BaseEventData&) override { Add("deselect"); }

 private:
  // Builds entries such as "enter:A". TakeLog with kinds relies on the event name coming first,
  // followed by a colon.
  void Add(const char* what) { log->push_back(std::string(what) + ":" + GetGameObject().Name()); }
};

// Fixture for tests that need UI objects under a pointer. Boxes made with Box report into one
// shared log, which the tests empty with TakeLog between steps, so that each expectation covers
// only the events since the last call.
class UiInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // Fixes the window size, so that box coordinates and expected positions can be written as
    // plain pixels.
    engine::Screen::SetResolution(1920, 1080, false);
    events = content::BuildEventSystem();
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::RectTransform>();
  }

  // A box with its lower-left corner at (x, y) in window pixels, recording into log.
  EventRecorder* Box(const std::string& name, float x, float y, float w, float h, engine::GameObject* parent = nullptr) {
    // Without a parent the box goes directly on the canvas. With one, x and y count from the
    // parent's lower-left corner, because PlaceBox anchors there.
    engine::GameObject* object = engine::GameObject::Create(name, parent != nullptr ? parent : canvas);
    PlaceBox(object, x, y, w, h);
    object->AddComponent<engine::ui::Image>();
    auto* recorder = object->AddComponent<EventRecorder>();
    // Replaces the recorder's private list, so its events join those of the other boxes.
    recorder->log = log;
    return recorder;
  }
  // With both anchors and the pivot at (0, 0), the anchored position is the lower-left corner. The
  // anchors coincide, so the size delta is the full size: x 100 and w 200 cover 100 to 300.
  static engine::ui::RectTransform* PlaceBox(engine::GameObject* object, float x, float y, float w, float h) {
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    return rect;
  }
  // The log's entries of the given kinds, in order; the log is cleared.
  std::vector<std::string> TakeLog(std::initializer_list<const char*> kinds) {
    std::vector<std::string> kept;
    // Takes the whole log first, so entries of other kinds are dropped as well and cannot turn up
    // in a later call.
    for (const std::string& entry : TakeLog()) {
      for (const char* kind : kinds) {
        // Matches only at position 0, so "drag" does not pick up "begin-drag:A" or "end-drag:A". A
        // kind listed twice would keep its entries twice.
        if (entry.rfind(std::string(kind) + ":", 0) == 0) kept.push_back(entry);
      }
    }
    return kept;
  }
  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken = *log;
    // Clears the shared list in place. Putting a new list in the member would leave existing
    // recorders writing into the old one.
    log->clear();
    return taken;
  }

  engine::ui::EventSystem* events = nullptr;
  engine::GameObject* canvas = nullptr;
  // Boxes hold their own reference to this list, so it stays alive for as long as a recorder can
  // still write to it.
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

}  // namespace gamecore::testing
