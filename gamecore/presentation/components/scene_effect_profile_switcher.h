// SceneEffectProfileSwitcher: F steps the board effect surface through Profiles (raised to
// height 25 for the first two, at the origin otherwise), naming the profile on Label; T shows or
// hides the surface.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/board_effect_surface.h"
#include "engine/ui/graphic.h"

namespace gamecore {

class SceneEffectProfileSwitcher : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> Profiles;  // named profile assets
  engine::Ref<engine::BoardEffectSurface> Surface;
  engine::Ref<engine::ui::Text> Label;
  std::int32_t Index = 0;

  // Height of the surface for the profiles below kRaisedProfiles.
  static constexpr float kRaisedHeight = 25.0f;
  static constexpr std::int32_t kRaisedProfiles = 2;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Select(std::int32_t index);
};

}  // namespace gamecore
