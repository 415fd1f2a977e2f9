// ScoreLedger: counters, the total, placement scoring, points popups and the leaderboard
// position on the HUD's score widget.
#include "gamecore/economy/score_ledger.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/economy_names.h"
#include "gamecore/economy/wrapping_math.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/score_widget.h"
#include "gamecore/platform/leaderboard_service.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

// Closed-tile bonus by the number of matching sides, and doubled on a kind-7 cell.
constexpr std::array<std::int32_t, 7> kSurroundedBonus = {0, 10, 20, 35, 50, 70, 100};
// Indexed by the matching side count from 0 to 6, like the table above, and each entry is twice
// its counterpart: 4 matching sides give 50 or 100. Change both together.
constexpr std::array<std::int32_t, 7> kDoubledSurroundedBonus = {0, 20, 40, 70, 100, 140, 200};
constexpr int kBonusCellKind = 7;

// Takes a pointer to the hub's field rather than the clip, so the field is read only once the hub
// is known to exist.
void PlayClip(AudioClipRef AssetReferenceHub::*clip) {
  SfxPool* pool = SfxPool::Instance();
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (pool != nullptr && hub != nullptr) pool->Play2D(hub->*clip);
}

// The live board object of a cell, or null.
BoardObject* LiveObjectAt(HexCell cell) { return HexGridRegistry::ObjectAt(cell).Get(); }

// A kind-7 cell doubles the points and replays its effect; a cell without an object scores as
// a plain cell.
bool DoublesAndReplays(const HexTile& tile) {
  BoardObject* object = LiveObjectAt(tile.Cell());
  if (object == nullptr || object->kind != kBonusCellKind) return false;
  if (engine::GameObject* effect = object->effectObject.Get()) {
    // Switched off first so that an effect still on from an earlier placement starts again.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  return true;
}

// The board object on the cell an edge faces answers its side test.
bool FacedObjectClosesSide(TileEdge& edge) {
  const std::optional<HexCell> cell = edge.GetFacingCell();
  // A side that faces no cell counts as open.
  if (!cell) return false;
  BoardObject* object = LiveObjectAt(*cell);
  return object != nullptr && object->ClosesOpenSide();
}

bool Contains(const ScoreLedger::EdgeSet& set, const TileEdge* edge) {
  return std::find(set.begin(), set.end(), edge) != set.end();
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

void ShowSpawned(engine::PrefabRef prefab, engine::Vector3 position, const std::string* text) {
  if (!prefab.IsValid()) return;
  engine::GameObject* copy = PrefabPool::Spawn(prefab);
  if (copy == nullptr) return;
  copy->GetTransform().SetPosition(position);
  // Position and text are set while the copy is still being prepared, before it is switched on. A
  // null text leaves the prefab's own texts alone, as for the flashes.
  if (text != nullptr) {
    for (engine::ui::Text* t : copy->GetComponentsInChildren<engine::ui::Text>(true)) t->SetText(*text);
  }
  copy->SetActive(true);
}

}  // namespace

ScoreLedger& ScoreLedger::Instance() {
  static ScoreLedger ledger;
  return ledger;
}

void ScoreLedger::InitStatics() {
  // Calling each accessor creates its event now rather than at first use.
  TotalChanged();
  SixSidesClosed();
}

engine::Event<std::int32_t>& ScoreLedger::TotalChanged() {
  static engine::Event<std::int32_t> event("ScoreLedger::TotalChanged");
  return event;
}

engine::Event<>& ScoreLedger::SixSidesClosed() {
  static engine::Event<> event("ScoreLedger::SixSidesClosed");
  return event;
}

bool ScoreLedger::BonusFlag() {
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  // Without a current level this is false, and rounds then earn nothing.
  return record != nullptr && record->layout.shape.expandingMap;
}

// --- counters ---

void ScoreLedger::Reset() {
  ScoreLedger& l = Instance();
  l.KillCount = l.GoalsCompleted = l.GoalPoints = l.NetworkCount = l.PlacementPoints = 0;
  l.ObjectivePoints = l.NetworkLevels = l.Rounds = 0;
  l.Entries.reset();
  l.OwnRank = -1;
  const GameHud* hud = GameHud::Instance();
  // The widget is taken from the current HUD at each reset, so the ledger does not hold on to an
  // earlier level's widget.
  l.Widget = hud != nullptr ? hud->ScoreWidget : engine::Ref<ScoreWidget>();
  l.BestToBeat = 0;
  l.Locked = false;
  // The entries were dropped above, so this writes the zero score and leaves the rank until the
  // leaderboard arrives.
  RecomputeTotal();
  if (SessionController::Instance() == nullptr) return;
  const std::string levelId = SessionController::GetLevelId();
  LeaderboardService* service = LeaderboardService::Instance();
  // Without a level id or a service the entries stay unset, and RefreshDisplay then updates only
  // the score text.
  if (levelId.empty() || service == nullptr) return;
  service->StartCoroutine(service->FetchEntries(
      levelId, -1, [](const std::vector<TWSharedValue>& entries) { OnLeaderboardLoaded(entries); }));
}

void ScoreLedger::AddKill() {
  ScoreLedger& l = Instance();
  if (l.Locked) return;
  l.KillCount = wrapping::Add(l.KillCount, 1);
  RecomputeTotal();
}

void ScoreLedger::SetRounds() {
  ScoreLedger& l = Instance();
  if (l.Locked) return;
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  // Copies the level record's count instead of adding to it, so repeated calls do no harm.
  l.Rounds = record != nullptr ? record->rounds : 0;
  RecomputeTotal();
}

void ScoreLedger::AddGoalPoints(std::int32_t amount) {
  ScoreLedger& l = Instance();
  if (l.Locked) return;
  l.GoalsCompleted = wrapping::Add(l.GoalsCompleted, 1);
  l.GoalPoints = wrapping::Add(l.GoalPoints, amount);
  RecomputeTotal();
}

std::int32_t ScoreLedger::AddNetworkCount() {
  ScoreLedger& l = Instance();
  // The caller gets the 10 points to display even when locked; only the counter is frozen. The
  // total is not recomputed here, so the new network shows up in it at the next recompute.
  if (l.Locked) return 10;
  l.NetworkCount = wrapping::Add(l.NetworkCount, 1);
  return 10;
}

void ScoreLedger::AddObjectivePoints(std::int32_t amount) {
  ScoreLedger& l = Instance();
  // Leaving here also skips the clip, so a locked ledger stays silent.
  if (l.Locked) return;
  l.ObjectivePoints = wrapping::Add(l.ObjectivePoints, amount);
  PlayClip(&AssetReferenceHub::objectivePoints);
  RecomputeTotal();
}

void ScoreLedger::AddNetworkLevels(std::int32_t amount) {
  ScoreLedger& l = Instance();
  if (l.Locked) return;
  l.NetworkLevels = wrapping::Add(l.NetworkLevels, amount);
  RecomputeTotal();
}

// Freezes the counters, placement scoring and popups. The lock lasts until Reset, ResetStatics or
// a Restore of an unlocked snapshot.
void ScoreLedger::Lock() { Instance().Locked = true; }

std::int32_t ScoreLedger::KillBase() {
  const std::int32_t k = Instance().KillCount;
  // Kills pay by the square of their number: 1 gives 500, 2 give 2000 and 3 give 4500, so the
  // third kill alone adds 2500.
  return wrapping::Mul(500, wrapping::Mul(k, k));
}

std::int32_t ScoreLedger::GetNetworkPoints() { return wrapping::Mul(Instance().NetworkCount, 10); }
std::int32_t ScoreLedger::GetNetworkLevelPoints() { return wrapping::Mul(Instance().NetworkLevels, 100); }
// Rounds are recorded in every level but pay only where the map expands: 12 rounds give 1200 there
// and 0 elsewhere.
std::int32_t ScoreLedger::GetRoundPoints() { return BonusFlag() ? wrapping::Mul(Instance().Rounds, 100) : 0; }

void ScoreLedger::RecomputeTotal() {
  ScoreLedger& l = Instance();
  // The total is rebuilt from the counters each time instead of being adjusted, so a restored
  // ledger and a played one reach the same value. A new source of points must be added here, and
  // to the snapshot if it has its own counter.
  std::int32_t total = KillBase();
  total = wrapping::Add(total, GetRoundPoints());
  total = wrapping::Add(total, GetNetworkPoints());
  total = wrapping::Add(total, l.PlacementPoints);
  total = wrapping::Add(total, l.GoalPoints);
  total = wrapping::Add(total, l.ObjectivePoints);
  total = wrapping::Add(total, GetNetworkLevelPoints());
  l.Total = total;
  // The widget is updated before the event is raised, so listeners run with the total and the
  // display already in agreement.
  RefreshDisplay();
  TotalChanged().Raise(l.Total);
}

// --- snapshot ---

ScoreLedgerSnapshot ScoreLedger::Capture() {
  const ScoreLedger& l = Instance();
  // The values are positional and must follow the field order of ScoreLedgerSnapshot. The total is
  // left out because Restore recomputes it.
  return ScoreLedgerSnapshot{l.KillCount,     l.PlacementPoints, l.NetworkCount,   l.ObjectivePoints, l.NetworkLevels,
                             l.Rounds,        l.Locked,          l.GoalsCompleted, l.GoalPoints};
}

void ScoreLedger::Restore(const ScoreLedgerSnapshot& snapshot) {
  // The lock is not checked, so a locked ledger can be restored as well; the snapshot brings its
  // own lock state.
  ScoreLedger& l = Instance();
  l.KillCount = snapshot.kills;
  l.PlacementPoints = snapshot.placementPoints;
  l.NetworkCount = snapshot.networkCount;
  l.ObjectivePoints = snapshot.objectivePoints;
  l.NetworkLevels = snapshot.networkLevels;
  l.Rounds = snapshot.rounds;
  l.Locked = snapshot.locked;
  l.GoalsCompleted = snapshot.goalsCompleted;
  l.GoalPoints = snapshot.goalPoints;
  RecomputeTotal();
}

// --- placement scoring ---

bool ScoreLedger::IsSurrounded(HexTile& tile) {
  // Surrounded means that all six sides are closed, by a neighbouring edge or by a board object
  // that closes open sides. The sides need not match; matching only sets the size of the bonus.
  if (tile.edges.size() != 6) return false;
  for (const engine::Ref<TileEdge>& ref : tile.edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr) return false;
    if (edge->GetFacingEdge() != nullptr) continue;
    if (!FacedObjectClosesSide(*edge)) return false;
  }
  return true;
}

std::int32_t ScoreLedger::SurroundedBonus(HexTile& tile) {
  // The doubling depends on the cell of the tile being scored here, which may be a neighbour of
  // the tile just placed.
  const bool doubled = DoublesAndReplays(tile);
  std::size_t matching = 0;
  for (const engine::Ref<TileEdge>& ref : tile.edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr) continue;
    if (edge->GetFacingEdge() != nullptr) {
      // A neighbouring edge counts only if it matches, while an object that closes the side counts
      // as it is. Four matched sides, one unmatched and one closed by an object make 5: 70 points,
      // or 140 on a kind-7 cell.
      if (edge->IsMatched()) ++matching;
    } else if (FacedObjectClosesSide(*edge)) {
      ++matching;
    }
  }
  // Keeps the index inside the seven-entry tables.
  matching = std::min<std::size_t>(matching, 6);
  if (matching == 6) {
    PlayClip(&AssetReferenceHub::surroundedTileBonus);
    // Raised per tile, so one placement that completes several tiles with six matching sides
    // raises it several times.
    SixSidesClosed().Raise();
  }
  return doubled ? kDoubledSurroundedBonus[matching] : kSurroundedBonus[matching];
}

std::int32_t ScoreLedger::CountNetworkEdge(TileEdge* edge, EdgeSet& counted) {
  // The set is shared across the whole placement, so a network touched by several sides pays once.
  if (edge == nullptr || Contains(counted, edge)) return 0;
  if (edge->kind == 1 || edge->kind == 2 || edge->kind == 3) return 0;
  // A network with an open end among its kind-4 or kind-5 members is not finished and pays nothing
  // yet.
  if (TileEdge::HasOpenEnd(edge->kind4Members) || TileEdge::HasOpenEnd(edge->kind5Members)) return 0;
  for (int kind : {4, 5, 6}) {
    for (const engine::Ref<TileEdge>& member : edge->GetNetworkMembers(kind, false)) {
      // Members reached through any of the three kinds are recorded, so a later call for one of
      // them returns 0.
      if (const TileEdge* m = member.Get(); m != nullptr && !Contains(counted, m)) counted.push_back(m);
    }
  }
  ScoreLedger& l = Instance();
  l.NetworkCount = wrapping::Add(l.NetworkCount, 1);
  return 10;
}

void ScoreLedger::ScorePlacement(HexTile& tile) {
  ScoreLedger& l = Instance();
  if (l.Locked) return;
  // This covers the new tile's own cell and sets the points per matched side, 20 instead of 10. It
  // also replays the effect once, even if no side matches.
  const bool doubled = DoublesAndReplays(tile);
  std::int32_t sum = 0;
  for (const engine::Ref<TileEdge>& ref : tile.edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr) continue;
    TileEdge* facing = edge->GetFacingEdge();
    if (facing == nullptr) continue;
    // The new tile may have closed this neighbour's last open side, so the neighbour's bonus is
    // paid now, as part of this placement.
    if (HexTile* neighbour = facing->GetTile(); neighbour != nullptr && IsSurrounded(*neighbour)) {
      sum = wrapping::Add(sum, SurroundedBonus(*neighbour));
    }
    if (edge->IsMatched()) sum = wrapping::Add(sum, doubled ? 20 : 10);
  }
  if (IsSurrounded(tile)) sum = wrapping::Add(sum, SurroundedBonus(tile));
  // Only the side and surround points are stored. Network points reach the total through
  // NetworkCount, so adding them here would pay them twice.
  l.PlacementPoints = wrapping::Add(l.PlacementPoints, sum);

  EdgeSet counted;
  std::int32_t net = 0;
  for (const engine::Ref<TileEdge>& ref : tile.edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr) continue;
    net = wrapping::Add(net, CountNetworkEdge(edge, counted));
    // The neighbour's edge is tried as well, since it may belong to a network of its own. A null
    // edge gives 0.
    net = wrapping::Add(net, CountNetworkEdge(edge->GetFacingEdge(), counted));
  }
  // On a plain cell, two matched sides and one neighbour closed with six matches give 20 + 100 =
  // 120; one finished network adds 10. The popup shows 130, while PlacementPoints grows by 120.
  const std::int32_t shown = wrapping::Add(sum, net);
  if (shown > 0) ShowPointsPopup(tile.GetGameObject().GetTransform().Position(), shown, false);
  RecomputeTotal();
}

// --- popups ---

void ScoreLedger::ShowPointsPopup(engine::Vector3 position, std::int32_t amount, bool big) {
  if (Instance().Locked) return;
  const AssetRegistry* assets = AssetRegistry::Instance();
  if (assets == nullptr) return;
  const std::string text = std::string(economy_names::kPointsPrefix) + IntStringCache::ToText(amount);
  ShowSpawned(assets->PointsPopupPrefab, position, &text);
  ShowSpawned(assets->PopupFlashPrefab, position, nullptr);
  if (big) ShowSpawned(assets->BigGainFlashPrefab, position, nullptr);
}

// --- leaderboard position ---

void ScoreLedger::OnLeaderboardLoaded(const std::vector<TWSharedValue>& entries) {
  ScoreLedger& l = Instance();
  l.Entries = entries;
  // Clears any rank worked out from older entries, so it is determined again from the new list.
  l.OwnRank = -1;
  ShowLeaderboardPosition();
}

void ScoreLedger::ShowLeaderboardPosition() {
  ScoreLedger& l = Instance();
  ScoreWidget* widget = l.Widget.Get();
  if (widget == nullptr) return;
  widget->GetGameObject().SetActive(true);
  if (engine::GameObject* marker = widget->bestMarker.Get()) marker->SetActive(false);
  // Until entries have arrived, the rank text is 1.
  if (!l.Entries) {
    SetText(widget->rankText, "1");
    RecomputeTotal();
    return;
  }
  const std::vector<TWSharedValue>& entries = *l.Entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The flagged entry is treated as the player's own. Its index is the zero-based rank, so index
    // 3 is shown as 4, and its value becomes the score to beat. If none is flagged, OwnRank stays
    // -1 and RefreshDisplay places the player by score.
    if (!entries[i].Flag) continue;
    l.OwnRank = static_cast<std::int32_t>(i);
    l.BestToBeat = entries[i].Value;
    SetText(widget->rankText, IntStringCache::ToText(static_cast<std::int64_t>(i) + 1));
    break;
  }
  RecomputeTotal();
}

void ScoreLedger::RefreshDisplay() {
  ScoreLedger& l = Instance();
  // Each pass moves the rank by at most the list's length; the loop ends once it holds.
  for (;;) {
    ScoreWidget* widget = l.Widget.Get();
    if (widget == nullptr) return;
    const std::int32_t t = l.Total;
    SetText(widget->scoreText, IntStringCache::ToText(t));
    if (!l.Entries) return;
    const std::vector<TWSharedValue>& e = *l.Entries;
    const auto n = static_cast<std::int32_t>(e.size());
    auto score = [&e](std::int32_t j) { return e[static_cast<std::size_t>(j)].Value; };
    auto showRank = [&] { SetText(widget->rankText, IntStringCache::ToText(static_cast<std::int64_t>(l.OwnRank) + 1)); };
    // An empty leaderboard has nothing to compare with, so the bar is full and the best marker is
    // on.
    if (l.OwnRank == -1 && n == 0) {
      SetText(widget->rankText, std::string(economy_names::kEmptyBoardRank));
      if (engine::ui::Image* fill = widget->fillImage.Get()) fill->SetFillAmount(1.0f);
      if (engine::GameObject* marker = widget->bestMarker.Get()) marker->SetActive(true);
      return;
    }
    if (l.OwnRank == -1) {
      // The entries are read as sorted from high to low. With 900, 500, 200 and a total of 300,
      // the search stops at index 2: rank 3 is shown and 200 is the score to beat. A total not
      // above the last entry ranks behind the whole list.
      if (t > score(n - 1)) {
        std::int32_t j = 0;
        while (t < score(j)) ++j;
        l.OwnRank = j;
        l.BestToBeat = score(j);
      } else {
        l.OwnRank = n;
        l.BestToBeat = 0;
      }
      showRank();
      continue;
    }
    // Climbs past every entry strictly below the total. If the total in the example grows to 600,
    // index 2 becomes 1; an equal score is not overtaken.
    if (l.OwnRank > 0 && l.OwnRank <= n && score(l.OwnRank - 1) < t) {
      while (l.OwnRank > 0 && score(l.OwnRank - 1) < t) --l.OwnRank;
      showRank();
      continue;
    }
    // Drops one place per pass while the entry at this rank is higher, for instance after a
    // restore to a lower total. It does not drop below the player's own flagged entry, which still
    // holds its place.
    if (l.OwnRank >= 0 && l.OwnRank < n && score(l.OwnRank) > t && !e[static_cast<std::size_t>(l.OwnRank)].Flag) {
      ++l.OwnRank;
      showRank();
      continue;
    }
    // Brings a rank that doesn't fit the list back to its end, so the lookups below stay in range.
    if (l.OwnRank < 0 || l.OwnRank > n) l.OwnRank = n;
    const std::int32_t rank = l.OwnRank;
    // The bar runs from the entry at this rank up to the one above it. With 900, 500, 200, a total
    // of 300 at index 2 gives (300 - 200) / (500 - 200), a third of the bar. The player's own
    // entry does not serve as the lower end; 0 does.
    const std::int32_t lower = rank < n && !e[static_cast<std::size_t>(rank)].Flag ? score(rank) : 0;
    const std::int32_t upper = n == 0 ? 0 : rank > 0 ? score(rank - 1) : score(0);
    // Both bounds are converted before subtracting, so the difference cannot overflow an integer.
    const float span = static_cast<float>(upper) - static_cast<float>(lower);
    // Equal bounds (the top reached at rank 1) show a full bar.
    const float amount = span == 0.0f ? 1.0f : (static_cast<float>(t) - static_cast<float>(lower)) / span;
    if (engine::ui::Image* fill = widget->fillImage.Get()) fill->SetFillAmount(amount);
    if (engine::GameObject* marker = widget->bestMarker.Get()) marker->SetActive(t > l.BestToBeat);
    return;
  }
}

void ScoreLedger::ResetStatics() {
  Instance() = ScoreLedger();
  // The event objects themselves stay, since callers hold references to them; only their listeners
  // go. Whoever listened must subscribe again.
  TotalChanged().RemoveAllListeners();
  SixSidesClosed().RemoveAllListeners();
}

}  // namespace gamecore
