// UnlockTracker: the score-threshold unlocks of the running level. Keeps a copy of the layout's
// unlock table, unlocks the kinds available from the start at a rebuild and the others as the
// total score reaches their thresholds (each with its sound and notice), publishes the next
// unlock as an objective and answers whether a kind is unlocked. A scene component with one
// instance; the static operations act on it. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/board/map_layout_record.h"

namespace gamecore {

class UnlockTracker : public engine::Component {
 public:
  // Unlocked in every level, whatever the table says.
  static constexpr std::int32_t kAlwaysUnlocked = 13;
  // Unlock kinds this tracker can name and announce.
  static constexpr std::int32_t kFirstKind = 1;
  static constexpr std::int32_t kLastKind = 13;

  std::vector<UnlockEntry> Entries;         // the current level's table, in order
  std::vector<std::int32_t> UnlockedKinds;  // in unlock order

  // The live tracker, or null.
  static UnlockTracker* Instance();

  // Clears the unlocks, copies the current layout's table and unlocks its start entries;
  // announce raises the unlocks-changed event when any were unlocked.
  static void Rebuild(bool announce);
  static void AddUnlocked(std::int32_t kind);
  static bool IsUnlocked(std::int32_t kind);
  // Plays the unlock clip of kinds 1 to 7; other kinds play nothing.
  static void PlayUnlockSound(std::int32_t kind);

  // Unlocks every threshold entry the total reaches, in table order.
  void OnScoreChanged(std::int32_t total);
  // Adds the objective of the locked threshold entry with the smallest threshold.
  void RegisterNextUnlockObjective();

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unlock(std::int32_t kind);
};

}  // namespace gamecore
