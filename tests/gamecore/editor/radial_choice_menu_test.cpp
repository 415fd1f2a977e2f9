/*
 * Drives the radial menu with a simulated pointer, keys and stick. The pointer's offset from the
 * screen centre picks one of six sectors, the matching row lights up, and Enter runs that entry's
 * handler while Escape closes the menu. Opening pushes an input context that closing pops again,
 * so the two must stay paired. The fixture records handler calls and closings for the tests to
 * compare.
 */
#include "gamecore/editor/radial_choice_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gamecore/input/input_mode.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/presentation/camera_rig.h"
#include "tests/gamecore/editor/editor_test_support.h"

namespace gamecore::testing {
namespace {

class RadialChoiceMenuTest : public EditorTest {
 public:
  RadialChoiceMenu* OpenMenu(std::vector<RadialOption> options) {
    RadialChoiceMenu* menu = editor->radialMenu.Get();
    menu->Open("Sides", std::move(options), [this] { ++closed; });
    return menu;
  }
  // Six entries recording their choice; entry 1 locked, entry 2 disabled.
  std::vector<RadialOption> Entries() {
    std::vector<RadialOption> options;
    for (int i = 0; i < 6; ++i) {
      RadialOption option;
      option.label = "side " + std::to_string(i);
      option.locked = i == 1;
      option.disabled = i == 2;
      // The index is captured by value, so each handler still reports its own entry after the loop
      // has ended.
      option.handler = [this, i](RadialChoiceRow&) { chosen.push_back(i); };
      options.push_back(std::move(option));
    }
    return options;
  }
  // The pointer at the offset from the screen centre, in units of the menu's reach (W, H).
  void PointerAt(float fx, float fy) {
    const RadialChoiceMenu* menu = editor->radialMenu.Get();
    const engine::Vector2 reference = menu->canvasScaler->ReferenceResolution();
    const engine::Vector2 size = menu->menuRect->LocalRect().Size();
    // The menu's size is in canvas units; multiplying by screen size over reference resolution
    // turns it into pixels. An fx of 0.5 thus lies half a menu width right of the centre.
    cursor->position = {kWidth * 0.5f + fx * kWidth / reference.x * size.x,
                        kHeight * 0.5f + fy * kHeight / reference.y * size.y, 0.0f};
  }
  int closed = 0;
  std::vector<int> chosen;
};

TEST(RadialChoiceMenuSectors, BoundariesBelongToTheFirstListedSector) {
  const auto at = [](float degrees, float length = 1.0f) {
    // 57.29578 is the number of degrees in a radian. Angles run anticlockwise from the right, so
    // 90 is straight up.
    const float r = degrees / 57.29578f;
    return RadialChoiceMenu::SectorOf(std::cos(r) * length, std::sin(r) * length);
  };
  EXPECT_EQ(RadialChoiceMenu::SectorOf(0.0f, 1.0f), 0);
  // Sectors are numbered clockwise from the top. 60 degrees lies between sector 0 (seen at 90) and
  // sector 1 (seen at 30) and goes to 0.
  EXPECT_EQ(at(60.0f), 0);
  EXPECT_EQ(at(30.0f), 1);
  EXPECT_EQ(at(300.0f), 2);
  EXPECT_EQ(at(270.0f), 3);
  EXPECT_EQ(at(180.0f), 4);
  EXPECT_EQ(at(150.0f), 5);
  // Straight up would be sector 0, but a direction this short picks nothing.
  EXPECT_EQ(at(90.0f, 0.19f), -1);
}

TEST_F(RadialChoiceMenuTest, OpeningShowsTheRowsAndPushesItsContext) {
  std::vector<RadialOption> four = Entries();
  four.resize(4);
  RadialChoiceMenu* menu = OpenMenu(four);
  EXPECT_TRUE(menu->root->ActiveSelf());
  EXPECT_TRUE(menu->confirmPrompt->ActiveSelf());
  EXPECT_EQ(menu->title->GetText(), "Sides");
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::RadialMenu);
  EXPECT_EQ(menu->rows[0]->LabelText(), "side 0");
  EXPECT_TRUE(menu->rows[1]->lockObject->ActiveSelf());
  // A locked row keeps its normal look and adds the lock, unlike the disabled row below.
  EXPECT_TRUE(menu->rows[1]->normalObject->ActiveSelf());
  EXPECT_FALSE(menu->rows[2]->normalObject->ActiveSelf());  // disabled
  EXPECT_FALSE(menu->rows[4]->normalObject->ActiveSelf());  // beyond the entries
}

TEST_F(RadialChoiceMenuTest, ThePointerPicksBySectorWithinTheMenusReach) {
  RadialChoiceMenu* menu = OpenMenu(Entries());
  struct Case {
    float fx, fy;
    int lit;
  };
  // (0.5, 0.2) points about 22 degrees above the right, which is sector 1. A pointer far outside
  // the menu still picks by its direction, and -1 leaves all six rows unlit.
  for (const Case c : {Case{0.0f, 0.5f, 0}, Case{0.15f, 0.0f, -1}, Case{0.5f, 0.2f, 1}, Case{0.0f, -9.0f, 3}}) {
    PointerAt(c.fx, c.fy);
    Frame();
    EXPECT_EQ(menu->LitSector(), c.lit) << c.fx << ", " << c.fy;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(menu->rows[i]->highlight->Enabled(), i == c.lit);
  }
  float x = 0.0f;
  float y = 0.0f;
  PointerAt(5.0f, -7.0f);  // clamped at W and H
  menu->PointedDirection(x, y);
  // Each axis is limited separately and keeps its sign.
  EXPECT_FLOAT_EQ(x, 1.1f);
  EXPECT_FLOAT_EQ(y, -1.1f);
}

TEST_F(RadialChoiceMenuTest, ConfirmRunsLockedEntriesNotDisabledOnesAndBeatsCancel) {
  RadialChoiceMenu* menu = OpenMenu(Entries());
  PointerAt(0.5f, 0.2f);  // sector 1, locked
  Tap(engine::Key::Enter);
  PointerAt(0.3f, -0.3f);  // sector 2, disabled
  Tap(engine::Key::Enter);
  PointerAt(0.0f, 0.5f);  // sector 0: Enter and Escape together
  Key(engine::Key::Enter, true);
  Key(engine::Key::Escape, true);
  Frame();
  Key(engine::Key::Enter, false);
  Key(engine::Key::Escape, false);
  Frame();
  // The locked entry ran and the disabled one did not. With both keys down in one frame the
  // confirm won, so entry 0 ran and nothing closed; choosing leaves the menu open.
  EXPECT_EQ(chosen, (std::vector<int>{1, 0}));
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(menu->root->ActiveSelf());
  menu->Choose(2);  // the operation itself does not look at the flag
  EXPECT_EQ(chosen.back(), 2);
}

TEST_F(RadialChoiceMenuTest, CancelClosesOnceMarksEscapeAndHoldsThePanUntilTheStickIsLetGo) {
  // Gives the stack a known context below the menu's, so that a pop too many would show up.
  InputContextStack::Push(InputContext::Gameplay);
  RadialChoiceMenu* menu = OpenMenu(Entries());
  // PanLocked returns a reference to the shared flag. It is cleared here so that the lock seen
  // below must come from the closing.
  CameraRig::PanLocked() = false;
  Tap(engine::Key::Escape);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(menu->root->ActiveSelf());
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);
  EXPECT_TRUE(CameraRig::PanLocked());
  EXPECT_TRUE(KeyBindings::WasKeyUsedRecently(engine::Key::Escape));
  menu->Close();  // a second close pops nothing
  EXPECT_EQ(InputContextStack::GetCurrent(), InputContext::Gameplay);

  auto pad = AssignedPad();
  InputMode::SetMode(true);
  rig->SetEnabled(true);
  // A stick pushed to 0.9 keeps the pan locked, so the push that was steering the menu does not
  // move the camera; at 0.1 it counts as let go.
  Stick(*pad, true, 0.0f, 0.9f);
  Frame();
  EXPECT_TRUE(CameraRig::PanLocked());
  Stick(*pad, true, 0.0f, 0.1f);
  Frame();
  Frame();
  EXPECT_FALSE(CameraRig::PanLocked());
}

}  // namespace
}  // namespace gamecore::testing
