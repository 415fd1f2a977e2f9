// SessionController: the running level's controller. Declared here with what the board asks of
// it (the instance, the level-editor flag and edited layout, the round-advance and turn-end
// events, the creature register, the quiet-board test and the level flags); the level lifecycle
// comes with its own work.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "gamecore/board/map_layout_record.h"

namespace gamecore {

class Creature;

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
  // The layout open in the level editor.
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

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
