// ObjectiveRegistry: rows, announcements, the random counting objective and its record.
#include "gamecore/economy/objective_registry.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/core/level_store.h"
#include "gamecore/economy/counting_objectives.h"
#include "gamecore/economy/level_objectives.h"
#include "gamecore/economy/objective_base.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/hint_panel.h"
#include "gamecore/hud/objective_hud_entry.h"

namespace gamecore {
namespace {

// Holds the level's active objectives, each paired with its HUD row, and a queue of announcements
// shown one at a time. Add registers an objective, sets it up and queues its hint; Remove takes it
// out, and replaces a counting objective with a new random one. Removed objectives stay alive
// through two generations of lists, since their own code may still be on the call stack. One
// counting objective can be captured as a record and later rebuilt from it.
struct Registration {
  ObjectiveRegistry::ObjectivePtr objective;
  engine::Ref<ObjectiveHudEntry> row;
};

struct State {
  // Kept in registration order, which decides what CaptureCountingObjective finds first.
  std::vector<Registration> entries;
  // The front element is the one whose hint is on show; it stays in the queue until
  // NextAnnouncement.
  std::deque<ObjectiveRegistry::ObjectivePtr> announcements;
  // Objectives dropped from the registry, kept alive until the Clear after next: a listener
  // that completes (or clears) its own objective may still be running in it.
  std::vector<ObjectiveRegistry::ObjectivePtr> dropped;
  // The younger generation: what was removed since the last Clear. The next Clear moves it into
  // dropped.
  std::vector<ObjectiveRegistry::ObjectivePtr> dropping;
};

State& S() {
  static State state;
  return state;
}

// Null without a store or a current level. The result points into the store's record, so it is
// fetched afresh for each use.
const MapLayoutRecord* CurrentLayout() {
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  return record != nullptr ? &record->layout : nullptr;
}

void ShowHint(ObjectiveBase& objective) {
  const GameHud* hud = GameHud::Instance();
  HintPanel* panel = hud != nullptr ? hud->HintPanel.Get() : nullptr;
  if (panel != nullptr) panel->Show(objective);
}

// Null when the HUD or its row prefab is missing; Add then registers the objective without a row.
ObjectiveHudEntry* MakeRow() {
  const GameHud* hud = GameHud::Instance();
  if (hud == nullptr || !hud->ObjectiveRowPrefab.IsValid()) return nullptr;
  engine::GameObject* row = engine::Instantiate(hud->ObjectiveRowPrefab, hud->ObjectivesPanel.Get());
  return row != nullptr ? row->GetComponent<ObjectiveHudEntry>() : nullptr;
}

}  // namespace

void ObjectiveRegistry::StaticInit() { S(); }

bool ObjectiveRegistry::IsRegistered(const ObjectiveBase& objective) {
  // Objectives are compared by address, so two objects of the same class can be registered side by
  // side.
  const auto& entries = S().entries;
  return std::any_of(entries.begin(), entries.end(), [&](const Registration& r) { return r.objective.get() == &objective; });
}

void ObjectiveRegistry::Add(ObjectivePtr objective) {
  if (objective == nullptr || IsRegistered(*objective)) return;
  ObjectiveHudEntry* row = MakeRow();
  // The entry goes in before Setup, because Setup may remove its own objective, as Objective28's
  // does, and Remove must be able to find it. The shared pointer held here keeps the object alive
  // meanwhile.
  S().entries.push_back(Registration{objective, engine::Ref<ObjectiveHudEntry>(row)});
  objective->Setup(row);
  if (row != nullptr) row->StartHighlight();
  QueueAnnouncement(std::move(objective));
}

void ObjectiveRegistry::QueueAnnouncement(ObjectivePtr objective) {
  // Objective09 is registered like the others but gets no hint.
  if (objective == nullptr || dynamic_cast<Objective09*>(objective.get()) != nullptr) return;
  auto& queue = S().announcements;
  queue.push_back(objective);
  // A hint is shown at once only if nothing else was waiting; later ones wait for
  // NextAnnouncement.
  if (queue.size() == 1) ShowHint(*objective);
}

void ObjectiveRegistry::NextAnnouncement() {
  auto& queue = S().announcements;
  if (queue.empty()) return;
  // Drops the hint that was on show, then presents the next one, if there is one.
  queue.pop_front();
  if (!queue.empty()) {
    ObjectivePtr front = queue.front();
    ShowHint(*front);
  }
}

bool ObjectiveRegistry::IsAnnouncing() { return !S().announcements.empty(); }
std::size_t ObjectiveRegistry::AnnouncementCount() { return S().announcements.size(); }

// Does not call Cleanup; ObjectiveBase::Complete does that after this returns. An objective that
// isn't registered is ignored, so a second call has no effect and draws no second replacement.
void ObjectiveRegistry::Remove(ObjectiveBase& objective) {
  auto& entries = S().entries;
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Registration& r) { return r.objective.get() == &objective; });
  if (it == entries.end()) return;
  // Moved out before the erase, because the iterator is invalid afterwards and the row and the
  // object are still needed.
  Registration registration = std::move(*it);
  entries.erase(it);
  if (ObjectiveHudEntry* row = registration.row.Get()) row->PlayRemoval();
  // The caller is often a method of this very objective, so the last reference must not go away
  // here.
  S().dropping.push_back(registration.objective);
  // Runs after the erase, so the finished objective is no longer in the list when its successor is
  // added.
  if (dynamic_cast<CountingObjectiveBase*>(&objective) != nullptr) AddRandomCountingObjective();
}

void ObjectiveRegistry::Clear() {
  State& s = S();
  // What was dropped before the last Clear can go now; what is dropped now waits one more.
  s.dropped = std::move(s.dropping);
  s.dropping.clear();
  // The list is emptied before the Cleanup calls, so an objective that looks at the registry from
  // its Cleanup finds nothing registered.
  std::vector<Registration> entries = std::move(s.entries);
  s.entries.clear();
  s.announcements.clear();
  for (Registration& r : entries) {
    r.objective->Cleanup();
    if (ObjectiveHudEntry* row = r.row.Get()) {
      // Rows are destroyed directly, without the removal animation that Remove plays. No
      // replacement counting objective is drawn on this path either.
      if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) runtime->Destroy(&row->GetGameObject());
    }
    s.dropping.push_back(std::move(r.objective));
  }
}

std::vector<ObjectiveRegistry::ObjectivePtr> ObjectiveRegistry::Registered() {
  // A copy, so callers can add or remove objectives while walking it.
  std::vector<ObjectivePtr> list;
  for (const Registration& r : S().entries) list.push_back(r.objective);
  return list;
}

std::vector<ObjectiveRegistry::ObjectivePtr> ObjectiveRegistry::ObjectivesInDisplayOrder() {
  std::vector<ObjectivePtr> list;
  const GameHud* hud = GameHud::Instance();
  const engine::GameObject* panel = hud != nullptr ? hud->ObjectivesPanel.Get() : nullptr;
  if (panel == nullptr) return list;
  // The order comes from the panel's children, not from registration. Objectives without a row are
  // left out, and so are rows whose objective is already removed, such as those still playing
  // their removal.
  for (ObjectiveHudEntry* row : panel->GetComponentsInChildren<ObjectiveHudEntry>(false)) {
    for (const Registration& r : S().entries) {
      if (r.row.Get() == row) {
        list.push_back(r.objective);
        break;
      }
    }
  }
  return list;
}

// --- the random counting objective ---

void ObjectiveRegistry::AddRandomCountingObjective() {
  const MapLayoutRecord* layout = CurrentLayout();
  // Play mode 1 has no random counting objectives, so finishing a restored one there brings no
  // successor.
  if (layout == nullptr || layout->playMode == 1) return;
  const bool bonus = layout->shape.expandingMap;
  int kind = 0;
  // Kinds 3 to 5 are always accepted, so the loop ends.
  for (;;) {
    kind = XorShiftRandom::Range(5) + 1;
    // The limits 3 and 5 are the smaller targets of Objective13 and Objective12, so a kind is
    // drawn only if the board holds enough to finish it. With 2 powers on inactive tiles, a drawn
    // 1 is thrown away and the loop draws again. Expanding maps skip both checks.
    if (!bonus && kind == 1 && CountPowersOnInactiveTiles() < 3) continue;
    if (!bonus && kind == 2 && CountUncoveredKind2Objects() < 5) continue;
    break;
  }
  if (std::shared_ptr<CountingObjectiveBase> objective = CreateCountingObjective(kind, false)) Add(std::move(objective));
}

// Applies the draw's conditions to one given kind. Keep the limits in step with
// AddRandomCountingObjective. Unlike there, a missing layout does not refuse: the board counts
// decide.
bool ObjectiveRegistry::CanOfferCountingKind(int kind) {
  if (kind == 0) return false;
  const MapLayoutRecord* layout = CurrentLayout();
  if (layout != nullptr && layout->playMode == 1) return false;
  if (layout != nullptr && layout->shape.expandingMap) return true;
  if (kind == 1) return CountPowersOnInactiveTiles() >= 3;
  if (kind == 2) return CountUncoveredKind2Objects() >= 5;
  return true;
}

std::int32_t ObjectiveRegistry::CountPowersOnInactiveTiles() {
  std::int32_t count = 0;
  for (const engine::Ref<TilePowerBase>& ref : TilePowerBase::AllPowers()) {
    const TilePowerBase* power = ref.Get();
    if (power == nullptr) continue;
    // A power counts when the tile component on its own game object exists and is inactive.
    const HexTile* tile = power->GetGameObject().GetComponent<HexTile>();
    if (tile != nullptr && !tile->IsActive()) ++count;
  }
  return count;
}

std::int32_t ObjectiveRegistry::CountUncoveredKind2Objects() {
  std::int32_t count = 0;
  for (const engine::Ref<BoardObject>& ref : HexGridRegistry::GetObjects()) {
    const BoardObject* object = ref.Get();
    if (object == nullptr || object->kind != 2) continue;
    // The object's world position is turned into its cell; the object counts while no live tile
    // lies there.
    const HexCell cell = HexGridRegistry::WorldToCellPacked(object->GetGameObject().GetTransform().Position());
    if (HexGridRegistry::TileAt(cell).Get() == nullptr) ++count;
  }
  return count;
}

std::shared_ptr<CountingObjectiveBase> ObjectiveRegistry::CreateCountingObjective(int kind, bool restoring) {
  // The bigger pair is drawn for (one RangeBetween(0, 2)) only where its conditions hold.
  auto bigger = [] { return XorShiftRandom::RangeBetween(0, 2) == 1; };
  // With 7 powers on inactive tiles, kind 1 passes the limit of 6 and draws: a 1 gives target 6
  // for 1000, otherwise target 3 for 400. With 4 powers nothing is drawn. When restoring, the draw
  // is skipped too, so loading uses up no random number.
  switch (kind) {
    case 1:
      if (!restoring && CountPowersOnInactiveTiles() >= 6 && bigger()) return std::make_shared<Objective13>(6, 1000);
      return std::make_shared<Objective13>(3, 400);
    case 2:
      if (!restoring && CountUncoveredKind2Objects() >= 10 && bigger()) return std::make_shared<Objective12>(10, 1000);
      return std::make_shared<Objective12>(5, 400);
    case 3:
      if (!restoring && bigger()) return std::make_shared<Objective11>(100, 1000);
      return std::make_shared<Objective11>(50, 400);
    case 4: return std::make_shared<Objective14>(3, 300);
    case 5: return std::make_shared<Objective15>(2, 300);
    default: return nullptr;
  }
}

CountingObjectiveRecord ObjectiveRegistry::CaptureCountingObjective() {
  for (const Registration& r : S().entries) {
    if (auto* counting = dynamic_cast<CountingObjectiveBase*>(r.objective.get())) return counting->Capture();
  }
  // Kind 0 means no counting objective; RestoreCountingObjective ignores such a record.
  return CountingObjectiveRecord{};
}

void ObjectiveRegistry::RestoreCountingObjective(const CountingObjectiveRecord& record) {
  if (record.kind < 1 || record.kind > 5) return;
  std::shared_ptr<CountingObjectiveBase> objective = CreateCountingObjective(record.kind, true);
  if (objective == nullptr) return;
  // Must come before Add, whose Setup reads the objective's numbers for the row.
  objective->Restore(record);
  Add(std::move(objective));
}

void ObjectiveRegistry::Reset() {
  Clear();
  // Clear has just moved the registered objectives into dropping; emptying both lists releases
  // them at once. So this must not be called from inside an objective's own method.
  S().dropped.clear();
  S().dropping.clear();
}

}  // namespace gamecore
