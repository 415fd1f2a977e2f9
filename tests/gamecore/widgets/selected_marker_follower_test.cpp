// Tests of the marker that follows the selection in gamepad mode.
#include "gamecore/widgets/selected_marker_follower.h"

#include "engine/ui/button.h"
#include "gamecore/input/input_mode.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using SelectedMarkerFollowerTest = WidgetTest;

TEST_F(SelectedMarkerFollowerTest, InGamepadModeTheMarkerGoesBelowTheSelection) {
  engine::GameObject* view = RectObject("Contents", 0, 0, 1920, 1080);
  auto* marker = view->AddComponent<PointerFollower>();
  marker->Rect = RectObject("Marker", 0, 800, 400, 20, view)->GetComponent<engine::ui::RectTransform>();
  auto* follower = engine::GameObject::Create("Follower")->AddComponent<SelectedMarkerFollower>();
  follower->Marker = marker;
  engine::GameObject* entry = RectObject("Entry", 0, 500, 400, 60);
  entry->AddComponent<engine::ui::Button>();  // the navigator wants a selectable selected
  events->SetSelectedGameObject(entry);
  Frame();
  EXPECT_EQ(marker->Rect->AnchoredPosition(), (engine::Vector2{0, 800}));  // pointer mode: nothing
  InputMode::SetMode(true);
  Frame();
  EXPECT_EQ(marker->Rect->AnchoredPosition(), (engine::Vector2{0, 800 - 500 - 125}));
}

}  // namespace
}  // namespace gamecore::testing
