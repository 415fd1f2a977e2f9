// DataTables: the small named tables shipped as JSON text assets in the content's tables
// folder, each a controller rumble pattern, loaded once when the title menu starts.
#pragma once

#include <string>

#include "engine/io/resources.h"
#include "gamecore/input/rumble_pattern.h"

namespace gamecore {

class DataTables {
 public:
  // Every text asset of the tables folder, in the engine's order, each logged once added.
  static void LoadAll();
  // Parses the asset's text into a pattern and stores it under the asset's name. A text that
  // does not parse, or a name already stored, is logged as an error and nothing changes.
  static void AddTable(const engine::TextAsset& asset);
  // The stored pattern; for an unknown name a new empty pattern, not stored.
  static RumblePattern Get(const std::string& name);

  static void Reset();
};

}  // namespace gamecore
