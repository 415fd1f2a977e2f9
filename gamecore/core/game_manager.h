// GameManager: the game's frame driver. A small stand-in until the game core builds it: it is
// the host of coroutines that must outlive their caller's scene, it keeps the error reports it
// would send, in order, and its frame handles back while the text submit dialog is on top.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "engine/input/key.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/platform/text_submit_dialog.h"

namespace gamecore {

class GameManager : public engine::Component {
 public:
  static GameManager* Instance() { return engine::SceneInstance<GameManager>::Get(); }

  // Sends the log text to the error-report endpoint (the stand-in keeps it).
  static void SendErrorReport(const std::string& logText) { Reports().push_back(logText); }
  static const std::vector<std::string>& SentErrorReports() { return Reports(); }

  // While the text submit dialog's input context is on top, Escape or the cancel button closes
  // the dialog.
  static void HandleBack() {
    if (InputContextStack::GetCurrent() != TextSubmitDialog::kContextId) return;
    if (!InputState::WasKeyPressed(engine::Key::Escape) &&
        !InputState::WasPressed(static_cast<LogicalButton>(CoreHelpers::CancelButtonId()))) {
      return;
    }
    if (TextSubmitDialog* dialog = TextSubmitDialog::Instance()) dialog->Close();
  }

  static void Reset() {
    engine::SceneInstance<GameManager>::Reset();
    Reports().clear();
  }

 protected:
  void Awake() override { engine::SceneInstance<GameManager>::Claim(this); }
  void Update() override { HandleBack(); }
  void OnDestroy() override { engine::SceneInstance<GameManager>::Release(this); }

 private:
  static std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
  }
};

}  // namespace gamecore
