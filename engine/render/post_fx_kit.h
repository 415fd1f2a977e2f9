// The post-processing kit, as far as the showcase scripts use it: the settings of its global
// volume (only the members they change, each with its override flag) and its main component,
// whose blink routine is recorded rather than drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/volume_parameter.h"

namespace engine {

class PostFxSettings : public Component {
 public:
  BoolParameter disabled;  // the kit's main switch: true turns every effect off
  FloatParameter sharpen;
  BoolParameter bloom;
  BoolParameter nightVision;
  FloatParameter saturate;
  BoolParameter outline;
  BoolParameter vignetting;
  BoolParameter frame;
  ColorParameter frameColor;
  FloatParameter vignettingOuterRing;
  BoolParameter lut;
  FloatParameter lutIntensity;
  TextureParameter lutTexture;
  BoolParameter depthOfField;

  // The first enabled settings volume; none when there is none.
  static PostFxSettings* Global();
  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class PostFxKit : public Component {
 public:
  struct BlinkStart {
    float intensity = 0.0f;
    float duration = 0.0f;
    std::int64_t frame = 0;
  };

  // Starts the kit's blink routine (recorded).
  void Blink(float intensity, float duration);
  const std::vector<BlinkStart>& Blinks() const { return blinks_; }

  // The first enabled kit component; none when there is none.
  static PostFxKit* Instance();
  static void Reset();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<BlinkStart> blinks_;
};

}  // namespace engine
