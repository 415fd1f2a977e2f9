// EdgeBonusPopup: the kind-4 network's bonus percentages.
#include "gamecore/hud/edge_bonus_popup.h"

#include <cstdint>

#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/popup_names.h"
#include "gamecore/hud/popup_text.h"

namespace gamecore {
namespace {

namespace names = popup_names;

// Fills the popup with the bonuses of the network around a kind-4 side. Show opens the popup,
// stores the side and calls Refresh, which writes the captions, has Kind4Edge compute two factors,
// a counter sum and a tile count, and turns the factors into percentages. Percent drops the
// fraction toward zero, so each figure is cut on its own.
std::string Percent(float value) {
  return CompositeFormat::Format(names::kPercentFormat, {static_cast<std::int64_t>(static_cast<std::int32_t>(value))});
}

}  // namespace

void EdgeBonusPopup::Show(Kind4Edge* side) {
  OpenAsCurrent();
  target = side;
  Refresh();
}

void EdgeBonusPopup::Refresh() {
  popup_text::Write(titleText, Localization::Get(names::kBonusTitleKey));
  popup_text::Write(subtitleText, Localization::Get(names::kBonusSubtitleKey));
  popup_text::Write(firstTotalLabel, Localization::Get(names::kBonusFirstTotalKey));
  popup_text::Write(secondTotalLabel, Localization::Get(names::kBonusSecondTotalKey));
  popup_text::Write(firstPerTileLabel, Localization::Get(names::kBonusFirstPerTileKey));
  popup_text::Write(secondPerTileLabel, Localization::Get(names::kBonusSecondPerTileKey));
  popup_text::Write(sizeLabel, Localization::Get(names::kSizeLabelKey));
  // The captions above need no side, so they are already written when a missing target stops the
  // refresh here.
  Kind4Edge& side = popup_text::Require(target, "EdgeBonusPopup: no side");
  float a = 1.0f;
  float b = 1.0f;
  std::int32_t sum = 0;
  std::int32_t tiles = 0;
  Kind4Edge::ComputeNetworkBonus(side, a, b, sum, tiles);
  // Counting at least one tile keeps the totals equal to the per-tile figures when the network
  // reports none.
  const float t = static_cast<float>(tiles >= 1 ? tiles : 1);
  // Single precision, in the order written: t times (a - 1), then times 100.
  const float firstBonus = a - 1.0f;
  const float secondBonus = b - 1.0f;
  // With a = 1.125 and 3 tiles the total is 37.5, shown as 37, while the per-tile figure 12.5 is
  // shown as 12; the shown total need not be a multiple of it.
  const float firstTotal = t * firstBonus * 100.0f;
  const float secondTotal = t * secondBonus * 100.0f;
  popup_text::Write(firstTotalText, Percent(firstTotal));
  popup_text::Write(secondTotalText, Percent(secondTotal));
  popup_text::Write(firstPerTileText, Percent(firstBonus * 100.0f));
  popup_text::Write(secondPerTileText, Percent(secondBonus * 100.0f));
  popup_text::Write(sizeText, IntStringCache::ToText(sum));
}

}  // namespace gamecore
