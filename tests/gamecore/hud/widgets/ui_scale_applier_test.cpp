// Tests of the interface scale on a canvas.
#include "gamecore/hud/widgets/ui_scale_applier.h"

#include "engine/core/game_object.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/menus/general_settings_panel.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// Each test builds a canvas whose scaler already holds an authored resolution and then adds the
// applier, which takes that resolution as its base. A scale goes in through the stored setting and
// the change event, and the outcome is read back from the scaler. Make sets the shared scaler
// pointer, so it has to run before Reference.
class UIScaleApplierTest : public GameTest {
 protected:
  UIScaleApplier* Make(engine::Vector2 authored) {
    auto* object = engine::GameObject::Create("Canvas");
    scaler = object->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetReferenceResolution(authored);
    return object->AddComponent<UIScaleApplier>();
  }
  void ChooseScale(float scale) {
    // Stored before the event is raised, so a listener that reads the setting during the event
    // finds the new scale.
    GeneralSettingsPanel::SetUiScale(scale);
    GlobalEvents::UiScaleChanged().Raise();
  }
  engine::Vector2 Reference() const { return scaler->ReferenceResolution(); }
  engine::ui::CanvasScaler* scaler = nullptr;
};

TEST_F(UIScaleApplierTest, DividesTheAuthoredResolutionAtStartAndOnEveryChange) {
  GeneralSettingsPanel::SetUiScale(0.5f);
  Make({1920.0f, 1080.0f});
  EXPECT_FLOAT_EQ(Reference().x, 1920.0f);  // applied at start
  StepFrames(1);
  EXPECT_FLOAT_EQ(Reference().x, 3840.0f);
  EXPECT_FLOAT_EQ(Reference().y, 2160.0f);
  ChooseScale(0.75f);
  // 1920 / 0.75 = 2560: the division starts from the authored size, not from the 3840 of the
  // previous scale.
  EXPECT_FLOAT_EQ(Reference().x, 2560.0f);
  EXPECT_FLOAT_EQ(Reference().y, 1440.0f);
  ChooseScale(1.0f);
  EXPECT_FLOAT_EQ(Reference().x, 1920.0f);
  EXPECT_FLOAT_EQ(Reference().y, 1080.0f);
}

TEST_F(UIScaleApplierTest, AResultNearZeroKeepsItsSignAwayFromZero) {
  UIScaleApplier* applier = Make({0.0f, -0.000001f});
  StepFrames(1);
  EXPECT_FLOAT_EQ(Reference().x, UIScaleApplier::kSmallestResult);
  EXPECT_FLOAT_EQ(Reference().y, -UIScaleApplier::kSmallestResult);
  applier->GetGameObject().SetActive(false);
  ChooseScale(0.5f);  // the listener holds from wake to destroy, also while inactive
  applier->BaseResolution = {100.0f, 50.0f};
  ChooseScale(0.5f);
  // The base is read at each change: 100 / 0.5 = 200.
  EXPECT_FLOAT_EQ(Reference().x, 200.0f);
}

}  // namespace
}  // namespace gamecore::testing
