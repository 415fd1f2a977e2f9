// The boot chain's scenes.
#include "content/boot/boot_scenes.h"

#include <string>

#include "content/boot/deferred_activation.h"
#include "content/boot/main_job_driver.h"
#include "content/combat/combat_assets.h"
#include "content/hud/hud_scenes.h"
#include "content/input/input_ui.h"
#include "content/presentation/presentation_content.h"
#include "content/register_all.h"
#include "content/ui_elements.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/dev_console.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/hud/idle_timeout.h"
#include "gamecore/input/input_mode_detector.h"
#include "gamecore/platform/leaderboard_service.h"
#include "gamecore/platform/session_reporter.h"
#include "gamecore/presentation/music_fader.h"

namespace content {
namespace {

using engine::GameObject;

// Builds the object trees of the boot, services and data scenes and hands their builders to the
// scene registry. The larger builders create their root switched off, add components and fill
// fields, then switch it on, so the components wake with those fields in place. RegisterBootScenes
// ties the builders to scene names and wraps the title scene's existing builder, which must
// already be registered. Inside that wrapper the menu is built first, because the job driver and
// the idle activation look for it to join its deferred list.
constexpr int kTrackFrequency = 8000;

// The object keeps its own switched-off state when its parent is switched on later, so it stays
// hidden until it is turned on itself.
GameObject* Hidden(const std::string& name, GameObject* parent) {
  GameObject* object = Child(name, parent);
  object->SetActive(false);
  return object;
}

// One music channel: its source, its fader, and a pool of one silent track.
struct Channel {
  engine::AudioSource* source;
  gamecore::MusicFader* fader;
  std::vector<gamecore::MusicTrack> tracks;
};

Channel BuildChannel(const std::string& name, GameObject* parent) {
  GameObject* object = GameObject::Create(name + " Music", parent);
  Channel channel{object->AddComponent<engine::AudioSource>(), object->AddComponent<gamecore::MusicFader>(), {}};
  const std::string clipName = "music/" + name;
  engine::AudioClip* clip = engine::AudioClip::Find(clipName);
  // A clip already known by this name is reused; otherwise a silent one is made, 8000 samples a
  // second for 8 seconds, which gives 64000 samples.
  if (clip == nullptr) clip = engine::AudioClip::CreateSilent(clipName, kTrackFrequency, 1, kTrackFrequency * kSilentTrackSeconds);
  channel.tracks.push_back(gamecore::MusicTrack{clip, 0.0f});
  return channel;
}

}  // namespace

gamecore::Bootstrapper* BuildBootScene() {
  GameObject* boot = GameObject::Create("Bootstrapper");
  boot->SetActive(false);  // it wakes once every field is set
  boot->AddComponent<engine::AudioListener>();
  auto* bootstrapper = boot->AddComponent<gamecore::Bootstrapper>();
  GameObject* canvas = Child("Intro", boot);
  canvas->AddComponent<engine::ui::Canvas>();
  GameObject* studio = Hidden("Studio Panel", canvas);
  GameObject* studioMark = Hidden("Studio Mark", studio);
  GameObject* title = Hidden("Title Panel", canvas);
  GameObject* titleMark = Hidden("Title Mark", title);
  // The studio panel comes before the title panel in the list. Each mark is a child of its panel,
  // so it can show only while that panel is on too.
  bootstrapper->introPanels = {
      gamecore::IntroPanel{studio, kIntroPanelSeconds, {gamecore::IntroEntry{studioMark, 0.1f}}},
      gamecore::IntroPanel{title, kIntroPanelSeconds, {gamecore::IntroEntry{titleMark, 0.2f}}},
  };
  bootstrapper->introFinishedObject = Hidden("Intro Finished", canvas);
  GameObject* prompt = Hidden("Skip Prompt", canvas);
  bootstrapper->skipPrompt = prompt;
  bootstrapper->skipPromptIcon = Child("Icon", prompt)->AddComponent<engine::ui::Image>();
  // Has to come last: waking earlier could let the bootstrapper start with its panels and prompt
  // fields still empty.
  boot->SetActive(true);
  return bootstrapper;
}

// Everything hangs under one root that stays off until the end, so the manager, the music
// channels, the sound hub and the leaderboard wake after the manager's fields are set.
gamecore::GameManager* BuildGameServices(GameObject* parent) {
  GameObject* object = GameObject::Create("Game Manager", parent);
  object->SetActive(false);
  auto* manager = object->AddComponent<gamecore::GameManager>();
  Channel level = BuildChannel("Level", object);
  Channel special = BuildChannel("Special", object);
  Channel title = BuildChannel("Title", object);
  manager->levelMusicSource = level.source;
  manager->levelMusicFader = level.fader;
  manager->levelTracks = level.tracks;
  manager->specialMusicSource = special.source;
  manager->specialMusicFader = special.fader;
  manager->specialTracks = special.tracks;
  manager->titleMusicSource = title.source;
  manager->titleMusicFader = title.fader;
  manager->titleTracks = title.tracks;
  object->AddComponent<gamecore::CoroutineRunner>();
  AssignCombatSounds(*object->AddComponent<gamecore::AssetReferenceHub>());
  object->AddComponent<gamecore::SessionReporter>();
  // Level results, best scores and result lists: the results screen and the level lists need it.
  Child("Leaderboard", object)->AddComponent<gamecore::LeaderboardService>();
  object->SetActive(true);
  return manager;
}

GameObject* BuildDeveloperConsole(GameObject* parent) {
  GameObject* canvas = Child("Developer Console", parent);
  canvas->SetActive(false);
  canvas->AddComponent<engine::ui::Canvas>();
  // The console component sits on the canvas and not on the panel, so hiding the panel does not
  // switch the console off with it.
  auto* console = canvas->AddComponent<gamecore::DevConsole>();
  GameObject* panel = Hidden("Console Panel", canvas);
  panel->AddComponent<engine::ui::Image>();
  GameObject* field = Child("Command Line", panel);
  field->AddComponent<engine::ui::Image>();
  console->panel = panel;
  console->inputField = field->AddComponent<engine::ui::InputField>();
  canvas->SetActive(true);
  return canvas;
}

GameObject* BuildDataStores() {
  GameObject* data = GameObject::Create("Stores");
  data->SetActive(false);
  data->AddComponent<gamecore::SettingsFile>();
  data->AddComponent<gamecore::ProgressStore>();
  auto* levels = data->AddComponent<gamecore::LevelStore>();
  // Gives the list kSlotCount default records before the store wakes, so slots 0 to kSlotCount - 1
  // can be indexed.
  levels->records.resize(gamecore::LevelStore::kSlotCount);
  data->SetActive(true);
  return data;
}

void RegisterBootScenes() {
  engine::SceneRegistry::Register(kBootScene, [] { BuildBootScene(); });
  engine::SceneRegistry::Register(kServicesScene, [] {
    BuildGameServices();
    GameObject* input = GameObject::Create("Input");
    BuildEventSystem(input);
    // Decides between gamepad and pointer mode each frame; the idle object reads its mouse use.
    Child("Input Mode", input)->AddComponent<gamecore::InputModeDetector>();
    BuildPromptIcons(input);
    BuildGamepadPointer(input);
    BuildSoftwareCursor(input);
    BuildOnScreenKeyboard(input);
    BuildDeveloperConsole();
    BuildSoundServices();
    BuildServiceDialogs();
  });
  engine::SceneRegistry::Register(kDataScene, [] { BuildDataStores(); });
  // The title scene as the menus build it, with the driver beside the menu: the game start
  // switches the menu's object off, and the driver must run on into the level.
  const engine::SceneEntry* title = engine::SceneRegistry::Find(kTitleScene);
  // Without a title scene the three scenes above stay registered and nothing is added for the
  // title.
  if (title == nullptr) return;
  // Copied out of the entry before the name is registered again, since that may replace what title
  // points to. The lambda keeps its own copy because it outlives this function.
  const engine::SceneBuilder menuBuilder = title->builder;
  const int loadFrames = title->loadFrames;
  engine::SceneRegistry::Register(
      kTitleScene,
      [menuBuilder] {
        if (menuBuilder) menuBuilder();
        BuildMainJobDriver();
        // The idle object switched itself off when it woke; it counts from the end of the boot.
        if (auto* idle = engine::FindObjectOfType<gamecore::IdleTimeout>(true)) {
          // The search passes true so that it also finds the switched-off object. The activation
          // holds a reference to it and switches it on once the menu enables its deferred list.
          BuildDeferredActivation({engine::Ref<engine::GameObject>(&idle->GetGameObject())});
        }
      },
      loadFrames);
}

}  // namespace content
