// Tests of the graphic pulse: 1 s in, 0.5 s out, restart, time scale 0, duration 0, Stop.
#include "gamecore/hud/widgets/graphic_pulse.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// The tests step frames by hand and read the image's alpha to follow one pulse from Play to its
// end. Play starts the fade, the frame steps move it on, and it ends by itself or through Stop,
// both leaving alpha at 0 and the run marked as not running. The image's other color channels must
// survive all of this.
class GraphicPulseTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject* object = engine::GameObject::Create("Pulse");
    image = object->AddComponent<engine::ui::Image>();
    // The three channels differ, so a pulse that wrote more than alpha would show up in the later
    // checks of blue and red.
    image->SetColor({0.2f, 0.4f, 0.6f, 0.0f});
    pulse = object->AddComponent<GraphicPulse>();
    pulse->graphic = image;
  }
  float Alpha() const { return image->GetColor().a; }
  engine::ui::Image* image = nullptr;
  GraphicPulse* pulse = nullptr;
};

TEST_F(GraphicPulseTest, FadesInOverTheDurationAndOutOverHalfOfIt) {
  pulse->Play();
  StepFrames(30, 1.0 / 60.0);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
  StepFrames(30, 1.0 / 60.0);
  EXPECT_NEAR(Alpha(), 1.0f, 1e-4f);
  StepFrames(16, 1.0 / 60.0);  // the step that ends the fade-in, then 15 of the 30 out
  // The tolerance covers one frame: over 30 frames out, each step changes alpha by about 0.033.
  EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
  StepFrames(20, 1.0 / 60.0);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(pulse->running.IsRunning());
  EXPECT_FLOAT_EQ(image->GetColor().b, 0.6f);
}

TEST_F(GraphicPulseTest, PlayAgainRestartsAndTimeScaleZeroHoldsIt) {
  pulse->Play();
  StepFrames(30);
  pulse->Play();
  // Six frames of 1/60 s give 0.1 after a restart. Had the first run gone on, 36 frames would give
  // 0.6.
  StepFrames(6);
  EXPECT_NEAR(Alpha(), 0.1f, 1e-4f);
  engine::Time::SetTimeScale(0.0f);
  StepFrames(30);
  EXPECT_NEAR(Alpha(), 0.1f, 1e-4f);
  engine::Time::SetTimeScale(1.0f);
  pulse->Stop();
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image->GetColor().r, 0.2f);
  EXPECT_FALSE(pulse->running.IsRunning());
  // A visible alpha shows that a second Stop leaves the color alone. Writing 0 again would go
  // unnoticed on an image that is already at 0.
  image->SetColor({0.2f, 0.4f, 0.6f, 0.7f});
  pulse->Stop();  // none runs: nothing
  EXPECT_FLOAT_EQ(Alpha(), 0.7f);
}

TEST_F(GraphicPulseTest, DurationZeroEndsAtOnceWithAlphaZero) {
  pulse->duration = 0.0f;
  image->SetColor({0.2f, 0.4f, 0.6f, 0.7f});
  // No frame is stepped: Play itself must finish the pulse and overwrite the 0.7 before it
  // returns.
  pulse->Play();
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(pulse->running.IsRunning());
}

}  // namespace
}  // namespace gamecore::testing
