// Combat test support: a level with the game manager made first (its clock tick leads every
// Update walk), a session controller that gives creatures health bars, and a level record;
// frames of 1/64 s at normal speed (a game-clock delta of 1/16).
#pragma once

#include <vector>

#include "content/board/tile_factory_prefabs.h"
#include "content/combat/creature_prefabs.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/math/quaternion.h"
#include "gamecore/combat/attacker.h"
#include "gamecore/combat/attacker_base.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_record.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/prefab_holder.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/presentation/smooth_look_at.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {

// A session controller that remembers how the level ended first.
class RecordingSession : public SessionController {
 public:
  bool levelWon = false;
  void EndLevel(bool won) override {
    if (!levelEnded) levelWon = won;
    SessionController::EndLevel(won);
  }
};

class CombatTest : public GameTest {
 protected:
  static constexpr double kFrame = 1.0 / 64.0;

  void SetUp() override {
    RuntimeTest::SetUp();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine::GameObject::Create("Prefabs")->AddComponent<PrefabHolder>()->healthBarPrefab =
        engine::PrefabRegistry::Find(content::kCreatureHealthBarPrefab);
    session = engine::GameObject::Create("Session")->AddComponent<RecordingSession>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelStore>();
    // Switched off so that it never loads its slots over the record below.
    levels->SetEnabled(false);
    LevelRecord record;
    record.lives = 20;
    levels->records = {record};
    levels->currentIndex = 0;
  }

  LevelRecord& Record() { return *levels->GetCurrent(); }

  // A registered creature of the prefab with the hit points, walking the path when one is given.
  Creature* Spawn(double hitPoints, const std::vector<engine::Vector3>& path = {},
                  const char* prefab = content::kFeatureCreaturePrefab, engine::Vector3 at = {}) {
    engine::GameObject* object = engine::Instantiate(engine::PrefabRegistry::Find(prefab), path.empty() ? at : path[0],
                                                     engine::Quaternion::Identity());
    auto* creature = object->GetComponent<Creature>();
    creature->SetHitPoints(hitPoints);
    if (!path.empty()) creature->SetPath(path);
    session->RegisterCreature(*creature);
    return creature;
  }

  // A host at the position with the upgrades, and its mounted attacker.
  AttackerBase* MakeAttacker(const std::vector<int>& upgrades = {}, engine::Vector3 at = {}) {
    engine::GameObject* object = engine::GameObject::Create("Host");
    object->GetTransform().SetPosition(at);
    auto* host = object->AddComponent<UpgradeHost>();
    for (int id : upgrades) host->AddUpgrade(id);
    auto* mount = object->AddComponent<AttackerMount>();
    auto* attacker = engine::GameObject::Create("Attacker", object)->AddComponent<Attacker>();
    attacker->owner = host;
    mount->attacker = attacker;
    host->mount = mount;
    return attacker;
  }

  RecordingSession* session = nullptr;
  LevelStore* levels = nullptr;
};

}  // namespace gamecore::testing
