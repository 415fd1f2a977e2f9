// The session state digest: walks the registries and live components of the running level.
#include "gamecore/core/session_digest.h"

#include <bit>
#include <cstdio>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "gamecore/board/board_content.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/creature.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/level_record.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/goal_base.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/objective_base.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/foundation/xor_shift_random.h"

namespace gamecore {

// Compute takes a snapshot of the running level by giving each area its own fresh DigestHasher and
// keeping the nine results as Parts, which Total then folds into one word. Values are fed in a
// fixed sequence, and each word is mixed into the state left by those before it, so moving, adding
// or dropping an Add call changes the digest. Optional things put a presence flag ahead of their
// fields, which keeps absence distinct from default values. The creature list is fetched once and
// shared, so that attackers can name their targets by position in it.
void DigestHasher::Add(float value) {
  // -0 and +0 decide alike; every other value by its bits (NaN payloads included).
  AddWord(value == 0.0f ? 0u : std::bit_cast<std::uint32_t>(value));
}

void DigestHasher::Add(double value) { AddWord(value == 0.0 ? 0u : std::bit_cast<std::uint64_t>(value)); }

// Packs eight characters into each word, the first one in the highest byte, so "abc" feeds 3 and
// then 0x616263.
void DigestHasher::Add(const std::string& text) {
  // The length keeps neighbouring texts apart ("ab", "c" against "a", "bc") and tells "a" from a
  // zero byte followed by "a", which pack to the same word.
  AddWord(text.size());
  std::uint64_t word = 0;
  std::size_t filled = 0;
  for (const char c : text) {
    // Without the cast a negative char would sign-extend and overwrite the bytes already packed
    // above it.
    word = (word << 8) | static_cast<unsigned char>(c);
    if (++filled == 8) {
      AddWord(word);
      word = 0;
      filled = 0;
    }
  }
  // Feeds the one to seven bytes left over; an empty text or an exact multiple of eight has none.
  if (filled > 0) AddWord(word);
}

// Works on a copy of the state, so it can be called midway and more values fed afterwards.
std::uint64_t DigestHasher::Value() const {
  std::uint64_t x = state_;
  // A multiplication carries only towards higher bits, so the shifts before and after it bring the
  // high bits down to the low ones.
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

namespace {

void AddVector(DigestHasher& h, const engine::Vector3& v) {
  h.Add(v.x);
  h.Add(v.y);
  h.Add(v.z);
}

std::uint64_t TilesPart() {
  DigestHasher h;
  const auto tiles = HexGridRegistry::GetTiles();
  h.AddWord(tiles.size());
  for (const auto& ref : tiles) {
    const HexTile* tile = ref.Get();
    // A dead reference still leaves its flag, so it holds its place in the sequence instead of
    // vanishing from it.
    h.Add(tile != nullptr);
    if (tile == nullptr) continue;
    h.Add(HexTile::CaptureRecord(*tile));
    h.Add(HexTile::IsHeld(ref));
    const GoalSlot* slot = tile->goalSlot.Get();
    const GoalBase* goal = slot != nullptr ? slot->CurrentGoal().get() : nullptr;
    // A tile without a slot and a slot without a goal both give false here and so digest alike.
    h.Add(goal != nullptr);
    if (goal != nullptr) {
      h.Add(static_cast<std::int32_t>(goal->GoalType()));
      h.Add(goal->current);
      h.Add(goal->required);
      h.Add(goal->start);
      h.Add(goal->targetMode);
    }
  }
  h.Add(HexTile::IdCounter());
  return h.Value();
}

// Fills a temporary BoardContent through the registry's export calls, so the digest covers the
// exported form of the board and not the registry's internal layout.
std::uint64_t ObjectsPart() {
  DigestHasher h;
  BoardContent content;
  HexGridRegistry::ExportObjects(content.objects);
  HexGridRegistry::ExportMarkerCells(content.markerCells);
  HexGridRegistry::ExportGroups(content.groups);
  h.Add(content.objects);
  h.Add(content.markerCells);
  h.Add(content.groups);
  h.Add(ScoringGroup::CaptureLevels());
  return h.Value();
}

std::uint64_t DeckPart() {
  DigestHasher h;
  const TileDeck* deck = TileDeck::Instance();
  // Without a deck this flag is the whole input, which gives a fixed value for that case.
  h.Add(deck != nullptr);
  if (deck != nullptr) {
    h.Add(TileDeck::Capture(deck));
    h.Add(deck->handedOut);
    h.Add(deck->hold);
  }
  return h.Value();
}

std::uint64_t ScorePart() {
  DigestHasher h;
  h.Add(ScoreLedger::Capture());
  h.Add(ScoreLedger::GetTotal());
  return h.Value();
}

std::uint64_t ObjectivesPart() {
  DigestHasher h;
  const auto objectives = ObjectiveRegistry::Registered();
  h.AddWord(objectives.size());
  for (const auto& objective : objectives) {
    h.Add(objective != nullptr);
    if (objective == nullptr) continue;
    // typeid on the dereferenced pointer gives the dynamic class, so two classes with equal texts
    // still differ. The name's spelling is up to the compiler, so digests are comparable only
    // between builds that spell it alike.
    h.Add(std::string(typeid(*objective).name()));
    // The texts carry each objective's own counters as the HUD shows them.
    h.Add(objective->GetTitle());
    h.Add(objective->GetText());
    // The cast gives null for objectives that do not count, and those contribute just their class
    // name and texts.
    if (const auto* counting = dynamic_cast<const CountingObjectiveBase*>(objective.get())) {
      h.Add(counting->Progress);
      h.Add(counting->Target);
      h.Add(counting->Reward);
    }
  }
  h.Add(ObjectiveRegistry::CaptureCountingObjective());
  h.AddWord(ObjectiveRegistry::AnnouncementCount());
  return h.Value();
}

using CreatureIndex = std::unordered_map<const Creature*, std::int64_t>;

// The pointers must be non-null, and list order counts: the same creatures in another order give
// another digest.
std::uint64_t CreaturesPart(const std::vector<Creature*>& creatures) {
  DigestHasher h;
  h.AddWord(creatures.size());
  for (const Creature* creature : creatures) {
    AddVector(h, creature->GetTransform().Position());
    h.Add(creature->hitPoints);
    h.Add(creature->maxHitPoints);
    h.Add(creature->speed);
    h.Add(creature->RemainingDistance());
    h.Add(creature->lastHitTime);
    h.Add(creature->spawnCell);
    // The two effect lists enter by length alone, not by content.
    h.AddWord(creature->effects.size());
    h.AddWord(creature->timedEffects.size());
    h.Add(creature->IsTargetable());
  }
  return h.Value();
}

// Gives -1 for an empty or dead reference and -2 for a live creature outside the indexed list.
// Real positions start at 0, so neither can be mistaken for one.
std::int64_t IndexOf(const CreatureIndex& index, const engine::Ref<Creature>& ref) {
  const Creature* creature = ref.Get();
  if (creature == nullptr) return -1;
  const auto it = index.find(creature);
  return it == index.end() ? -2 : it->second;
}

// The index must come from the same creature list that CreaturesPart digests, or the numbers here
// would not match the positions there.
std::uint64_t AttackersPart(const CreatureIndex& index) {
  DigestHasher h;
  const std::vector<AttackerBase*> attackers = engine::FindObjectsOfType<AttackerBase>(false);
  h.AddWord(attackers.size());
  for (const AttackerBase* attacker : attackers) {
    AddVector(h, attacker->GetTransform().Position());
    h.Add(attacker->damage);
    h.Add(attacker->range);
    h.Add(attacker->rate);
    h.Add(attacker->interval);
    h.Add(attacker->cooldown);
    h.Add(attacker->disableTimer);
    h.Add(attacker->targetMode);
    h.AddWord(attacker->pendingShots.size());
    // The length ahead of each list marks where it ends: creature 3 in range with no target feeds
    // 1, 3, 0, while the reverse feeds 0, 1, 3.
    h.AddWord(attacker->inRange.size());
    for (const auto& creature : attacker->inRange) h.Add(IndexOf(index, creature));
    h.AddWord(attacker->targets.size());
    for (const auto& creature : attacker->targets) h.Add(IndexOf(index, creature));
  }
  // Belongs to no single attacker, so it is fed once after the loop, even when there are no
  // attackers.
  h.Add(BoostBuilding::AttackMultiplier());
  return h.Value();
}

std::uint64_t SessionPart() {
  DigestHasher h;
  const LevelStore* store = LevelStore::Instance();
  // The cast is there to call GetCurrent through a const pointer; the record it returns is only
  // read. A missing store and a store without a current record end up the same.
  const LevelRecord* record = store != nullptr ? const_cast<LevelStore*>(store)->GetCurrent() : nullptr;
  h.Add(record != nullptr);
  if (record != nullptr) {
    h.Add(record->inProgress);
    h.Add(record->rounds);
    h.Add(record->lives);
    h.Add(record->factor);
    h.Add(record->redraws);
    h.Add(record->modePlacements);
    h.Add(record->redrawAwards);
    h.Add(record->levelFlags);
    h.Add(record->goalCounter);
    h.Add(record->completedGoals);
    h.Add(record->objectMoves);
  }
  const SessionController* session = SessionController::Instance();
  h.Add(session != nullptr);
  if (session != nullptr) {
    h.Add(session->roundAdvancePending);
    h.Add(session->livesMaximum);
    h.Add(session->levelEnded);
    h.Add(session->editing);
  }
  h.Add(GameClock::GetSpeed());
  h.Add(GameClock::IsStopped());
  return h.Value();
}

std::uint64_t RandomPart() {
  DigestHasher h;
  // The generator states are read instead of drawing numbers, because a draw would advance the
  // sequences and change the run being measured.
  h.AddWord(XorShiftRandom::State());
  for (const std::uint32_t word : engine::Random::State()) h.AddWord(word);
  return h.Value();
}

}  // namespace

std::uint64_t SessionDigest::Parts::Total() const {
  DigestHasher h;
  // Each part goes through AddWord rather than a plain xor, so two equal parts do not cancel out
  // and swapping two different parts changes the total.
  for (const std::uint64_t part : {tiles, objects, deck, score, objectives, creatures, attackers, session, random}) {
    h.AddWord(part);
  }
  return h.Value();
}

const std::vector<std::string>& SessionDigest::PartNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> names{"tiles",     "objects",   "deck",    "score", "objectives",
                                              "creatures", "attackers", "session", "random"};
  return names;
}

SessionDigest::Parts SessionDigest::Compute() {
  Parts parts;
  parts.tiles = TilesPart();
  parts.objects = ObjectsPart();
  parts.deck = DeckPart();
  parts.score = ScorePart();
  parts.objectives = ObjectivesPart();
  const std::vector<Creature*> creatures = engine::FindObjectsOfType<Creature>(false);
  CreatureIndex index;
  // Maps each pointer to its list position; addresses differ between runs and must not reach the
  // hash themselves.
  for (std::size_t i = 0; i < creatures.size(); ++i) index.emplace(creatures[i], static_cast<std::int64_t>(i));
  parts.creatures = CreaturesPart(creatures);
  parts.attackers = AttackersPart(index);
  parts.session = SessionPart();
  parts.random = RandomPart();
  return parts;
}

std::string SessionDigest::Hex(std::uint64_t value) {
  // Sixteen digits and the terminating zero; 255 comes out as 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string SessionDigest::Format(const Parts& parts) {
  // Must keep the order and length of PartNames: the loop below is bounded by the names and would
  // read past this array if a name had no value. A new part also has to be added to Total.
  const std::uint64_t values[] = {parts.tiles,     parts.objects,   parts.deck,    parts.score, parts.objectives,
                                  parts.creatures, parts.attackers, parts.session, parts.random};
  std::string text = Hex(parts.Total());
  const auto& names = PartNames();
  for (std::size_t i = 0; i < names.size(); ++i) text += " | " + names[i] + " " + Hex(values[i]);
  return text;
}

}  // namespace gamecore
