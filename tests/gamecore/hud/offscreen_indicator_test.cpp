// OffscreenIndicator: the marker's place by aspect and interface scale, and the marker spawned,
// placed and released as the object leaves and enters the screen or the option changes.
#include "gamecore/hud/offscreen_indicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/presentation/camera_rig.h"
#include "tests/gamecore/hud/level_hud_fixture.h"

namespace gamecore::testing {
namespace {

TEST(OffscreenIndicator, MarkerPositionsByAspectAndScale) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float vx, vy;
    int width, height;
    float scale;
    float x, y;
  };
  const Case cases[] = {
      {-0.2f, 0.5f, 1920, 1080, 1.0f, 50.0f, 1080.0f},     // left edge, mid height
      {1.3f, 0.5f, 1920, 1080, 1.0f, 3790.0f, 1080.0f},    // right edge
      {0.5f, -1.0f, 1920, 1080, 1.0f, 1920.0f, 50.0f},     // below
      {0.5f, 2.0f, 1920, 1080, 1.0f, 1920.0f, 2110.0f},    // above
      {1.5f, 0.5f, 2520, 1080, 1.0f, 4990.0f, 1080.0f},    // 21:9: 5040 wide
      {0.5f, 1.5f, 1440, 1080, 1.0f, 1920.0f, 2830.0f},    // 4:3: 2880 high
      {-0.2f, 0.5f, 1920, 1080, 0.5f, 50.0f, 2160.0f},     // scale 0.5 doubles
      {1.5f, 0.25f, 1920, 1080, 0.5f, 7630.0f, 1080.0f},
      {0.0f, 0.0f, 1920, 1080, 1.0f, 50.0f, 50.0f},        // no camera answers (0, 0)
      {nan, 0.5f, 1920, 1080, 1.0f, 3840.0f, 1080.0f},     // undefined: the upper bound
  };
  for (const Case& c : cases) {
    const engine::Vector2 p = OffscreenIndicator::MarkerPosition({c.vx, c.vy}, c.width, c.height, c.scale);
    EXPECT_NEAR(p.x, c.x, 0.05f) << c.vx << "," << c.vy << " " << c.width << "x" << c.height << " s" << c.scale;
    EXPECT_NEAR(p.y, c.y, 0.05f) << c.vx << "," << c.vy << " " << c.width << "x" << c.height << " s" << c.scale;
  }
}

class OffscreenIndicatorTest : public LevelHudTest {
 protected:
  void SetUp() override {
    LevelHudTest::SetUp();
    engine::Screen::SetResolution(1920, 1080, false);
    auto* rigObject = engine::GameObject::Create("Rig");
    rigObject->SetActive(false);
    rig = rigObject->AddComponent<CameraRig>();
    rig->Rig = engine::GameObject::Create("Rig pivot");
    rig->Camera = rig->Rig->AddComponent<engine::Camera>();
    rigObject->SetActive(true);
    rig->SetEnabled(false);
    engine::GameObject* target = engine::GameObject::Create("Creature");
    target->SetActive(false);
    indicator = target->AddComponent<OffscreenIndicator>();
    indicator->MarkerPrefab = engine::PrefabRegistry::Find(content::kOffscreenMarkerPrefab);
    target->SetActive(true);
  }
  // At a point given in the camera's own frame (x right, y up, z ahead).
  void Place(engine::Vector3 p) {
    const engine::Transform& camera = rig->Camera->GetTransform();
    indicator->GetTransform().SetPosition(camera.Position() + camera.Rotation() * p);
  }

  CameraRig* rig = nullptr;
  OffscreenIndicator* indicator = nullptr;
};

TEST_F(OffscreenIndicatorTest, AMarkerFollowsAnObjectOffScreenAndGoesWhenItIsBackOrTheOptionIsOff) {
  Place({0.0f, 0.0f, 10.0f});  // straight ahead: on screen
  Frame();
  EXPECT_TRUE(indicator->Decided);
  EXPECT_TRUE(indicator->WasHidden);
  EXPECT_EQ(indicator->Marker.Get(), nullptr);

  Place({-100.0f, 0.0f, 10.0f});  // far to the left, mid height
  Frame();
  engine::ui::RectTransform* marker = indicator->Marker.Get();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->GetGameObject().ActiveSelf());
  EXPECT_EQ(marker->GetGameObject().Parent(), &hud->GetGameObject());
  EXPECT_EQ(marker->GetTransform().LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_NEAR(marker->AnchoredPosition().x, 50.0f, 0.01f);
  EXPECT_NEAR(marker->AnchoredPosition().y, 1080.0f, 0.5f);

  GeneralSettingsPanel::SetShowOffscreenMarkers(false);
  Frame();
  EXPECT_EQ(indicator->Marker.Get(), nullptr);
  EXPECT_FALSE(marker->GetGameObject().ActiveSelf());
  EXPECT_EQ(PrefabPool::PooledCount(indicator->MarkerPrefab), 1u);
  GeneralSettingsPanel::SetShowOffscreenMarkers(true);
  Frame();
  EXPECT_EQ(indicator->Marker.Get(), marker);  // taken back from the pool
  EXPECT_EQ(PrefabPool::PooledCount(indicator->MarkerPrefab), 0u);

  Place({0.0f, 0.0f, 10.0f});
  Frame();
  EXPECT_EQ(indicator->Marker.Get(), nullptr);
  // Nothing at all while the layout is open in the editor.
  session->editing = true;
  Place({-100.0f, 0.0f, 10.0f});
  Frame();
  EXPECT_EQ(indicator->Marker.Get(), nullptr);
  session->editing = false;
}

}  // namespace
}  // namespace gamecore::testing
