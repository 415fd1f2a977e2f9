// Tests of the web-link button: the engine's open-URL, without the platform overlay.
#include "gamecore/widgets/url_button.h"

#include "engine/core/application.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using UrlButtonTest = WidgetTest;

TEST_F(UrlButtonTest, OpensItsLinkInTheSystemBrowser) {
  engine::Application::SetUrlLauncher([](const std::string&) {});
  auto* button = engine::GameObject::Create("Wiki")->AddComponent<UrlButton>();
  button->Link = "https://tarnwell.example/wiki/";
  button->Open();
  ASSERT_FALSE(engine::Application::OpenedUrls().empty());
  EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://tarnwell.example/wiki/");
}

}  // namespace
}  // namespace gamecore::testing
