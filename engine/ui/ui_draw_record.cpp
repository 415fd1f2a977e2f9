// The per-frame UI draw record.
#include "engine/ui/ui_draw_record.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"

namespace engine::ui {
namespace {
struct AttachToken {
  Runtime* runtime;
};
struct State {
  std::vector<UiDrawEntry> entries;
  std::weak_ptr<AttachToken> attached;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

const std::vector<UiDrawEntry>& UiDrawRecord::LastFrame() { return S().entries; }

void UiDrawRecord::Capture() {
  std::vector<UiDrawEntry> entries;
  for (Graphic* graphic : UiRaycast::DrawOrder()) {
    const RectTransform* rect = graphic->Rect();
    UiDrawEntry entry;
    entry.objectName = graphic->GetGameObject().Name();
    entry.color = graphic->GetColor();
    entry.sortOrder = graphic->GetCanvas()->SortOrder();
    entry.corners = rect->GetWorldCorners();
    entry.scale = rect->LocalScale();
    if (auto* image = dynamic_cast<Image*>(graphic)) {
      entry.kind = "image";
      if (Sprite* sprite = image->GetSprite()) entry.spriteName = sprite->Name();
    } else if (auto* text = dynamic_cast<Text*>(graphic)) {
      entry.kind = "text";
      entry.text = text->GetText();
    }
    entries.push_back(std::move(entry));
    graphic->Rebuild();
  }
  S().entries = std::move(entries);
}

void UiDrawRecord::EnsureAttached() {
  Runtime* runtime = Runtime::TryCurrent();
  if (runtime == nullptr) return;
  auto& s = S();
  if (auto token = s.attached.lock(); token && token->runtime == runtime) return;
  auto token = std::make_shared<AttachToken>(AttachToken{runtime});
  s.attached = token;
  runtime->AddFrameStep(FramePhase::Render, [token] { UiDrawRecord::Capture(); });
}

void UiDrawRecord::Reset() {
  S().entries.clear();
}

}  // namespace engine::ui
