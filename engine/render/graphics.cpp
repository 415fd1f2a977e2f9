// The record of drawing commands.
#include "engine/render/graphics.h"

#include "engine/core/time.h"

namespace engine {

namespace {
// Blit first has a non-null destination make its pixels, then appends the three references and the
// current frame number to one function-local list. That list grows until Reset clears it; a null
// destination is recorded too.
std::vector<Graphics::BlitRecord>& Records() {
  static std::vector<Graphics::BlitRecord> records;
  return records;
}
}  // namespace

void Graphics::Blit(Object* source, RenderTexture* destination, Material* material) {
  if (destination != nullptr) destination->EnsureCreated();
  Records().push_back({Ref<Object>(source), Ref<RenderTexture>(destination), Ref<Material>(material), Time::FrameCount()});
}
const std::vector<Graphics::BlitRecord>& Graphics::Blits() { return Records(); }
void Graphics::Reset() { Records().clear(); }

}  // namespace engine
