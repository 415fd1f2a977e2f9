// The fitted height.
#include "gamecore/widgets/content_height_fitter.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"

namespace gamecore {

// Looks up its own rectangle on each call, adds up the item heights and writes the sum only when
// it differs from the present height. Without a rectangle it just clears Valid.
void ContentHeightFitter::Fit() {
  OwnRect = GetGameObject().GetComponent<engine::ui::RectTransform>();
  engine::ui::RectTransform* own = OwnRect.Get();
  Valid = own != nullptr;
  if (!Valid) return;
  float total = 0.0f;
  for (const engine::Ref<engine::ui::RectTransform>& ref : Items) {
    const engine::ui::RectTransform* item = ref.Get();
    if (item == nullptr || !item->GetGameObject().ActiveInHierarchy()) continue;
    // The last item adds spacing too: heights 40 and 60 with spacing 10 give 120.
    total += item->LocalRect().height + Spacing;
  }
  if (std::fabs(own->LocalRect().height - total) < 0.001f) return;
  own->SetSizeDelta({own->SizeDelta().x, total});
  if (auto* layout = GetGameObject().GetComponent<engine::ui::LayoutElement>()) layout->SetPreferredHeight(total);
}

}  // namespace gamecore
