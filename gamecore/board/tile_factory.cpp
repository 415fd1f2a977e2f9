// TileFactory: spawning, side-kind drawing, restoring and the visual set-up of tiles.
#include "gamecore/board/tile_factory.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_instance.h"
#include "engine/coro/waits.h"
#include "engine/render/renderer.h"
#include "engine/render/visual_effect.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/combat/armour_modifier.h"
#include "gamecore/combat/armour_perk.h"
#include "gamecore/combat/flag_modifier.h"
#include "gamecore/combat/flag_perk.h"
#include "gamecore/combat/growth_modifier.h"
#include "gamecore/combat/growth_perk.h"
#include "gamecore/combat/heal_perk.h"
#include "gamecore/combat/hit_point_modifier.h"
#include "gamecore/combat/hit_point_perk.h"
#include "gamecore/combat/regeneration_modifier.h"
#include "gamecore/combat/shield_modifier.h"
#include "gamecore/combat/shield_perk.h"
#include "gamecore/combat/spawn_on_death_modifier.h"
#include "gamecore/combat/spawn_on_death_perk.h"
#include "gamecore/combat/spawner_modifier.h"
#include "gamecore/combat/spawner_perk.h"
#include "gamecore/combat/speed_perk.h"
#include "gamecore/combat/tile_power_kind14.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/goal_marker.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/economy/tile_rewards.h"
#include "gamecore/economy/unlockable_factory.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/goal_status_widget.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/presentation/components/tw_goal_slot_marker.h"
#include "gamecore/presentation/components/tw_tile_visual_marker.h"
#include "gamecore/presentation/material_swapper.h"
#include "gamecore/presentation/renderer_material_swapper.h"

namespace gamecore {
namespace {

constexpr float kFeatureBaseLift = 2.44f;
constexpr int kFeatureWaveUses = 1000000;

// The running level as the draws see it.
const LevelRecord* CurrentRecord() {
  // Null without a store or a current level. Callers then fall back: AdjustWeightsForRound leaves
  // the weights as they are, IsLevel answers false, and PlayMode answers 0, which rules out the
  // goals that kinds 2 and 3 draw only in play mode 1.
  LevelStore* store = LevelStore::Instance();
  return store != nullptr ? store->GetCurrent() : nullptr;
}

bool Editing() {
  const SessionController* session = SessionController::Instance();
  return session != nullptr && session->IsEditing();
}

bool IsLevel(const char* id) {
  const LevelRecord* record = CurrentRecord();
  return record != nullptr && record->layout.levelId == id;
}

int PlayMode() {
  const LevelRecord* record = CurrentRecord();
  return record != nullptr ? record->layout.playMode : 0;
}

int PercentDraw() { return XorShiftRandom::Range(100); }

// Kind 2 below w2, kind 5 from w2 + w4, kind 4 between.
int Decide(int x, int w2, int w4) {
  // Kind 5 gets whatever lies above w2 + w4, so its own weight is not passed in. With w2 = 34 and
  // w4 = 44, draws 0 to 33 give 2, 34 to 77 give 4 and 78 upwards give 5. A caller that wants to
  // rule kind 5 out has to raise the other two weights until they cover the range.
  if (x < w2) return 2;
  if (x >= w2 + w4) return 5;
  return 4;
}

// The pattern's verdict on a drawn kind: a non-zero entry replaces it, an entry 0 keeps it (or
// leaves 0 while editing).
int ApplyPattern(const SidePatternArg& pattern, int side, int drawn) {
  // A pattern that is not empty needs an entry for each side that is drawn, because the side
  // number indexes it directly.
  if (pattern.empty()) return drawn;
  const int entry = pattern[static_cast<std::size_t>(side)];
  if (entry != 0) return entry;
  return Editing() ? 0 : drawn;
}

// The position in this list serves as the side number everywhere here: in patterns, connector
// masks and the side tables. An extra or missing TileEdge under the tile would shift the sides
// after it.
TileFactory::EdgeArray CollectEdges(const engine::GameObject& tileObject, bool includeInactive) {
  TileFactory::EdgeArray edges;
  for (TileEdge* edge : tileObject.GetComponentsInChildren<TileEdge>(includeInactive)) edges.emplace_back(edge);
  return edges;
}

// A missing edge reads as kind 0, which matches none of the kinds the weight rules and the
// connector mask compare with.
int EdgeKindAt(const TileFactory::EdgeArray& edges, std::size_t i) {
  const TileEdge* edge = i < edges.size() ? edges[i].Get() : nullptr;
  return edge != nullptr ? edge->kind : 0;
}

HexTile* OwningTile(const engine::GameObject& object) { return object.GetComponentInParent<HexTile>(true); }

struct Weights {
  int w2, w4, w5;
};

const std::vector<StepRange>& Kind1Ranges() {
  static const std::vector<StepRange> ranges{{6, 7, 10}, {5, 2, 3}, {7, 6, 6}, {8, 5, 8}, {4, 3, 5}, {9, 4, 6}};
  return ranges;
}

// The swappers on an object and its active children.
void AddSwappersInChildren(const engine::GameObject& object, std::vector<engine::Ref<RendererMaterialSwapper>>& list) {
  for (RendererMaterialSwapper* swapper : object.GetComponentsInChildren<RendererMaterialSwapper>(false)) {
    list.emplace_back(swapper);
  }
}

// Shows or hides one side row, collects its highlight swappers and joins its hover target to the
// side's pointer handlers (never twice).
void DressRow(const std::vector<VisualVariant>& row, bool show, TileEdge& edge,
              std::vector<engine::Ref<RendererMaterialSwapper>>& list) {
  using Listener = engine::Event<>::Listener;
  // The listeners bind this very edge component. SetEdgeKind may destroy an edge and put another
  // in its place, so the kinds must be final before a row is dressed; both the spawn and the
  // restore path keep that order.
  for (const VisualVariant& entry : row) {
    for (const engine::Ref<engine::GameObject>& ref : entry.objects) {
      engine::GameObject* object = ref.Get();
      if (object == nullptr) continue;
      // Visibility is set before the two searches below because they look only at active children.
      // The other way round, they would search by the row's previous state.
      object->SetActive(show);
      AddSwappersInChildren(*object, list);
      if (HoverTarget* target = object->GetComponentInChildren<HoverTarget>(false)) {
        const Listener enter = Listener::Member<&TileEdge::OnPointerEnter>(&edge);
        const Listener exit = Listener::Member<&TileEdge::OnPointerExit>(&edge);
        target->HoverEntered.Remove(enter);
        target->HoverEntered.Add(enter);
        target->HoverExited.Remove(exit);
        target->HoverExited.Add(exit);
      }
    }
  }
}

}  // namespace

TileFactory* TileFactory::Instance() { return engine::SceneInstance<TileFactory>::Get(); }

void TileFactory::Awake() { engine::SceneInstance<TileFactory>::Claim(this); }

void TileFactory::OnDestroy() { engine::SceneInstance<TileFactory>::Release(this); }

// ---------------------------------------------------------------------------------------------
// Spawning

engine::GameObject* TileFactory::SpawnTile(int kind, const SidePatternArg& pattern) {
  // Only kinds 5 and 8 have a prefab of their own. The 4 passed on is the mode for kind-7 tiles,
  // so a kind-7 tile spawned here starts from the weights that favour kind 4; other kinds ignore
  // it.
  const engine::PrefabRef prefab = kind == 8 ? kind8Prefab : kind == 5 ? kind5Prefab : tilePrefab;
  engine::GameObject* tileObject = engine::Instantiate(prefab);
  return SetupSpawnedTile(tileObject, kind, 4, pattern);
}

// Settles the side kinds first, then stores the tile's kind, then builds the visuals, which read
// both. Kinds 5, 8 and any kind without a case keep the sides their prefab came with. The edge
// refresh follows two frames later in SpawnRoutine.
engine::GameObject* TileFactory::SetupSpawnedTile(engine::GameObject* tileObject, int kind, int kind7Mode,
                                                  const SidePatternArg& pattern) {
  EdgeArray edges = CollectEdges(*tileObject, true);
  auto* tile = tileObject->GetComponent<HexTile>();
  switch (kind) {
    case 0: SetupKind0(tileObject, edges); break;
    case 1: SetupKind1(tileObject, edges, pattern); break;
    case 2: SetupKind2(tileObject, edges, pattern); break;
    case 3: SetupKind3(tileObject, edges, pattern); break;
    case 4: SetupKind4(tileObject, edges); break;
    case 5: tile->SetActive(true); break;
    case 7: RandomizeKind7Edges(tileObject, edges, kind7Mode); break;
    case 8: tileObject->AddComponent<TilePowerKind14>(); break;
    default: break;
  }
  // CompletePending comes before the write to the tile, as it does before an edge is swapped in
  // SetEdgeKind and before the group lists are replaced in SetupTileVisuals. Keep that order for
  // new writes of this sort.
  PlacementFitIndex::CompletePending();
  tile->kind = kind;
  SetupTileVisuals(*tile);
  StartCoroutine(SpawnRoutine(engine::Ref<TileFactory>(this), engine::Ref<HexTile>(tile)));
  return tileObject;
}

engine::Coroutine TileFactory::SpawnRoutine(engine::Ref<TileFactory> factory, engine::Ref<HexTile> tile) {
  // The factory and the tile are looked up again after each wait, since either may be destroyed in
  // between. runningSpawns stays above zero while a spawn is waiting, and it is lowered even when
  // the tile has gone or is inactive and its refresh is skipped.
  if (TileFactory* live = factory.Get()) ++live->runningSpawns;
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (TileFactory* live = factory.Get()) --live->runningSpawns;
  HexTile* settled = tile.Get();
  if (settled != nullptr && settled->GetGameObject().ActiveInHierarchy()) {
    PlacementController::RefreshTileEdges(settled, false);
  }
}

// For kinds 0, 2, 4, 5 and 6 the old component is destroyed and a new one returned, so the caller
// must store the result and drop the pointer it passed in. The new edge starts from default
// fields, which is why values such as the variant have to be written afterwards. The optional set
// and list collect the kind chosen.
TileEdge* TileFactory::SetEdgeKind(TileEdge* edge, int kind, std::set<int>* kinds, std::vector<int>* list) {
  PlacementFitIndex::CompletePending();
  engine::GameObject& object = edge->GetGameObject();
  TileEdge* result = edge;
  auto replace = [&]<class T>() {
    // The old edge must be gone at once, not at some later point: CollectEdges gathers every
    // TileEdge under the tile, and a leftover would count as one more side. The object reference
    // was taken earlier because the edge can't be asked for it any more.
    engine::Runtime::Current().DestroyImmediate(edge);
    return static_cast<TileEdge*>(object.AddComponent<T>());
  };
  switch (kind) {
    case 0:
    case 2: result = replace.template operator()<TileEdge>(); break;
    case 4: result = replace.template operator()<Kind4Edge>(); break;
    case 5: result = replace.template operator()<Kind5Edge>(); break;
    case 6: result = replace.template operator()<Kind6Edge>(); break;
    default: break;  // 1, 3, 7 and 8 keep the component
  }
  result->kind = kind;
  if (HexTile* tile = OwningTile(object)) tile->CacheEdges();
  if (kinds != nullptr) kinds->insert(kind);
  if (list != nullptr) list->push_back(kind);
  return result;
}

// Links slot and tile in both directions. The TileRewards component sits on the tile, not on the
// slot object, and the slot only points to it. A marker already set in the slot prefab is kept;
// otherwise the first one below the slot object is taken.
GoalSlot* TileFactory::CreateGoalData(engine::GameObject* tileObject, const std::vector<std::int32_t>& offered,
                                      const std::vector<StepRange>& ranges) {
  engine::GameObject* slotObject = engine::Instantiate(goalSlotPrefab, tileObject);
  auto* slot = slotObject->GetComponentInChildren<GoalSlot>(true);
  auto* tile = tileObject->GetComponent<HexTile>();
  slot->tile = tile;
  tile->goalSlot = slot;
  if (slot->marker.Get() == nullptr) slot->marker = slotObject->GetComponentInChildren<GoalMarker>(true);
  if (auto* marker = tileObject->GetComponentInChildren<TWGoalSlotMarker>(true)) {
    slot->completionEffect = &marker->GetGameObject();
  }
  auto* rewards = tileObject->AddComponent<TileRewards>();
  rewards->offered = offered;
  rewards->stepRanges = ranges;
  slot->rewards = rewards;
  return slot;
}

// The first match wins, and a kind that is not in the table yields a default-made entry. The
// result does not tell the two apart, so RestoreTile, which has to know, walks the table itself.
FeatureEntry TileFactory::FindFeatureEntry(int featureKind) const {
  for (const FeatureEntry& entry : featureTable) {
    if (entry.kind == featureKind) return entry;
  }
  return FeatureEntry{};
}

// Returns a reference, so the fallback is a static string that outlives the call. AttachFeature
// takes an empty name as a sign to leave the renderer's material alone.
const std::string& TileFactory::FeatureMaterial(int featureKind) const {
  static const std::string none;
  switch (featureKind) {
    case 0: return featureMaterial0;
    case 1: return featureMaterial1;
    case 2: return featureMaterial2;
    case 3: return featureMaterial3;
    case 4: return featureMaterial4;
    case 5: return featureMaterial5;
    case 6: return featureMaterial6;
    case 7: return featureMaterial7;
    case 8: return featureMaterial8;
    default: return none;
  }
}

// Without an entry the tile still gets its base, perk object, hit point modifier and TileFeature,
// but no perk; its marker renderer is switched off. The modifiers go on the tile and the perks on
// the separate perk object. Kinds 0 and 1 add a perk alone, kinds 2 to 8 a modifier and a perk.
void TileFactory::AttachFeature(engine::GameObject* tileObject, FeatureEntry entry, bool hasEntry) {
  engine::GameObject* base = engine::Instantiate(featureBasePrefab, tileObject);
  engine::Transform& baseTransform = base->GetTransform();
  // Lifts along the base's own up axis rather than the world's, so the offset follows the
  // orientation of the tile.
  baseTransform.SetPosition(baseTransform.Position() + baseTransform.Up() * kFeatureBaseLift);

  auto* marker = tileObject->GetComponentInChildren<TWTileVisualMarker>(false);
  engine::Renderer* renderer = marker != nullptr ? marker->GetGameObject().GetComponent<engine::Renderer>() : nullptr;
  engine::GameObject* perkObject = engine::Instantiate(perkObjectPrefab, tileObject);

  if (hasEntry) {
    auto setValue = [](auto* perk, int value) { perk->value = value; };
    switch (entry.kind) {
      case 0: setValue(perkObject->AddComponent<HitPointPerk>(), 20); break;
      case 1: setValue(perkObject->AddComponent<SpeedPerk>(), 10); break;
      case 2:
        tileObject->AddComponent<ArmourModifier>()->step = 10;
        setValue(perkObject->AddComponent<ArmourPerk>(), 10);
        break;
      case 3: tileObject->AddComponent<GrowthModifier>(); perkObject->AddComponent<GrowthPerk>(); break;
      case 4:
        tileObject->AddComponent<RegenerationModifier>();
        setValue(perkObject->AddComponent<HealPerk>(), 20);
        break;
      case 5: tileObject->AddComponent<FlagModifier>(); perkObject->AddComponent<FlagPerk>(); break;
      case 6: tileObject->AddComponent<ShieldModifier>(); perkObject->AddComponent<ShieldPerk>(); break;
      case 7: tileObject->AddComponent<SpawnerModifier>(); perkObject->AddComponent<SpawnerPerk>(); break;
      case 8: tileObject->AddComponent<SpawnOnDeathModifier>(); perkObject->AddComponent<SpawnOnDeathPerk>(); break;
      default: break;
    }
    const std::string& material = FeatureMaterial(entry.kind);
    if (renderer != nullptr && !material.empty()) {
      // Only the first material slot is replaced; further slots keep what they had, and an empty
      // list gets its first entry.
      if (renderer->materials.empty()) renderer->materials.push_back(material);
      else renderer->materials[0] = material;
    }
  } else if (renderer != nullptr) {
    renderer->SetEnabled(false);
  }
  tileObject->AddComponent<HitPointModifier>()->step = 10;

  auto* feature = tileObject->AddComponent<TileFeature>();
  feature->creaturePrefab = featureCreaturePrefab;
  feature->hitPointFactor = 10.0f;
  feature->creaturesPerWave = hasEntry ? entry.value : 2;
  feature->remainingUses = kFeatureWaveUses;
  // 9 stands for a feature attached without an entry. RestoreTile tests for the same number to
  // attach it that way again, so the two places must agree.
  feature->featureKind = hasEntry ? entry.kind : 9;
}

// ---------------------------------------------------------------------------------------------
// Per-kind steps

void TileFactory::SetupKind0(engine::GameObject* tileObject, EdgeArray& edges) {
  engine::Instantiate(kind0DecorationPrefab, tileObject);
  // Turns every collected side into a Kind6Edge. The new component goes on the same object, and
  // the array entry is rewritten because its old ref points to the destroyed edge.
  for (auto& ref : edges) {
    TileEdge* edge = ref.Get();
    if (edge == nullptr) continue;
    engine::GameObject& object = edge->GetGameObject();
    engine::Runtime::Current().DestroyImmediate(edge);
    auto* replaced = object.AddComponent<Kind6Edge>();
    replaced->kind = 6;
    ref = replaced;
    if (HexTile* tile = OwningTile(object)) tile->CacheEdges();
  }
  CreateGoalData(tileObject, {12}, {{1, 15, 22}});
}

// The sides must be drawn before the connector piece, which is picked from their kinds. The
// feature comes next, and the goal last; on tutorial level 1 the tile gets its feature but no
// goal.
void TileFactory::SetupKind1(engine::GameObject* tileObject, EdgeArray& edges, const SidePatternArg& pattern) {
  DrawConnectorSides(edges, pattern, true, false);
  PlaceConnectorPiece(tileObject);

  kindCandidates.clear();
  const bool tutorial1 = IsLevel(TutorialLevelId::Level1);
  const bool tutorial2 = IsLevel(TutorialLevelId::Level2);
  if (const LevelRecord* record = CurrentRecord()) {
    for (const LayoutParameter& parameter : record->layout.parameters) {
      // A parameter's value is the round from which its key may be drawn: a value of 5 is left out
      // in round 4 and joins in round 5.
      if (parameter.value > record->rounds) continue;
      if (tutorial1 && parameter.key != 0 && parameter.key != 1) continue;
      if (tutorial2 && (parameter.key < 0 || parameter.key > 2)) continue;
      kindCandidates.push_back(parameter.key);
    }
  }
  if (std::find(kindCandidates.begin(), kindCandidates.end(), 0) != kindCandidates.end()) {
    // Pads the list with zeros until kind 0 makes up half of it, provided the keys are distinct.
    // Five candidates get three more zeros, so 4 of 8 entries are 0; one or two candidates get
    // none. The size is read beforehand because the loop itself makes the list grow.
    const std::size_t n = kindCandidates.size();
    for (std::size_t i = 2; i < n; ++i) kindCandidates.push_back(0);
  }
  FeatureEntry entry;
  bool hasEntry = false;
  // With no candidate yet, as before the first key's round, hasEntry stays false and the feature
  // is attached without an entry.
  if (!kindCandidates.empty()) {
    const int drawn = kindCandidates[static_cast<std::size_t>(
        XorShiftRandom::Range(static_cast<std::int32_t>(kindCandidates.size())))];
    entry = FindFeatureEntry(drawn);
    hasEntry = true;
  }
  AttachFeature(tileObject, entry, hasEntry);

  std::vector<StepRange> ranges = Kind1Ranges();
  // The count is read after AttachFeature has added this tile's own TileFeature, so moving this
  // test above that call could change what it sees.
  if (IsLevel(TutorialLevelId::Level4) && TileFeature::All().size() == 1) ranges = {{6, 7, 10}};
  if (tutorial1) return;
  CreateGoalData(tileObject, {8}, ranges);
}

void TileFactory::SetupKind2(engine::GameObject* tileObject, EdgeArray& edges, const SidePatternArg& pattern) {
  DrawConnectorSides(edges, pattern, false, true);
  PlaceConnectorPiece(tileObject);
  if (Editing() || PlayMode() != 1) return;
  // Draws run from 0 to 99, so 31 in 100 tiles pass and go on to get a goal.
  if (PercentDraw() > 30) return;
  std::vector<StepRange> ranges{{7, 6, 6}, {3, 15, 35}};
  int connectors = 0;
  for (const auto& ref : CollectEdges(*tileObject, true)) {
    if (ref.Get() != nullptr && ref.Get()->kind == 1) ++connectors;
  }
  // A tile with two or more connector sides can draw from four step ranges, one with a single
  // connector or none only from the first two.
  if (connectors > 1) {
    ranges.push_back({6, 6, 7});
    ranges.push_back({9, 4, 6});
  }
  CreateGoalData(tileObject, {13}, ranges);
}

void TileFactory::SetupKind3(engine::GameObject* tileObject, EdgeArray& edges, const SidePatternArg& pattern) {
  const bool tutorial1 = IsLevel(TutorialLevelId::Level1);
  for (std::size_t i = 0; i < 6 && i < edges.size(); ++i) {
    const int x = PercentDraw();
    Weights w{34, 44, 22};
    // Side 0 steers the rest. Its neighbours, sides 1 and 5, lean towards its kind, and sides 2
    // and 3 use a second set of weights for it, while side 4 keeps the base weights. If side 0 is
    // kind 5, sides 1 and 5 start with 50 in 100 for kind 5 instead of 22.
    const int k0 = EdgeKindAt(edges, 0);
    if (i == 1 || i == 5) {
      if (k0 == 2) w = {50, 25, 25};
      else if (k0 == 4) w = {25, 60, 15};
      else if (k0 == 5) w = {25, 25, 50};
    } else if (i == 2 || i == 3) {
      if (k0 == 2) w = {40, 50, 10};
      else if (k0 == 4) w = {30, 50, 10};
      else if (k0 == 5) w = {30, 30, 40};
    }
    AdjustWeightsForRound(w.w2, w.w4, w.w5);
    // Keeps the draw from making all six sides 4 or all six 5. After five 5s the weights {25, 25,
    // 50} become w4 = 75, so draws 0 to 24 give 2 and the rest 4. After five 4s w4 drops to 0,
    // except on tutorial level 1. This follows the round adjustment so that it has the last word
    // on the weights; a pattern entry can still override the result.
    if (i == 5) {
      int fours = 0, fives = 0;
      for (std::size_t s = 0; s < 5; ++s) {
        fours += EdgeKindAt(edges, s) == 4;
        fives += EdgeKindAt(edges, s) == 5;
      }
      if (fours == 5) {
        if (!(tutorial1 && CurrentRecord() != nullptr)) w.w4 = 0;
      } else if (fives == 5) {
        w.w4 += w.w5;
      }
    }
    const int kind = ApplyPattern(pattern, static_cast<int>(i), Decide(x, w.w2, w.w4));
    edges[i] = SetEdgeKind(edges[i].Get(), kind);
  }
  if (Editing() || PlayMode() != 1) return;
  if (PercentDraw() <= 30) CreateGoalData(tileObject, {13}, {{2, 7, 15}, {1, 15, 65}});
}

GoalSlot* TileFactory::SetupKind4(engine::GameObject* tileObject, EdgeArray& edges) {
  std::set<int> kinds;
  for (std::size_t i = 0; i < 6 && i < edges.size(); ++i) {
    const int x = PercentDraw();
    int kind = x < 34 ? 2 : x < 67 ? 4 : 5;
    // The set holds one kind only if the first five sides agree. The sixth then differs by force,
    // so the tile has at least two kinds: five 2s or five 5s are followed by a 4, and five 4s by a
    // 5.
    if (i == 5 && kinds.size() == 1) kind = *kinds.begin() == 4 ? 5 : 4;
    edges[i] = SetEdgeKind(edges[i].Get(), kind, &kinds);
  }
  GoalSlot* slot = CreateGoalData(tileObject, {10, 11}, {{2, 20, 25}, {1, 20, 25}, {3, 20, 25}});
  slot->KeepMarker = true;
  return slot;
}

void TileFactory::RandomizeKind7Edges(engine::GameObject* /*tileObject*/, EdgeArray& edges, int mode) {
  for (std::size_t i = 0; i < 6 && i < edges.size(); ++i) {
    const int x = PercentDraw();
    // Mode 4 starts with kind 4 only, mode 5 with kind 5 only, and other modes mix them 75 to 25.
    // Once side 0 is set, sides 1, 2, 3 and 5 take weights that favour its kind and let a few 2s
    // in; side 4 stays with the mode's weights.
    Weights w{0, 75, 25};
    if (mode == 4) w = {0, 100, 0};
    else if (mode == 5) w = {0, 0, 100};
    const int k0 = EdgeKindAt(edges, 0);
    if (i == 1 || i == 5) {
      if (k0 == 4) w = {5, 85, 10};
      else if (k0 == 5) w = {5, 20, 75};
    } else if (i == 2 || i == 3) {
      if (k0 == 4) w = {10, 80, 10};
      else if (k0 == 5) w = {10, 10, 80};
    }
    AdjustWeightsForRound(w.w2, w.w4, w.w5);
    edges[i] = SetEdgeKind(edges[i].Get(), Decide(x, w.w2, w.w4));
  }
}

// ---------------------------------------------------------------------------------------------
// Side-kind drawing

void TileFactory::AdjustWeightsForRound(std::int32_t& w2, std::int32_t& w4, std::int32_t& w5) const {
  // Hands the weight of a kind whose start round has not come to the kinds that are open. From
  // {34, 44, 22}, with neither kind 4 nor kind 5 open, the result is {100, 0, 0}; with only kind 5
  // open it is {56, 0, 44}, and with only kind 4 open {45, 55, 0}. Without a level nothing
  // changes.
  const LevelRecord* record = CurrentRecord();
  if (record == nullptr) return;
  const std::int32_t r = record->rounds;
  const std::int32_t a = kind4StartRound;
  const std::int32_t b = kind5StartRound;
  if (r < a) {
    if (r < b) {
      w2 += w4;
    } else {
      const std::int32_t half = w4 / 2;
      w2 += half;
      w5 += half;
    }
    w4 = 0;
  }
  // Tutorial level 1 outside the editor does not return here, so kind 5 loses its weight there in
  // whatever round.
  if (r >= b && !(!Editing() && record->layout.levelId == TutorialLevelId::Level1)) return;
  if (r < a) {
    w2 += w5;
  } else {
    const std::int32_t half = w5 / 2;
    w2 += half;
    w4 += half;
  }
  w5 = 0;
}

// Draws each side with a connector chance that depends on how many connectors the tile has so far.
// Kinds are only noted on the existing edges at first, since the whole tile may be drawn again;
// the components are swapped once at the end, when the result stands.
void TileFactory::DrawConnectorSides(EdgeArray& edges, const SidePatternArg& pattern, bool /*kind1Tile*/,
                                     bool kind2Tile) {
  const LevelRecord* record = CurrentRecord();
  const std::int32_t r = record != nullptr ? record->rounds : 0;
  const std::size_t count = std::min<std::size_t>(6, edges.size());
  bool restart = true;
  while (restart) {
    restart = false;
    std::vector<int> chosen;
    int lastConnector = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const int side = static_cast<int>(i);
      const int u = PercentDraw();
      const int j = static_cast<int>(std::count(chosen.begin(), chosen.end(), 1));
      int d = 0;
      Weights w{0, 0, 0};
      switch (j) {
        case 0: {
          // Columns are the connector chance, then the weights for 2, 4 and 5. While no connector
          // has come up the chance climbs from 40 to 100, so without a pattern side 4 is a
          // connector at the latest and the last row is not reached.
          static constexpr int kRows[6][4] = {{40, 10, 35, 15}, {60, 10, 25, 5}, {80, 0, 15, 5},
                                              {90, 0, 5, 5},    {100, 0, 0, 0},  {40, 10, 35, 15}};
          const auto& row = kRows[i];
          d = row[0];
          w = {row[1], row[2], row[3]};
          break;
        }
        case 1: {
          // Makes two adjoining connectors rarer. After a connector on side 2, side 3 has a chance
          // of 10 in 100 and side 4 one of 40; for a connector on side 0 the low chance falls on
          // side 5.
          const int after = lastConnector == 0 ? 5 : lastConnector + 1;
          if (side == after) {
            d = 10;
            w = {10, 50, 30};
          } else {
            d = 40;
            w = {10, 35, 15};
          }
          break;
        }
        case 2: d = 20; w = {20, 40, 20}; break;
        case 3: d = 10; w = {20, 35, 15}; break;
        case 4: d = 5; w = {15, 50, 30}; break;
        default: d = 1; w = {19, 50, 30}; break;
      }
      // Only the three weights shift with the round; the connector chance d stays as the table
      // gave it.
      AdjustWeightsForRound(w.w2, w.w4, w.w5);
      int kind;
      // One draw is read against stacked bands. With d = 40 and weights {10, 35, 15} on a kind-2
      // tile, 0 to 39 give a connector, 40 to 49 kind 2, 50 to 84 kind 4 and 85 to 99 kind 5. On
      // other tiles the three bands after d all give kind 2.
      if (u < d) {
        kind = 1;
        lastConnector = side;
      } else if (kind2Tile) {
        kind = u < d + w.w2 ? 2 : u >= d + w.w2 + w.w4 ? 5 : 4;
      } else {
        kind = u < d + w.w2 + w.w4 + w.w5 ? 2 : 5;
      }
      bool byPattern = false;
      if (!pattern.empty()) {
        const int entry = pattern[i];
        if (entry != 0) {
          kind = entry;
          byPattern = true;
        } else if (Editing()) {
          kind = 0;
        }
      }
      // Reached when the last side would leave the tile with a single connector. Such a tile is
      // let through only for kind-2 tiles from round 5 on, 25 times in 100. Otherwise 75 in 100
      // cases redraw all sides and the rest turn this side into the second connector. A last side
      // set by the pattern is left alone.
      if (!byPattern && i == 5 && kind != 1 && std::count(chosen.begin(), chosen.end(), 1) == 1) {
        const bool deadEnd = r < 5 || !kind2Tile || PercentDraw() < 75;
        if (deadEnd) {
          if (XorShiftRandom::RangeBetween(0, 100) < 75) {
            for (std::size_t s = 0; s < count; ++s) {
              if (TileEdge* edge = edges[s].Get()) edge->kind = 2;
            }
            restart = true;
            break;
          }
          kind = 1;
        }
      }
      if (TileEdge* edge = edges[i].Get()) edge->kind = kind;
      chosen.push_back(kind);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (TileEdge* edge = edges[i].Get()) edges[i] = SetEdgeKind(edge, edge->kind);
  }
}

// ---------------------------------------------------------------------------------------------
// Restore

engine::GameObject* TileFactory::RestoreTile(const TileSaveRecord& record) {
  // A kind-8 tile comes back on its own prefab with its power, so a restored power tile keeps
  // its power and its used flag.
  const engine::PrefabRef prefab = record.kind == 5 ? kind5Prefab : record.kind == 8 ? kind8Prefab : tilePrefab;
  engine::GameObject* tileObject = engine::Instantiate(prefab);
  auto* tile = tileObject->GetComponent<HexTile>();
  if (record.kind == 8) tileObject->AddComponent<TilePowerKind14>();

  // A record and a prefab may differ in their number of sides; only those both have are restored.
  const std::size_t sides = std::min(tile->edges.size(), record.edges.size());
  for (std::size_t i = 0; i < sides; ++i) {
    int kind = record.edges[i].kind;
    // A side stored as 0 is undecided: outside the editor it is drawn now with the base weights
    // for the current round, while the editor keeps the 0.
    if (kind == 0 && !Editing()) {
      const int x = XorShiftRandom::RangeBetween(0, 100);
      Weights w{34, 44, 22};
      AdjustWeightsForRound(w.w2, w.w4, w.w5);
      kind = Decide(x, w.w2, w.w4);
    }
    TileEdge* edge = tile->edges[i].Get();
    if (edge == nullptr) continue;
    TileEdge* result = SetEdgeKind(edge, kind);
    tile->edges[i] = result;
    // Written after SetEdgeKind because a swapped-in edge starts with variant -1. Storing the kind
    // beside it records that the variant was picked for this kind.
    result->variantIndex = record.edges[i].variant;
    result->variantKind = result->kind;
  }
  if (record.kind == 0) engine::Instantiate(kind0DecorationPrefab, tileObject);
  PlaceConnectorPiece(tileObject);

  // A record without step ranges had no goal, so no slot is made.
  if (!record.rewards.stepRanges.empty()) {
    GoalSlot* slot = CreateGoalData(tileObject, record.rewards.offered, record.rewards.stepRanges);
    // A kind-4 slot keeps its goal, as a newly made one does.
    if (record.kind == 4) slot->KeepMarker = true;
    TileRewards* rewards = slot->rewards.Get();
    for (std::int32_t grantedKind : record.rewards.granted) {
      std::shared_ptr<UnlockableBase> unlockable = UnlockableFactory::Create(grantedKind);
      // An unknown reward kind is logged and skipped, so the tile's remaining rewards are still
      // granted.
      if (unlockable == nullptr) {
        engine::Debug::LogWarning("Tile record grants unknown reward kind " + std::to_string(grantedKind) + "; skipped",
                                this);
        continue;
      }
      rewards->AddGranted(unlockable);
      unlockable->ApplyToTile(*tile);
    }
  }
  if (record.feature.captured) {
    if (record.feature.featureKind == 9) {
      AttachFeature(tileObject, FeatureEntry{}, false);
    } else {
      // A feature kind that is no longer in the table attaches nothing, and the tile is restored
      // without a feature.
      for (const FeatureEntry& entry : featureTable) {
        if (entry.kind == record.feature.featureKind) {
          AttachFeature(tileObject, entry, true);
          break;
        }
      }
    }
  }
  // The kind and the saved variant must be in place before SetupTileVisuals, which chooses the
  // tile variant and branches on the kind. The remaining saved state is applied once the visuals
  // exist.
  tile->kind = record.kind;
  tile->variantIndex = record.variantIndex;
  tile->variantMode = record.variantMode;
  SetupTileVisuals(*tile);
  tile->RestoreFromRecord(record);
  return tileObject;
}

// ---------------------------------------------------------------------------------------------
// Visual set-up

int TileFactory::MainKind(const HexTile& tile) {
  int counts[9] = {};
  for (const auto& ref : tile.edges) {
    const TileEdge* edge = ref.Get();
    if (edge != nullptr && edge->kind >= 0 && edge->kind <= 8) ++counts[edge->kind];
  }
  // A single connector side decides, then a single 6. Otherwise 4 and 5 are compared, with a tie
  // going to 4, and 2 is left for tiles with neither, however many 2s there are: sides 2, 2, 2, 4,
  // 4, 5 give 4.
  if (counts[1] > 0) return 1;
  if (counts[6] > 0) return 6;
  if (counts[4] > counts[5]) return 4;
  if (counts[5] > counts[4]) return 5;
  if (counts[4] > 0) return 4;
  return 2;
}

// Needs final side kinds, because siblings, rows and highlight lists all follow from them. The
// main kind is treated as joined through the middle of the tile; the other kinds hold together
// only along the rim.
void TileFactory::SetupTileVisuals(HexTile& tile) {
  engine::GameObject& tileObject = tile.GetGameObject();
  EdgeArray edges = CollectEdges(tileObject, true);
  const int f = MainKind(tile);
  tile.ChooseTileVariant(f);
  UpgradeHost* host = tileObject.GetComponentInChildren<UpgradeHost>(true);

  const int n = static_cast<int>(edges.size());
  for (int i = 0; i < n; ++i) {
    TileEdge* edge = edges[static_cast<std::size_t>(i)].Get();
    if (edge == nullptr) continue;
    const int k = edge->kind;
    TileEdge::EdgeList siblings{engine::Ref<TileEdge>(edge)};
    auto contains = [&](const TileEdge* e) {
      return std::any_of(siblings.begin(), siblings.end(), [&](const auto& s) { return s.Get() == e; });
    };
    // Sides 4, 4, 5, 4, 5, 5 have main kind 4, so sides 0, 1 and 3 are all siblings. Side 2 is
    // alone between two 4s, and sides 4 and 5 form a pair.
    if (k == f) {
      for (int s = 0; s < n; ++s) {
        TileEdge* other = edges[static_cast<std::size_t>(s)].Get();
        if (s != i && other != nullptr && other->kind == k) siblings.emplace_back(other);
      }
    } else {
      // Walks back and then forward around the rim until the kind changes. If all sides share a
      // kind that is not the main one, the first walk already collects them and the contains test
      // ends the second at once.
      for (int s = (i + n - 1) % n; s != i; s = (s + n - 1) % n) {
        TileEdge* other = edges[static_cast<std::size_t>(s)].Get();
        if (other == nullptr || other->kind != k || contains(other)) break;
        siblings.emplace_back(other);
      }
      for (int s = (i + 1) % n; s != i; s = (s + 1) % n) {
        TileEdge* other = edges[static_cast<std::size_t>(s)].Get();
        if (other == nullptr || other->kind != k || contains(other)) break;
        siblings.emplace_back(other);
      }
    }
    edge->siblings = siblings;

    std::vector<engine::Ref<RendererMaterialSwapper>> highlight;
    const auto row = [&](const SideVariantTable& table) -> const std::vector<VisualVariant>& {
      static const std::vector<VisualVariant> empty;
      return static_cast<std::size_t>(i) < table.size() ? table[static_cast<std::size_t>(i)] : empty;
    };
    DressRow(row(tile.kind4SideBase), k == 4, *edge, highlight);
    DressRow(row(tile.kind4SideVariants), k == 4, *edge, highlight);
    DressRow(row(tile.kind5SideBase), k == 5, *edge, highlight);
    DressRow(row(tile.kind5SideVariants), k == 5, *edge, highlight);
    // These rows are only collected for the highlight, whatever the side's kind; their visibility
    // isn't touched here, and only swappers directly on the objects count.
    for (const SideVariantTable* table : {&tile.kind6SideVariantsFor5, &tile.kind6SideVariantsFor4}) {
      for (const VisualVariant& entry : row(*table)) {
        for (const auto& ref : entry.objects) {
          if (engine::GameObject* object = ref.Get()) {
            for (RendererMaterialSwapper* swapper : object->GetComponents<RendererMaterialSwapper>()) {
              highlight.emplace_back(swapper);
            }
          }
        }
      }
    }
    // The tile-wide pieces light up with each side of the main kind, since those sides form one
    // piece.
    if (k == f) {
      for (const std::vector<VisualVariant>* pool : {&tile.kind4TileVariants, &tile.kind5TileVariants}) {
        for (const VisualVariant& entry : *pool) {
          for (const auto& ref : entry.objects) {
            if (engine::GameObject* object = ref.Get()) AddSwappersInChildren(*object, highlight);
          }
        }
      }
    }
    if (k == 6 && host != nullptr) {
      if (engine::GameObject* display = host->display.Get()) {
        if (auto* swapper = display->GetComponent<RendererMaterialSwapper>()) highlight.emplace_back(swapper);
      }
    }
    edge->highlightRenderers = highlight;
    // The side's own object first, even when it is inactive itself, then its active children.
    engine::GameObject& side = edge->GetGameObject();
    engine::VisualEffect* indicator = side.GetComponent<engine::VisualEffect>();
    if (indicator == nullptr) indicator = side.GetComponentInChildren<engine::VisualEffect>(false);
    edge->indicator = indicator;
  }

  const bool anyKind7 = std::any_of(tile.edges.begin(), tile.edges.end(), [](const auto& ref) {
    return ref.Get() != nullptr && ref.Get()->kind == 7;
  });
  if (anyKind7) {
    for (const auto& ref : tile.kind7HiddenRenderers) {
      if (engine::Renderer* renderer = ref.Get()) renderer->SetEnabled(false);
    }
  }
  if (f == 1) {
    PlacementFitIndex::CompletePending();
    tile.groups.committedGroup = TileList{};
    tile.groups.previewGroup = TileList{};
    if (tile.kind == 1) {
      if (auto* swapper = tileObject.GetComponentInChildren<MaterialSwapper>(true)) swapper->AddActiveSource();
    }
  }
  if (tile.kind == 0) {
    auto* widget = tileObject.GetComponentInChildren<GoalStatusWidget>(true);
    if (host != nullptr && widget != nullptr) {
      widget->Clicked.Add(engine::Event<>::Listener::Member<&UpgradeHost::OpenUpgradePanel>(host));
    }
  }
  // Comes last, when every edge has its siblings, renderers and indicator.
  for (int side = 0; side < 6; ++side) tile.RefreshSideVisual(side);
}

// Bit i of the mask stands for a connector on side i. The shapes, the two star masks, the full
// mask and the tables for five and four connectors together cover every mask from 1 to 63, so only
// an empty mask yields no piece.
std::optional<TileFactory::ConnectorPiece> TileFactory::ConnectorPieceFor(unsigned mask) const {
  mask &= 0x3Fu;
  if (mask == 0) return std::nullopt;
  auto rot = [](unsigned m, int k) { return ((m << k) | (m >> (6 - k))) & 0x3Fu; };
  // Each shape written for k = 0 with the yaw of k = 0; the yaw of k is that plus 60 k.
  struct Shape {
    unsigned base;
    engine::PrefabRef prefab;
    int rotations;
    float yaw0;
  };
  const Shape shapes[] = {
      {0b000001, connectorEnd, 6, 60},          {0b000011, connectorBend, 6, 60},
      {0b000101, connectorWide, 6, 60},         {0b001001, connectorStraight, 3, 60},
      {0b000111, connectorRun3, 6, 60},         {0b001011, connectorFork3, 6, 60},
      {0b001101, connectorForkMirror3, 6, 60},  {0b001111, connectorRun4, 6, 60},
  };
  for (const Shape& shape : shapes) {
    for (int k = 0; k < shape.rotations; ++k) {
      // Turning by k moves each side k places on, wrapping from 5 to 0. The bend 0b000011 turned
      // by 5 is 0b100001, sides 5 and 0, with yaw (60 + 300) % 360 = 0. The straight piece needs
      // three turns only, as half a turn maps it onto itself.
      if (rot(shape.base, k) == mask) {
        return ConnectorPiece{shape.prefab, static_cast<float>((static_cast<int>(shape.yaw0) + 60 * k) % 360)};
      }
    }
  }
  if (mask == 0b010101u) return ConnectorPiece{connectorStar3, 60};
  if (mask == 0b101010u) return ConnectorPiece{connectorStar3, 0};
  if (mask == 0x3Fu) return ConnectorPiece{connectorFull, 0};
  const unsigned missing = ~mask & 0x3Fu;
  const int count = __builtin_popcount(mask);
  if (count == 5) {
    static constexpr int kYawByMissing[6] = {120, 180, 240, 300, 0, 60};  // m = 4 -> 0, 5 -> 60, ...
    for (int m = 0; m < 6; ++m) {
      if (missing == (1u << m)) return ConnectorPiece{connectorRun5, static_cast<float>(kYawByMissing[m])};
    }
  }
  // Four connectors in a row were already matched as a turned run. What remains is a missing pair
  // that lies opposite (three cases) or two sides apart (six cases). Mask 0b101101 lacks sides 1
  // and 4 and gets the cross with yaw 0.
  if (count == 4) {
    struct Missing {
      int a, b;
      engine::PrefabRef prefab;
      float yaw;
    };
    const Missing table[] = {{1, 4, connectorCross4, 0},   {2, 5, connectorCross4, 60},  {0, 3, connectorCross4, 120},
                             {1, 3, connectorSplit4, 0},   {2, 4, connectorSplit4, 60},  {3, 5, connectorSplit4, 120},
                             {0, 4, connectorSplit4, 180}, {1, 5, connectorSplit4, 240}, {0, 2, connectorSplit4, 300}};
    for (const Missing& entry : table) {
      if (missing == ((1u << entry.a) | (1u << entry.b))) return ConnectorPiece{entry.prefab, entry.yaw};
    }
  }
  return std::nullopt;
}

// Reads the kinds from the edges, so it has to follow the side set-up. Tiles without a connector
// get nothing, which lets RestoreTile call it for every kind of tile. Connectors on sides 0 and 3
// give mask 0b001001, the straight piece with yaw 60.
void TileFactory::PlaceConnectorPiece(engine::GameObject* tileObject) {
  const EdgeArray edges = CollectEdges(*tileObject, false);
  unsigned mask = 0;
  for (std::size_t i = 0; i < 6 && i < edges.size(); ++i) {
    if (EdgeKindAt(edges, i) == 1) mask |= 1u << i;
  }
  const std::optional<ConnectorPiece> piece = ConnectorPieceFor(mask);
  if (!piece.has_value()) return;
  engine::GameObject* placed = engine::Instantiate(
      piece->prefab, engine::Vector3{0.0f, 1.0f, 0.0f},
      engine::Quaternion::AngleAxis(piece->yaw, engine::Vector3::Up()), tileObject);
  engine::Transform& transform = placed->GetTransform();
  const engine::Vector3 euler = transform.LocalEulerAngles();
  // Only the x angle is overwritten, to tip the piece by -90 degrees; y and z are read back first
  // so that the chosen yaw survives.
  transform.SetLocalEulerAngles(engine::Vector3{-90.0f, euler.y, euler.z});
}

}  // namespace gamecore
