// DataTables: the shipped rumble tables, lookups of unknown names, and tables that fail.
#include "gamecore/core/data_tables.h"

#include <gtest/gtest.h>

#include "gamecore/core/core_names.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::LogType;

// Loads rumble tables, either the shipped set or texts made up in the test, and reads them back by
// name. A lookup never fails: a name without a stored table gives an empty pattern, which is also
// how the last test sees that a malformed table was refused.
class DataTablesTest : public testing::GameTest {};

TEST_F(DataTablesTest, LoadAllReadsTheShippedHitAndLossTables) {
  ExpectLog(LogType::Log, "DataTables: loaded", 2);
  DataTables::LoadAll();
  for (const char* name : {core_names::kHitRumbleTable, core_names::kLossRumbleTable}) {
    const RumblePattern pattern = DataTables::Get(name);
    EXPECT_FALSE(pattern.lowKeys.empty()) << name;
    // Both motors need the same number of keys in the shipped tables.
    EXPECT_EQ(pattern.lowKeys.size(), pattern.highKeys.size()) << name;
    EXPECT_EQ(pattern.lowKeys.back().level, 0.0f) << name;  // every pattern ends with the motors off
  }
  EXPECT_FLOAT_EQ(DataTables::Get(core_names::kHitRumbleTable).lowKeys[0].level, 0.6f);
}

TEST_F(DataTablesTest, AnUnknownNameGivesNewEmptyListsAndStoresNothing) {
  RumblePattern first = DataTables::Get("missing");
  EXPECT_TRUE(first.lowKeys.empty());
  EXPECT_TRUE(first.highKeys.empty());
  // The key goes into the caller's own pattern. The next lookup must be empty again, so nothing is
  // shared or stored by asking.
  first.lowKeys.push_back(RumbleKey{0.0f, 1.0f});
  EXPECT_TRUE(DataTables::Get("missing").lowKeys.empty());
}

TEST_F(DataTablesTest, AnEmptyTableIsStoredAsSuch) {
  DataTables::AddTable(engine::TextAsset("quiet", "tables/quiet.json", R"({"lowKeys":[],"highKeys":[]})"));
  DataTables::AddTable(engine::TextAsset("one", "tables/one.json", R"({"lowKeys":[{"time":0.5,"level":1}]})"));
  EXPECT_TRUE(DataTables::Get("quiet").lowKeys.empty());
  ASSERT_EQ(DataTables::Get("one").lowKeys.size(), 1u);
  EXPECT_EQ(DataTables::Get("one").lowKeys[0].time, 0.5f);
  EXPECT_TRUE(DataTables::Get("one").highKeys.empty());  // a missing member keeps its default
}

TEST_F(DataTablesTest, ATableThatFailsOrRepeatsANameIsAnError) {
  DataTables::AddTable(engine::TextAsset("hit", "tables/hit.json", R"({"lowKeys":[{"time":0,"level":1}]})"));
  ExpectLog(LogType::Error, "used twice");
  DataTables::AddTable(engine::TextAsset("hit", "tables/sub/hit.json", R"({"lowKeys":[]})"));
  // Tables are keyed by asset name, not by path, so the file in the subfolder collides with the
  // first. The first table stays, with its one key.
  EXPECT_EQ(DataTables::Get("hit").lowKeys.size(), 1u);
  ExpectLog(LogType::Error, "is not a rumble table");
  // A word where a number belongs fails the whole table, so nothing is stored under its name.
  DataTables::AddTable(engine::TextAsset("bad", "tables/bad.json", R"({"lowKeys":[{"time":"x"}]})"));
  EXPECT_TRUE(DataTables::Get("bad").lowKeys.empty());
}

}  // namespace
}  // namespace gamecore
