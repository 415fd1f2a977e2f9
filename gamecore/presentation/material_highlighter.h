// MaterialHighlighter: switches a MaterialInstancing's material copy and copies of further
// renderers' materials between two authored looks (a colour, a float and a texture each), at
// once or one second after the last of a run of requests.
#pragma once

#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "gamecore/presentation/material_instancing.h"

namespace gamecore {

struct HighlightRequest {
  int LookMode = 0;        // 0 nothing; 1 look A; any other value look B
  int TextureVariant = 0;  // which texture of the look goes on the main material
};

class MaterialHighlighter : public engine::Component {
 public:
  static constexpr const char* kColorPropertyName = "_HighlightColor";
  static constexpr const char* kFloatPropertyName = "_HighlightAmount";
  static constexpr const char* kTexturePropertyName = "_HighlightTex";
  static int ColorPropertyId();
  static int FloatPropertyId();
  static int TexturePropertyId();

  // Set by the scene.
  engine::Ref<MaterialInstancing> InstanceSource;
  engine::Color ColorA;
  float FloatA = 0.0f;
  engine::Color ColorB;
  float FloatB = 0.0f;
  engine::Ref<engine::Object> TextureA0, TextureA1;
  engine::Ref<engine::Object> TextureB0, TextureB2;
  std::vector<engine::Ref<engine::Renderer>> ExtraRenderers;

  // Once: the main material from InstanceSource and a copy of every slot of ExtraRenderers
  // (assigned back to them). A missing entry stops it with a missing-reference error after the
  // entries before it.
  void Init();
  // Applies the request's look at once; LookMode 0 changes nothing (and makes no copies).
  void SetOverride(HighlightRequest request);
  // Queues the request and (re)starts the one-second wait of unscaled time, after which every
  // queued request is applied in order.
  void StartFade(HighlightRequest request);

  engine::Material* MainMaterial() const { return MainMaterial_.Get(); }
  const std::vector<engine::Ref<engine::Material>>& ClonedMaterials() const { return ClonedMaterials_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Coroutine DelayedApplyRoutine();

  engine::Ref<engine::Material> MainMaterial_;
  std::vector<engine::Ref<engine::Material>> ClonedMaterials_;
  std::deque<HighlightRequest> PendingRequests;
  engine::CoroutineHandle DelayedApply;
  bool Initialised = false;
};

}  // namespace gamecore
