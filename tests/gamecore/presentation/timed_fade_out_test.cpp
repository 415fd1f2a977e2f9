// TimedFadeOut: the delay on real time, the fade on engine time, the end by deactivating or
// destroying, and the fader's list it holds.
#include "gamecore/presentation/timed_fade_out.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "gamecore/presentation/material_fader.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Ref;

class TimedFadeOutTest : public testing::GameTest {
 protected:
  // An inactive object with a renderer, a fader and a fade-out; the caller sets fields and
  // switches it on.
  TimedFadeOut* Make(float delay, bool deactivate) {
    object = GameObject::Create("ring");
    object->SetActive(false);
    object->AddComponent<engine::Renderer>()->SetSharedMaterials({Ref<Material>(Material::Create("glow", "Lit"))});
    fader = object->AddComponent<MaterialFader>();
    auto* fade = object->AddComponent<TimedFadeOut>();
    fade->delay = delay;
    fade->duration = 1.0f;
    fade->deactivate = deactivate;
    return fade;
  }
  float Dissolve() const { return fader->Materials()[0]->GetFloat(TimedFadeOut::DissolvePropertyId()); }

  GameObject* object = nullptr;
  MaterialFader* fader = nullptr;
};

TEST_F(TimedFadeOutTest, TheDelayRunsOnRealTimeAndTheFadeOnEngineTime) {
  Make(2.0f, true);
  object->SetActive(true);
  engine::Time::SetTimeScale(0.0f);
  StepFrames(4, 0.5);  // the delay runs out although engine time stands
  StepFrames(4, 0.5);
  EXPECT_FLOAT_EQ(Dissolve(), 0.0f) << "no fade while the time scale is 0";
  engine::Time::SetTimeScale(1.0f);
  StepFrames(2, 0.25);
  EXPECT_NEAR(Dissolve(), 0.5f, 1e-5f);
  EXPECT_TRUE(object->ActiveSelf());
  StepFrames(2, 0.25);
  EXPECT_FLOAT_EQ(Dissolve(), 1.0f);
  EXPECT_FALSE(object->ActiveSelf()) << "deactivated at the end";
}

TEST_F(TimedFadeOutTest, ZeroDelayWaitsForPlayAndTheEndDestroysByDefault) {
  TimedFadeOut* fade = Make(0.0f, false);
  object->SetActive(true);
  StepFrames(5, 0.5);
  EXPECT_FLOAT_EQ(Dissolve(), 0.0f);
  fade->Play();
  const engine::Ref<GameObject> alive(object);
  StepFrames(3, 0.5);
  EXPECT_FALSE(alive.IsAlive());
}

TEST_F(TimedFadeOutTest, WithoutAFaderItFailsAtWake) {
  auto* bare = GameObject::Create("bare");
  bare->SetActive(false);
  bare->AddComponent<TimedFadeOut>();
  ExpectLog(engine::LogType::Exception, "MaterialFader");
  bare->SetActive(true);
}

}  // namespace
}  // namespace gamecore
