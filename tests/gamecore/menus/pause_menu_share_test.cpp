// The pause menu's save, check and share of an edited layout: the saved notice only when the
// cloud holds what was written, the check text's fixed order, the share body's nine values, and
// a share against the game server program: success back to the title without the row and best
// score, the level then downloadable, another player's id refused, a lost connection.
#include "tests/gamecore/menus/pause_menu_fixture.h"

#include <nlohmann/json.hpp>

#include "gamecore/core/progress_store.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/base64.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/text_styling.h"
#include "gamecore/hud/notice_feed.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/menu_downloads.h"
#include "gamecore/menus/pause_menu_names.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/support/fake_platform_backend.h"
#include "tools/game_server/game_server.h"
#include "tools/game_server/game_server_store.h"

namespace gamecore::testing {
namespace {

namespace names = pause_menu_names;

// The texts of the notices up now, oldest first.
std::vector<std::string> NoticeTexts() {
  // Stays empty when there is no feed or no parent for its entries; entries without a text are
  // left out.
  std::vector<std::string> texts;
  const NoticeFeed* feed = NoticeFeed::Instance();
  if (feed == nullptr || !feed->noticeParent) return texts;
  for (const NoticeEntry* entry : feed->noticeParent->GetComponentsInChildren<NoticeEntry>()) {
    if (entry->text) texts.push_back(entry->text->GetText());
  }
  return texts;
}

// Adds a real game server on a database in the test's data folder, a signed-in account and a fake
// platform. Tests that send nothing skip StartServer() and so have neither server nor account.
class PauseMenuShareTest : public PauseMenuFixture {
 protected:
  // The platform and session registrations go first. The server goes last, so it still exists
  // during the frames the base class runs while unloading scenes.
  void TearDown() override {
    PlatformServices::Reset();
    BackendSession::Reset();
    PauseMenuFixture::TearDown();
    server.reset();
  }

  void StartServer() {
    const std::string db = (harness().DataFolder() / "server.db").string();
    {
      // The store lives in its own block, so the accounts are written and the database is closed
      // before the server opens the same file.
      tools::GameServerStore store(db);
      store.CreateAccount("sharer", "secret-words", "", false);
      store.CreateAccount("other", "other-words", "", false);
    }
    tools::GameServer::Options options;
    options.dbPath = db;
    server = std::make_unique<tools::GameServer>(options);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    // The port is read from the started server, so the address matches the one it listens on.
    GameServerAddress::SetBase("http://127.0.0.1:" + std::to_string(server->Port()));
    account = engine::GameObject::Create("Account")->AddComponent<AccountService>();
    // The signed-in state is set directly, without a log-in request. Name and password must match
    // the first account created above.
    account->SignedIn = true;
    account->AccountName = "sharer";
    account->Password = "secret-words";
    // The id the share is sent under; the success test finds it again as the stored level's
    // author.
    BackendSession::GetInstance().PlayFabId = "PF-SHARER";
  }

  // Edits a copy of the tiny layout under id, with a title, as the player's own user row.
  void EditOwn(const std::string& id) {
    MapLayoutRecord layout = TinyLayout();
    layout.levelId = id;
    // The quotes make the title one that needs care when it is escaped.
    layout.textKeyA = "A shared 'level'";
    auto* row = engine::Instantiate(menu->RowPrefab, menu->UserRowParent.Get());
    row->GetComponent<LevelButton>()->SetLayout(layout);
    // The row is entered before the editor opens, so tests can tell whether a share removed it or
    // left it.
    menu->UserRows.emplace_back(row);
    Edit(layout);
  }

  // The share's yes: the copy sent, then the frames run until the answer's message shows.
  bool ShareNow(PauseMenu* pause) {
    // Goes straight to the sending step, past the check and the question that RequestShare() puts
    // first. The result tells whether a message opened, not whether the share succeeded.
    pause->ShareLevel();
    return StepWhileTransferring(harness(), [&] { return dialog->IsOpen(); });
  }

  std::unique_ptr<tools::GameServer> server;
  AccountService* account = nullptr;
  FakePlatformBackend backend;
};

TEST_F(PauseMenuShareTest, TheCheckTextListsEachSetBitInTheFixedOrder) {
  // Each problem adds a line break and its own text, so a list is the heading followed by one line
  // per bit.
  const auto line = [](const char* key) { return "\n" + Localization::Get(key); };
  const std::string heading = Localization::Get(names::kCheckHeadingKey);
  struct Case {
    std::int32_t bits;
    std::string text;
  };
  // The order is not numeric: 0x20, 0x1 and 0x8 together list 0x8, 0x1, 0x20. Zero gives a text of
  // its own without the heading, and 0xFFF sets all twelve bits to show the whole order.
  const Case cases[] = {
      {0, Localization::Get(names::kCheckNoProblemKey)},
      {0x20, heading + line("pause.problem_0x20")},
      {0x20 | 0x1 | 0x8, heading + line("pause.problem_0x8") + line("pause.problem_0x1") + line("pause.problem_0x20")},
      {0x800 | 0x4 | 0x100 | 0x10,
       heading + line("pause.problem_0x4") + line("pause.problem_0x100") + line("pause.problem_0x10") +
           line("pause.problem_0x800")},
      {0xFFF, heading + line("pause.problem_0x8") + line("pause.problem_0x1") + line("pause.problem_0x2") +
                  line("pause.problem_0x4") + line("pause.problem_0x100") + line("pause.problem_0x200") +
                  line("pause.problem_0x10") + line("pause.problem_0x40") + line("pause.problem_0x80") +
                  line("pause.problem_0x400") + line("pause.problem_0x800") + line("pause.problem_0x20")},
  };
  for (const Case& c : cases) EXPECT_EQ(PauseMenu::CheckResultText(c.bits), c.text) << c.bits;
}

TEST_F(PauseMenuShareTest, TheShareBodyCarriesTheNineValuesInOrder) {
  MapLayoutRecord copy;
  copy.levelId = "lvl";
  copy.textKeyA = "It's \"mine\"";
  copy.textKeyB = "plain";
  // The ordered type keeps members as they stand in the text; the library's plain json type would
  // sort them by name and hide a wrong order.
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(PauseMenu::ShareBody(copy, "PF-1", "TEXT", ""));
  std::vector<std::string> order;
  for (auto it = ordered.begin(); it != ordered.end(); ++it) order.push_back(it.key());
  EXPECT_EQ(order, std::vector<std::string>(names::kShareMembers.begin(), names::kShareMembers.end()));
  EXPECT_TRUE(ordered["identity"].is_object());
  // The title must arrive escaped. The text holds both a single and a double quote, while the
  // description below has nothing to escape.
  EXPECT_EQ(ordered["title"], TextStyling::EscapeText(copy.textKeyA));
  EXPECT_EQ(ordered["description"], "plain");
  EXPECT_EQ(ordered["levelId"], "lvl");
  EXPECT_EQ(ordered["playerId"], "PF-1");
  EXPECT_EQ(ordered["layout"], "TEXT");
  EXPECT_EQ(ordered["thumbnail"], "");
  EXPECT_EQ(ordered["source"], 1);
  EXPECT_EQ(ordered["badge"], 0);
  // Three bytes fill four characters exactly; two bytes need one padding sign and a single byte
  // needs two.
  EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{'M', 'a', 'n'}), "TWFu");
  EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{'M', 'a'}), "TWE=");
  EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{'M'}), "TQ==");
}

TEST_F(PauseMenuShareTest, SavedShowsOnlyWhenTheCloudHoldsTheWrittenLayout) {
  // None registers no platform at all, Off registers one that takes no cloud requests, and On one
  // that stores them.
  enum class Cloud { None, Off, On };
  struct Case {
    const char* name;
    Cloud cloud;
    bool saved;
  };
  const Case cases[] = {
      {"no back-end", Cloud::None, false},
      {"a back-end with its cloud off", Cloud::Off, false},
      {"a back-end with its cloud on", Cloud::On, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlatformServices::Reset();
    // Lives for one case only, so it has to be unregistered at the end of the loop body before it
    // goes out of scope.
    FakePlatformBackend cloud;
    cloud.takesCloudRequests = c.cloud == Cloud::On;
    if (c.cloud != Cloud::None) PlatformServices::Register(&cloud);
    EditOwn("saved-layout");
    PauseMenu* pause = Open();
    // Sets the mark whose clearing is checked below.
    LevelEditorController::Instance()->SetDirty();
    pause->SaveLayout();
    const std::vector<std::string> notices = NoticeTexts();
    ASSERT_FALSE(notices.empty());
    // The list runs from oldest to newest, so the last text is the one this save produced.
    EXPECT_EQ(notices.back(), Localization::Get(c.saved ? names::kSavedNoticeKey : names::kNotSavedNoticeKey));
    // A save that did not reach the cloud keeps the layout marked as changed, so the editor still
    // knows there is something to save.
    EXPECT_EQ(LevelEditorController::Instance()->IsDirty(), !c.saved);
    if (c.cloud == Cloud::On) {
      // The stored text is parsed back, to check what the cloud holds and not just that a write
      // was made.
      const MapLayoutRecord stored =
          engine::JsonUtility::FromJson<MapLayoutRecord>(cloud.cloudTexts.at("saved-layout.json"));
      EXPECT_EQ(stored.levelId, "saved-layout");
      EXPECT_EQ(stored.content.tiles.size(), PauseMenu::BuildEditedLayoutCopy().content.tiles.size());
    }
    pause->Resume();
    // Leaves the editor, so the next case enters it afresh from the title under the same id.
    Run(PauseMenu::QuitToTitleRoutine());
    PlatformServices::Reset();
  }
}

TEST_F(PauseMenuShareTest, ASuccessfulShareReturnsToTheTitleWithoutTheRowAndTheLevelIsServed) {
  StartServer();
  PlatformServices::Register(&backend);
  EditOwn("shared-own");
  ProgressStore* progress = engine::GameObject::Create("Progress")->AddComponent<ProgressStore>();
  // Gives the share a best score to remove; the key pairs the level id with 0.
  progress->Data.bestResults[{"shared-own", 0}] = BestResult{};
  PauseMenu* pause = Open();
  // A goal that needs no boost building: only the missing thumbnail is left, which still shares.
  SessionController::Instance()->editedLayout.goalType = 1;
  // The whole problem value must match: with another bit set, RequestShare() would stop after the
  // problem text, as the blocked-share test shows.
  ASSERT_EQ(LevelEditorController::CheckLevel(), names::kShareableProblem);
  const MapLayoutRecord onScreen = PauseMenu::BuildEditedLayoutCopy();
  // The dialog is used three times in this test: the problem text, the question, then the server's
  // answer. Confirming each one leads to the next step.
  pause->RequestShare();
  // One problem line, then the question.
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->messageText->GetText(), PauseMenu::CheckResultText(names::kShareableProblem));
  StepFrames(2);
  dialog->OnFirstButton();
  StepFrames(2);
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->messageText->GetText(), Localization::Get(names::kShareQuestionKey));
  StepFrames(2);
  dialog->OnFirstButton();
  const std::string question = Localization::Get(names::kShareQuestionKey);
  // The question may still be open on the first frames, so an open dialog is not enough; its text
  // must also have changed.
  ASSERT_TRUE(StepWhileTransferring(harness(), [&] { return dialog->IsOpen() && dialog->messageText->GetText() != question; }));
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->messageText->GetText(), Localization::Get(names::kShareSuccessKey));
  // Counted before the message is confirmed, because that leads back to the title and the board
  // goes with the level.
  const std::size_t tilesAtShare = PauseMenu::BuildEditedLayoutCopy().content.tiles.size();
  // The stored layout keeps its flag; the shared copy has it cleared.
  EXPECT_EQ(SessionController::Instance()->editedLayout.thumbnailKeyEnabled, onScreen.thumbnailKeyEnabled);
  EXPECT_FALSE(progress->Data.bestResults.contains({"shared-own", 0}));
  // The cloud copy is deleted too, at least once; the exact number of calls is left open.
  EXPECT_GE(backend.CallCount("DeleteCloudFile:shared-own.json"), 1);
  // Confirming the success message is what starts the return to the title.
  dialog->OnFirstButton();
  // Right after the click the quit may not be running yet, so the session's end is waited for
  // along with it.
  TW_STEP_UNTIL(!PauseMenu::QuitToTitleRunning() && SessionController::Instance() == nullptr, 600);
  EXPECT_EQ(menu->CurrentPage(), MenuPage::UserPage);
  // A lookup that finds no row gives a layout with an empty id.
  EXPECT_EQ(menu->FindUserLayout("shared-own").levelId, "");

  // The server serves it as sent, the own flag cleared, the board as it was on screen.
  server->Stop();
  tools::GameServerStore store((harness().DataFolder() / "server.db").string());
  const auto level = store.FindSharedLevel("shared-own");
  ASSERT_TRUE(level.has_value());
  EXPECT_TRUE(level->thumbnail.empty());
  // The level is stored compressed; it is unpacked with the level store's own routine and then
  // parsed.
  const MapLayoutRecord served = engine::JsonUtility::FromJson<MapLayoutRecord>(
      LevelStore::Decompress(std::vector<std::uint8_t>(level->gzipLayout.begin(), level->gzipLayout.end())));
  EXPECT_FALSE(served.thumbnailKeyEnabled);
  EXPECT_EQ(served.levelId, "shared-own");
  EXPECT_EQ(served.content.tiles.size(), tilesAtShare) << onScreen.content.tiles.size();
  EXPECT_EQ(store.SharedLevelAuthor("shared-own"), std::optional<std::string>("PF-SHARER"));
}

TEST_F(PauseMenuShareTest, AnotherPlayersIdAndALostConnectionKeepThePauseMenuOpen) {
  StartServer();
  PlatformServices::Register(&backend);
  {
    tools::GameServerStore store((harness().DataFolder() / "server.db").string());
    // Puts a level under this id with a different author, PF-OTHER against the session's
    // PF-SHARER. Two bytes are enough as its layout, since the refusal turns on the author.
    store.StoreShare("taken-id", {{0x1F, 0x8B}, {}}, {"PF-OTHER", 1, false});
  }
  EditOwn("taken-id");
  PauseMenu* pause = Open();
  // The server is running and does answer here; the answer is a refusal.
  ASSERT_TRUE(ShareNow(pause));
  EXPECT_EQ(dialog->messageText->GetText(), Localization::Get(names::kShareFailureKey));
  // The message has to be closed first: ShareNow() waits for an open dialog, and one left open
  // would end the second wait at once.
  dialog->OnFirstButton();
  StepFrames(3);
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kMainView);
  // A refused share must not delete the player's own row, so the lookup still finds its id.
  EXPECT_NE(menu->FindUserLayout("taken-id").levelId, "");

  // No answer at all: the failure message (the connection notice comes with it).
  server->Stop();
  // The server is gone, yet a message must still open, or the player would be left waiting.
  ASSERT_TRUE(ShareNow(pause));
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kMainView);
  // The session is still there, so the failed share did not start a quit.
  EXPECT_NE(SessionController::Instance(), nullptr);
}

TEST_F(PauseMenuShareTest, WithoutABackEndLogInNothingIsSent) {
  PlatformServices::Register(&backend);
  EditOwn("not-sent");
  PauseMenu* pause = Open();
  // StartServer() was not called, so this test creates no signed-in account. The share must end
  // without a message and with the main view showing.
  pause->ShareLevel();
  StepFrames(10);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(PauseMenu::PauseView(), PauseMenu::kMainView);
}

TEST_F(PauseMenuShareTest, AThumbnailProblemWithAnotherOneBlocksTheShare) {
  StartServer();
  PlatformServices::Register(&backend);
  EditOwn("blocked-id");
  PauseMenu* pause = Open();
  // The tiny layout has no boost building and no thumbnail.
  ASSERT_EQ(LevelEditorController::CheckLevel(), 0x4 | 0x20);
  pause->RequestShare();
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->messageText->GetText(), PauseMenu::CheckResultText(0x4 | 0x20));
  StepFrames(2);
  dialog->OnFirstButton();
  StepFrames(3);
  // In the successful share the question opens at this point; here closing the problem text is the
  // end of it.
  EXPECT_FALSE(dialog->IsOpen());
  // The selection returns to the share button, so a player with a gamepad can go on from there.
  EXPECT_EQ(events->CurrentSelectedGameObject(), &pause->share.selectable->GetGameObject());
  server->Stop();
  tools::GameServerStore store((harness().DataFolder() / "server.db").string());
  // Read from the database itself: nothing was stored under this id.
  EXPECT_FALSE(store.FindSharedLevel("blocked-id").has_value());
}

TEST_F(PauseMenuShareTest, ANotReadyPlatformIsAskedToConnectBeforeAnythingElse) {
  PlatformServices::Register(&backend);
  EditOwn("connect-first");
  PauseMenu* pause = Open();
  // Switched off only now, so entering the editor ran with a ready platform and the request is the
  // first to meet the change.
  backend.ready = false;
  pause->RequestShare();
  // One connection attempt and no dialog: neither the problem text nor the question may come
  // before the platform is ready.
  EXPECT_EQ(backend.CallCount("Connect"), 1);
  EXPECT_FALSE(dialog->IsOpen());
}

}  // namespace
}  // namespace gamecore::testing
