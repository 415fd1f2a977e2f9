// MessageDialog: the modal message box. Stand-in: one-button messages wait in order; the
// first one is the one shown until the player confirms it. Layout, input context and the
// two-button form come with the interface's own work.
#pragma once

#include <deque>
#include <functional>
#include <string>

namespace gamecore {

class MessageDialog {
 public:
  struct Message {
    std::string title;
    std::string text;
    std::function<void()> onConfirm;
  };

  // Queues a one-button message; an empty text is ignored.
  static void ShowMessage(const std::string& title, const std::string& text, std::function<void()> onConfirm);
  static bool IsOpen();
  // The message shown, or null.
  static const Message* Shown();
  // The player confirms the shown message: it closes and its callback runs.
  static void Confirm();
  static void Reset();
};

}  // namespace gamecore
