// Tests of LayoutNames: which level ids give file names.
#include "gamecore/board/layout_names.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using LayoutNamesTest = gamecore::testing::GameTest;

TEST_F(LayoutNamesTest, GameIdsGiveNames) {
  EXPECT_EQ(LayoutNames::NameFor("0f8fad5b-d9cb-469f-a165-70867728950e", LayoutFile::Layout),
            "0f8fad5b-d9cb-469f-a165-70867728950e.json");
  EXPECT_EQ(LayoutNames::NameFor(level_ids::kBuiltInSmall, LayoutFile::Thumbnail), "builtin-small.jpg");
  // 64 characters is the longest id that gets a name; 65 is refused below.
  EXPECT_EQ(LayoutNames::NameFor(std::string(64, 'a'), LayoutFile::Layout), std::string(64, 'a') + ".json");
  // A dot is fine inside an id but not as its first character, as ".x" below shows.
  EXPECT_EQ(LayoutNames::NameFor("v1.2_x", LayoutFile::Layout), "v1.2_x.json");
  for (std::string_view id : level_ids::kTutorial) EXPECT_TRUE(LayoutNames::IsValidLevelId(id)) << id;
  // The prefixes followed by anything valid stay valid.
  EXPECT_TRUE(LayoutNames::IsValidLevelId(std::string(level_ids::kLevelIdPrefixA) + "1"));
  EXPECT_TRUE(LayoutNames::IsValidLevelId(std::string(level_ids::kLevelIdPrefixB) + "1"));
}

TEST_F(LayoutNamesTest, OutsideIdsGiveNoNameAndAWarning) {
  // The refused ids are empty, one character too long, or hold a path separator, a leading dot,
  // white space or bytes outside ASCII.
  const std::string refused[] = {"", std::string(65, 'a'), "../x", "a/b", ".x", "a b", "a\\b", "a\nb", "\xc3\xa9"};
  for (const std::string& id : refused) {
    SCOPED_TRACE(id);
    // Two warnings are expected because each of the two NameFor calls logs its own.
    ExpectLog(engine::LogType::Warning, "no file name for the level id", 2);
    EXPECT_EQ(LayoutNames::NameFor(id, LayoutFile::Layout), std::nullopt);
    EXPECT_EQ(LayoutNames::NameFor(id, LayoutFile::Thumbnail), std::nullopt);
  }
}

}  // namespace
}  // namespace gamecore
