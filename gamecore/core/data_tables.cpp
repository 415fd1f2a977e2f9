// DataTables: loading and looking up the rumble tables.
#include "gamecore/core/data_tables.h"

#include <map>

#include "engine/core/log.h"
#include "engine/io/json_utility.h"
#include "gamecore/core/core_names.h"

namespace gamecore {
namespace {

// A function-local static is built on first use, so no static object of another source file can
// reach the map before it exists.
std::map<std::string, RumblePattern>& Tables() {
  static std::map<std::string, RumblePattern> tables;
  return tables;
}

}  // namespace

void DataTables::LoadAll() {
  for (const auto& asset : engine::Resources::LoadAll(core_names::kDataTablesFolder)) {
    AddTable(*asset);
    engine::Debug::Log("DataTables: loaded " + asset->Path());
  }
}

void DataTables::AddTable(const engine::TextAsset& asset) {
  if (Tables().contains(asset.Name())) {
    engine::Debug::LogError("DataTables: the table name '" + asset.Name() + "' is used twice; " + asset.Path() +
                            " is not loaded");
    return;
  }
  try {
    // The pattern is parsed before emplace runs, so a text that throws leaves no half-filled entry
    // under the name.
    Tables().emplace(asset.Name(), engine::JsonUtility::FromJson<RumblePattern>(asset.Text()));
  } catch (const engine::JsonError& error) {
    engine::Debug::LogError("DataTables: " + asset.Path() + " is not a rumble table: " + error.what());
  }
}

RumblePattern DataTables::Get(const std::string& name) {
  // Uses find because operator[] would store an empty pattern under an unknown name, and AddTable
  // would later reject the real table as a duplicate.
  const auto found = Tables().find(name);
  return found != Tables().end() ? found->second : RumblePattern();
}

void DataTables::Reset() { Tables().clear(); }

}  // namespace gamecore
