// The level's render content: the shader entries the reflection passes find by name, the
// pipeline asset with the reflections feature, the global volume carrying the level's
// reflection settings, and the board effect surface.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/render_pipeline.h"

namespace content {

// The reflection, group and backface depth shaders, with their pass tags and queues, and the
// reflections' noise texture under its resource path.
void RegisterReflectionShaders();

// The reflections feature (defaults: the main pass after transparent objects, no mask, every
// camera layer), for the pipeline assets to share.
std::shared_ptr<engine::ScriptableRendererFeature> MakeReflectionsFeature();

// A pipeline asset on the render-graph path listing the given reflections feature (a new one
// when none is given).
engine::RenderPipelineAsset* MakeRenderPipelineAsset(const std::string& name,
                                                     std::shared_ptr<engine::ScriptableRendererFeature> reflections = {});

// When no pipeline asset is in use (no quality level carries one and there is no default one),
// makes the asset above the default one.
void EnsureRenderPipeline();

// The level's global volume: reflections on at intensity 0.6, the rest at their defaults.
engine::GameObject* BuildReflectionVolume(engine::GameObject* parent);

// The board effect surface the board's render-effect calls stamp on.
engine::GameObject* BuildBoardEffectSurface(engine::GameObject* parent);

}  // namespace content
