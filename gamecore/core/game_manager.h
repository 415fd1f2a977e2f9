// GameManager: the game's frame driver. A small stand-in until the game core builds it: the host
// of coroutines that must outlive their caller's scene, the window-focus event, the modal mode
// driven from input-context changes, the back action (Escape or the cancel button) of the pause
// menu, the upgrade panel and the text submit dialog, the game clock's tick each frame, and the
// error reports it would send, in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "engine/events/event.h"

namespace gamecore {

class GameManager : public engine::Component {
 public:
  static GameManager* Instance() { return engine::SceneInstance<GameManager>::Get(); }

  // Raised when the window's focus changes: true when it was lost.
  engine::Event<bool> focusChanged;

  // Sends the log text to the error-report endpoint (the stand-in keeps it).
  static void SendErrorReport(const std::string& logText) { Reports().push_back(logText); }
  static const std::vector<std::string>& SentErrorReports() { return Reports(); }

  // The pause menu may open now: gameplay on top, no lives-lost sequence, no loading bar.
  static bool IsPauseAllowed();
  // The back action for the context on top; whether the press was used. The frame runs it on
  // Escape or the cancel button.
  bool HandleBack();
  // Enters the modal mode when a pausing context covers gameplay, leaves it when gameplay is
  // uncovered again; previous is the id that stopped being on top.
  void OnInputContextChanged(std::int32_t previous);

  static void Reset() {
    engine::SceneInstance<GameManager>::Reset();
    Reports().clear();
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
  }

  bool hadFocus_ = false;
  engine::Subscription contextSubscription_;
};

}  // namespace gamecore
