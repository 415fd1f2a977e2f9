// TileFactory: makes hex tiles. Spawns a new tile of a kind (choosing its prefab, drawing its side
// kinds, adding the kind's gameplay components and setting up its visuals), rebuilds a tile from
// its save record, and counts the tiles still settling after their spawn.
//
// Every random choice draws from the shared XorShiftRandom in a fixed order (one percent draw per
// side at the start of its turn, also when a side pattern or the editor then decides the side), so
// a level started from a seed repeats its tiles. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/coro/coroutine.h"
#include "gamecore/board/tile_save_record.h"

namespace gamecore {

class HexTile;
class TileEdge;
class GoalSlot;

// The four level ids that switch on scripted tutorial behaviour (factory, deck, session and
// placement compare the current layout's levelId with them).
struct TutorialLevelId {
  static constexpr const char* Level1 = "tutorial-1";
  static constexpr const char* Level2 = "tutorial-2";
  static constexpr const char* Level3 = "tutorial-3";
  static constexpr const char* Level4 = "tutorial-4";
};

// One feature kind's entry: the creatures per wave handed to the feature and the kind.
struct FeatureEntry {
  std::int32_t value = 0;
  std::int32_t kind = 0;
  friend bool operator==(const FeatureEntry&, const FeatureEntry&) = default;
};

// Six edge kinds; an entry 0 leaves the side to the draw. Empty = no pattern.
using SidePatternArg = std::vector<std::int32_t>;

class TileFactory : public engine::Component {
 public:
  using EdgeArray = std::vector<engine::Ref<TileEdge>>;

  // The live factory, or null.
  static TileFactory* Instance();

  // --- scene settings, in declared order ---
  engine::PrefabRef tilePrefab;
  engine::PrefabRef kind8Prefab;
  engine::PrefabRef kind5Prefab;
  engine::PrefabRef kind0DecorationPrefab;
  engine::PrefabRef featureBasePrefab;
  engine::PrefabRef perkObjectPrefab;
  engine::PrefabRef goalSlotPrefab;
  engine::PrefabRef spawnerCreaturePrefab;     // read by the spawner effect only
  engine::PrefabRef deathSpawnCreaturePrefab;  // read by the spawn-on-death effect only
  engine::PrefabRef connectorEnd, connectorStraight, connectorWide, connectorBend, connectorRun3, connectorFork3,
      connectorForkMirror3, connectorRun4, connectorCross4, connectorSplit4, connectorRun5, connectorFull,
      connectorStar3;
  // Material names; the digit is the feature kind that uses it.
  std::string featureMaterial0, featureMaterial1, featureMaterial7, featureMaterial8, featureMaterial2,
      featureMaterial6, featureMaterial4, featureMaterial3, featureMaterial5;
  engine::PrefabRef featureCreaturePrefab;
  std::vector<FeatureEntry> featureTable;
  std::vector<std::int32_t> kindCandidates;  // scratch list of each kind-1 set-up
  std::int32_t kind4StartRound = 0;  // first round in which kind-4 sides are drawn
  std::int32_t kind5StartRound = 0;  // first round in which kind-5 sides are drawn
  // Spawn routines that have begun and not finished.
  std::int32_t runningSpawns = 0;

  bool IsSpawning() const { return runningSpawns > 0; }

  // --- spawning ---
  engine::GameObject* SpawnTile(int kind, const SidePatternArg& pattern = {});
  engine::GameObject* SetupSpawnedTile(engine::GameObject* tileObject, int kind, int kind7Mode,
                                       const SidePatternArg& pattern);
  // Puts kind on the side; kinds 0, 2, 4, 5 and 6 replace the component (destroyed at once, the
  // new class added even when it stays the same). Returns the component carrying the side.
  static TileEdge* SetEdgeKind(TileEdge* edge, int kind, std::set<int>* kinds = nullptr,
                               std::vector<int>* list = nullptr);
  GoalSlot* CreateGoalData(engine::GameObject* tileObject, const std::vector<std::int32_t>& offered,
                           const std::vector<StepRange>& ranges);
  void AttachFeature(engine::GameObject* tileObject, FeatureEntry entry, bool hasEntry);
  FeatureEntry FindFeatureEntry(int featureKind) const;

  // --- per-kind steps ---
  void SetupKind0(engine::GameObject* tileObject, EdgeArray& edges);
  void SetupKind1(engine::GameObject* tileObject, EdgeArray& edges, const SidePatternArg& pattern);
  void SetupKind2(engine::GameObject* tileObject, EdgeArray& edges, const SidePatternArg& pattern);
  void SetupKind3(engine::GameObject* tileObject, EdgeArray& edges, const SidePatternArg& pattern);
  GoalSlot* SetupKind4(engine::GameObject* tileObject, EdgeArray& edges);
  void RandomizeKind7Edges(engine::GameObject* tileObject, EdgeArray& edges, int mode);

  // --- side-kind drawing ---
  void AdjustWeightsForRound(std::int32_t& w2, std::int32_t& w4, std::int32_t& w5) const;
  void DrawConnectorSides(EdgeArray& edges, const SidePatternArg& pattern, bool kind1Tile, bool kind2Tile);

  // --- restore ---
  engine::GameObject* RestoreTile(const TileSaveRecord& record);

  // --- visual set-up ---
  void SetupTileVisuals(HexTile& tile);
  // The edge kind a tile is themed on, from the counts of its side kinds.
  static int MainKind(const HexTile& tile);
  void PlaceConnectorPiece(engine::GameObject* tileObject);
  // The connector prefab and yaw of a set of kind-1 sides (bit i = side i); none for 0.
  struct ConnectorPiece {
    engine::PrefabRef prefab;
    float yaw = 0.0f;
  };
  std::optional<ConnectorPiece> ConnectorPieceFor(unsigned sideMask) const;

  // The material of a feature kind 0 to 8; empty for another kind.
  const std::string& FeatureMaterial(int featureKind) const;

  // Settles a new tile over three frames.
  static engine::Coroutine SpawnRoutine(engine::Ref<TileFactory> factory, engine::Ref<HexTile> tile);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
