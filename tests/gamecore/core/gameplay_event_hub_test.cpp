// GameplayEventHub: the eight events as multicast lists, and the tile-placed argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using GameplayEventHubTest = gamecore::testing::GameTest;
using TileListener = engine::Event<HexTile*>::Listener;
using Listener = engine::Event<>::Listener;

// Checks the hub's static events: separate lists, duplicate listeners, changes made during a raise
// and the placed tile as argument. The events are shared by the whole program, so listeners are
// taken off again before a test ends or held through a subscription. First and Second are plain
// functions and cannot capture a test's locals; they write through gCalls, which must point at the
// test's vector before a raise reaches them.
std::vector<std::string>* gCalls = nullptr;
void First() { gCalls->push_back("first"); }
void Second() { gCalls->push_back("second"); }

TEST_F(GameplayEventHubTest, EveryEventIsItsOwnStaticList) {
  // The seven events without an argument fit one array; TilePlaced carries a tile and has its own
  // test.
  engine::Event<>* events[] = {&GameplayEventHub::UnlocksChanged(),     &GameplayEventHub::GroupLevelRaised(),
                               &GameplayEventHub::FeatureSwitchedOff(), &GameplayEventHub::UpgradeApplied(),
                               &GameplayEventHub::FreeUpgradePoint(),   &GameplayEventHub::CreatureKilled(),
                               &GameplayEventHub::AttackerDamageChanged()};
  for (std::size_t i = 0; i < std::size(events); ++i) {
    int calls = 0;
    auto listener = Listener::Lambda([&calls] { ++calls; });
    events[i]->Raise();  // no listeners: nothing happens
    events[i]->Add(listener);
    // Raises all seven with a listener on just one. Two events sharing a list would make the count
    // 2.
    for (std::size_t j = 0; j < std::size(events); ++j) events[j]->Raise();
    EXPECT_EQ(calls, 1) << "event " << i + 1;
    events[i]->Remove(listener);
    EXPECT_FALSE(events[i]->Remove(listener));  // removing a listener that is not there does nothing
  }
}

TEST_F(GameplayEventHubTest, AddingTwiceRunsTwice) {
  std::vector<std::string> calls;
  gCalls = &calls;
  auto& event = GameplayEventHub::CreatureKilled();
  event.Add(&First);
  event.Add(&First);
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
  // Two adds are matched by two removes, so no entry is left to write through gCalls once it is
  // null.
  event.Remove(&First);
  event.Remove(&First);
  gCalls = nullptr;
}

TEST_F(GameplayEventHubTest, ARaiseWorksOnTheListAsItBegan) {
  std::vector<std::string> calls;
  gCalls = &calls;
  auto& event = GameplayEventHub::UpgradeApplied();
  auto remover = Listener::Lambda([&] {
    calls.push_back("remover");
    event.Remove(&Second);  // still called in this raise
    event.Add(&First);      // not called until the next raise
  });
  event.Add(remover);
  event.Add(&Second);
  // The list begins as remover, Second, and both run although the remover changes it. Afterwards
  // it holds remover, First; with the remover taken off, the next raise calls only First.
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "second"}));
  calls.clear();
  event.Remove(remover);
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  event.Remove(&First);
  gCalls = nullptr;
}

TEST_F(GameplayEventHubTest, TilePlacedCarriesThePlacedTile) {
  HexTile* tile = engine::GameObject::Create("Tile")->AddComponent<HexTile>();
  tile->SetCell({3, -2});
  HexTile* received = nullptr;
  HexCell cell;
  engine::Subscription subscription = GameplayEventHub::TilePlaced().Subscribe(TileListener::Lambda([&](HexTile* placed) {
    received = placed;
    cell = placed->Cell();
  }));
  GameplayEventHub::TilePlaced().Raise(tile);
  EXPECT_EQ(received, tile);
  // The cell was read inside the listener, so the tile already has its position while the event
  // runs.
  EXPECT_EQ(cell, HexCell(3, -2));
}

}  // namespace
}  // namespace gamecore
