// The per-renderer copy and the loudness it receives from an audio source.
#include "gamecore/presentation/material_instancing.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// Checks that a MaterialInstancing gives its renderer a private copy of the shared material and
// writes the loudness of an audio source into that copy. Build wires the parts together and needs
// a BuildScope opened by the caller, so that a test can act before the wake.
class MaterialInstancingTest : public testing::GameTest {
 protected:
  // Built in an open build: the wake runs when the scope closes.
  MaterialInstancing* Build() {
    auto* object = engine::GameObject::Create("speaker view");
    renderer = object->AddComponent<engine::Renderer>();
    shared = engine::Material::Create("shared", "Lit");
    renderer->SetMaterial(shared);
    source = object->AddComponent<engine::AudioSource>();
    auto* instancing = object->AddComponent<MaterialInstancing>();
    instancing->TargetRenderer = renderer;
    instancing->AudioInput = source;
    return instancing;
  }
  float Level(MaterialInstancing* m) { return m->GetMaterial()->GetFloat(MaterialInstancing::kLevelPropertyName); }
  engine::Renderer* renderer = nullptr;
  engine::Material* shared = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(MaterialInstancingTest, CopyAskedForBeforeWakeIsTheOneKept) {
  engine::Material* early = nullptr;
  MaterialInstancing* m = nullptr;
  {
    engine::Runtime::BuildScope build;
    m = Build();
    early = m->GetMaterial();  // before its wake
  }
  EXPECT_NE(early, shared);
  // Asking for the material creates the copy and puts it on the renderer straight away. The wake
  // and the next frame must then keep it, or a caller holding the early pointer would change a
  // material no longer shown.
  EXPECT_EQ(renderer->SharedMaterial(), early);
  StepFrames(1);
  EXPECT_EQ(m->GetMaterial(), early);
}

TEST_F(MaterialInstancingTest, LevelIsTheMeanAbsoluteSampleAtMostOne) {
  struct Case {
    const char* name;
    std::vector<float> data;
    float level;
  };
  std::vector<float> square(2048);
  // Runs of eight samples alternate between -1 and 1. Their plain mean is about 0, so only a mean
  // of absolute values gives the expected 1.
  for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 8) % 2 ? 1.0f : -1.0f;
  std::vector<float> short600(600, 0.5f);  // wraps: 1024 reads of 0.5
  MaterialInstancing* m = nullptr;
  {
    engine::Runtime::BuildScope build;
    m = Build();
  }
  StepFrames(1);
  // One component plays all three clips in turn, so each level has to replace the last: it rises
  // from 0 to 1 and then falls to 0.5.
  for (const Case& c : {Case{"silence", std::vector<float>(2048, 0.0f), 0.0f}, Case{"square", square, 1.0f},
                        Case{"short", short600, 0.5f}}) {
    SCOPED_TRACE(c.name);
    source->clip = engine::AudioClip::Create(c.name, 1000, 1, c.data);
    source->Play();
    // The level is refreshed while a frame runs, so the clip must be playing before this step.
    StepFrames(1, 0.001);
    EXPECT_FLOAT_EQ(Level(m), c.level);
  }
}

}  // namespace
}  // namespace gamecore
