// ConfirmPanel: the text-entry dialog beside the message dialog: a title, a message, a text
// field pre-filled by the caller and one or two buttons. The first button (or the submit
// input) hands the field's text to the first callback. It pushes no input context and never
// queues: a second show replaces the first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/events/event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "gamecore/widgets/image_size_from_sprite.h"

namespace gamecore {

class ConfirmPanel : public engine::Component {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  using Callback = std::function<void()>;

  // Scene references.
  engine::Ref<engine::ui::Canvas> panelCanvas;  // enabled exactly while the panel is shown
  engine::Ref<engine::GameObject> panelRoot;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> messageText;
  engine::Ref<engine::GameObject> firstButtonRoot;
  engine::Ref<ImageSizeFromSprite> firstGlyph;
  engine::Ref<engine::ui::Text> firstLabel;
  engine::Ref<engine::GameObject> secondButtonRoot;  // shown only with a second label
  engine::Ref<ImageSizeFromSprite> secondGlyph;
  engine::Ref<engine::ui::Text> secondLabel;
  engine::Ref<engine::ui::InputField> inputField;

  TextCallback onFirst;
  Callback onSecond;
  // Frame in which the panel was last closed.
  std::int32_t inputFrameStamp = 0;

  static ConfirmPanel* Instance() { return engine::SceneInstance<ConfirmPanel>::Get(); }

  // Shows the panel; an empty message does nothing.
  void Show(const std::string& title, const std::string& text, const std::string& initialText,
            const std::string& firstLabelText, const std::string& secondLabelText, TextCallback first,
            Callback second);
  // Shown, or closed in this very frame.
  bool IsOpen() const;
  // Closes without a callback.
  void Close();
  void OnFirstButton();
  void OnSecondButton();
  void RefreshGlyphs();

  static void Reset() { engine::SceneInstance<ConfirmPanel>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<ConfirmPanel>::Claim(this); }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool CanvasShown() const;
  void Submit();

  engine::Subscription bindingsSubscription_;
};

}  // namespace gamecore
