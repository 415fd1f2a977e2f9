// The application: quitting, focus, open-URL and the system language.
#include "engine/core/application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

// Records the application messages a component receives. The lists keep order and repeats, so a
// message sent twice for one change would show up.
class QuitCounter : public Component {
 public:
  int quits = 0;
  std::vector<bool> focus;
  std::vector<bool> pause;

 protected:
  void OnApplicationQuit() override { ++quits; }
  void OnApplicationFocus(bool focused) override { focus.push_back(focused); }
  void OnApplicationPause(bool paused) override { pause.push_back(paused); }
};

class ApplicationTest : public testing::RuntimeTest {};

// Quit runs in two stages: the handlers are asked first, and only if none refuses do the
// components and the Quitting listeners hear of it. A refused request leaves no trace, so it can
// be made again.
TEST_F(ApplicationTest, ARefusedQuitCanBeAskedAgainAndTheQuitMessagesRunOnce) {
  auto* counter = GameObject::Create("counter")->AddComponent<QuitCounter>();
  int asked = 0;
  // The first call compares 1 > 1 and refuses, the second compares 2 > 1 and agrees.
  auto handler = Application::AddQuitRequestHandler([&] { return ++asked > 1; });
  int notified = 0;
  auto quitting = Application::Quitting().Subscribe(Event<>::Listener::Lambda([&] { ++notified; }));

  Application::Quit(3);
  EXPECT_FALSE(Application::IsQuitRequested());
  EXPECT_EQ(counter->quits, 0);
  EXPECT_EQ(notified, 0);

  Application::Quit(3);
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_EQ(Application::ExitCode(), 3);
  Application::Quit(5);  // already quitting
  EXPECT_EQ(Application::ExitCode(), 3);
  // The third request returns before asking the handlers, so the count stays at 2 and the exit
  // code of the accepted request stands.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(counter->quits, 1);
  EXPECT_EQ(notified, 1);
}

TEST_F(ApplicationTest, OneRefusalAmongSeveralHandlersCancels) {
  int asked = 0;
  // The comma operator counts the call and then returns the fixed answer.
  auto yes = Application::AddQuitRequestHandler([&] { return ++asked, true; });
  auto no = Application::AddQuitRequestHandler([&] { return ++asked, false; });
  Application::Quit();
  EXPECT_FALSE(Application::IsQuitRequested());
  // Both were asked: the first handler's yes does not settle the matter.
  EXPECT_EQ(asked, 2);
  // With the refusing handler gone the remaining yes is enough, so an earlier refusal is not
  // remembered.
  no.Unsubscribe();
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
}

// Focus and pause are pushed in by the host. The event and the component message must both report
// changes only, in the same order.
TEST_F(ApplicationTest, FocusAndPauseComeFromTheHost) {
  auto* counter = GameObject::Create("counter")->AddComponent<QuitCounter>();
  std::vector<bool> events;
  auto sub = Application::FocusChanged().Subscribe(
      Event<bool>::Listener::Lambda([&](bool f) { events.push_back(f); }));
  EXPECT_TRUE(Application::IsFocused());
  Application::SetFocused(false);
  // Setting the value it already has sends nothing, so three calls give the two entries false and
  // true.
  Application::SetFocused(false);
  Application::SetFocused(true);
  EXPECT_EQ(events, (std::vector<bool>{false, true}));
  EXPECT_EQ(counter->focus, (std::vector<bool>{false, true}));
  Application::SetPaused(true);
  Application::SetPaused(true);
  EXPECT_TRUE(Application::IsPaused());
  Application::SetPaused(false);
  EXPECT_EQ(counter->pause, (std::vector<bool>{true, false}));
}

// These are plain stored values that the host sets and the game reads, apart from a few setters
// that check their input.
TEST_F(ApplicationTest, TheHostsFactsReadBackAsData) {
  EXPECT_EQ(Application::PersistentDataPath(), harness().DataFolder());
  EXPECT_TRUE(Application::IsPlaying());
  Application::SetPlaying(false);
  EXPECT_FALSE(Application::IsPlaying());
  // Playing is switched back on so that the rest of the test and the teardown run in the usual
  // state.
  Application::SetPlaying(true);
  EXPECT_EQ(Application::Platform(), OperatingSystemFamily::Linux);
  EXPECT_TRUE(Application::CommandLineArgs().empty());
  Application::SetVersion("2.3.1");
  Application::SetDevelopmentBuild(true);
  Application::SetRunInBackground(true);
  EXPECT_EQ(Application::Version(), "2.3.1");
  EXPECT_TRUE(Application::IsDevelopmentBuild());
  EXPECT_TRUE(Application::RunInBackground());

  SystemInfo::SetGraphicsMemorySize(2048);
  EXPECT_EQ(SystemInfo::GraphicsMemorySize(), 2048);
  Screen::SetResolutions({{800, 600, 60}, {1024, 768, 75}});
  EXPECT_EQ(Screen::Resolutions().back(), (Resolution{1024, 768, 75}));
  Screen::SetResolution(1024, 768, false);
  // The whole call is dropped, not just the bad width: full screen stays false although true was
  // passed here.
  Screen::SetResolution(0, 768, true);  // not a size: ignored
  EXPECT_EQ(Screen::Width(), 1024);
  EXPECT_EQ(Screen::Height(), 768);
  EXPECT_FALSE(Screen::FullScreen());
  QualitySettings::SetVSyncCount(7);
  // The count is capped at 4, so 7 reads back as 4, while 0 is within the range and is kept.
  EXPECT_EQ(QualitySettings::VSyncCount(), 4);
  QualitySettings::SetVSyncCount(0);
  EXPECT_EQ(QualitySettings::VSyncCount(), 0);
}

TEST_F(ApplicationTest, OpenUrlHandsOnWebPagesAndRefusesTheRest) {
  std::vector<std::string> handed;
  // The launcher takes the place of the real opener, so no browser starts and the test sees
  // exactly what would be handed on.
  Application::SetUrlLauncher([&](const std::string& url) { handed.push_back(url); });
  struct Case {
    const char* url;
    bool opened;
  };
  // The scheme decides, in any letter case. A text that starts with a dash is refused even with a
  // web address after it, as a command-line opener could read it as an option.
  const Case cases[] = {
      {"https://example.org/page?a=1&b=2", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"-https://example.org", false},
      {"ftp://example.org", false},
      {"", false},
  };
  std::vector<std::string> expected;
  int refused = 0;
  for (const auto& c : cases) {
    Application::OpenURL(c.url);
    if (c.opened) {
      expected.push_back(c.url);
    } else {
      ++refused;
    }
  }
  // Accepted addresses arrive in order and unchanged: the upper-case one is not rewritten.
  EXPECT_EQ(handed, expected);
  EXPECT_EQ(Application::OpenedUrls(), expected);
  // Each refusal logs one warning, which makes six for this table.
  EXPECT_EQ(harness().CountLogs(LogType::Warning, "OpenURL refused"), refused);
}

// Puts a stand-in xdg-open first on PATH for one test.
class FakeOpener {
 public:
  explicit FakeOpener(bool install) {
    // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tarnwell-opener-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    output_ = folder_ / "args.txt";
    if (install) {
      std::ofstream script(folder_ / "xdg-open");
      // The script writes to a temporary name and then renames it. The rename is atomic within a
      // folder, so whoever waits for the final name cannot read half the arguments.
      script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << output_.string()
             << ".tmp'\nmv '" << output_.string() << ".tmp' '" << output_.string() << "'\n";
      // Closing flushes the text, and it has to come before the launch because Linux refuses to
      // execute a file that is still open for writing.
      script.close();
      std::filesystem::permissions(folder_ / "xdg-open", std::filesystem::perms::owner_all);
    }
    // The value is copied at once, since the pointer from getenv may go stale when setenv changes
    // the variable.
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    // Without the stand-in the folder is the whole PATH, so no real opener is found either.
    const std::string searched = install ? folder_.string() + ":" + oldPath_ : folder_.string();
    ::setenv("PATH", searched.c_str(), 1);
  }
  // PATH is process-wide, so it must be put back before the next test looks for a program.
  ~FakeOpener() {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }
  // The arguments the opener got, one per line; empty when it did not run within a few seconds.
  std::string WaitForArguments() const {
    // The opener is a separate process, so its output is polled for: 500 waits of 10 ms are about
    // 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(output_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // If the file did not appear, the stream fails to open and the text stays empty.
    std::ifstream in(output_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::path output_;
  std::string oldPath_;
};

TEST_F(ApplicationTest, XdgOpenGetsTheUrlAsOneArgumentWithoutAShell) {
  FakeOpener opener(true);
  // A shell would split this at the space and the semicolon and run what is in $( ). One output
  // line equal to the whole text shows that it was passed as a single argument.
  const std::string url = "https://example.org/a b;touch pwned$(id)";
  Application::LaunchWithXdgOpen(url);
  EXPECT_EQ(opener.WaitForArguments(), url + "\n");
}

TEST_F(ApplicationTest, AMissingXdgOpenLogsAWarning) {
  FakeOpener opener(false);
  Application::LaunchWithXdgOpen("https://example.org");
  // The log is read without waiting, so a failed start has to be reported before the launch call
  // returns.
  EXPECT_EQ(harness().CountLogs(LogType::Warning, "could not start xdg-open"), 1);
}

TEST(SystemLanguageTest, TheLocaleNamesTheLanguage) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // The part after the dot or the @ does not matter. The region matters for Chinese, where it
  // picks the script, and a bare language is enough. C, POSIX, empty and unknown locales fall back
  // on English.
  const Case cases[] = {
      {"de_DE.UTF-8", SystemLanguage::German},
      {"fr_CA", SystemLanguage::French},
      {"pt_BR.UTF-8@x", SystemLanguage::Portuguese},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"nb_NO", SystemLanguage::Norwegian},
      {"ja", SystemLanguage::Japanese},
      {"C", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"", SystemLanguage::English},
      {"xx_YY", SystemLanguage::English},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
  }
  EXPECT_STREQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_STREQ(SystemLanguageName(SystemLanguage::Hindi), "Hindi");
  EXPECT_EQ(AllSystemLanguages().size(), 44u);
}

TEST(SystemLanguageTest, TheApplicationReadsLang) {
  const char* old = std::getenv("LANG");
  // Copied before setenv, which may invalidate the pointer. Afterwards old is only compared with
  // null, to tell an unset variable from an empty one.
  const std::string saved = old != nullptr ? old : "";
  ::setenv("LANG", "it_IT.UTF-8", 1);
  {
    // The harness is built after LANG is set, so the result holds whether the language is read at
    // startup or on the call.
    testing::RuntimeHarness h;
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::Italian);
    EXPECT_TRUE(h.Finish().empty());
  }
  ::unsetenv("LANG");
  {
    testing::RuntimeHarness h;
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::English);
    EXPECT_TRUE(h.Finish().empty());
  }
  // If LANG was not set at first, the unsetenv above has already restored that state.
  if (old != nullptr) ::setenv("LANG", saved.c_str(), 1);
}

}  // namespace
}  // namespace engine
