// Audio clips: the name lookup and reading samples with wrapping.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using AudioClipTest = testing::RuntimeTest;

// The name lookup holds one clip for each name, and these steps show what happens to it on a
// duplicate and on a destroy.
TEST_F(AudioClipTest, FoundByNameUntilDestroyed) {
  EXPECT_EQ(AudioClip::Find(""), nullptr);
  EXPECT_EQ(AudioClip::Find("beep"), nullptr);
  AudioClip* clip = AudioClip::CreateSilent("beep", 44100, 2, 441);
  EXPECT_EQ(AudioClip::Find("beep"), clip);
  EXPECT_EQ(clip->Samples(), 441);
  // Samples counts per channel, so the length is 441 / 44100 = 0.01 s whatever the channel count.
  EXPECT_FLOAT_EQ(clip->Length(), 0.01f);
  AudioClip* again = AudioClip::CreateSilent("beep", 22050, 1, 10);
  EXPECT_EQ(AudioClip::Find("beep"), again);
  AudioClip::Destroy(again);
  // Destroying the newer clip does not bring the older one of the same name back into the lookup.
  EXPECT_EQ(AudioClip::Find("beep"), nullptr);
}

TEST_F(AudioClipTest, ReadsInterleavedFromAnOffsetAndWraps) {
  // Two channels, three frames: (1, 2), (3, 4), (5, 6).
  AudioClip* clip = AudioClip::Create("c", 8000, 2, {1, 2, 3, 4, 5, 6});
  std::array<float, 8> out{};
  // The offset counts frames, not floats: 1 skips the pair (1, 2). Eight floats are four frames,
  // so the read takes frames 1, 2, 0 and 1.
  clip->GetData(out, 1);
  EXPECT_EQ(std::vector<float>(out.begin(), out.end()), (std::vector<float>{3, 4, 5, 6, 1, 2, 3, 4}));
  // 4 mod 3 is frame 1, which begins with 3.
  clip->GetData(out, 4);  // beyond the end: modulo the length
  EXPECT_EQ(out[0], 3.0f);
  AudioClip* empty = AudioClip::Create("e", 8000, 1, {});
  // Filled with a value that is not silence, so the zero below proves that an empty clip writes to
  // the buffer.
  out.fill(9.0f);
  empty->GetData(out, 0);
  EXPECT_EQ(out[7], 0.0f);
}

}  // namespace
}  // namespace engine
