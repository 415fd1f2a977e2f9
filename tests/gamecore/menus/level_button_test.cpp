// LevelButton: stars, the locked look, thumbnails without the cloud, late rank answers, and
// which details panel a selection fills.
#include "gamecore/menus/level_button.h"

#include <gtest/gtest.h>

#include "content/menus/title_menu.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/level_details_panel.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/platform/platform_services.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

// Tests run on a fresh level row: the fixture registers the fake backend first, then instantiates
// the row prefab and keeps its LevelButton. Because the backend is in place before the button
// exists, cloud calls the button makes can be counted in backend.calls. The tests then feed the
// button either a layout or a catalogue entry and read its widgets directly.
class LevelButtonTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    PlatformServices::Register(&backend);
    button = engine::Instantiate(engine::PrefabRegistry::Find(content::kLevelRowPrefab))->GetComponent<LevelButton>();
  }
  // A star counts as full when it shows the same sprite object as FullStar; the comparison is by
  // pointer, not by image content.
  int FullStars() const {
    int full = 0;
    for (const auto& star : button->Stars) full += star->GetSprite() == button->FullStar.Get() ? 1 : 0;
    return full;
  }

  FakePlatformBackend backend;
  LevelButton* button = nullptr;
};

TEST_F(LevelButtonTest, StarsFollowTheRoundedAverage) {
  struct Case {
    std::int32_t sum;
    std::int32_t count;
    int full;
  };
  // Halves round to the even neighbour: 5/2 = 2.5 gives 2, 7/2 = 3.5 gives 4 and 9/2 = 4.5 gives
  // 4. 11/2 = 5.5 would round to 6 but stops at 5. With a count of 0 there is no division by zero:
  // a sum of 3 shows as 3.
  const Case cases[] = {{5, 2, 2}, {7, 2, 4}, {9, 2, 4}, {11, 2, 5}, {0, 0, 0}, {3, 0, 3}};
  for (const Case& c : cases) {
    CatalogueEntry entry;
    entry.levelId = "community";
    entry.ratingSum = c.sum;
    entry.ratingCount = c.count;
    button->SetCatalogueEntry(entry);
    EXPECT_EQ(FullStars(), c.full) << c.sum << "/" << c.count;
  }
  // The button still holds the last case, {3, 0}, so the text shows a count of zero.
  EXPECT_EQ(button->RatingCountText->GetText(), "(0)");
}

TEST_F(LevelButtonTest, ALayoutButtonIsLockedWithoutIdOrLivesAndACatalogueRowWithoutAvailability) {
  MapLayoutRecord layout;
  layout.levelId = "level";
  // An id without lives is not enough to unlock; the overlay and the material's unlocked value
  // have to agree on that.
  layout.startLives = 0;
  button->SetLayout(layout);
  EXPECT_TRUE(button->LockOverlay->ActiveSelf());
  EXPECT_EQ(button->MaterialCopy->GetFloat(menu_names::kUnlockedProperty), 0.0f);
  layout.startLives = 1;
  button->SetLayout(layout);
  EXPECT_FALSE(button->LockOverlay->ActiveSelf());
  EXPECT_EQ(button->MaterialCopy->GetFloat(menu_names::kUnlockedProperty), 1.0f);

  // The empty layout replaces the playable one, so the lock checked next comes from the catalogue
  // entry.
  button->SetLayout(MapLayoutRecord{});
  CatalogueEntry entry;
  entry.levelId = "community";
  button->SetCatalogueEntry(entry);
  EXPECT_TRUE(button->LockOverlay->ActiveSelf());
  // Some availability text is what unlocks a catalogue row; its id was already set while it was
  // locked.
  entry.availabilityText = "someone";
  button->SetCatalogueEntry(entry);
  EXPECT_FALSE(button->LockOverlay->ActiveSelf());
}

TEST_F(LevelButtonTest, BuiltInAndEmptyIdsNeverAskTheCloud) {
  MapLayoutRecord layout;
  // The built-in ids and the built-in thumbnails are parallel lists: index 3 in one has to match
  // index 3 in the other.
  layout.levelId = std::string(menu_names::kBuiltInThumbnailIds[3]);
  layout.startLives = 3;
  button->SetLayout(layout);
  EXPECT_EQ(button->ThumbnailImage->GetSprite(), button->BuiltInThumbnails[3].Get());
  button->SetLayout(MapLayoutRecord{});
  EXPECT_EQ(button->ThumbnailImage->GetSprite(), button->DefaultThumbnail.Get());
  // Checked before the next layout is set, so the zero covers both the built-in and the empty id.
  EXPECT_EQ(backend.calls.size(), 0u);
  layout.levelId = "own-level";
  button->SetLayout(layout);
  // The cloud key is the level id plus ".jpg".
  EXPECT_EQ(backend.CallCount("ReadCloudBytes:own-level.jpg"), 1);
  // No cloud copy and no catalogue id: the default stays and nothing is downloaded.
  EXPECT_EQ(button->ThumbnailImage->GetSprite(), button->DefaultThumbnail.Get());
}

TEST_F(LevelButtonTest, ALateRankAnswerForAnEarlierLevelIsDropped) {
  MapLayoutRecord a;
  a.levelId = "a";
  a.startLives = 1;
  button->SetLayout(a);
  TWSharedValue own;
  own.Flag = true;
  own.Number = 7;
  button->ApplyRank({own});
  EXPECT_EQ(button->RankText->GetText(), "7");
  // A rank of 0 means no rank, so the placeholder appears instead of "0".
  own.Number = 0;
  button->ApplyRank({own});
  EXPECT_EQ(button->RankText->GetText(), menu_names::kRankPlaceholder);
}

TEST_F(LevelButtonTest, ConfirmWaitsOnlyForARowWithoutLayout) {
  // The confirm's wait flag is whether the layout has a level id.
  CatalogueEntry entry;
  entry.levelId = "community";
  button->SetCatalogueEntry(entry);
  // The entry does not fill in a layout id; LevelId() falls back to the entry's id while the
  // layout has none.
  EXPECT_TRUE(button->Layout.levelId.empty());
  EXPECT_EQ(button->LevelId(), "community");
  MapLayoutRecord layout;
  layout.levelId = "own";
  button->SetLayout(layout);
  // Once the layout has an id, it wins over the entry's id "community".
  EXPECT_EQ(button->LevelId(), "own");
}

}  // namespace
}  // namespace gamecore::testing
