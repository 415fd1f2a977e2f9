// The board render effect's stamps and fills on the first live surface.
#include "gamecore/presentation/render_effect_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/board_effect_surface.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using Texel = std::array<std::uint8_t, 4>;

// Calls the driver's static entry points and checks what reaches the surface: the stamps it
// records and the texels painted from them. The driver is handed no surface and finds the live one
// itself, so tests that need one create it before the first call. Stamps pile up in call order
// until ResetEffect empties the list, which is why a test can index them by the order of its
// calls.
class RenderEffectDriverTest : public testing::GameTest {
 protected:
  engine::BoardEffectSurface* MakeSurface(const char* name = "BoardEffect") {
    return engine::GameObject::Create(name)->AddComponent<engine::BoardEffectSurface>();
  }
};

// The further values and the mode are not parameters: every stamp checked here must carry four
// zeros and mode 1, whichever entry point made it.
void ExpectStamp(const engine::BoardEffectSurface::Stamp& s, float size, float value, bool flag, float weight) {
  EXPECT_FLOAT_EQ(s.size, size);
  EXPECT_FLOAT_EQ(s.value, value);
  EXPECT_EQ(s.flag, flag);
  EXPECT_FLOAT_EQ(s.weight, weight);
  EXPECT_EQ(s.further, (std::array<float, 4>{0, 0, 0, 0}));
  EXPECT_EQ(s.mode, 1);
}

TEST_F(RenderEffectDriverTest, EachEntryPointStampsItsArguments) {
  auto* surface = MakeSurface();
  const engine::Vector3 p(3, 0, -4);
  RenderEffectDriver::TriggerAt(p, 70.0f);
  RenderEffectDriver::TriggerFixed(p);
  RenderEffectDriver::TriggerMarked(p);
  RenderEffectDriver::TriggerDefault(p);
  ASSERT_EQ(surface->stamps.size(), 4u);
  EXPECT_EQ(surface->stamps[0].position, p);
  ExpectStamp(surface->stamps[0], 70, 0, true, 1);
  // The three calls without a size argument all stamp 35 and differ only in value, flag and
  // weight.
  ExpectStamp(surface->stamps[1], 35, 0, false, 0);
  ExpectStamp(surface->stamps[2], 35, 1, true, 1);
  ExpectStamp(surface->stamps[3], 35, 0, true, 1);
}

TEST_F(RenderEffectDriverTest, FillsSetEveryTexelWhiteWithTheAlpha) {
  auto* surface = MakeSurface();
  surface->resolution = 8;
  // Puts a stamp in the list first, so that finding it empty after ResetEffect proves something.
  RenderEffectDriver::TriggerAt({0, 0, 0}, 10.0f);
  RenderEffectDriver::ResetEffect();
  EXPECT_TRUE(surface->stamps.empty());
  // Walks the diagonal from (0, 7) to (7, 0), which touches each row and each column once.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(surface->Texel(i, 7 - i), (Texel{255, 255, 255, 255}));
  RenderEffectDriver::ClearEffect();
  EXPECT_EQ(surface->Texel(0, 0), (Texel{255, 255, 255, 0}));
  EXPECT_EQ(surface->Texel(7, 7), (Texel{255, 255, 255, 0}));
}

TEST_F(RenderEffectDriverTest, AStampPaintsADiscOfItsDiameterWithTheValueAsAlpha) {
  auto* surface = MakeSurface();  // 64 texels over 64 units: texel centres at half units
  RenderEffectDriver::ClearEffect();
  RenderEffectDriver::TriggerMarked({0.5f, 0, 0.5f});  // diameter 35 around texel (32, 32)
  EXPECT_EQ(surface->Texel(32, 32), (Texel{255, 255, 255, 255}));
  // The radius is 35 / 2 = 17.5 units, and one texel is one unit.
  EXPECT_EQ(surface->Texel(32 + 17, 32), (Texel{255, 255, 255, 255}));  // 17 units out: inside
  EXPECT_EQ(surface->Texel(32 + 18, 32), (Texel{255, 255, 255, 0}));    // 18 units: outside
  // 13 is under 17.5 on each axis, so a square stamp would have painted this texel; a disc does
  // not.
  EXPECT_EQ(surface->Texel(32 + 13, 32 + 13), (Texel{255, 255, 255, 0}));  // 18.4 diagonal
  // The later stamp replaces the alpha instead of adding to it. Its radius is 2, so the texel 3
  // units out keeps the 255 of the first disc.
  RenderEffectDriver::TriggerAt({0.5f, 0, 0.5f}, 4.0f);  // value 0
  EXPECT_EQ(surface->Texel(32, 32)[3], 0);
  EXPECT_EQ(surface->Texel(32 + 3, 32)[3], 255);
}

TEST_F(RenderEffectDriverTest, UsesTheFirstEnabledLiveSurface) {
  auto* first = MakeSurface("first");
  auto* second = MakeSurface("second");
  RenderEffectDriver::TriggerFixed({});
  EXPECT_EQ(first->stamps.size(), 1u);
  EXPECT_TRUE(second->stamps.empty());
  first->GetGameObject().SetActive(false);
  RenderEffectDriver::TriggerFixed({});
  EXPECT_EQ(second->stamps.size(), 1u);
  first->GetGameObject().SetActive(true);  // enabled again: now behind the second
  EXPECT_EQ(engine::BoardEffectSurface::Live().front(), second);
}

TEST_F(RenderEffectDriverTest, WithoutASurfaceLogsOneErrorPerLevelAndGoesOn) {
  // Two errors for four calls: the first three share one, and Reset lets TriggerFixed log the
  // second.
  ExpectLog(engine::LogType::Error, "no board effect surface", 2);
  RenderEffectDriver::ResetEffect();
  RenderEffectDriver::TriggerAt({}, 70.0f);
  RenderEffectDriver::ClearEffect();
  RenderEffectDriver::Reset();  // the next level
  RenderEffectDriver::TriggerFixed({});
}

}  // namespace
}  // namespace gamecore
