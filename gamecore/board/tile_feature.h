// TileFeature: a creature source on a tile. Each time the round advances a switched-on feature
// releases a wave of creatures that walk its tile's connector path back to the source; waves
// grow by one creature every second wave (up to 6) until its uses run out. It plays an animator
// state while active, shows its detail popup and its tile's goal preview while hovered, and
// saves its progress in the tile's record.
//
// Busy count: a wave holds exactly one count from its start (step 5) until it ends however it
// ends: its own end, a stop, the component's disable or its destruction. The disable stops the
// feature's wave routines (the engine stops coroutines only for inactive or destroyed objects)
// and clears `spawning`, so a re-enabled feature releases its next wave. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/coro/coroutine.h"
#include "engine/math/vector3.h"
#include "gamecore/board/tile_save_record.h"

namespace gamecore {

class FeatureListener;
class HexTile;
class HoverTarget;
class PerkTierStars;

class TileFeature : public engine::Component {
 public:
  // The animator bool parameter that plays the active state.
  static constexpr const char* kActiveParameterName = "FeatureActive";
  // Game time between two creatures of a wave.
  static constexpr float kSpawnInterval = 1.0f;
  static constexpr std::int32_t kMaxCreaturesPerWave = 6;

  engine::PrefabRef creaturePrefab;  // the creature each wave spawns; set by the tile factory
  float hitPointFactor = 1.0f;       // times the level record's factor gives a creature's hit points
  std::int32_t creaturesPerWave = 1; // grows by 1 every second wave, up to 6
  std::int32_t remainingUses = 10;   // waves still to come
  std::vector<engine::Vector3> path; // the walking path of this feature's creatures
  // The FeatureListener components of the object and its children, found on wake.
  std::vector<engine::Ref<engine::Component>> listeners;
  bool spawning = false;             // this feature is releasing a wave
  bool switchedOn = true;            // may release waves and animate
  std::int32_t growthCounter = 0;    // waves since creaturesPerWave last grew
  std::int32_t featureKind = 0;      // 0 to 9; 9 = a plain feature
  engine::Ref<PerkTierStars> visuals;  // the visual holder, found on start
  engine::Ref<HexTile> tile;         // the tile that carries the feature, found on wake
  std::int32_t activeParameter;      // the hash of kActiveParameterName
  bool exhausted = false;            // the last wave has been released
  engine::Ref<engine::Component> buildingLink;  // set by the tile's boost building when it fires
  std::vector<engine::Ref<engine::GameObject>> previewObjects;  // goal preview shown while hovered
  bool stopRequested = false;        // the level has ended: no wave starts or goes on
  // Localisation key of the notice shown when one of its hunted creatures is killed; empty for
  // none. Handed to every creature it spawns.
  std::string killMessageKey;

  TileFeature();

  // --- saved state ---
  TileFeatureState CaptureState() const;
  void RestoreState(const TileFeatureState& state);

  // --- switch and visuals ---
  void SetFeatureKind(int kind) { featureKind = kind; }
  bool IsSwitchedOn() const { return switchedOn; }
  void Activate();
  void Deactivate();
  void PlayActive();
  void StopActive();

  // --- path and preview ---
  // Rebuilds `path` from the tile's committed connector path; false when there is none.
  bool ShowGroupCells();
  void CollectGoalPreview();
  void HidePreview();

  // --- waves ---
  // The round-advance listener: a switched-on feature with a path starts a wave routine.
  void OnWaveEvent();
  void OnHoverEnter();
  void OnHoverExit();

  // --- class state ---
  static const std::vector<engine::Ref<TileFeature>>& All();
  static std::int32_t BusyCount();
  // Every feature stops: no wave starts and a running one ends at its next check.
  static void MarkAllDirty();
  // Some feature is releasing a wave.
  static bool AnySpawning();
  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Ends the count of the wave that holds one when serial names it (0: whichever holds one).
  void ReleaseWaveCount(std::uint64_t serial);
  static engine::Coroutine WaveRoutine(engine::Ref<TileFeature> self);
  std::vector<FeatureListener*> LiveListeners() const;
  void SetAnimators(bool value);

  std::uint64_t lastWave_ = 0;     // the serial of the last wave started
  std::uint64_t countedWave_ = 0;  // the serial of the wave holding a busy count; 0: none
  engine::Ref<HoverTarget> boundHover_;  // the hover target whose events this feature hears
};

}  // namespace gamecore
