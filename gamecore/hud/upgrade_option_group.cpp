// UpgradeOptionGroup, UpgradeOptionEntry and UpgradePathTint: the rows and links of one kind.
#include "gamecore/hud/upgrade_option_group.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/selectable.h"
#include "gamecore/combat/upgrade_base.h"
#include "gamecore/combat/upgrade_factory.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/hud/upgrade_option_entry.h"
#include "gamecore/hud/upgrade_path_tint.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "gamecore/input/ui_selection.h"

namespace gamecore {
namespace {

// Turns a host's state into row icons and link colours, and routes a highlighted row into the
// panel. A refresh gives each live row a new upgrade object and picks its icons, then recolours
// the links. Selecting or hovering a row leads through OnHighlighted to ShowDetails, which stores
// that row's upgrade in the panel as the one a confirm will apply. A row therefore needs a refresh
// before it is highlighted, or ShowDetails throws.
bool IsGated(std::int32_t id) { return id >= UpgradeFactory::kFirstGated && id <= UpgradeFactory::kLastId; }

void SetSprite(const engine::Ref<engine::ui::Image>& image, const engine::Ref<engine::ui::Sprite>& sprite) {
  if (engine::ui::Image* i = image.Get()) i->SetSprite(sprite.Get());
}

}  // namespace

void UpgradeOptionGroup::RefreshAll(UpgradeHost& host, bool selectFirst, bool keepSelection) {
  for (const auto& entry : Entries) {
    if (UpgradeOptionEntry* e = entry.Get()) e->Refresh(host);
  }
  for (const auto& tint : Tints) {
    if (UpgradePathTint* t = tint.Get()) t->Refresh(host);
  }
  if (keepSelection || !selectFirst) return;
  // Only the front row counts: when it is dead the call throws, even if later rows are alive.
  if (Entries.empty() || !Entries.front().IsAlive()) throw std::runtime_error("UpgradeOptionGroup: no first row to select");
  UpgradeOptionEntry& first = *Entries.front().Get();
  UISelection::Select(first.GetGameObject().GetComponent<engine::ui::Selectable>(), false);
  ShowDetails(first.Upgrade);
}

void UpgradeOptionGroup::ShowDetails(const std::shared_ptr<UpgradeBase>& upgrade) {
  if (upgrade == nullptr) throw std::runtime_error("UpgradeOptionGroup: no upgrade to show");
  UpgradeSelectionPanel* panel = Panel.Get();
  if (panel == nullptr) throw std::runtime_error("UpgradeOptionGroup: no panel");
  panel->ShownUpgrade = upgrade;
  if (engine::ui::Text* name = panel->UpgradeNameText.Get()) name->SetText(upgrade->GetName());
  if (engine::ui::Text* text = panel->UpgradeDescriptionText.Get()) text->SetText(upgrade->GetDescription());
  for (const auto& entry : Entries) {
    UpgradeOptionEntry* e = entry.Get();
    if (e == nullptr) continue;
    // Compared by id because each refresh replaces the rows' upgrade objects, so the shown one may
    // no longer be the same object as its row's.
    if (engine::GameObject* mark = e->SelectedMark.Get()) mark->SetActive(e->UpgradeId == upgrade->Id());
  }
}

void UpgradeOptionEntry::Refresh(UpgradeHost& host) {
  Upgrade = UpgradeFactory::Create(UpgradeId);
  const bool owned = host.HasUpgrade(UpgradeId);
  SetSprite(OwnershipIcon, owned ? OwnedIconSprite : NotOwnedIconSprite);
  // Gated ids, 52 to 58, look at the host's own points and other ids at the shared ones: without
  // free points an unowned 53 shows as locked even if the pool holds 4.
  const std::int32_t points = IsGated(UpgradeId) ? host.freePoints : UpgradeHost::AvailablePoints();
  if (owned) {
    SetSprite(StatusIcon, OwnedSprite);
  } else {
    // Ownership was tested first, so an owned row keeps its owned icon at zero points. The null
    // test has to precede CanUnlock.
    const bool available = points > 0 && Upgrade != nullptr && Upgrade->CanUnlock(host);
    SetSprite(StatusIcon, available ? AvailableSprite : LockedSprite);
  }
}

void UpgradeOptionEntry::OnHighlighted() {
  UpgradeOptionGroup* group = Group.Get();
  if (group == nullptr) throw std::runtime_error("UpgradeOptionEntry: no group");
  group->ShowDetails(Upgrade);
}

void UpgradeOptionEntry::OnSelect(engine::ui::BaseEventData& /*eventData*/) { OnHighlighted(); }
void UpgradeOptionEntry::OnPointerEnter(engine::ui::PointerEventData& /*eventData*/) { OnHighlighted(); }

void UpgradePathTint::Refresh(UpgradeHost& host) {
  bool open = false;
  // The end upgrade is created only when the start is owned, so an unowned start gives the closed
  // colour without looking at NextId.
  if (host.HasUpgrade(RequiredId)) {
    const std::shared_ptr<UpgradeBase> next = UpgradeFactory::Create(NextId);
    if (next == nullptr) throw std::runtime_error("UpgradePathTint: no upgrade at the link's end");
    open = next->CanUnlock(host);
  }
  engine::Color colour;
  engine::Color::TryParseHtmlString(open ? hud_names::kOpenLinkColour : hud_names::kClosedLinkColour, colour);
  if (engine::ui::Graphic* graphic = Graphic.Get()) graphic->SetColor(colour);
}

}  // namespace gamecore
