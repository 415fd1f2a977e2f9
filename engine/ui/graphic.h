// Drawn UI elements: a graphic has a colour and may be a ray-cast target; images show a
// sprite, texts a string. A graphic is laid out by the RectTransform of its object and drawn
// on the nearest Canvas above it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // None when the object has no RectTransform / no canvas above it.
  RectTransform* Rect() const;
  Canvas* GetCanvas() const;

  // Enabled graphics, in the order they were enabled (dead ones skipped by callers).
  static const std::vector<Ref<Graphic>>& EnabledGraphics();
  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

class Image : public Graphic {
 public:
  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }

 private:
  Ref<Sprite> sprite_;
};

class Text : public Graphic {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace engine::ui
