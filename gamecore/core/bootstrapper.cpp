// Bootstrapper: the wake steps, the boot routine and the intro routine.
#include "gamecore/core/bootstrapper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "engine/input/cursor.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/presentation/music_fader.h"

namespace gamecore {
namespace {

Bootstrapper*& InstanceSlot() {
  static Bootstrapper* instance = nullptr;
  return instance;
}

// A missing object counts as inactive, so without a skip prompt the intro cannot be skipped.
bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

}  // namespace

Bootstrapper* Bootstrapper::Instance() { return InstanceSlot(); }

void Bootstrapper::Reset() { InstanceSlot() = nullptr; }

// Half the graphics memory, but at least 512: 8192 gives 4096, while 600 would give 300 and is
// raised to 512. The NaN test spells out the floor instead of leaning on how std::max compares
// NaN.
float Bootstrapper::StreamingBudgetFor(float graphicsMegabytes) {
  const float half = graphicsMegabytes * 0.5f;
  if (std::isnan(half)) return 512.0f;
  return std::max(512.0f, half);
}

void Bootstrapper::Awake() {
  InstanceSlot() = this;
  // First, so that nothing logged while booting escapes the error reports.
  auto& log = engine::Application::LogMessageReceived();
  // The test keeps the hook from being added twice, which would handle each message twice.
  if (!log.Contains(&GameManager::OnLogMessage)) log.Add(&GameManager::OnLogMessage);
  InputState::Initialize();
  engine::QualitySettings::SetVSyncCount(1);
  engine::QualitySettings::SetStreamingMipmapsMemoryBudget(
      StreamingBudgetFor(static_cast<float>(engine::SystemInfo::GraphicsMemorySize())));
  // Both routines run side by side and meet at two points: loadingFinished lets the intro stop
  // early, and introFinishedObject lets the boot go on.
  StartCoroutine(BootRoutine());
  StartCoroutine(IntroRoutine());
}

void Bootstrapper::OnDestroy() {
  // The game manager takes the log hook over and releases it; without one nothing could host a
  // report any more.
  if (GameManager::Instance() == nullptr) engine::Application::LogMessageReceived().Remove(&GameManager::OnLogMessage);
  // Only the current instance clears the slot, so destroying an older one leaves its successor in
  // place.
  if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

// A frame of a second or longer postpones the platform connection. Unscaled time is used, so a
// changed time scale does not affect the test.
void Bootstrapper::TickUntilGameManager() {
  if (GameManager::Instance() != nullptr) return;
  if (engine::Time::UnscaledDeltaTime() >= 1.0f) PlatformServices::PostponeConnect();
}

// The order matters: the services must be initialised before Connect, and the settings, progress
// and level stores must have loaded before the title scene comes in.
engine::Coroutine Bootstrapper::BootRoutine() {
  engine::Cursor::SetVisible(false);
  co_await engine::NextFrame();
  co_await engine::SceneManager::LoadSceneAsync(kServicesScene);
  PlatformServices::Configure(kPlatformConfiguration);
  PlatformServices::BeginInitialise();
  while (!PlatformServices::IsInitialised()) co_await engine::NextFrame();
  PlatformServices::Connect(nullptr);
  co_await engine::SceneManager::LoadSceneAsync(kDataScene);
  while (SettingsFile::Instance() == nullptr || !SettingsFile::Instance()->IsLoaded()) co_await engine::NextFrame();
  while (ProgressStore::Instance() == nullptr || !ProgressStore::Instance()->IsLoaded()) co_await engine::NextFrame();
  while (LevelStore::Instance() == nullptr || LevelStore::Instance()->IsLoading()) co_await engine::NextFrame();
  co_await engine::SceneManager::LoadSceneAsync(kTitleScene);
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(kTitleScene));
  // IntroRoutine reads this between panels, so the panel on screen still plays to its end.
  loadingFinished = true;

  IniDocument& settings = SettingsFile::Instance()->Settings;
  // The old value is read before the key is set below. On a first run it is false, so the prompt
  // stays hidden and the intro cannot be skipped; later runs find true.
  const bool introSeen = settings.GetBool(kIntroSection, kIntroSeenKey, false);
  if (skipPromptIcon) {
    InputIconLibrary* icons = InputIconLibrary::Instance();
    if (icons != nullptr) {
      skipPromptIcon->SetSprite(InputMode::IsGamepadMode()
                                    ? icons->IconForButton(InputPlayer::First, CoreHelpers::CancelButtonId())
                                    : icons->IconForControlIndex(static_cast<int>(engine::Key::Escape)));
    }
  }
  if (skipPrompt) skipPrompt->SetActive(introSeen);
  if (!introSeen) settings.SetBool(kIntroSection, kIntroSeenKey, true);

  const auto cancel = static_cast<LogicalButton>(CoreHelpers::CancelButtonId());
  // A skip counts only while the prompt is active and leaves at once, without waiting for the
  // panel. Otherwise the loop ends when the intro activates introFinishedObject, which must
  // therefore be assigned for a run without the prompt.
  while (true) {
    if (Active(skipPrompt) && (InputState::WasKeyPressed(engine::Key::Escape) ||
                               InputState::WasPlayerPressed(InputPlayer::First, cancel))) {
      break;
    }
    if (Active(introFinishedObject)) break;
    co_await engine::NextFrame();
  }
  if (GameManager* manager = GameManager::Instance()) manager->PlayRandomTrack();
  co_await engine::NextFrame();
  engine::SceneManager::UnloadSceneAsync(kBootScene);
}

engine::Coroutine Bootstrapper::IntroRoutine() {
  for (std::size_t index = 0; index < introPanels.size(); ++index) {
    // The panel is copied because the routine suspends inside the loop, and a reference would
    // dangle if the list were changed meanwhile.
    const IntroPanel current = introPanels[index];
    // The panel goes on before its entries: a target beneath an inactive parent would not count as
    // active and would be switched on again each frame.
    if (current.panel) current.panel->SetActive(true);
    float elapsed = 0.0f;
    while (elapsed < current.duration) {
      for (const IntroEntry& entry : current.entries) {
        // An entry appears in the first frame whose elapsed time has reached its appear time. With
        // a duration of 2, an entry at 0 shows at once and one at 2.5 does not show. Targets
        // already active are passed over, so the music fade starts once and not every frame.
        if (entry.appearTime > elapsed || !entry.target || entry.target->ActiveInHierarchy()) continue;
        entry.target->SetActive(true);
        if (MusicFader* fader = entry.target->GetComponent<MusicFader>()) fader->FadeOut();
      }
      co_await engine::NextFrame();
      elapsed += engine::Time::DeltaTime();
    }
    if (current.panel) current.panel->SetActive(false);
    if (loadingFinished) break;
  }
  // This is reached after the last panel, after an early stop and with an empty panel list, so the
  // boot routine is released in each case.
  if (introFinishedObject) introFinishedObject->SetActive(true);
}

}  // namespace gamecore
