// GameManager: the game's frame driver. A small stand-in until the game core builds it: it ticks
// the game clock each frame, it is the host of coroutines that must outlive their caller (the
// creature death fade), and it keeps the error reports it would send, in order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "gamecore/core/game_clock.h"

namespace gamecore {

class GameManager : public engine::Component {
 public:
  static GameManager* Instance() { return engine::SceneInstance<GameManager>::Get(); }

  // Sends the log text to the error-report endpoint (the stand-in keeps it).
  static void SendErrorReport(const std::string& logText) { Reports().push_back(logText); }
  static const std::vector<std::string>& SentErrorReports() { return Reports(); }

  static void Reset() {
    engine::SceneInstance<GameManager>::Reset();
    Reports().clear();
  }

 protected:
  void Awake() override { engine::SceneInstance<GameManager>::Claim(this); }
  // Made first in a scene, its tick leads every frame's Update walk.
  void Update() override { GameClock::Tick(); }
  void OnDestroy() override { engine::SceneInstance<GameManager>::Release(this); }

 private:
  static std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
  }
};

}  // namespace gamecore
