// LevelDetailsPanel: the details of the level whose button is selected in the title menu:
// title line, name, description, thumbnail, a locked look, the level's first result rows and,
// for a catalogue level, its source icon, stars and rating count. A catalogue level arrives
// without its layout: the panel reads it from the cloud cache or downloads it and reports busy
// meanwhile. Also the playability tests the menu, the buttons and the results screen use.
//
// Late answers: the panel remembers the catalogue level it last asked a layout for; only that
// level's cache, download and entry answers act (and clear busy). A layout shown in between
// keeps its place: the answer then clears busy and changes nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/coro/coroutine.h"
#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "gamecore/board/map_layout_record.h"
#include "gamecore/menus/catalogue_entry.h"
#include "gamecore/menus/remote_entry_row.h"
#include "gamecore/presentation/components/tw_shared_value.h"

namespace gamecore {

class LevelDetailsPanel : public engine::Component {
 public:
  // A catalogue layout answer: gzip flag and the layout bytes as Base64.
  struct DownloadAnswer {
    std::int32_t compressed = 0;
    std::string data;
    static constexpr auto JsonFields() {
      using engine::JsonField;
      return std::tuple{JsonField{"compressed", &DownloadAnswer::compressed}, JsonField{"data", &DownloadAnswer::data}};
    }
  };

  engine::Ref<engine::ui::Text> TitleLine;
  engine::Ref<engine::ui::Text> NameText;
  engine::Ref<engine::ui::Image> ThumbnailImage;
  engine::Ref<engine::ui::Text> DescriptionText;
  engine::Ref<engine::ui::Text> FirstLabel;
  std::vector<engine::Ref<RemoteEntryRow>> Rows;
  engine::Ref<engine::ui::Text> SecondLabel;
  engine::Ref<engine::GameObject> GapMarker;
  engine::Ref<engine::GameObject> LockOverlay;
  engine::Ref<engine::ui::Text> RatingCountText;
  engine::Ref<engine::ui::Image> SourceIcon;
  std::vector<engine::Ref<engine::ui::Image>> Stars;
  engine::Ref<engine::ui::Sprite> EmptyStar;
  engine::Ref<engine::ui::Sprite> FullStar;
  MapLayoutRecord Layout;
  bool Busy = false;
  engine::Ref<engine::Material> MaterialCopy;

  void ShowLayout(const MapLayoutRecord& layout, engine::ui::Sprite* thumbnail);
  void ShowCatalogueEntry(const CatalogueEntry& entry, engine::ui::Sprite* thumbnail);
  void ShowCurrent();
  void RefreshTexts();
  MapLayoutRecord GetLayout() const { return Layout; }
  bool IsBusy() const { return Busy; }
  bool IsShownLayoutPlayable() const { return IsPlayable(Layout); }
  // The level the panel last asked a catalogue layout for.
  const std::string& RequestedLevelId() const { return requestedId_; }

  static bool IsPlayable(const MapLayoutRecord& layout);
  static bool IsLevelAvailable(const std::string& levelId);
  static bool HasAvailabilityText(const CatalogueEntry& entry);

  void ShowEntries(const std::vector<TWSharedValue>& list);
  void LoadCatalogueLayout(const std::string& levelId);
  void OnCatalogueLayoutText(const std::string& levelId, const std::optional<std::string>& text);
  engine::Coroutine LayoutDownloadRoutine(std::string levelId);
  void RefreshPlayState();
  void EnsureMaterial();

  // The cloud name of a cached catalogue layout, apart from the player's own layout files; none
  // for an id that makes no file name.
  static std::optional<std::string> CacheNameFor(const std::string& levelId);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLayoutEntriesFetched(const std::string& levelId, const std::vector<TWSharedValue>& list);
  static engine::Coroutine EntriesWhenReadyRoutine(engine::Ref<LevelDetailsPanel> panel, std::string levelId,
                                                   std::vector<TWSharedValue> list);
  void SetMaterialFloat(float value);
  void SetLocked(bool locked);
  void ClearRows();
  void ShowStars(std::int32_t average, bool enableAll);
  void FetchEntries(const std::string& levelId, bool catalogue);
  void HoldDownloaded(const std::string& levelId, MapLayoutRecord layout);

  std::string requestedId_;
  engine::Subscription languageChanged_;
  engine::Subscription loggedIn_;
};

}  // namespace gamecore
