// The main job's driver: content of the title scene, in the title menu's deferred list, so it
// comes on when the boot is through. It logs the boot line; then, unless the run is driven by an
// input script, it does what a player pressing Enter on the title's level page does (the
// details panel's layout played from the start), confirms each message that shows meanwhile once
// it has been read (a run without a game server is told the connection was lost; a level opens
// with its intro), logs a line once the level hands out its first tile, and asks to quit. With an input script it does nothing more: the script plays.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace content {

class MainJobDriver : public engine::Component {
 public:
  // A wait longer than this many frames ends the run with an error line.
  static constexpr int kWaitFrames = 1800;
  // Frames a message stays open before the driver confirms it.
  static constexpr int kReadFrames = 30;
  static constexpr const char* kFirstTileLine = "main job: the first tile is in hand";

  enum class Stage { Boot, WaitForLevelPage, WaitForTile, Quitting, Idle };
  Stage CurrentStage() const { return stage_; }

 protected:
  void Update() override;

 private:
  void Enter(Stage stage);
  void Fail(const char* what);
  // Confirms a message that has been open for the reading time; true while one is open.
  bool ConfirmMessage();

  Stage stage_ = Stage::Boot;
  int waited_ = 0;
  int read_ = 0;
};

// The driver's object, its behaviour in the title menu's deferred list when the scene holds a
// menu; disabled until the boot enables it.
MainJobDriver* BuildMainJobDriver();

}  // namespace content
