// The volume system: components of settings made of volume parameters, profiles holding them,
// global volumes with a priority and a weight, and one blended stack per camera. A stack holds
// one component of each kind that an enabled volume's profile carries (none of a kind no volume
// carries), starting from that kind's defaults; the volumes are then applied by ascending
// priority (equal priorities in enable order), each overridden parameter taking the volume's
// value at the volume's weight.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/volume_parameter.h"

namespace engine {

class Camera;

class VolumeComponent : public Object {
 public:
  // Whether the component takes part in blends.
  bool active = true;

  const std::vector<VolumeParameterBase*>& Parameters() const { return parameters_; }
  // A new component of the same kind holding its defaults.
  virtual std::unique_ptr<VolumeComponent> MakeDefault() const = 0;

 protected:
  // Each kind lists its parameters once, in declaration order.
  void SetParameters(std::vector<VolumeParameterBase*> parameters) { parameters_ = std::move(parameters); }

 private:
  std::vector<VolumeParameterBase*> parameters_;
};

// The default maker for a kind T deriving from VolumeComponentOf<T>.
template <class T>
class VolumeComponentOf : public VolumeComponent {
 public:
  std::unique_ptr<VolumeComponent> MakeDefault() const override { return std::make_unique<T>(); }
};

class VolumeProfile {
 public:
  template <class T>
  T* Add() {
    components_.push_back(std::make_unique<T>());
    return static_cast<T*>(components_.back().get());
  }
  template <class T>
  T* Get() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<VolumeComponent>>& Components() const { return components_; }

 private:
  std::vector<std::unique_ptr<VolumeComponent>> components_;
};

// A volume in the scene. Only global volumes exist here: each affects every camera.
class Volume : public Component {
 public:
  bool isGlobal = true;
  float priority = 0.0f;
  float weight = 1.0f;
  VolumeProfile profile;

  // Enabled volumes in enable order.
  static const std::vector<Ref<Volume>>& Live();
  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The blended components of one camera.
class VolumeStack {
 public:
  template <class T>
  T* GetComponent() const {
    auto it = components_.find(std::type_index(typeid(T)));
    return it == components_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  friend class VolumeManager;
  std::unordered_map<std::type_index, std::unique_ptr<VolumeComponent>> components_;
};

class VolumeManager {
 public:
  // The stack of the camera (made empty on first use).
  static VolumeStack& StackOf(const Camera& camera);
  // Blends the live global volumes into the stack.
  static void Update(VolumeStack& stack);
  // The stack the pipeline rendered with last (the current camera's during a render); none
  // before the first render unless set.
  static VolumeStack* CurrentStack();
  static void SetCurrentStack(VolumeStack* stack);
  static void Reset();
};

}  // namespace engine
