// The application state, screen, quality and system facts.
#include "engine/core/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/runtime.h"

extern char** environ;

namespace engine {
namespace {

// The id lets a subscription find its own handler after removals have shifted the others'
// positions.
struct QuitHandler {
  std::uint64_t id;
  std::function<bool()> handler;
};

SystemLanguage LanguageFromEnvironment() {
  const char* lang = std::getenv("LANG");
  return SystemLanguageFromLocale(lang != nullptr ? lang : "");
}

struct AppState {
  bool quitRequested = false;
  int exitCode = 0;
  std::string version = "1.0";
  bool developmentBuild = false;
  // This initialiser runs for every AppState constructed, so Reset reads LANG again and drops a
  // language the host had set.
  SystemLanguage language = LanguageFromEnvironment();
  bool runInBackground = false;
  int targetFrameRate = -1;
  bool focused = true;
  bool paused = false;
  bool playing = true;
  std::vector<QuitHandler> quitHandlers;
  std::uint64_t nextHandlerId = 1;
  std::vector<std::string> openedUrls;
  Application::UrlLauncher launcher;
  bool internetReachable = true;
};

// Built on first use, so it can be called during static initialisation in other source files. The
// reference stays valid across Reset, which assigns new contents to the same object.
AppState& State() {
  static AppState state;
  return state;
}

// Indexed by the enumerator's value, so the order must match SystemLanguage exactly, including
// Unknown before Hindi. English is 10 and Hindi 43. With the size fixed at 44, an omitted name
// would leave a null pointer at the end.
constexpr std::array<const char*, 44> kLanguageNames = {
    "Afrikaans", "Arabic",    "Basque",     "Belarusian", "Bulgarian",     "Catalan",
    "Chinese",   "Czech",     "Danish",     "Dutch",      "English",       "Estonian",
    "Faroese",   "Finnish",   "French",     "German",     "Greek",         "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian",    "Japanese",      "Korean",
    "Latvian",   "Lithuanian", "Norwegian", "Polish",     "Portuguese",    "Romanian",
    "Russian",   "SerboCroatian", "Slovak", "Slovenian",  "Spanish",       "Swedish",
    "Thai",      "Turkish",   "Ukrainian",  "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown", "Hindi",
};

// ISO 639-1 codes of the languages a locale can name.
struct CodeLanguage {
  const char* code;
  SystemLanguage language;
};
// Codes must be lower case, as they are compared with lowered text. Several codes may share one
// language, as nb, nn and no do. Chinese has no row because its variant depends on the territory,
// which SystemLanguageFromLocale handles first.
constexpr CodeLanguage kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},     {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},     {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// substr shortens the count to what the text holds, so a text shorter than the prefix simply
// compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// A value outside the table, such as a bad cast, yields "Unknown" instead of reading past the end.
const char* SystemLanguageName(SystemLanguage language) {
  const auto index = static_cast<std::size_t>(language);
  return index < kLanguageNames.size() ? kLanguageNames[index] : "Unknown";
}

// Casts each table index back to an enumerator, which works only while the enumerators run from 0
// without gaps. The list is built once and shared by later calls.
const std::vector<SystemLanguage>& AllSystemLanguages() {
  static const std::vector<SystemLanguage> all = [] {
    std::vector<SystemLanguage> list;
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i) {
      list.push_back(static_cast<SystemLanguage>(i));
    }
    return list;
  }();
  return all;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // "ll_CC.codeset@modifier": the language, then the territory.
  const std::string text = Lower(locale);
  // For "zh_TW.UTF-8", lowered to "zh_tw.utf-8", languageEnd is 2 and territoryEnd is 5, so
  // language is "zh" and territory "tw". With no separator, languageEnd is npos and the whole text
  // is the language.
  const std::size_t languageEnd = text.find_first_of("_.@-");
  const std::string language = text.substr(0, languageEnd);
  std::string territory;
  if (languageEnd != std::string::npos && (text[languageEnd] == '_' || text[languageEnd] == '-')) {
    const std::size_t territoryEnd = text.find_first_of(".@", languageEnd + 1);
    // When no codeset or modifier follows, territoryEnd is npos and the count stays huge, so
    // substr takes the rest of the text.
    territory = text.substr(languageEnd + 1, territoryEnd - languageEnd - 1);
  }
  if (language == "zh") {
    return territory == "tw" || territory == "hk" || territory == "mo"
               ? SystemLanguage::ChineseTraditional
               : SystemLanguage::ChineseSimplified;
  }
  for (const auto& entry : kCodes) {
    if (language == entry.code) return entry.language;
  }
  // "C" and "POSIX" arrive here lowered and, like the empty text, match no code.
  return SystemLanguage::English;
}

// Gives an empty path while no runtime exists, so callers must be ready for one before joining
// file names to it.
std::filesystem::path Application::PersistentDataPath() {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime != nullptr ? runtime->Options().dataFolder : std::filesystem::path{};
}

std::string Application::Version() { return State().version; }
bool Application::IsInternetReachable() { return State().internetReachable; }
void Application::SetInternetReachable(bool reachable) { State().internetReachable = reachable; }
bool Application::IsDevelopmentBuild() { return State().developmentBuild; }
SystemLanguage Application::GetSystemLanguage() { return State().language; }

std::vector<std::string> Application::CommandLineArgs() {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime != nullptr ? runtime->Options().commandLine : std::vector<std::string>{};
}

bool Application::RunInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }
bool Application::IsPlaying() { return State().playing; }
void Application::SetPlaying(bool playing) { State().playing = playing; }
int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

bool Application::IsFocused() { return State().focused; }
bool Application::IsPaused() { return State().paused; }

Event<bool>& Application::FocusChanged() {
  static Event<bool> event("Application::FocusChanged");
  return event;
}

// The new state is stored before anyone is told, so listeners that read IsFocused see it. Setting
// the current value again notifies nobody. The event is raised even without a runtime; the
// component broadcast needs one.
void Application::SetFocused(bool focused) {
  if (State().focused == focused) return;
  State().focused = focused;
  FocusChanged().Raise(focused);
  if (Runtime* runtime = Runtime::TryCurrent()) {
    runtime->BroadcastToComponents("OnApplicationFocus", [focused](Component& c) {
      Runtime::SendApplicationFocus(c, focused);
    });
  }
}

// Works like SetFocused but has no event: only the current runtime's components hear of the
// change.
void Application::SetPaused(bool paused) {
  if (State().paused == paused) return;
  State().paused = paused;
  if (Runtime* runtime = Runtime::TryCurrent()) {
    runtime->BroadcastToComponents("OnApplicationPause", [paused](Component& c) {
      Runtime::SendApplicationPause(c, paused);
    });
  }
}

void Application::Quit(int exitCode) {
  auto& state = State();
  if (state.quitRequested) return;
  // Every handler is asked, even after a refusal, as each may start its own work.
  const std::vector<QuitHandler> handlers = state.quitHandlers;
  bool allowed = true;
  for (const auto& h : handlers) {
    try {
      // A handler that throws is logged and does not count as a refusal, so allowed keeps its
      // value.
      if (!h.handler()) allowed = false;
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  // The second look at quitRequested covers a handler that called Quit itself: if that inner
  // request was accepted, Quitting and the broadcast have already run and must not run twice.
  if (!allowed || state.quitRequested) return;
  // Set before Quitting is raised, so a Quit call from a listener or a component returns at once
  // instead of starting over.
  state.quitRequested = true;
  state.exitCode = exitCode;
  // An exception from a Quitting listener is logged here so that the components still get
  // OnApplicationQuit.
  try {
    Quitting().Raise();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  if (Runtime* runtime = Runtime::TryCurrent()) {
    runtime->BroadcastToComponents("OnApplicationQuit",
                                   [](Component& c) { Runtime::SendApplicationQuit(c); });
  }
}

bool Application::IsQuitRequested() { return State().quitRequested; }
int Application::ExitCode() { return State().exitCode; }

Subscription Application::AddQuitRequestHandler(std::function<bool()> handler) {
  // An empty function would throw when called, so it is never stored and the caller gets an empty
  // subscription.
  if (!handler) return Subscription();
  auto& state = State();
  const std::uint64_t id = state.nextHandlerId++;
  state.quitHandlers.push_back(QuitHandler{id, std::move(handler)});
  // Captures the id and looks the handler up at removal time, because a pointer or iterator into
  // the vector could be stale by then. Removing a handler that is already gone does nothing.
  return Subscription([id] {
    auto& handlers = State().quitHandlers;
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(),
                                  [id](const QuitHandler& h) { return h.id == id; }),
                   handlers.end());
  });
}

Event<>& Application::Quitting() {
  static Event<> event("Application::Quitting");
  return event;
}

void Application::OpenURL(const std::string& url) {
  const std::string lower = Lower(url);
  // Only web pages: no option-like text for the opener, no local files or scripts.
  if (url.empty() || url.front() == '-' ||
      !(StartsWith(lower, "http://") || StartsWith(lower, "https://"))) {
    Debug::LogWarning("Application::OpenURL refused '" + url +
                      "': only http and https URLs are opened.");
    return;
  }
  // Recorded before the launcher runs, so the URL is listed even if launching fails or no launcher
  // is set.
  State().openedUrls.push_back(url);
  if (State().launcher) State().launcher(url);
}

const std::vector<std::string>& Application::OpenedUrls() { return State().openedUrls; }

void Application::SetUrlLauncher(UrlLauncher launcher) { State().launcher = std::move(launcher); }

void Application::LaunchWithXdgOpen(const std::string& url) {
  // argv needs pointers to writable characters, hence the local copies, which must live until
  // posix_spawnp returns. As no shell is involved, characters such as & or ; in the URL stay
  // literal.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so strerror is given that result and not errno.
  // The "p" form searches PATH for the program.
  const int error = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (error != 0) {
    Debug::LogWarning(std::string("Application::OpenURL could not start xdg-open: ") +
                      std::strerror(error));
    return;
  }
  // Reaped on the side, so the opener never lingers as a zombie.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

Event<const std::string&, const std::string&, LogType>& Application::LogMessageReceived() {
  static Event<const std::string&, const std::string&, LogType> event(
      "Application::LogMessageReceived");
  return event;
}

void Application::SetVersion(std::string version) { State().version = std::move(version); }
void Application::SetDevelopmentBuild(bool development) { State().developmentBuild = development; }
void Application::SetSystemLanguage(SystemLanguage language) { State().language = language; }

// Assigning a fresh AppState also drops the launcher, the quit handlers and the recorded URLs. The
// three events live in their own statics outside AppState, so their listeners have to be removed
// separately; a new event needs a line here too.
void Application::Reset() {
  State() = AppState{};
  LogMessageReceived().RemoveAllListeners();
  FocusChanged().RemoveAllListeners();
  Quitting().RemoveAllListeners();
}

namespace {
struct ScreenState {
  int width = 1920;
  int height = 1080;
  bool fullScreen = true;
  std::vector<Resolution> resolutions = {
      {1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}};
};
ScreenState& ScreenData() {
  static ScreenState state;
  return state;
}

struct QualityState {
  int vSyncCount = 1;
  float lodBias = 1.0f;
  bool realtimeReflectionProbes = true;
  int anisotropicFiltering = 1;
  int globalTextureMipmapLimit = 0;
  float streamingBudget = 512.0f;
};
QualityState& Quality() {
  static QualityState state;
  return state;
}

// The default of 4096 is repeated in SystemInfo::Reset, so change both together.
int& GraphicsMemory() {
  static int megabytes = 4096;
  return megabytes;
}
}  // namespace

int Screen::Width() { return ScreenData().width; }
int Screen::Height() { return ScreenData().height; }
bool Screen::FullScreen() { return ScreenData().fullScreen; }
void Screen::SetFullScreen(bool fullScreen) { ScreenData().fullScreen = fullScreen; }
// A width or height of zero or less rejects the whole call, leaving fullScreen unchanged as well.
// The size is not checked against Resolutions, so one missing from that list is accepted.
void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) return;
  ScreenData().width = width;
  ScreenData().height = height;
  ScreenData().fullScreen = fullScreen;
}
// Returns a reference to the live list, whose elements SetResolutions and Reset replace; copy it
// to keep the modes across such a call.
const std::vector<Resolution>& Screen::Resolutions() { return ScreenData().resolutions; }
void Screen::SetResolutions(std::vector<Resolution> resolutions) {
  ScreenData().resolutions = std::move(resolutions);
}
void Screen::Reset() { ScreenData() = ScreenState{}; }

int QualitySettings::VSyncCount() { return Quality().vSyncCount; }
// Out-of-range counts are pulled to the nearest bound rather than refused: 7 is stored as 4 and -1
// as 0. The LOD bias, mipmap limit and streaming budget are stored exactly as given.
void QualitySettings::SetVSyncCount(int count) { Quality().vSyncCount = std::clamp(count, 0, 4); }
float QualitySettings::LodBias() { return Quality().lodBias; }
void QualitySettings::SetLodBias(float bias) { Quality().lodBias = bias; }
bool QualitySettings::RealtimeReflectionProbes() { return Quality().realtimeReflectionProbes; }
void QualitySettings::SetRealtimeReflectionProbes(bool on) { Quality().realtimeReflectionProbes = on; }
int QualitySettings::AnisotropicFiltering() { return Quality().anisotropicFiltering; }
void QualitySettings::SetAnisotropicFiltering(int mode) {
  Quality().anisotropicFiltering = std::clamp(mode, 0, 2);
}
int QualitySettings::GlobalTextureMipmapLimit() { return Quality().globalTextureMipmapLimit; }
void QualitySettings::SetGlobalTextureMipmapLimit(int limit) {
  Quality().globalTextureMipmapLimit = limit;
}
float QualitySettings::StreamingMipmapsMemoryBudget() { return Quality().streamingBudget; }
void QualitySettings::SetStreamingMipmapsMemoryBudget(float megabytes) {
  Quality().streamingBudget = megabytes;
}
// Restores the defaults declared in QualityState, so a setting added there is reset without any
// change here.
void QualitySettings::Reset() { Quality() = QualityState{}; }

int SystemInfo::GraphicsMemorySize() { return GraphicsMemory(); }
void SystemInfo::SetGraphicsMemorySize(int megabytes) { GraphicsMemory() = megabytes; }
void SystemInfo::Reset() { GraphicsMemory() = 4096; }

}  // namespace engine
