// MessageDialog stand-in: the queue of one-button messages.
#include "gamecore/hud/message_dialog.h"

namespace gamecore {
namespace {

std::deque<MessageDialog::Message>& Queue() {
  static std::deque<MessageDialog::Message> queue;
  return queue;
}

}  // namespace

void MessageDialog::ShowMessage(const std::string& title, const std::string& text, std::function<void()> onConfirm) {
  if (text.empty()) return;
  Queue().push_back({title, text, std::move(onConfirm)});
}

bool MessageDialog::IsOpen() { return !Queue().empty(); }

const MessageDialog::Message* MessageDialog::Shown() { return Queue().empty() ? nullptr : &Queue().front(); }

void MessageDialog::Confirm() {
  if (Queue().empty()) return;
  Message shown = std::move(Queue().front());
  Queue().pop_front();
  if (shown.onConfirm) shown.onConfirm();
}

void MessageDialog::Reset() { Queue().clear(); }

}  // namespace gamecore
