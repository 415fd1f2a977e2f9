// Tests of EventSequencePlayer: the dialogue's reading time and hold, cue durations, the
// request queue, a dialog opened over a running sequence, a failed load and the HUD's state.
#include "gamecore/core/event_sequence_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/render/animator.h"
#include "engine/ui/graphic.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore {
namespace {

using engine::GameObject;

// Runs event sequences frame by frame against a small UI. A request pushes the sequence context,
// plays its steps on the overlay, and at the end pops the context, hides the overlay and calls the
// caller's callback. Requests made meanwhile wait in a queue. The dialogue and cue routines are
// also started directly, to measure their lengths in frames of 1/60 s.
class EventSequencePlayerTest : public testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    engine::Resources::SetRoot(TW_CORE_TEST_DATA);
    engine::Addressables::Register("short", "sequences/short.json");
    engine::Addressables::Register("empty", "sequences/empty.json");
    engine::Addressables::Register("bad", "sequences/not_a_script.json");
    GameObject::Create("Manager")->AddComponent<GameManager>();
    root = GameObject::Create("UiRoot")->AddComponent<UiRoot>();
    GameObject* overlay = GameObject::Create("Overlay");
    // The overlay starts hidden, so a test can tell that it is hidden again after a sequence.
    overlay->SetActive(false);
    root->sequenceOverlay = overlay;
    box = GameObject::Create("Box", overlay)->AddComponent<engine::ui::Image>();
    // The tests read the box's own enabled flag as the sign that a dialogue is on screen, so it
    // has to begin disabled.
    box->SetEnabled(false);
    root->sequenceDialogueBox = box;
    root->sequenceMainText = GameObject::Create("Text", overlay)->AddComponent<engine::ui::Text>();
    root->sequenceAnimator = overlay->AddComponent<engine::Animator>();
    hudObject = GameObject::Create("Hud");
    hudObject->AddComponent<GameHud>();
    player = GameObject::Create("Player")->AddComponent<EventSequencePlayer>();
    // Gameplay lies at the bottom of the stack, so a finished sequence has a context to return to
    // that the tests can recognise.
    InputContextStack::Push(InputContext::Gameplay);
    Frame();
  }

  // Frames until the dialogue box is disabled again, from the frame after the start.
  int FramesUntilDialogueEnds(int cap) {
    for (int i = 1; i <= cap; ++i) {
      Frame();
      if (!box->Enabled()) return i;
    }
    // Reaching the cap gives -1, which matches no expected frame count, so a dialogue that never
    // ends fails the test instead of hanging it.
    return -1;
  }

  UiRoot* root = nullptr;
  engine::ui::Image* box = nullptr;
  GameObject* hudObject = nullptr;
  EventSequencePlayer* player = nullptr;
};

TEST_F(EventSequencePlayerTest, ReadingTimeCountsCharactersOtherThanSpaces) {
  EXPECT_EQ(EventSequencePlayer::CountReadingCharacters("ab cd"), 4);
  // The string is ten bytes long, two of them spaces, but has four letters. Counting bytes would
  // make accented or Japanese text stay up too long.
  EXPECT_EQ(EventSequencePlayer::CountReadingCharacters("\xC3\xA9t\xC3\xA9  \xE6\x97\xA5"), 4);  // code points
  EXPECT_EQ(EventSequencePlayer::CountReadingCharacters(""), 0);
  const std::string key = "abcde fghij klmno pqrst uvwxy";  // 25 characters without the spaces
  player->StartCoroutine(player->DialogueRoutine(key, "heading"));
  // The box is already enabled before a frame has run: the routine executes up to its first wait
  // when it is started.
  EXPECT_TRUE(box->Enabled());
  EXPECT_EQ(root->sequenceMainText->GetText(), key);
  // 270 frames are 4.5 s: 2 s plus 0.1 s for each of the 25 characters. The same rule gives the
  // single "x" of the next test its 2.1 s.
  EXPECT_EQ(FramesUntilDialogueEnds(400), 270);
}

TEST_F(EventSequencePlayerTest, SpaceHoldsTheDialogueUntilPressedAgainAndConfirmEndsIt) {
  player->StartCoroutine(player->DialogueRoutine("x", ""));  // 2.1 s
  Key(InputKey::Space, true);
  Frame();
  Key(InputKey::Space, false);
  // 300 frames are 5 s, well past the 2.1 s the dialogue would last, so the box can still be up
  // only because Space holds it.
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_TRUE(box->Enabled()) << "held";
  Key(InputKey::Space, true);
  Frame();
  EXPECT_TRUE(box->Enabled()) << "released: the time left before the hold counts on";
  Key(InputKey::Space, false);
  // 2.1 s less the one frame counted before the hold, in single precision.
  EXPECT_EQ(FramesUntilDialogueEnds(200), 126);

  player->StartCoroutine(player->DialogueRoutine("x", ""));
  Key(InputKey::Space, false);
  Frame();
  Key(InputKey::Space, true);
  Frame();
  // Escape arrives while the dialogue is held, so ending it must not depend on the countdown
  // running.
  Key(InputKey::Escape, true);
  Frame();
  EXPECT_FALSE(box->Enabled()) << "held, then ended by Escape";
}

TEST_F(EventSequencePlayerTest, CueDurationsAndTheirTriggers) {
  EXPECT_FLOAT_EQ(EventSequencePlayer::CueDuration(core_names::kCueWord1), 2.1f);
  EXPECT_FLOAT_EQ(EventSequencePlayer::CueDuration(core_names::kCueWord2), 2.0f);
  EXPECT_FLOAT_EQ(EventSequencePlayer::CueDuration(core_names::kCueWord3), 2.1f);
  // A word that is not one of the known cues has no duration, so it does not delay the steps after
  // it.
  EXPECT_FLOAT_EQ(EventSequencePlayer::CueDuration("wave"), 0.0f);
  auto cue = player->StartCoroutine(player->CueRoutine(core_names::kCueWord2));
  // 2.0 s counted down in single precision by 1/60 s frames reaches 0 in the 121st frame.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_TRUE(cue.IsRunning());
  Frame();
  EXPECT_FALSE(cue.IsRunning());
  player->StartCoroutine(player->CueRoutine(core_names::kCueWord1));
  player->StartCoroutine(player->CueRoutine("wave"));
  // Two of the three cues reach the animator. The first cue word sets no trigger, while the
  // unknown "wave" is passed on under its own name.
  EXPECT_EQ(root->sequenceAnimator->SetTriggers(), (std::vector<std::string>{core_names::kCueWord2, "wave"}));
}

TEST_F(EventSequencePlayerTest, QueuedRequestStartsTheFrameAfterThePop) {
  std::vector<std::string> done;
  player->RequestSequence("empty", [&done] { done.push_back("first"); });
  player->RequestSequence("empty", [&done] { done.push_back("second"); });
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::EventSequence);
  // The first request starts at once and is not in the queue; the one entry is the second.
  EXPECT_EQ(player->requestQueue.size(), 1u);
  TW_STEP_UNTIL(done.size() == 1, 20);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay) << "popped in the frame the first ended";
  EXPECT_TRUE(hudObject->ActiveSelf());
  EXPECT_FALSE(root->sequenceOverlay->ActiveSelf());
  Frame();
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::EventSequence) << "the second starts a frame later";
  TW_STEP_UNTIL(done.size() == 2, 20);
  EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
}

TEST_F(EventSequencePlayerTest, ADialogOverTheSequenceHoldsItsEndAndTheQueueUntilItCloses) {
  // The HUD is hidden before the sequence, so that the end can be seen to restore the earlier
  // state rather than simply switch the HUD on.
  hudObject->SetActive(false);
  std::vector<std::string> done;
  player->RequestSequence("short", [&done] { done.push_back("first"); });
  // Waits until the sequence has loaded and shows its dialogue, so that the dialog below opens
  // over a sequence in progress.
  TW_STEP_UNTIL(box->Enabled(), 10);
  InputContextStack::Push(InputContext::MessageDialog);
  // IsRunning is false as soon as another context lies on top, although the sequence goes on
  // underneath. A new request therefore cannot go by IsRunning alone, or two sequences would play
  // at once.
  EXPECT_FALSE(EventSequencePlayer::IsRunning());
  player->RequestSequence("empty", [&done] { done.push_back("second"); });
  EXPECT_EQ(player->requestQueue.size(), 1u) << "queued, not started beside the running one";
  // Four seconds let the steps finish beneath the dialog. The end is still held back: no callback,
  // and the queue is unchanged.
  for (int i = 0; i < 240; ++i) Frame();
  EXPECT_FALSE(box->Enabled()) << "the steps have run";
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(player->requestQueue.size(), 1u);
  InputContextStack::PopIfTop(InputContext::MessageDialog);
  Frame();
  // One frame after the dialog closes the first callback has run, and the second sequence has not
  // started yet.
  EXPECT_EQ(done, (std::vector<std::string>{"first"}));
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
  EXPECT_FALSE(hudObject->ActiveSelf()) << "the HUD keeps its earlier state";
  TW_STEP_UNTIL(done.size() == 2, 20);
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
}

TEST_F(EventSequencePlayerTest, AFailedLoadIsLoggedAndEndsAsAFinishedSequence) {
  std::vector<std::string> done;
  ExpectLog(engine::LogType::Error, std::string(core_names::kSequenceLoadFailed) + "missing");
  ExpectLog(engine::LogType::Error, std::string(core_names::kSequenceLoadFailed) + "bad");
  player->RequestSequence("missing", [&done] { done.push_back("missing"); });
  // This name is registered but its file is no script, whereas "missing" is not registered at all.
  // Both kinds of failure must lead to the same end.
  player->RequestSequence("bad", [&done] { done.push_back("bad"); });
  TW_STEP_UNTIL(done.size() == 2, 20);
  // The callbacks run despite the errors, and in request order. A caller that waits for its
  // callback would otherwise be stuck, and the queue behind it too.
  EXPECT_EQ(done, (std::vector<std::string>{"missing", "bad"}));
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
  EXPECT_FALSE(root->sequenceOverlay->ActiveSelf());
}

}  // namespace
}  // namespace gamecore
