// KeyedObjectRegistry: of the enabled objects with one key only the last enabled stays; another
// key is not touched; a switched-off object no longer listens.
#include "gamecore/hud/keyed_object_registry.h"

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

namespace gamecore::testing {
namespace {

using KeyedObjectRegistryTest = GameTest;

KeyedObjectRegistry* Keyed(int key) {
  engine::GameObject* object = engine::GameObject::Create("Keyed " + std::to_string(key));
  object->SetActive(false);
  auto* keyed = object->AddComponent<KeyedObjectRegistry>();
  keyed->Key = key;
  return keyed;
}

TEST_F(KeyedObjectRegistryTest, OnlyTheLastEnabledOfAKeyStaysVisible) {
  KeyedObjectRegistry* first = Keyed(3);
  KeyedObjectRegistry* second = Keyed(3);
  KeyedObjectRegistry* other = Keyed(4);
  first->GetGameObject().SetActive(true);
  other->GetGameObject().SetActive(true);
  second->GetGameObject().SetActive(true);
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
  EXPECT_TRUE(second->GetGameObject().ActiveSelf());
  EXPECT_TRUE(other->GetGameObject().ActiveSelf());
  // The first no longer listens: enabling it again hides the second.
  first->GetGameObject().SetActive(true);
  EXPECT_TRUE(first->GetGameObject().ActiveSelf());
  EXPECT_FALSE(second->GetGameObject().ActiveSelf());
  first->Hide();
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
  EXPECT_EQ(KeyedObjectRegistry::KeyShown().ListenerCount(), 1u);  // the other key's only
}

}  // namespace
}  // namespace gamecore::testing
