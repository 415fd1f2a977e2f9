// DiscordPresence over the Discord stand-in: the id text, the modes, the current-user event,
// activities and the first failing frame.
#include "gamecore/platform/discord_presence.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

class DiscordPresenceTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    discord::Environment::Reset();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    discord::Environment::Reset();
  }
  // The options, the id text and the image key must be in place before the frame is stepped,
  // because the component reads them when it starts. That one frame creates the core and also runs
  // its callbacks once.
  DiscordPresence* Start(std::optional<std::string> idText, discord::Options options = Running()) {
    discord::Environment::Configure(options);
    auto* presence = engine::GameObject::Create("Services")->AddComponent<DiscordPresence>();
    presence->ApplicationIdText = std::move(idText);
    presence->DefaultLargeImageKey = "logo";
    StepFrames(1);
    return presence;
  }
  static discord::Options Running() {
    discord::Options options;
    options.mode = discord::Mode::Running;
    return options;
  }
  // LastCore is null until a creation succeeds, so call this only after a successful Start. The
  // core's records stay readable after Shutdown.
  discord::Core& Sdk() { return *discord::Environment::LastCore(); }
};

TEST_F(DiscordPresenceTest, TheApplicationIdText) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> id;
  };
  // Surrounding spaces and a leading sign are accepted, but a trailing letter spoils the whole
  // text. 9223372036854775808 is one above the largest signed 64-bit value, so it must give no id
  // rather than wrap to a negative one.
  for (const Case& c : {Case{" 123 ", 123}, Case{"-9", -9}, Case{"+9", 9}, Case{"12a", std::nullopt},
                        Case{"", std::nullopt}, Case{"9223372036854775808", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DiscordPresence::ParseApplicationId(c.text), c.id);
  }
}

TEST_F(DiscordPresenceTest, TheCurrentUserSetsTheFixedLineWithTheDefaultImage) {
  DiscordPresence* presence = Start(" 123 ");
  ASSERT_TRUE(presence->IsInitialised());
  EXPECT_EQ(Sdk().CallCount("Create:123:1"), 1);
  // The test has set no activity itself: this one comes from the current-user event, which arrives
  // within the first frame.
  ASSERT_EQ(Sdk().Activities().size(), 1u);
  const discord::Activity first = Sdk().Activities()[0];
  EXPECT_EQ(first.details, std::optional<std::string>(DiscordPresence::kDetailsText));
  // The state is present but empty, which differs from an absent optional.
  EXPECT_EQ(first.state, std::optional<std::string>(""));
  EXPECT_EQ(first.largeImage, std::optional<std::string>("logo"));
  EXPECT_EQ(first.partyCurrentSize, 0);
  EXPECT_EQ(first.partyMaxSize, 0);
  // A second notification sets it again.
  Sdk().SimulateCurrentUserUpdate();
  StepFrames(1);
  EXPECT_EQ(Sdk().Activities().size(), 2u);

  // The first form carries party sizes and the second leaves them out. An empty image key falls
  // back to the default "logo", while a given one such as "forest" wins. Both activities are
  // recorded at once, without a frame in between.
  presence->SetActivity("Level 3", "Placing", 1, 4, std::string(""));
  presence->SetActivity("Level 3", "Placing", std::string("forest"));
  ASSERT_EQ(Sdk().Activities().size(), 4u);
  EXPECT_EQ(Sdk().Activities()[2].largeImage, std::optional<std::string>("logo"));
  EXPECT_EQ(Sdk().Activities()[2].partyMaxSize, 4);
  EXPECT_EQ(Sdk().Activities()[3].largeImage, std::optional<std::string>("forest"));
  presence->Shutdown();
  EXPECT_EQ(Sdk().CallCount("Dispose"), 1);
}

TEST_F(DiscordPresenceTest, StaysOffWithoutAUsableIdOrDiscord) {
  EXPECT_FALSE(Start(std::nullopt)->IsInitialised());
  EXPECT_FALSE(Start("12a")->IsInitialised());
  // The id is checked before the SDK is touched, so neither the absent text nor "12a" leads to a
  // creation attempt.
  EXPECT_EQ(discord::Environment::CreateAttempts(), 0);
  discord::Options missing;
  missing.mode = discord::Mode::LibraryMissing;
  discord::Options failing;
  failing.mode = discord::Mode::CreationFails;
  // Each mode is tried once, which makes the two attempts counted below. SetActivity and Shutdown
  // must do nothing harmful here, since there is no core to call.
  for (const discord::Options& options : {missing, failing}) {
    DiscordPresence* presence = Start("5", options);
    EXPECT_FALSE(presence->IsInitialised());
    presence->SetActivity("x", "y", std::nullopt);
    presence->Shutdown();
  }
  EXPECT_EQ(discord::Environment::CreateAttempts(), 2);
  EXPECT_EQ(discord::Environment::LastCore(), nullptr);
}

TEST_F(DiscordPresenceTest, AFailingFrameTurnsItOffForGood) {
  discord::Options options = Running();
  // Runs are counted from 1. Start uses up the first, which succeeds, and the next frame makes the
  // second, which fails.
  options.failRunFrom = 2;
  DiscordPresence* presence = Start("77", options);
  ASSERT_TRUE(presence->IsInitialised());
  StepFrames(1);
  EXPECT_FALSE(presence->IsInitialised());
  StepFrames(3);
  // The count stays at the failing run although three more frames have passed, so the component
  // never calls the core again.
  EXPECT_EQ(Sdk().CallCount("RunCallbacks"), 2);
  const std::size_t activities = Sdk().Activities().size();
  presence->SetActivity("x", "y", std::nullopt);
  EXPECT_EQ(Sdk().Activities().size(), activities);
  presence->Shutdown();
  // After a failed frame Shutdown leaves the core alone, unlike the normal path, where it disposes
  // of it once.
  EXPECT_EQ(Sdk().CallCount("Dispose"), 0);
}

}  // namespace
}  // namespace gamecore
