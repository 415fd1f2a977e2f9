// ProjectileLauncher: the bouncing projectile. After a contact it deals its shots, may set the
// creature burning (upgrade 1), leaves a damage zone (upgrade 19), then box-casts along its
// flight for another creature and flies on, up to its contact limit; the factor grows per
// contact with upgrade 8.
#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/physics.h"
#include "gamecore/combat/contact_attacker.h"

namespace gamecore {

class ProjectileLauncher : public ContactAttacker {
 public:
  static constexpr float kCastDistance = 1000.0f;
  static constexpr int kCastHits = 5;

  bool bounce = false;
  std::int32_t contacts = 0;

  // 1 without the bounce flag; with it 2, or 3 to 5 with upgrades 2 to 4.
  std::int32_t MaxContacts() const;
  void HitTarget(const engine::Ref<Creature>& creature) override;

 private:
  static std::array<engine::RaycastHit, kCastHits>& CastBuffer();
};

}  // namespace gamecore
