// GraphicsSettingsPanel: load from a settings document, presets, save, apply to the engine's
// data, the option lists and resolution texts, and the stored vertical sync in a level.
#include "gamecore/menus/graphics_settings_panel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/device_info.h"
#include "engine/core/display.h"
#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/camera_render_data.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/render_log.h"
#include "engine/render/render_pipeline.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/menus/frame_cap_extensions.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/graphics_option_object_switcher.h"
#include "gamecore/menus/render_pipeline_settings_accessor.h"
#include "gamecore/menus/resolution_string_comparer.h"
#include "gamecore/platform/steam_platform.h"
#include "sdk/steam/environment.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::GameObject;
using O = GraphicsOption;
using P = GraphicsSettingsPanel;

// A feature that adds one marker pass; both quality levels' assets list the same one.
class MarkerFeature : public engine::ScriptableRendererFeature {
 public:
  MarkerFeature() : engine::ScriptableRendererFeature("feature") { pass.profilingName = kPassName; }
  void Create() override {}
  // Hands over the address of a member, so the feature has to outlive the frame that runs the
  // pass.
  void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData&) override {
    renderer.EnqueuePass(&pass);
  }
  static constexpr const char* kPassName = "marker";
  engine::ScriptableRenderPass pass;
};

// Tells from what was rendered whether the feature took part, which is stronger evidence than its
// active flag alone.
bool HasMarkerPass(const engine::CameraRenderRecord& record) {
  for (const engine::RenderPassRecord& p : record.passes) {
    if (p.name == MarkerFeature::kPassName) return true;
  }
  return false;
}

// Sets up two quality levels with one asset each and one feature shared by both. Level 1 is
// active, so panels write to the second asset while the first shows whether a change leaked into
// the wrong one.
class GraphicsSettingsPanelTest : public gamecore::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    store = GameObject::Create("settings")->AddComponent<SettingsFile>();
    StepFrames(1);
    store->Settings.LoadFromText("");
    // Gives the device section its name, "graphics-device-pc", which the stored texts in these
    // tests spell out.
    engine::DeviceInfo::SetUniqueIdentifier("pc");
    engine::GraphicsSettings::SetQualityLevels({"low", "high"});
    auto shared = std::make_shared<MarkerFeature>();
    // A plain pointer without ownership; the assets keep the feature alive once the local shared
    // pointer is gone.
    feature = shared.get();
    for (int level = 0; level < 2; ++level) {
      assets[level] = engine::RenderPipelineAsset::Create("asset " + std::to_string(level));
      assets[level]->AddFeature(shared);
      engine::GraphicsSettings::SetQualityLevelPipeline(level, assets[level]);
    }
    engine::GraphicsSettings::SetQualityLevel(1);
    engine::Screen::SetResolutions({{1280, 720, 60}, {1920, 1080, 60}, {1920, 1200, 60}, {2560, 1440, 60}});
  }
  void TearDown() override {
    // The event is static, and listeners hold references to locals of the test that added them.
    GraphicsSettingsPanel::GraphicsChanged().RemoveAllListeners();
    GameTest::TearDown();
  }

  // A panel with its 21 steppers (each with its shown text), woken once they are in place.
  GraphicsSettingsPanel* MakePanel() {
    GraphicsSettingsPanel* panel = nullptr;
    {
      // The inner block closes this scope before the return, so callers receive a panel that is
      // already awake.
      engine::Runtime::BuildScope build;
      panel = GameObject::Create("graphics")->AddComponent<GraphicsSettingsPanel>();
      for (auto& stepper : panel->Steppers) {
        stepper = GameObject::Create("stepper")->AddComponent<OptionStepper>();
        stepper->Label = GameObject::Create("value")->AddComponent<engine::ui::Text>();
      }
      for (auto& label : panel->Labels) label = GameObject::Create("label")->AddComponent<engine::ui::Text>();
      panel->Feature = feature;
      panel->BindSteppers();
    }
    return panel;
  }

  // The enum value doubles as the position in Steppers, so the order of the options and of the
  // steppers has to stay the same.
  static std::int32_t Index(GraphicsSettingsPanel* panel, O option) {
    return panel->Steppers[static_cast<std::size_t>(option)]->GetIndex();
  }
  static OptionStepper& Stepper(GraphicsSettingsPanel* panel, O option) {
    return *panel->Steppers[static_cast<std::size_t>(option)];
  }
  // Returns -99 for a key that is missing, a number no option index takes, so "not stored" can't
  // be mistaken for a stored choice.
  std::int32_t StoredInt(const std::string& key) { return store->Settings.GetInt("graphics-device-pc", key, -99); }

  SettingsFile* store = nullptr;
  engine::RenderPipelineAsset* assets[2] = {nullptr, nullptr};
  MarkerFeature* feature = nullptr;
};

TEST_F(GraphicsSettingsPanelTest, LoadAndApplyReachTheEngine) {
  // A row pairs a window size and stored lines with the engine state expected after one load. The
  // stored numbers are mostly list indices, while the expected ones are engine values.
  struct Case {
    const char* name;
    int windowWidth;
    int windowHeight;
    const char* stored;  // lines of the device section
    int width;
    int height;
    int preset;
    int vSyncShown;
    int mipmapLimit;
    int msaa;
    float shadowDistance;
    int cascades;
    int shadowTexels;
    bool castShadows;
    bool featureOn;
    bool keyword;
    int frameRate;
    float renderScale;
  };
  // In the custom row AntiAliasing 3 becomes 8 samples, ShadowDistance 3 becomes 250,
  // ShadowCascades 2 becomes 4 and ShadowResolution 4 becomes 4096. ShaderKeyword runs the other
  // way round: a stored 0 turns the keyword on. TextureQuality is stored as the mipmap limit
  // itself, so 0 is the sharpest. In the last row the stored 1000 x 700 gives way to 1280 x 720.
  const Case cases[] = {
      {"a fresh 16:9 window of 2560 x 1440 uses 1920 x 1080", 2560, 1440, "", 1920, 1080, 1, 1, 2, 2, 125.0f, 2, 1024,
       true, false, false, 0, 1.0f},
      {"a 16:10 window keeps its size", 1920, 1200, "", 1920, 1200, 1, 1, 2, 2, 125.0f, 2, 1024, true, false, false, 0,
       1.0f},
      {"custom with stored values", 1920, 1080,
       "Preset=4\r\nAnisotropicFiltering=2\r\nAntiAliasing=3\r\nTextureQuality=0\r\nReflectionProbes=1\r\nShadows=1\r\n"
       "ShadowDistance=3\r\nLevelOfDetail=3\r\nShadowCascades=2\r\nShadowResolution=4\r\nRendererFeature=1\r\n"
       "ShaderKeyword=0\r\nFrameCap=2\r\nRenderScale=7\r\nVerticalSync=2\r\n",
       1920, 1080, 4, 1, 0, 8, 250.0f, 4, 4096, true, true, true, 60, 2.0f},
      {"preset 0 and a size that is not offered", 1920, 1080, "Preset=0\r\nWidth=1000\r\nHeight=700\r\nShadows=0\r\n"
       "ShadowDistance=0\r\nShadowCascades=0\r\nShadowResolution=1\r\nAnisotropicFiltering=0\r\nAntiAliasing=0\r\n"
       "TextureQuality=3\r\nReflectionProbes=0\r\nLevelOfDetail=0\r\nRendererFeature=0\r\nRenderScale=1\r\n",
       1280, 720, 0, 1, 3, 1, 75.0f, 1, 512, false, false, false, 0, 0.5f},
  };
  // A camera the pipeline renders each frame, with the active level's asset: its records show the
  // settings in force and the passes of the panel's feature.
  GameObject::Create("camera")->AddComponent<engine::Camera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before the load, because without a stored size the panel works from the window: 2560 x
    // 1440 leads to 1920 x 1080, whereas 1920 x 1200 is kept.
    engine::Screen::SetResolution(c.windowWidth, c.windowHeight, true);
    store->Settings.LoadFromText(std::string("[graphics-device-pc]\r\n") + c.stored);
    GraphicsSettingsPanel* panel = MakePanel();
    // A static call that reaches the panel just made, which is why each pass destroys its panel
    // before the next one is built.
    P::Load();
    EXPECT_EQ(engine::Screen::Width(), c.width);
    EXPECT_EQ(engine::Screen::Height(), c.height);
    EXPECT_EQ(panel->CurrentPreset, c.preset);
    // What the stepper shows and what the engine runs with are checked apart: the stored 2 of the
    // custom row is shown as index 1.
    EXPECT_EQ(Index(panel, O::VerticalSync), c.vSyncShown);
    EXPECT_EQ(engine::QualitySettings::VSyncCount(), 1) << "the title keeps 1";
    EXPECT_EQ(engine::QualitySettings::GlobalTextureMipmapLimit(), c.mipmapLimit);
    EXPECT_EQ(assets[1]->MsaaSampleCount(), c.msaa);
    EXPECT_FLOAT_EQ(assets[1]->ShadowDistance(), c.shadowDistance);
    EXPECT_EQ(assets[1]->ShadowCascadeCount(), c.cascades);
    EXPECT_EQ(RenderPipelineSettingsAccessor::ShadowMapResolution(), c.shadowTexels);
    EXPECT_EQ(RenderPipelineSettingsAccessor::ShadowCasting(), c.castShadows);
    EXPECT_EQ(GraphicsSettingsPanel::ShadowsEnabled(), c.castShadows);
    EXPECT_EQ(feature->IsActive(), c.featureOn);
    EXPECT_EQ(engine::GraphicsSettings::IsKeywordEnabled(P::kShaderKeyword), c.keyword);
    EXPECT_EQ(engine::Application::TargetFrameRate(), c.frameRate);
    EXPECT_FLOAT_EQ(assets[1]->RenderScale(), c.renderScale);
    EXPECT_EQ(assets[0]->RenderScale(), 1.0f) << "only the active level's asset";
    EXPECT_FALSE(store->Settings.Dirty()) << "a load writes nothing";
    // One rendered frame adds a camera record, so the checks below compare the same values as the
    // renderer used them, not just as the setters left them.
    StepFrames(1);
    ASSERT_FALSE(engine::RenderLog::Cameras().empty());
    const engine::RenderSettingsRecord& rendered = engine::RenderLog::Cameras().back().settings;
    EXPECT_EQ(rendered.asset, assets[1]->Id());
    EXPECT_EQ(HasMarkerPass(engine::RenderLog::Cameras().back()), c.featureOn);
    EXPECT_EQ(rendered.msaaSampleCount, c.msaa);
    EXPECT_FLOAT_EQ(rendered.shadowDistance, c.shadowDistance);
    EXPECT_EQ(rendered.shadowCascadeCount, c.cascades);
    EXPECT_EQ(rendered.mainLightShadowResolution, c.shadowTexels);
    EXPECT_EQ(rendered.mainLightShadows, c.castShadows);
    EXPECT_FLOAT_EQ(rendered.renderScale, c.renderScale);
    engine::Runtime::Current().DestroyImmediate(&panel->GetGameObject());
    StepFrames(1);
    // The frame rate and the asset outlive the panel. The custom row leaves 60 and a scale of 2.0,
    // which would otherwise be the starting point of the next row.
    engine::Application::SetTargetFrameRate(0);
    assets[1]->SetRenderScale(1.0f);
  }
}

TEST_F(GraphicsSettingsPanelTest, TheTabsChoicesShowInTheNextFrameTheRendererDraws) {
  store->Settings.LoadFromText("[graphics-device-pc]\r\nPreset=2\r\n");
  GameObject::Create("camera")->AddComponent<engine::Camera>();
  GraphicsSettingsPanel* panel = MakePanel();
  P::Load();
  StepFrames(1);
  ASSERT_FALSE(engine::RenderLog::Cameras().empty());
  EXPECT_TRUE(HasMarkerPass(engine::RenderLog::Cameras().back())) << "preset 2 has the feature on";

  // Switched off on the tab: the title applies it when the tab is left.
  Stepper(panel, O::RendererFeature).SetIndex(0);
  Stepper(panel, O::AntiAliasing).SetIndex(1);
  P::Apply();
  // Placed after Apply on purpose: if the scale waited for Apply like the two options above, the
  // next frame would still be drawn at 1.0 instead of 0.5.
  Stepper(panel, O::RenderScale).SetIndex(1);  // acts at once
  StepFrames(1);
  // A reference into the log, used up before the next frame is stepped, since that frame may
  // change the log's storage.
  const engine::CameraRenderRecord& off = engine::RenderLog::Cameras().back();
  EXPECT_FALSE(HasMarkerPass(off));
  EXPECT_EQ(off.settings.asset, assets[1]->Id()) << "the asset the panel wrote is the one rendered with";
  EXPECT_EQ(off.settings.msaaSampleCount, 2);
  EXPECT_FLOAT_EQ(off.settings.renderScale, 0.5f);

  // Another quality level: its asset renders, and the shared feature follows the same switch.
  Stepper(panel, O::RendererFeature).SetIndex(1);
  P::Apply();
  // The panel applied its values while level 1 was active. The marker still appears with the other
  // asset because both list the same feature object, and the active switch belongs to that object.
  engine::GraphicsSettings::SetQualityLevel(0);
  StepFrames(1);
  EXPECT_EQ(engine::RenderLog::Cameras().back().settings.asset, assets[0]->Id());
  EXPECT_TRUE(HasMarkerPass(engine::RenderLog::Cameras().back()));
}

TEST_F(GraphicsSettingsPanelTest, ADepartingOptionTurnsThePresetCustomAndAPresetRestoresItsValues) {
  GraphicsSettingsPanel* panel = MakePanel();
  P::Load();
  ASSERT_EQ(panel->CurrentPreset, 1);
  // Preset 1 has anti-aliasing at index 1, so index 3 departs from it. The preset moves to 4, the
  // custom entry, and both values are stored at once without a call to Save.
  Stepper(panel, O::AntiAliasing).SetIndex(3);
  EXPECT_EQ(Index(panel, O::Preset), 4);
  EXPECT_EQ(panel->CurrentPreset, 4);
  EXPECT_EQ(StoredInt("Preset"), 4);
  EXPECT_EQ(StoredInt("AntiAliasing"), 3);
  Stepper(panel, O::Preset).SetIndex(1);
  // Choosing a preset has to move every option it drives, not just the one changed above, so the
  // whole list is compared with the preset's table.
  for (const O option : P::PresetDrivenOptions()) {
    EXPECT_EQ(Index(panel, option), P::PresetDefault(1, option)) << static_cast<int>(option);
  }
  EXPECT_EQ(StoredInt("Preset"), 1);
  EXPECT_EQ(StoredInt("TextureQuality"), 2) << "stored as 3 - index";

  // The same preset again: nothing, not even a save.
  store->Settings.LoadFromText("");
  panel->OnPresetSelected(1);
  EXPECT_FALSE(store->Settings.Dirty());
}

TEST_F(GraphicsSettingsPanelTest, AStoredValueAgainstTheStoredPresetLosesToThePreset) {
  // The two lines disagree: index 1 would mean 2 samples, but preset 2 asks for index 2, which is
  // 4 samples. The preset wins on the stepper and in the asset.
  store->Settings.LoadFromText("[graphics-device-pc]\r\nPreset=2\r\nAntiAliasing=1\r\n");
  GraphicsSettingsPanel* panel = MakePanel();
  P::Load();
  EXPECT_EQ(panel->CurrentPreset, 2);
  EXPECT_EQ(Index(panel, O::Preset), 2);
  EXPECT_EQ(Index(panel, O::AntiAliasing), 2);
  EXPECT_EQ(assets[1]->MsaaSampleCount(), 4);
}

TEST_F(GraphicsSettingsPanelTest, RenderScaleAtTheAssetsValueRaisesAndSavesNothing) {
  GraphicsSettingsPanel* panel = MakePanel();
  P::Load();
  int changes = 0;
  P::GraphicsChanged().Add(engine::Delegate<void()>::Lambda([&] { ++changes; }));
  store->Settings.LoadFromText("");
  // Index 3 stands for 1.0, the value the asset already has, so the handler returns without an
  // event or a write. The scale is (index + 1) / 4, which makes index 5 below 1.5.
  panel->OnRenderScaleSelected(3);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(store->Settings.Dirty());
  Stepper(panel, O::RenderScale).SetIndex(5);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(assets[1]->RenderScale(), 1.5f);
  EXPECT_EQ(StoredInt("RenderScale"), 5);
}

TEST_F(GraphicsSettingsPanelTest, SaveWritesTwentyValuesAndStoredIndicesOutsideTheListsFallBack) {
  store->Settings.LoadFromText("[graphics-device-pc]\r\nPreset=9\r\nFrameCap=-1\r\nShadowCascades=3\r\n");
  // One warning for each of the three bad values: 9 and 3 lie past the end of their lists and -1
  // lies before the start.
  ExpectLog(engine::LogType::Warning, "outside its list", 3);
  GraphicsSettingsPanel* panel = MakePanel();
  P::Load();
  EXPECT_EQ(panel->CurrentPreset, 1);
  EXPECT_EQ(Index(panel, O::FrameCap), 0);
  // Falls back to the value of preset 1, which is index 1 or two cascades, while the frame cap
  // falls back to 0.
  EXPECT_EQ(Index(panel, O::ShadowCascades), 1);
  P::Save();
  const auto* section = store->Settings.Values().Find("graphics-device-pc");
  ASSERT_NE(section, nullptr);
  // Of the 21 steppers, LeadingOption and Display are not written here and Resolution becomes
  // Width and Height: 21 - 2 - 1 + 2 = 20. A new option that Save writes changes this number.
  EXPECT_EQ(section->size(), 20u);
  EXPECT_FALSE(store->Settings.HasKey("graphics-device-pc", "LeadingOption")) << "written only by its handler";
  EXPECT_EQ(StoredInt("Width"), 1920);
  EXPECT_EQ(StoredInt("Height"), 1080);
}

TEST_F(GraphicsSettingsPanelTest, AFreshDocumentOnTheHandheldTakesItsPresetWithTheFeatureOff) {
  steam::Environment::Reset();
  steam::Options options;
  options.mode = steam::Mode::Running;
  options.folder = harness().DataFolder() / "steam";
  options.steamId = 76561198000000042ULL;
  options.personaName = "Deck";
  options.steamDeck = true;
  steam::Environment::Configure(options);
  auto* platform = GameObject::Create("services")->AddComponent<SteamPlatform>();
  platform->AppId = 2455110;
  // Detection takes an unknown number of frames, so the loop polls and steps until it succeeds.
  // The bound of 500 rounds makes a failure end at the assertion below instead of hanging.
  for (int frame = 0; frame < 500 && !SteamPlatform::IsRunningOnSteamDeck(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    StepFrames(1);
  }
  ASSERT_TRUE(SteamPlatform::IsRunningOnSteamDeck());
  // Built after the device is recognised, because the sixth preset entry is offered only on the
  // handheld and the list is checked before Load.
  GraphicsSettingsPanel* panel = MakePanel();
  ASSERT_EQ(Stepper(panel, O::Preset).Options.size(), 6u) << "the handheld's entry is offered";
  P::Load();
  EXPECT_EQ(panel->CurrentPreset, static_cast<int>(GraphicsPreset::Handheld));
  EXPECT_EQ(Index(panel, O::Preset), 5);
  for (const O option : P::PresetDrivenOptions()) {
    EXPECT_EQ(Index(panel, option), P::PresetDefault(5, option)) << static_cast<int>(option);
  }
  EXPECT_EQ(Index(panel, O::RendererFeature), 0);
  EXPECT_FALSE(feature->IsActive());
  // Preset 5 puts anti-aliasing at index 3, which is 8 samples.
  EXPECT_EQ(assets[1]->MsaaSampleCount(), 8);
  EXPECT_EQ(StoredInt("Preset"), -99) << "a load stores nothing";
  // The platform component goes first, while the environment it was started with is still
  // configured; the reset then keeps the handheld from leaking into later tests.
  engine::Runtime::Current().DestroyImmediate(&platform->GetGameObject());
  steam::Environment::Reset();
}

TEST_F(GraphicsSettingsPanelTest, QuittingOnTheTitleStoresTheOptions) {
  MakePanel();
  P::Load();
  // Cleared after the load, so the values found at the end must have been written by the quit.
  store->Settings.LoadFromText("");
  // Disabled at once and no frame is stepped, so the menu serves by being present and does not
  // run.
  GameObject::Create("title")->AddComponent<FrontEndMenu>()->SetEnabled(false);
  auto* manager = GameObject::Create("services")->AddComponent<GameManager>();
  EXPECT_TRUE(manager->OnWantsToQuit()) << "no reporter: the quit passes after the saves";
  EXPECT_EQ(StoredInt("Preset"), 1);
  EXPECT_EQ(StoredInt("Width"), 1920);
}

TEST_F(GraphicsSettingsPanelTest, TheLeadingOptionIsReadBackWithoutItsHandler) {
  store->Settings.LoadFromText("[graphics-device-pc]\r\nLeadingOption=1\r\n");
  GraphicsSettingsPanel* panel = MakePanel();
  int changes = 0;
  // Listens on the stepper before Load, to show that the stored index is put in place silently.
  // Otherwise reading the option would run its handler and write it back.
  Stepper(panel, O::LeadingOption).IndexChanged.Add(engine::Delegate<void(std::int32_t)>::Lambda([&](std::int32_t) {
    ++changes;
  }));
  P::Load();
  EXPECT_EQ(Index(panel, O::LeadingOption), 1);
  EXPECT_EQ(changes, 0);
  // A real choice does pass through the handler, which stores the index at once.
  Stepper(panel, O::LeadingOption).SetIndex(0);
  EXPECT_EQ(StoredInt("LeadingOption"), 0);
}

TEST_F(GraphicsSettingsPanelTest, TheDisplayChoiceLivesInThePlayerPreferences) {
  // The second display reports no size, so it has no aspect text, and its entry ends after the
  // height without a comma.
  engine::Display::SetDisplays({{2560, 1080}, {0, 0}});
  GraphicsSettingsPanel* panel = MakePanel();
  P::Load();
  EXPECT_EQ(Stepper(panel, O::Display).Options,
            (std::vector<std::string>{"Display 0: 2560 x 1080, 21:9", "Display 1: 0 x 0"}));
  Stepper(panel, O::Display).SetIndex(1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(P::kDisplayKey, -1), 1);
  // Drops the values held in memory, so the read below proves that the choice reached the file.
  engine::PlayerPrefs::Reset();  // the next run reads the file
  EXPECT_EQ(engine::PlayerPrefs::GetInt(P::kDisplayKey, -1), 1);
  EXPECT_FALSE(store->Settings.Dirty());
}

TEST_F(GraphicsSettingsPanelTest, TheStoredVerticalSyncHoldsInALevelAndTheTitleKeepsOne) {
  store->Settings.LoadFromText("[graphics-device-pc]\r\nVerticalSync=0\r\nShadows=0\r\n");
  MakePanel();
  P::Load();
  EXPECT_EQ(engine::QualitySettings::VSyncCount(), 1);
  auto* camera = GameObject::Create("camera");
  auto* data = camera->AddComponent<engine::CameraRenderData>();
  auto* root = GameObject::Create("ui root")->AddComponent<UiRoot>();
  // The level's camera is found through the UI root, so without this link the shadow setting could
  // not reach the render data.
  root->CameraObject = camera;
  // Despite its name it also carries the stored shadow option to the camera, which is checked
  // below.
  GameManager::ApplyVSyncSetting();  // leaving the pause menu's settings in a level
  EXPECT_EQ(engine::QualitySettings::VSyncCount(), 0);
  EXPECT_FALSE(data->RenderShadows());
  // A count above 1 is stored to show the upper bound: 3 is applied as 1.
  store->Settings.LoadFromText("[graphics-device-pc]\r\nVerticalSync=3\r\n");
  GameManager::ApplyVSyncSetting();
  EXPECT_EQ(engine::QualitySettings::VSyncCount(), 1) << "at most 1";
}

TEST_F(GraphicsSettingsPanelTest, ResolutionListsKeepEachSizeOnceInOrderAboveTheLimits) {
  // The limits are 1280 wide and 720 high, both inclusive: 1280 x 719 and 1279 x 1024 just miss,
  // and 1280 x 720 stays. The two refresh rates of 1920 x 1080 merge into one entry, and the order
  // is by width, then by height.
  engine::Screen::SetResolutions({{1920, 1080, 144}, {1366, 768, 60}, {1920, 1080, 60}, {1280, 719, 60},
                                  {1279, 1024, 60}, {1920, 1200, 60}, {1280, 1024, 60}, {1280, 720, 60}});
  EXPECT_EQ(P::ResolutionOptions(),
            (std::vector<std::string>{"1280 x 720, 16:9", "1280 x 1024, 5:4", "1366 x 768, 683:384",
                                      "1920 x 1080, 16:9", "1920 x 1200, 8:5"}));
  engine::Screen::SetResolutions({{1024, 768, 60}});
  // The one listed size is below the limits, which leaves the list empty. The window's 1024 x 600
  // then stands in, shown as 128:75 after dividing by 8, so the list still has an entry.
  engine::Screen::SetResolution(1024, 600, false);
  EXPECT_EQ(P::ResolutionOptions(), (std::vector<std::string>{"1024 x 600, 128:75"})) << "the window's own size";
}

TEST_F(GraphicsSettingsPanelTest, AspectTextsParsingAndTheSmallStatics) {
  const std::pair<std::pair<int, int>, const char*> aspects[] = {
      {{1920, 1080}, "16:9"}, {{1920, 1200}, "8:5"}, {{3440, 1440}, "43:18"}, {{2560, 1080}, "21:9"}, {{0, 0}, ""}};
  // The texts are reduced fractions: 1920 x 1200 divided by 240 gives 8:5. 2560 x 1080 is an
  // exception, since it would reduce to 64:27 but reads 21:9. A zero size gives an empty text
  // rather than a division by zero.
  for (const auto& [size, text] : aspects) EXPECT_EQ(P::AspectText(size.first, size.second), text);
  EXPECT_EQ(P::ParseResolution(P::ResolutionText(1920, 1080)), std::make_pair(1920, 1080));
  EXPECT_EQ(P::ParseResolution("2560 x 1080, 21:9"), std::make_pair(2560, 1080));
  EXPECT_EQ(P::GreatestCommonDivisor(1080, 1920), 120);
  // A zero operand returns the other number, which is where the repeated remainder steps of 1080
  // and 1920 end as well.
  EXPECT_EQ(P::GreatestCommonDivisor(7, 0), 7);
  // Equal widths leave the decision to the height. The aspect suffix plays no part, as the third
  // comparison shows by giving 0 with and without it.
  EXPECT_EQ(ResolutionStringComparer::Compare("1920 x 1080, 16:9", "1920 x 1200, 8:5"), -1);
  EXPECT_EQ(ResolutionStringComparer::Compare("1920 x 1200, 8:5", "1920 x 1080, 16:9"), 1);
  EXPECT_EQ(ResolutionStringComparer::Compare("1920 x 1080, 16:9", "1920 x 1080"), 0);
  // Indices outside 0 to 3 give 0. This mapping is separate from the rate the panel applies on
  // load, where index 0 leaves the target at 0, not 20.
  const std::pair<int, int> rates[] = {{0, 20}, {1, 30}, {2, 60}, {3, 180}, {4, 0}, {-1, 0}};
  for (const auto& [option, fps] : rates) EXPECT_EQ(FrameCapExtensions::ToFrameRate(option), fps);
  engine::Screen::SetResolution(3840, 2160, true);
  // One function looks at the window and the other at the list of offered sizes, which here ends
  // at 1440, so the answers differ.
  EXPECT_TRUE(P::IsScreenHeight2160());
  EXPECT_FALSE(P::HasResolutionHeight2160());
}

TEST_F(GraphicsSettingsPanelTest, ARelabelKeepsEveryChosenEntry) {
  GraphicsSettingsPanel* panel = MakePanel();
  P::Load();
  Stepper(panel, O::AntiAliasing).SetIndex(2);
  Stepper(panel, O::FrameCap).SetIndex(3);
  Stepper(panel, O::Resolution).SetIndex(2);
  std::vector<std::int32_t> before;
  // Taken after three steppers were moved, so the comparison would catch a relabel that rebuilds a
  // list and falls back to an earlier entry.
  for (const auto& stepper : panel->Steppers) before.push_back(stepper->GetIndex());
  P::RefreshTexts();
  for (std::size_t i = 0; i < panel->Steppers.size(); ++i) EXPECT_EQ(panel->Steppers[i]->GetIndex(), before[i]) << i;
  EXPECT_EQ(panel->Labels[static_cast<std::size_t>(O::Shadows)]->GetText(), "Shadows");
  // The selection is still index 3, which the panel turns into 75, while
  // FrameCapExtensions::ToFrameRate gives 180 for the same index.
  EXPECT_EQ(panel->FrameRateOfSelection(), 75);
}

TEST_F(GraphicsSettingsPanelTest, TheAccessorReachesTheAssetInUseAndFailsWithoutOne) {
  // Written straight into the asset first, so that reading 2048 afterwards proves the accessor
  // changed it.
  assets[1]->SetMember(engine::RenderPipelineAsset::kMainShadowResolution, engine::ShadowResolution::_4096);
  RenderPipelineSettingsAccessor::SetShadowMapResolution(2048);
  EXPECT_EQ(RenderPipelineSettingsAccessor::ShadowMapResolution(), 2048);
  engine::GraphicsSettings::SetQualityLevel(0);
  // The accessor looks up the active asset on each call: after the switch 512 lands in the first
  // asset, and the second keeps 2048.
  RenderPipelineSettingsAccessor::SetShadowMapResolution(512);
  EXPECT_EQ(std::get<engine::ShadowResolution>(assets[0]->GetMember(engine::RenderPipelineAsset::kMainShadowResolution)),
            engine::ShadowResolution::_512);
  EXPECT_EQ(std::get<engine::ShadowResolution>(assets[1]->GetMember(engine::RenderPipelineAsset::kMainShadowResolution)),
            engine::ShadowResolution::_2048);
  RenderPipelineSettingsAccessor::SetVectorSetting({1.0f, 2.0f, 3.0f});
  EXPECT_FLOAT_EQ(RenderPipelineSettingsAccessor::VectorSetting().y, 2.0f);
  // Members are reached by name and hold typed values, so an unknown name and a value of the wrong
  // type fail with different exceptions instead of being ignored.
  EXPECT_THROW(assets[0]->SetMember("noSuchMember", true), std::out_of_range);
  EXPECT_THROW(assets[0]->SetMember(engine::RenderPipelineAsset::kSoftShadows, 2.0f), std::bad_variant_access);

  // No asset in use: the accessor fails and Apply ends there (the keyword step is never reached).
  engine::GraphicsSettings::SetQualityLevelPipeline(0, nullptr);
  // Both the level's asset and the default have to go, because a default pipeline would still give
  // the accessor something to work on.
  engine::GraphicsSettings::SetDefaultRenderPipeline(nullptr);
  GraphicsSettingsPanel* panel = MakePanel();
  // Index 0 would turn the keyword on, so finding it off at the end shows that Apply stopped
  // before that step.
  Stepper(panel, O::ShaderKeyword).SetIndex(0);
  EXPECT_THROW(RenderPipelineSettingsAccessor::ShadowCasting(), engine::MissingReferenceError);
  EXPECT_THROW(P::Apply(), engine::MissingReferenceError);
  EXPECT_FALSE(engine::GraphicsSettings::IsKeywordEnabled(P::kShaderKeyword));
}

TEST_F(GraphicsSettingsPanelTest, TheObjectSwitcherFollowsTheDetailVariant) {
  GraphicsSettingsPanel* panel = MakePanel();
  P::Load();
  auto* switcher = GameObject::Create("switcher")->AddComponent<GraphicsOptionObjectSwitcher>();
  switcher->VariantZeroObject = GameObject::Create("zero");
  switcher->VariantOneObject = GameObject::Create("one");
  // The switcher was added before its two objects were assigned. Turning it off and on makes it
  // run again with both in place.
  switcher->SetEnabled(false);
  switcher->SetEnabled(true);
  EXPECT_FALSE(switcher->VariantZeroObject->ActiveSelf());
  EXPECT_TRUE(switcher->VariantOneObject->ActiveSelf());
  // The switcher is not toggled this time, so the swap of the two objects shows that it follows
  // the change of option by itself.
  Stepper(panel, O::DetailVariant).SetIndex(0);
  EXPECT_EQ(P::CurrentDetailVariant(), DetailVariant::Variant0);
  EXPECT_TRUE(switcher->VariantZeroObject->ActiveSelf());
  EXPECT_FALSE(switcher->VariantOneObject->ActiveSelf());
  EXPECT_EQ(panel->CurrentPreset, 4) << "the variant departs from every preset";
}

}  // namespace
}  // namespace gamecore
