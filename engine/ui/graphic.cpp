// Graphics and the list of enabled ones that drawing and ray casts walk.
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_record.h"

namespace engine::ui {
namespace {
// Keeps the shared list of enabled graphics in step with component callbacks: enabling appends,
// disabling removes. Both, and destruction, also tell the draw list that its structure changed.
// Setters here only store values and set dirty flags, which stay set until a rebuild. Materials
// fall back to one shared default, created on first use.
std::vector<Ref<Graphic>>& EnabledList() {
  static std::vector<Ref<Graphic>> list;
  return list;
}
}  // namespace

RectTransform* Graphic::Rect() const { return GetGameObject().GetComponent<RectTransform>(); }
Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

const std::vector<Ref<Graphic>>& Graphic::EnabledGraphics() { return EnabledList(); }

// A material that was set but has since been destroyed counts as none, so the graphic goes back to
// the default.
Material* Graphic::GetMaterial() const {
  Material* own = material_.Get();
  return own != nullptr ? own : DefaultMaterial();
}

Material* Graphic::DefaultMaterial() {
  static Ref<Material> shared;  // made again when the runtime that held it ended
  if (shared.Get() == nullptr) shared = Material::Create("Default UI Material");
  return shared.Get();
}

void Image::SetNativeSize() {
  const Sprite* sprite = sprite_.Get();
  RectTransform* rect = Rect();
  if (sprite == nullptr || rect == nullptr) return;
  rect->SetSizeDelta(sprite->Size());
  SetLayoutDirty();
}

// Clamps, so 1.3 is stored as 1 and -0.2 as 0. Geometry is marked dirty even when the amount stays
// the same.
void Image::SetFillAmount(float amount) {
  fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
  SetVerticesDirty();
}

void Text::SetFont(Font* font) {
  if (font_.Get() == font) return;
  font_ = font;
  SetLayoutDirty();
  SetVerticesDirty();
}

void Text::SetResizeTextForBestFit(bool fit) {
  if (bestFit_ == fit) return;
  bestFit_ = fit;
  SetLayoutDirty();
  SetVerticesDirty();
}

Graphic::~Graphic() { UiDrawList::MarkStructureChanged(); }

void Graphic::OnEnable() {
  UiDrawList::MarkStructureChanged();
  EnabledList().emplace_back(this);
  UiDrawRecord::EnsureAttached();
}

void Graphic::OnDisable() {
  UiDrawList::MarkStructureChanged();
  auto& list = EnabledList();
  // Matches by id and drops dead entries in the same pass.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Ref<Graphic>& g) { return g.Id() == Id() || !g.IsAlive(); }),
             list.end());
}

// Graphics still enabled at this point are listed again only when they are next enabled.
void Graphic::Reset() { EnabledList().clear(); }

}  // namespace engine::ui
