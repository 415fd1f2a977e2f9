// The pose of a game object: position, rotation and scale relative to its parent, and the
// world pose they compose to. Every GameObject owns one (GameObject::GetTransform); the
// hierarchy itself is the game object's (GameObject::Parent/SetParent).
//
// World pose of a point p in local space: parent world pose applied to
// (localPosition + localRotation * Scale(localScale, p)), up to the root. World values are
// computed from the chain on every read, never cached, so they cannot go stale.
// GameObject::SetParent keeps the local pose (the world pose follows the new parent);
// Transform::SetParent keeps the world pose by default.
#pragma once

#include <cstddef>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;

// The frame an operation's vector is given in.
enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return gameObject_; }

  // Hierarchy, through the game object.
  Transform* Parent() const;
  // worldPositionStays: keep position, rotation and (as far as an axis-aligned scale can)
  // scale in the world; else keep the local values. nullptr makes the object a root. A parent
  // the game object refuses (a cycle) leaves everything as it was.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root() const;
  std::size_t ChildCount() const;
  Transform& GetChild(std::size_t index) const;
  bool IsChildOf(const Transform& ancestor) const;

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  // A rotation that is off unit length by more than rounding is normalised; a unit one is
  // stored bit for bit.
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }

  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // Product of the scales up the chain: the world scale when no rotated parent skews it.
  Vector3 LossyScale() const;
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  // The object's own axes in the world.
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

  // Local point to world point (position, rotation and scale).
  Vector3 TransformPoint(Vector3 point) const;
  Vector3 InverseTransformPoint(Vector3 point) const;
  // Local direction to world direction (rotation only; length kept).
  Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
  Vector3 InverseTransformDirection(Vector3 direction) const;
  // Local vector to world vector (rotation and scale, no position).
  Vector3 TransformVector(Vector3 vector) const;
  Vector3 InverseTransformVector(Vector3 vector) const;

  // Moves by translation, given along the object's own axes (rotation only, not scale) or the
  // world's.
  void Translate(Vector3 translation, Space relativeTo = Space::Self);

  // Turns by Euler angles (z, then x, then y) about the object's own axes or the world's.
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  // Turns by degrees about axis, given in the object's own frame or in the world.
  void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
  // Turns the object about a world axis through a world point (moving it as well).
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  // Points forward at the target with up as near worldUp as it can be; nothing happens when
  // the target is at the object's own position.
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::Up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

 private:
  GameObject& gameObject_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
};

}  // namespace engine
