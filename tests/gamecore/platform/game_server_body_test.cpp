// Bodies keep their members in order and carry any text verbatim without changing their shape.
#include "gamecore/platform/game_server_body.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace gamecore {
namespace {

TEST(GameServerBody, HostileTextsArriveVerbatimAndTheShapeHolds) {
  // The end of this text would close the string, add a member "x" and close the object if it were
  // pasted in unescaped. The count of four members below rules that out.
  const std::string hostile = "a\"b\\c}d&e\nf\r\ng\",\"x\":1}";
  GameServerBody identity;
  identity.Text("name", hostile).Number("client", 16).Number("version", 5);
  GameServerBody body;
  body.Object("identity", identity).Text("text", hostile).UnsignedNumber("steamId", 76561197960287930ull)
      .Flag("optIn", true);
  const auto parsed = nlohmann::ordered_json::parse(body.Encode());
  ASSERT_EQ(parsed.size(), 4u);
  EXPECT_EQ(parsed.begin().key(), "identity");
  EXPECT_EQ(parsed["identity"]["name"], hostile);
  EXPECT_EQ(parsed["identity"]["client"], 16);
  EXPECT_EQ(parsed["text"], hostile);
  // This id is above 2^53, so a trip through a double would change it to 76561197960287936. It has
  // to be written and read as an integer.
  EXPECT_EQ(parsed["steamId"].get<std::uint64_t>(), 76561197960287930ull);
  EXPECT_TRUE(parsed["optIn"].get<bool>());
}

TEST(GameServerBody, InvalidUtf8IsReplacedNotThrown) {
  GameServerBody body;
  // The byte 0xFF cannot occur in UTF-8, and nlohmann's dump throws on it by default, so Encode
  // has to replace such bytes.
  body.Text("t", std::string("ok\xff"));
  EXPECT_NO_THROW(nlohmann::json::parse(body.Encode()));
}

}  // namespace
}  // namespace gamecore
