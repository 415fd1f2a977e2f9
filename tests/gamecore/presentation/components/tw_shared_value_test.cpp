// TWSharedValue: its default, and its equality over every field but the two display texts, as
// list searches use it.
#include "gamecore/presentation/components/tw_shared_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace gamecore {
namespace {

// Fills each field with a value other than its default, except Flag, which stays false. A field
// that equality forgot would then show up in the table as a change that goes unnoticed.
TWSharedValue Sample() {
  TWSharedValue v;
  v.Number = 3;
  v.DisplayPlayerId = "Name";
  v.DisplayText = "Shown";
  v.PlayerId = "p-1";
  v.EntryText = "entry";
  v.Value = 900;
  v.Flag = false;
  v.Kind = 8;
  v.ExtraText1 = "x1";
  v.ExtraWide1 = 1LL << 40;
  v.ExtraNumber1 = 5;
  v.ExtraText2 = "x2";
  v.ExtraWide2 = -2;
  v.ExtraNumber2 = 6;
  v.Key1 = "k1";
  v.Key2 = "k2";
  return v;
}

// Numbers and the flag start at zero and false, while the texts are optionals without a value. Two
// defaults must be equal, so a missing text matches another missing text.
TEST(TWSharedValue, TheDefaultHasZeroNumbersNoFlagAndMissingTexts) {
  const TWSharedValue v;
  EXPECT_EQ(v.Number, 0);
  EXPECT_EQ(v.Value, 0);
  EXPECT_EQ(v.Kind, 0);
  EXPECT_EQ(v.ExtraNumber1, 0);
  EXPECT_EQ(v.ExtraNumber2, 0);
  EXPECT_EQ(v.ExtraWide1, 0);
  EXPECT_EQ(v.ExtraWide2, 0);
  EXPECT_FALSE(v.Flag);
  for (const auto* text : {&v.DisplayPlayerId, &v.DisplayText, &v.PlayerId, &v.EntryText, &v.ExtraText1,
                           &v.ExtraText2, &v.Key1, &v.Key2}) {
    EXPECT_FALSE(text->has_value());
  }
  EXPECT_TRUE(TWSharedValue{} == TWSharedValue{});
}

TEST(TWSharedValue, EqualityTable) {
  // The first three rows must not affect equality: no change at all, and changes to the two
  // display texts. The others each alter one compared field. Texts are compared exactly, so a
  // different case in PlayerId or a trailing space in EntryText is enough.
  const struct {
    const char* change;
    std::function<void(TWSharedValue&)> apply;
    bool equal;
  } rows[] = {
      {"nothing", [](TWSharedValue&) {}, true},
      {"DisplayPlayerId", [](TWSharedValue& v) { v.DisplayPlayerId = "[hidden]"; }, true},
      {"DisplayText missing", [](TWSharedValue& v) { v.DisplayText.reset(); }, true},
      {"Number", [](TWSharedValue& v) { v.Number = 4; }, false},
      {"PlayerId missing", [](TWSharedValue& v) { v.PlayerId.reset(); }, false},
      {"PlayerId case", [](TWSharedValue& v) { v.PlayerId = "P-1"; }, false},
      {"EntryText", [](TWSharedValue& v) { v.EntryText = "entry "; }, false},
      {"Value", [](TWSharedValue& v) { v.Value = 901; }, false},
      {"Flag", [](TWSharedValue& v) { v.Flag = true; }, false},
      {"Kind", [](TWSharedValue& v) { v.Kind = 32; }, false},
      {"ExtraText1", [](TWSharedValue& v) { v.ExtraText1.reset(); }, false},
      {"ExtraWide1", [](TWSharedValue& v) { v.ExtraWide1 += 1; }, false},
      {"ExtraNumber1", [](TWSharedValue& v) { v.ExtraNumber1 = 0; }, false},
      {"ExtraText2", [](TWSharedValue& v) { v.ExtraText2 = ""; }, false},
      {"ExtraWide2", [](TWSharedValue& v) { v.ExtraWide2 = 2; }, false},
      {"ExtraNumber2", [](TWSharedValue& v) { v.ExtraNumber2 = 7; }, false},
      {"Key1", [](TWSharedValue& v) { v.Key1 = "k9"; }, false},
      {"Key2", [](TWSharedValue& v) { v.Key2 = "k9"; }, false},
  };
  for (const auto& row : rows) {
    // Both records are made anew for each row, so changes do not pile up and each result belongs
    // to a single field.
    const TWSharedValue a = Sample();
    TWSharedValue b = Sample();
    row.apply(b);
    EXPECT_EQ(a.Equals(b), row.equal) << row.change;
    // Equality has to be symmetric, also when only one side lacks a text.
    EXPECT_EQ(b.Equals(a), row.equal) << row.change << " (reversed)";
    EXPECT_EQ(a == b, row.equal) << row.change;
    EXPECT_TRUE(b.Equals(TWSharedValue(b))) << row.change;  // every record equals its copy
  }
  // A missing text is not an empty one.
  TWSharedValue missing;
  TWSharedValue empty;
  empty.PlayerId = "";
  EXPECT_FALSE(missing == empty);
}

TEST(TWSharedValue, ListSearchesFindARecordWhoseDisplayTextsBecameThePlaceholder) {
  // The three records start out the same and then differ only in PlayerId, so a search that
  // overlooked it would stop at index 0.
  std::vector<TWSharedValue> list(3, Sample());
  list[0].PlayerId = "p-0";
  list[2].PlayerId = "p-2";
  TWSharedValue shown = list[1];
  shown.DisplayPlayerId = "???";
  shown.DisplayText = "???";
  // The search uses ==, which skips the display texts, so the altered copy still finds its
  // original at index 1.
  const auto at = std::find(list.begin(), list.end(), shown);
  ASSERT_NE(at, list.end());
  EXPECT_EQ(at - list.begin(), 1);
  *at = shown;  // replaced in place
  // Equality could not tell the old record from the new one, so the display text itself is read to
  // prove the replacement.
  EXPECT_EQ(list[1].DisplayText, std::optional<std::string>("???"));
  // Removes every equal record; only the middle one is, so two of the three remain.
  std::erase(list, shown);
  EXPECT_EQ(list.size(), 2u);
}

}  // namespace
}  // namespace gamecore
