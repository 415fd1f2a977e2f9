// The title menu's level details panel.
#include "gamecore/menus/level_details_panel.h"

#include "engine/coro/waits.h"
#include "engine/core/log.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/board/map_layout_reader.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/text_styling.h"
#include "gamecore/hud/widgets/ui_string_constants.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/menu_downloads.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_request.h"
#include "gamecore/platform/leaderboard_service.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/widgets/source_platform_icons.h"

namespace gamecore {
namespace {

// Shows one level at a time and joins up to three separate answers about it: result rows, a cached
// layout and a downloaded one. ShowLayout has its layout at hand and only fetches rows.
// ShowCatalogueEntry empties Layout.levelId, fetches rows, and starts LoadCatalogueLayout, which
// reads the cloud and falls back to the server. Layout.levelId tells what is held and requestedId_
// what was last asked for; answers are checked against these before they change the panel. Rows of
// a catalogue level wait until its layout is held.
std::string ShownText(const std::string& field) {
  if (!field.empty()) {
    std::string localized = Localization::Get(field);
    if (!localized.empty()) return localized;
  }
  return field;
}

// The pattern comes from the localized texts, so a translation with broken placeholders can make
// Format throw. The bare creator name is shown then, and the rest of the panel is still filled.
std::string TitleLineFor(const std::string& creator) {
  try {
    return CompositeFormat::Format(Localization::Get(menu_names::kTitleLineKey),
                                   {FormatArg(UiStringConstants::TextC), FormatArg(creator)});
  } catch (const FormatError&) {
    return creator;
  }
}

// Compares whole values, not bits: 8 and 32 match, but their sum 40 does not and gets the second
// icon.
bool IsFirstIconSource(std::int32_t flag) {
  return flag == 8 || flag == 32 || flag == 128 || flag == 1024 || flag == 2048;
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* live = text.Get()) live->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

}  // namespace

// Accepts every id, the empty one included, which is why IsPlayable tests for an empty id itself.
bool LevelDetailsPanel::IsLevelAvailable(const std::string&) { return true; }

// An id with startLives 3 is playable; the same id with 0 lives is not, nor is a record without an
// id, whatever its lives.
bool LevelDetailsPanel::IsPlayable(const MapLayoutRecord& layout) {
  return IsLevelAvailable(layout.levelId) && layout.startLives > 0 && !layout.levelId.empty();
}

bool LevelDetailsPanel::HasAvailabilityText(const CatalogueEntry& entry) { return !entry.availabilityText.empty(); }

// The cloud read and both cloud writes take their name from here, so a change to the prefix or the
// name leaves layouts cached earlier unfound.
std::optional<std::string> LevelDetailsPanel::CacheNameFor(const std::string& levelId) {
  std::optional<std::string> name = LayoutNames::NameFor(levelId, LayoutFile::Layout);
  if (!name) return std::nullopt;
  return std::string(menu_names::kCatalogueCachePrefix) + *name;
}

void LevelDetailsPanel::OnEnable() {
  EnsureMaterial();
  RefreshTexts();
  // The delegates are bound to this, so the subscriptions are kept in members for OnDisable to
  // drop.
  languageChanged_ =
      GlobalEvents::LanguageChanged().Subscribe(engine::Delegate<void()>::Member<&LevelDetailsPanel::RefreshTexts>(this));
  loggedIn_ = BackendSession::LoggedIn().Subscribe(engine::Delegate<void()>::Member<&LevelDetailsPanel::ShowCurrent>(this));
  // Starts from an empty record: it has no id, so the panel looks locked and no rows are fetched.
  ShowLayout(MapLayoutRecord{}, nullptr);
}

void LevelDetailsPanel::OnDisable() {
  languageChanged_ = engine::Subscription();
  loggedIn_ = engine::Subscription();
  if (engine::Material* copy = MaterialCopy.Get()) engine::Material::Destroy(copy);
  MaterialCopy.Reset();
}

void LevelDetailsPanel::RefreshTexts() {
  SetText(FirstLabel, Localization::Get(menu_names::kDetailsFirstLabelKey));
  SetText(SecondLabel, Localization::Get(menu_names::kDetailsSecondLabelKey));
}

// Runs on login, which can change the account name shown as creator, and fetches the rows again.
// ShowLayout gets a reference to its own Layout here, so it must not alter Layout before it has
// finished reading its argument. The null thumbnail keeps the current picture.
void LevelDetailsPanel::ShowCurrent() { ShowLayout(Layout, nullptr); }

void LevelDetailsPanel::EnsureMaterial() {
  if (MaterialCopy) return;
  engine::ui::Image* image = ThumbnailImage.Get();
  if (image == nullptr) return;
  engine::Material* copy = engine::Material::Instantiate(*image->GetMaterial());
  MaterialCopy = copy;
  image->SetMaterial(copy);
}

// Callers pass 1 for the unlocked look and 0 for the locked one. Without a thumbnail image there
// is no material and the call has no effect.
void LevelDetailsPanel::SetMaterialFloat(float value) {
  EnsureMaterial();
  if (engine::Material* material = MaterialCopy.Get()) material->SetFloat(menu_names::kUnlockedProperty, value);
}

void LevelDetailsPanel::SetLocked(bool locked) { SetActive(LockOverlay, locked); }

void LevelDetailsPanel::ClearRows() {
  for (const engine::Ref<RemoteEntryRow>& row : Rows) {
    if (RemoteEntryRow* live = row.Get()) live->Clear();
  }
}

// An average of 3 with five stars fills the first three. Each star is set to empty first, so none
// stays full from the previous level; when disabled, all are empty and hidden.
void LevelDetailsPanel::ShowStars(std::int32_t average, bool enabled) {
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    engine::ui::Image* star = Stars[i].Get();
    if (star == nullptr) continue;
    star->SetSprite(EmptyStar.Get());
    star->SetEnabled(enabled);
    if (enabled && average >= static_cast<std::int32_t>(i + 1)) star->SetSprite(FullStar.Get());
  }
}

void LevelDetailsPanel::ShowLayout(const MapLayoutRecord& layout, engine::ui::Sprite* thumbnail) {
  // Must come before FetchEntries, whose callback accepts rows only when their id equals
  // Layout.levelId.
  Layout = layout;
  if (engine::ui::Image* icon = SourceIcon.Get()) icon->SetEnabled(false);
  FrontEndMenu* menu = FrontEndMenu::Instance();
  const bool playable = IsPlayable(Layout);
  if (menu != nullptr) SetActive(menu->PlayMarker, menu->CurrentPage() == MenuPage::LevelListPage && playable);
  std::string creator = layout.extraRef;  // the sixth text: the creator
  // A layout that names no creator is credited to the current account; without an account service
  // the name stays empty.
  if (creator.empty()) {
    if (AccountService* account = AccountService::Instance()) creator = account->GetDisplayName();
  }
  SetText(TitleLine, TitleLineFor(creator));
  SetText(NameText, ShownText(layout.textKeyA));
  SetText(DescriptionText, ShownText(layout.textKeyB));
  SetLocked(!playable);
  if (thumbnail != nullptr) {
    if (engine::ui::Image* image = ThumbnailImage.Get()) image->SetSprite(thumbnail);
  }
  SetMaterialFloat(playable ? 1.0f : 0.0f);
  // The old level's rows go before the fetch starts, so they are not shown under the new level and
  // a quick answer is not wiped.
  ClearRows();
  SetActive(GapMarker, false);
  if (!layout.levelId.empty()) FetchEntries(layout.levelId, false);
  SetText(RatingCountText, std::string());
  if (engine::ui::Text* second = SecondLabel.Get()) second->SetEnabled(false);
  ShowStars(0, false);
}

void LevelDetailsPanel::ShowCatalogueEntry(const CatalogueEntry& entry, engine::ui::Sprite* thumbnail) {
  // Only the id is cleared; the other fields stay until a layout is stored. The empty id makes
  // IsPlayable false, keeps this level's rows waiting and lets HoldDownloaded store the coming
  // layout.
  Layout.levelId.clear();
  if (engine::ui::Image* icon = SourceIcon.Get()) {
    if (SourcePlatformIcons* icons = SourcePlatformIcons::Instance()) {
      icon->SetSprite(IsFirstIconSource(entry.sourceFlag) ? icons->First.Get() : icons->Second.Get());
    }
    icon->SetEnabled(true);
  }
  FrontEndMenu* menu = FrontEndMenu::Instance();
  if (menu != nullptr) {
    // The id was just cleared, so this turns the marker off; RefreshPlayState can turn it on once
    // the layout has arrived.
    SetActive(menu->PlayMarker, menu->CurrentPage() == MenuPage::LevelListPage && IsPlayable(Layout));
  }
  SetText(TitleLine, TitleLineFor(TextStyling::UnescapeText(entry.availabilityText)));
  SetText(NameText, ShownText(entry.titleText));
  SetText(DescriptionText, ShownText(entry.descriptionText));
  // With no layout held yet, the availability text alone decides: an entry that has one looks
  // unlocked during loading.
  const bool locked = !IsPlayable(Layout) && entry.availabilityText.empty();
  SetLocked(locked);
  if (thumbnail != nullptr) {
    if (engine::ui::Image* image = ThumbnailImage.Get()) image->SetSprite(thumbnail);
  }
  SetMaterialFloat(locked ? 0.0f : 1.0f);
  ClearRows();
  if (!entry.levelId.empty()) FetchEntries(entry.levelId, true);
  if (engine::ui::Text* second = SecondLabel.Get()) second->SetEnabled(true);
  ShowStars(RoundedRatio(entry.ratingSum, entry.ratingCount), true);
  SetText(RatingCountText, std::string(menu_names::kRatingCountBefore) + IntStringCache::ToText(entry.ratingCount) +
                               menu_names::kRatingCountAfter);
  // Called for an empty id as well: requestedId_ then becomes empty, so a pending layout answer
  // for the previous level is dropped, and Busy is cleared.
  LoadCatalogueLayout(entry.levelId);
}

// Rows of a plain layout can be checked at once, as its id is already in Layout. Rows of a
// catalogue level may arrive before its layout, so they go through a routine that waits for it.
void LevelDetailsPanel::FetchEntries(const std::string& levelId, bool catalogue) {
  LeaderboardService* service = LeaderboardService::Instance();
  if (service == nullptr) return;
  const engine::Ref<LevelDetailsPanel> self(this);
  if (catalogue) {
    service->StartFetch(levelId, 3, [self, levelId](const std::vector<TWSharedValue>& list) {
      if (self) CoroutineRunner::Run(EntriesWhenReadyRoutine(self, levelId, list));
    });
  } else {
    service->StartFetch(levelId, 3, [self, levelId](const std::vector<TWSharedValue>& list) {
      if (LevelDetailsPanel* panel = self.Get()) panel->OnLayoutEntriesFetched(levelId, list);
    });
  }
}

void LevelDetailsPanel::OnLayoutEntriesFetched(const std::string& levelId, const std::vector<TWSharedValue>& list) {
  if (Layout.levelId == levelId) ShowEntries(list);
}

namespace {
struct HoldsNoLevel {
  engine::Ref<LevelDetailsPanel> panel;
  std::string levelId;
  // Waits while the panel holds no level id and still waits for this level's layout.
  bool operator()() const {
    const LevelDetailsPanel* live = panel.Get();
    return live != nullptr && live->Layout.levelId.empty() && live->RequestedLevelId() == levelId;
  }
};
}  // namespace

// The id and the list are taken by value because the routine outlives the callback that starts it.
engine::Coroutine LevelDetailsPanel::EntriesWhenReadyRoutine(engine::Ref<LevelDetailsPanel> panel, std::string levelId,
                                                             std::vector<TWSharedValue> list) {
  const HoldsNoLevel holdsNoLevel{panel, levelId};
  // Ends when the panel is gone, holds some level, or has asked for another one. A failed download
  // is none of these, so the rows then stay hidden.
  co_await engine::WaitWhile(holdsNoLevel);
  LevelDetailsPanel* live = panel.Get();
  // The wait can end for reasons other than this level's layout arriving, so the id is checked
  // again.
  if (live != nullptr && live->Layout.levelId == levelId) live->ShowEntries(list);
}

// Rows beyond the list are cleared and entries beyond the rows are ignored: with five rows and
// three entries, rows 0 to 2 are filled and 3 and 4 cleared. The gap marker shows for exactly four
// entries.
void LevelDetailsPanel::ShowEntries(const std::vector<TWSharedValue>& list) {
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    RemoteEntryRow* row = Rows[i].Get();
    if (row == nullptr) continue;
    if (i < list.size()) {
      row->Show(list[i]);
    } else {
      row->Clear();
    }
  }
  SetActive(GapMarker, list.size() == 4);
}

void LevelDetailsPanel::LoadCatalogueLayout(const std::string& levelId) {
  // Stays true until the cloud answer or the download clears it. The early returns below start no
  // request, so they must clear it themselves.
  Busy = true;
  requestedId_ = levelId;
  if (levelId.empty()) {  // nothing to read or download
    Busy = false;
    return;
  }
  const std::optional<std::string> name = CacheNameFor(levelId);
  if (!name) {
    Busy = false;
    return;
  }
  const engine::Ref<LevelDetailsPanel> self(this);
  PlatformServices::ReadCloudText(*name, [self, levelId](const std::optional<std::string>& text) {
    if (LevelDetailsPanel* panel = self.Get()) panel->OnCatalogueLayoutText(levelId, text);
  });
}

void LevelDetailsPanel::HoldDownloaded(const std::string& levelId, MapLayoutRecord layout) {
  // A layout row shown meanwhile keeps its place.
  if (!Layout.levelId.empty() && Layout.levelId != levelId) return;
  Layout = std::move(layout);
}

void LevelDetailsPanel::OnCatalogueLayoutText(const std::string& levelId, const std::optional<std::string>& text) {
  // Busy is left as it is, since it now belongs to the newer request.
  if (levelId != requestedId_) return;  // an earlier request: the panel waits for another level
  if (text && !text->empty()) {
    const std::optional<std::string> name = CacheNameFor(levelId);
    std::optional<MapLayoutReader::Result> read = MapLayoutReader::Read(*text, name.value_or(levelId));
    if (read) {
      // An upgraded layout is written back in its new form, so later reads can skip the upgrade.
      // This must come before the next call, which moves the layout away.
      if (read->upgraded && name) PlatformServices::WriteCloudText(*name, engine::JsonUtility::ToJson(read->layout));
      HoldDownloaded(levelId, std::move(read->layout));
    }
    Busy = false;
    RefreshPlayState();
    return;
  }
  // Nothing usable in the cloud: Busy stays true and passes to the download routine.
  StartCoroutine(LayoutDownloadRoutine(levelId));
}

engine::Coroutine LevelDetailsPanel::LayoutDownloadRoutine(std::string levelId) {
  auto answer = std::make_shared<GameServerAnswer>();
  co_await GameServerRequest::Post(MenuDownloads::kLayoutPath, MenuDownloads::LevelBody(levelId), answer);
  ConnectionLostNotice::ApplyRule(answer->code);
  if (levelId != requestedId_) co_return;  // another level was asked for since; its answer clears busy
  // Cleared before the checks below, so a failed or unreadable answer does not leave the panel
  // busy.
  Busy = false;
  if (answer->code != 200 || answer->text.empty()) co_return;
  const std::optional<std::string> layoutText = MenuDownloads::DecodeLayout(answer->text, levelId);
  if (!layoutText) co_return;
  const std::optional<std::string> name = CacheNameFor(levelId);
  std::optional<MapLayoutReader::Result> read = MapLayoutReader::Read(*layoutText, name.value_or(levelId));
  if (!read) co_return;  // never cached: a text that does not read as a layout
  // Stores the text as downloaded; if the reader had to upgrade it, the next cloud read writes the
  // new form. It is cached even when HoldDownloaded then keeps another level.
  if (name) PlatformServices::WriteCloudText(*name, *layoutText);
  HoldDownloaded(levelId, std::move(read->layout));
  RefreshPlayState();
}

// Called after a layout answer, when Layout may have changed, to bring the play marker and the
// lock overlay in line with it.
void LevelDetailsPanel::RefreshPlayState() {
  const bool playable = IsPlayable(Layout);
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) {
    SetActive(menu->PlayMarker, menu->CurrentPage() == MenuPage::LevelListPage && playable);
  }
  SetLocked(!playable);
}

}  // namespace gamecore
