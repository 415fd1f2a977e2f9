// The application as the game sees it: data folder, version and build facts, system language,
// focus and pause, quitting with handlers that may refuse, opening URLs, the log-message
// stream, and the screen, quality and system facts the host reports as data.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/events/event.h"

namespace engine {

enum class OperatingSystemFamily { Other, MacOSX, Windows, Linux };

// The engine's system languages; their names (SystemLanguageName) are what the game's
// localisation tables list.
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
  Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown, Hindi,
};

// The enumerator's name ("English", "ChineseSimplified").
const char* SystemLanguageName(SystemLanguage language);
// Every language in declaration order.
const std::vector<SystemLanguage>& AllSystemLanguages();
// The language a locale text names ("de_DE.UTF-8" → German, "zh_TW" → ChineseTraditional);
// English when the text is empty, "C", "POSIX" or names no known language.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

class Application {
 public:
  // The user's data folder the host resolved.
  static std::filesystem::path PersistentDataPath();
  static std::string Version();
  static bool IsDevelopmentBuild();
  // False only while an editor-style preview builds a scene without playing it.
  static bool IsPlaying();
  static OperatingSystemFamily Platform() { return OperatingSystemFamily::Linux; }
  // From LANG at start-up (SystemLanguageFromLocale), unless the host set it.
  static SystemLanguage GetSystemLanguage();
  // The command line the host was started with (without the program name).
  static std::vector<std::string> CommandLineArgs();
  static bool RunInBackground();
  static void SetRunInBackground(bool run);
  // Frames per second the host aims at; 0 or below: as fast as it can.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Focus and pause. The host changes them; a change raises the event, then tells every
  // component (OnApplicationFocus / OnApplicationPause).
  static bool IsFocused();
  static bool IsPaused();
  static Event<bool>& FocusChanged();

  // Asks every quit-request handler (in the order added); one refusal cancels the quit and a
  // later request asks again. An accepted quit raises Quitting, sends every component
  // OnApplicationQuit, once, and asks the host to end the frame loop (which destroys
  // everything) and exit with exitCode. Requests after an accepted one do nothing.
  static void Quit(int exitCode = 0);
  static bool IsQuitRequested();
  static int ExitCode();
  // A handler returns false to refuse. The subscription removes it.
  [[nodiscard]] static Subscription AddQuitRequestHandler(std::function<bool()> handler);
  static Event<>& Quitting();

  // Opens an http or https URL in the system's browser: recorded (OpenedUrls), then, when the
  // host enabled it, handed to xdg-open as one argument without a shell. A URL starting with
  // "-", or of any other scheme ("file:", "javascript:" among them), is refused with a warning.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedUrls();

  // Whether the internet is reachable, as the host reports it (reachable by default).
  static bool IsInternetReachable();

  // Every message logged on the main thread: (message, stack-trace text, type).
  static Event<const std::string&, const std::string&, LogType>& LogMessageReceived();

  // Host side.
  static void SetVersion(std::string version);
  static void SetDevelopmentBuild(bool development);
  static void SetSystemLanguage(SystemLanguage language);
  static void SetFocused(bool focused);
  static void SetPaused(bool paused);
  static void SetPlaying(bool playing);
  static void SetInternetReachable(bool reachable);
  // Who receives accepted URLs; an empty launcher (the default, and in tests) only records.
  using UrlLauncher = std::function<void(const std::string&)>;
  static void SetUrlLauncher(UrlLauncher launcher);
  // Spawns xdg-open with url as its one argument; logs a warning when it cannot be started.
  static void LaunchWithXdgOpen(const std::string& url);

  static void Reset();
};

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

// The window as data: the host reports it, settings change it.
class Screen {
 public:
  static int Width();
  static int Height();
  static bool FullScreen();
  static void SetFullScreen(bool fullScreen);
  static void SetResolution(int width, int height, bool fullScreen);
  // The modes the display offers, smallest first.
  static const std::vector<Resolution>& Resolutions();
  static void SetResolutions(std::vector<Resolution> resolutions);  // host side
  static void Reset();
};

// Quality settings as data.
class QualitySettings {
 public:
  static int VSyncCount();
  static void SetVSyncCount(int count);  // clamped to 0..4
  static float LodBias();
  static void SetLodBias(float bias);
  static bool RealtimeReflectionProbes();
  static void SetRealtimeReflectionProbes(bool on);
  // 0 disabled, 1 enabled, 2 forced on.
  static int AnisotropicFiltering();
  static void SetAnisotropicFiltering(int mode);
  static int GlobalTextureMipmapLimit();
  static void SetGlobalTextureMipmapLimit(int limit);
  // Texture-streaming budget in megabytes.
  static float StreamingMipmapsMemoryBudget();
  static void SetStreamingMipmapsMemoryBudget(float megabytes);
  static void Reset();
};

class SystemInfo {
 public:
  // Graphics memory in megabytes, as the host reports it.
  static int GraphicsMemorySize();
  static void SetGraphicsMemorySize(int megabytes);  // host side
  static void Reset();
};

}  // namespace engine
