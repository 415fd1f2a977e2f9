// Drawn UI elements: a graphic has a colour and may be a ray-cast target; images show a
// sprite, texts a string. A graphic is laid out by the RectTransform of its object and drawn
// on the nearest Canvas above it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/ui/font.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Graphic() = default;
  ~Graphic() override;
  Graphic(const Graphic&) = delete;
  Graphic& operator=(const Graphic&) = delete;

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // None when the object has no RectTransform / no canvas above it.
  RectTransform* Rect() const;
  Canvas* GetCanvas() const;

  // The material drawn with: the one set, else the shared default UI material. Whoever sets
  // a copy of its own here destroys it.
  Material* GetMaterial() const;
  void SetMaterial(Material* material) { material_ = material; }
  static Material* DefaultMaterial();

  // Layout and geometry wait for a rebuild after a change that affects them; the draw and
  // Canvas::ForceUpdateCanvases rebuild.
  void SetLayoutDirty() { layoutDirty_ = true; }
  void SetVerticesDirty() { verticesDirty_ = true; }
  bool IsLayoutDirty() const { return layoutDirty_; }
  bool IsVerticesDirty() const { return verticesDirty_; }
  void Rebuild() { layoutDirty_ = verticesDirty_ = false; }

  // Enabled graphics, in the order they were enabled (dead ones skipped by callers).
  static const std::vector<Ref<Graphic>>& EnabledGraphics();
  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  Ref<Material> material_;
  bool layoutDirty_ = false;
  bool verticesDirty_ = false;
};

class Image : public Graphic {
 public:
  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  // The rectangle's size becomes the sprite's native size (nothing without either).
  void SetNativeSize();
  // Share of the image drawn, kept within 0 to 1.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Direction of a radial fill; clockwise unless set otherwise.
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  // Alpha below which a point does not hit the image; stored only (sprites carry no pixels).
  float AlphaHitTestMinimumThreshold() const { return alphaThreshold_; }
  void SetAlphaHitTestMinimumThreshold(float threshold) { alphaThreshold_ = threshold; }

 private:
  Ref<Sprite> sprite_;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  float alphaThreshold_ = 0.0f;
};

class Text : public Graphic {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Font* GetFont() const { return font_.Get(); }
  // A change marks layout and geometry dirty.
  void SetFont(Font* font);
  // Automatic size fitting; a change marks layout and geometry dirty.
  bool ResizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool fit);

 private:
  std::string text_;
  Ref<Font> font_;
  bool bestFit_ = false;
};

}  // namespace engine::ui
