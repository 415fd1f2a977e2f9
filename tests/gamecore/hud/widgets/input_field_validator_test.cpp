// Tests of the validated input field.
#include "gamecore/hud/widgets/input_field_validator.h"

#include "engine/core/runtime.h"
#include "gamecore/hud/hud_names.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// A validator is wired to an input field and an error badge, and a callback judges the field's
// text. Validate passes the text to the callback, returns its verdict and carries it over to the
// badge: shown with the message on rejection, hidden and emptied on acceptance. The badge is
// optional, while a missing callback or field makes the answer false and is logged.
class InputFieldValidatorTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Hooks wait until the scope closes at the end of SetUp, so the badge and the validator wake
    // with their references in place.
    engine::Runtime::BuildScope build;
    auto* object = engine::GameObject::Create("Field");
    field = object->AddComponent<engine::ui::InputField>();
    auto* badgeObject = engine::GameObject::Create("Badge button");
    badge = badgeObject->AddComponent<BadgeButton>();
    badge->BadgeObject = engine::GameObject::Create("Badge", badgeObject);
    badge->BadgeText = badge->BadgeObject->AddComponent<engine::ui::Text>();
    validator = object->AddComponent<InputFieldValidator>();
    validator->Field = field;
    validator->ErrorBadge = badge;
  }
  // Follows the callback's contract: true accepts, while false rejects and leaves the message for
  // the badge in error.
  static bool NotEmpty(const std::string& text, std::string& error) {
    if (!text.empty()) return true;
    error = "Enter a name";
    return false;
  }

  engine::ui::InputField* field = nullptr;
  BadgeButton* badge = nullptr;
  InputFieldValidator* validator = nullptr;
};

TEST_F(InputFieldValidatorTest, ARejectedTextShowsTheBadgeAndAnAcceptedOneHidesIt) {
  // The new field holds no text, so NotEmpty rejects it and supplies the message checked below.
  EXPECT_FALSE(validator->Validate(&NotEmpty));
  EXPECT_TRUE(badge->BadgeObject->ActiveSelf());
  EXPECT_EQ(badge->BadgeText->GetText(), "Enter a name");
  EXPECT_TRUE(badge->Marked);
  field->SetText("Ada");
  EXPECT_TRUE(validator->Validate(&NotEmpty));
  EXPECT_FALSE(badge->BadgeObject->ActiveSelf());
  EXPECT_EQ(badge->BadgeText->GetText(), "");
  EXPECT_FALSE(badge->Marked);
}

TEST_F(InputFieldValidatorTest, NoCallbackOrNoFieldLogsAndAnswersFalse) {
  ExpectLog(engine::LogType::Log, hud_names::kValidatorNoCallback);
  ExpectLog(engine::LogType::Log, hud_names::kValidatorNoField);
  // The field is still alive here, so this call can log only the missing callback. The next one
  // passes a callback and meets the missing field.
  EXPECT_FALSE(validator->Validate(nullptr));
  // Destroys the field component alone. The validator on the same object lives on with a dead
  // reference, which has to count as no field.
  engine::Runtime::Current().DestroyImmediate(field);
  EXPECT_FALSE(validator->Validate(&NotEmpty));
  // Without a badge the result alone tells.
  validator->ErrorBadge.Reset();
  validator->Field = engine::GameObject::Create("Other")->AddComponent<engine::ui::InputField>();
  EXPECT_FALSE(validator->Validate(&NotEmpty));
  EXPECT_TRUE(validator->Validate([](const std::string&, std::string&) { return true; }));
}

}  // namespace
}  // namespace gamecore::testing
