// SessionController: the running level's controller. Declared here with what the board and the
// economy and the creatures ask of it (the instance, the level-editor flag and edited layout, the round-advance and
// turn-end events, the creature register with its health bars, the quiet-board test, the level
// flags, the layout parameters, the level id, lost lives and the level's end); the level
// lifecycle itself comes with its own work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/events/event.h"
#include "gamecore/board/map_layout_record.h"

namespace gamecore {

class Creature;
class HexTile;

class SessionController : public engine::Component {
 public:
  // The live controller, or null.
  static SessionController* Instance();

  // Raised when a placement advances the round; every switched-on tile feature releases a wave.
  static engine::Event<>& RoundAdvanced();

  // Raised at the end of every turn, after the post-placement routine.
  engine::Event<> TurnEnded;

  // The level id of the current level record's layout; empty without a store or record.
  static std::string GetLevelId();

  // The level has ended (the first EndLevel ran).
  bool levelEnded = false;
  // Ends the current level once, won or lost: every live tracked creature dies. Stand-in:
  // closing overlays, saving and the results scene come with the session's own work.
  virtual void EndLevel(bool won);

  // A layout is open in the level editor; set once and kept for the controller's life.
  bool editing = false;
  bool IsEditing() const { return editing; }
  // The layout open in the level editor.
  MapLayoutRecord editedLayout;
  MapLayoutRecord GetEditedLayout() const { return editedLayout; }

  // The creatures of the running level, in the order they were registered.
  std::vector<engine::Ref<Creature>> trackedCreatures;
  // The health-bar widget placed above every registered creature.
  engine::PrefabRef healthBarPrefab;
  // Appends the creature to the tracked creatures and, unless it already has a live shield bar,
  // gives it a health bar above its collider.
  void RegisterCreature(Creature& creature);

  // No tile feature is releasing a wave and no creature is tracked.
  bool IsBoardQuiet() const;
  // The current level record's one-time flags (false / nothing without a record).
  static bool HasLevelFlag(std::int32_t id);
  static void SetLevelFlag(std::int32_t id);
  // The value of the first entry with the key in the current layout's parameters; 0 without.
  std::int32_t GetLayoutParameter(std::int32_t key) const;
  // Takes lives from the current record, floored at 0 (nothing at 0); at 0 the level is lost.
  void LoseLives(std::int32_t amount, HexTile* tile);
  bool levelWon = false;

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
