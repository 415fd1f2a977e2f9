// PlatformServices: the answers without a back-end, the combining rules over two fake
// back-ends, the first-only and URL rules, and the connect throttle.
#include "gamecore/platform/platform_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using testing::FakePlatformBackend;

// Asks the static facade its public questions and compares the answers, and the calls recorded by
// two fake back-ends, with the rule expected for each question. The fakes are fixture members
// registered by pointer, so a test may change their answer fields after registration and read
// their records later. Registration order carries meaning: several rules look at the first
// back-end before, or instead of, the second. A test that registers nobody sees the facade's own
// answers. The connect tests advance frames and game time by hand, because the throttle counts
// both.
class PlatformServicesTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Records the URL in place of opening it, so a test can tell that a request fell through all
    // back-ends. The lambda holds this, so it must not be called once the fixture is gone.
    PlatformServices::SetSystemUrlOpener([this](const std::string& url) { browserUrls.push_back(url); });
  }
  // Fixes the order as first, then second. The URL, user name and first-only tests depend on it.
  void RegisterBoth() {
    PlatformServices::Register(&first);
    PlatformServices::Register(&second);
  }

  FakePlatformBackend first;
  FakePlatformBackend second;
  std::vector<std::string> browserUrls;
};

TEST_F(PlatformServicesTest, AnswersWithNoBackEnd) {
  // With nobody registered the combined questions keep the value of an empty list: the ones joined
  // by "and" are true, the ones joined by "or" are false. The two first-only questions are false
  // as well.
  EXPECT_TRUE(PlatformServices::IsReady());
  EXPECT_TRUE(PlatformServices::IsSignedIn());
  EXPECT_TRUE(PlatformServices::AreOnlineFeaturesEnabled());
  EXPECT_TRUE(PlatformServices::IsInitialised());
  EXPECT_TRUE(PlatformServices::UnlockAchievement(3));
  EXPECT_FALSE(PlatformServices::HasNativeTextInput());
  EXPECT_FALSE(PlatformServices::IsAchievementUnlocked(3));
  EXPECT_FALSE(PlatformServices::IsCloudBusy());
  EXPECT_FALSE(PlatformServices::IsHandheld());
  EXPECT_FALSE(PlatformServices::IsStandardConfirmLayout());
  EXPECT_EQ(PlatformServices::GetUserName("fallback"), "fallback");

  // A list of optionals shows how often the callback ran and also tells an empty text from none.
  std::vector<std::optional<std::string>> texts;
  EXPECT_FALSE(PlatformServices::ReadCloudText("settings", [&](const std::optional<std::string>& t) { texts.push_back(t); }));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], std::string());
  // Unlike the text read, bytes and file lists answer with none when there is no back-end. No
  // frame is stepped before the counters are checked, so both callbacks must run inside the call,
  // once each.
  int bytesAnswers = 0;
  PlatformServices::ReadCloudBytes("image", [&](const std::optional<std::vector<std::uint8_t>>& b) {
    EXPECT_FALSE(b.has_value());
    ++bytesAnswers;
  });
  int listAnswers = 0;
  PlatformServices::ListCloudFiles([&](const std::optional<std::vector<std::string>>& names) {
    EXPECT_FALSE(names.has_value());
    ++listAnswers;
  });
  EXPECT_EQ(bytesAnswers, 1);
  EXPECT_EQ(listAnswers, 1);

  PlatformServices::OpenUrl("https://example.invalid/page");
  EXPECT_EQ(browserUrls, std::vector<std::string>{"https://example.invalid/page"});

  // The requests without an answer simply do nothing.
  PlatformServices::Connect(nullptr);
  PlatformServices::BeginInitialise();
  PlatformServices::SetAchievementProgress(1, 0.5f);
  PlatformServices::SetStat("tiles", 4);
  PlatformServices::WriteCloudText("settings", "text");
  PlatformServices::WriteCloudBytes("image", {1, 2});
  PlatformServices::DeleteCloudFile("settings");
  PlatformServices::Configure(21);
  // The session flag needs no back-end: it is still false after the requests above and turns true
  // only through SetSessionReady.
  EXPECT_FALSE(PlatformServices::IsSessionReady());
  PlatformServices::SetSessionReady();
  EXPECT_TRUE(PlatformServices::IsSessionReady());
}

TEST_F(PlatformServicesTest, AndAndOrAskEveryBackEnd) {
  // Ties one facade question to the fake's field that answers it, so a single loop can check both
  // ways of combining.
  struct Rule {
    const char* call;  // the fake's record of one call
    std::function<void(FakePlatformBackend&, bool)> answer;
    std::function<bool()> ask;
    bool isAnd;
  };
  // The first five rules need a yes from both back-ends, the last three from either. The text must
  // match the fake's record exactly, including the argument, as in UnlockAchievement:7.
  const std::vector<Rule> rules = {
      {"IsReady", [](FakePlatformBackend& b, bool v) { b.ready = v; }, [] { return PlatformServices::IsReady(); }, true},
      {"IsSignedIn", [](FakePlatformBackend& b, bool v) { b.signedIn = v; }, [] { return PlatformServices::IsSignedIn(); }, true},
      {"AreOnlineFeaturesEnabled", [](FakePlatformBackend& b, bool v) { b.onlineFeatures = v; },
       [] { return PlatformServices::AreOnlineFeaturesEnabled(); }, true},
      {"IsInitialised", [](FakePlatformBackend& b, bool v) { b.initialised = v; },
       [] { return PlatformServices::IsInitialised(); }, true},
      {"UnlockAchievement:7", [](FakePlatformBackend& b, bool v) { b.unlockAccepted = v; },
       [] { return PlatformServices::UnlockAchievement(7); }, true},
      {"HasNativeTextInput", [](FakePlatformBackend& b, bool v) { b.nativeTextInput = v; },
       [] { return PlatformServices::HasNativeTextInput(); }, false},
      {"IsAchievementUnlocked:7", [](FakePlatformBackend& b, bool v) { b.achievementUnlocked = v; },
       [] { return PlatformServices::IsAchievementUnlocked(7); }, false},
      {"IsCloudBusy", [](FakePlatformBackend& b, bool v) { b.cloudBusy = v; }, [] { return PlatformServices::IsCloudBusy(); }, false},
  };
  RegisterBoth();
  for (const Rule& rule : rules) {
    // The mixed pairs matter most. For an "and" rule, false then true is settled by the first
    // back-end already; for an "or" rule, true then false is.
    for (const auto& [a, b] : std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {true, true}, {false, false}}) {
      rule.answer(first, a);
      rule.answer(second, b);
      // The fakes keep their records through the whole loop, so each pass compares against the
      // count taken just before it.
      const int before1 = first.CallCount(rule.call);
      const int before2 = second.CallCount(rule.call);
      EXPECT_EQ(rule.ask(), rule.isAnd ? (a && b) : (a || b)) << rule.call << " " << a << b;
      // Both back-ends must be asked exactly once even when the first answer settles the result.
      // UnlockAchievement is a request as well as a question, so stopping early would leave the
      // second back-end without the unlock.
      EXPECT_EQ(first.CallCount(rule.call), before1 + 1) << rule.call;
      EXPECT_EQ(second.CallCount(rule.call), before2 + 1) << rule.call;
    }
  }
}

TEST_F(PlatformServicesTest, RequestsReachEveryBackEndInOrder) {
  RegisterBoth();
  PlatformServices::BeginInitialise();
  PlatformServices::SetAchievementProgress(4, 0.25f);
  PlatformServices::SetStat("placed", 12);
  PlatformServices::WriteCloudText("slot1", "text");
  PlatformServices::WriteCloudBytes("image", {9});
  PlatformServices::DeleteCloudFile("old");
  PlatformServices::Configure(21);
  // The whole record is compared, so an extra, missing or reordered call fails too. The float
  // appears with six decimals, hence 0.25 as 0.250000, and the cloud writes are recorded by name
  // without their content.
  const std::vector<std::string> expected = {"BeginInitialise",  "SetAchievementProgress:4=0.250000",
                                             "SetStat:placed=12", "WriteCloudText:slot1",
                                             "WriteCloudBytes:image", "DeleteCloudFile:old",
                                             "Configure:21"};
  EXPECT_EQ(first.calls, expected);
  EXPECT_EQ(second.calls, expected);
}

TEST_F(PlatformServicesTest, CloudReadsCallBackOnlyWhenNobodyTakesThem) {
  PlatformServices::Register(&first);
  // A registered back-end that refuses the read leaves the answer to the facade, which gives the
  // same results as with no back-end: an empty text, and none for bytes.
  first.takesCloudRequests = false;
  std::vector<std::optional<std::string>> texts;
  EXPECT_FALSE(PlatformServices::ReadCloudText("s", [&](const std::optional<std::string>& t) { texts.push_back(t); }));
  EXPECT_EQ(texts, (std::vector<std::optional<std::string>>{std::string()}));
  int noneBytes = 0;
  // Adds one only for an answer of none, so a call that delivered bytes would leave the count at
  // 0.
  PlatformServices::ReadCloudBytes("b", [&](const auto& b) { noneBytes += b.has_value() ? 0 : 1; });
  EXPECT_EQ(noneBytes, 1);

  // A back-end that takes the read answers later; the facade does not answer for it.
  first.takesCloudRequests = true;
  // The fake now keeps the callback until AnswerHeld, which opens a gap in which a wrong answer
  // from the facade would show up.
  first.answerAtOnce = false;
  first.cloudTexts["s"] = "cloud";
  texts.clear();
  EXPECT_TRUE(PlatformServices::ReadCloudText("s", [&](const std::optional<std::string>& t) { texts.push_back(t); }));
  // Still empty although the call returned true: a taken read must not be answered twice, once by
  // the facade and once by the back-end.
  EXPECT_TRUE(texts.empty());
  first.AnswerHeld();
  EXPECT_EQ(texts, (std::vector<std::optional<std::string>>{std::string("cloud")}));
}

TEST_F(PlatformServicesTest, OpenUrlGoesToTheFirstBackEndThatCan) {
  RegisterBoth();
  // Only the second back-end can open URLs, so the first is passed over although it was registered
  // earlier.
  second.canOpenUrl = true;
  PlatformServices::OpenUrl("a");
  EXPECT_TRUE(first.openedUrls.empty());
  EXPECT_EQ(second.openedUrls, std::vector<std::string>{"a"});
  // Now both can, and the first wins. The second keeps its single entry, so a URL goes to one
  // taker and is not broadcast.
  first.canOpenUrl = true;
  PlatformServices::OpenUrl("b");
  EXPECT_EQ(first.openedUrls, std::vector<std::string>{"b"});
  EXPECT_EQ(second.openedUrls, std::vector<std::string>{"a"});
  first.canOpenUrl = second.canOpenUrl = false;
  PlatformServices::OpenUrl("c");
  // Comparing the whole list also shows that "a" and "b", which had takers, never reached the
  // system opener.
  EXPECT_EQ(browserUrls, std::vector<std::string>{"c"});
}

TEST_F(PlatformServicesTest, UserNameAndFirstOnlyRules) {
  RegisterBoth();
  struct Case {
    std::optional<std::string> a;
    std::optional<std::string> b;
    std::string expected;
  };
  // A later non-empty name replaces an earlier one, so A and B give B. An empty name or none
  // changes nothing: A with an empty one stays A, and none with an empty one leaves the fallback
  // F.
  const std::vector<Case> cases = {
      {"A", "", "A"}, {"A", "B", "B"}, {std::nullopt, "", "F"}, {"", "B", "B"}, {"A", std::nullopt, "A"}};
  for (const Case& c : cases) {
    first.userName = c.a;
    second.userName = c.b;
    EXPECT_EQ(PlatformServices::GetUserName("F"), c.expected);
  }

  // The two back-ends disagree on purpose: if the second one's yes counted, both answers below
  // would be true.
  first.standardConfirmLayout = false;
  second.standardConfirmLayout = true;
  second.handheld = true;
  EXPECT_FALSE(PlatformServices::IsStandardConfirmLayout());
  EXPECT_FALSE(PlatformServices::IsHandheld());
  // The second back-end is not even asked, unlike with the combined questions.
  EXPECT_EQ(second.CallCount("IsStandardConfirmLayout"), 0);
  EXPECT_EQ(second.CallCount("IsHandheld"), 0);
  first.handheld = true;
  EXPECT_TRUE(PlatformServices::IsHandheld());
}

TEST_F(PlatformServicesTest, ConnectThrottleNeedsTwoSecondsAndSixtyFrames) {
  PlatformServices::Register(&first);
  first.readyOnConnect = true;
  int callbacks = 0;
  auto connect = [&] { PlatformServices::Connect([&] { ++callbacks; }); };

  connect();  // frame 0: the first call is forced
  EXPECT_EQ(first.CallCount("Connect"), 1);
  // No frame has passed since the call, so the callback ran inside it; readyOnConnect makes the
  // fake answer that way.
  EXPECT_EQ(callbacks, 1);

  StepFrames(59, 0.0625);  // 3.6875 s but 59 frames
  // Dropped, being one frame short. It must not restart the count either: the next call passes at
  // 60 frames counted from the first Connect.
  connect();
  StepFrames(1, 0.0625);  // now 60 frames and 3.75 s: passes
  connect();
  EXPECT_EQ(first.CallCount("Connect"), 2);

  // The passed call restarted both counts. 100 x 0.019 = 1.9 s, so this time the frames suffice
  // and the time does not.
  StepFrames(100, 0.019);  // 100 frames but 1.9 s
  connect();
  EXPECT_EQ(first.CallCount("Connect"), 2);
  EXPECT_EQ(callbacks, 2);  // a dropped call never runs its callback

  PlatformServices::Connect(nullptr);  // a none callback is legal
}

TEST_F(PlatformServicesTest, ConnectPassesAtExactlyTwoSecondsAndSixtyFrames) {
  PlatformServices::Register(&first);
  PlatformServices::Connect(nullptr);
  // 56 x 0.03125 = 1.75 s and 3 x 0.0625 = 0.1875 s, together 1.9375 s. These steps are exact in
  // binary, so the sum reaches 2.0 without rounding error and the limit itself can be tested.
  StepFrames(56, 0.03125);
  StepFrames(3, 0.0625);  // 59 frames, 1.9375 s
  PlatformServices::Connect(nullptr);
  EXPECT_EQ(first.CallCount("Connect"), 1);
  StepFrames(1, 0.0625);  // 60 frames, exactly 2.0 s
  PlatformServices::Connect(nullptr);
  // Passing here shows that both limits are inclusive.
  EXPECT_EQ(first.CallCount("Connect"), 2);
}

TEST_F(PlatformServicesTest, ALongFrameIsNotCountedTowardsTheThrottle) {
  PlatformServices::Register(&first);
  PlatformServices::Connect(nullptr);
  StepFrames(1, 1.5);
  PlatformServices::PostponeConnect();  // what the frame drivers do after a frame of 1 s or more
  StepFrames(64, 0.0078125);            // 2.0 s and 65 frames since the last passed call
  PlatformServices::Connect(nullptr);
  // Dropped although 1.5 + 64 x 0.0078125 = 2.0 s and 65 frames would meet both limits:
  // PostponeConnect took the long frame out of the time.
  EXPECT_EQ(first.CallCount("Connect"), 1);
  // 48 x 0.03125 adds 1.5 s. The total of 3.5 s less the 1.5 s frame is 2.0 s, which just reaches
  // the limit.
  StepFrames(48, 0.03125);  // 3.5 s
  PlatformServices::Connect(nullptr);
  EXPECT_EQ(first.CallCount("Connect"), 2);
}

// Fails in one question only; the rest is inherited from the fake.
class ThrowingBackend : public FakePlatformBackend {
 public:
  bool IsReady() override { throw std::runtime_error("back-end failed"); }
};

TEST_F(PlatformServicesTest, ABackEndExceptionReachesTheCallerAndStopsTheFanOut) {
  ThrowingBackend throwing;
  PlatformServices::Register(&throwing);
  PlatformServices::Register(&second);
  EXPECT_THROW(PlatformServices::IsReady(), std::runtime_error);
  // The throwing back-end is registered first, so a count of 0 shows that the exception left the
  // facade before the second one was asked.
  EXPECT_EQ(second.CallCount("IsReady"), 0);
}

// A back-end whose lifetime belongs to the engine: it can be destroyed while the facade still has
// it registered.
class ComponentBackend : public engine::Component, public FakePlatformBackend {};

TEST_F(PlatformServicesTest, ADestroyedComponentBackEndIsSkipped) {
  auto* object = engine::GameObject::Create("platform");
  auto* backEnd = object->AddComponent<ComponentBackend>();
  // A no makes its presence visible, because the facade answers yes by itself when nobody is
  // registered.
  backEnd->ready = false;
  PlatformServices::Register(backEnd);
  EXPECT_FALSE(PlatformServices::IsReady());
  runtime().Destroy(object);
  // The frame lets the destruction take effect. Afterwards the answer is back to that of an empty
  // list, without any unregistering by the test.
  StepFrames(1);
  EXPECT_TRUE(PlatformServices::IsReady());
}

TEST_F(PlatformServicesTest, ReadyEventHasListenersButIsNotRaised) {
  int raised = 0;
  auto subscription = PlatformServices::ReadyEvent().Subscribe(engine::Event<>::Listener::Lambda([&] { ++raised; }));
  PlatformServices::Register(&first);
  PlatformServices::Connect(nullptr);
  EXPECT_TRUE(PlatformServices::IsReady());
  // Registering, connecting and a positive IsReady all happened while the listener was subscribed,
  // and none of them raised the event.
  EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace gamecore
