// The image's size from its sprite.
#include "gamecore/widgets/image_size_from_sprite.h"

#include "engine/ui/rect_transform.h"

namespace gamecore {

// Goes back to the native size before scaling, so repeated calls do not compound the factor; at
// Scale 70 a size of 126 by 63 becomes 70 by 35.
void ImageSizeFromSprite::SetSprite(engine::ui::Sprite* sprite) {
  engine::ui::Image& image = *Image;
  image.SetSprite(sprite);
  image.SetNativeSize();
  if (engine::ui::RectTransform* rect = image.Rect()) {
    const float factor = Scale / kReferenceWidth;
    const engine::Vector2 size = rect->SizeDelta();
    rect->SetSizeDelta({size.x * factor, size.y * factor});
  }
}

}  // namespace gamecore
