// AchievementManager: the game's achievements. Stand-in: the scene instance and the entries'
// unlocked flags that a progress load marks; unlocking, pop-ups and synchronisation come with
// the platform's own work.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"

namespace gamecore {

inline constexpr std::int32_t kAchievementCount = 22;

struct AchievementEntry {
  bool Unlocked = false;
};

class AchievementManager : public engine::Component {
 public:
  static AchievementManager* Instance() { return engine::SceneInstance<AchievementManager>::Get(); }

  std::vector<AchievementEntry> AchievementEntries = std::vector<AchievementEntry>(kAchievementCount);

  static void Reset() { engine::SceneInstance<AchievementManager>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<AchievementManager>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<AchievementManager>::Release(this); }
};

}  // namespace gamecore
