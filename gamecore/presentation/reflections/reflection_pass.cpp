// The main pass: its set-up into the shared material, the fade-curve textures, both recording
// paths and the frame routine.
#include "gamecore/presentation/reflections/reflection_pass.h"

#include <algorithm>
#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/render/core_utils.h"
#include "engine/render/shader.h"
#include "engine/render/volume.h"
#include "gamecore/presentation/reflections/reflection_names.h"
#include "gamecore/presentation/reflections/reflection_shader_ids.h"
#include "gamecore/presentation/reflections/reflection_surface.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"

namespace gamecore {
namespace {

namespace names = reflection_names;
using engine::RenderTargetIdentifier;

// Indices throughout this file are positions in the shared property name table; index 42, for
// example, is _ReflectionColorCopy.
int Id(int index) { return ReflectionShaderIds::Id(index); }
RenderTargetIdentifier Target(int index) { return RenderTargetIdentifier::Property(Id(index)); }

// Addresses a texture object directly instead of through a property name. The history textures
// need this because they live across frames and are not temporaries obtained by id.
RenderTargetIdentifier TextureTarget(const engine::RenderTexture& texture) {
  RenderTargetIdentifier target;
  target.kind = RenderTargetIdentifier::Kind::Texture;
  target.texture = texture.Id();
  return target;
}

// Changes the material at once, unlike SetCommandKeyword, whose change takes effect at its place
// among the recorded commands.
void SetKeyword(engine::Material& material, const char* keyword, bool on) {
  if (on) {
    material.EnableKeyword(keyword);
  } else {
    material.DisableKeyword(keyword);
  }
}

// Recorded into the buffer, so one frame can switch a keyword between draws: ExecutePass uses it
// to give the main copy, the surfaces and the trace different probe states.
void SetCommandKeyword(engine::CommandBuffer& cmd, const char* keyword, bool on) {
  if (on) {
    cmd.EnableShaderKeyword(keyword);
  } else {
    cmd.DisableShaderKeyword(keyword);
  }
}

// Accepts null, so callers can pass a history that was never created. The GPU memory is released
// before the object is destroyed.
void FreeHistory(engine::RenderTexture* texture) {
  if (texture == nullptr) return;
  texture->Release();
  engine::RenderTexture::Destroy(texture);
}

// The composite's shader pass for a composite mode.
int CompositePass(int mode) {
  // Modes without a case of their own, such as 1, use pass 5.
  switch (mode) {
    case 0:
      return 6;
    case 2:
      return 7;
    case 10:
      return 11;
    case 11:
      return 12;
    default:
      return 5;
  }
}

}  // namespace

// This and the accessors below hold function-local statics, so every ReflectionPass instance
// shares one material, settings reference, level list and history map. That sharing lets the
// render graph callback work without capturing the pass.
engine::Ref<engine::Material>& ReflectionPass::ReflectionMaterial() {
  static engine::Ref<engine::Material> material;
  return material;
}

engine::Ref<engine::Material>& ReflectionPass::GroupMaterial() {
  static engine::Ref<engine::Material> material;
  return material;
}

engine::Ref<ReflectionSettings>& ReflectionPass::CurrentSettings() {
  static engine::Ref<ReflectionSettings> settings;
  return settings;
}

std::array<engine::Plane, 6>& ReflectionPass::FrustumPlanes() {
  static std::array<engine::Plane, 6> planes{};
  return planes;
}

std::vector<int>& ReflectionPass::LevelIds() {
  static std::vector<int> ids;
  return ids;
}

std::map<engine::ObjectId, ReflectionPass::History>& ReflectionPass::HistoryTextures() {
  static std::map<engine::ObjectId, History> histories;
  return histories;
}

engine::Ref<engine::Mesh>& ReflectionPass::FullscreenQuad() {
  static engine::Ref<engine::Mesh> quad;
  return quad;
}

// Drops the shared references without destroying what they point to; destruction is done in
// Dispose. Members of a pass instance, such as its curve textures, are not touched.
void ReflectionPass::Reset() {
  ReflectionMaterial().Reset();
  GroupMaterial().Reset();
  CurrentSettings().Reset();
  CurrentFeature = nullptr;
  FrustumPlanes() = {};
  LevelIds().clear();
  HistoryTextures().clear();
  FullscreenQuad().Reset();
}

ReflectionPass::ReflectionPass() { profilingName = names::kMainPassProfile; }

// Runs before either recording path: it fetches the current settings, creates missing materials
// and writes the settings into the shared material. False means that there is nothing to render or
// that the main shader is missing. ExecutePass reads the settings and feature stored here, so they
// must be current before it runs.
bool ReflectionPass::Setup(engine::ScriptableRenderer& renderer, ReflectionsRendererFeature& feature) {
  engine::VolumeStack* stack = engine::VolumeManager::CurrentStack();
  CurrentSettings() = stack != nullptr ? stack->GetComponent<ReflectionSettings>() : nullptr;
  const ReflectionSettings* settings = CurrentSettings().Get();
  // The negated comparisons also reject NaN, which a test for <= 0 would let through.
  if (settings == nullptr || !(settings->Intensity.Value() > 0.0f) || !(settings->FadeEnd.Value() > 0.0f)) return false;
  CurrentFeature = &feature;
  renderer_ = &renderer;
  renderPassEvent = feature.PassEvent;

  if (!ReflectionMaterial()) {
    // Without the shader the effect stays off (one error while it is missing) instead of
    // failing on the first material write every frame.
    const engine::Shader* shader = engine::Shader::Find(names::kReflectionShader);
    if (shader == nullptr) {
      if (!reportedMissingShader_) {
        reportedMissingShader_ = true;
        engine::Debug::LogError(std::string("ReflectionPass: shader '") + names::kReflectionShader +
                                "' not found; reflections stay off");
      }
      return false;
    }
    reportedMissingShader_ = false;
    ReflectionMaterial() = engine::CoreUtils::CreateEngineMaterial(shader);
  }
  // The group material is optional: if its shader is missing, set-up still succeeds and
  // ExecutePass skips the renderer groups. The lookup is repeated on the next set-up.
  if (!GroupMaterial()) {
    if (const engine::Shader* groupShader = engine::Shader::Find(names::kGroupShader)) {
      GroupMaterial() = engine::CoreUtils::CreateEngineMaterial(groupShader);
    }
  }
  engine::Material& material = *ReflectionMaterial().Get();
  // Loaded once for each pass instance, but assigned on each set-up, since the shared material may
  // have been created anew.
  if (!noiseTexture_) noiseTexture_ = engine::Resources::Load<engine::Texture2D>(names::kNoiseTexture);
  material.SetTexture(Id(1), noiseTexture_.Get());

  const ReflectionSettings& s = *settings;
  // The small offset keeps the second component above zero when the screen edge fade is set to 0:
  // the shader then receives 0.0001.
  material.SetVector(Id(24), {s.EdgeFade.Value(), s.ScreenEdgeFade.Value() + 0.0001f, s.Intensity.Value(), 0.0f});
  material.SetVector(Id(26), {s.SmoothnessThreshold.Value(), s.FadeStart.Value(), s.FadeEnd.Value(), s.FresnelPower.Value()});
  material.SetVector(Id(29), {s.NormalStrength.Value().x, s.NormalStrength.Value().y, s.NormalBias.Value(), s.NormalScale.Value()});
  // The first component is a product: thickness 0.5 with step size 0.2 uploads 0.1. The unscaled
  // thickness goes separately into vector 23 below.
  material.SetVector(Id(27), {s.Thickness.Value() * s.StepSize.Value(), s.Roughness.Value(), s.ProbeBlend.Value(), 0.0f});
  material.SetVector(Id(28), {s.DistanceFadeStart.Value(), s.DistanceFadeEnd.Value(), s.ContactBlend.Value(), s.ContactSoftness.Value()});
  SetKeyword(material, names::kFallbackKeyword, s.ProbeFallback.Value());
  material.SetFloat(Id(33), s.Sharpness.Value());
  material.SetFloat(Id(34), static_cast<float>(s.StencilReference.Value()));
  // With the stencil test disabled the chosen comparison is ignored and 8 is written in its place.
  material.SetFloat(Id(35), s.StencilTestEnabled.Value() ? static_cast<float>(s.StencilCompare.Value()) : 8.0f);

  // Cleared first so that no earlier state survives. It is turned on again only if the tracing
  // mode is not 1, contact blend is above 0 and the G-buffer is in use.
  material.DisableKeyword(names::kContactKeyword);
  if (s.TracingMode.Value() == 1) {
    material.EnableKeyword(names::kModeKeyword);
  } else {
    material.DisableKeyword(names::kModeKeyword);
    if (s.ContactBlend.Value() > 0.0f && feature.UseGBuffer) material.EnableKeyword(names::kContactKeyword);
  }

  // Backface and probe keywords are set on the global shader state, so they reach other materials
  // too, unlike the keywords set on this material alone. The thickness is global for the same
  // reason.
  if (s.BackfaceDepthEnabled.Value()) {
    engine::Shader::EnableKeyword(names::kBackfaceKeyword);
    engine::Shader::SetGlobalFloat(Id(37), s.BackfaceThickness.Value());
  } else {
    engine::Shader::DisableKeyword(names::kBackfaceKeyword);
  }
  if (s.ProbeBlend.Value() > 0.0f) {
    engine::Shader::EnableKeyword(names::kProbeKeyword);
  } else {
    engine::Shader::DisableKeyword(names::kProbeKeyword);
  }

  // These values are written only when the G-buffer or the mask is used; otherwise the material
  // keeps what it last received.
  if (feature.UseGBuffer || feature.UseMask) {
    SetKeyword(material, names::kEdgeKeyword, s.EdgeFade.Value() > 0.0f);
    SetKeyword(material, names::kRefineKeyword, s.RefineEnabled.Value());
    SetKeyword(material, names::kMaskKeyword, feature.UseMask);
    material.SetVector(Id(23), {s.Thickness.Value(), static_cast<float>(s.MaxSteps.Value()),
                                static_cast<float>(s.RefineSteps.Value()), s.MaxDistance.Value()});
    // The bias is uploaded with 1 added, so a setting of 0 arrives as 1 and a setting of -0.25 as
    // 0.75.
    material.SetVector(Id(21), {0.0f, s.ReflectivityScale.Value(), s.ReflectivityBias.Value() + 1.0f, s.ReflectivityPower.Value()});
  }

  // Curve textures are brought up to date only in fade mode 10, so the other modes spend no time
  // evaluating curves.
  if (s.FadeMode.Value() == 10) {
    material.EnableKeyword(names::kCurveKeyword);
    UpdateCurveTextures();
  } else {
    material.DisableKeyword(names::kCurveKeyword);
  }

  std::vector<int>& levels = LevelIds();
  // Five ids mean the names were already resolved, and the string building below is skipped. Any
  // other count is cleared first so that the list always ends up with exactly five, from
  // _ReflectionLevel0 to _ReflectionLevel4.
  if (levels.size() == 5) return true;
  levels.clear();
  for (int i = 0; i < 5; ++i) levels.push_back(engine::Material::PropertyToId(names::kLevelPrefix + std::to_string(i)));
  return true;
}

// Builds a bit set of the camera textures needed. Depth is always included; normals are requested
// only when the G-buffer is not used, and motion only for the temporal step during play. Both
// recording paths pass the result to ConfigureInput.
int ReflectionPass::GetRequiredInput() const {
  int inputs = engine::ScriptableRenderPassInput::Depth;
  const ReflectionsRendererFeature* feature = CurrentFeature;
  if (feature != nullptr && feature->UseNormals && !feature->UseGBuffer) inputs |= engine::ScriptableRenderPassInput::Normal;
  const ReflectionSettings* settings = CurrentSettings().Get();
  if (settings != nullptr && settings->TemporalEnabled.Value() && engine::Application::IsPlaying()) {
    inputs |= engine::ScriptableRenderPassInput::Motion;
  }
  return inputs;
}

void ReflectionPass::OnCameraSetup(engine::CommandBuffer& /*cmd*/, engine::RenderingData& /*data*/) {
  ConfigureInput(GetRequiredInput());
}

// Published as global textures, so the curves do not have to be assigned to each surface's
// material instance.
void ReflectionPass::UpdateCurveTextures() {
  const ReflectionSettings* settings = CurrentSettings().Get();
  if (settings == nullptr) return;
  BakeCurveTexture(curveTextureA_, settings->FadeCurveA.Value(), ReflectionSettings::FadeCurveAKey);
  BakeCurveTexture(curveTextureB_, settings->FadeCurveB.Value(), ReflectionSettings::FadeCurveBKey);
  engine::Shader::SetGlobalTexture(Id(6), curveTextureA_.Get());
  engine::Shader::SetGlobalTexture(Id(7), curveTextureB_.Get());
}

// Bakes a curve into a 256x1 texture, and repeats the work only when a key made from three samples
// of the curve changes. A straight curve from 0 to 1 gives 0 + 0.5 + 1 + 1 = 2.5. The key is held
// by the caller, one for each curve, while the sample buffer is shared by both.
void ReflectionPass::BakeCurveTexture(engine::Ref<engine::Texture2D>& texture, const engine::AnimationCurve& curve,
                                      float& cachedKey) {
  constexpr int kSamples = 256;
  if (curveSamples_.size() != kSamples) {
    curveSamples_.assign(kSamples, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    cachedKey = -1.0f;
  }
  if (!texture) {
    texture = engine::Texture2D::Create(kSamples, 1, engine::TextureFormat::RHalf, 1, true);
    // A new texture has no baked content, so the stored key must be invalidated. A curve without
    // negative values has a key of at least 1 and cannot match -1.
    cachedKey = -1.0f;
  }
  const float key = curve.Evaluate(0.0f) + curve.Evaluate(0.5f) + curve.Evaluate(1.0f) + 1.0f;
  if (key == cachedKey) return;
  cachedKey = key;
  for (int i = 0; i < kSamples; ++i) {
    // Dividing by 255 rather than 256 puts the last sample exactly at 1: index 0 reads the curve
    // at 0, index 255 at 1. Only red is filled because the texture format has a single channel.
    curveSamples_[static_cast<std::size_t>(i)].r = curve.Evaluate(static_cast<float>(i) / 255.0f);
  }
  engine::Texture2D* t = texture.Get();
  t->SetPixels(0, 0, t->Width(), t->Height(), curveSamples_);
  t->Apply(true, false);
}

// The materials and histories destroyed here are shared by all instances, while the two curve
// textures belong to this one. Each history is freed before the map is cleared, because the map is
// the only place here that lists them.
void ReflectionPass::Dispose() {
  engine::CoreUtils::Destroy(ReflectionMaterial().Get());
  engine::CoreUtils::Destroy(GroupMaterial().Get());
  for (auto& [camera, history] : HistoryTextures()) FreeHistory(history.texture.Get());
  HistoryTextures().clear();
  engine::CoreUtils::Destroy(curveTextureA_.Get());
  engine::CoreUtils::Destroy(curveTextureB_.Get());
}

// The command-buffer path: it fills the pass data, lets ExecutePass record into a pooled buffer
// and submits that. Game cameras are rendered, scene views only when the setting allows it, and
// other camera types are skipped.
void ReflectionPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& data) {
  const engine::Camera* camera = data.cameraData.camera.Get();
  const ReflectionSettings* settings = CurrentSettings().Get();
  if (camera == nullptr || settings == nullptr) return;
  if (camera->cameraType == engine::Camera::Type::SceneView) {
    if (!settings->SceneViewEnabled.Value()) return;
  } else if (camera->cameraType != engine::Camera::Type::Game) {
    return;
  }
  std::unique_ptr<engine::CommandBuffer> cmd = engine::CommandBufferPool::Get(profilingName);
  passData_.commandBuffer = cmd.get();
  passData_.camera = data.cameraData.camera;
  passData_.cameraTargetDescriptor = data.cameraData.cameraTargetDescriptor;
  passData_.colorTarget = renderer_ != nullptr ? renderer_->cameraColorTargetHandle() : RenderTargetIdentifier::Camera();
  ExecutePass(passData_);
  context.ExecuteCommandBuffer(*cmd);
  // passData_ is a member and outlives this call, so the pointer is dropped before the buffer goes
  // back to the pool.
  passData_.commandBuffer = nullptr;
  engine::CommandBufferPool::Release(std::move(cmd));
}

// The render graph path: recording stores handles and declares their use, and the callback later
// binds the textures and calls the same ExecutePass as the other path.
void ReflectionPass::RecordRenderGraph(engine::RenderGraph& graph, engine::FrameData& frame) {
  ReflectionPassData* data = nullptr;
  auto builder = graph.AddUnsafePass(profilingName, data);
  // Keeps the graph from dropping the pass when it finds no later use of what the pass writes.
  builder.AllowPassCulling(false);
  // Must come before Input() is read below, because that value decides which textures are
  // declared.
  ConfigureInput(GetRequiredInput());
  const int inputs = Input();
  data->camera = frame.camera.camera;
  data->cameraTargetDescriptor = frame.camera.cameraTargetDescriptor;
  const engine::UniversalResourceData& resources = frame.resources;
  data->activeColor = resources.activeColorTexture;
  // The colour target is both a source for the trace and the destination of the composite, hence
  // read and write access.
  builder.UseTexture(data->activeColor, engine::AccessFlags::ReadWrite);
  data->cameraDepth = resources.cameraDepthTexture;
  builder.UseTexture(data->cameraDepth, engine::AccessFlags::Read);
  if ((inputs & engine::ScriptableRenderPassInput::Normal) != 0) {
    data->cameraNormals = resources.cameraNormalsTexture;
    builder.UseTexture(data->cameraNormals, engine::AccessFlags::Read);
  }
  if ((inputs & engine::ScriptableRenderPassInput::Motion) != 0) {
    data->motionVectors = resources.motionVectorColor;
    builder.UseTexture(data->motionVectors, engine::AccessFlags::Read);
  }
  const ReflectionsRendererFeature* feature = CurrentFeature;
  if (feature != nullptr && feature->UseGBuffer) {
    for (std::size_t i = 0; i < 3; ++i) {
      // A G-buffer slot the renderer did not provide is neither declared nor stored; the callback
      // tests each slot again before binding it.
      if (!resources.gBuffer[i].IsValid()) continue;
      builder.UseTexture(resources.gBuffer[i], engine::AccessFlags::Read);
      data->gBuffer[i] = resources.gBuffer[i];
    }
  }
  // Captures nothing: everything comes from the pass data or from shared static state, so settings
  // and feature are those current when the graph executes.
  builder.SetRenderFunc([](ReflectionPassData& d, engine::UnsafeGraphContext& context) {
    if (engine::Material* material = ReflectionMaterial().Get()) {
      // The order matters: positions 0, 1 and 2 are bound to ids 9, 10 and 11, which are depth,
      // normals and motion.
      const engine::TextureHandle* inputs[] = {&d.cameraDepth, &d.cameraNormals, &d.motionVectors};
      for (int i = 0; i < 3; ++i) {
        if (inputs[i]->IsValid()) material->SetTexture(Id(9 + i), inputs[i]->Get());
      }
      const ReflectionsRendererFeature* current = CurrentFeature;
      if (current != nullptr && current->UseGBuffer) {
        for (int i = 0; i < 3; ++i) {
          const engine::TextureHandle& slot = d.gBuffer[static_cast<std::size_t>(i)];
          if (slot.IsValid()) material->SetTexture(Id(12 + i), slot.Get());
        }
      }
    }
    // The handle is turned into a target only here, during execution, when the graph's texture
    // exists. An invalid handle falls back to the camera target.
    d.colorTarget = d.activeColor.IsValid() ? d.activeColor.Get()->NameId() : RenderTargetIdentifier::Camera();
    d.commandBuffer = &context.cmd;
    ExecutePass(d);
  });
}

// Created on first use and then shared. The corners run from -1 to 1 and are drawn with an
// identity matrix, so they already cover the screen in clip space.
engine::Mesh* ReflectionPass::GetFullscreenQuad() {
  if (engine::Mesh* quad = FullscreenQuad().Get()) return quad;
  engine::Mesh* quad = engine::Mesh::Create("Reflection Fullscreen Quad");
  quad->vertices = {{-1.0f, -1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
  quad->uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
  quad->SetSubMeshCount(1);
  // Both triangles share the edge between vertices 1 and 2 and wind the same way, so culling
  // treats the two halves alike.
  quad->SetTriangles({0, 1, 2, 2, 1, 3}, 0);
  quad->UploadMeshData(true);
  FullscreenQuad() = quad;
  return quad;
}

// Draws the full-screen quad with one pass of the main material. The source is published as a
// global under id 0 and so stays bound for later draws until another Blit replaces it. The
// destination also remains the current render target, which later steps rely on.
void ReflectionPass::Blit(engine::CommandBuffer& cmd, RenderTargetIdentifier source, RenderTargetIdentifier destination,
                          int pass) {
  cmd.SetRenderTarget(destination, 0, -1, -1);
  cmd.SetGlobalTexture(Id(0), source);
  cmd.DrawMesh(GetFullscreenQuad(), engine::Matrix4x4::Identity(), ReflectionMaterial().Get(), 0, pass);
}

// Draws material pass 13 into temporary 48, with two channels when backface depth is on and one
// otherwise. It leaves 48 bound as the target, so callers must bind their own target again before
// drawing. ExecutePass reaches it from step 4 or from step 6, not from both in one run.
void ReflectionPass::RenderAuxiliaryTarget(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& working) {
  const ReflectionSettings* settings = CurrentSettings().Get();
  engine::RenderTextureDescriptor auxiliary = working;
  // Descriptors carry no colour space here: the linear variant is the format itself.
  auxiliary.colorFormat = settings != nullptr && settings->BackfaceDepthEnabled.Value() ? engine::RenderTextureFormat::RGHalf
                                                                                        : engine::RenderTextureFormat::RHalf;
  auxiliary.SetDepthBufferBits(0);
  cmd.GetTemporaryRT(Id(48), auxiliary, engine::FilterMode::Point);
  cmd.SetRenderTarget(Target(48), 0, -1, -1);
  cmd.DrawMesh(GetFullscreenQuad(), engine::Matrix4x4::Identity(), ReflectionMaterial().Get(), 0, 13);
}

// The frame routine shared by both recording paths. Colour is copied into target 42, surfaces and
// groups are drawn over it, tracing mode 0 adds the trace, temporal and blur steps, and the
// outcome is composited back. It only records commands, so their order here is the order on the
// GPU.
void ReflectionPass::ExecutePass(ReflectionPassData& data) {
  engine::CommandBuffer* buffer = data.commandBuffer;
  const ReflectionSettings* current = CurrentSettings().Get();
  const ReflectionsRendererFeature* feature = CurrentFeature;
  engine::Material* material = ReflectionMaterial().Get();
  engine::Camera* camera = data.camera.Get();
  if (buffer == nullptr || current == nullptr || feature == nullptr || material == nullptr || camera == nullptr) return;
  engine::CommandBuffer& cmd = *buffer;
  const ReflectionSettings& s = *current;

  // 1. Working size and format.
  engine::RenderTextureDescriptor working = data.cameraTargetDescriptor;
  working.colorFormat = s.LowPrecision.Value() ? engine::RenderTextureFormat::ARGB32 : engine::RenderTextureFormat::ARGBHalf;
  // The lower limit of 1 prevents a division by zero. A 1920x1080 camera with a downsample of 2
  // works at 960x540.
  const int downsample = std::max(1, s.Downsample.Value());
  working.width /= downsample;
  working.height /= downsample;
  working.msaaSamples = 1;

  // 2. Jitter.
  const float jitter = s.JitterEnabled.Value() ? static_cast<float>(engine::Time::FrameCount() % 480) * 0.618034f : 0.618034f;
  cmd.SetGlobalVector(Id(25), {static_cast<float>(working.width), static_cast<float>(working.height), jitter, s.JitterScale.Value()});

  // 3.
  const std::size_t surfaceCount = ReflectionSurface::Registered().size();
  // The setting can switch off full-screen reflections while the feature still uses the G-buffer;
  // surfaces may then be the only content.
  const bool gBufferMain = feature->UseGBuffer && !s.IgnoreGBuffer.Value();

  // 4. Main set-up.
  bool surfacesInMain = true;
  if (gBufferMain || feature->UseMask) {
    // With the mask in use surfaces are not drawn at all, which also keeps step 6 from obtaining
    // target 42 a second time.
    surfacesInMain = s.SurfacesEnabled.Value() && !feature->UseMask;
    RenderAuxiliaryTarget(cmd, working);
    material->SetMatrix(Id(30), camera->worldToCameraMatrix());
    material->SetMatrix(Id(31), camera->cameraToWorldMatrix());
    // Probe blend mode 1 leaves probes out of this main part and mode 0 leaves them out of the
    // surfaces in step 6; any other mode applies them to both.
    SetCommandKeyword(cmd, names::kProbeKeyword, s.ProbeBlend.Value() > 0.0f && s.ProbeBlendMode.Value() != 1);
    if (s.UseBounds.Value()) {
      material->EnableKeyword(names::kBoundsKeyword);
      material->SetVector(Id(38), engine::Vector4(s.BoundsMin.Value(), 0.0f));
      // The second vector is a size, not a corner: a minimum of -5 and a maximum of 10 on one axis
      // give 15.
      material->SetVector(Id(39), engine::Vector4(s.BoundsMax.Value() - s.BoundsMin.Value(), 0.0f));
    } else {
      material->DisableKeyword(names::kBoundsKeyword);
    }
    cmd.GetTemporaryRT(Id(42), working, engine::FilterMode::Point);
    if (surfaceCount > 0 && surfacesInMain) {
      // Surfaces are drawn into this same target in step 6, so its depth and stencil are reset
      // before the colour copy.
      cmd.SetRenderTarget(Target(42));
      cmd.ClearRenderTarget(engine::ClearFlag::Depth | engine::ClearFlag::Stencil, engine::Color{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    }
    Blit(cmd, data.colorTarget, Target(42), 8);
  }

  // 5.
  if (surfaceCount == 0 && !gBufferMain) return;

  // 6. Surfaces.
  if (surfaceCount > 0 && surfacesInMain) {
    // Without the main part, targets 48 and 42 have not been created yet. They are obtained only
    // once a surface is really drawn, because a registered surface may still turn out to be culled
    // or hidden.
    bool pending = !gBufferMain;
    SetCommandKeyword(cmd, names::kProbeKeyword, s.ProbeBlend.Value() > 0.0f && s.ProbeBlendMode.Value() != 0);
    std::array<engine::Plane, 6>& planes = FrustumPlanes();
    engine::GeometryUtility::CalculateFrustumPlanes(*camera, planes);
    const unsigned surfaceLayers = static_cast<unsigned>(s.SurfaceLayers.Value());
    // Held by value, so a change to the registry during the loop cannot invalidate the iteration.
    const std::vector<engine::Ref<ReflectionSurface>> surfaces = ReflectionSurface::Registered();
    for (const engine::Ref<ReflectionSurface>& ref : surfaces) {
      ReflectionSurface* surface = ref.Get();
      if (surface == nullptr) continue;
      // A layer number selects one bit: layer 4 tests bit value 16 of the mask.
      if ((surfaceLayers & (1u << static_cast<unsigned>(surface->GetGameObject().Layer()))) == 0) continue;
      for (ReflectionSurfaceRenderer& record : surface->Renderers) {
        // Done before the visibility tests, so a renderer that is off screen now is still
        // refreshed before the flag is cleared after the loop.
        if (ReflectionSurface::SurfacesChanged) record.RefreshMaterials(*material);
        engine::Renderer* renderer = record.Renderer.Get();
        if (renderer == nullptr || !renderer->isVisible) continue;
        // Members of a static batch are not tested by their own world bounds. Stored bounds come
        // first, then a collider's; with neither, the renderer is drawn without a frustum test.
        if (!renderer->isPartOfStaticBatch) {
          if (!engine::GeometryUtility::TestPlanesAABB(planes, renderer->WorldBounds())) continue;
        } else if (record.UseStoredBounds) {
          if (!engine::GeometryUtility::TestPlanesAABB(planes, record.StoredBounds)) continue;
        } else if (const engine::Collider* collider = record.BoundsCollider.Get()) {
          if (!engine::GeometryUtility::TestPlanesAABB(planes, collider->GetBounds())) continue;
        }
        // First use prepares the record's materials and then applies the settings. Later frames
        // apply them again only after a change was flagged, so an unchanged surface costs nothing
        // here.
        if (!record.Prepared) {
          record.Prepare(*material);
          record.ApplySettings(*surface, s);
        } else if (ReflectionSurface::SurfacesChanged) {
          record.ApplySettings(*surface, s);
        }
        if (record.Hidden) continue;
        if (pending) {
          pending = false;
          // This binds target 48, so 42 has to be bound after it; the surface draws below go to
          // whichever target was bound last.
          RenderAuxiliaryTarget(cmd, working);
          cmd.GetTemporaryRT(Id(42), working, engine::FilterMode::Point);
          cmd.SetRenderTarget(Target(42), 0, -1, -1);
          cmd.ClearRenderTarget(engine::ClearFlag::Color | engine::ClearFlag::Depth, engine::Color{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
        }
        for (std::size_t k = 0; k < record.Materials.size(); ++k) {
          // A mask below 1 draws every submesh; otherwise bit k decides, so mask 5 draws submeshes
          // 0 and 2. The limit on k keeps the shift within a signed int.
          if (surface->SubmeshMask < 1 || (k < 31 && (surface->SubmeshMask & (1 << k)) != 0)) {
            cmd.DrawRenderer(renderer, record.Materials[k].Get(), static_cast<int>(k), 1);
          }
        }
      }
    }
    // Cleared only after all surfaces were visited, so that one change reaches each of them. The
    // early return below then leaves without a composite, since nothing was drawn and no target
    // was created.
    ReflectionSurface::SurfacesChanged = false;
    if (pending) return;
  }

  // 7. Renderer groups; without a group material they are not drawn.
  if (engine::Material* groupMaterial = GroupMaterial().Get()) {
    // Groups are drawn into target 42, which every route to this point leaves bound. They do not
    // keep the pass running by themselves: step 5 has already returned when there are neither
    // surfaces nor a main part.
    for (const engine::Ref<ReflectionRendererGroup>& ref : ReflectionsRendererFeature::Groups()) {
      const ReflectionRendererGroup* group = ref.Get();
      if (group == nullptr || !group->Enabled()) continue;
      for (const engine::Ref<engine::Renderer>& rendererRef : group->Renderers) {
        engine::Renderer* renderer = rendererRef.Get();
        if (renderer == nullptr || !renderer->Enabled() || !renderer->isVisible) continue;
        cmd.DrawRenderer(renderer, groupMaterial, 0, -1);
      }
    }
  }

  // 8. Trace, temporal step and blur pyramid.
  RenderTargetIdentifier result = Target(42);
  // Other tracing modes skip this block, so the composite reads target 42 directly.
  if (s.TracingMode.Value() == 0) {
    engine::RenderTextureDescriptor trace = working;
    trace.SetDepthBufferBits(0);
    // Set again for the trace, because step 6 may have left the keyword in the state chosen for
    // surfaces.
    if (s.ProbeBlend.Value() > 0.0f) {
      material->SetVector(Id(32), engine::Vector4(camera->GetTransform().Forward(), 0.0f));
      cmd.EnableShaderKeyword(names::kProbeKeyword);
    } else {
      cmd.DisableShaderKeyword(names::kProbeKeyword);
    }
    cmd.GetTemporaryRT(Id(44), trace, engine::FilterMode::Point);
    Blit(cmd, data.colorTarget, Target(44), 2);

    // A destroyed camera's history goes before the lookup, so unloaded scenes leave none.
    auto& histories = HistoryTextures();
    // The stored camera reference turns false once the camera is gone. Taking the iterator that
    // erase returns keeps the loop valid after a removal.
    for (auto it = histories.begin(); it != histories.end();) {
      if (!it->second.camera) {
        FreeHistory(it->second.texture.Get());
        it = histories.erase(it);
      } else {
        ++it;
      }
    }
    auto found = histories.find(camera->Id());
    engine::RenderTexture* history = found != histories.end() ? found->second.texture.Get() : nullptr;

    const bool temporal = s.TemporalEnabled.Value() && camera->cameraType == engine::Camera::Type::Game &&
                          engine::Application::IsPlaying();
    if (temporal) {
      // A history of another size no longer matches the trace. Going from 1920 to 960 pixels wide,
      // for example, discards it, and a new one is made below.
      if (history != nullptr && (history->Width() != working.width || history->Height() != working.height)) {
        FreeHistory(history);
        history = nullptr;
      }
      // Pass 10 is used when a history from an earlier frame exists. A newly created one has no
      // earlier content, so pass 9 takes its place for that frame.
      int historyPass = 10;
      if (history == nullptr) {
        history = engine::RenderTexture::Create(trace);
        if (history != nullptr) history->Create();
        // Stored even when creation failed: this frame then composites the plain trace, and the
        // next finds no texture and tries again.
        histories[camera->Id()] = History{camera, history};
        historyPass = 9;
      }
      material->SetFloat(Id(36), s.TemporalWeight.Value());
      if (history != nullptr) {
        cmd.SetGlobalTexture(Id(46), TextureTarget(*history));
        cmd.GetTemporaryRT(Id(47), trace, engine::FilterMode::Bilinear);
        // The result goes to target 47 first and from there into the history, because the history
        // is being read in the first draw and cannot be its destination as well.
        Blit(cmd, Target(44), Target(47), historyPass);
        Blit(cmd, Target(47), TextureTarget(*history), 9);
        result = Target(47);
      } else {
        result = Target(44);
      }
    } else {
      FreeHistory(history);
      result = Target(44);
    }

    const int blurDownsample = std::max(1, s.BlurDownsample.Value());
    int w = working.width / blurDownsample;
    int h = working.height / blurDownsample;
    RenderTargetIdentifier source = result;
    const std::vector<int>& levels = LevelIds();
    for (std::size_t i = 0; i < levels.size(); ++i) {
      // Each level halves the one before, never going below 2 pixels. From 1920x1080 with a blur
      // downsample of 1 the levels are 960x540, 480x270, 240x135, 120x67 and 60x33.
      w = std::max(2, w / 2);
      h = std::max(2, h / 2);
      engine::RenderTextureDescriptor level = trace;
      level.width = w;
      level.height = h;
      cmd.GetTemporaryRT(levels[i], level, engine::FilterMode::Bilinear);
      cmd.GetTemporaryRT(Id(43), level, engine::FilterMode::Bilinear);
      // Two draws per level, with 43 as the intermediate: pass 3 reads the previous level, pass 4
      // writes this one. The intermediate is released each time because the next level needs it at
      // another size.
      Blit(cmd, source, Target(43), 3);
      Blit(cmd, Target(43), RenderTargetIdentifier::Property(levels[i]), 4);
      cmd.ReleaseTemporaryRT(Id(43));
      source = RenderTargetIdentifier::Property(levels[i]);
    }
  }

  // 9. Composite.
  Blit(cmd, result, data.colorTarget, CompositePass(s.CompositeMode.Value()));

  // 10. Debug copy.
  if (s.DebugView.Value()) {
    // Uses the camera's full size rather than the reduced working size. The colour target cannot
    // be read and written in one draw, so it goes through target 45 and back.
    engine::RenderTextureDescriptor debug = data.cameraTargetDescriptor;
    debug.SetDepthBufferBits(0);
    debug.msaaSamples = 1;
    cmd.GetTemporaryRT(Id(45), debug, engine::FilterMode::Point);
    Blit(cmd, data.colorTarget, Target(45), 0);
    Blit(cmd, Target(45), data.colorTarget, 0);
  }

  // 11. Releases.
  for (int level : LevelIds()) cmd.ReleaseTemporaryRT(level);
  // Released only after the composite is recorded, since that draw may read 44 or 42 as its
  // source.
  cmd.ReleaseTemporaryRT(Id(44));
  cmd.ReleaseTemporaryRT(Id(42));
  cmd.ReleaseTemporaryRT(Id(48));
}

}  // namespace gamecore
