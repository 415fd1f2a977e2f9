// The level objectives: the choice, listeners, rewards and completions.
#include "gamecore/economy/level_objectives.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/board/map_layout_record.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/attacker_mount.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/event_sequence_player.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/economy/wrapping_math.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/platform/achievement_manager.h"

namespace gamecore {
namespace {

using TileListener = engine::Delegate<void(HexTile*)>;
using Listener = engine::Delegate<void()>;
using TotalListener = engine::Delegate<void(std::int32_t)>;

// Picks one objective from the layout's mode and goal fields and runs it as an event listener.
// LevelObjectiveBase::Setup subscribes a concrete objective to its events, and the handlers then
// recompute progress from the board, the level record or the ledger, redraw the row and test for
// completion. The Complete overrides call ObjectiveBase::Complete first, then pay any reward, then
// end the level where the objective does so. Rewards are computed when asked for rather than
// stored, so the amount shown in the row and the amount paid come from the same function.
const LevelRecord* CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

std::string CurrentLevelId() {
  const LevelRecord* record = CurrentRecord();
  return record != nullptr ? record->layout.levelId : std::string();
}

// Pays the reward and locks the ledger when it was exactly 0.
void PayAndLockAtZero(std::int32_t reward) {
  ScoreLedger::AddObjectivePoints(reward);
  // The exact test is enough for AttachmentDistanceReward, which is floored at 0: a reward used up
  // by too many rounds arrives here as 0, not as a negative number.
  if (reward == 0) ScoreLedger::Lock();
}

// A free function because AttachmentDistanceReward is not a member and cannot reach the protected
// LevelObjectiveBase::Rounds, which forwards here so that both read the same count.
std::int32_t CurrentRounds() {
  const LevelRecord* record = CurrentRecord();
  return record != nullptr ? record->rounds : 0;
}

// Floors a reward at 0, so a level that takes too many rounds earns nothing instead of costing
// points.
std::int32_t NonNegative(std::int32_t value) { return std::max<std::int32_t>(0, value); }

}  // namespace

// --- the choice ---

std::shared_ptr<ObjectiveBase> LevelObjectiveChoice::Choose(const MapLayoutRecord& layout) {
  // Play mode 1 is decided first and ignores the goal fields. Goal types are read in play mode 0
  // alone; other modes give no objective.
  if (layout.playMode == 1) return std::make_shared<Objective10>();
  if (layout.playMode != 0) return nullptr;
  switch (layout.goalType) {
    case 0:
      if (layout.shape.expandingMap) return std::make_shared<Objective01>();
      return std::make_shared<Objective02>();
    case 1:
      // Only goal type 1 reads the variant, and the variants run against the class numbers:
      // variant 0 gives Objective08 and variant 3 gives Objective05.
      switch (layout.goalVariant) {
        case 0: return std::make_shared<Objective08>();
        case 1: return std::make_shared<Objective07>();
        case 2: return std::make_shared<Objective06>();
        case 3: return std::make_shared<Objective05>();
        default: return nullptr;
      }
    case 2: return std::make_shared<Objective04>();
    case 3: return std::make_shared<Objective03>();
    default: return nullptr;
  }
}

void LevelObjectiveChoice::Run(const MapLayoutRecord& layout) {
  if (std::shared_ptr<ObjectiveBase> objective = Choose(layout)) ObjectiveRegistry::Add(std::move(objective));
}

// --- shared steps ---

void LevelObjectiveBase::Setup(ObjectiveHudEntry* entry) {
  // The base setup comes first because the marker and label calls below work on the row it is
  // given.
  ObjectiveBase::Setup(entry);
  ShowMarker(ShowsMainMarker());
  // Subscribing before the first Render and before AfterSetup means the listeners are already in
  // place if AfterSetup completes the objective at once.
  Subscribe();
  GlobalEvents::LanguageChanged().Add(Listener::Member<&LevelObjectiveBase::OnLanguageChanged>(this));
  Render();
  // Several kinds run their event handler here once, because their events report changes only.
  // Without it, a level that starts with its goal already reached would wait for the next event.
  AfterSetup();
}

// Remove is given a delegate built from the same method and the same object as in Setup, so the
// two must be kept in step. A listener added in Subscribe likewise needs its match in Unsubscribe.
void LevelObjectiveBase::Cleanup() {
  Unsubscribe();
  GlobalEvents::LanguageChanged().Remove(Listener::Member<&LevelObjectiveBase::OnLanguageChanged>(this));
}

void LevelObjectiveBase::EndLevel(bool won) {
  if (SessionController* controller = SessionController::Instance()) controller->EndLevel(won);
}

std::int32_t LevelObjectiveBase::Rounds() { return CurrentRounds(); }

// Gives 0 when there is no current record, so callers need no null check of their own.
std::int32_t LevelObjectiveBase::GoalTarget() {
  const LevelRecord* record = CurrentRecord();
  return record != nullptr ? record->layout.goalTarget : 0;
}

// --- Objective01 ---

std::string Objective01::GetTitle() { return Localized(economy_names::kTitleSuffix); }
std::string Objective01::GetText() { return Localized(economy_names::kTextSuffix); }
void Objective01::Render() { SetLabel(Localized(economy_names::kProgressSuffix)); }

// --- Objective02 ---

void Objective02::Count(std::int32_t& total, std::int32_t& fired) {
  total = 0;
  fired = 0;
  for (const engine::Ref<BoostBuilding>& ref : BoostBuilding::Registry()) {
    // Counted before the null check, so a registry entry whose building is gone still adds to
    // total but can never add to fired.
    ++total;
    if (const BoostBuilding* building = ref.Get(); building != nullptr && building->fired) ++fired;
  }
}

std::int32_t Objective02::Reward() {
  std::int32_t total = 0;
  std::int32_t fired = 0;
  Count(total, fired);
  // Each full group of six buildings is worth 10000 and each round costs 1000. With 14 buildings,
  // 14 / 6 = 2 groups, so after 5 rounds the reward is 20000 - 5000 = 15000. Unlike the other
  // rewards, this one is not floored at 0.
  return wrapping::Sub(wrapping::Mul(total / 6, 10000), wrapping::Mul(Rounds(), 1000));
}

std::string Objective02::GetTitle() { return Localized(economy_names::kTitleSuffix); }

std::string Objective02::GetText() {
  std::int32_t total = 0;
  std::int32_t fired = 0;
  Count(total, fired);
  return Localized(economy_names::kTextSuffix, {total / 6, Highlight(Reward())});
}

void Objective02::Render() {
  std::int32_t total = 0;
  std::int32_t fired = 0;
  Count(total, fired);
  // Progress is shown in whole groups of six: 8 fired out of 14 reads as 1 of 2.
  SetLabel(Localized(economy_names::kProgressSuffix, {fired / 6, total / 6, Highlight(Reward())}));
}

void Objective02::Subscribe() { GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective02::OnTilePlaced>(this)); }
void Objective02::Unsubscribe() { GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective02::OnTilePlaced>(this)); }

void Objective02::OnTilePlaced(HexTile* /*tile*/) {
  std::int32_t total = 0;
  std::int32_t fired = 0;
  Count(total, fired);
  Render();
  // Stays open only while a full group is unfired and the reward is still above 0. Comparing the
  // quotients ignores leftover buildings: 12 fired out of 14 gives 2 and 2, which completes. With
  // 12 buildings the reward reaches 20000 - 20000 = 0 in round 20, which completes it too, and the
  // ledger is then locked.
  if (fired / 6 != total / 6 && Reward() > 0) return;
  Complete();
}

// Does not call EndLevel, so the level goes on after this objective is done.
void Objective02::Complete() {
  ObjectiveBase::Complete();
  PayAndLockAtZero(Reward());
}

// --- the attachment objectives ---

std::int32_t AttachmentDistanceReward() {
  std::vector<HexCell> attachments;
  std::vector<HexCell> targets;
  // One pass fills both lists, and a tile that is an attachment tile and also of kind 5 goes into
  // both.
  for (const engine::Ref<HexTile>& ref : HexGridRegistry::GetTiles()) {
    const HexTile* tile = ref.Get();
    if (tile == nullptr) continue;
    if (tile->attachmentA) attachments.push_back(tile->Cell());
    if (tile->kind == 5) targets.push_back(tile->Cell());
  }
  std::int32_t d = 0;
  for (const HexCell& a : attachments) {
    for (const HexCell& k : targets) {
      const std::int32_t dx = wrapping::Sub(k.x, a.x);
      const std::int32_t dy = wrapping::Sub(k.y, a.y);
      // The distance is the straight line over the raw x and y cell coordinates, not a count of
      // hex steps.
      const std::int32_t squares = wrapping::Add(wrapping::Mul(dx, dx), wrapping::Mul(dy, dy));
      const float dist = std::sqrt(static_cast<float>(squares));
      // d ends as the whole part of the longest distance, because a pair that passes the test can
      // only keep or raise it: 5.7 sets d to 5, and a later 5.2 passes but leaves it at 5. Should
      // the squares wrap to a negative sum, the root is NaN, the comparison fails and the pair is
      // passed over.
      if (dist >= static_cast<float>(d)) d = wrapping::TruncateClamped(dist);
    }
  }
  // With an attachment at (0, 0) and a kind-5 tile at (3, 4), d is 5, so 8 rounds give (20 - 8) *
  // 1000 = 12000 and from round 20 on the reward is 0. If either list is empty, d stays 0 and so
  // does the reward, unless the round count is negative.
  return NonNegative(wrapping::Mul(wrapping::Sub(wrapping::Mul(4, d), CurrentRounds()), 1000));
}

// Keeps the order of the grid registry, which decides the two tiles OnTilePlaced will try to join.
TileList Objective03::ListAttachmentTiles() {
  TileList list;
  for (const engine::Ref<HexTile>& ref : HexGridRegistry::GetTiles()) {
    if (const HexTile* tile = ref.Get(); tile != nullptr && tile->attachmentA) list.push_back(ref);
  }
  return list;
}

std::string Objective03::GetTitle() { return Localized(economy_names::kTitleSuffix); }
std::string Objective03::GetText() { return Localized(economy_names::kTextSuffix, {Highlight(Reward())}); }
void Objective03::Render() { SetLabel(Localized(economy_names::kProgressSuffix, {Highlight(Reward())})); }
void Objective03::Subscribe() { GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective03::OnTilePlaced>(this)); }
void Objective03::Unsubscribe() { GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective03::OnTilePlaced>(this)); }

void Objective03::OnTilePlaced(HexTile* /*tile*/) {
  const TileList list = ListAttachmentTiles();
  // Redrawn before the early returns, since a placement can change the distance or the round
  // count, and so the reward, even when nothing is joined.
  Render();
  if (list.size() < 2) return;
  HexTile* first = list[0].Get();
  HexTile* second = list[1].Get();
  if (first == nullptr || second == nullptr) return;
  for (const engine::Ref<TileEdge>& ref : first->edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr) continue;
    // Two tiles are joined when a side of the second is a member of the network that starts at a
    // side of the first. The network is asked for by that side's own kind, so it is followed
    // separately for each side.
    const TileEdge::EdgeList members = edge->GetNetworkMembers(edge->kind, false);
    for (const engine::Ref<TileEdge>& other : second->edges) {
      const bool joined = std::any_of(members.begin(), members.end(), [&](const engine::Ref<TileEdge>& m) {
        // The null check keeps two dead references from comparing equal and passing for a
        // connection.
        return m.Get() != nullptr && m.Get() == other.Get();
      });
      if (joined) {
        Complete();
        // Leaves both loops at once. A second matching pair of sides would otherwise complete the
        // objective and pay the reward again.
        return;
      }
    }
  }
}

// The reward goes into the ledger before the level end is requested, so the score is already up to
// date when the controller acts on it.
void Objective03::Complete() {
  ObjectiveBase::Complete();
  PayAndLockAtZero(Reward());
  EndLevel(true);
}

void Objective04::CountAttachmentTiles(std::int32_t& done, std::int32_t& total) {
  done = 0;
  total = 0;
  for (const engine::Ref<HexTile>& ref : HexGridRegistry::GetTiles()) {
    const HexTile* tile = ref.Get();
    if (tile == nullptr || !tile->attachmentA) continue;
    ++total;
    if (tile->IsActive()) ++done;
  }
}

std::string Objective04::GetTitle() { return Localized(economy_names::kTitleSuffix); }

std::string Objective04::GetText() {
  std::int32_t done = 0;
  std::int32_t total = 0;
  CountAttachmentTiles(done, total);
  return Localized(economy_names::kTextSuffix, {total, Highlight(Reward())});
}

void Objective04::Render() {
  // Before the first placement the plain count stands in for the placement's own.
  if (!counted_) CountAttachmentTiles(done_, total_);
  SetLabel(Localized(economy_names::kProgressSuffix, {done_, total_, Highlight(Reward())}));
}

void Objective04::Subscribe() { GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective04::OnTilePlaced>(this)); }
void Objective04::Unsubscribe() { GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective04::OnTilePlaced>(this)); }

void Objective04::OnTilePlaced(HexTile* /*tile*/) {
  const std::string levelId = CurrentLevelId();
  const bool firstTutorial = levelId == level_ids::kTutorial[0];
  const bool achievementLevel = levelId == economy_names::kObjective04AchievementLevelId;
  // Stays null outside the achievement level, which makes the loop below skip the whole
  // achievement search. On that level the first kind-5 tile in registry order is used.
  HexTile* target = nullptr;
  if (achievementLevel) {
    for (const engine::Ref<HexTile>& ref : HexGridRegistry::GetTiles()) {
      if (HexTile* tile = ref.Get(); tile != nullptr && tile->kind == 5) {
        target = tile;
        break;
      }
    }
  }
  std::int32_t total = 0;
  std::int32_t done = 0;
  for (const engine::Ref<HexTile>& ref : HexGridRegistry::GetTiles()) {
    HexTile* tile = ref.Get();
    if (tile == nullptr || !tile->attachmentA) continue;
    ++total;
    if (!tile->IsActive()) continue;
    // On the first tutorial level an active tile must also have a committed group. Until it does,
    // it counts in total but not in done, which holds back the completion.
    if (firstTutorial && tile->groups.committedGroup.empty()) continue;
    ++done;
    if (target == nullptr) continue;
    // The achievement needs a network of kind 4 that starts at a side of this active attachment
    // tile and has a member on one of the cells around the target. It is tested on each placement
    // and does not wait for the other attachment tiles.
    const std::vector<HexCell> around = target->GetNeighbourCells();
    bool unlocked = false;
    for (const engine::Ref<TileEdge>& edgeRef : tile->edges) {
      TileEdge* edge = edgeRef.Get();
      // Once one side has earned the achievement, the remaining sides of this tile are skipped.
      // The flag is local to the tile, so another attachment tile searches afresh.
      if (edge == nullptr || unlocked) continue;
      for (const engine::Ref<TileEdge>& member : edge->GetNetworkMembers(4, false)) {
        TileEdge* m = member.Get();
        HexTile* owner = m != nullptr ? m->GetTile() : nullptr;
        if (owner == nullptr || std::find(around.begin(), around.end(), owner->Cell()) == around.end()) continue;
        if (AchievementManager* achievements = AchievementManager::Instance()) {
          achievements->Unlock(economy_names::kObjective04Achievement);
        }
        unlocked = true;
        break;
      }
    }
  }
  done_ = done;
  total_ = total;
  counted_ = true;
  Render();
  if (done == total) Complete();
}

void Objective04::Complete() {
  ObjectiveBase::Complete();
  PayAndLockAtZero(Reward());
  EventSequencePlayer* player = EventSequencePlayer::Instance();
  if (CurrentLevelId() == level_ids::kTutorial[0] && player != nullptr) {
    // On the first tutorial level the level end is handed to the sequence player as a callback,
    // and the return below keeps EndLevel from also running right away. The lambda captures
    // nothing, so it does not depend on this objective still being alive.
    player->RequestSequence(std::string(economy_names::kObjective04SequenceKey), [] { EndLevel(true); });
    return;
  }
  EndLevel(true);
}

// --- Objective05 ---

std::int32_t Objective05::BestDamage() {
  bool any = false;
  double best = 0.0;
  for (const engine::Ref<UpgradeHost>& ref : UpgradeHost::HostRegistry()) {
    const UpgradeHost* host = ref.Get();
    const AttackerMount* mount = host != nullptr ? host->mount.Get() : nullptr;
    const AttackerBase* attacker = mount != nullptr ? mount->attacker.Get() : nullptr;
    if (attacker == nullptr) continue;
    const double damage = attacker->GetDamage();
    // A NaN has to be skipped: if it became best, every later comparison with it would be false
    // and no real damage value could replace it.
    if (std::isnan(damage)) continue;
    // The flag lets the first value in whatever its size, so the result is a true maximum and not
    // a comparison with the starting 0.
    if (!any || damage > best) best = damage;
    any = true;
  }
  // The fraction is dropped, so a damage of 99.9 counts as 99 and does not reach a target of 100.
  return any ? wrapping::TruncateClamped(best) : 0;
}

std::int32_t Objective05::Reward() {
  // A target of 500 gives 50000, less 1000 a round: 38000 after 12 rounds and 0 from round 50 on.
  return NonNegative(wrapping::Sub(wrapping::Mul(GoalTarget(), 100), wrapping::Mul(Rounds(), 1000)));
}

std::string Objective05::GetTitle() { return Localized(economy_names::kTitleSuffix); }
std::string Objective05::GetText() { return Localized(economy_names::kTextSuffix, {GoalTarget(), Highlight(Reward())}); }
void Objective05::Render() {
  SetLabel(Localized(economy_names::kProgressSuffix, {BestDamage(), GoalTarget(), Highlight(Reward())}));
}
void Objective05::Subscribe() {
  GameplayEventHub::AttackerDamageChanged().Add(Listener::Member<&Objective05::OnDamageChanged>(this));
}
void Objective05::Unsubscribe() {
  GameplayEventHub::AttackerDamageChanged().Remove(Listener::Member<&Objective05::OnDamageChanged>(this));
}

// Serves both the damage event and AfterSetup, which calls it once so that hosts already on the
// board count from the start.
void Objective05::OnDamageChanged() {
  Render();
  if (BestDamage() >= GoalTarget()) Complete();
}

// Pays without locking the ledger, even when the reward has run down to 0. Objective06 and
// Objective08 do the same.
void Objective05::Complete() {
  ObjectiveBase::Complete();
  ScoreLedger::AddObjectivePoints(Reward());
  EndLevel(true);
}

// --- Objective06 ---

std::int32_t Objective06::BestKills() {
  // Kills are not added up across hosts: a single host has to reach the target. With no hosts the
  // result is 0.
  std::int32_t best = 0;
  for (const engine::Ref<UpgradeHost>& ref : UpgradeHost::HostRegistry()) {
    if (const UpgradeHost* host = ref.Get()) best = std::max(best, host->GetKillCount());
  }
  return best;
}

std::int32_t Objective06::Reward() {
  // A target of 200 gives 10000, less 1000 a round: 6000 after 4 rounds and 0 from round 10 on.
  return NonNegative(wrapping::Sub(wrapping::Mul(GoalTarget(), 50), wrapping::Mul(Rounds(), 1000)));
}

std::string Objective06::GetTitle() { return Localized(economy_names::kTitleSuffix); }
std::string Objective06::GetText() { return Localized(economy_names::kTextSuffix, {GoalTarget(), Highlight(Reward())}); }
void Objective06::Render() {
  SetLabel(Localized(economy_names::kProgressSuffix, {BestKills(), GoalTarget(), Highlight(Reward())}));
}
void Objective06::Subscribe() { GameplayEventHub::CreatureKilled().Add(Listener::Member<&Objective06::OnCreatureKilled>(this)); }
void Objective06::Unsubscribe() {
  GameplayEventHub::CreatureKilled().Remove(Listener::Member<&Objective06::OnCreatureKilled>(this));
}

void Objective06::OnCreatureKilled() {
  Render();
  if (BestKills() >= GoalTarget()) Complete();
}

void Objective06::Complete() {
  ObjectiveBase::Complete();
  ScoreLedger::AddObjectivePoints(Reward());
  EndLevel(true);
}

// --- Objective07 ---

std::string Objective07::GetTitle() { return Localized(economy_names::kTitleSuffix, {GoalTarget()}); }
std::string Objective07::GetText() { return Localized(economy_names::kTextSuffix, {GoalTarget()}); }
void Objective07::Render() { SetLabel(Localized(economy_names::kProgressSuffix, {total_, GoalTarget()})); }
void Objective07::Subscribe() { ScoreLedger::TotalChanged().Add(TotalListener::Member<&Objective07::OnTotalChanged>(this)); }
void Objective07::Unsubscribe() {
  ScoreLedger::TotalChanged().Remove(TotalListener::Member<&Objective07::OnTotalChanged>(this));
}

// Feeds the current total through the handler, since the event brings a total only when it changes
// and total_ would otherwise show 0 until then.
void Objective07::AfterSetup() { OnTotalChanged(ScoreLedger::GetTotal()); }

void Objective07::OnTotalChanged(std::int32_t total) {
  // After completion, later score changes neither redraw the row nor ask for the level end a
  // second time.
  if (Completed) return;
  total_ = total;
  Render();
  if (total >= GoalTarget()) Complete();
}

// Pays nothing: the goal is the score itself.
void Objective07::Complete() {
  ObjectiveBase::Complete();
  Completed = true;
  EndLevel(true);
}

// --- Objective08 ---

std::int32_t Objective08::Reward() { return NonNegative(wrapping::Mul(GoalTarget(), 100)); }
std::string Objective08::GetTitle() { return Localized(economy_names::kTitleSuffix, {GoalTarget()}); }
std::string Objective08::GetText() { return Localized(economy_names::kTextSuffix, {GoalTarget(), Highlight(Reward())}); }
void Objective08::Render() {
  SetLabel(Localized(economy_names::kProgressSuffix, {Rounds(), GoalTarget(), Highlight(Reward())}));
}

void Objective08::Subscribe() {
  // The controller is remembered so that Unsubscribe removes the listener from the very one it was
  // added to, even if Instance() returns another by then.
  controller_ = SessionController::Instance();
  if (SessionController* controller = controller_.Get()) {
    controller->TurnEnded.Add(Listener::Member<&Objective08::OnTurnEnded>(this));
  }
}

void Objective08::Unsubscribe() {
  if (SessionController* controller = controller_.Get()) {
    controller->TurnEnded.Remove(Listener::Member<&Objective08::OnTurnEnded>(this));
  }
  // Forgetting the controller makes a second Unsubscribe do nothing.
  controller_ = nullptr;
}

void Objective08::OnTurnEnded() {
  Render();
  if (Rounds() >= GoalTarget()) Complete();
}

void Objective08::Complete() {
  ObjectiveBase::Complete();
  ScoreLedger::AddObjectivePoints(Reward());
  EndLevel(true);
}

// --- Objective09 ---

std::string Objective09::UnlockableName() const {
  // Builds an unlockable just to ask its name and drops it again. A kind the factory gives nothing
  // for yields an empty name.
  std::shared_ptr<UnlockableBase> unlockable = UnlockableFactory::Create(UnlockableKind);
  return unlockable != nullptr ? unlockable->GetName() : std::string();
}

std::string Objective09::GetTitle() { return Localized(economy_names::kTitleSuffix, {UnlockableName()}); }
std::string Objective09::GetText() { return Localized(economy_names::kTextSuffix, {UnlockableName(), Threshold}); }
void Objective09::Render() { SetLabel(Localized(economy_names::kProgressSuffix, {UnlockableName(), total_, Threshold})); }
void Objective09::Subscribe() { ScoreLedger::TotalChanged().Add(TotalListener::Member<&Objective09::OnTotalChanged>(this)); }
void Objective09::Unsubscribe() {
  ScoreLedger::TotalChanged().Remove(TotalListener::Member<&Objective09::OnTotalChanged>(this));
}
void Objective09::AfterSetup() { OnTotalChanged(ScoreLedger::GetTotal()); }

void Objective09::OnTotalChanged(std::int32_t total) {
  // Stored before Render, which reads total_ and not the argument.
  total_ = total;
  Render();
  // This class has no Complete of its own, so reaching the threshold does not ask for the level
  // end as the score goal of Objective07 does.
  if (total >= Threshold) Complete();
}

// --- Objective10 ---

std::int32_t Objective10::QueuedTiles() {
  const TileDeck* deck = TileDeck::Instance();
  return deck != nullptr ? static_cast<std::int32_t>(deck->pending.size()) : 0;
}

std::string Objective10::GetTitle() { return Localized(economy_names::kTitleSuffix); }
std::string Objective10::GetText() { return Localized(economy_names::kTextSuffix, {QueuedTiles()}); }
void Objective10::Render() { SetLabel(Localized(economy_names::kProgressSuffix, {QueuedTiles()})); }

void Objective10::Subscribe() {
  GoalSlot::GoalCompleted().Add(Listener::Member<&Objective10::OnGoalCompleted>(this));
  // Deck changes only redraw the row; the check for the end is made on a placement alone.
  TileDeck::Changed().Add(Listener::Member<&Objective10::OnDeckChanged>(this));
  GameplayEventHub::TilePlaced().Add(TileListener::Member<&Objective10::OnTilePlaced>(this));
}

void Objective10::Unsubscribe() {
  GoalSlot::GoalCompleted().Remove(Listener::Member<&Objective10::OnGoalCompleted>(this));
  TileDeck::Changed().Remove(Listener::Member<&Objective10::OnDeckChanged>(this));
  GameplayEventHub::TilePlaced().Remove(TileListener::Member<&Objective10::OnTilePlaced>(this));
}

void Objective10::OnGoalCompleted() {
  // Read once before the loop, so that n + i keeps pointing just past the tiles already added.
  // With 7 queued, the five new ones go to positions 7 to 11.
  const std::int32_t n = QueuedTiles();
  TileDeck* deck = TileDeck::Instance();
  for (std::int32_t i = 0; i < 5; ++i) {
    // Drawn even when there is no deck, so the random sequence moves on by five draws either way.
    // A draw below 25 gives kind 2, any other gives kind 3.
    const std::int32_t r = XorShiftRandom::Range(100);
    if (deck != nullptr) deck->InsertKindAt(n + i, r < 25 ? 2 : 3);
  }
  Render();
}

void Objective10::OnTilePlaced(HexTile* /*tile*/) {
  Render();
  // A single tile left in the queue already counts as played out, so the objective completes at 1
  // and does not wait for 0.
  if (QueuedTiles() <= 1) Complete();
}

void Objective10::Complete() {
  ObjectiveBase::Complete();
  // Running out of tiles ends the level as not won, and no objective points are paid.
  EndLevel(false);
}

}  // namespace gamecore
