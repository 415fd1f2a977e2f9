// The hit-test threshold.
#include "gamecore/widgets/alpha_hit_test_image.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace gamecore {

// Sets, once at wake, the alpha threshold for pointer hits on the object's Image, which must
// exist.
void AlphaHitTestImage::Awake() {
  GetGameObject().GetComponent<engine::ui::Image>()->SetAlphaHitTestMinimumThreshold(kThreshold);
}

}  // namespace gamecore
