// Built-in shapes.
#include "engine/render/primitive.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"

namespace engine {

// Creates the object, adds a collider, then a renderer whose material list is just the default
// material's name.
GameObject* Primitives::Create(PrimitiveType /*type*/) {
  GameObject* object = GameObject::Create("Cube");
  object->AddComponent<Collider>();
  object->AddComponent<Renderer>()->materials = {kDefaultMaterial};
  return object;
}

}  // namespace engine
