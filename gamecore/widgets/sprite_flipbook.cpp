// The flipbook's frame.
#include "gamecore/widgets/sprite_flipbook.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/time.h"

namespace gamecore {
namespace {
// Derives the sprite index from the time since the last enable instead of counting updates, so
// slow frames skip sprites and do not slow playback.
float UnscaledNow() { return static_cast<float>(engine::Time::UnscaledTime()); }
}  // namespace

void SpriteFlipbook::OnEnable() { StartTime = UnscaledNow(); }

void SpriteFlipbook::Update() {
  if (Sprites.empty()) throw std::out_of_range("SpriteFlipbook: the sprite list is empty");
  const auto frame = static_cast<long long>(std::trunc((UnscaledNow() - StartTime) * FramesPerSecond));
  const auto count = static_cast<long long>(Sprites.size());
  // Adding the count before the second remainder keeps a negative frame in range: with 4 sprites,
  // frame -1 gives 3 and frame 9 gives 1.
  const long long index = ((frame % count) + count) % count;
  Image->SetSprite(Sprites.at(static_cast<std::size_t>(index)).Get());
}

}  // namespace gamecore
