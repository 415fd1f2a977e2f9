// GraphicsSettings: the quality levels (each a name and, optionally, its own render pipeline
// asset), the active level, the default pipeline asset, the global shader keywords and the
// pipeline in use: the active level's asset when it has one, else the default one. The render
// pipeline renders with the asset in use; changing it disposes the renderer of the old one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/render_pipeline_asset.h"

namespace engine {

class GraphicsSettings {
 public:
  // Replaces the levels; the active level becomes the last one (none without levels).
  static void SetQualityLevels(std::vector<std::string> names);
  static const std::vector<std::string>& QualityLevelNames();
  // -1 without levels.
  static int QualityLevel();
  // Levels outside the list are refused.
  static void SetQualityLevel(int level);
  static RenderPipelineAsset* QualityLevelPipeline(int level);
  static void SetQualityLevelPipeline(int level, RenderPipelineAsset* asset);
  // The active level's own asset (none when it carries none).
  static RenderPipelineAsset* ActiveQualityPipeline();

  static RenderPipelineAsset* DefaultRenderPipeline();
  static void SetDefaultRenderPipeline(RenderPipelineAsset* asset);
  // The active level's asset, else the default asset; none when neither exists.
  static RenderPipelineAsset* CurrentRenderPipeline();

  // Global shader keywords, by name; none is enabled at start.
  static void EnableKeyword(const std::string& keyword);
  static void DisableKeyword(const std::string& keyword);
  static bool IsKeywordEnabled(const std::string& keyword);

  static void Reset();
};

}  // namespace engine
