// SessionController: the running level's controller, a scene singleton of the level scene. It
// builds the level (new, restored from a snapshot, undone to the last placement, reloaded, or
// opened in the level editor), keeps lives and game speed, reads gameplay input, runs the turn
// after every placement, ends the level once and loads the results, and tracks the creatures of
// the level with their health bars.
//
// A level goes built -> running -> ended (levelEnded, set by the first EndLevel; its overlay
// close and won clip run at every call) -> results scene. Only a new build or a restore clears
// levelEnded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "engine/math/bounds.h"
#include "gamecore/core/level_record.h"
#include "gamecore/foundation/undo_history.h"

namespace gamecore {

class Creature;
class HexTile;

// The ids of the one-time flags a level record keeps.
struct LevelFlag {
  static constexpr std::int32_t GuidedKind1Objective = 2;  // the first kind-1 tile's guided objective
  static constexpr std::int32_t SecondKind1Tile = 3;       // a second kind-1 tile was placed
  static constexpr std::int32_t FirstPlacementSequence = 4;
  static constexpr std::int32_t UpgradePanelHint = 5;
};

class SessionController : public engine::Component {
 public:
  // Constants of the turn after a placement and of the lives.
  static constexpr std::int32_t kPlacementsPerModeRound = 5;
  static constexpr std::int32_t kActiveTilesPerRedraw = 50;
  static constexpr std::int32_t kRoundsAchievement8 = 40;
  static constexpr std::int32_t kRoundsAchievement9 = 80;
  static constexpr std::int32_t kTutorial4FeatureCount = 3;
  static constexpr float kFactorAfterClosedRound = 1.0f;
  static constexpr float kLossDelaySeconds = 0.05f;
  static constexpr std::int32_t kSecondHelpPage = 32;
  static constexpr std::int32_t kNewLevelRedraws = 3;
  static constexpr std::int32_t kRestoreLivesMaximumFloor = 20;

  // --- class state ---
  // The live controller, or null (the engine's "set when it wakes": a destroyed one reads null).
  static SessionController* Instance();
  // Raised when a placement advances the round; every switched-on tile feature releases a wave.
  static engine::Event<>& RoundAdvanced();

  // --- instance fields ---
  std::vector<engine::Ref<Creature>> trackedCreatures;  // creatures registered during the level
  engine::CoroutineHandle lossRoutine;                  // set while the loss routine runs
  engine::Event<> TurnEnded;                            // raised at the start of every turn end
  bool roundAdvancePending = false;                     // consumed by the next turn end
  std::int32_t livesMaximum = 0;                        // maximum of the lives fill bar
  engine::CoroutineHandle postPlacementRoutine;         // the remembered post-placement routine
  // A layout is open in the level editor; set once and kept for the controller's life.
  bool editing = false;
  MapLayoutRecord editedLayout;  // the layout open in the level editor
  bool levelEnded = false;       // EndLevel has run for this level

  // --- level flags and parameters ---
  // The current record's one-time flags (false / nothing without a record).
  static bool HasLevelFlag(std::int32_t id);
  static void SetLevelFlag(std::int32_t id);
  static std::string GetLevelId();
  static std::int32_t GetLayoutParameter(std::int32_t key);
  bool IsEditing() const { return editing; }
  MapLayoutRecord GetEditedLayout() const { return editedLayout; }

  // --- level lifecycle ---
  void ResetLevelState();
  void ClearBoard();
  engine::Coroutine NewLevelRoutine();
  engine::Coroutine RestoreSessionRoutine(SessionSnapshot snapshot, bool callerShowsLoading);
  virtual engine::CoroutineHandle RestoreSnapshot(SessionSnapshot snapshot, bool callerShowsLoading);
  // Virtual so that tests can record reloads.
  virtual engine::CoroutineHandle ReloadLevel();
  engine::Coroutine ReloadRoutine();
  void OpenLayoutInEditor(const MapLayoutRecord& layout);
  void RefreshEditorPalette();
  void StartLevelIntro();
  // The scripted steps of the tutorial levels' intros: each registers its objectives
  // (AddObjectives28And26 registers Objective28 first, so it is announced first).
  static void AddObjective16();
  static void AddObjective19();
  static void AddObjective25();
  static void AddObjectives28And26();
  static void LevelObjectiveChoice();
  void SetupLevelHud();
  void StartLevelSystems();
  static std::int32_t CountActiveTiles();
  // Virtual so that tests can record level ends.
  virtual void EndLevel(bool won);
  void OnEndMessageClosed();
  void StartResultsScene();
  engine::Coroutine ResultsSceneRoutine();
  void CloseOverlaysToGameplay(std::int32_t context);
  void OnFocusLost(bool lost);

  // --- creature tracking ---
  void RegisterCreature(Creature& creature);
  void SpawnHealthBar(std::int32_t variant, Creature& creature, const engine::Bounds& bounds);
  static void SetLayerRecursive(engine::GameObject& object, std::int32_t layer);
  void PruneCreatures();

  // --- lives ---
  void LoseLives(std::int32_t amount, HexTile* tile);
  void AddLives(std::int32_t n);
  void SetLives(std::int32_t v);
  void RefreshLivesDisplay();
  static bool IsLossSequenceRunning();
  engine::Coroutine LossRoutine();

  // --- game speed and gameplay input ---
  void SpeedDown();
  void SpeedUp();
  void TogglePause();
  void HandleGameplayInput();
  static bool IsHoveringUpgradeHost();
  void CaptureThumbnail();
  void OnThumbnailCaptured(std::vector<std::uint8_t> bytes);
  bool IsBoardQuiet() const;

  // --- the turn after a placement ---
  // Virtual for the placement tests' fakes; nothing for a null tile or while editing.
  virtual void StartPostPlacement(HexTile* tile);
  engine::Coroutine PostPlacementRoutine(engine::Ref<HexTile> tile);
  engine::Coroutine TurnEndRoutine();

  static void Reset();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Subscription focusSubscription_;
};

}  // namespace gamecore
