// The JSON utility: field tables driving writing and reading, and the rules for numbers,
// absent values, unknown members and errors.
#include "engine/io/json_utility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// Drives JSON writing and reading through compile-time field tables that pair a member name with a
// member pointer. Most tests build a record, write it, compare the exact text or read it back, and
// then compare values or write it again. Error tests fill a target first and catch JsonError,
// checking both the member path it reports and that the target still writes the same text. Field
// order in a table fixes the order in the output, so the expected strings depend on it.
enum class Kind : std::int32_t { None = 0, Alpha = 3 };

struct Inner {
  std::int32_t a = 0;
  bool flag = false;
  static constexpr auto JsonFields() {
    return std::tuple{JsonField{"a", &Inner::a}, JsonField{"flag", &Inner::flag}};
  }
};

// Covers the field types under test in one record. Several defaults are not zero, so that a
// missing member which keeps its default can be told from one that was reset to zero.
struct Sample {
  std::int32_t count = 7;
  float ratio = 1.0f;
  double precise = 0.0;
  std::int64_t big = 0;
  bool on = false;
  Kind kind = Kind::None;
  std::string name = "default";
  Inner inner;
  std::vector<Inner> inners;
  std::vector<std::int32_t> ints;
  // Optional, so that a list that was never set can be told from an empty one in memory. The text
  // does not keep that difference.
  std::optional<std::vector<float>> floats;
  std::vector<std::string> names;
  std::uint8_t small = 0;
  std::uint64_t huge = 0;

  // The order here is the order of the written text. Moving or adding an entry also changes
  // kDefaultText and the long literal in the round-trip test.
  static constexpr auto JsonFields() {
    using S = Sample;
    return std::tuple{JsonField{"count", &S::count}, JsonField{"ratio", &S::ratio},
                      JsonField{"precise", &S::precise}, JsonField{"big", &S::big},
                      JsonField{"on", &S::on},         JsonField{"kind", &S::kind},
                      JsonField{"name", &S::name},     JsonField{"inner", &S::inner},
                      JsonField{"inners", &S::inners}, JsonField{"ints", &S::ints},
                      JsonField{"floats", &S::floats}, JsonField{"names", &S::names},
                      JsonField{"small", &S::small},   JsonField{"huge", &S::huge}};
  }
};

// The unset floats list appears as [], like the lists that are merely empty, and the float 1.0 is
// written as 1 without a fraction.
constexpr const char* kDefaultText =
    R"({"count":7,"ratio":1,"precise":0,"big":0,"on":false,"kind":0,"name":"default",)"
    R"("inner":{"a":0,"flag":false},"inners":[],"ints":[],"floats":[],"names":[],"small":0,"huge":0})";

// Differs from the defaults in each field, so a member dropped in writing or reading shows up. The
// integers sit near or at their limits: 255 for small and the unsigned 64-bit maximum for huge.
Sample Filled() {
  Sample s;
  s.count = -42;
  s.ratio = 0.1f;
  s.precise = 0.1;
  // 2^53 + 1 = 9007199254740993 is the first whole number a double cannot hold, so it exposes
  // integers that pass through double.
  s.big = (std::int64_t{1} << 53) + 1;
  s.on = true;
  s.kind = Kind::Alpha;
  // Holds a quote, a backslash, a newline and control character 1, which must be escaped, and a
  // two-byte UTF-8 letter, which is written as it is.
  s.name = "Tile \"A\"\\\n\x01 \xc3\xa9";
  s.inner = {5, true};
  s.inners = {{1, false}, {0, true}};
  s.ints = {3, -1, 2147483647};
  s.floats = std::vector<float>{1.5f, -0.25f};
  s.names = {"x", ""};
  s.small = 255;
  s.huge = std::numeric_limits<std::uint64_t>::max();
  return s;
}

// Gives the raw bits, so that 0.0f and -0.0f compare as different; memcpy avoids the undefined
// behaviour of reading a float through an integer pointer.
std::uint32_t Bits(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

TEST(JsonUtility, WritesFieldsInDeclarationOrderWithoutWhiteSpace) {
  EXPECT_EQ(JsonUtility::ToJson(Sample{}), kDefaultText);
}

TEST(JsonUtility, RoundTripKeepsEveryValueAndIsByteIdentical) {
  const Sample original = Filled();
  const std::string text = JsonUtility::ToJson(original);
  EXPECT_EQ(text,
            R"({"count":-42,"ratio":0.1,"precise":0.1,"big":9007199254740993,"on":true,"kind":3,)"
            R"("name":"Tile \"A\"\\\n\u0001 )" "\xc3\xa9" R"(","inner":{"a":5,"flag":true},)"
            R"("inners":[{"a":1,"flag":false},{"a":0,"flag":true}],"ints":[3,-1,2147483647],)"
            R"("floats":[1.5,-0.25],"names":["x",""],"small":255,"huge":18446744073709551615})");

  const Sample back = JsonUtility::FromJson<Sample>(text);
  EXPECT_EQ(back.count, -42);
  EXPECT_EQ(Bits(back.ratio), Bits(0.1f));
  EXPECT_EQ(back.precise, 0.1);
  EXPECT_EQ(back.big, 9007199254740993);
  EXPECT_TRUE(back.on);
  EXPECT_EQ(back.kind, Kind::Alpha);
  EXPECT_EQ(back.name, original.name);
  EXPECT_EQ(back.inner.a, 5);
  ASSERT_EQ(back.inners.size(), 2u);
  EXPECT_TRUE(back.inners[1].flag);
  EXPECT_EQ(back.ints, original.ints);
  EXPECT_EQ(back.floats, original.floats);
  EXPECT_EQ(back.names, original.names);
  EXPECT_EQ(back.small, 255);
  EXPECT_EQ(back.huge, std::numeric_limits<std::uint64_t>::max());
  // Writing the result again also covers the fields not compared one by one above, such as
  // inner.flag.
  EXPECT_EQ(JsonUtility::ToJson(back), text);
}

TEST(JsonUtility, AbsentListIsWrittenEmptyAndReadBackEmpty) {
  Sample s;
  ASSERT_FALSE(s.floats.has_value());
  const Sample back = JsonUtility::FromJson<Sample>(JsonUtility::ToJson(s));
  ASSERT_TRUE(back.floats.has_value());
  EXPECT_TRUE(back.floats->empty());
  // null for a list or a nested record means absent: the defaults stay.
  Sample target = JsonUtility::FromJson<Sample>(R"({"inner":null,"inners":null,"floats":null,"ints":null})");
  EXPECT_FALSE(target.floats.has_value());
  EXPECT_TRUE(target.ints.empty());
  EXPECT_EQ(target.inner.a, 0);
  // A null element of a list of records is a default record.
  EXPECT_EQ(JsonUtility::FromJson<Sample>(R"({"inners":[null,{"a":2}]})").inners.size(), 2u);
}

TEST(JsonUtility, MissingMembersKeepDefaultsAndUnknownOnesAreSkipped) {
  const Sample empty = JsonUtility::FromJson<Sample>("{}");
  EXPECT_EQ(JsonUtility::ToJson(empty), kDefaultText);

  // The unknown obj holds its own count of 99. Skipping must pass over the whole nested value, or
  // 99 could reach the outer count, which has to end as 3.
  const Sample s = JsonUtility::FromJson<Sample>(
      R"({"zzz":1,"obj":{"count":99,"deep":[1,{"a":2}]},"arr":[[1,2],{"x":null},"s"],)"
      R"("count":3,"inner":{"b":[true],"a":4,"c":{}},"tail":"t"})");
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.inner.a, 4);
  EXPECT_EQ(s.name, "default");
  EXPECT_EQ(s.ratio, 1.0f);
  // The last of two members with one name counts.
  EXPECT_EQ(JsonUtility::FromJson<Sample>(R"({"count":1,"count":2})").count, 2);
}

TEST(JsonUtility, FloatsAreShortestTextsReadWithoutPassingThroughDouble) {
  struct Case {
    float value;
    const char* text;
  };
  // The texts are the shortest that read back to the same float. The smallest subnormal is about
  // 1.4013e-45, yet 1e-45 is enough to identify it. Negative zero keeps a fraction as "-0.0",
  // unlike 1, which is written bare.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1.0f, "1"},
      {-2.5f, "-2.5"},
      {1e20f, "1e+20"},
      {16777216.0f, "16777216"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {-0.0f, "-0.0"},
  };
  for (const Case& c : cases) {
    Sample s;
    s.ratio = c.value;
    const std::string text = JsonUtility::ToJson(s);
    // The name before and the comma after pin down the whole number; searching for "1" alone would
    // also match inside 16777216.
    EXPECT_NE(text.find(std::string("\"ratio\":") + c.text + ","), std::string::npos) << text;
    EXPECT_EQ(Bits(JsonUtility::FromJson<Sample>(text).ratio), Bits(c.value)) << c.text;
  }
  // Just above the midpoint of 1 and the next float: the nearest double is the midpoint
  // itself, so a detour through double would round down to 1.
  const float up = JsonUtility::FromJson<Sample>(R"({"ratio":1.000000059604644775390626})").ratio;
  // The midpoint is 1 + 2^-24 = 1.000000059604644775390625 and the text ends in 626, just above
  // it, so the correct result is the next float, 1 + 2^-23.
  EXPECT_EQ(up, std::nextafter(1.0f, 2.0f));
  // Integer texts round once to the nearest float.
  EXPECT_EQ(JsonUtility::FromJson<Sample>(R"({"ratio":16777217})").ratio, 16777216.0f);
  // Floats are 2 apart at this size, so both texts are ties and go to the even significand:
  // 16777217 falls to 16777216 and 16777219 rises to 16777220.
  EXPECT_EQ(JsonUtility::FromJson<Sample>(R"({"ratio":16777219})").ratio, 16777220.0f);
  // Too small for a float: zero, keeping the sign.
  EXPECT_EQ(Bits(JsonUtility::FromJson<Sample>(R"({"ratio":-1e-50})").ratio), Bits(-0.0f));
}

TEST(JsonUtility, IntegerFieldsTakeWholeNumbersInAnyNotation) {
  // What counts is the value, not the notation: 1.0 and 1e3 are whole, whereas 1.5 is refused for
  // the same field.
  EXPECT_EQ(JsonUtility::FromJson<Sample>(R"({"count":1.0})").count, 1);
  EXPECT_EQ(JsonUtility::FromJson<Sample>(R"({"count":1e3})").count, 1000);
  EXPECT_EQ(JsonUtility::FromJson<Sample>(R"({"count":-2147483648})").count, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(JsonUtility::FromJson<Sample>(R"({"big":-9223372036854775808})").big,
            std::numeric_limits<std::int64_t>::min());
}

TEST(JsonUtility, NonFiniteValuesAreRefusedOnWrite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Sample sample;
    const char* member;
  };
  Sample a, b, c;
  a.ratio = nan;
  b.precise = -std::numeric_limits<double>::infinity();
  c.floats = std::vector<float>{1.0f, inf};
  // The path includes the index in a list: the first float is finite, so the error must name
  // floats[1].
  for (const Case& k : {Case{a, "ratio"}, Case{b, "precise"}, Case{c, "floats[1]"}}) {
    try {
      JsonUtility::ToJson(k.sample);
      // Reached only if the write did not throw; without it, a missing error would let the test
      // pass.
      ADD_FAILURE() << "written: " << k.member;
    } catch (const JsonError& e) {
      EXPECT_EQ(e.Member(), k.member);
      EXPECT_NE(std::string(e.what()).find("finite"), std::string::npos) << e.what();
    }
  }
  // Text that is not UTF-8: a stray byte, an overlong slash, a surrogate, a cut-off sequence.
  for (const char* bad : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "ok\xe2\x82"}) {
    Sample d;
    // The first string holds valid three-byte and four-byte sequences, so the error must skip
    // index 0 and name index 1.
    d.names = {"fine \xe2\x82\xac \xf0\x9f\x99\x82", bad};
    try {
      JsonUtility::ToJson(d);
      ADD_FAILURE() << "written: " << bad;
    } catch (const JsonError& e) {
      EXPECT_EQ(e.Member(), "names[1]");
    }
  }
}

TEST(JsonUtility, WrongTypeOrRangeNamesTheMemberAndLeavesTheTargetAlone) {
  struct Case {
    const char* text;
    const char* member;
  };
  // A null is refused for a number, even as a list element, though it means absent for a list or
  // nested record. Range limits are tested one past the end, such as 256 for an eight-bit field
  // and 2147483648 for a 32-bit one. Strings and booleans are not converted to numbers, nor is 1
  // to a boolean.
  const Case cases[] = {
      {R"({"count":"3"})", "count"},
      {R"({"count":true})", "count"},
      {R"({"count":null})", "count"},
      {R"({"count":1.5})", "count"},
      {R"({"count":2147483648})", "count"},
      {R"({"small":256})", "small"},
      {R"({"small":-1})", "small"},
      {R"({"huge":-1})", "huge"},
      {R"({"big":9223372036854775808})", "big"},
      {R"({"ratio":"0.1"})", "ratio"},
      {R"({"ratio":1e39})", "ratio"},
      {R"({"on":1})", "on"},
      {R"({"name":5})", "name"},
      {R"({"kind":"Alpha"})", "kind"},
      {R"({"inner":[]})", "inner"},
      {R"({"inner":{"a":true}})", "inner.a"},
      {R"({"inners":{}})", "inners"},
      {R"({"inners":[{"a":1},{"a":"x"}]})", "inners[1].a"},
      {R"({"ints":[1,null]})", "ints[1]"},
      {R"({"floats":[1,[2]]})", "floats[1]"},
      {R"({"names":[1]})", "names[0]"},
  };
  for (const Case& c : cases) {
    // A filled target makes damage visible: had reading reset it to defaults before failing, the
    // text compared at the end would differ.
    Sample target = Filled();
    const std::string before = JsonUtility::ToJson(target);
    try {
      JsonUtility::FromJson(c.text, target);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const JsonError& e) {
      EXPECT_EQ(e.Member(), c.member) << c.text;
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.member + "\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(JsonUtility::ToJson(target), before) << c.text;
  }
}

TEST(JsonUtility, BadJsonLeavesTheTargetUnchanged) {
  // The brackets balance, so only the nesting depth can cause the refusal. The value sits under
  // the unknown member x, which shows that skipped values are held to the limit too.
  const std::string deep = std::string(1000, '[') + std::string(1000, ']');
  const std::string texts[] = {"",
                               "   ",
                               "{",
                               R"({"count":1,})",
                               R"({"count":1} x)",
                               R"({"count":01})",
                               R"({'count':1})",
                               "{\"name\":\"\xff\"}",
                               R"({"count":NaN})",
                               R"({"x":1e400})",
                               "[1]",
                               "null",
                               "12",
                               R"({"x":)" + deep + "}"};
  for (const std::string& text : texts) {
    Sample target = Filled();
    const std::string before = JsonUtility::ToJson(target);
    try {
      JsonUtility::FromJson(text, target);
      ADD_FAILURE() << "accepted: " << text.substr(0, 40);
    } catch (const JsonError& e) {
      // Faults in the text itself carry no member and start with a fixed prefix, which sets them
      // apart from a wrong type or range in a field. A valid text whose top value is not an
      // object, such as [1] or 12, falls in this group.
      EXPECT_EQ(e.Member(), "") << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("JSON text: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(JsonUtility::ToJson(target), before);
  }
}

// A record extending another lists the base's fields first; a type without JsonFields gets
// its table from a JsonRecord specialisation.
struct PlacementSpec {
  std::int32_t minDistance = 0;
  std::int32_t count = 1;
  static constexpr auto JsonFields() {
    return std::tuple{JsonField{"minDistance", &PlacementSpec::minDistance}, JsonField{"count", &PlacementSpec::count}};
  }
};
struct PowerTileSpec : PlacementSpec {
  std::int32_t powerKind = 0;
  static constexpr auto JsonFields() {
    // tuple_cat puts the base's entries before powerKind. Their pointers to members of
    // PlacementSpec also work on a PowerTileSpec, because it derives publicly from it.
    return std::tuple_cat(PlacementSpec::JsonFields(), std::tuple{JsonField{"powerKind", &PowerTileSpec::powerKind}});
  }
};
struct Cell {
  std::int32_t column = 0;
  std::int32_t row = 0;
};
struct Board {
  std::vector<PowerTileSpec> specs;
  std::vector<Cell> cells;
  static constexpr auto JsonFields() {
    return std::tuple{JsonField{"specs", &Board::specs}, JsonField{"cells", &Board::cells}};
  }
};

}  // namespace

// The unnamed namespace is closed before this point because a specialisation must stand in a
// namespace that encloses its template. It must also precede the first use that needs the table
// for Cell.
template <>
struct JsonRecord<Cell> {
  // The JSON names are free of the member names: column is written as x and row as y.
  static constexpr auto Fields() { return std::tuple{JsonField{"x", &Cell::column}, JsonField{"y", &Cell::row}}; }
};

namespace {

TEST(JsonUtility, DerivedAndSpecialisedRecords) {
  Board board;
  // count is left at its default of 1 and still appears in the text, so defaults are written out
  // and not dropped.
  PowerTileSpec spec;
  spec.minDistance = 2;
  spec.powerKind = 9;
  board.specs = {spec};
  board.cells = {{-1, 4}};
  const std::string text = JsonUtility::ToJson(board);
  EXPECT_EQ(text, R"({"specs":[{"minDistance":2,"count":1,"powerKind":9}],"cells":[{"x":-1,"y":4}]})");
  const Board back = JsonUtility::FromJson<Board>(text);
  ASSERT_EQ(back.specs.size(), 1u);
  EXPECT_EQ(back.specs[0].powerKind, 9);
  EXPECT_EQ(back.specs[0].minDistance, 2);
  EXPECT_EQ(back.cells[0].row, 4);
  // Missing members of list elements take the element's own defaults.
  EXPECT_EQ(JsonUtility::FromJson<Board>(R"({"specs":[{}]})").specs[0].count, 1);
}

}  // namespace
}  // namespace engine
