// SessionController: the running level's controller. Declared here with what the board and the
// placement ask of it (the instance, the level-editor flag and edited layout, the round-advance
// and turn-end events, the creature register, the quiet-board test, the level flags, the level
// end, the post-placement start and the snapshot restore); the level lifecycle comes with its
// own work.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "gamecore/board/map_layout_record.h"
#include "gamecore/core/level_record.h"

namespace gamecore {

class Creature;
class HexTile;

class SessionController : public engine::Component {
 public:
  // The live controller, or null.
  static SessionController* Instance();

  // Raised when a placement advances the round; every switched-on tile feature releases a wave.
  static engine::Event<>& RoundAdvanced();

  // Raised at the start of every turn end; the tile deck hands out its next tile on it.
  engine::Event<> TurnEnded;

  // A layout is open in the level editor; set once and kept for the controller's life.
  bool editing = false;
  bool IsEditing() const { return editing; }
  // The layout open in the level editor; its half-size bounds the editor's placements.
  MapLayoutRecord editedLayout;
  MapLayoutRecord GetEditedLayout() const { return editedLayout; }

  // The creatures of the running level, in the order they were registered.
  std::vector<engine::Ref<Creature>> trackedCreatures;
  // Appends the creature to the tracked creatures (health bars come with the session's own
  // work).
  void RegisterCreature(Creature& creature);

  // No tile feature is releasing a wave and no creature is tracked.
  bool IsBoardQuiet() const;
  // The current level record's one-time flags (false / nothing without a record).
  static bool HasLevelFlag(std::int32_t id);
  static void SetLevelFlag(std::int32_t id);

  // Ends the running level, won or lost (the level end comes with the session's own work).
  virtual void EndLevel(bool won);
  // After a placement outside the editor: starts the post-placement work for the tile and keeps
  // its handle (the routine's steps come with the session's own work).
  virtual void StartPostPlacement(HexTile* tile);
  engine::CoroutineHandle postPlacementRoutine;
  // Rebuilds the level from a snapshot (the undo of a placement passes false); the fit index is
  // told first that its results are stale.
  virtual engine::CoroutineHandle RestoreSnapshot(SessionSnapshot snapshot, bool callerShowsLoading);

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
