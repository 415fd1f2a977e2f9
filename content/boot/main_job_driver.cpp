// The main job's driver.
#include "content/boot/main_job_driver.h"

#include <algorithm>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/library_info.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/level_details_panel.h"

namespace content {
namespace {

// Steps the main job through its stages, one Update at a time: log the boot line, wait for a
// playable level page, start the level, wait for a tile, then ask to quit. Enter changes the stage
// and restarts the frame count, so the two waits are timed separately. While a message is open,
// ConfirmMessage holds back the check for the stage's goal. A run with the --input argument goes
// straight from the boot line to Idle.
bool DrivenByScript() {
  const std::vector<std::string> args = engine::Application::CommandLineArgs();
  return std::find(args.begin(), args.end(), "--input") != args.end();
}

bool LevelPageReady() {
  const gamecore::FrontEndMenu* menu = gamecore::FrontEndMenu::Instance();
  if (menu == nullptr || menu->CurrentPage() != gamecore::MenuPage::LevelListPage) return false;
  const gamecore::LevelDetailsPanel* details = menu->LevelListDetails.Get();
  return details != nullptr && details->GetGameObject().ActiveInHierarchy() && details->IsShownLayoutPlayable();
}

bool TileInHand() {
  const gamecore::PlacementController* placement = gamecore::PlacementController::Instance();
  return placement != nullptr && placement->HeldTile.Get() != nullptr;
}

}  // namespace

void MainJobDriver::Enter(Stage stage) {
  stage_ = stage;
  waited_ = 0;
}

// Moves to Idle before asking to quit with code 1, so the error is logged once even if further
// frames run.
void MainJobDriver::Fail(const char* what) {
  engine::Debug::LogError(std::string("main job: ") + what + " within " + std::to_string(kWaitFrames) + " frames",
                          this);
  Enter(Stage::Idle);
  engine::Application::Quit(1);
}

// Counts the frames a message is open and presses its first button on the 30th. The count goes
// back to zero then, or when no message is open, so the next message gets its own 30 frames.
bool MainJobDriver::ConfirmMessage() {
  gamecore::MessageDialog* dialog = gamecore::MessageDialog::Instance();
  if (dialog == nullptr || !dialog->IsOpen()) {
    read_ = 0;
    return false;
  }
  if (++read_ >= kReadFrames) {
    read_ = 0;
    dialog->OnFirstButton();
  }
  return true;
}

void MainJobDriver::Update() {
  switch (stage_) {
    case Stage::Boot:
      engine::Debug::Log(std::string(gamecore::GameName()) + " booted");
      Enter(DrivenByScript() ? Stage::Idle : Stage::WaitForLevelPage);
      return;
    case Stage::WaitForLevelPage:
      // Frames with an open message count too; frame 1800 still passes and frame 1801 fails.
      if (++waited_ > kWaitFrames) {
        Fail("the title's level page showed no playable level");
      } else if (!ConfirmMessage() && LevelPageReady()) {
        gamecore::FrontEndMenu::Instance()->PlayDetailsFromStart();
        Enter(Stage::WaitForTile);
      }
      return;
    case Stage::WaitForTile:
      if (++waited_ > kWaitFrames) {
        Fail("the level handed out no tile");
      } else if (!ConfirmMessage() && TileInHand()) {
        engine::Debug::Log(kFirstTileLine);
        // The stage changes first, so later frames do not ask to quit again if this request is
        // refused.
        Enter(Stage::Quitting);
        // Refused while the level runs: the session reporter's report quits once it is sent.
        engine::Application::Quit(0);
      }
      return;
    case Stage::Quitting:
    case Stage::Idle:
      return;
  }
}

MainJobDriver* BuildMainJobDriver() {
  engine::GameObject* object = engine::GameObject::Create("Main Job");
  auto* driver = object->AddComponent<MainJobDriver>();
  driver->SetEnabled(false);
  if (auto* menu = engine::FindObjectOfType<gamecore::FrontEndMenu>(true)) menu->DeferredBehaviours.emplace_back(driver);
  return driver;
}

}  // namespace content
