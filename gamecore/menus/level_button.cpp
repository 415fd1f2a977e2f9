// The title menu's level buttons.
#include "gamecore/menus/level_button.h"

#include "engine/core/log.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/menus/level_details_panel.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/menu_downloads.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_request.h"
#include "gamecore/platform/leaderboard_service.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {

// Fills a level tile and keeps it in step with answers that arrive later. SetLayout and
// SetCatalogueEntry store their record first and then start the thumbnail and rank requests, since
// these take the level from LevelId(). A thumbnail is sought among the built-in sprites, then in
// the cloud, then, for a catalogue entry, on the game server, whose image is written back to the
// cloud. The callbacks hold a Ref and a copy of the id, and leave alone a tile that is gone or has
// moved to another level.
void LevelButton::Awake() { EnsureMaterial(); }
void LevelButton::OnDestroy() { ReleaseMaterial(); }

std::string LevelButton::LevelId() const { return Layout.levelId.empty() ? Entry.levelId : Layout.levelId; }

// Either condition unlocks the tile: a playable layout, or a catalogue entry with availability
// text. An entry with text is therefore unlocked even while Layout is empty.
bool LevelButton::IsLocked() const {
  return !LevelDetailsPanel::IsPlayable(Layout) && Entry.availabilityText.empty();
}

// Puts the placeholder in at once, so the previous level's rank is not shown while RequestRank
// waits. The two setters handle the star images themselves.
void LevelButton::ResetRankAndStars() {
  if (engine::ui::Text* rank = RankText.Get()) rank->SetText(menu_names::kRankPlaceholder);
}

void LevelButton::SetLayout(const MapLayoutRecord& layout) {
  Layout = layout;
  ResetRankAndStars();
  if (engine::ui::Text* count = RatingCountText.Get()) count->SetText(std::string());
  if (engine::GameObject* badge = Badge.Get()) badge->SetActive(false);
  for (const engine::Ref<engine::ui::Image>& star : Stars) {
    if (engine::ui::Image* image = star.Get()) {
      image->SetSprite(EmptyStar.Get());
      image->SetEnabled(false);
    }
  }
  // Selected is true only between OnSelected and OnDeselected, so an unselected tile that gets a
  // new record leaves the panel alone.
  if (Selected) ShowOnDetails(false);
  LoadThumbnail();
  RequestRank();
  RefreshState();
}

void LevelButton::SetCatalogueEntry(const CatalogueEntry& entry) {
  Entry = entry;
  ResetRankAndStars();
  if (engine::ui::Text* count = RatingCountText.Get()) {
    count->SetText(std::string(menu_names::kRatingCountBefore) + IntStringCache::ToText(entry.ratingCount) +
                   menu_names::kRatingCountAfter);
  }
  if (engine::GameObject* badge = Badge.Get()) badge->SetActive(entry.badge);
  const std::int32_t average = RoundedRatio(entry.ratingSum, entry.ratingCount);
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    if (engine::ui::Image* image = Stars[i].Get()) {
      // Star i stands for the value i + 1: an average of 3 fills indexes 0 to 2, and index 3 stays
      // empty because 3 < 4.
      image->SetSprite(average < static_cast<std::int32_t>(i + 1) ? EmptyStar.Get() : FullStar.Get());
    }
  }
  if (Selected) ShowOnDetails(true);
  LoadThumbnail();
  RequestRank();
  RefreshState();
}

void LevelButton::ShowOnDetails(bool catalogue) {
  FrontEndMenu* menu = FrontEndMenu::Instance();
  if (menu == nullptr) return;
  LevelDetailsPanel* panel = menu->CurrentPage() == MenuPage::LevelListPage ? menu->LevelListDetails.Get()
                                                                            : menu->UserDetails.Get();
  if (panel == nullptr) return;
  // May be null; the panel then keeps the picture it has.
  engine::ui::Sprite* sprite = ThumbnailImage ? ThumbnailImage->GetSprite() : nullptr;
  if (catalogue) {
    panel->ShowCatalogueEntry(Entry, sprite);
  } else {
    panel->ShowLayout(Layout, sprite);
  }
}

void LevelButton::RequestRank() {
  const std::string levelId = LevelId();
  if (levelId.empty()) return;
  LeaderboardService* service = LeaderboardService::Instance();
  if (service == nullptr) return;
  // The answer may come after the tile is destroyed, so the callback holds a Ref to test instead
  // of a bare this.
  const engine::Ref<LevelButton> self(this);
  service->StartFetch(levelId, 1, [self, levelId](const std::vector<TWSharedValue>& list) {
    LevelButton* button = self.Get();
    if (button == nullptr || button->LevelId() != levelId) return;  // a late answer for an earlier level
    button->ApplyRank(list);
  });
}

// Shows the first entry that has Flag set and a number other than 0. For (unset, 4), (set, 0),
// (set, 7) the text becomes 7; an empty list or one without a match gives the placeholder.
void LevelButton::ApplyRank(const std::vector<TWSharedValue>& list) {
  engine::ui::Text* rank = RankText.Get();
  if (rank == nullptr) return;
  for (const TWSharedValue& entry : list) {
    if (entry.Flag && entry.Number != 0) {
      rank->SetText(IntStringCache::ToText(entry.Number));
      return;
    }
  }
  rank->SetText(menu_names::kRankPlaceholder);
}

void LevelButton::LoadThumbnail() {
  engine::ui::Image* image = ThumbnailImage.Get();
  const std::string levelId = LevelId();
  if (levelId.empty()) {
    if (image != nullptr) image->SetSprite(DefaultThumbnail.Get());
    return;
  }
  // The i-th id belongs to the i-th sprite, so the id list must not grow beyond the 18 slots of
  // BuiltInThumbnails. A match ends here without a cloud read.
  for (std::size_t i = 0; i < menu_names::kBuiltInThumbnailIds.size(); ++i) {
    if (levelId == menu_names::kBuiltInThumbnailIds[i]) {
      if (image != nullptr) image->SetSprite(BuiltInThumbnails[i].Get());
      return;
    }
  }
  // Without a cloud name there is nothing to read, and the download is not tried either, as it
  // starts only from the read's callback.
  const std::optional<std::string> name = LayoutNames::NameFor(levelId, LayoutFile::Thumbnail);
  if (!name) {
    if (image != nullptr) image->SetSprite(DefaultThumbnail.Get());
    return;
  }
  const engine::Ref<LevelButton> self(this);
  PlatformServices::ReadCloudBytes(*name, [self, levelId](const std::optional<std::vector<std::uint8_t>>& bytes) {
    LevelButton* button = self.Get();
    if (button == nullptr || button->LevelId() != levelId) return;
    button->OnThumbnailBytes(bytes);
  });
}

void LevelButton::OnThumbnailBytes(const std::optional<std::vector<std::uint8_t>>& bytes) {
  engine::ui::Image* image = ThumbnailImage.Get();
  if (bytes) {
    if (image != nullptr) image->SetSprite(LoadSprite(*bytes));
    return;
  }
  // The default picture stands in during the download and stays if the download fails.
  if (image != nullptr) image->SetSprite(DefaultThumbnail.Get());
  // A layout button has no catalogue id: nothing on the server to ask for.
  if (Entry.levelId.empty()) return;
  CoroutineRunner::Run(ThumbnailDownloadRoutine(engine::Ref<LevelButton>(this)));
}

// Static and given a Ref, so no bare this is kept across the wait. A tile that is gone by then
// misses only its image; the bytes still go to the cloud.
engine::Coroutine LevelButton::ThumbnailDownloadRoutine(engine::Ref<LevelButton> button) {
  LevelButton* start = button.Get();
  if (start == nullptr) co_return;
  // Copied before the wait, because the tile may be given another entry meanwhile; the check after
  // the wait compares against this copy.
  const std::string levelId = start->Entry.levelId;
  auto answer = std::make_shared<GameServerAnswer>();
  co_await GameServerRequest::Post(MenuDownloads::kThumbnailPath, MenuDownloads::LevelBody(levelId), answer);
  // Comes before the code test so that failed answers reach the rule too.
  ConnectionLostNotice::ApplyRule(answer->code);
  if (answer->code != 200 || answer->text.empty()) co_return;
  const std::optional<std::vector<std::uint8_t>> bytes = MenuDownloads::DecodeThumbnail(answer->text, levelId);
  if (!bytes) co_return;
  LevelButton* live = button.Get();
  if (live != nullptr && live->Entry.levelId == levelId) {
    if (engine::ui::Image* image = live->ThumbnailImage.Get()) image->SetSprite(LoadSprite(*bytes));
  }
  if (const std::optional<std::string> name = LayoutNames::NameFor(levelId, LayoutFile::Thumbnail)) {
    PlatformServices::WriteCloudBytes(*name, *bytes);
  }
}

engine::ui::Sprite* LevelButton::LoadSprite(const std::vector<std::uint8_t>& bytes) {
  engine::ui::Sprite* sprite = engine::ui::Sprite::Create("thumbnail");
  sprite->SetSize(engine::Vector2(2.0f, 2.0f));
  if (const std::optional<engine::Vector2> size = MenuDownloads::ImageSize(bytes)) sprite->SetSize(*size);
  return sprite;
}

void LevelButton::RefreshState() {
  const bool locked = IsLocked();
  if (engine::GameObject* overlay = LockOverlay.Get()) overlay->SetActive(locked);
  // Does nothing when the copy exists, so RefreshState does not depend on Awake having made it.
  EnsureMaterial();
  if (engine::Material* material = MaterialCopy.Get()) material->SetFloat(menu_names::kUnlockedProperty, locked ? 0.0f : 1.0f);
  if (engine::ui::Image* image = ThumbnailImage.Get()) {
    image->SetEnabled(false);
    // The image ends up enabled whatever its state was before.
    image->SetEnabled(true);
  }
}

// Gives the tile its own material, so setting the unlocked property does not change other images
// that use the same one. Without a thumbnail image no copy is made, and the next call tries again.
// ReleaseMaterial destroys the copy.
void LevelButton::EnsureMaterial() {
  if (MaterialCopy) return;
  engine::ui::Image* image = ThumbnailImage.Get();
  if (image == nullptr) return;
  engine::Material* copy = engine::Material::Instantiate(*image->GetMaterial());
  MaterialCopy = copy;
  image->SetMaterial(copy);
}

void LevelButton::ReleaseMaterial() {
  if (engine::Material* copy = MaterialCopy.Get()) engine::Material::Destroy(copy);
  MaterialCopy.Reset();
}

void LevelButton::Confirm() {
  // An empty layout id marks a tile that stands for a catalogue entry; OnSelected uses the same
  // test to choose what the panel shows.
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) menu->OnLevelButtonConfirmed(Layout.levelId.empty());
}

void LevelButton::OnSelected() {
  if (engine::GameObject* highlight = Highlight.Get()) highlight->SetActive(true);
  Selected = true;
  ShowOnDetails(Layout.levelId.empty());
}

// The panel keeps its contents; clearing Selected only stops later records of this tile from
// reaching it.
void LevelButton::OnDeselected() {
  if (engine::GameObject* highlight = Highlight.Get()) highlight->SetActive(false);
  Selected = false;
}

}  // namespace gamecore
