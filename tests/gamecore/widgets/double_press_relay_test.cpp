// Tests of the double press: pairs within a second, the third press, the first second.
#include "gamecore/widgets/double_press_relay.h"

#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

class DoublePressRelayTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    relay = engine::GameObject::Create("Relay")->AddComponent<DoublePressRelay>();
    relay->Event.Add(engine::Delegate<void()>::Lambda([this] { ++raised; }));
  }
  DoublePressRelay* relay = nullptr;
  int raised = 0;
};

TEST_F(DoublePressRelayTest, ThreePressesWithinASecondRaiseOnce) {
  StepFrames(8, 0.25);  // 2 s in
  relay->Press();
  StepFrames(1, 0.25);
  relay->Press();
  StepFrames(1, 0.25);
  relay->Press();  // starts a new pair
  EXPECT_EQ(raised, 1);
  StepFrames(4, 0.25);  // a whole second later: a new first press
  relay->Press();
  EXPECT_EQ(raised, 1);
}

TEST_F(DoublePressRelayTest, ASinglePressInTheFirstSecondRaises) {
  StepFrames(2, 0.25);
  relay->Press();
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace gamecore::testing
