// The pipeline asset's private members by name.
#include "gamecore/menus/render_pipeline_settings_accessor.h"

#include <array>
#include <variant>

#include "engine/core/object.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/render_pipeline_asset.h"

namespace gamecore {
namespace {

using Asset = engine::RenderPipelineAsset;

// The position in this array is the member number used by Handles, Handle and the typed accessors
// below. Reordering it would make an accessor reach another member: swapping 0 and 1 goes
// unnoticed because both are bool, while a different type fails in std::get.
constexpr std::array<const char*, 7> kNames = {
    Asset::kMainShadows,      Asset::kAdditionalShadows, Asset::kMainShadowResolution,
    Asset::kAdditionalShadowResolution, Asset::kShadowDepthBias, Asset::kCascadeSplit,
    Asset::kSoftShadows,
};

struct Handles {
  // Tells a lookup that has not run yet from one that ran and did not find a name.
  bool resolved = false;
  std::array<std::optional<std::string>, 7> names;
};

Handles& State() {
  static Handles handles;
  return handles;
}

// The asset in use and the member's name; throws when either is missing.
std::pair<Asset*, const std::string*> Target(std::size_t member) {
  if (!State().resolved) RenderPipelineSettingsAccessor::ResolveMembers();
  const std::optional<std::string>& name = State().names[member];
  if (!name) throw engine::MissingReferenceError(std::string("RenderPipelineSettingsAccessor: no member ") + kNames[member]);
  Asset* asset = engine::GraphicsSettings::CurrentRenderPipeline();
  if (asset == nullptr) throw engine::MissingReferenceError("RenderPipelineSettingsAccessor: no render pipeline asset in use");
  return {asset, &*name};
}

// T must be exactly the type the member is stored as, since std::get does not convert between
// alternatives.
template <class T>
T Get(std::size_t member) {
  const auto [asset, name] = Target(member);
  return std::get<T>(asset->GetMember(*name));
}

// T decides which alternative the member value holds, which is why the resolution setters cast to
// the enum before calling this.
template <class T>
void Set(std::size_t member, T value) {
  const auto [asset, name] = Target(member);
  asset->SetMember(*name, Asset::MemberValue(value));
}

}  // namespace

// Looks the names up on a temporary asset, so it also works while no render pipeline is in use.
void RenderPipelineSettingsAccessor::ResolveMembers() {
  const Asset probe("member lookup");
  Handles& state = State();
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // A missing name is recorded here and reported only when that member is used, so the other
    // members keep working.
    state.names[i] = probe.HasMember(kNames[i]) ? std::optional<std::string>(kNames[i]) : std::nullopt;
  }
  state.resolved = true;
}

// Needs no asset in use, unlike the typed accessors. An index above 6 throws std::out_of_range
// from at().
const std::optional<std::string>& RenderPipelineSettingsAccessor::Handle(std::size_t member) {
  if (!State().resolved) ResolveMembers();
  return State().names.at(member);
}

bool RenderPipelineSettingsAccessor::ShadowCasting() { return Get<bool>(0); }
void RenderPipelineSettingsAccessor::SetShadowCasting(bool on) { Set(0, on); }
bool RenderPipelineSettingsAccessor::SecondSwitch() { return Get<bool>(1); }
void RenderPipelineSettingsAccessor::SetSecondSwitch(bool on) { Set(1, on); }
std::int32_t RenderPipelineSettingsAccessor::ShadowMapResolution() {
  // The enum's numeric value is the texel size, so the casts here and in the setter keep the
  // number: 2048 passed in is stored as the enum value 2048.
  return static_cast<std::int32_t>(Get<engine::ShadowResolution>(2));
}
void RenderPipelineSettingsAccessor::SetShadowMapResolution(std::int32_t texels) {
  Set(2, static_cast<engine::ShadowResolution>(texels));
}
std::int32_t RenderPipelineSettingsAccessor::SecondShadowMapResolution() {
  return static_cast<std::int32_t>(Get<engine::ShadowResolution>(3));
}
void RenderPipelineSettingsAccessor::SetSecondShadowMapResolution(std::int32_t texels) {
  Set(3, static_cast<engine::ShadowResolution>(texels));
}
float RenderPipelineSettingsAccessor::FloatSetting() { return Get<float>(4); }
void RenderPipelineSettingsAccessor::SetFloatSetting(float value) { Set(4, value); }
engine::Vector3 RenderPipelineSettingsAccessor::VectorSetting() { return Get<engine::Vector3>(5); }
void RenderPipelineSettingsAccessor::SetVectorSetting(engine::Vector3 value) { Set(5, value); }
bool RenderPipelineSettingsAccessor::ThirdSwitch() { return Get<bool>(6); }
void RenderPipelineSettingsAccessor::SetThirdSwitch(bool on) { Set(6, on); }

// Forgets the lookup, so the next access resolves the names again.
void RenderPipelineSettingsAccessor::Reset() { State() = Handles{}; }

}  // namespace gamecore
