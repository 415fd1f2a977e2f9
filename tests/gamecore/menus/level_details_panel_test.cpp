// LevelDetailsPanel: the locked look and play marker, stars and the gap marker, the catalogue
// layout from the cache or the server, late answers, and refused server answers.
#include "gamecore/menus/level_details_panel.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/menus/title_menu.h"
#include "content/register_all.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace gamecore::testing {
namespace {

using engine::testing::LoopbackHttpServer;

// Encodes bytes for the "data" field of a server answer. Three bytes make 24 bits, which are read
// as four 6-bit table indexes; a tail of one or two bytes is padded with '='. For example the
// single byte 'A' (65) gives the indexes 16 and 16, so the result is "QQ==".
std::string Base64(const std::string& bytes) {
  static constexpr char kTable[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
  // The loop leaves zero, one or two bytes for the branches below.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and spill ones into its neighbours' bits.
    const auto n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                   static_cast<unsigned char>(bytes[i + 2]);
    out += {kTable[(n >> 18) & 63], kTable[(n >> 12) & 63], kTable[(n >> 6) & 63], kTable[n & 63]};
  }
  // One byte left: its 8 bits need two characters, and two '=' fill the group of four.
  if (i + 1 == bytes.size()) {
    const auto n = static_cast<unsigned char>(bytes[i]) << 16;
    out += {kTable[(n >> 18) & 63], kTable[(n >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    // Two bytes left: their 16 bits need three characters, the last of which carries two zero bits
    // at its end.
    const auto n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += {kTable[(n >> 18) & 63], kTable[(n >> 12) & 63], kTable[(n >> 6) & 63], '='};
  }
  return out;
}

// Gives the JSON of a playable layout: it has an id and, by default, five lives. Starting from the
// menu's own new layout keeps the remaining fields valid, and dropping the objects keeps the text
// short.
std::string LayoutText(const std::string& levelId, std::int32_t lives = 5) {
  MapLayoutRecord layout = FrontEndMenu::BuildNewLayout();
  layout.levelId = levelId;
  layout.startLives = lives;
  layout.content.objects.clear();
  return engine::JsonUtility::ToJson(layout);
}

// A bare entry with an id and a title; rating and availability keep their defaults, so tests that
// need them set them afterwards.
CatalogueEntry Entry(const std::string& levelId) {
  CatalogueEntry entry;
  entry.levelId = levelId;
  entry.titleText = "Title of " + levelId;
  return entry;
}

// Builds the whole title menu and tests the details panel of its level list, since the play marker
// and the current page belong to the menu. Layouts can reach the panel directly, from the fake
// backend's cloud texts (the cache) or from replies queued on the loopback server.
class LevelDetailsPanelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The server address and the backend are set before the menu is built, so nothing the menu
    // does can reach a real service.
    GameServerAddress::SetBase(server.Url(""));
    PlatformServices::Register(&backend);
    engine::GameObject::Create("Events")->AddComponent<engine::ui::EventSystem>();
    {
      // The build scope closes at the end of this block, before the first frame is stepped.
      engine::Runtime::BuildScope build;
      menu = content::BuildTitleMenu(nullptr);
    }
    StepFrames(2);
    panel = menu->LevelListDetails.Get();
  }
  void TearDown() override {
    // The backend is a member registered by pointer, so it is unregistered while it still exists.
    PlatformServices::Reset();
    GameTest::TearDown();
  }
  int FullStars() const {
    int full = 0;
    for (const auto& star : panel->Stars) full += star->GetSprite() == panel->FullStar.Get() ? 1 : 0;
    return full;
  }
  // Reads the locked look from the panel's own material copy: 0 is locked, 1 is unlocked.
  float MaterialFloat() const { return panel->MaterialCopy->GetFloat(menu_names::kUnlockedProperty); }
  // Shows a catalogue level and steps frames until the panel is idle; the result says whether that
  // happened. The reply is queued first because showing the entry can start the request. Use an id
  // without a catalogue text in the backend, or the cache answers and the reply stays queued.
  bool Download(const std::string& levelId, LoopbackHttpServer::Reply reply) {
    server.QueueReplies({std::move(reply)});
    panel->ShowCatalogueEntry(Entry(levelId), nullptr);
    return StepWhileTransferring(harness(), [this] { return !panel->IsBusy(); });
  }

  LoopbackHttpServer server;
  FakePlatformBackend backend;
  FrontEndMenu* menu = nullptr;
  LevelDetailsPanel* panel = nullptr;
};

TEST_F(LevelDetailsPanelTest, LivesAndIdDecideTheLockAndThePlayMarkerShowsOnlyOnTheLevelList) {
  // The play marker depends on the page, so the test first makes sure that the menu opened on the
  // level list.
  ASSERT_EQ(menu->CurrentPage(), MenuPage::LevelListPage);
  MapLayoutRecord layout;
  // startLives keeps its default here, which does not count as playable even with an id.
  layout.levelId = "level";
  panel->ShowLayout(layout, nullptr);
  EXPECT_TRUE(panel->LockOverlay->ActiveSelf());
  EXPECT_EQ(MaterialFloat(), 0.0f);
  EXPECT_FALSE(menu->PlayMarker->ActiveSelf());
  layout.startLives = 1;
  panel->ShowLayout(layout, nullptr);
  EXPECT_FALSE(panel->LockOverlay->ActiveSelf());
  EXPECT_EQ(MaterialFloat(), 1.0f);
  EXPECT_TRUE(menu->PlayMarker->ActiveSelf());
  // The layout stays playable; only the page differs, and that alone hides the marker.
  menu->SetCurrentPage(MenuPage::UserPage);
  panel->ShowLayout(layout, nullptr);
  EXPECT_FALSE(menu->PlayMarker->ActiveSelf());
  // One life is still set, so this shows that the id is required as well.
  layout.levelId.clear();
  EXPECT_FALSE(LevelDetailsPanel::IsPlayable(layout));
}

TEST_F(LevelDetailsPanelTest, StarsRoundHalvesToEvenAndTheGapMarkerNeedsExactlyFourEntries) {
  // 4.5 gives 4 and 2.5 gives 2, where rounding halves up would give 5 and 3. 5.5 rounds to 6 and
  // is capped at 5.
  const std::pair<std::pair<int, int>, int> cases[] = {{{9, 2}, 4}, {{11, 2}, 5}, {{0, 0}, 0}, {{5, 2}, 2}};
  backend.answerAtOnce = false;  // the cache answers stay away
  for (const auto& [rating, full] : cases) {
    CatalogueEntry entry = Entry("rated");
    entry.ratingSum = rating.first;
    entry.ratingCount = rating.second;
    panel->ShowCatalogueEntry(entry, nullptr);
    EXPECT_EQ(FullStars(), full) << rating.first << "/" << rating.second;
  }
  // The entries are default values because just their number counts: 3 and 5 are the neighbours
  // that must not show the marker.
  for (const std::size_t count : {3u, 4u, 5u}) {
    panel->ShowEntries(std::vector<TWSharedValue>(count));
    EXPECT_EQ(panel->GapMarker->ActiveSelf(), count == 4) << count;
  }
}

TEST_F(LevelDetailsPanelTest, OnlyTheLastRequestedCatalogueLevelsCacheAnswerActs) {
  // Cache answers are now held until AnswerHeld, so two requests can be open at the same time.
  backend.answerAtOnce = false;
  backend.cloudTexts["catalogue-a.json"] = LayoutText("a");
  backend.cloudTexts["catalogue-b.json"] = LayoutText("b");
  panel->ShowCatalogueEntry(Entry("a"), nullptr);
  panel->ShowCatalogueEntry(Entry("b"), nullptr);
  // Showing B does not withdraw A's request; both answers will arrive, and the panel has to tell
  // them apart.
  ASSERT_EQ(backend.HeldCount(), 2u);
  backend.AnswerHeld();
  EXPECT_EQ(panel->Layout.levelId, "b");  // A's answer is dropped, B's is held
  EXPECT_FALSE(panel->IsBusy());
  EXPECT_TRUE(panel->IsShownLayoutPlayable());

  // A layout shown before the answer keeps its place.
  panel->ShowCatalogueEntry(Entry("a"), nullptr);
  MapLayoutRecord own;
  own.levelId = "own";
  own.startLives = 2;
  // Shown while the answer for "a" is still held, so that answer no longer belongs to what the
  // panel displays.
  panel->ShowLayout(own, nullptr);
  backend.AnswerHeld();
  EXPECT_EQ(panel->Layout.levelId, "own");
  EXPECT_FALSE(panel->IsBusy());
}

TEST_F(LevelDetailsPanelTest, AnOlderCachedLayoutIsUpgradedAndWrittenBack) {
  std::ifstream in(content::ContentDirectory() / "layout_fixtures" / "v3.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MapLayoutRecord old = engine::JsonUtility::FromJson<MapLayoutRecord>(text);
  // The id has to match the cache key used below, whatever id the fixture file carries.
  old.levelId = "old";
  old.startLives = 3;
  backend.cloudTexts["catalogue-old.json"] = engine::JsonUtility::ToJson(old);
  panel->ShowCatalogueEntry(Entry("old"), nullptr);
  // No frame is stepped: the backend answers at once, so reading, upgrading and writing back have
  // finished when ShowCatalogueEntry returns.
  EXPECT_EQ(panel->Layout.version, 8);
  EXPECT_EQ(backend.WritesTo("catalogue-old.json"), 1);
  EXPECT_FALSE(panel->IsBusy());
}

TEST_F(LevelDetailsPanelTest, APlainDownloadIsCachedApartFromTheUserLayouts) {
  // "compressed" 0 means that the decoded data is the layout's JSON itself, without a gzip step.
  const std::string answer = "{\"compressed\":0,\"data\":\"" + Base64(LayoutText("shared")) + "\"}";
  ASSERT_TRUE(Download("shared", LoopbackHttpServer::Answer(200, answer)));
  EXPECT_EQ(panel->Layout.levelId, "shared");
  // The "catalogue-" prefix keeps the downloaded level apart from "shared.json", the name the
  // level would have without it.
  EXPECT_EQ(backend.WritesTo("catalogue-shared.json"), 1);
  EXPECT_EQ(backend.WritesTo("shared.json"), 0);
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_NE(server.Requests()[0].body.find("shared"), std::string::npos);
}

TEST_F(LevelDetailsPanelTest, BrokenAndOversizedDownloadsAreRefusedWithAWarning) {
  // The letter 'A' is in the Base64 alphabet and the length, 5,242,880, is a multiple of four, so
  // the encoding itself is valid here. It would decode to 3,932,160 bytes.
  const std::string oversized = "{\"compressed\":0,\"data\":\"" + std::string(5u * 1024u * 1024u, 'A') + "\"}";
  // The cases fail at different steps: '@' is outside the Base64 alphabet, the second claims gzip
  // but holds plain text, and the third is not JSON at all.
  const std::pair<const char*, std::string> answers[] = {
      {"broken", "{\"compressed\":0,\"data\":\"@@@\"}"},
      {"gzip", "{\"compressed\":1,\"data\":\"" + Base64("not gzip at all") + "\"}"},
      {"json", "not json"},
      {"large", oversized},
  };
  for (const auto& [id, answer] : answers) {
    SCOPED_TRACE(id);
    // Announced before the download, since the warning is logged while it runs.
    ExpectLog(engine::LogType::Warning, std::string("'") + id + "' was refused");
    ASSERT_TRUE(Download(id, LoopbackHttpServer::Answer(200, answer)));
    // A refused answer leaves the panel idle with an empty layout, and nothing is cached that a
    // later visit could pick up.
    EXPECT_TRUE(panel->Layout.levelId.empty());
    EXPECT_EQ(backend.WritesTo(std::string("catalogue-") + id + ".json"), 0);
  }
  // A missing level also ends the wait with an empty layout, but unlike the refused answers it has
  // no warning announced.
  ASSERT_TRUE(Download("gone", LoopbackHttpServer::Answer(404)));
  EXPECT_TRUE(panel->Layout.levelId.empty());
}

}  // namespace
}  // namespace gamecore::testing
