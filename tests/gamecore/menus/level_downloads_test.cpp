// A community level end to end against the game server program's own service: the level added
// with its thumbnail downloads into a catalogue row and the details panel, is cached apart from
// the player's layouts, and becomes playable.
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdio>
#include <fstream>

#include "content/menus/title_menu.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"
#include "gamecore/foundation/coroutine_runner.h"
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
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width), 128);
  while (info.next_scanline < info.image_height) {
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&info, &line, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

class LevelDownloadsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const auto folder = harness().DataFolder();
    MapLayoutRecord layout = FrontEndMenu::BuildNewLayout();
    layout.levelId = "shared-1";
    layout.content.objects.clear();
    std::ofstream(folder / "shared.json") << engine::JsonUtility::ToJson(layout);
    std::ofstream(folder / "shared.jpg", std::ios::binary) << Jpeg(12, 8);
    std::string error;
    const std::string db = (folder / "server.db").string();
    ASSERT_TRUE(tools::GameServer::AddLevel(db, folder / "shared.json", folder / "shared.jpg", error)) << error;
    tools::GameServer::Options options;
    options.dbPath = db;
    server = std::make_unique<tools::GameServer>(options);
    ASSERT_TRUE(server->Start(error)) << error;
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
  ASSERT_TRUE(StepWhileTransferring(harness(), [this] { return backend.cloudBytes.count("shared-1.jpg") == 1; }));
  EXPECT_EQ(row->ThumbnailImage->GetSprite()->Size(), engine::Vector2(12.0f, 8.0f));

  LevelDetailsPanel* panel = menu->LevelListDetails.Get();
  panel->ShowCatalogueEntry(entry, row->ThumbnailImage->GetSprite());
  ASSERT_TRUE(StepWhileTransferring(harness(), [panel] { return !panel->IsBusy(); }));
  EXPECT_EQ(panel->Layout.levelId, "shared-1");
  EXPECT_TRUE(panel->IsShownLayoutPlayable());
  EXPECT_EQ(backend.WritesTo("catalogue-shared-1.json"), 1);

  // The cached level is no layout of the player's.
  menu->RequestUserLayouts();
  EXPECT_TRUE(menu->UserRows.empty());

  // Shown again, it comes from the cache without asking the server.
  panel->ShowCatalogueEntry(entry, nullptr);
  EXPECT_FALSE(panel->IsBusy());
  EXPECT_EQ(panel->Layout.levelId, "shared-1");
}

}  // namespace
}  // namespace gamecore::testing
