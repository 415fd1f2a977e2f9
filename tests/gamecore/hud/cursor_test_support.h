// Shared test support of the cursor manager and its request holder: a software cursor, a
// gamepad pointer and a started manager whose nine states have named frames (4 each for the
// animated states 4, 6 and 8).
#pragma once

#include <string>
#include <vector>

#include "content/input/input_ui.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "gamecore/hud/cursor_manager.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {

inline std::string NameOf(const engine::ui::Sprite* sprite) { return sprite != nullptr ? sprite->Name() : "none"; }

class CursorFixture : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    cursor = content::BuildSoftwareCursor();
    pointer = content::BuildGamepadPointer();
    manager = engine::GameObject::Create("Cursor manager")->AddComponent<CursorManager>();
    CursorManager::Frames* arrays[] = {&manager->State1Frames, &manager->State2Frames, &manager->State3Frames,
                                       &manager->State4Frames, &manager->State5Frames, &manager->State6Frames,
                                       &manager->State7Frames, &manager->State8Frames, &manager->State9Frames};
    for (int state = 1; state <= 9; ++state) {
      const int frames = (state == 4 || state == 6 || state == 8) ? 4 : 1;
      for (int f = 0; f < frames; ++f) {
        arrays[state - 1]->push_back(
            engine::ui::Sprite::Create("s" + std::to_string(state) + "f" + std::to_string(f)));
      }
    }
    StepFrames(1);  // start: state 1
  }
  std::string Shown() const { return NameOf(cursor->CursorImage->GetSprite()); }
  // Puts the manager into state by SetState and checks it shows.
  void Enter(int state) {
    manager->SetState(state);
    ASSERT_EQ(manager->CurrentState, state);
  }

  SoftwareCursor* cursor = nullptr;
  VirtualPointerInput* pointer = nullptr;
  CursorManager* manager = nullptr;
};


}  // namespace gamecore::testing
