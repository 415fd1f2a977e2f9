// Selection slots: the order of the change event and the select calls, clearing and locks.
#include "gamecore/interaction/selection_slots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/gamecore/interaction/interaction_test_support.h"

namespace gamecore {
namespace {

// Checks the slots through two records: a journal that a change listener fills, and the list each
// recording target keeps of its own Select and Deselect calls. Set-up makes the slots, targets A
// and B and the listener; a test then changes slots and calls Journal, which joins the records and
// empties them. Calling Journal in the middle of a test therefore discards the set-up steps, so
// the next expectation covers just what follows.
class SelectionSlotsTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    slots = engine::GameObject::Create("Slots")->AddComponent<SelectionSlots>();
    a = Target("A");
    b = Target("B");
    slots->SelectionChanged.Add(engine::Delegate<void(std::int32_t, SelectableTarget*)>::Lambda(
        slots, [this](std::int32_t slot, SelectableTarget* object) {
          journal->push_back("Changed " + std::to_string(slot) + " " + NameOf(object));
        }));
  }

  testing::RecordingTarget* Target(const std::string& name) {
    auto* target = engine::GameObject::Create(name)->AddComponent<testing::RecordingTarget>();
    names.push_back(target);
    return target;
  }
  // The cast goes through Component because the selectable interface does not give the object's
  // name. A null target also makes the cast null, so an emptied slot is written as "none".
  std::string NameOf(SelectableTarget* object) const {
    auto* component = dynamic_cast<engine::Component*>(object);
    return component == nullptr ? "none" : component->GetGameObject().Name();
  }
  // The change events and every target's calls, in the order they happened.
  std::vector<std::string> Journal() {
    // The result lists the change events first and then the calls target by target, in order of
    // creation. It does not show how events and calls interleave, which is why the order test
    // below writes its event marker into A's own list.
    std::vector<std::string> all = *journal;
    for (auto* target : names) {
      for (const auto& s : target->seen) all.push_back(target->GetGameObject().Name() + " " + s);
      target->seen.clear();
    }
    journal->clear();
    return all;
  }

  SelectionSlots* slots = nullptr;
  testing::RecordingTarget* a = nullptr;
  testing::RecordingTarget* b = nullptr;
  std::vector<testing::RecordingTarget*> names;
  std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(SelectionSlotsTest, ChangeIsRaisedBeforeTheOldObjectLeavesAndSelectRunsEveryTime) {
  // The targets record into their own lists; the event's place shows against them.
  a->seen.clear();
  slots->SelectionChanged.Add(engine::Delegate<void(std::int32_t, SelectableTarget*)>::Lambda(
      slots, [this](std::int32_t, SelectableTarget*) { a->seen.push_back("(event)"); }));
  slots->Set(0, a);
  EXPECT_EQ(a->seen, (std::vector<std::string>{"(event)", "Select"}));
  a->seen.clear();
  // Setting the object that is already there raises no event and no Deselect, but Select still
  // runs.
  slots->Set(0, a);
  EXPECT_EQ(a->seen, (std::vector<std::string>{"Select"}));
  a->seen.clear();
  slots->Set(0, b);
  EXPECT_EQ(a->seen, (std::vector<std::string>{"(event)", "Deselect"}));
  EXPECT_EQ(b->seen, (std::vector<std::string>{"Select"}));
  EXPECT_EQ(slots->Get(0), b);
  EXPECT_EQ(slots->Get(1), nullptr);
}

TEST_F(SelectionSlotsTest, ClearAndLocks) {
  slots->Set(0, a);
  slots->Set(1, b);
  Journal();
  slots->SetLocked(1, true);
  EXPECT_TRUE(slots->IsLocked(1));
  EXPECT_FALSE(slots->IsLocked(7));
  slots->Clear(1);  // locked: nothing
  slots->Set(1, a);  // locked: nothing
  slots->Clear(5);  // empty: nothing
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(slots->Get(1), b);
  slots->Clear(0);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Changed 0 none", "A Deselect"}));
  EXPECT_EQ(slots->Get(0), nullptr);
  slots->Clear(0);
  EXPECT_TRUE(Journal().empty());
  // Slot 1 still holds B, since the lock refused both the clear and the new object. Once unlocked,
  // it is emptied by ClearAll along with slot 0.
  slots->SetLocked(1, false);
  slots->Set(0, a);
  Journal();
  slots->ClearAll();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Changed 0 none", "Changed 1 none", "A Deselect", "B Deselect"}));
}

TEST_F(SelectionSlotsTest, ADestroyedObjectEmptiesItsSlot) {
  slots->Set(0, a);
  Journal();
  runtime().Destroy(&a->GetGameObject());
  StepFrames(1);
  // A is first in the list because set-up made it first. Its pointer must go before the next
  // Journal call, which reads every target in the list.
  names.erase(names.begin());
  EXPECT_EQ(slots->Get(0), nullptr);
  slots->Set(0, b);
  // The journal holds no entry for A's removal: the slot became empty without a change event, and
  // the first event is the one for B.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Changed 0 B", "B Select"}));
}

}  // namespace
}  // namespace gamecore
