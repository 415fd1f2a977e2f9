// GoalSlot: drawing, setting, checking, completing, failing and ending a tile's goal, the
// goal panel and the set of enabled slots.
#include "gamecore/economy/goal_slot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/economy/goal_generator.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/hud/goal_status_widget.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {
namespace {

using Listener = engine::Event<>::Listener;

// The list is built on first use, so a slot can register whatever the order in which static
// objects are initialised. AllSlots hands out this same vector, so a caller must not enable or
// disable slots while iterating over it.
std::vector<engine::Ref<GoalSlot>>& EnabledSlots() {
  static std::vector<engine::Ref<GoalSlot>> slots;
  return slots;
}

constexpr std::int32_t kAllGoalTypesAchievement = 13;
constexpr std::int32_t kFiftyGoalsAchievement = 19;

void UnlockAchievement(std::int32_t id) {
  if (AchievementManager* achievements = AchievementManager::Instance()) achievements->Unlock(id);
}

}  // namespace

const std::vector<engine::Ref<GoalSlot>>& GoalSlot::AllSlots() { return EnabledSlots(); }
void GoalSlot::Reset() { EnabledSlots().clear(); }

// --- lifecycle ---

void GoalSlot::Setup() {
  // Records that the listeners below were added, so TearDown does not try to remove them from a
  // slot that was destroyed before it ever started.
  setUp_ = true;
  GameplayEventHub::UnlocksChanged().Add(Listener::Member<&GoalSlot::OnUnlocksChanged>(this));
  if (GoalMarker* m = marker.Get()) m->Clicked.Add(Listener::Member<&GoalSlot::PickNewGoal>(this));
}

void GoalSlot::Register() { EnabledSlots().emplace_back(this); }

void GoalSlot::Unregister() {
  auto& slots = EnabledSlots();
  // Entries are matched by id without resolving the reference. Finding none is fine, for instance
  // after Reset has emptied the list.
  std::erase_if(slots, [this](const engine::Ref<GoalSlot>& s) { return s.Id() == Id(); });
}

void GoalSlot::TearDown() {
  if (setUp_) {
    GameplayEventHub::UnlocksChanged().Remove(Listener::Member<&GoalSlot::OnUnlocksChanged>(this));
    if (GoalMarker* m = marker.Get()) m->Clicked.Remove(Listener::Member<&GoalSlot::PickNewGoal>(this));
  }
  // The goal is shared, so dropping this pointer need not destroy it. It has to be unbound
  // explicitly or it could go on reporting to a slot that is gone.
  if (currentGoal_ != nullptr) currentGoal_->Unbind();
  currentGoal_.reset();
}

void GoalSlot::OnUnlocksChanged() {
  if (currentGoal_ == nullptr) Refresh();
}

// --- drawing a goal ---

TileRewards* GoalSlot::Rewards() const {
  // A reference set on the slot wins; otherwise the rewards are looked up on the tile's object.
  // The result is null when there is neither, and callers must check for that.
  if (TileRewards* own = rewards.Get()) return own;
  const HexTile* t = tile.Get();
  return t != nullptr ? TileRewards::Of(t->GetGameObject()) : nullptr;
}

bool GoalSlot::CanHaveGoal() {
  const TileRewards* r = Rewards();
  if (r == nullptr || !r->AnyOfferAvailable()) return false;
  HexTile* t = tile.Get();
  if (t == nullptr) return false;
  if (t->kind == 1) {
    const TileFeature* feature = t->GetGameObject().GetComponentInChildren<TileFeature>(true);
    if (feature == nullptr || !feature->IsSwitchedOn()) return false;
  }
  // The remaining tests apply only to tiles that carry an UpgradeHost. Any other tile that got
  // this far may have a goal.
  if (t->GetGameObject().GetComponentInChildren<UpgradeHost>(true) == nullptr) return true;
  if (!t->IsActive()) return false;
  constexpr int kKind4 = static_cast<int>(EdgeKind::Network4);
  for (const auto& ref : t->edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr || (edge->kind != kKind4 && edge->kind != static_cast<int>(EdgeKind::Both))) continue;
    if (edge->ChannelHasOpenEnd(kKind4, false) || edge->ChannelHasOpenEnd(kKind4, true)) {
      // The first edge with an open end settles the answer, even when it is false: the generator
      // is asked about the whole tile, so a later edge would get the same reply.
      const auto goals = GoalGenerator::GoalsForOfferedRewards(*t);
      return goals.has_value() && !goals->empty();
    }
  }
  return false;
}

void GoalSlot::Refresh() {
  if (!CanHaveGoal()) return;
  if (KeepMarker) {
    HideMarker();
    ShowMarker();
    return;
  }
  HexTile* t = tile.Get();
  SetFrom(GoalGenerator::GenerateGoals(*t, CandidateCount));
}

// Runs on a marker click and skips both CanHaveGoal and KeepMarker. A current goal is replaced
// only if the generator returns exactly one candidate; otherwise it stays.
void GoalSlot::PickNewGoal() {
  HexTile* t = tile.Get();
  if (t == nullptr) return;
  SetFrom(GoalGenerator::GenerateGoals(*t, CandidateCount));
}

// Sets the goal only when exactly one candidate came back: candidates for two reward kinds
// leave the choice open.
void GoalSlot::SetFrom(std::vector<std::shared_ptr<GoalBase>> candidates) {
  if (candidates.size() != 1) return;
  // A goal that ends as it is set (an edge goal whose network is already closed, a target
  // already passed) does not draw the next goal from inside this one: with a reward that can be
  // offered again that would never end. The slot stays without a goal until its next refresh.
  drawing_ = true;
  SetGoal(std::move(candidates.front()));
  drawing_ = false;
}

void GoalSlot::SetGoal(std::shared_ptr<GoalBase> goal) {
  if (goal == nullptr) return;
  // A goal of another tile is refused before anything changes: the current goal stays bound.
  if (!(goal->owner == tile)) {
    engine::Debug::LogError("Goal slot was handed a goal of another tile", this);
    return;
  }
  if (currentGoal_ != nullptr) currentGoal_->Unbind();
  // The goal becomes current before it is bound and refreshed, because a report during those calls
  // leads back to Check, which works on currentGoal_.
  currentGoal_ = goal;
  goal->Bind();
  goal->Refresh();
  // The refresh may already have ended the goal (and drawn the next one).
  if (currentGoal_ == goal) {
    ShowOnWidget(goal.get());
    ShowMarker();
  }
  // Raised even if the refresh already ended the goal. EndGoal has then raised it too, so
  // listeners must tolerate repeated calls and read CurrentGoal for the actual state.
  Changed.Raise();
}

// --- checking ---

void GoalSlot::Check() {
  if (currentGoal_ == nullptr) {
    engine::Debug::LogError("Goal slot asked to check without a goal", this);
    return;
  }
  if (tile.Get() == nullptr) {
    engine::Debug::LogError("Goal slot asked to check a goal whose tile is gone", this);
    return;
  }
  switch (static_cast<GoalState>(currentGoal_->Evaluate())) {
    case GoalState::InProgress: ShowProgress(); break;
    case GoalState::Completed: Complete(); break;
    case GoalState::Failed: Fail(); break;
  }
}

void GoalSlot::ShowProgress() {
  ShowOnWidget(currentGoal_.get());
  ShowMarker();
}

void GoalSlot::Complete() {
  // This copy keeps the goal alive to the end of the method, although EndGoal empties currentGoal_
  // and listeners run in between.
  const std::shared_ptr<GoalBase> goal = currentGoal_;
  HexTile* t = tile.Get();
  TileRewards* r = Rewards();
  // The grant is recorded before GrantedCount is read further down, so the points include it: a
  // count of 3 at that time pays 100 * 3 = 300. Without rewards the payment is 0, but the goal
  // still completes.
  if (r != nullptr) r->AddGranted(goal->reward);
  if (t->kind == 1) {
    if (ProgressStore* progress = ProgressStore::Instance()) {
      std::vector<std::int32_t>& types = progress->Data.completedGoalTypes;
      const auto type = static_cast<std::int32_t>(goal->GoalType());
      // Each type is stored once, so n counts distinct types. Four of them give a progress of 4 /
      // 6, about 0.67, and the sixth unlocks the achievement.
      if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
      const auto n = static_cast<std::int32_t>(types.size());
      PlatformServices::SetStat(kCompletedGoalTypesStat, n);
      PlatformServices::SetAchievementProgress(kAllGoalTypesAchievement, static_cast<float>(n) / 6.0f);
      if (n >= kAllGoalTypesCount) UnlockAchievement(kAllGoalTypesAchievement);
    }
  }
  LevelStore* store = LevelStore::Instance();
  if (LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr) {
    // The sum is formed in 64 bits so that adding 1 cannot overflow before the clamp. Unlike the
    // type list, this count takes in tiles of every kind; 12 completions give a progress of 12 /
    // 50 = 0.24.
    const std::int32_t c = ClampToInt32(std::int64_t{record->completedGoals} + 1);
    record->completedGoals = c;
    PlatformServices::SetStat(kCompletedGoalsStat, c);
    PlatformServices::SetAchievementProgress(kFiftyGoalsAchievement, static_cast<float>(c) / 50.0f);
    if (c >= kFiftyGoalsCount) UnlockAchievement(kFiftyGoalsAchievement);
  }
  if (goal->reward != nullptr) goal->reward->ApplyToTile(*t);
  HideMarker();
  if (engine::GameObject* effect = completionEffect.Get()) {
    effect->SetActive(false);
    effect->SetActive(true);
  }
  const std::int32_t granted = r != nullptr ? r->GrantedCount() : 0;
  const std::int32_t points = ClampToInt32(std::int64_t{kPointsPerGrant} * granted);
  ScoreLedger::AddGoalPoints(points);
  GoalCompleted().Raise();
  // The tile is resolved again because a GoalCompleted listener may have destroyed it.
  if (HexTile* live = tile.Get()) ScoreLedger::ShowPointsPopup(live->GetTransform().Position(), points, true);
  EndGoal();
}

void GoalSlot::Fail() {
  HideMarker();
  const std::shared_ptr<GoalBase>& goal = currentGoal_;
  // A reward with this id is recorded as granted even on failure, but it is not applied to the
  // tile and pays no points.
  if (goal->reward != nullptr && goal->reward->Id() == 13) {
    if (TileRewards* r = Rewards()) r->AddGranted(goal->reward);
  }
  EndGoal();
}

void GoalSlot::EndGoal() {
  if (currentGoal_ == nullptr) return;
  // The slot is emptied before the goal is unbound and Changed is raised, so code called from
  // there already sees no goal. The local pointer keeps the goal alive, since this may run inside
  // one of its own methods.
  const std::shared_ptr<GoalBase> ended = std::move(currentGoal_);
  currentGoal_.reset();
  ended->Unbind();
  Changed.Raise();
  if (!drawing_) Refresh();
}

// Removes the goal without an outcome: unlike EndGoal it neither raises Changed nor draws a
// successor.
void GoalSlot::ClearGoal() {
  if (currentGoal_ == nullptr) return;
  const std::shared_ptr<GoalBase> cleared = std::move(currentGoal_);
  currentGoal_.reset();
  cleared->Unbind();
  HideMarker();
}

void GoalSlot::ScaleTarget(float factor) {
  if (currentGoal_ == nullptr) return;
  // The product is cut towards zero, so 7 * 1.5 = 10.5 becomes 10. The limits are compared as
  // doubles, which hold both int32 bounds exactly, before the narrowing cast.
  const double scaled = std::trunc(static_cast<double>(static_cast<float>(currentGoal_->required) * factor));
  currentGoal_->required = scaled >= 2147483647.0 ? INT32_MAX : scaled <= -2147483648.0 ? INT32_MIN : static_cast<std::int32_t>(scaled);
  // The new target may already be met, so this call can end the goal; currentGoal_ may be null or
  // a different goal afterwards.
  currentGoal_->Refresh();
}

// --- the goal panel ---

void GoalSlot::RefreshPanel() {
  if (currentGoal_ == nullptr) return;
  // The preview is worked out on a clone so that the running goal keeps its own values. The clone
  // is a member because the widget receives only a raw pointer to it.
  panelCopy_ = currentGoal_->Clone();
  panelCopy_->UpdatePreview();
  ShowOnWidget(panelCopy_.get());
}

void GoalSlot::ShowInPanel() {
  // Puts the running goal back on the widget in place of the preview.
  if (currentGoal_ != nullptr) ShowOnWidget(currentGoal_.get());
}

void GoalSlot::ShowOnWidget(const GoalBase* goal) {
  const GoalMarker* m = marker.Get();
  if (GoalStatusWidget* widget = m != nullptr ? m->statusWidget.Get() : nullptr) widget->Show(goal);
}

void GoalSlot::ShowMarker() {
  if (GoalMarker* m = marker.Get()) m->Show();
}

void GoalSlot::HideMarker() {
  if (GoalMarker* m = marker.Get()) m->Hide();
}

}  // namespace gamecore
