// Tests of MapLayoutReader: the version fixtures against their golden texts, the built-in
// layout, broken texts and the range checks.
#include "gamecore/board/map_layout_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "content/register_all.h"
#include "engine/io/json_utility.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using MapLayoutReaderTest = gamecore::testing::GameTest;
using engine::LogType;

// Reads in binary so that line endings arrive as stored, then drops those at the end, since the
// texts are compared with ToJson output, which has none. A missing file fails the check but still
// returns an empty string.
std::string ReadContentFile(const std::string& relative) {
  std::ifstream in(content::ContentDirectory() / relative, std::ios::binary);
  EXPECT_TRUE(in.good()) << relative;
  std::ostringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Versions 0 to 7 each have a fixture and a golden text at version 8. Comparing the whole
// serialized text catches a change in any written field, not only in those a migration touches.
TEST_F(MapLayoutReaderTest, EachVersionFixtureUpgradesToItsGoldenText) {
  for (int version = 0; version < 8; ++version) {
    SCOPED_TRACE(version);
    const std::string stem = "layout_fixtures/v" + std::to_string(version);
    const auto read = MapLayoutReader::Read(ReadContentFile(stem + ".json"), stem);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->upgraded);
    EXPECT_EQ(read->layout.version, 8);
    EXPECT_EQ(engine::JsonUtility::ToJson(read->layout), ReadContentFile(stem + ".v8.json"));
  }
}

TEST_F(MapLayoutReaderTest, TheBuiltInLayoutIsCurrentAndRoundTripsByteForByte) {
  const std::string text = ReadContentFile("layouts/builtin-small.json");
  const auto read = MapLayoutReader::Read(text, "builtin-small");
  ASSERT_TRUE(read.has_value());
  EXPECT_FALSE(read->upgraded);
  EXPECT_EQ(read->layout.levelId, "builtin-small");
  EXPECT_NE(read->layout.randomSeed, 0);
  const std::string written = engine::JsonUtility::ToJson(read->layout);
  // This holds the file to the exact form the writer gives: field order, spacing and numbers. A
  // change to the writer or to the record's fields therefore means updating the layout file too.
  EXPECT_EQ(written, text);
  const auto again = MapLayoutReader::Read(written, "again");
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(engine::JsonUtility::ToJson(again->layout), written);
}

TEST_F(MapLayoutReaderTest, BrokenTextGivesAWarningAndNoLayout) {
  const std::string good = ReadContentFile("layouts/builtin-small.json");
  std::string flipped = good;
  flipped[good.find(':')] = ';';
  // Covers a text cut in half, a syntax error, valid JSON that is an array and not an object, and
  // blanks. Blanks alone still give a warning, unlike the empty text after the loop.
  for (const std::string& text : {good.substr(0, good.size() / 2), flipped, std::string("[1,2]"), std::string("  ")}) {
    SCOPED_TRACE(text.substr(0, 40));
    ExpectLog(LogType::Warning, "is not a readable layout");
    EXPECT_FALSE(MapLayoutReader::Read(text, "broken").has_value());
  }
  EXPECT_FALSE(MapLayoutReader::Read("", "empty").has_value());  // empty text: skipped quietly
}

TEST_F(MapLayoutReaderTest, UnsupportedVersionsAreSkipped) {
  // One past the current version 8 and one below the oldest, 0. The text holds nothing but the
  // version, and the warning must name it.
  for (int version : {9, -1}) {
    ExpectLog(LogType::Warning, "unsupported version " + std::to_string(version));
    EXPECT_FALSE(MapLayoutReader::Read("{\"version\":" + std::to_string(version) + "}", "future").has_value());
  }
}

TileSaveRecord SixSidedTile() {
  TileSaveRecord tile;
  tile.edges.assign(6, EdgeRecord{2, 0});
  return tile;
}

struct CheckCase {
  const char* name;
  std::function<void(MapLayoutRecord&)> change;
  const char* refusedField;  // null: passes
};

TEST_F(MapLayoutReaderTest, ValuesLaterCodeIndexesAreChecked) {
  // Each refused case breaks one value and names it by its path, list index included. The half
  // size is tried on both sides of its limit: 250 passes and 251 does not. The cases with a null
  // field hold unusual values that the reader lets through.
  const std::vector<CheckCase> cases = {
      {"half size over the cap", [](MapLayoutRecord& l) { l.shape.halfSize = 251; }, "shape.halfSize"},
      {"tile kind 9", [](MapLayoutRecord& l) { l.content.tiles[1].kind = 9; }, "content.tiles[1].kind"},
      {"tile kind -1", [](MapLayoutRecord& l) { l.content.tiles[0].kind = -1; }, "content.tiles[0].kind"},
      {"edge kind 9", [](MapLayoutRecord& l) { l.content.tiles[1].edges[4].kind = 9; },
       "content.tiles[1].edges[4].kind"},
      {"five edges", [](MapLayoutRecord& l) { l.content.tiles[1].edges.pop_back(); }, "content.tiles[1].edges"},
      {"object marker kind 3",
       [](MapLayoutRecord& l) { l.content.objects[0].markers = std::vector<ObjectMarkerEntry>{{0, 2, 0}, {0, 3, 0}}; },
       "content.objects[0].markers[1].markerKind"},
      {"tile marker kind 3",
       [](MapLayoutRecord& l) { l.content.tiles[0].markers = std::vector<ObjectMarkerEntry>{{0, 3, 0}}; },
       "content.tiles[0].markers[0].markerKind"},
      {"a list over the cap",
       [](MapLayoutRecord& l) { l.content.markerCells.resize(MapLayoutReader::kMaxListLength + 1); },
       "content.markerCells"},
      {"half size 41", [](MapLayoutRecord& l) { l.shape.halfSize = 41; }, nullptr},
      {"half size 250", [](MapLayoutRecord& l) { l.shape.halfSize = 250; }, nullptr},
      {"chance 150",
       [](MapLayoutRecord& l) { ObjectGroupSpec group;
         group.objectKind = 40;
         group.chances = {150, -5};
         l.shape.setupD.push_back(group); }, nullptr},
      {"goal type 7", [](MapLayoutRecord& l) { l.goalType = 7; }, nullptr},
      {"an id a b", [](MapLayoutRecord& l) { l.levelId = "a b"; }, nullptr},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a fresh layout that passes: two tiles, so that a path can name index
    // 1, and one object for the marker case. Version 8 keeps an upgrade from altering the text.
    MapLayoutRecord layout;
    layout.version = 8;
    layout.shape.halfSize = 10;
    layout.content.tiles = {SixSidedTile(), SixSidedTile()};
    layout.content.objects.resize(1);
    c.change(layout);
    const std::string text = engine::JsonUtility::ToJson(layout);
    if (c.refusedField != nullptr) {
      // The problem is looked for on the record directly and then through Read on its text, so the
      // reader has to apply the check too.
      EXPECT_EQ(MapLayoutReader::FindProblem(layout), std::string(c.refusedField));
      ExpectLog(LogType::Warning, std::string(c.refusedField) + " is out of range");
      EXPECT_FALSE(MapLayoutReader::Read(text, "outside").has_value());
    } else {
      EXPECT_EQ(MapLayoutReader::FindProblem(layout), std::nullopt);
      const auto read = MapLayoutReader::Read(text, "outside");
      ASSERT_TRUE(read.has_value());
      // Equal text shows that such values are kept as they are, the chances 150 and -5 included,
      // and not clamped.
      EXPECT_EQ(engine::JsonUtility::ToJson(read->layout), text);
    }
  }
}

}  // namespace
}  // namespace gamecore
