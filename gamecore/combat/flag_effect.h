// FlagEffect: hides its creature (the state material) until a reveal zone shows it.
#pragma once

#include "gamecore/combat/creature_effect.h"

namespace gamecore {

class FlagEffect : public CreatureEffect {
 public:
  bool shown = false;
  bool expired = false;

  void Attach(Creature& owner) override;
  bool IsActive() const override { return shown && !expired; }
  void Expire() override;
  void Hide();
  void Show();

 private:
  void RefreshOwner();
};

}  // namespace gamecore
