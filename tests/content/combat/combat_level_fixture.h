// A level made of the game's own content for the combat content tests: the asset registry and
// hub as the level and the boot chain fill them, the tile factory, map manager and deck as the
// level configures them, a notice feed and a recording sound pool. Boards are built through the
// map manager's load of saved tile records, the path a level and a resumed game take.
#pragma once

#include <string>
#include <vector>

#include "content/board/map_manager_prefabs.h"
#include "content/board/tile_deck_bundles.h"
#include "content/board/tile_factory_prefabs.h"
#include "content/combat/combat_assets.h"
#include "content/hud/dialog_ui.h"
#include "engine/core/game_object.h"
#include "gamecore/board/board_content.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/notice_feed.h"
#include "tests/gamecore/board/board_test_support.h"
#include "tests/gamecore/combat/combat_fixture.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace content::testing {

class CombatLevelTest : public gamecore::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    gamecore::testing::MakeEffectSurface();
    sfx = engine::GameObject::Create("Sfx")->AddComponent<gamecore::testing::FakeSfxPool>();
    // The game services' runner (restored goals) and sound hub.
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<gamecore::CoroutineRunner>();
    AssignCombatSounds(*services->AddComponent<gamecore::AssetReferenceHub>());
    noticeHolder = engine::GameObject::Create("Notices");
    BuildNoticeFeed()->noticeParent = noticeHolder;
    // Configured while dormant, as a scene builder does, then woken.
    engine::GameObject* level = engine::GameObject::Create("Level");
    level->SetActive(false);
    assets = level->AddComponent<gamecore::AssetRegistry>();
    AssignCombatAssets(*assets);
    factory = level->AddComponent<gamecore::TileFactory>();
    ConfigureTileFactory(*factory);
    map = level->AddComponent<gamecore::MapManager>();
    ConfigureMapManager(*map);
    deck = level->AddComponent<gamecore::TileDeck>();
    ConfigureTileDeck(*deck);
    level->SetActive(true);
    gamecore::XorShiftRandom::SetState(12345);  // a level's generator is seeded
    map->minX = -40;
    map->maxX = 400;
    map->minY = -40;
    map->maxY = 40;
  }

  // A saved tile of the kind at the cell, inactive, with six plain sides.
  static gamecore::TileSaveRecord Tile(int kind, gamecore::HexCell cell) {
    gamecore::TileSaveRecord record;
    record.kind = kind;
    record.x = cell.x;
    record.y = cell.y;
    record.edges.assign(6, gamecore::EdgeRecord{2, 0});
    return record;
  }
  static gamecore::TileSaveRecord Power(int kind, gamecore::HexCell cell) {
    gamecore::TileSaveRecord record = Tile(8, cell);
    record.power.kind = kind;
    return record;
  }
  static gamecore::TileSaveRecord Feature(int featureKind, gamecore::HexCell cell) {
    gamecore::TileSaveRecord record = Tile(1, cell);
    record.feature.captured = true;
    record.feature.featureKind = featureKind;
    record.feature.remainingUses = 5;
    record.feature.creaturesPerWave = 1;
    record.feature.hitPointFactor = 10.0f;
    record.feature.listenerValue = 1.0f;  // the modifiers' multiplier
    return record;
  }
  static gamecore::TileSaveRecord Building(int type, gamecore::HexCell cell, int level = 0, bool fired = false) {
    gamecore::TileSaveRecord record = Tile(6, cell);
    record.building = {fired, 10 * level + 20, type, "", level};
    return record;
  }

  // Loads the board and lets its tiles settle (spawn routines, relinking, restored goals).
  void Load(const gamecore::BoardContent& content) {
    map->LoadBoardContent(content);
    StepFrames(4);
  }

  gamecore::HexTile* TileAt(gamecore::HexCell cell) const { return gamecore::HexGridRegistry::TileAt(cell).Get(); }

  // An active tile laid at the cell and the placed-tile event for it.
  gamecore::HexTile* Place(gamecore::HexCell cell) {
    gamecore::HexTile* tile = gamecore::testing::MakeEdgedTile(cell, {2, 2, 2, 2, 2, 2}, true, 0.0f, "Placed");
    tile->kind = 2;
    gamecore::GameplayEventHub::TilePlaced().Raise(tile);
    return tile;
  }

  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    for (const gamecore::NoticeEntry* entry : noticeHolder->GetComponentsInChildren<gamecore::NoticeEntry>(true)) {
      texts.push_back(entry->text->GetText());
    }
    return texts;
  }

  gamecore::testing::FakeSfxPool* sfx = nullptr;
  engine::GameObject* noticeHolder = nullptr;
  gamecore::AssetRegistry* assets = nullptr;
  gamecore::TileFactory* factory = nullptr;
  gamecore::MapManager* map = nullptr;
  gamecore::TileDeck* deck = nullptr;
};

}  // namespace content::testing
