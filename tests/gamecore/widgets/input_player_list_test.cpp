// Tests of the player list helpers.
#include "gamecore/widgets/input_player_list.h"

#include <gtest/gtest.h>

namespace gamecore {
namespace {

TEST(InputPlayerListTest, EveryPlayerButNone) {
  EXPECT_EQ(InputPlayerList::AllExceptNone(), (std::vector<InputPlayer>{InputPlayer::First}));
  EXPECT_TRUE(InputPlayerList::IsNotNone(InputPlayer::First));
  EXPECT_FALSE(InputPlayerList::IsNotNone(InputPlayer::None));
}

}  // namespace
}  // namespace gamecore
