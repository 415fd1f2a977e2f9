// BoardObject base behaviour: variants, indicator and group membership.
#include "gamecore/board/board_object.h"

#include "engine/core/runtime.h"
#include "gamecore/board/board_object_group.h"

namespace gamecore {

bool BoardObject::BlocksPlacement(HexTile* /*tile*/) { return false; }

bool BoardObject::TrySpread(HexCell& cell) {
  cell = {0, 0};
  return false;
}

bool BoardObject::ClosesOpenSide() { return false; }

void BoardObject::HideVisual() {
  if (auto* live = indicator.Get()) engine::Runtime::Current().Destroy(live);
  indicator.Reset();
}

void BoardObject::SetVariant(int index) {
  variant = index;
  ApplyVariant();
}

void BoardObject::ApplyVariant() {
  for (std::size_t i = 0; i < variants.size(); ++i) {
    if (auto* child = variants[i].Get()) child->SetActive(static_cast<int>(i) == variant);
  }
}

void BoardObject::OnDestroy() {
  if (group) group->RemoveMember(this);
}

}  // namespace gamecore
