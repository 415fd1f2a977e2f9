// Quality levels, their pipeline assets and the global shader keywords as data.
#include "engine/render/graphics_settings.h"

#include <set>

#include "engine/render/render_pipeline.h"

namespace engine {
namespace {

// Keeps all graphics settings in one function-local state object that every static method reaches
// through State(). Levels live in two parallel lists, names and pipelines, indexed by the same
// number, so both must keep the same length. Setters that can change which pipeline asset applies
// store the new value first and then call RenderPipeline::OnAssetInUseChanged, so a lookup made
// from there already sees it. Keywords are a plain set of names and notify nobody.
struct GraphicsState {
  std::vector<std::string> names;
  std::vector<Ref<RenderPipelineAsset>> pipelines;
  int level = -1;
  Ref<RenderPipelineAsset> defaultPipeline;
  std::set<std::string> keywords;
};

GraphicsState& State() {
  static GraphicsState state;
  return state;
}

// Checks for a negative level before the cast, since -1 turned into an unsigned size would be a
// huge number.
bool InRange(int level) { return level >= 0 && static_cast<std::size_t>(level) < State().names.size(); }

}  // namespace

void GraphicsSettings::SetQualityLevels(std::vector<std::string> names) {
  GraphicsState& state = State();
  state.names = std::move(names);
  // Every level starts again without an asset, even one whose name was in the old list; assign
  // also keeps the two lists equally long.
  state.pipelines.assign(state.names.size(), Ref<RenderPipelineAsset>());
  // Three names give level 2; an empty list gives -1, which InRange refuses.
  state.level = static_cast<int>(state.names.size()) - 1;
  RenderPipeline::OnAssetInUseChanged();
}

const std::vector<std::string>& GraphicsSettings::QualityLevelNames() { return State().names; }
int GraphicsSettings::QualityLevel() { return State().level; }

void GraphicsSettings::SetQualityLevel(int level) {
  if (!InRange(level)) return;
  State().level = level;
  RenderPipeline::OnAssetInUseChanged();
}

RenderPipelineAsset* GraphicsSettings::QualityLevelPipeline(int level) {
  return InRange(level) ? State().pipelines[static_cast<std::size_t>(level)].Get() : nullptr;
}

void GraphicsSettings::SetQualityLevelPipeline(int level, RenderPipelineAsset* asset) {
  if (!InRange(level)) return;
  State().pipelines[static_cast<std::size_t>(level)] = asset;
  RenderPipeline::OnAssetInUseChanged();
}

RenderPipelineAsset* GraphicsSettings::ActiveQualityPipeline() { return QualityLevelPipeline(State().level); }
RenderPipelineAsset* GraphicsSettings::DefaultRenderPipeline() { return State().defaultPipeline.Get(); }
void GraphicsSettings::SetDefaultRenderPipeline(RenderPipelineAsset* asset) {
  State().defaultPipeline = asset;
  RenderPipeline::OnAssetInUseChanged();
}

RenderPipelineAsset* GraphicsSettings::CurrentRenderPipeline() {
  // With no levels the active level is -1, so the lookup yields null and the default asset is
  // used.
  if (RenderPipelineAsset* active = ActiveQualityPipeline()) return active;
  return DefaultRenderPipeline();
}

void GraphicsSettings::EnableKeyword(const std::string& keyword) { State().keywords.insert(keyword); }
void GraphicsSettings::DisableKeyword(const std::string& keyword) { State().keywords.erase(keyword); }
bool GraphicsSettings::IsKeywordEnabled(const std::string& keyword) { return State().keywords.contains(keyword); }

void GraphicsSettings::Reset() { State() = GraphicsState{}; }

}  // namespace engine
