// CharacterController: the move and the ground test below the body's foot.
#include "engine/physics/character_controller.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {
// The foot ray starts this far above the foot, so a body standing on a surface still sees it.
constexpr float kSkin = 0.01f;
}  // namespace

void CharacterController::Move(Vector3 motion) {
  Transform& transform = GetTransform();
  grounded_ = false;
  if (motion.y < 0.0f) {
    const Vector3 foot = transform.Position() + center - Vector3(0.0f, height * 0.5f, 0.0f);
    std::array<RaycastHit, 4> hits;
    const int count = Physics::RaycastNonAlloc(Ray(foot + Vector3(0.0f, kSkin, 0.0f), Vector3::Down()), hits,
                                               -motion.y + kSkin, kAllLayers, QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
      const Collider* collider = hits[static_cast<std::size_t>(i)].collider.Get();
      if (collider == nullptr || &collider->GetGameObject() == &GetGameObject()) continue;
      motion.y = -(hits[static_cast<std::size_t>(i)].distance - kSkin);
      grounded_ = true;
      break;
    }
  }
  transform.SetPosition(transform.Position() + motion);
}

}  // namespace engine
