// KeelIdentity over the launcher stand-in: no library, init answers, null and non-ASCII names.
#include "gamecore/platform/keel_identity.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "gamecore/platform/keel_native.h"
#include "sdk/keel/launcher_identity.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

class KeelIdentityTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    twsdk_keel_reset();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    twsdk_keel_reset();
  }
  // The component asks the launcher during this first frame, so the library name and the answers
  // must be set before the call.
  KeelIdentity* Start() {
    auto* identity = engine::GameObject::Create("Services")->AddComponent<KeelIdentity>();
    StepFrames(1);
    return identity;
  }
};

TEST_F(KeelIdentityTest, WithoutTheLibraryTheIdentityIsEmptyAndNotAskedAgain) {
  // The counts below stay at 0 even after the getters ran: without the library they return -1 and
  // an empty name by themselves.
  KeelNative::SetLibraryName("libtwsdk_keel_absent.so");
  KeelIdentity* identity = Start();
  EXPECT_EQ(KeelIdentity::Instance(), identity);
  EXPECT_FALSE(identity->IsInitialised());
  EXPECT_EQ(identity->GetUserId(), -1);
  EXPECT_EQ(identity->GetUserName(), std::optional<std::string>(""));
  EXPECT_EQ(twsdk_keel_call_count("init"), 0);
  EXPECT_EQ(twsdk_keel_call_count("getUserID"), 0);
  EXPECT_EQ(twsdk_keel_call_count("getUsernameAsString"), 0);
}

TEST_F(KeelIdentityTest, InitMustAnswerOne) {
  // Only exactly 1 counts as success. A plain non-zero test would accept 2 and -1 and then hand
  // out the id 77 instead of -1.
  for (int answer : {0, 2, -1}) {
    SCOPED_TRACE(answer);
    twsdk_keel_set_answers(answer, 77, "name");
    KeelIdentity* identity = Start();
    EXPECT_FALSE(identity->IsInitialised());
    EXPECT_EQ(identity->GetUserId(), -1);
    EXPECT_EQ(identity->GetUserName(), std::optional<std::string>(""));
  }
  EXPECT_EQ(twsdk_keel_call_count("getUserID"), 0);
}

TEST_F(KeelIdentityTest, AnInitialisedLauncherAnswersIdAndName) {
  // The escapes are UTF-8 bytes of two- and three-byte characters, and they must come through
  // unchanged.
  twsdk_keel_set_answers(1, 77, "J\xC3\xBCrgen \xE6\x9D\xB1");
  KeelIdentity* identity = Start();
  ASSERT_TRUE(identity->IsInitialised());
  EXPECT_EQ(identity->GetUserId(), 77);
  EXPECT_EQ(identity->GetUserName(), std::optional<std::string>("J\xC3\xBCrgen \xE6\x9D\xB1"));
  // A null name from an initialised launcher gives no value, not the empty text used when init
  // failed. The change also shows that the name is asked for on each call, while init ran just
  // once.
  twsdk_keel_set_answers(1, 77, nullptr);
  EXPECT_EQ(identity->GetUserName(), std::nullopt);
  EXPECT_EQ(twsdk_keel_call_count("init"), 1);
}

}  // namespace
}  // namespace gamecore
