// BuildingInfoPopup: the building's texts.
#include "gamecore/hud/building_info_popup.h"

#include <cmath>
#include <cstdint>

#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/popup_names.h"
#include "gamecore/hud/popup_text.h"

namespace gamecore {

namespace names = popup_names;

// Fills the info popup of a boost building with fixed headings and two formatted figures. Show
// opens the popup and stores the building before calling Refresh, because Refresh takes the
// building from the stored reference.
void BuildingInfoPopup::Show(BoostBuilding* building) {
  OpenAsCurrent();
  target = building;
  Refresh();
}

void BuildingInfoPopup::Refresh() {
  // The headings do not depend on the building, so they are written before it is looked up.
  popup_text::Write(titleText, Localization::Get(names::kBuildingTitleKey));
  popup_text::Write(subtitleText, Localization::Get(names::kBuildingSubtitleKey));
  BoostBuilding& building = popup_text::Require(target, "BuildingInfoPopup: no building");
  // The multiplier lives in a tile feature on the same game object, not in the building, so a
  // boost building without that component cannot be shown.
  const TileFeature* feature = building.GetComponent<TileFeature>();
  if (feature == nullptr) throw engine::MissingReferenceError("BuildingInfoPopup: the building has no tile feature");
  // Truncation drops the fraction without rounding: a factor of 2.9 is shown as 2.
  const auto multiplier = static_cast<std::int64_t>(std::trunc(feature->hitPointFactor));
  popup_text::Write(multiplierText, CompositeFormat::Format(Localization::Get(names::kBuildingMultiplierKey),
                                                            {std::string(IntStringCache::ToText(multiplier))}));
  popup_text::Write(bonusText, CompositeFormat::Format(Localization::Get(names::kBuildingBonusKey), {building.BonusPercent()}));
}

}  // namespace gamecore
