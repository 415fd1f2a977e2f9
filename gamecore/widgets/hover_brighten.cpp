// The two colours.
#include "gamecore/widgets/hover_brighten.h"

#include "engine/core/game_object.h"

namespace gamecore {

void HoverBrighten::Awake() {
  Graphic = GetGameObject().GetComponent<engine::ui::Image>();
  NormalColor = Graphic->GetColor();
  BrightColor = {NormalColor.r * 2.0f, NormalColor.g * 2.0f, NormalColor.b * 2.0f, NormalColor.a * 2.0f};
}

}  // namespace gamecore
