// LevelButton: the tile that stands for one level in the title menu's lists (built-in buttons,
// user rows, catalogue rows). It holds a layout or a catalogue entry, shows a thumbnail, the
// player's best rank, catalogue stars with the rating count and badge, and a locked look; when
// selected it fills the details panel of the current page, when confirmed it asks the menu to
// play or edit. Late rank answers for an earlier level id are dropped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/render/material.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "gamecore/board/map_layout_record.h"
#include "gamecore/menus/catalogue_entry.h"
#include "gamecore/presentation/components/tw_shared_value.h"

namespace gamecore {

class LevelButton : public engine::Component, public engine::ui::ISelectHandler, public engine::ui::IDeselectHandler {
 public:
  static constexpr std::size_t kBuiltInThumbnailCount = 18;
  // A thumbnail answer: the image bytes as Base64.
  struct ThumbnailAnswer {
    std::string image;
    static constexpr auto JsonFields() { return std::tuple{engine::JsonField{"image", &ThumbnailAnswer::image}}; }
  };

  engine::Ref<engine::GameObject> Highlight;
  engine::Ref<engine::ui::Selectable> SelectableControl;
  engine::Ref<engine::ui::Image> ThumbnailImage;
  engine::Ref<engine::ui::Text> RankText;
  engine::Ref<engine::ui::Text> RatingCountText;
  engine::Ref<engine::GameObject> Badge;
  engine::Ref<engine::GameObject> LockOverlay;
  engine::Ref<engine::ui::Sprite> DefaultThumbnail;
  std::vector<engine::Ref<engine::ui::Image>> Stars;
  engine::Ref<engine::ui::Sprite> EmptyStar;
  engine::Ref<engine::ui::Sprite> FullStar;
  std::array<engine::Ref<engine::ui::Sprite>, kBuiltInThumbnailCount> BuiltInThumbnails;
  MapLayoutRecord Layout;
  CatalogueEntry Entry;
  bool Selected = false;
  engine::Ref<engine::Material> MaterialCopy;

  void SetLayout(const MapLayoutRecord& layout);
  void SetCatalogueEntry(const CatalogueEntry& entry);
  void RefreshState();
  void RefreshStateAgain() { RefreshState(); }
  void RefreshRank() { RequestRank(); }
  void Confirm();
  void OnSelected();
  void OnDeselected();
  // The event system's select and deselect of the button's own object.
  void OnSelect(engine::ui::BaseEventData&) override { OnSelected(); }
  void OnDeselect(engine::ui::BaseEventData&) override { OnDeselected(); }
  MapLayoutRecord GetLayout() const { return Layout; }
  // The layout's level id when not empty, else the catalogue entry's.
  std::string LevelId() const;
  bool IsLocked() const;

  void RequestRank();
  void ApplyRank(const std::vector<TWSharedValue>& list);
  void LoadThumbnail();
  void OnThumbnailBytes(const std::optional<std::vector<std::uint8_t>>& bytes);
  static engine::Coroutine ThumbnailDownloadRoutine(engine::Ref<LevelButton> button);
  // Image bytes to a sprite sized to the image; bytes that do not decode give the 2 x 2 start.
  static engine::ui::Sprite* LoadSprite(const std::vector<std::uint8_t>& bytes);
  void EnsureMaterial();
  void ReleaseMaterial();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ResetRankAndStars();
  void ShowOnDetails(bool catalogue);
};

}  // namespace gamecore
