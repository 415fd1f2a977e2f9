// ContactReactionBase: tiles in the owner's radius react at binding and when placed later.
#include "gamecore/combat/contact_reaction_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/economy/radius_scaler.h"
#include "tests/gamecore/board/board_test_support.h"

namespace gamecore {
namespace {

using gamecore::testing::MakeTile;
using ContactReactionBaseTest = gamecore::testing::GameTest;

// The scene component a reaction is bound to.
class ReactionOwner : public engine::Component {};

// Keeps the tiles in the order they reacted, repeats included, so a test can check order and count
// as well as membership. The pointers do not own the tiles.
class RecordingReaction : public ContactReactionBase {
 public:
  std::vector<HexTile*> reacted;
  void React(HexTile& tile) override { reacted.push_back(&tile); }
};

// A registered tile standing at its cell's centre.
HexTile* TileAtCentre(HexCell cell, const char* name) {
  HexTile* tile = MakeTile(cell, name);
  // MakeTile gives the tile its cell; range is judged by world position, which therefore has to be
  // set separately.
  tile->GetTransform().SetPosition(HexGridRegistry::CellToWorld(cell));
  return tile;
}

TEST_F(ContactReactionBaseTest, BindReactsToTheTilesInRangeThenPlacementsUntilUnbind) {
  HexTile* centre = TileAtCentre({0, 0}, "Centre");
  // Made between the two tiles in range, so the expected list shows both that it is skipped and
  // that the order of the others is kept.
  HexTile* far = TileAtCentre({3, 0}, "Far");
  HexTile* neighbour = TileAtCentre({1, 0}, "Neighbour");
  const engine::Vector3 origin{0.0f, 0.0f, 0.0f};
  const float neighbourDistance = engine::Vector3::Distance(origin, neighbour->GetTransform().Position());
  // Guards for the setup: the tiles must lie clearly apart, or rounding and not the radius could
  // decide which of them react.
  ASSERT_GT(neighbourDistance, 1.0f);
  ASSERT_GT(engine::Vector3::Distance(origin, far->GetTransform().Position()), neighbourDistance + 1.0f);

  engine::GameObject* ownerObject = engine::GameObject::Create("Owner");
  engine::GameObject* child = engine::GameObject::Create("Range", ownerObject);
  // A radius equal to the distance tests the edge itself: a tile exactly on it is in range.
  child->AddComponent<RadiusScaler>()->radius = neighbourDistance;  // exactly the neighbour's distance
  child->SetActive(false);                                          // inactive scalers count

  RecordingReaction reaction;
  // The scaler has to be in place by now, because Bind at once goes through the tiles already
  // registered, and then listens for placements.
  reaction.Bind(ownerObject->AddComponent<ReactionOwner>());
  EXPECT_EQ(reaction.reacted, (std::vector<HexTile*>{centre, neighbour}));  // registration order
  EXPECT_EQ(GameplayEventHub::TilePlaced().ListenerCount(), 1u);

  reaction.reacted.clear();
  GameplayEventHub::TilePlaced().Raise(far);
  // This tile already reacted at binding and reacts again: nothing remembers which tiles have been
  // handled.
  GameplayEventHub::TilePlaced().Raise(neighbour);
  EXPECT_EQ(reaction.reacted, (std::vector<HexTile*>{neighbour}));

  reaction.Unbind();
  GameplayEventHub::TilePlaced().Raise(neighbour);
  // Still the single entry from before, so the placement after Unbind was not heard.
  EXPECT_EQ(reaction.reacted.size(), 1u);
  EXPECT_EQ(GameplayEventHub::TilePlaced().ListenerCount(), 0u);
}

TEST_F(ContactReactionBaseTest, WithoutAScalerOrAnOwnerNothingIsInRange) {
  HexTile* centre = MakeTile({0, 0});
  RecordingReaction reaction;
  EXPECT_FALSE(reaction.InRange(*centre));  // no owner
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  // Now there is an owner but no RadiusScaler on it or below it. The tile is refused for want of a
  // radius, both in the pass at binding and when it is placed.
  reaction.Bind(bare->AddComponent<ReactionOwner>());
  EXPECT_TRUE(reaction.reacted.empty());
  GameplayEventHub::TilePlaced().Raise(centre);
  EXPECT_TRUE(reaction.reacted.empty());
  reaction.Unbind();
}

TEST_F(ContactReactionBaseTest, AReactionThatEndsWhileBoundLeavesNoListener) {
  engine::GameObject* ownerObject = engine::GameObject::Create("Owner");
  ownerObject->AddComponent<RadiusScaler>()->radius = 100.0f;
  {
    // The inner block ends the reaction while it is still bound and its owner lives on, so its
    // destructor alone has to remove the listener.
    RecordingReaction reaction;
    auto* owner = ownerObject->AddComponent<ReactionOwner>();
    reaction.Bind(owner);
    reaction.Bind(owner);  // binding again keeps one listener
    EXPECT_EQ(GameplayEventHub::TilePlaced().ListenerCount(), 1u);
  }
  EXPECT_EQ(GameplayEventHub::TilePlaced().ListenerCount(), 0u);
  // A listener left behind would be called here on an object that no longer exists. The radius of
  // 100 would put this tile in range.
  GameplayEventHub::TilePlaced().Raise(MakeTile({0, 0}));  // nothing left to call
}

}  // namespace
}  // namespace gamecore
