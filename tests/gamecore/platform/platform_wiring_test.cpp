// The facade answers the input layer's and the core helpers' platform questions after a reset,
// and URLs no back-end takes reach the engine's system opener.
#include "gamecore/platform/platform_wiring.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/input/input_links.h"
#include "gamecore/platform/platform_services.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using PlatformWiringTest = gamecore::testing::GameTest;

TEST_F(PlatformWiringTest, FacadeAnswersHandheldAndConfirmLayout) {
  // The fixture's reset installed the wiring; with no back-end both answers are no.
  EXPECT_FALSE(InputLinks::IsHandheld());
  EXPECT_EQ(CoreHelpers::ConfirmButtonId(), 2);

  testing::FakePlatformBackend backend;
  backend.handheld = true;
  backend.standardConfirmLayout = true;
  PlatformServices::Register(&backend);
  EXPECT_TRUE(InputLinks::IsHandheld());
  EXPECT_EQ(CoreHelpers::ConfirmButtonId(), 1);
  EXPECT_EQ(CoreHelpers::CancelButtonId(), 2);
  PlatformServices::Reset();
}

TEST_F(PlatformWiringTest, UrlWithNoTakerGoesToTheEngineOpener) {
  PlatformServices::OpenUrl("https://example.org/help");
  EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{"https://example.org/help"});
}

}  // namespace
}  // namespace gamecore
