// GameManager: the game's frame driver. Each frame, in this order: focus-change handling, music
// upkeep, the gamepad pointer, the input step, the input-mode detector, back and pause for the
// input context on top, the long-frame correction and the game clock's tick. It owns the three
// music channels (title, level, special), turns input-context changes into the modal mode, runs
// the quit handshake with the session reporter, and hosts coroutines that must outlive their
// caller's scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/coro/coroutine.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "engine/events/event.h"
#include "gamecore/input/controller_loss_handler.h"
#include "gamecore/input/cursor_visibility_gate.h"
#include "gamecore/input/pointer_frame_hook.h"
#include "gamecore/presentation/music_fader.h"

namespace gamecore {

// One piece of music: its clip and the seconds into the clip at which playback starts.
struct MusicTrack {
  engine::Ref<engine::AudioClip> clip;
  float startTime = 0.0f;
};

// It also answers the input library's three questions: the notice while a pad is lost, whether
// the pointer may show, and the gamepad selection's upkeep each pointer frame.
class GameManager : public engine::Component,
                    public ControllerLossHandler,
                    public CursorVisibilityGate,
                    public PointerFrameHook {
 public:
  // Localisation keys of the controller-lost notice; the text and the player label are formats
  // with one argument.
  static constexpr const char* kControllerLostTitleKey = "controller_lost_title";
  static constexpr const char* kControllerLostTextKey = "controller_lost_text";
  static constexpr const char* kControllerLostPlayerKey = "controller_lost_player";
  static constexpr const char* kControllerLostButtonKey = "controller_lost_button";

  static GameManager* Instance() { return engine::SceneInstance<GameManager>::Get(); }

  // The three music channels, each a source, its fader and its pool of tracks.
  engine::Ref<engine::AudioSource> levelMusicSource;
  engine::Ref<MusicFader> levelMusicFader;
  std::vector<MusicTrack> levelTracks;
  // While this one plays, neither rotation starts a track.
  engine::Ref<engine::AudioSource> specialMusicSource;
  engine::Ref<MusicFader> specialMusicFader;
  std::vector<MusicTrack> specialTracks;
  engine::Ref<engine::AudioSource> titleMusicSource;
  engine::Ref<MusicFader> titleMusicFader;
  std::vector<MusicTrack> titleTracks;

  // Raised when the window's focus changes: true when it was lost.
  engine::Event<bool> focusChanged;

  // --- error reports ---
  // Between a message and its stack trace, and what line breaks become.
  static constexpr const char* kReportSeparator = " | ";
  // The engine's main-thread log handler: errors, assertions and exceptions, escaped, not on the
  // ignore list and not reported before in this run, go to SendErrorReport.
  static void OnLogMessage(const std::string& message, const std::string& stackTrace, engine::LogType type);
  // Escapes the text and posts it from the game manager, else the bootstrapper; with neither, or
  // with no endpoint set, nothing is sent.
  static void SendErrorReport(const std::string& text);
  // Posts one report: account number, version text, the text and 1; the answer is not read.
  static engine::Coroutine CreateReportRoutine(std::string text);
  // The escape chain: CR LF and LF to the separator, double quote to single, backslash to
  // slash, tab to space. Applying it twice changes nothing more.
  static std::string EscapeReportText(std::string text);
  static bool IsIgnoredReport(const std::string& text);
  // The texts reported in this run.
  static const std::vector<std::string>& ReportedTexts() { return Reports(); }
  // The error-report endpoint: the build's TW_ERROR_REPORT_URL unless changed; empty sends
  // nothing.
  static std::string& ErrorReportUrl();
  // Unhooks from the engine: the log handler, the quit handler, the input library.
  void ReleaseHooks();

  // --- input hooks ---
  // The notice for a lost pad; its button (or the pads coming back) runs resume, once.
  void OnControllerLost(InputPlayer player, const std::function<void()>& resume) override;
  // Closes the dialog only while it shows the notice, and runs the remembered resume once.
  void OnControllersRestored() override;
  bool IsLossNoticeOpen() override;
  bool IsCursorAllowed() override { return IsPointerAllowed(); }
  void OnPointerFrame() override { MaintainGamepadSelection(); }
  // Not while booting, loading, after the quit was confirmed, during a scripted sequence on
  // top or during the idle demo.
  static bool IsPointerAllowed();
  // Keeps a sensible interface element selected for a gamepad user.
  static void MaintainGamepadSelection();

  static bool IsApplicationFocused();
  // The pause menu may open now: gameplay on top, no lives-lost sequence, no loading bar.
  static bool IsPauseAllowed();
  // The back action for the context on top; whether the press was used.
  bool HandleBack();
  // Enters the modal mode when a pausing context covers gameplay, leaves it when gameplay is
  // uncovered again; previous is the id that stopped being on top.
  void OnInputContextChanged(std::int32_t previous);
  // The engine asks before quitting; false cancels the quit.
  bool OnWantsToQuit();

  // A random title track.
  void PlayRandomTrack();
  // A random level track, only while a level runs; fades the title music out.
  void PlayLevelTrack();
  // A random special track, only while a level runs; fades the other two channels out.
  void PlaySpecialTrack();
  void EndSpecialTrack();
  void FadeOutLevelMusic();

  static void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
  }
  void UpdateFocus();
  void UpdateMusic(bool focused);
  void UpdateBack();

  // The notice of the pad loss last announced: its text, to know the dialog shows it, and the
  // resume action, run at most once.
  struct LossNotice {
    std::string title;
    std::string text;
    std::function<void()> resume;
    bool resumed = false;
  };
  static void ResumeOnce(LossNotice& notice);
  void RegisterInputHooks();
  void RegisterPointerHooks();
  std::shared_ptr<LossNotice> lossNotice_;
  engine::Subscription navigationSubscription_;

  bool hadFocus_ = false;
  engine::Subscription contextSubscription_;
  engine::Subscription quitSubscription_;
};

}  // namespace gamecore
