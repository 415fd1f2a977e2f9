// Registered scene builders: C++ functions (from content/) that create a scene's objects.
// SceneManager (scene_manager.h) loads and unloads them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

using SceneBuilder = std::function<void()>;

struct SceneEntry {
  std::string name;
  SceneBuilder builder;
  // The load builds at the async step of the frame this many frames after it was asked for
  // (counting the asking frame as the first).
  int loadFrames = 1;
};

class SceneRegistry {
 public:
  // Registers or replaces a builder under name.
  static void Register(std::string name, SceneBuilder builder, int loadFrames = 1);
  static const SceneEntry* Find(const std::string& name);
  static std::vector<std::string> Names();
  static void Reset();
};

}  // namespace engine
