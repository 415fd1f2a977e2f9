// NetworkInfoPopup: the kind-5 network's size, level progress and available points.
#include "gamecore/hud/network_info_popup.h"

#include "engine/core/object.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/popup_names.h"
#include "gamecore/hud/popup_text.h"

namespace gamecore {

namespace names = popup_names;

// Opens the popup, stores the hovered side and fills the texts from it. The target has to be set
// before Refresh, which reads it again on each call, so a later refresh shows the network's
// current size. Progress is the remainder of the member count within one level.
void NetworkInfoPopup::Show(Kind5Edge* side) {
  OpenAsCurrent();
  target = side;
  Refresh();
}

void NetworkInfoPopup::Refresh() {
  popup_text::Write(titleText, Localization::Get(names::kNetworkTitleKey));
  popup_text::Write(subtitleText, Localization::Get(names::kNetworkSubtitleKey));
  popup_text::Write(pointsLabel, Localization::Get(names::kPointsLabelKey));
  popup_text::Write(sizeLabel, Localization::Get(names::kSizeLabelKey));
  popup_text::Write(pointsText, IntStringCache::ToText(ScoringGroup::AvailableUpgradePoints()));
  // The labels and the points are already written here, so a missing target leaves just the size
  // and the progress at their earlier values.
  Kind5Edge& side = popup_text::Require(target, "NetworkInfoPopup: no side");
  // A side without a group counts as a network of size 0.
  const ScoringGroup::Members members = side.group != nullptr ? side.group->ToList() : ScoringGroup::Members{};
  const auto n = static_cast<std::int32_t>(members.size());
  popup_text::Write(sizeText, IntStringCache::ToText(n));
  GoalStatusWidget& widget = popup_text::Require(progressWidget, "NetworkInfoPopup: no progress widget");
  // With a level size of 5, for example, 12 members give step 2 and a fill of 0.4, while 10
  // members give step 0 and an empty bar.
  const std::int32_t step = n % ScoringGroup::kMembersPerLevel;
  popup_text::Write(widget.AmountText, IntStringCache::ToText(step));
  if (engine::ui::Image* fill = widget.ProgressFill.Get()) {
    fill->SetFillAmount(static_cast<float>(step) / static_cast<float>(ScoringGroup::kMembersPerLevel));
  }
  widget.SetPopupMode(true);
  widget.GetGameObject().SetActive(true);
}

}  // namespace gamecore
