// TextSubmitDialog: a modal text entry whose cleaned text goes to the game server with the
// player's identity and the caller's topic. Input context 9 is pushed while it is open. After
// the request it closes and thanks the player when the server took the text (status 200), or
// says it could not be sent; either message's confirmation runs the caller's OnClose.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace gamecore {

class TextSubmitDialog : public engine::Component {
 public:
  // Input context pushed while the dialog is open.
  static constexpr std::int32_t kContextId = 9;

  static TextSubmitDialog* Instance();

  engine::Ref<engine::GameObject> Panel;
  engine::Ref<engine::ui::Text> TitleText;
  engine::Ref<engine::ui::InputField> InputField;
  // Where a gamepad user's selection goes while the dialog is open.
  engine::Ref<engine::ui::Selectable> DefaultSelection;
  engine::Ref<engine::ui::Text> ConfirmCaption;
  engine::Ref<engine::ui::Image> ConfirmGlyph;
  engine::Ref<engine::ui::Text> CancelCaption;
  engine::Ref<engine::ui::Image> CancelGlyph;
  std::string Topic;
  std::function<void()> OnClose;

  void Show(std::string topic, std::function<void()> onClose);
  bool IsOpen() const;
  // Sends the cleaned text, or closes when it is empty; nothing while a send is running or the
  // dialog is closed.
  void Submit();
  void Close();
  std::string CleanText() const;
  engine::Coroutine SubmitRoutine();
  bool IsSending() const { return sending_.IsRunning(); }

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::CoroutineHandle sending_;
};

}  // namespace gamecore
