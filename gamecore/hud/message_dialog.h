// MessageDialog: the one modal message box. A small stand-in until the in-game interface
// builds the real box: it keeps the open box's texts and buttons, defers a box asked for while
// one is open until it closes, and runs a button's callback when it is pressed.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "gamecore/foundation/localization.h"

namespace gamecore {

class MessageDialog : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // Localisation key of the one-button box's label.
  static constexpr const char* kOkLabelKey = "ui_ok";

  struct Box {
    std::string title;
    std::string message;
    std::string firstLabel;
    std::string secondLabel;
    std::string image;  // empty: no image
    Callback first;
    Callback second;
    int number = 0;
  };

  static MessageDialog* Instance() { return engine::SceneInstance<MessageDialog>::Get(); }

  // Shows the box, or defers it while one is open; an empty message is ignored.
  void Show(std::string title, std::string message, std::string firstLabel, std::string secondLabel,
            std::string image, Callback first, Callback second, int number) {
    if (message.empty()) return;
    Box box{std::move(title), std::move(message), std::move(firstLabel), std::move(secondLabel),
            std::move(image), std::move(first), std::move(second), number};
    if (open_) {
      deferred_.push_back(std::move(box));
      return;
    }
    current_ = std::move(box);
    open_ = true;
  }

  // A one-button box with the localised OK label.
  void ShowMessage(std::string title, std::string message, Callback callback) {
    Show(std::move(title), std::move(message), Localization::Get(kOkLabelKey), std::string(),
         std::string(), std::move(callback), Callback(), 0);
  }

  bool IsOpen() const { return open_; }
  const Box& Current() const { return current_; }
  std::size_t DeferredCount() const { return deferred_.size(); }

  // The first button (or the confirm input): closes the box and runs its first callback.
  void PressFirst() { CloseWith(current_.first); }
  // The second button, shown only with a second label.
  void PressSecond() { CloseWith(current_.second); }
  // The back key: closes without a callback.
  void Close() { CloseWith(Callback()); }

  static void Reset() { engine::SceneInstance<MessageDialog>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<MessageDialog>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<MessageDialog>::Release(this); }

 private:
  void CloseWith(Callback callback) {
    if (!open_) return;
    open_ = false;
    current_ = Box();
    if (!deferred_.empty()) {
      current_ = std::move(deferred_.front());
      deferred_.pop_front();
      open_ = true;
    }
    if (callback) callback();
  }

  bool open_ = false;
  Box current_;
  std::deque<Box> deferred_;
};

}  // namespace gamecore
