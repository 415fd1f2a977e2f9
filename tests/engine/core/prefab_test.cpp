// Prefabs: references into the copy, the root's active flag, parents and the reference type.
#include "engine/core/prefab.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Writes down in Awake whether its reference to the barrel already resolves, and to which path, so
// a test can read from the journal both when Awake ran and what it saw.
class Aim : public Component {
 public:
  Ref<GameObject> barrel;
  // Must be set before Awake runs, because Awake writes through it without a null check.
  Journal journal;

 protected:
  void Awake() override {
    journal->push_back("Awake barrel=" + (barrel.IsAlive() ? barrel->Path() : std::string("none")));
  }
};

class PrefabTest : public testing::RuntimeTest {
 protected:
  Journal journal = std::make_shared<std::vector<std::string>>();

  PrefabRef RegisterTurret(bool active) {
    // A local copy for the builder to capture, so that it shares the vector itself and holds no
    // pointer to the fixture.
    Journal j = journal;
    return PrefabRegistry::Register(
        "Turret",
        [j] {
          GameObject* root = GameObject::Create("Turret");
          // Awake does not run inside this call while the prefab is being built. If it did, the
          // journal would still be null and the barrel not yet made.
          Aim* aim = root->AddComponent<Aim>();
          aim->journal = j;
          aim->barrel = GameObject::Create("Barrel", root);
          return root;
        },
        active);
  }
};

TEST_F(PrefabTest, InnerReferencesPointIntoEachCopy) {
  const PrefabRef turret = RegisterTurret(true);
  GameObject* first = Instantiate(turret);
  GameObject* second = Instantiate(turret);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  Aim* a = first->GetComponent<Aim>();
  Aim* b = second->GetComponent<Aim>();
  // Each run of the builder makes its own barrel, so the reference leads to the child of the same
  // copy and not to a shared object.
  EXPECT_EQ(a->barrel.Get(), first->FindChild("Barrel"));
  EXPECT_EQ(b->barrel.Get(), second->FindChild("Barrel"));
  EXPECT_NE(a->barrel, b->barrel);
  // Awake ran at once, with the reference already set.
  EXPECT_EQ(*journal, (std::vector<std::string>{"Awake barrel=/Turret/Barrel",
                                                "Awake barrel=/Turret/Barrel"}));
  // Ends the first copy with its barrel, and the second copy's reference must not notice.
  runtime().DestroyImmediate(first);
  EXPECT_TRUE(b->barrel.IsAlive());
}

TEST_F(PrefabTest, AnInactivePrefabGivesAnInactiveCopyWithNoAwakeYet) {
  // The flag given at registration decides the state of the copy, so Awake waits until
  // SetActive(true).
  const PrefabRef turret = RegisterTurret(false);
  EXPECT_FALSE(turret.ActiveSelf());
  GameObject* copy = Instantiate(turret);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_TRUE(journal->empty());
  copy->SetActive(true);
  EXPECT_EQ(*journal, (std::vector<std::string>{"Awake barrel=/Turret/Barrel"}));
}

TEST_F(PrefabTest, WithAParentTheCopyJoinsItsSceneAndWaitsWhenItIsInactive) {
  SceneRegistry::Register("Level", [] { GameObject::Create("holder"); });
  auto op = SceneManager::LoadSceneAsync("Level");
  StepFrames(1);
  ASSERT_TRUE(op->IsDone());
  GameObject* holder = FindGameObject("holder");
  const PrefabRef turret = RegisterTurret(true);
  GameObject* copy = Instantiate(turret, holder);
  EXPECT_EQ(copy->Parent(), holder);
  // The copy takes the scene of its parent.
  EXPECT_EQ(copy->GetScene().Name(), "Level");
  EXPECT_EQ(journal->size(), 1u);

  holder->SetActive(false);
  // The copy's own flag is on, but its parent is inactive, so Awake is held back and the journal
  // stays at 1 until the holder is switched on.
  Instantiate(turret, holder);
  EXPECT_EQ(journal->size(), 1u);
  holder->SetActive(true);
  EXPECT_EQ(journal->size(), 2u);
}

TEST_F(PrefabTest, InsideABuildTheCopyWaitsForTheBuildToClose) {
  const PrefabRef turret = RegisterTurret(true);
  {
    // Holds back Awake for everything made while it is open. The closing brace runs it, which is
    // why the count is checked again outside the block.
    Runtime::BuildScope build;
    Instantiate(turret);
    EXPECT_TRUE(journal->empty());
  }
  EXPECT_EQ(journal->size(), 1u);
}

TEST_F(PrefabTest, ReferencesAreStableComparableAndHashable) {
  const PrefabRef first = RegisterTurret(true);
  // Registering the same name again, even with another flag, gives an equal reference. That is why
  // the set below holds two entries for three references.
  const PrefabRef again = RegisterTurret(false);
  const PrefabRef other = PrefabRegistry::Register("Crate", [] { return GameObject::Create("Crate"); });
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  EXPECT_EQ(PrefabRegistry::Find("Crate"), other);
  EXPECT_EQ(other.Name(), "Crate");
  EXPECT_FALSE(PrefabRegistry::Find("Nothing").IsValid());
  std::unordered_set<PrefabRef, PrefabRefHash> set{first, again, other};
  EXPECT_EQ(set.size(), 2u);
  // A default reference names no prefab, and Instantiate throws instead of returning null.
  EXPECT_THROW(Instantiate(PrefabRef()), std::invalid_argument);
}

}  // namespace
}  // namespace engine
