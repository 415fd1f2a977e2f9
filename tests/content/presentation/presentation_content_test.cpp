// The services scene's sound pool and music faders, and the level scene's ground query, camera
// rig, developer cameras and sequence view, as a loaded scene has them.
#include "content/presentation/presentation_content.h"

#include <gtest/gtest.h>

#include <string>

#include "content/register_all.h"
#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/render/renderer.h"
#include "engine/timeline/playable_director.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/cutscene_camera.h"
#include "gamecore/presentation/free_fly_camera.h"
#include "gamecore/presentation/layer_setup.h"
#include "gamecore/presentation/material_highlighter.h"
#include "gamecore/presentation/material_instancing.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/presentation/music_fader.h"
#include "gamecore/presentation/sfx_pool.h"
#include "tests/support/game_fixture.h"

namespace content {
namespace {

// Loads the services and level scenes and checks the presentation objects in them: sounds and
// music, ground, cameras and the sequence view's material. Load steps frames until the scene
// operation reports that it is done, and the tests then find their objects by singleton or by
// type. The level scene's contents also depend on the development build flag, so the camera tests
// set it before loading. The last test goes further than presence and follows material overrides
// through to the renderer.
class PresentationContentTest : public gamecore::testing::GameTest {
 protected:
  void Load(const char* scene) {
    auto operation = engine::SceneManager::LoadSceneAsync(scene);
    // Stops as soon as the load is done and gives up after ten frames, so a load that never
    // finishes fails instead of hanging.
    for (int i = 0; i < 10 && !operation->IsDone(); ++i) StepFrames(1);
    // A failed ASSERT leaves only this helper, not the test that called it. Each test therefore
    // asserts on the first object it looks up before using it.
    ASSERT_TRUE(operation->IsDone()) << scene;
  }
};

// The music faders are the game manager's three channels.
TEST_F(PresentationContentTest, ServicesSceneHoldsTheFilledPoolAndTheThreeMusicChannels) {
  Load(kServicesScene);
  gamecore::SfxPool* pool = gamecore::SfxPool::Instance();
  ASSERT_NE(pool, nullptr);
  // Free counts equal to the capacities mean that the pool was filled during the load and that no
  // source is in use yet.
  EXPECT_EQ(pool->FreePositionalCount(), static_cast<std::size_t>(gamecore::SfxPool::kPositionalCapacity));
  EXPECT_EQ(pool->FreeFlatCount(), static_cast<std::size_t>(gamecore::SfxPool::kFlatCapacity));
  const auto faders = engine::FindObjectsOfType<gamecore::MusicFader>();
  ASSERT_EQ(faders.size(), 3u);
  const gamecore::GameManager* manager = gamecore::GameManager::Instance();
  ASSERT_NE(manager, nullptr);
  for (const gamecore::MusicFader* fader : faders) {
    EXPECT_NE(fader->Source(), nullptr);
    // Together with the count of three, this ties every fader in the scene to one of the manager's
    // channels, so a stray fader fails.
    EXPECT_TRUE(fader == manager->titleMusicFader.Get() || fader == manager->levelMusicFader.Get() ||
                fader == manager->specialMusicFader.Get());
  }
  EXPECT_EQ(manager->titleTracks.size(), 1u);
}

TEST_F(PresentationContentTest, LevelSceneStandsTheRigOnItsGround) {
  // The flag is set explicitly, so the result does not depend on what an earlier test left, and
  // before the load, since it decides whether the developer cameras are added.
  engine::Application::SetDevelopmentBuild(false);
  Load(kLevelScene);
  ASSERT_NE(gamecore::LayerSetup::Instance(), nullptr);
  gamecore::CameraRig* rig = gamecore::CameraRig::Instance();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->ZoomStep, 70);
  // The ground box's top is at height 0 wherever the board lies.
  EXPECT_EQ(gamecore::LayerSetup::GroundHeightAt(engine::Vector3(300.0f, 50.0f, -200.0f)), 0.0f);
  EXPECT_FALSE(rig->GetComponent<engine::PlayableDirector>()->Enabled());
  EXPECT_FALSE(rig->GetComponent<engine::CameraBrain>()->Enabled());
  // Outside development builds neither developer camera may exist in the scene at all, not merely
  // be disabled.
  EXPECT_EQ(engine::FindObjectOfType<gamecore::CutsceneCamera>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<gamecore::FreeFlyCamera>(), nullptr);
}

TEST_F(PresentationContentTest, DevelopmentBuildsAddTheDeveloperCameras) {
  engine::Application::SetDevelopmentBuild(true);
  Load(kLevelScene);
  const gamecore::CutsceneCamera* cutscene = engine::FindObjectOfType<gamecore::CutsceneCamera>();
  ASSERT_NE(cutscene, nullptr);
  // The cutscene camera must come with both of its timelines assigned.
  EXPECT_EQ(cutscene->Timelines.size(), 2u);
  EXPECT_NE(engine::FindObjectOfType<gamecore::FreeFlyCamera>(), nullptr);
}

TEST_F(PresentationContentTest, SequenceViewHighlightsTheBackdropsMaterialCopy) {
  Load(kLevelScene);
  gamecore::MaterialHighlighter* highlighter = engine::FindObjectOfType<gamecore::MaterialHighlighter>();
  ASSERT_NE(highlighter, nullptr);
  gamecore::MaterialInstancing* instancing = highlighter->InstanceSource.Get();
  ASSERT_NE(instancing, nullptr);
  engine::Renderer* renderer = instancing->GetComponent<engine::Renderer>();
  engine::Material* copy = highlighter->MainMaterial();
  ASSERT_NE(copy, nullptr);
  // The highlighter, the instancing component and the renderer must all hold the same material
  // object. If the renderer had another copy, overrides would be written but never seen.
  EXPECT_EQ(copy, instancing->GetMaterial());
  EXPECT_EQ(renderer->SharedMaterial(), copy);
  // The pair {1, 0} selects the A set: ColorA is written to the colour property and TextureA0 to
  // the texture property.
  highlighter->SetOverride({1, 0});
  EXPECT_EQ(copy->GetColor(gamecore::MaterialHighlighter::ColorPropertyId()), highlighter->ColorA);
  EXPECT_EQ(copy->GetTexture(gamecore::MaterialHighlighter::TexturePropertyId()), highlighter->TextureA0.Get());
  // The pair {2, 2} moves to the B set on the same copy: FloatB is written, and TextureB2 replaces
  // TextureA0 in the same texture property.
  highlighter->SetOverride({2, 2});
  EXPECT_EQ(copy->GetFloat(gamecore::MaterialHighlighter::FloatPropertyId()), highlighter->FloatB);
  EXPECT_EQ(copy->GetTexture(gamecore::MaterialHighlighter::TexturePropertyId()), highlighter->TextureB2.Get());
}

}  // namespace
}  // namespace content
