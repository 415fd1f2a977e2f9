// GameManager: the frame driver, back and pause, the modal mode, music and the quit handshake.
#include "gamecore/core/game_manager.h"

#include <chrono>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/screen_capture.h"
#include "engine/core/time.h"
#include "engine/input/key.h"
#include "engine/input/keyboard.h"
#include "gamecore/core/dev_console.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/modal_mode_switch.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/hud/level_complete_screen.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/idle_timeout.h"
#include "gamecore/hud/menu_actions.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_mode_detector.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/virtual_pointer_input.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/audio_settings_panel.h"
#include "gamecore/menus/credits_screen.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/graphics_settings_panel.h"
#include "gamecore/menus/pause_menu.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/session_reporter.h"
#include "gamecore/platform/steam_platform.h"
#include "gamecore/platform/text_submit_dialog.h"
#include "gamecore/widgets/step_progress_bar.h"

namespace gamecore {
namespace {

// Runs the game's frame from one component: Awake claims the scene instance and subscribes, Start
// hooks the pointer and seeds the random generator, and Update takes its steps in a fixed order
// that ends with the clock's tick. Back presses go from the input step to HandleBack, which
// answers for the context on top, and context changes reach the modal mode through a subscription.
// Music upkeep refills a silent title or level channel, depending on whether a session exists. A
// quit request can be refused while a report goes out and passes on a later request, once
// QuitConfirmed is set.
constexpr InputKey kEscapeKey = engine::Key::Escape;
constexpr auto kStartButton = LogicalButton::Start;

// An unassigned source counts as not playing, so callers need no null check of their own.
bool Playing(const engine::Ref<engine::AudioSource>& source) { return source && source->IsPlaying(); }

// A random track of the pool onto the source, faded in from the track's start time.
bool StartRandomTrack(const std::vector<MusicTrack>& pool, engine::AudioSource* source, MusicFader* fader) {
  const std::vector<MusicTrack> tracks = pool;
  // False means no clip was assigned; PlayLevelTrack relies on it to leave the title music alone.
  if (tracks.empty() || source == nullptr) return false;
  const MusicTrack& track = tracks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tracks.size())))];
  source->clip = track.clip;
  // The fader takes its offset in minutes.
  if (fader != nullptr) fader->FadeIn(track.startTime / 60.0f);
  return true;
}

void ActivatePauseMenu() {
  if (UiRoot* root = UiRoot::Instance(); root != nullptr && root->PauseMenuObject) {
    root->PauseMenuObject->SetActive(true);
  }
}

}  // namespace

void GameManager::Awake() {
  engine::SceneInstance<GameManager>::Claim(this);
  // The lambda and the member delegate below both hold this pointer, so neither subscription may
  // outlive the component.
  quitSubscription_ = engine::Application::AddQuitRequestHandler([this] { return OnWantsToQuit(); });
  contextSubscription_ = InputContextStack::ContextChanged().Subscribe(
      engine::Delegate<void(std::int32_t)>::Member<&GameManager::OnInputContextChanged>(this));
  RegisterInputHooks();
}

void GameManager::Start() {
  RegisterPointerHooks();
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(
                         engine::Time::LocalNow().time_since_epoch())
                         .count();
  // The count is in steps of 100 ns, so starts one second apart differ by 10,000,000. Only the low
  // 32 bits are kept, which wrap about every 429 seconds; going through the unsigned type turns
  // the upper half of that range into negative seeds.
  engine::Random::InitState(static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks & 0xFFFFFFFF)));
}

void GameManager::OnDestroy() {
  // Context changes are cut off first, so a component being torn down no longer switches the modal
  // mode.
  contextSubscription_.Unsubscribe();
  ReleaseHooks();
  engine::SceneInstance<GameManager>::Release(this);
}

bool GameManager::IsApplicationFocused() { return engine::Application::IsFocused(); }

void GameManager::Update() {
  UpdateFocus();
  // UpdateFocus has just stored this frame's focus in hadFocus_, so the order of these two calls
  // matters.
  UpdateMusic(hadFocus_);
  UpdateScreenshotKey();
  if (VirtualPointerInput* pointer = VirtualPointerInput::Instance(); pointer != nullptr && pointer->IsActiveAndEnabled()) {
    pointer->ProcessPointer();
  }
  InputState::Update();
  if (InputMode::HasDetector()) InputMode::Detector()->UpdateMode();
  // Works on the presses of the input step above, so it has to come after it.
  UpdateBack();
  if (engine::Time::UnscaledDeltaTime() >= 1.0f) PlatformServices::PostponeConnect();
  // Comes last: a speed change made by a step above already counts for this frame, while those
  // steps still read the previous frame's ScaledDelta.
  GameClock::Tick();
}

std::filesystem::path GameManager::ScreenshotPath(std::int64_t unixSeconds) {
  return engine::Application::PersistentDataPath() / kScreenshotFolder /
         (std::string(kScreenshotPrefix) + std::to_string(unixSeconds) + kScreenshotSuffix);
}

void GameManager::UpdateScreenshotKey() {
  // Steam takes the key itself while it runs.
  if (const SteamPlatform* steam = SteamPlatform::Instance(); steam != nullptr && steam->IsInitialised()) return;
  // Read off the keyboard itself: the input library's step comes later in the frame.
  const engine::Keyboard* keyboard = engine::Keyboard::Current();
  const engine::KeyControl* key = keyboard != nullptr ? keyboard->FindKey(engine::Key::F12) : nullptr;
  if (key == nullptr || !key->WasPressedThisFrame()) return;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch()).count();
  const std::filesystem::path path = ScreenshotPath(static_cast<std::int64_t>(seconds));
  // With an error code, create_directories reports a failure instead of throwing, so a folder that
  // cannot be made ends in the same warning as a failed capture. A folder that already exists is
  // not an error.
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error || !engine::ScreenCapture::CaptureScreenshot(path, 1)) {
    engine::Debug::LogWarning("GameManager: the screenshot could not be written to " + path.string());
  }
}

void GameManager::UpdateFocus() {
  const bool focused = IsApplicationFocused();
  // hadFocus_ starts out false, so the first focused frame counts as a change: it reports and
  // raises the event with false.
  if (focused == hadFocus_) return;
  hadFocus_ = focused;
  // False marks a report outside the quit handshake; OnWantsToQuit passes true.
  if (SessionReporter* reporter = SessionReporter::Instance()) reporter->Report(false);
  focusChanged.Raise(!focused);
}

// Picks the channel by session: a level track while a session exists, a title track otherwise. A
// playing special track holds both back, and a source that still plays is left alone.
void GameManager::UpdateMusic(bool focused) {
  const bool special = Playing(specialMusicSource);
  if (focused && levelMusicSource && !Playing(levelMusicSource) && !special) levelMusicSource->Stop();
  const bool levelRunning = SessionController::Instance() != nullptr;
  if (levelMusicSource && !Playing(levelMusicSource) && !special && levelRunning) PlayLevelTrack();
  if (titleMusicSource && !Playing(titleMusicSource) && !special && !levelRunning) PlayRandomTrack();
}

void GameManager::UpdateBack() {
  // The two reads here leave the presses in place. They are consumed at the end, and only if
  // HandleBack used them, so an unused press stays available to other readers.
  const bool escape = InputState::TryConsumeKeyPress(kEscapeKey, false);
  const auto cancelButton = static_cast<LogicalButton>(CoreHelpers::CancelButtonId());
  const bool cancel = InputState::TryConsumePlayerPress(InputPlayer::First, cancelButton, false);
  if (InputState::WasPlayerPressed(InputPlayer::First, kStartButton)) {
    if (IsPauseAllowed()) ActivatePauseMenu();
    // Start ends the step even when pausing is not allowed, so an Escape or cancel press in the
    // same frame is not handled here.
    return;
  }
  if (!escape && !cancel) return;
  if (!HandleBack()) return;
  // One press is consumed per call: if Escape and cancel arrive together, it is Escape.
  if (escape) {
    InputState::ConsumeKeyPress(kEscapeKey);
  } else {
    InputState::ConsumePress(cancelButton);
  }
}

bool GameManager::IsPauseAllowed() {
  return InputContextStack::GetCurrent() == InputContext::Gameplay && !SessionController::IsLossSequenceRunning() &&
         StepProgressBar::Instance() == nullptr;
}

// Goes through the layers in priority order, and the first match wins: menu actions, idle mode,
// on-screen keyboard, opening the pause menu, then the context on top. The result tells UpdateBack
// whether to consume the press.
bool GameManager::HandleBack() {
  if (MenuActions* actions = MenuActions::Instance()) {
    actions->CloseOnce();
    return true;
  }
  // During idle mode the press is reported as unused, so it is not consumed here and the context
  // on top does not react to it.
  if (IdleTimeout::IsIdleModeActive()) return false;
  if (OnScreenKeyboard* keyboard = OnScreenKeyboard::Instance(); keyboard != nullptr && keyboard->IsOpen()) {
    keyboard->Close();
    return true;
  }
  // Needs Escape itself. The pad's cancel button during gameplay falls through to the switch,
  // where the default case returns false.
  if (IsPauseAllowed() && InputState::WasKeyPressed(kEscapeKey)) {
    ActivatePauseMenu();
    return true;
  }
  switch (InputContextStack::GetCurrent()) {
    case InputContext::PauseMenu:
      // As in most cases below, the press counts as used even if the screen behind the context is
      // gone, so it does not leak to other readers.
      if (PauseMenu* menu = PauseMenu::Instance()) menu->Back();
      return true;
    case TextSubmitDialog::kContextId:
      if (TextSubmitDialog* dialog = TextSubmitDialog::Instance()) dialog->Close();
      return true;
    case InputContext::MessageDialog:
      if (MessageDialog* dialog = MessageDialog::Instance()) dialog->Close();
      return true;
    case InputContext::LevelComplete:
      if (LevelCompleteScreen* screen = LevelCompleteScreen::Instance()) screen->BackToTitle();
      return true;
    case InputContext::DevConsole:
      if (DevConsole* console = DevConsole::Instance(); console != nullptr && console->panel) {
        console->panel->SetActive(false);
      }
      // Runs even when the console or its panel is missing, so the context does not stay on top
      // with nothing left to close it.
      InputContextStack::PopIfTop(InputContext::DevConsole);
      return true;
    case InputContext::Credits:
      CreditsScreen::Close();
      // The press stays for other readers in this frame.
      return false;
    case InputContext::UpgradePanel:
      if (GameHud* hud = GameHud::Instance(); hud != nullptr && hud->UpgradePanel) hud->UpgradePanel->Close();
      return true;
    case InputContext::EditorSettings:
    case InputContext::CellInspector:
    case InputContext::PropertyPanel:
    case InputContext::TextPanel:
      if (LevelEditorController* editor = LevelEditorController::Instance()) {
        // The four editor contexts share this call; the id on top tells the editor which panel to
        // close.
        editor->ClosePanelFor(InputContextStack::GetCurrent());
      }
      return true;
    case InputContext::PauseSubPage:
      if (PauseMenu* menu = PauseMenu::Instance()) menu->ShowMainPage();
      return true;
    default:
      return false;
  }
}

void GameManager::OnInputContextChanged(std::int32_t previous) {
  const std::int32_t top = InputContextStack::GetCurrent();
  // Only a direct step between gameplay and a pausing context switches the mode. Going from one
  // pausing context to another matches neither branch, so the mode is entered once and left once
  // gameplay is back on top.
  if (previous == InputContext::Gameplay && InputContextExtensions::IsPausingContext(top)) {
    ModalModeSwitch::Enter();
  } else if (InputContextExtensions::IsPausingContext(previous) && top == InputContext::Gameplay) {
    ModalModeSwitch::Exit();
  }
}

bool GameManager::OnWantsToQuit() {
  SessionReporter* reporter = SessionReporter::Instance();
  // The later pass of the handshake: once the quit is confirmed, nothing is saved or reported
  // again.
  if (reporter != nullptr && reporter->QuitConfirmed) return true;
  // Without a reporter nothing would ever ask again: the quit passes after the saves.
  if (SessionController::Instance() != nullptr) {
    if (reporter == nullptr) return true;
    reporter->Report(true);
    // False cancels this quit while the report is under way; the application has to be asked again
    // to close.
    return false;
  }
  if (FrontEndMenu::Instance() != nullptr) {
    // On the front end the saves come before the report, because the report may end the run's
    // access to the settings.
    if (ProgressStore* progress = ProgressStore::Instance()) progress->Save();
    // At once, not after the usual short delay: the reporter closes the settings document as
    // soon as its request ends, which can be within that delay.
    if (AudioSettingsPanel* audio = AudioSettingsPanel::Instance()) audio->Save();
    ControlsSettingsPanel::SaveBindings();
    GraphicsSettingsPanel::Save();
    if (reporter == nullptr) return true;
    reporter->Report(true);
    return false;
  }
  // With neither a session nor the front end, the report is sent but the quit is not held up for
  // it.
  if (reporter != nullptr) reporter->Report(true);
  return true;
}

void GameManager::PlayRandomTrack() { StartRandomTrack(titleTracks, titleMusicSource.Get(), titleMusicFader.Get()); }

void GameManager::PlayLevelTrack() {
  if (SessionController::Instance() == nullptr) return;
  // If no track could be started, the title music keeps playing instead of fading into silence.
  if (!StartRandomTrack(levelTracks, levelMusicSource.Get(), levelMusicFader.Get())) return;
  if (Playing(titleMusicSource) && titleMusicFader) titleMusicFader->FadeOut();
}

void GameManager::PlaySpecialTrack() {
  if (SessionController::Instance() == nullptr) return;
  StartRandomTrack(specialTracks, specialMusicSource.Get(), specialMusicFader.Get());
  // UpdateMusic starts no new level or title track while the special one plays, so the faded
  // channels stay quiet until it ends.
  if (Playing(levelMusicSource) && levelMusicFader) levelMusicFader->FadeOut();
  if (Playing(titleMusicSource) && titleMusicFader) titleMusicFader->FadeOut();
}

void GameManager::EndSpecialTrack() {
  // Started before the special track fades, so the two overlap. UpdateMusic would not do this yet,
  // as it waits for the special source to fall silent.
  PlayLevelTrack();
  if (specialMusicFader) specialMusicFader->FadeOut();
}

// This is no lasting stop: while a session exists and no special track plays, UpdateMusic starts a
// new level track once the source is silent.
void GameManager::FadeOutLevelMusic() {
  if (Playing(levelMusicSource) && levelMusicFader) levelMusicFader->FadeOut();
}

}  // namespace gamecore
