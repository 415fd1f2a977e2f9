// SteamPlatform's cloud files: the name index through writes and deletes, reads and lists
// handed back through the frame update, failures of the remote storage, and the not-ready
// answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/steam_platform.h"
#include "tests/gamecore/platform/steam_platform_fixture.h"

namespace gamecore {
namespace {

using Names = std::vector<std::string>;

// Works on cloud files through the facade and checks them at two levels: what the platform lists
// and reads back, and what the Steam client has stored. The platform keeps the file names in an
// index file of its own, joined by line feeds, and a list is answered from it. Reads and lists
// come back during a later frame, so the helpers start the request, step frames until the answer
// arrives and return it. Writes and deletes have no answer; listing afterwards gives them frames
// to finish. Except for the sign-on test, each test signs on first.
class SteamPlatformCloudTest : public testing::SteamPlatformFixture {
 protected:
  // The names the list step answers, through the facade.
  std::optional<Names> List() {
    // The outer optional says whether an answer came at all, the inner one is the answer itself. A
    // single optional could not tell an answer of none from no answer yet.
    std::optional<std::optional<Names>> answer;
    EXPECT_TRUE(PlatformServices::ListCloudFiles([&](const std::optional<Names>& names) { answer = names; }));
    EXPECT_TRUE(FramesUntil([&] { return answer.has_value(); }));
    // If no answer came, the expectation above has already failed and the helper returns none, so
    // the test can go on.
    return answer.value_or(std::nullopt);
  }

  std::optional<std::string> ReadText(const std::string& name) {
    std::optional<std::optional<std::string>> answer;
    EXPECT_TRUE(PlatformServices::ReadCloudText(name, [&](const std::optional<std::string>& t) { answer = t; }));
    // No frame has run since the request, so an answer at this point would have come from inside
    // the call.
    EXPECT_FALSE(answer.has_value()) << "answered inside the call";
    EXPECT_TRUE(FramesUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
  }

  std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& name) {
    std::optional<std::optional<std::vector<std::uint8_t>>> answer;
    EXPECT_TRUE(PlatformServices::ReadCloudBytes(
        name, [&](const std::optional<std::vector<std::uint8_t>>& b) { answer = b; }));
    EXPECT_TRUE(FramesUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
  }

  // The stored index, byte for byte (none when missing).
  std::optional<std::string> StoredIndex() {
    // Asks the client directly, bypassing the platform, so that the exact stored bytes are seen.
    // The size is used only once the file is known to exist, which keeps an empty index apart from
    // a missing one.
    const std::int32_t size = Steam().GetFileSize(SteamPlatform::kCloudNameIndex);
    if (!Steam().FileExists(SteamPlatform::kCloudNameIndex)) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    Steam().FileRead(SteamPlatform::kCloudNameIndex, reinterpret_cast<std::uint8_t*>(text.data()), size);
    return text;
  }
};

TEST_F(SteamPlatformCloudTest, TheNameIndexThroughWritesAndDeletes) {
  MakeSignedOn();
  // The cases build on each other: each starts with the files the previous one left, so they can't
  // be reordered or run alone.
  struct Case {
    const char* what;
    std::function<void()> act;
    // What the facade lists, next to the raw index below. The two differ in form: names are
    // separated by line feeds with none at the end, and an empty list is stored as an empty text.
    Names listed;
    std::optional<std::string> stored;
  };
  const std::string index = SteamPlatform::kCloudNameIndex;
  const std::vector<Case> cases = {
      {"two new files in one frame: both, in order",
       [] {
         PlatformServices::WriteCloudText("settings.ini", "a=1");
         PlatformServices::WriteCloudText("keys.ini", "b=2");
       },
       {"settings.ini", "keys.ini"}, "settings.ini\nkeys.ini"},
      {"a file written again is listed once", [] { PlatformServices::WriteCloudText("settings.ini", "a=2"); },
       {"settings.ini", "keys.ini"}, "settings.ini\nkeys.ini"},
      {"the index's own name is never listed",
       [index] { PlatformServices::WriteCloudBytes(index, {'s', 'e', 't', 't', 'i', 'n', 'g', 's', '.', 'i', 'n', 'i', '\n', 'k', 'e', 'y', 's', '.', 'i', 'n', 'i'}); },
       {"settings.ini", "keys.ini"}, "settings.ini\nkeys.ini"},
      {"deleting a name not in the index rewrites it unchanged",
       [] { PlatformServices::DeleteCloudFile("missing.txt"); }, {"settings.ini", "keys.ini"},
       "settings.ini\nkeys.ini"},
      {"deleting a listed file removes its name", [] { PlatformServices::DeleteCloudFile("settings.ini"); },
       {"keys.ini"}, "keys.ini"},
      {"deleting the only name leaves a 0-byte index", [] { PlatformServices::DeleteCloudFile("keys.ini"); }, {},
       ""},
      {"an index ending in a line feed gives a last, empty name",
       [index] { PlatformServices::WriteCloudBytes(index, {'a', '\n'}); }, {"a", ""}, "a\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    // Listing comes before the look at the stored index, because its frames let the action finish.
    EXPECT_EQ(List(), std::optional<Names>(c.listed));
    EXPECT_EQ(StoredIndex(), c.stored);
  }
}

TEST_F(SteamPlatformCloudTest, ReadsComeBackAFrameLaterAsUtf8) {
  MakeSignedOn();
  PlatformServices::WriteCloudText("progress.ini", "name=Zoë");
  EXPECT_EQ(ReadText("progress.ini"), std::optional<std::string>("name=Zoë"));
  // Reads the same file as bytes, so what is compared is the stored UTF-8: 7 plain characters and
  // 2 bytes for the last letter.
  const std::vector<std::uint8_t> stored = *ReadBytes("progress.ini");
  EXPECT_EQ(std::string(stored.begin(), stored.end()), "name=Zoë");  // no byte-order mark
  // Missing: the empty text, or none for bytes.
  EXPECT_EQ(ReadText("absent.ini"), std::optional<std::string>(""));
  // Only bytes can report a missing file. For texts, a missing file and an empty one look the
  // same.
  EXPECT_EQ(ReadBytes("absent.ini"), std::nullopt);
  // Short reads count as nothing read.
  Steam().SetShortReads(true);
  // The file is there, but an incomplete read must not hand out part of its text.
  EXPECT_EQ(ReadText("progress.ini"), std::optional<std::string>(""));
}

TEST_F(SteamPlatformCloudTest, AFailedWriteLeavesTheIndexAndAFailedDeleteKeepsTheName) {
  MakeSignedOn();
  PlatformServices::WriteCloudText("slot1.txt", "one");
  // Listing also makes sure that the first file is stored before the failures are switched on.
  EXPECT_EQ(List(), std::optional<Names>(Names{"slot1.txt"}));

  Steam().SetFailWrites(true);
  ExpectLog(engine::LogType::Warning, SteamPlatform::kCloudWriteWarning, 1);
  PlatformServices::WriteCloudText("slot2.txt", "two");
  // The name may enter the index only after its file was written; otherwise the list would show a
  // file that does not exist.
  EXPECT_EQ(List(), std::optional<Names>(Names{"slot1.txt"}));
  Steam().SetFailWrites(false);

  Steam().SetFailDeletes(true);
  ExpectLog(engine::LogType::Warning, SteamPlatform::kCloudDeleteWarning, 1);
  PlatformServices::DeleteCloudFile("slot1.txt");
  // The reverse holds for deleting: the file is still there, so its name has to stay.
  EXPECT_EQ(List(), std::optional<Names>(Names{"slot1.txt"}));
  EXPECT_TRUE(Steam().FileExists("slot1.txt"));
}

TEST_F(SteamPlatformCloudTest, WithTheCloudOffWritesAreDroppedAndReadsAnswerEmpty) {
  MakeSignedOn();
  PlatformServices::WriteCloudText("a.txt", "kept");
  EXPECT_EQ(List(), std::optional<Names>(Names{"a.txt"}));
  // Either switch alone, the app's or the account's, is enough to turn the cloud off.
  for (auto [app, account] : {std::pair{false, true}, std::pair{true, false}}) {
    SCOPED_TRACE(app);
    Steam().SetCloudEnabled(app, account);
    PlatformServices::WriteCloudText("b.txt", "dropped");
    PlatformServices::DeleteCloudFile("a.txt");
    // The file still exists, yet the read answers as if it were missing. The list below is
    // likewise empty rather than none.
    EXPECT_EQ(ReadText("a.txt"), std::optional<std::string>(""));
    EXPECT_EQ(List(), std::optional<Names>(Names{}));
  }
  Steam().SetCloudEnabled(true, true);
  // Back on, the old list returns unchanged, so the delete was dropped like the write and the
  // index was not touched.
  EXPECT_EQ(List(), std::optional<Names>(Names{"a.txt"}));
  EXPECT_FALSE(Steam().FileExists("b.txt"));
  // The write never got as far as the storage; it was not tried and then refused.
  EXPECT_EQ(Steam().CallCount("FileWrite:b.txt"), 0);
}

TEST_F(SteamPlatformCloudTest, BeforeSignOnReadsAreRefusedAndWritesDropped) {
  steam::Options options = RunningUser();
  // With this option the user is not signed on while the test runs, so the platform stays not
  // ready.
  options.logOnAtDispatch = -1;
  Make(options);
  StepFrames(1);
  bool called = false;
  // Asked directly, the platform refuses with false and never calls back. The facade relies on
  // that: it answers a refused read itself, and a late callback would make a second answer.
  EXPECT_FALSE(platform->ReadCloudText("a.txt", [&](const std::optional<std::string>&) { called = true; }));
  EXPECT_FALSE(platform->ListCloudFiles([&](const std::optional<Names>&) { called = true; }));
  StepFrames(3);
  EXPECT_FALSE(called);
  platform->WriteCloudText("a.txt", "x");
  platform->DeleteCloudFile("a.txt");
  // The facade answers itself.
  std::optional<std::string> text;
  EXPECT_FALSE(PlatformServices::ReadCloudText("a.txt", [&](const std::optional<std::string>& t) { text = t; }));
  EXPECT_EQ(text, std::optional<std::string>(""));
  // Frames in which a write or delete kept for later would show up in the client's records.
  StepFrames(3);
  EXPECT_EQ(Steam().CallCount("FileWrite:a.txt"), 0);
  EXPECT_EQ(Steam().CallCount("FileDelete:a.txt"), 0);
}

TEST_F(SteamPlatformCloudTest, AnotherClientOfTheUserSeesTheFiles) {
  MakeSignedOn();
  PlatformServices::WriteCloudText("layout.json", "{}");
  EXPECT_EQ(List(), std::optional<Names>(Names{"layout.json"}));
  // A second client with the same app id and user, to show that the files belong to the user and
  // not to the first client.
  std::shared_ptr<steam::Client> other = steam::Client::Create(kAppId, RunningUser());
  EXPECT_EQ(other->GetFileSize("layout.json"), 2);
  // The index holds just "layout.json", 11 characters without a closing line feed; the file itself
  // has the 2 bytes of its braces.
  EXPECT_EQ(other->GetFileSize(SteamPlatform::kCloudNameIndex), 11);
}

}  // namespace
}  // namespace gamecore
