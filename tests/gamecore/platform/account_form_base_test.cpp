// Screen panels and form navigation: show outside play, default selection, one level back at a
// time, sub-panels subscribed per add, and the close-request list written from many threads.
#include "gamecore/platform/account_form_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// A panel that counts what the form asks of it.
class CountingPanel : public ScreenPanelBase {
 public:
  int shownCount = 0;
  int backCount = 0;
  // The count comes on top of the base behaviour, which still runs, so the panel acts like a real
  // one.
  void OnShown() override {
    ++shownCount;
    ScreenPanelBase::OnShown();
  }
  void Back() override {
    ++backCount;
    ScreenPanelBase::Back();
  }
};

// A form that counts ShowHome through OnChildChanged and its own close requests.
class CountingForm : public AccountFormBase {
 public:
  int childChanges = 0;
  // Only counts and does not call the base version.
  void OnChildChanged() override { ++childChanges; }
};

// Handles to one built form, returned by value. The pointers do not own the objects they point at.
struct Scene {
  engine::ui::EventSystem* events = nullptr;
  CountingForm* form = nullptr;
  CountingPanel* home = nullptr;
  CountingPanel* sub = nullptr;
  CountingPanel* other = nullptr;
  engine::ui::Button* homeButton = nullptr;
  // Shared because Build returns the scene by value while the form's listener goes on counting.
  // Both hold the same counter, which lives as long as either needs it.
  std::shared_ptr<int> formCloses = std::make_shared<int>(0);
};

engine::ui::Button* AddButton(engine::GameObject* parent, const char* name) {
  return engine::GameObject::Create(name, parent)->AddComponent<engine::ui::Button>();
}

class AccountFormBaseTest : public testing::GameTest {
 public:
  // A form with a home panel holding one button and two sub-panels, shown.
  Scene Build(bool keepHome = false) {
    Scene s;
    // Several cases of one test call Build, so an event system that is already there is used
    // again.
    if (engine::ui::EventSystem::Current() == nullptr) {
      engine::GameObject::Create("events")->AddComponent<engine::ui::EventSystem>();
    }
    s.events = engine::ui::EventSystem::Current();
    auto* formObject = engine::GameObject::Create("form");
    // The form stays inactive until its panels, lists and listener are set, so Show activates it
    // fully wired.
    formObject->SetActive(false);
    auto* homeObject = engine::GameObject::Create("home", formObject);
    auto* subObject = engine::GameObject::Create("sub", formObject);
    auto* otherObject = engine::GameObject::Create("other", formObject);
    s.form = formObject->AddComponent<CountingForm>();
    s.home = homeObject->AddComponent<CountingPanel>();
    s.sub = subObject->AddComponent<CountingPanel>();
    s.other = otherObject->AddComponent<CountingPanel>();
    s.homeButton = AddButton(homeObject, "homeButton");
    s.home->SetSelectables({s.homeButton});
    s.form->HomePanel = s.home;
    s.form->KeepHomeVisible = keepHome;
    // The form subscribes to the panels in this list by itself. The case that adds sub a second
    // time depends on that first subscription.
    s.form->SubPanels = {s.sub, s.other};
    s.form->AddListener(engine::Delegate<void()>::Lambda([closes = s.formCloses] { ++*closes; }));
    s.form->Show();
    return s;
  }
};

// All cases run in one test with no reset between them, so objects and the current selection carry
// over. Each case therefore builds what it needs.
TEST_F(AccountFormBaseTest, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(AccountFormBaseTest&)> run;
  };
  const Case cases[] = {
      {"outside play mode Show activates without OnShown",
       [](AccountFormBaseTest&) {
         auto* object = engine::GameObject::Create("panel");
         object->SetActive(false);
         auto* panel = object->AddComponent<CountingPanel>();
         // This switch is global, so it is turned back on right after the one call that needs it.
         // Otherwise the second Show below would not reach OnShown either.
         engine::Application::SetPlaying(false);
         panel->Show();
         engine::Application::SetPlaying(true);
         EXPECT_TRUE(object->ActiveSelf());
         EXPECT_TRUE(panel->Shown);
         EXPECT_EQ(panel->shownCount, 0);
         panel->Hide();
         EXPECT_TRUE(panel->Shown);  // never cleared
         // Shown is still true from the first call, yet OnShown runs now. The flag therefore does
         // not stop a later Show from doing its work.
         panel->Show();
         EXPECT_EQ(panel->shownCount, 1);
       }},
      {"missing selection set answers false until the first SetSelectables",
       [](AccountFormBaseTest&) {
         auto* object = engine::GameObject::Create("panel");
         auto* panel = object->AddComponent<CountingPanel>();
         EXPECT_FALSE(panel->SelectDefault());
         // A failed SelectDefault must not create the set as a side effect. Only SetSelectables
         // adds it.
         EXPECT_EQ(object->GetComponent<DefaultSelectionSet>(), nullptr);
         auto* button = AddButton(object, "b");
         // The same button is passed twice and kept once, so the set's size is 1.
         panel->SetSelectables({button, button});
         ASSERT_NE(object->GetComponent<DefaultSelectionSet>(), nullptr);
         EXPECT_EQ(panel->Selection->Items->size(), 1u);
       }},
      {"only the last element active is selected; none active leaves the selection",
       [](AccountFormBaseTest& t) {
         // Build provides the event system and leaves the home button selected, so a move to c is
         // a visible change.
         Scene s = t.Build();
         auto* a = AddButton(nullptr, "a");
         auto* b = AddButton(nullptr, "b");
         auto* c = AddButton(nullptr, "c");
         a->GetGameObject().SetActive(false);
         b->GetGameObject().SetActive(false);
         const DefaultSelectionSet::Sequence all = {a, b, c};
         EXPECT_TRUE(DefaultSelectionSet::SelectFirstActive(&all));
         EXPECT_EQ(s.events->CurrentSelectedGameObject(), &c->GetGameObject());
         const DefaultSelectionSet::Sequence none = {a, b};
         // With no active element the answer is false and nothing is cleared, so c stays selected
         // from the call before.
         EXPECT_FALSE(DefaultSelectionSet::SelectFirstActive(&none));
         EXPECT_FALSE(DefaultSelectionSet::SelectFirstActive(nullptr));
         EXPECT_EQ(s.events->CurrentSelectedGameObject(), &c->GetGameObject());
       }},
      {"a shown form selects its home panel's default",
       [](AccountFormBaseTest& t) {
         Scene s = t.Build();
         EXPECT_EQ(s.events->CurrentSelectedGameObject(), &s.homeButton->GetGameObject());
         EXPECT_TRUE(s.home->GetGameObject().ActiveSelf());
         EXPECT_FALSE(s.sub->GetGameObject().ActiveSelf());
       }},
      {"a sub-panel added twice is listed once and runs ShowHome twice",
       [](AccountFormBaseTest& t) {
         Scene s = t.Build();
         // Build has already listed sub, so the list stays at 2 panels, but the close subscription
         // is added once more.
         s.form->AddPanel(s.sub);
         EXPECT_EQ(s.form->SubPanels.size(), 2u);
         s.form->OpenChild(s.sub);
         // Taken after OpenChild, so that changes raised by opening do not count. The close then
         // adds 2, one for each subscription.
         const int before = s.form->childChanges;
         s.sub->OnCloseRequested();
         EXPECT_EQ(s.form->childChanges - before, 2);
         EXPECT_FALSE(s.form->HasChild());
         EXPECT_EQ(*s.formCloses, 0);  // a sub-panel's close never closes the form
       }},
      {"back goes to the open child first, then raises the form's close",
       [](AccountFormBaseTest& t) {
         Scene s = t.Build();
         s.form->OpenChild(s.sub);
         EXPECT_FALSE(s.home->GetGameObject().ActiveSelf());
         // The call goes from the form to the child's Back, whose close request brings the form
         // home again. The form's own listeners are not told.
         s.form->Back();
         EXPECT_EQ(s.sub->backCount, 1);
         EXPECT_EQ(*s.formCloses, 0);
         EXPECT_TRUE(s.form->GetGameObject().ActiveSelf());
         EXPECT_FALSE(s.form->HasChild());  // the child's close brought the home panel back
         EXPECT_TRUE(s.home->GetGameObject().ActiveSelf());
         // No child is open any more, so this time the form raises its own close and the counter
         // goes from 0 to 1.
         s.form->Back();
         EXPECT_EQ(*s.formCloses, 1);
       }},
      {"KeepHomeVisible shows the child beside home; CloseChild hides only the child and sub-panels",
       [](AccountFormBaseTest& t) {
         Scene s = t.Build(true);
         s.form->OpenChild(s.sub);
         EXPECT_TRUE(s.home->GetGameObject().ActiveSelf());
         EXPECT_TRUE(s.sub->GetGameObject().ActiveSelf());
         s.form->CloseChild();
         EXPECT_TRUE(s.home->GetGameObject().ActiveSelf());
         EXPECT_FALSE(s.sub->GetGameObject().ActiveSelf());
         EXPECT_FALSE(s.other->GetGameObject().ActiveSelf());
       }},
      {"OpenChild with none changes nothing, not even the open child",
       [](AccountFormBaseTest& t) {
         Scene s = t.Build();
         s.form->OpenChild(s.sub);
         const int before = s.form->childChanges;
         s.form->OpenChild(nullptr);
         EXPECT_EQ(s.form->Child.Get(), s.sub);
         EXPECT_EQ(s.form->childChanges, before);
         EXPECT_TRUE(s.sub->GetGameObject().ActiveSelf());
       }},
      {"hiding the form resets it to home; showing it again starts there",
       [](AccountFormBaseTest& t) {
         Scene s = t.Build();
         s.form->OpenChild(s.sub);
         s.form->Hide();
         EXPECT_FALSE(s.form->GetGameObject().ActiveSelf());
         // The reset happens while hiding and not at the next Show, so a hidden form holds no
         // child.
         EXPECT_FALSE(s.form->HasChild());
         s.form->Show();
         EXPECT_TRUE(s.home->GetGameObject().ActiveSelf());
         EXPECT_FALSE(s.sub->GetGameObject().ActiveSelf());
       }},
      {"the form's select default goes to the open child; without a home panel it fails",
       [](AccountFormBaseTest& t) {
         Scene s = t.Build();
         auto* subButton = AddButton(&s.sub->GetGameObject(), "subButton");
         s.sub->SetSelectables({subButton});
         s.form->OpenChild(s.sub);
         EXPECT_EQ(s.events->CurrentSelectedGameObject(), &subButton->GetGameObject());
         // The child has to be closed first. With one open, SelectDefault would go to it and never
         // reach the missing home panel.
         s.form->CloseChild();
         s.form->HomePanel = nullptr;
         EXPECT_THROW(s.form->SelectDefault(), engine::MissingReferenceError);
       }},
      {"a close button asks for closing; an inactive panel raises nothing",
       [](AccountFormBaseTest&) {
         auto* object = engine::GameObject::Create("panel");
         object->SetActive(false);
         auto* panel = object->AddComponent<CountingPanel>();
         // Assigned while the panel is still inactive, so the button is in place when Show first
         // activates it.
         panel->CloseButton = AddButton(nullptr, "close");
         int closes = 0;
         // The listener refers to a local variable, so this panel must not raise a close after the
         // case has ended.
         panel->AddListener(engine::Delegate<void()>::Lambda([&closes] { ++closes; }));
         panel->Show();
         panel->CloseButton->OnClick().Raise();
         EXPECT_EQ(closes, 1);
         panel->Hide();
         // Called directly on the hidden panel to show that the request itself checks for
         // activity. The count stays at 1.
         panel->OnCloseRequested();
         EXPECT_EQ(closes, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run(*this);
  }
}

// Four threads add 250 listeners each, so 1000 must be kept. A lost update between threads would
// leave fewer.
TEST_F(AccountFormBaseTest, CloseListenersAddedFromManyThreadsAreAllKept) {
  auto* panel = engine::GameObject::Create("panel")->AddComponent<CountingPanel>();
  // An inactive panel raises nothing, so it must be shown for the final count to mean anything.
  panel->Show();
  int runs = 0;
  // All threads add copies of the same delegate, which lets RemoveListener find a match later. The
  // counter can be a plain int because the listeners run only after the threads have been joined.
  const auto listener = engine::Delegate<void()>::Lambda([&runs] { ++runs; });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([panel, listener] {
      for (int i = 0; i < 250; ++i) panel->AddListener(listener);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(panel->CloseListenerCount(), 1000u);
  // Removes one matching entry and not all equal ones, so 1000 less 1 leaves 999 runs.
  panel->RemoveListener(listener);
  panel->OnCloseRequested();
  EXPECT_EQ(runs, 999);
}

}  // namespace
}  // namespace gamecore
