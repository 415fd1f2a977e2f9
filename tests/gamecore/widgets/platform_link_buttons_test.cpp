// Tests of the platform link: the link per language, and which inputs open it when.
#include "gamecore/widgets/platform_link_buttons.h"

#include <set>

#include "content/input/input_ui.h"
#include "engine/ui/input_field.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/input_names.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/widgets/widget_names.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using engine::GamepadButton;

// The fixture swaps the system URL opener for one that appends to a list, so the tests count and
// compare opened links and no browser starts. It builds one listening component and an assigned
// pad, and parks the mouse near a corner, away from the fields the tests place. Input then goes
// through PressKey and PressPad, while a click and the language lookup are called directly. The
// results are read from that list or from the returned link.
class PlatformLinkButtonsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    PlatformServices::SetSystemUrlOpener([this](const std::string& url) { opened.push_back(url); });
    links = engine::GameObject::Create("Links")->AddComponent<PlatformLinkButtons>();
    links->Listening = true;
    pad = AssignedPad();
    MouseMove(1900, 1070);
    Frame();
  }
  // Down and up each get their own frame, so the component sees the key held and then free, and a
  // second call counts as a new press.
  void PressKey() {
    Key(engine::Key::P, true);
    Frame();
    Key(engine::Key::P, false);
    Frame();
  }
  void PressPad() {
    PadButton(*pad, GamepadButton::North, true);
    Frame();
    PadButton(*pad, GamepadButton::North, false);
    Frame();
  }
  PlatformLinkButtons* links = nullptr;
  std::shared_ptr<engine::Gamepad> pad;
  std::vector<std::string> opened;
};

// Sets drop repeats. With the default put in first, 13 codes and 14 addresses mean that the table
// holds 13 different links, none of them the default.
TEST_F(PlatformLinkButtonsTest, ThirteenLanguagesHaveTheirLinkOthersTheDefault) {
  std::set<std::string_view> codes;
  std::set<std::string_view> urls{kPlatformLinkDefault};
  for (const auto& [code, url] : kPlatformLinks) {
    codes.insert(code);
    urls.insert(url);
    // A search from the end that starts at position 0 can match only there, so a result of 0 means
    // that the address begins with the prefix.
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  }
  EXPECT_EQ(codes.size(), 13u);
  EXPECT_EQ(urls.size(), 14u);
  for (const char* code : {kFontLanguageA, kFontLanguageB, kFontLanguageC, input_names::kKeyboardSwapLanguage}) {
    EXPECT_EQ(codes.count(code), 1u) << code;
  }
  Localization::SetLanguage(kFontLanguageB);
  EXPECT_EQ(PlatformLinkButtons::LinkForCurrentLanguage(), "https://tarnwell.example/ko/");
  // A code without an entry in the table falls back to the default link, and the click below opens
  // that same link.
  Localization::SetLanguage("xx");
  EXPECT_EQ(PlatformLinkButtons::LinkForCurrentLanguage(), kPlatformLinkDefault);
  links->OnClick();
  EXPECT_EQ(opened, (std::vector<std::string>{kPlatformLinkDefault}));
}

TEST_F(PlatformLinkButtonsTest, TheKeyIsIgnoredWhileAFieldIsSelectedButThePadButtonStillWorks) {
  PressKey();
  EXPECT_EQ(opened.size(), 1u);
  engine::GameObject* field = RectObject("Field", 100, 100, 300, 60);
  field->AddComponent<engine::ui::InputField>();
  events->SetSelectedGameObject(field);
  PressKey();
  EXPECT_EQ(opened.size(), 1u);
  PressPad();
  EXPECT_EQ(opened.size(), 2u);
  // With Listening off the pad press is dropped too, so the count stays at 2.
  links->Listening = false;
  PressPad();
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(PlatformLinkButtonsTest, WhileTheKeyboardIsOpenNeitherInputOpensTheLink) {
  content::BuildPromptIcons();
  OnScreenKeyboard* keyboard = content::BuildOnScreenKeyboard();
  engine::GameObject* object = RectObject("Field", 100, 100, 300, 60);
  keyboard->Open(object->AddComponent<engine::ui::InputField>(), {});
  Frame();
  ASSERT_TRUE(keyboard->IsOpen());
  // With the selection cleared, the rule about a selected field cannot be what blocks the key, so
  // the open keyboard must be.
  events->SetSelectedGameObject(nullptr);
  PressKey();
  PressPad();
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace gamecore::testing
