// The slot option cycler: option lists, stepping with wrap, following the pointer's picks, the
// option sound and the per-frame confirm of slot 0.
#include "gamecore/interaction/slot_option_cycler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/presentation/sfx_pool.h"
#include "tests/gamecore/interaction/interaction_test_support.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore {
namespace {

using testing::FakeSfxPool;

// Gives the cycler a shared list of five recording targets and checks each step against three
// things: the stored index, the object in the selection slot and the clips the fake sound pool has
// played. Control runs both ways: stepping the cycler sets the slot, and a change of the slot,
// such as a pointer pick, updates the stored index when the object is one of the options. The
// Enter tests add the pointer controller and the key record, which both sides use to keep one
// confirm from clicking twice.
class SlotOptionCyclerTest : public testing::PointingTest {
 protected:
  void SetUp() override {
    PointingTest::SetUp();
    auto* hubObject = engine::GameObject::Create("Hub");
    // The clip name is a marker: the sound test looks for it in the pool's list of played clips.
    hubObject->AddComponent<AssetReferenceHub>()->selectionMove = "option-move";
    sfx = engine::GameObject::Create("Sfx")->AddComponent<FakeSfxPool>();
    cycler = engine::GameObject::Create("Cycler")->AddComponent<SlotOptionCycler>();
    options = std::make_shared<SlotOptionCycler::OptionList>();
    for (int i = 0; i < 5; ++i) {
      auto* target = engine::GameObject::Create("Option " + std::to_string(i))->AddComponent<testing::RecordingTarget>();
      targets.push_back(target);
      options->push_back(target);
    }
  }

  FakeSfxPool* sfx = nullptr;
  SlotOptionCycler* cycler = nullptr;
  std::shared_ptr<SlotOptionCycler::OptionList> options;
  // The same objects in the same order as the options, kept under their own type so tests can read
  // the recorded calls.
  std::vector<testing::RecordingTarget*> targets;
};

TEST_F(SlotOptionCyclerTest, SetOptionsClampsTheStartAndCutsToTheMaximum) {
  struct Case {
    int start;
    int maximum;
    int count;
    int index;
  };
  // Rows are start, maximum, expected count, expected index. A maximum of 0 sets no limit, so
  // start 9 is clamped to 4, the last of five. With maximum 3 the list is cut first and 9 becomes
  // 2. A maximum of 6 leaves all five in the caller's list, while a maximum of exactly 5 keeps the
  // count but stores a separate list.
  const Case cases[] = {{9, 0, 5, 4}, {-3, 0, 5, 0}, {2, 3, 3, 2}, {9, 3, 3, 2}, {1, 6, 5, 1}, {1, 5, 5, 1}};
  for (const Case& c : cases) {
    cycler->SetOptions(3, options, c.start, c.maximum);
    EXPECT_EQ(cycler->OptionCount(3), c.count) << c.start << "/" << c.maximum;
    EXPECT_EQ(cycler->GetIndex(3), c.index) << c.start << "/" << c.maximum;
    EXPECT_EQ(slots->Get(3), (*options)[static_cast<std::size_t>(c.index)]) << c.start << "/" << c.maximum;
    // A list that was not cut is the caller's own.
    EXPECT_EQ(cycler->Options(3) == options.get(), c.count == 5 && c.maximum != 5) << c.start << "/" << c.maximum;
  }
  // A null list is ignored, so the five options of the last case stay.
  cycler->SetOptions(3, nullptr, 0, 0);
  EXPECT_EQ(cycler->OptionCount(3), 5);
  EXPECT_TRUE(cycler->RemoveSlot(3));
  EXPECT_FALSE(cycler->RemoveSlot(3));
  EXPECT_EQ(cycler->OptionCount(3), 0);
}

TEST_F(SlotOptionCyclerTest, TheEndsWrapAndEveryStepPlaysTheSound) {
  cycler->SetOptions(2, options, 4, 0);
  cycler->Next(2);
  EXPECT_EQ(slots->Get(2), targets[0]);
  EXPECT_EQ(cycler->GetIndex(2), 0);
  cycler->Previous(2);
  EXPECT_EQ(slots->Get(2), targets[4]);
  EXPECT_EQ(cycler->GetIndex(2), 4);
  cycler->Next(9);  // no options: nothing selected, the sound still plays
  EXPECT_EQ(slots->Get(9), nullptr);
  EXPECT_EQ(sfx->played, (std::vector<AudioClipRef>{"option-move", "option-move", "option-move"}));
  // With a count of 0 the index comes back unchanged, which avoids dividing by zero. In the next
  // check 0 - 6 = -6, and the remainder by 5 has to be brought back into 0 to 4, giving 4.
  EXPECT_EQ(SlotOptionCycler::Wrap(3, 0, 1), 3);
  EXPECT_EQ(SlotOptionCycler::Wrap(0, 5, -6), 4);
}

TEST_F(SlotOptionCyclerTest, APointerPickOutsideTheOptionsReturnsToTheStoredOne) {
  cycler->SetOptions(0, options, 1, 0);
  slots->Set(0, targets[3]);  // the pointer lands on an option: its index is stored
  EXPECT_EQ(cycler->GetIndex(0), 3);
  auto* stranger = engine::GameObject::Create("Stranger")->AddComponent<testing::RecordingTarget>();
  // An object outside the options takes the slot but leaves the stored index at 3.
  slots->Set(0, stranger);
  EXPECT_EQ(cycler->GetIndex(0), 3);
  // The step first returns to the stored option 3 instead of moving on to 4, because the slot was
  // not showing that option.
  cycler->Next(0);
  EXPECT_EQ(slots->Get(0), targets[3]);
  cycler->SelectIndex(0, 7);  // outside: nothing
  EXPECT_EQ(slots->Get(0), targets[3]);
  cycler->SelectIndex(0, 1);  // selects without storing; the listener stores it
  EXPECT_EQ(cycler->GetIndex(0), 1);
}

TEST_F(SlotOptionCyclerTest, EnterOnAClickableSlotZeroClicksOnceAndBlocksTheNextLeftPress) {
  // The pointer hovers a hover target in slot 0.
  auto* box = BoxAt("Box", 12.5f);
  int clicks = 0;
  box->Clicked.Add(engine::Delegate<void()>::Lambda(box, [&clicks] { ++clicks; }));
  // Unlike the pointer controller's own fixture, this one does not push the gameplay context, so
  // the test pushes it here and pops it at the end.
  InputContextStack::Push(InputContext::Gameplay);
  AddController();
  Frame(0.05);
  ASSERT_EQ(Selected(), "Box");
  Key(InputKey::Enter, true);
  Frame(0.05);
  EXPECT_EQ(clicks, 1);
  Key(InputKey::Enter, false);
  MouseButton(engine::MouseButton::Left, true);
  Frame(0.05);
  EXPECT_EQ(clicks, 1);  // 0.05 s after Enter: the pointer ignores the press
  MouseButton(engine::MouseButton::Left, false);
  Frame(0.05);
  // This press is seen 0.15 s after Enter and 0.10 s after the ignored one. The latch test of the
  // pointer controller shows that a press 0.10 s after a real click is swallowed, so the click
  // here means an ignored press does not start the latch.
  MouseButton(engine::MouseButton::Left, true);
  Frame(0.05);
  EXPECT_EQ(clicks, 2);
  MouseButton(engine::MouseButton::Left, false);
  Frame(0.05);
  InputContextStack::PopIfTop(InputContext::Gameplay);
}

TEST_F(SlotOptionCyclerTest, ConfirmNeedsAPrimaryClickTargetThatSaysConfirm) {
  slots->Set(0, targets[0]);
  // The target does not ask for confirm yet, so nothing is added after the Select that filling the
  // slot caused.
  SlotOptionCycler::ConfirmSlotZero();
  EXPECT_EQ(targets[0]->seen, (std::vector<std::string>{"Select"}));
  targets[0]->confirm = true;
  SlotOptionCycler::ConfirmSlot(0);
  EXPECT_EQ(targets[0]->seen, (std::vector<std::string>{"Select", "Click"}));
  // A confirm that clicks also records Enter as used, and this record is what makes the pointer
  // ignore a mouse press that follows closely.
  EXPECT_TRUE(KeyBindings::WasKeyUsedRecently(InputKey::Enter));
}

}  // namespace
}  // namespace gamecore
