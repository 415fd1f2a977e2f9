// MessageDialog: the game's one modal message box (title, message, optional picture, one or two
// buttons with prompt glyphs and callbacks). While it is shown the message-dialog input context
// is on top; a show that arrives while the panel is up waits on a coroutine until the dialog is
// free, so queued messages are shown one after another.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace gamecore {

class MessageDialog : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // Localisation key of the one-button box's label.
  static constexpr const char* kOkLabelKey = "ui_ok";

  // Scene references.
  engine::Ref<engine::GameObject> panelRoot;  // active exactly while the dialog is shown
  engine::Ref<engine::ui::Image> image;       // enabled only with a picture
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> messageText;      // the message without a picture
  engine::Ref<engine::ui::Text> sideMessageText;  // the message beside a picture
  engine::Ref<engine::GameObject> firstButtonRoot;
  engine::Ref<engine::ui::Image> firstGlyph;
  engine::Ref<engine::ui::Text> firstLabel;
  engine::Ref<engine::GameObject> secondButtonRoot;  // shown only with a second label
  engine::Ref<engine::ui::Image> secondGlyph;
  engine::Ref<engine::ui::Text> secondLabel;

  // Kept after the close; the next show replaces them.
  Callback onFirst;
  Callback onSecond;
  // Frame up to which the dialog still counts as open and ignores confirm input.
  std::int32_t inputFrameStamp = 0;

  static MessageDialog* Instance() { return engine::SceneInstance<MessageDialog>::Get(); }

  // Opens the dialog, or queues the call while the panel is shown. An empty text does nothing;
  // the trailing number has no effect.
  void Show(const std::string& title, const std::string& text, const std::string& firstLabelText,
            const std::string& secondLabelText, engine::ui::Sprite* picture, Callback first, Callback second,
            std::int32_t flag);
  // One button with the localised OK label.
  void ShowMessage(const std::string& title, const std::string& text, Callback callback);
  // One button with the caller's label.
  void ShowSingle(const std::string& title, const std::string& text, const std::string& label, Callback callback,
                  std::int32_t flag);
  // Two buttons, no picture.
  void ShowYesNo(const std::string& title, const std::string& text, const std::string& firstLabelText,
                 const std::string& secondLabelText, Callback first, Callback second);

  // Shown, or closed in this frame or the one before.
  bool IsOpen() const;
  // Closes without a callback (the back action).
  void Close();
  // The buttons' click handlers: close, then the stored callback.
  void OnFirstButton();
  void OnSecondButton();
  // Both glyphs for the current input presentation.
  void RefreshGlyphs();

  // Message-dialog contexts a close left covered under another context, popped once they are
  // uncovered while the dialog is closed.
  int CoveredContexts() const { return coveredContexts_; }

  static void Reset() { engine::SceneInstance<MessageDialog>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<MessageDialog>::Claim(this); }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool PanelShown() const;
  void OnContextChanged(std::int32_t previous);

  int coveredContexts_ = 0;
  engine::Subscription bindingsSubscription_;
  engine::Subscription contextSubscription_;
};

}  // namespace gamecore
