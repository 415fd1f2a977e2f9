// Poses relative to the parent and in the world.
#include "engine/core/transform.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
// Component-wise division where a zero scale maps to zero instead of infinity.
Vector3 DivideScale(Vector3 v, Vector3 scale) {
  // For example (4, 6, 2) divided by (2, 0, 1) gives (2, 0, 2). What lay along a flattened axis is
  // lost, so the inverse transforms do not round-trip there.
  return {scale.x == 0.0f ? 0.0f : v.x / scale.x, scale.y == 0.0f ? 0.0f : v.y / scale.y,
          scale.z == 0.0f ? 0.0f : v.z / scale.z};
}
// Unit within rounding: kept as it is, so a rotation read back equals the one stored.
Quaternion UnitRotation(Quaternion q) {
  const float sqrLength = Quaternion::Dot(q, q);
  // Compares the squared length, which saves a root; the band allows an error of about 0.000005 in
  // the length itself.
  if (sqrLength > 1.0f - 1e-5f && sqrLength < 1.0f + 1e-5f) return q;
  return q.Normalized();
}
}  // namespace

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Transform::SetLocalRotation(Quaternion rotation) { localRotation_ = UnitRotation(rotation); }

Transform* Transform::Parent() const {
  GameObject* parent = gameObject_.Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* newParent = parent != nullptr ? &parent->GetGameObject() : nullptr;
  if (newParent == gameObject_.Parent()) return;
  // The world pose is computed from the parent chain, so it has to be read before the chain
  // changes below.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  gameObject_.SetParent(newParent);
  // If the game object refused the new parent, the chain is unchanged and the local values must
  // stay too.
  if (gameObject_.Parent() != newParent || !worldPositionStays) return;
  if (parent == nullptr) {
    // A root has no parent pose above it, so its local values are its world values.
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    return;
  }
  // With an unrotated parent at (10, 0, 0) of scale 2, a world position of (14, 0, 0) becomes a
  // local (2, 0, 0).
  localPosition_ = parent->InverseTransformPoint(position);
  localRotation_ = UnitRotation(Quaternion::Inverse(parent->Rotation()) * rotation);
  localScale_ = DivideScale(scale, parent->LossyScale());
}

Transform& Transform::Root() const { return gameObject_.Root()->GetTransform(); }

std::size_t Transform::ChildCount() const { return gameObject_.ChildCount(); }

// The child is dereferenced unchecked, so index must be below ChildCount().
Transform& Transform::GetChild(std::size_t index) const { return gameObject_.Child(index)->GetTransform(); }

bool Transform::IsChildOf(const Transform& ancestor) const { return gameObject_.IsChildOf(&ancestor.gameObject_); }

Vector3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* parent = Parent();
  // If a scale up the chain is 0 on an axis, the local value on that axis becomes 0 and Position()
  // will not return what was asked for.
  localPosition_ = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
  Quaternion rotation = localRotation_;
  // Each ancestor multiplies from the left, because the rightmost rotation applies first and the
  // innermost turn must come first.
  for (const Transform* t = Parent(); t != nullptr; t = t->Parent()) rotation = t->localRotation_ * rotation;
  return rotation;
}

void Transform::SetRotation(Quaternion rotation) {
  const Transform* parent = Parent();
  // The parent's inverse cancels its share, so Rotation() multiplies back to the requested value.
  localRotation_ = UnitRotation(parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
  Vector3 scale = localScale_;
  for (const Transform* t = Parent(); t != nullptr; t = t->Parent()) scale = Vector3::Scale(t->localScale_, scale);
  return scale;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 point) const {
  for (const Transform* t = this; t != nullptr; t = t->Parent()) {
    // Scale, then rotate, then move, from this object outwards. On one axis, point 1 with scale 2
    // and position 3 becomes 5, which the parent then treats as its own local point.
    point = t->localPosition_ + t->localRotation_ * Vector3::Scale(t->localScale_, point);
  }
  return point;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  const Transform* parent = Parent();
  // The recursion undoes the root first and this object last, the reverse of TransformPoint. The
  // line below likewise removes position, then rotation, then scale.
  if (parent != nullptr) point = parent->InverseTransformPoint(point);
  return DivideScale(Quaternion::Inverse(localRotation_) * (point - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
  return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
  for (const Transform* t = this; t != nullptr; t = t->Parent()) {
    vector = t->localRotation_ * Vector3::Scale(t->localScale_, vector);
  }
  return vector;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
  const Transform* parent = Parent();
  if (parent != nullptr) vector = parent->InverseTransformVector(vector);
  return DivideScale(Quaternion::Inverse(localRotation_) * vector, localScale_);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
  // The move is added in world space and SetPosition converts it back, so a scaled parent does not
  // stretch the distance.
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // Swings the offset from the pivot: at (1, 0, 0), half a turn about the y axis through the
  // origin leads to (-1, 0, 0). The rotation set next does not depend on position, so the two
  // steps do not disturb each other.
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  const Vector3 direction = worldPosition - Position();
  // A squared length, so targets closer than about 0.000001 units are ignored; so short an offset
  // gives no usable heading.
  if (direction.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace engine
