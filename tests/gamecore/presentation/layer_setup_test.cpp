// The ground height under a point.
#include "gamecore/presentation/layer_setup.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "tests/gamecore/input/allocation_counter.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Places flat boxes on chosen layers and asks LayerSetup for the ground height under a point. The
// base SetUp is followed by naming layer 8 as ground, and LayerSetup builds its mask only when
// Wake creates one. Until then the mask is zero and a query returns the height it was given.
constexpr int kGroundLayer = 8;

class LayerSetupTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Layers::SetLayerName(kGroundLayer, LayerSetup::kGroundLayerName);
  }
  // A flat box whose top face is at y = top.
  void Ground(float top, int layer = kGroundLayer) {
    engine::Runtime::BuildScope build;
    auto* object = engine::GameObject::Create("ground");
    object->SetLayer(layer);
    auto* box = object->AddComponent<engine::Collider>();
    box->size = engine::Vector3(100, 2, 100);
    // The box is 2 high, so its centre sits 1 below the top: for top = 7 it spans y 5 to 7.
    box->center = engine::Vector3(0, top - 1, 0);
  }
  void Wake() {
    engine::Runtime::BuildScope build;
    engine::GameObject::Create("layers")->AddComponent<LayerSetup>();
  }
};

TEST_F(LayerSetupTest, AnswersTheNearestGroundFromAbove) {
  Wake();
  EXPECT_EQ(LayerSetup::GroundMask(), 1 << kGroundLayer);
  EXPECT_FLOAT_EQ(LayerSetup::GroundHeightAt({0, 10, 0}), 10.0f);  // nothing below
  Ground(7);
  EXPECT_FLOAT_EQ(LayerSetup::GroundHeightAt({0, 10, 0}), 7.0f);
  // The point at y = 2 lies under the box and still gets 7, so the search does not start at the
  // point's own height.
  EXPECT_FLOAT_EQ(LayerSetup::GroundHeightAt({0, 2, 0}), 7.0f);  // below the surface
  Ground(3);
  Ground(9, 0);  // not the ground layer
  EXPECT_FLOAT_EQ(LayerSetup::GroundHeightAt({0, 10, 0}), 7.0f);  // the upper of two
  // The boxes reach only 50 units from the origin in x, so x = 500 misses them and the point's own
  // height of 10 comes back.
  EXPECT_FLOAT_EQ(LayerSetup::GroundHeightAt({500, 10, 0}), 10.0f);
  // Created after the earlier queries, so it counts only the one call below, which must not
  // allocate.
  testing::AllocationCounter allocations;
  LayerSetup::GroundHeightAt({0, 10, 0});
  EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(LayerSetupTest, BeforeAnyWakeAnswersThePointsHeight) {
  // The box is on the right layer, but a zero mask matches no layer, so the query passes over it.
  Ground(7);
  EXPECT_EQ(LayerSetup::GroundMask(), 0);
  EXPECT_FLOAT_EQ(LayerSetup::GroundHeightAt({0, 10, 0}), 10.0f);
}

}  // namespace
}  // namespace gamecore
