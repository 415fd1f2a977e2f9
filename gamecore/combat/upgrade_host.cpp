// UpgradeHost: upgrades and points, indicators, the attacker's set-up, selection, the saved
// record and the pointer handlers.
#include "gamecore/combat/upgrade_host.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/trigger_flag_zone.h"
#include "gamecore/combat/upgrade_factory.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/goal_marker.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/economy/unlockable.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/host_detail_popup.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/presentation/renderer_material_swapper.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

namespace {

// An unassigned or destroyed object is skipped, so indicators and option visuals may be left
// empty.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

UpgradeHost::UpgradeHost() : highlightProperty(engine::Material::PropertyToId(kHighlightPropertyName)) {}

HexTile* UpgradeHost::TileOf(const engine::Component& component) {
  return component.GetGameObject().GetComponentInParent<HexTile>(true);
}

// The out pointer is written even when the answer is false, so callers read it only after true.
bool UpgradeHost::TryGetTile(const engine::Component& component, HexTile*& tile) {
  tile = TileOf(component);
  return tile != nullptr && engine::IsAlive(tile);
}

// --- upgrades and points ---

bool UpgradeHost::HasUpgrade(std::int32_t id) const {
  // Null entries are tolerated here, as in SpentPoints and Capture. AddUpgrade does not look for
  // duplicates itself; callers that must not add an id twice ask this first, as Restore does.
  return std::any_of(upgrades.begin(), upgrades.end(),
                     [id](const std::shared_ptr<UpgradeBase>& u) { return u != nullptr && u->Id() == id; });
}

// Apply runs before the append, so HasUpgrade still answers false for this id while the upgrade
// applies itself. The refresh comes last, when SpentPoints already counts the new entry, and it
// covers all hosts because they draw on one shared pool of points. A null upgrade changes nothing.
void UpgradeHost::AddUpgrade(std::shared_ptr<UpgradeBase> upgrade) {
  if (upgrade == nullptr) return;
  upgrade->Apply(*this);
  upgrades.push_back(std::move(upgrade));
  ScoringGroup::RefreshAllHostIndicators();
}

void UpgradeHost::AddUpgrade(std::int32_t id) {
  if (std::shared_ptr<UpgradeBase> made = UpgradeFactory::Create(id)) AddUpgrade(std::move(made));
}

// Gated upgrades cost no point. A host holding 43, 44 and 53 has spent 2, because 53 comes from an
// unlockable.
std::int32_t UpgradeHost::SpentPoints() const {
  return static_cast<std::int32_t>(std::count_if(upgrades.begin(), upgrades.end(), [](const auto& u) {
    return u != nullptr && !UpgradeBase::IsGated(u->Id());
  }));
}

std::int32_t UpgradeHost::AvailablePoints() { return ScoringGroup::AvailableUpgradePoints(); }

// The count rises before the event, so a listener that reads FreePoints gets the new value. The
// sound needs both the pool and the hub; without either the point is still granted and announced.
void UpgradeHost::GrantFreePoint() {
  ++freePoints;
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (SfxPool* pool = SfxPool::Instance(); pool != nullptr && hub != nullptr) pool->Play2D(hub->freeUpgradePoint);
  GameplayEventHub::FreeUpgradePoint().Raise();
  RefreshIndicators();
}

void UpgradeHost::SpendFreePoint() {
  --freePoints;
  RefreshIndicators();
}

// The count is raised first, then the host's own event, then the game-wide one, so listeners of
// both read the new total.
void UpgradeHost::AddKill() {
  ++killCount;
  killed.Raise();
  GameplayEventHub::CreatureKilled().Raise();
}

// A free point takes precedence over the shared pool: with 1 free point and 3 in the pool only the
// free indicator shows, with 0 and 3 only the available one, and with 0 and a pool of -1 neither.
void UpgradeHost::RefreshIndicators() {
  HexTile* tile = TileOf(*this);
  const GoalSlot* slot = tile != nullptr ? tile->goalSlot.Get() : nullptr;
  if (slot == nullptr && !missingSlotWarned_) {
    // A tile restored from a layout without step ranges has no goal slot: no current goal.
    missingSlotWarned_ = true;
    engine::Debug::LogWarning("UpgradeHost: the host's tile has no goal slot; indicators show without a goal", this);
  }
  const bool free = freePoints > 0;
  const bool available = freePoints == 0 && ScoringGroup::AvailableUpgradePoints() > 0;
  // The indicators have two possible places. Without a current goal the host shows its own; with
  // one, the goal's marker shows them and the host's own are switched off, so the same hint does
  // not appear twice.
  if (slot == nullptr || slot->CurrentGoal() == nullptr) {
    SetShown(freePointIndicator, free);
    SetShown(availableIndicator, available);
    return;
  }
  if (const GoalMarker* marker = slot->marker.Get()) {
    SetShown(marker->freePointIndicator, free);
    SetShown(marker->availableIndicator, available);
  }
  SetShown(freePointIndicator, false);
  SetShown(availableIndicator, false);
}

// Only the first visual set of the kind is used. Its show list runs before its hide list, so an
// object in both ends up hidden.
void UpgradeHost::ApplyUnlockable(UnlockableBase& unlockable) {
  for (const UnlockableVisualSet& set : optionVisuals) {
    if (set.kind != unlockable.Id()) continue;
    for (const auto& o : set.show) SetShown(o, true);
    for (const auto& o : set.hide) SetShown(o, false);
    break;
  }
  if (auto* attackerUnlockable = dynamic_cast<AttackerUnlockable*>(&unlockable)) {
    attackerUnlockable->ApplyToAttacker(dynamic_cast<Attacker*>(GetAttacker()));
  }
}

// --- attacker and model ---

void UpgradeHost::ScaleBy(float factor) {
  // The factor multiplies the present scale, so calls compound: two upgrades of 1.5 take the base
  // 90 to 135 and then 202.5. Only ResetScale returns to the base.
  if (engine::GameObject* m = model.Get()) {
    const engine::Vector3 s = m->GetTransform().LocalScale();
    m->GetTransform().SetLocalScale({s.x * factor, s.y * factor, s.z * factor});
  }
}

void UpgradeHost::ResetScale() {
  if (engine::GameObject* m = model.Get()) m->GetTransform().SetLocalScale({kBaseScale, kBaseScale, kBaseScale});
}

void UpgradeHost::MultiplyAttack(float factor) {
  if (AttackerBase* a = GetAttacker()) {
    a->MultiplyDamage(factor);
    a->MultiplyRange(factor);
  }
}

// The list is emptied first, so it holds at most the one attacker spawned here. When the mount
// yields none, its holder is hidden. The tag is written to the attacker before it enters the list.
void UpgradeHost::SetupAttacker(int sourceTag) {
  attackers.clear();
  AttackerMount* m = mount.Get();
  AttackerBase* spawned = m != nullptr ? m->SpawnAttacker(*this) : nullptr;
  if (spawned != nullptr) {
    spawned->sourceTag = sourceTag;
    attackers.emplace_back(spawned);
  } else if (m != nullptr) {
    m->HideHolder();
  }
  HoverTarget* hover = hoverTarget.Get();
  RendererMaterialSwapper* swapper =
      hover != nullptr ? hover->GetGameObject().GetComponent<RendererMaterialSwapper>() : nullptr;
  // The attacker is in place by now; what follows is only the highlight, which a host without a
  // swapper does without.
  if (swapper == nullptr) return;
  // The sources are set before the owned materials are read, and the highlight is written to those
  // materials only. A source tag of 0 leaves their highlight value alone.
  swapper->SetSources({}, {engine::Ref<engine::GameObject>(&GetGameObject())}, {});
  if (sourceTag != 0) {
    for (const engine::Ref<engine::Material>& material : swapper->OwnedMaterials()) {
      if (engine::Material* mat = material.Get()) mat->SetFloat(highlightProperty, kHighlightValue);
    }
  }
}

// This goes back to the base scale and reset stats and then applies the boost once, so repeated
// calls do not stack the boost on the scale or on earlier boosts. It does not run Apply on the
// held upgrades, which is why Start skips it for a restored host.
void UpgradeHost::RefreshAttackers() {
  ResetScale();
  for (const engine::Ref<AttackerBase>& ref : attackers) {
    if (AttackerBase* a = ref.Get()) a->ResetStats();
  }
  // Toggling twice leaves the selection as it was but sends the range display off and on again,
  // after the stats were reset.
  if (selected_) {
    ToggleSelected();
    ToggleSelected();
  }
  const float boost = BoostBuilding::AttackMultiplier();
  if (AttackerBase* a = GetAttacker()) {
    a->MultiplyDamage(boost);
    a->MultiplyRange(boost);
  }
}

// The mount is asked, not the attackers list, so the answer follows whatever the mount holds at
// the moment.
AttackerBase* UpgradeHost::GetAttacker() const {
  const AttackerMount* m = mount.Get();
  return m != nullptr ? m->attacker.Get() : nullptr;
}

void UpgradeHost::ToggleSelected() {
  selected_ = !selected_;
  if (engine::GameObject* m = model.Get()) {
    // The zone's visual needs both the selection and an attacker that prefers flagged targets;
    // deselecting hides it in any case.
    if (TriggerFlagZone* zone = m->GetComponent<TriggerFlagZone>()) {
      const auto* attacker = dynamic_cast<const Attacker*>(GetAttacker());
      SetShown(zone->visual, selected_ && attacker != nullptr && attacker->preferFlagged);
    }
  }
  if (AttackerMount* m = mount.Get()) m->ShowRange(selected_);
}

// --- saved state ---

UpgradeHostRecord UpgradeHost::Capture(const UpgradeHost& host) {
  UpgradeHostRecord record;
  for (const auto& u : host.upgrades) {
    if (u != nullptr) record.ids.push_back(u->Id());
  }
  if (const AttackerBase* a = host.GetAttacker()) record.attackerState = a->GetState();
  record.freePoints = host.freePoints;
  record.kills = host.killCount;
  return record;
}

void UpgradeHost::Restore(UpgradeHost& host, const UpgradeHostRecord& saved) {
  // The flag is set here so that a later Start does not call RefreshAttackers, which would undo
  // the restored scale and reset the stats.
  host.restored_ = true;
  for (const std::int32_t id : saved.ids) {
    // The tile's rewards may have given the fresh host its gated upgrades already.
    if (host.HasUpgrade(id)) continue;
    std::shared_ptr<UpgradeBase> made = UpgradeFactory::Create(id);
    if (made == nullptr) {
      engine::Debug::LogWarning("UpgradeHost: skipping unknown upgrade id " + std::to_string(id) + " in a saved host",
                                &host);
      continue;
    }
    host.AddUpgrade(std::move(made));
  }
  // The attacker's state is set after the upgrades, so no Apply multiplies the saved values again.
  if (AttackerBase* a = host.GetAttacker()) a->SetState(saved.attackerState);
  // These overwrite the counters instead of adding to them. The refreshes made while upgrades were
  // added saw the old free points, so the indicators are refreshed once more below.
  host.freePoints = saved.freePoints;
  host.killCount = saved.kills;
  host.RefreshIndicators();
}

// --- lifecycle ---

void UpgradeHost::Awake() { ResetScale(); }

void UpgradeHost::OnEnable() { List().emplace_back(this); }

// The entry is found by component id. Erasing it keeps the others in enabling order, and the loop
// stops at once because the erase invalidates the iterator.
void UpgradeHost::OnDisable() {
  auto& list = List();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->Id() == Id()) {
      list.erase(it);
      break;
    }
  }
}

void UpgradeHost::Start() {
  BindHoverEvents();
  // A restored host keeps what its restore re-applied.
  if (!restored_) RefreshAttackers();
  HexTile* tile = TileOf(*this);
  // A change of the slot's goal moves the indicators between host and marker, so the host listens
  // for it. Without a slot there is nothing to listen to.
  if (GoalSlot* slot = tile != nullptr ? tile->goalSlot.Get() : nullptr) {
    slot->Changed.Add(engine::Delegate<void()>::Member<&UpgradeHost::RefreshIndicators>(this));
  }
}

void UpgradeHost::Update() {
  for (const engine::Ref<AttackerBase>& ref : attackers) {
    AttackerBase* a = ref.Get();
    if (a == nullptr) continue;
    // Prune, then the progress order, then the mode's order.
    a->SortTargets();
  }
  // The mount is updated after the targets were sorted, so it works with this frame's order.
  if (AttackerMount* m = mount.Get()) m->UpdateMount();
  const HoverTarget* hover = hoverTarget.Get();
  if (hover == nullptr || !hover->IsHovered()) return;
  // The mode runs 0, 1, 2, 3 and then back to 0, since (3 + 1) % 4 is 0. A mode change takes
  // precedence over a selection pressed in the same frame.
  if (InputState::WasKeyPressed(engine::Key::T) || InputState::WasPlayerPressed(InputPlayer::First, LogicalButton::RightTrigger)) {
    if (AttackerBase* a = GetAttacker()) a->SetTargetMode((a->targetMode + 1) % 4);
  } else if (InputState::WasPlayerPressed(InputPlayer::First, LogicalButton::RightStickPress)) {
    ToggleSelected();
  }
}

// --- pointer ---

void UpgradeHost::BindHoverEvents() {
  HoverTarget* hover = hoverTarget.Get();
  if (hover == nullptr) return;
  hover->Clicked.Add(engine::Delegate<void()>::Member<&UpgradeHost::OnClick>(this));
  hover->SecondaryClicked.Add(engine::Delegate<void()>::Member<&UpgradeHost::ToggleSelected>(this));
}

// A host without a tile is not treated as held, so its click goes on to the context test.
void UpgradeHost::OnClick() {
  HexTile* tile = TileOf(*this);
  if (tile != nullptr && HexTile::IsHeld(engine::Ref<HexTile>(tile))) return;
  if (InputContextStack::GetCurrent() != InputContext::Gameplay) return;
  OpenUpgradePanel();
}

void UpgradeHost::OpenUpgradePanel() {
  const GameHud* hud = GameHud::Instance();
  if (UpgradeSelectionPanel* panel = hud != nullptr ? hud->UpgradePanel.Get() : nullptr) panel->Open(*this);
}

void UpgradeHost::OnPointerEnter() {
  HexTile* tile = TileOf(*this);
  if (tile != nullptr && HexTile::IsHeld(engine::Ref<HexTile>(tile))) return;
  if (tile != nullptr) {
    // The edges are copied before the walk, so a handler that changes the tile's list cannot
    // invalidate the loop. OnPointerExit does the same.
    const std::vector<engine::Ref<TileEdge>> edges = tile->edges;
    for (const auto& e : edges) {
      if (TileEdge* edge = e.Get()) edge->OnPointerEnter();
    }
  }
  // The edges react in any case; only the detail popup gives way to an open info popup or a
  // running announcement.
  if (InfoPopup::Current() != nullptr) return;
  if (ObjectiveRegistry::IsAnnouncing()) return;
  const GameHud* hud = GameHud::Instance();
  if (HostDetailPopup* popup = hud != nullptr ? dynamic_cast<HostDetailPopup*>(hud->HostPopup.Get()) : nullptr) popup->Show(*this);
}

void UpgradeHost::OnPointerExit() {
  HexTile* tile = nullptr;
  if (!TryGetTile(*this, tile) || HexTile::IsHeld(engine::Ref<HexTile>(tile))) return;
  const std::vector<engine::Ref<TileEdge>> edges = tile->edges;
  for (const auto& e : edges) {
    if (TileEdge* edge = e.Get()) edge->OnPointerExit();
  }
  // Hiding does not repeat the tests made on entering, so a popup shown before an announcement
  // began still closes.
  const GameHud* hud = GameHud::Instance();
  if (HostDetailPopup* popup = hud != nullptr ? dynamic_cast<HostDetailPopup*>(hud->HostPopup.Get()) : nullptr) popup->Hide();
}

}  // namespace gamecore
