// RenderPipelineSettingsAccessor: typed get and set of seven members the render pipeline asset
// keeps to itself, by name. Every call goes to the asset in use at that moment (the active
// quality level's, else the default one). A name the asset does not know, or no asset in use,
// fails the call with engine::MissingReferenceError; a member of another type with
// std::bad_variant_access.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/vector3.h"

namespace gamecore {

class RenderPipelineSettingsAccessor {
 public:
  static bool ShadowCasting();
  static void SetShadowCasting(bool on);
  static bool SecondSwitch();
  static void SetSecondSwitch(bool on);
  // Texel sizes: 256 to 4096.
  static std::int32_t ShadowMapResolution();
  static void SetShadowMapResolution(std::int32_t texels);
  static std::int32_t SecondShadowMapResolution();
  static void SetSecondShadowMapResolution(std::int32_t texels);
  static float FloatSetting();
  static void SetFloatSetting(float value);
  static engine::Vector3 VectorSetting();
  static void SetVectorSetting(engine::Vector3 value);
  static bool ThirdSwitch();
  static void SetThirdSwitch(bool on);

  // Looks the seven names up among the asset type's members, in order; a name it lacks
  // leaves its handle empty. Runs before the first use.
  static void ResolveMembers();
  // The handle of member i (0 to 6); empty when its name was not found.
  static const std::optional<std::string>& Handle(std::size_t member);

  static void Reset();
};

}  // namespace gamecore
