// Tests of the culture shown numbers follow.
#include "gamecore/foundation/number_culture.h"

#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using NumberCultureTest = gamecore::testing::GameTest;

// Sets the static culture by name and checks which decimal separator Format then uses, a comma for
// de-DE and a point otherwise.
TEST_F(NumberCultureTest, KnownCulturesChooseTheirSeparatorUnknownOnesFallBackWithAWarning) {
  EXPECT_EQ(NumberCulture::Format(1.5), "1.5");
  NumberCulture::SetByName("de-DE");
  EXPECT_EQ(NumberCulture::Name(), "de-DE");
  EXPECT_EQ(NumberCulture::Format(1.5f), "1,5");
  EXPECT_EQ(NumberCulture::Format(0.1), "0,1");
  EXPECT_EQ(NumberCulture::Format(std::int64_t{-12345}), "-12345");
  NumberCulture::SetByName("en-US");
  EXPECT_EQ(NumberCulture::Format(1.5f), "1.5");
  ExpectLog(engine::LogType::Warning, "fr-FR");
  // A comma culture is set first, so the point in the last check shows that an unknown name resets
  // the separator.
  NumberCulture::SetByName("de-DE");
  NumberCulture::SetByName("fr-FR");
  EXPECT_EQ(NumberCulture::Name(), "");
  EXPECT_EQ(NumberCulture::Format(2.25), "2.25");
}

}  // namespace
}  // namespace gamecore
