// SceneRenderTextureSetup: bakes Source with Overlay blended in by Blend into a render texture
// and hands it to the post-processing kit as its lookup texture. It bakes on wake, on enable and
// every frame (nothing when Blend is the blend last baked or an input is missing) and releases
// the texture on disable and destroy, forgetting the last baked blend, so a re-enable bakes
// again.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace gamecore {

class SceneRenderTextureSetup : public engine::Component {
 public:
  engine::Ref<engine::Texture2D> Source;
  engine::Ref<engine::Object> Overlay;  // a texture
  float Blend = 0.0f;
  engine::Ref<engine::Shader> BakeShader;
  float lastBakedBlend = -1.0f;
  engine::Ref<engine::RenderTexture> renderTexture;  // made on demand
  engine::Ref<engine::Material> material;            // made on demand

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Bake();
  void Release();
};

}  // namespace gamecore
