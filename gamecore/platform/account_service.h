// AccountService: the game-server account. Stand-in: the scene instance and the signed-in
// flag the level store reads; sign-in and its requests come with the platform's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_instance.h"

namespace gamecore {

class AccountService : public engine::Component {
 public:
  static AccountService* Instance() { return engine::SceneInstance<AccountService>::Get(); }

  bool SignedIn = false;

  static void Reset() { engine::SceneInstance<AccountService>::Reset(); }

 protected:
  void Awake() override { engine::SceneInstance<AccountService>::Claim(this); }
  void OnDestroy() override { engine::SceneInstance<AccountService>::Release(this); }
};

}  // namespace gamecore
