// The per-frame UI draw record.
#include "engine/ui/ui_draw_record.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::ui {
namespace {
// Copies the current draw list into plain entries once per render phase, so readers need not touch
// live UI objects. EnsureAttached hooks Capture into the runtime's frame steps, and LastFrame
// exposes the shared entries, which the next Capture overwrites.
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
  // The entries are filled in place: on a steady frame their strings keep their storage.
  std::vector<UiDrawEntry>& entries = S().entries;
  const std::vector<DrawnGraphic>& drawn = UiDrawList::Current();
  entries.resize(drawn.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const DrawnGraphic& d = drawn[i];
    Graphic* graphic = d.graphic;
    UiDrawEntry& entry = entries[i];
    entry.objectName = graphic->GetGameObject().Name();
    entry.color = graphic->GetColor();
    entry.sortOrder = d.sortOrder;
    entry.corners = RectTransform::CornersOf(d.ownFrame);
    entry.scale = graphic->GetGameObject().GetTransform().LocalScale();
    // A reused entry still holds the previous frame's strings, perhaps from a graphic of another
    // kind.
    entry.spriteName.clear();
    entry.text.clear();
    if (d.image != nullptr) {
      entry.kind = "image";
      if (Sprite* sprite = d.image->GetSprite()) entry.spriteName = sprite->Name();
    } else if (d.text != nullptr) {
      entry.kind = "text";
      entry.text = d.text->GetText();
    } else {
      entry.kind.clear();
    }
    graphic->Rebuild();
  }
}

void UiDrawRecord::EnsureAttached() {
  Runtime* runtime = Runtime::TryCurrent();
  if (runtime == nullptr) return;
  auto& s = S();
  // The frame step owns the token and this side only watches it, so the token expires once the
  // step is gone. Comparing the runtime pointer alone could mistake a new runtime at a reused
  // address for the old one.
  if (auto token = s.attached.lock(); token && token->runtime == runtime) return;
  auto token = std::make_shared<AttachToken>(AttachToken{runtime});
  s.attached = token;
  runtime->AddFrameStep(FramePhase::Render, [token] { UiDrawRecord::Capture(); });
}

// The attachment stays, so a runtime still holding the step does not get a second one.
void UiDrawRecord::Reset() {
  S().entries.clear();
}

}  // namespace engine::ui
