// ProgressStore and ProgressData: the player's progress. A small stand-in until the stores are
// built: it holds the members the platform code reads and writes, and its save sends a text form
// of them to the cloud when it changed since the last one sent, as the real store does with its
// INI document.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {

struct ProgressData {
  // Unlocked achievement ids, in unlock order.
  std::vector<std::int32_t> achievementIds;
  // Level ids the online lists mark, which are also the user ids whose names are hidden.
  std::vector<std::string> markedLevels;
  // Best score per (level id, variant).
  std::map<std::pair<std::string, std::int32_t>, std::int32_t> bestResults;
};

class ProgressStore : public engine::Component {
 public:
  static constexpr const char* kCloudFileName = "progress.ini";

  static ProgressStore* Instance() { return engine::SceneInstance<ProgressStore>::Get(); }

  // None until loaded (the stand-in starts with empty data).
  std::optional<ProgressData> Data = ProgressData();

  void Save() {
    const std::string text = TextForm();
    if (lastSent_ && *lastSent_ == text) return;
    lastSent_ = text;
    PlatformServices::WriteCloudText(kCloudFileName, text);
  }

  static void Reset() { engine::SceneInstance<ProgressStore>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<ProgressStore>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<ProgressStore>::Release(this); }

 private:
  std::string TextForm() const {
    std::string text = "achievements=";
    for (std::size_t i = 0; i < Data->achievementIds.size(); ++i) {
      if (i > 0) text += ',';
      text += std::to_string(Data->achievementIds[i]);
    }
    text += '\n';
    for (const auto& [key, score] : Data->bestResults) {
      text += "best." + key.first + "." + std::to_string(key.second) + "=" + std::to_string(score) + "\n";
    }
    return text;
  }

  std::optional<std::string> lastSent_;
};

}  // namespace gamecore
