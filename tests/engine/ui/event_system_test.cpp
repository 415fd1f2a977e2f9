// Tests of the UI event system's selection, text fields and buttons.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/coro/waits.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/event_handlers.h"
#include "tests/support/runtime_fixture.h"

namespace engine::ui {
namespace {

using testing::RuntimeTest;

// Drives event systems, input modules and a button in a test runtime and checks which calls arrive
// and in what order. Probe components append strings to a journal owned by the test, so one
// comparison covers both the calls and their sequence. Selection handlers run directly inside
// SetSelectedGameObject, while modules are stepped by the frame and need StepFrames. The journal
// pointer must be set before the first call that can reach a probe, since the probes use it
// unchecked.
TEST_F(RuntimeTest, EventSystemCurrentIsTheFirstStillEnabled) {
  EXPECT_EQ(EventSystem::Current(), nullptr);
  auto* first = GameObject::Create("Events A")->AddComponent<EventSystem>();
  auto* second = GameObject::Create("Events B")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(), first);
  first->SetEnabled(false);
  EXPECT_EQ(EventSystem::Current(), second);
  // Destroying the object takes its event system along, and the first one is still disabled, so
  // none is left to be current.
  runtime().DestroyImmediate(&second->GetGameObject());
  EXPECT_EQ(EventSystem::Current(), nullptr);
}

TEST_F(RuntimeTest, EventSystemSelectionReadsAbsentOnceDestroyed) {
  auto* events = GameObject::Create("Events")->AddComponent<EventSystem>();
  GameObject* field = GameObject::Create("Name field");
  field->AddComponent<InputField>()->SetText("abc");
  events->SetSelectedGameObject(field);
  ASSERT_EQ(events->CurrentSelectedGameObject(), field);
  EXPECT_NE(events->CurrentSelectedGameObject()->GetComponent<InputField>(), nullptr);
  // The event system is not told to clear its selection; the destroyed object has to read as null
  // by itself.
  runtime().DestroyImmediate(field);
  EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
}

// Records select and deselect as "select:name" into a shared journal; can select another
// object from inside its handler.
class SelectionProbe : public Component, public ISelectHandler, public IDeselectHandler {
 public:
  std::vector<std::string>* journal = nullptr;
  GameObject* selectFromHandler = nullptr;
  void OnSelect(BaseEventData&) override {
    journal->push_back("select:" + GetGameObject().Name());
    // This calls back into the event system while the outer selection change is still being sent.
    // It needs a current event system, which the test creates first.
    if (selectFromHandler != nullptr) EventSystem::Current()->SetSelectedGameObject(selectFromHandler);
  }
  void OnDeselect(BaseEventData&) override { journal->push_back("deselect:" + GetGameObject().Name()); }
};

TEST_F(RuntimeTest, EventSystemSelectionChangeSendsDeselectThenSelectOnlyOnRealChanges) {
  auto* events = GameObject::Create("Events")->AddComponent<EventSystem>();
  std::vector<std::string> journal;
  auto probe = [&](const char* name) {
    auto* p = GameObject::Create(name)->AddComponent<SelectionProbe>();
    p->journal = &journal;
    return p;
  };
  SelectionProbe* a = probe("A");
  SelectionProbe* b = probe("B");
  SelectionProbe* c = probe("C");
  events->SetSelectedGameObject(&a->GetGameObject());
  events->SetSelectedGameObject(&a->GetGameObject());
  events->SetSelectedGameObject(&b->GetGameObject());
  // The second selection of A adds no entry, and moving on to B tells A before it tells B.
  EXPECT_EQ(journal, (std::vector<std::string>{"select:A", "deselect:A", "select:B"}));
  journal.clear();
  // Selecting from inside a select handler is refused.
  a->selectFromHandler = &c->GetGameObject();
  events->SetSelectedGameObject(&a->GetGameObject());
  // No entry names C, so the nested request had no effect, and A stays selected.
  EXPECT_EQ(journal, (std::vector<std::string>{"deselect:B", "select:A"}));
  EXPECT_EQ(events->CurrentSelectedGameObject(), &a->GetGameObject());
  // Nothing in this test sets these two, so they are the values a new event system starts with.
  EXPECT_TRUE(events->SendNavigationEvents());
  EXPECT_EQ(events->PixelDragThreshold(), 10);
}

// A module that journals its calls; Process notes whether this frame's coroutines ran yet.
class JournalModule : public BaseInputModule {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string name;
  bool mayActivate = true;
  void UpdateModule() override { journal->push_back(name + ":update"); }
  // The base class's own condition still applies, so the flag can hold a module back but cannot
  // force it on.
  bool ShouldActivateModule() override { return mayActivate && BaseInputModule::ShouldActivateModule(); }
  void ActivateModule() override { journal->push_back(name + ":activate"); }
  void DeactivateModule() override { journal->push_back(name + ":deactivate"); }
  void Process() override { journal->push_back(name + ":process"); }
};

class FrameMarker : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
 protected:
  // This entry and the one from LateUpdate bracket the modules' entries in the journal and so show
  // when in the frame they ran.
  void Update() override { journal->push_back("update"); }
  void LateUpdate() override { journal->push_back("late"); }
};

TEST_F(RuntimeTest, EventSystemStepsItsModulesBetweenUpdateAndLateUpdate) {
  std::vector<std::string> journal;
  GameObject* object = GameObject::Create("Events");
  object->AddComponent<EventSystem>();
  auto* first = object->AddComponent<JournalModule>();
  auto* second = object->AddComponent<JournalModule>();
  // Both modules share one journal, and it must be set before the frame is stepped because
  // UpdateModule writes to it.
  first->journal = second->journal = &journal;
  first->name = "first";
  second->name = "second";
  // With the earlier module held back, the choice falls to the second one.
  first->mayActivate = false;
  GameObject::Create("Marker")->AddComponent<FrameMarker>()->journal = &journal;
  StepFrames(1);
  // Both modules are updated before one is chosen, and the chosen one is activated and processed
  // in the same frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "first:update", "second:update", "second:activate",
                                               "second:process", "late"}));
  journal.clear();
  first->mayActivate = true;
  StepFrames(1);
  // The earlier module takes over as soon as it may. The old one is deactivated before the new one
  // is activated, and only the new one is processed.
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "first:update", "second:update", "second:deactivate",
                                               "first:activate", "first:process", "late"}));
}

TEST_F(RuntimeTest, EventSystemFollowsApplicationFocus) {
  auto* events = GameObject::Create("Events")->AddComponent<EventSystem>();
  EXPECT_TRUE(events->IsFocused());
  Application::SetFocused(false);
  EXPECT_FALSE(events->IsFocused());
  // The focus is set on the application, not on the event system, which follows it in both
  // directions.
  Application::SetFocused(true);
  EXPECT_TRUE(events->IsFocused());
}

TEST_F(RuntimeTest, ButtonClickEventRunsItsListeners) {
  auto* button = GameObject::Create("Button")->AddComponent<Button>();
  int clicks = 0;
  // The listener counts through a reference, so the counter has to live as long as the button can
  // raise the event.
  auto subscription = button->OnClick().Subscribe(Event<>::Listener::Lambda([&] { ++clicks; }));
  button->OnClick().Raise();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
