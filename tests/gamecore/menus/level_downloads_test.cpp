// Community levels end to end against the game server program's own service: the level added
// with its thumbnail downloads into a catalogue row and the details panel, is cached apart from
// the player's layouts, and becomes playable; after a log-in the catalogue lists the added levels
// in share and rating order, and a confirmed row waits for its layout, then plays.
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdio>
#include <fstream>

#include "content/menus/title_menu.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/game_server_body.h"
#include "gamecore/platform/game_server_request.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/level_details_panel.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/platform_services.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"
#include "tools/game_server/game_server.h"

namespace gamecore::testing {
namespace {

// A small grey JPEG image of width x height.
std::string Jpeg(int width, int height) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  // The error manager has to be attached before jpeg_create_compress, because libjpeg reports
  // failures through it from that call on.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the output itself, and the caller has to free
  // it.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 1;
  // The colour space has to be set before jpeg_set_defaults, which derives its settings from it.
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  // One mid-grey row serves the whole image, as the lines are identical.
  std::vector<unsigned char> row(static_cast<std::size_t>(width), 128);
  // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
  while (info.next_scanline < info.image_height) {
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  // Finishing writes the remaining bytes and settles buffer and size, so the copy is made after
  // it. Destroying the compressor does not release the output buffer.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

// Runs the real game server on a database in the test's data folder, holding three levels, while
// the player's cloud stays a fake. Levels are added before the server starts, and the menu is
// built last, when address, backend, coroutine runner and event system are in place.
class LevelDownloadsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const auto folder = harness().DataFolder();
    MapLayoutRecord layout = FrontEndMenu::BuildNewLayout();
    layout.levelId = "shared-1";
    layout.content.objects.clear();
    std::ofstream(folder / "shared.json") << engine::JsonUtility::ToJson(layout);
    // The unequal sides, 12 by 8, let a test recognise this image by its size.
    std::ofstream(folder / "shared.jpg", std::ios::binary) << Jpeg(12, 8);
    std::string error;
    const std::string db = (folder / "server.db").string();
    ASSERT_TRUE(tools::GameServer::AddLevel(db, folder / "shared.json", folder / "shared.jpg", error)) << error;
    // Two more, shared later: the player's own and a badged one.
    for (const auto& [id, author, badge] : {std::tuple{"shared-2", "me", false}, std::tuple{"shared-3", "other", true}}) {
      layout.levelId = id;
      // This text comes back as the title of the catalogue entry.
      layout.textKeyA = std::string("Level ") + id;
      std::ofstream(folder / (std::string(id) + ".json")) << engine::JsonUtility::ToJson(layout);
      ASSERT_TRUE(tools::GameServer::AddLevel(db, folder / (std::string(id) + ".json"), folder / "shared.jpg",
                                              {author, 1, badge}, error))
          << error;
    }
    tools::GameServer::Options options;
    options.dbPath = db;
    server = std::make_unique<tools::GameServer>(options);
    ASSERT_TRUE(server->Start(error)) << error;
    // The port is read from the running server, so this has to follow Start.
    GameServerAddress::SetBase("http://127.0.0.1:" + std::to_string(server->Port()));
    PlatformServices::Register(&backend);
    engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    engine::GameObject::Create("Events")->AddComponent<engine::ui::EventSystem>();
    {
      engine::Runtime::BuildScope build;
      menu = content::BuildTitleMenu(nullptr);
    }
    StepFrames(2);
  }
  void TearDown() override {
    PlatformServices::Reset();
    GameTest::TearDown();
    // The server goes last, after the base fixture has shut down the game that may still be
    // talking to it.
    server.reset();
  }

  std::unique_ptr<tools::GameServer> server;
  FakePlatformBackend backend;
  FrontEndMenu* menu = nullptr;
};

TEST_F(LevelDownloadsTest, AnAddedLevelDownloadsCachesApartAndBecomesPlayable) {
  CatalogueEntry entry;
  entry.levelId = "shared-1";
  entry.availabilityText = "maker";
  LevelButton* row =
      engine::Instantiate(menu->RowPrefab, menu->ViewContainers[2].Get())->GetComponent<LevelButton>();
  row->SetCatalogueEntry(entry);
  // The thumbnail's appearance in the fake cloud marks the end of the download: it was fetched
  // from the server and stored under the level's id.
  ASSERT_TRUE(StepWhileTransferring(harness(), [this] { return backend.cloudBytes.count("shared-1.jpg") == 1; }));
  // 12 by 8 is the size of the generated JPEG, so the row shows the decoded download and not its
  // default picture.
  EXPECT_EQ(row->ThumbnailImage->GetSprite()->Size(), engine::Vector2(12.0f, 8.0f));

  LevelDetailsPanel* panel = menu->LevelListDetails.Get();
  panel->ShowCatalogueEntry(entry, row->ThumbnailImage->GetSprite());
  ASSERT_TRUE(StepWhileTransferring(harness(), [panel] { return !panel->IsBusy(); }));
  EXPECT_EQ(panel->Layout.levelId, "shared-1");
  EXPECT_TRUE(panel->IsShownLayoutPlayable());
  // One write under the prefixed name: this is the copy that the last part of the test reads back.
  EXPECT_EQ(backend.WritesTo("catalogue-shared-1.json"), 1);

  // The cached level is no layout of the player's.
  menu->RequestUserLayouts();
  EXPECT_TRUE(menu->UserRows.empty());

  // Shown again, it comes from the cache without asking the server.
  panel->ShowCatalogueEntry(entry, nullptr);
  // Checked without stepping a frame; a server request would still leave the panel busy here.
  EXPECT_FALSE(panel->IsBusy());
  EXPECT_EQ(panel->Layout.levelId, "shared-1");
}

// Keeps the order of the rows, since the tests compare whole sequences. The rows have to be alive
// and carry a LevelButton; there is no check for null.
std::vector<std::string> IdsOf(const std::vector<engine::Ref<engine::GameObject>>& rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row->GetComponent<LevelButton>()->Entry.levelId);
  return ids;
}

TEST_F(LevelDownloadsTest, AfterALogInTheCatalogueListsTheLevelsAndAConfirmedRowPlaysOnceDownloaded) {
  engine::GameObject* services = engine::GameObject::Create("Services");
  services->AddComponent<GameManager>();
  LevelStore* levels = services->AddComponent<LevelStore>();
  StepFrames(1);
  // Gives the level store one record and makes it the current one, so the index is valid when the
  // game start is asked for later.
  levels->records.assign(1, LevelRecord{});
  levels->currentIndex = 0;

  // Grades through the game's own rating request: shared-1 two threes, shared-2 one one.
  for (const auto& [level, player, grade] : {std::tuple{"shared-1", "p1", 3}, std::tuple{"shared-1", "p2", 3},
                                            std::tuple{"shared-2", "p1", 1}}) {
    // The answer is shared with the request coroutine, which fills it while the frames are
    // stepped.
    auto answer = std::make_shared<GameServerAnswer>();
    const std::string body = GameServerBody().Text("levelId", level).Text("playFabId", player).Number("grade", grade).Encode();
    const auto handle = CoroutineRunner::Run(GameServerRequest::Post("/ratings/vote", body, answer));
    // Waits for one vote to finish before sending the next, so the grades are stored before the
    // catalogue is asked for. The averages are 6/2 = 3 for shared-1 and 1 for shared-2.
    ASSERT_TRUE(StepWhileTransferring(harness(), [handle] { return !handle->IsRunning(); }));
    ASSERT_EQ(answer->code, 200);
  }

  // Set before the event is raised, because the handlers may read it at once; it equals shared-2's
  // author, which puts that level into the own rows.
  BackendSession::GetInstance().PlayFabId = "me";
  BackendSession::LoggedIn().Raise();
  ASSERT_TRUE(StepWhileTransferring(harness(), [this] { return menu->RatingRows.size() == 3; }));
  // Share order runs from the newest to the oldest level.
  EXPECT_EQ(IdsOf(menu->OrderNumberRows), (std::vector<std::string>{"shared-3", "shared-2", "shared-1"}));
  // shared-3 comes first without a single grade; it is the badged level. Behind it the average of
  // 3 goes before the average of 1.
  EXPECT_EQ(IdsOf(menu->RatingRows), (std::vector<std::string>{"shared-3", "shared-1", "shared-2"}));
  EXPECT_EQ(IdsOf(menu->OwnRows), (std::vector<std::string>{"shared-2"}));
  EXPECT_EQ(menu->CatalogueEntries[1].titleText, "Level shared-2");
  menu->ShowRatingOrderList();
  StepFrames(1);
  EXPECT_EQ(IdsOf(menu->FullListRowObjects), (std::vector<std::string>{"shared-3", "shared-1", "shared-2"}));
  menu->ShowOrderNumberList();
  StepFrames(1);
  EXPECT_EQ(IdsOf(menu->FullListRowObjects), (std::vector<std::string>{"shared-3", "shared-2", "shared-1"}));

  // Confirming the selected row waits while the details panel downloads its layout.
  menu->ClickButton(static_cast<std::int32_t>(MenuPage::LevelListPage));
  // Index 2 is shared-1 because the share order was shown last; in the rating order the same index
  // would be shared-2.
  LevelButton* row = menu->FullListRowObjects[2]->GetComponent<LevelButton>();
  // Selecting the row is what fills the details panel. This level has not been cached in this
  // test, so the panel has to ask the server and is busy right away.
  engine::ui::EventSystem::Current()->SetSelectedGameObject(&row->GetGameObject());
  LevelDetailsPanel* panel = menu->LevelListDetails.Get();
  ASSERT_TRUE(panel->IsBusy());
  // Confirmed while the download is still running: the confirm has to be remembered, not carried
  // out or lost.
  row->Confirm();
  EXPECT_FALSE(FrontEndMenu::IsGameStarting());
  // Nothing is confirmed a second time; the start follows from the arriving layout alone.
  ASSERT_TRUE(StepWhileTransferring(harness(), [] { return FrontEndMenu::IsGameStarting(); }, 1.0 / 60.0));
  EXPECT_FALSE(panel->IsBusy());
  EXPECT_EQ(panel->Layout.levelId, "shared-1");  // the layout the start was given
}

}  // namespace
}  // namespace gamecore::testing
