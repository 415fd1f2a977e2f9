// The static-state reset list.
#include "engine/audio/audio_listener.h"
#include "engine/core/device_info.h"
#include "engine/core/display.h"
#include "engine/core/player_prefs.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/render_pipeline_asset.h"
#include "engine/core/static_reset.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_log.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/video/video_player.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/time.h"
#include "engine/input/cursor.h"
#include "engine/input/input_system.h"
#include "engine/io/resources.h"
#include "engine/jobs/job_system.h"
#include "engine/io/web_request.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/board_effect_surface.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/graphics.h"
#include "engine/render/post_fx_kit.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/texture2d.h"
#include "engine/ui/font.h"
#include "engine/ui/event_system.h"
#include "engine/input/legacy_input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_record.h"
#include "engine/render/command_buffer.h"
#include "engine/render/render_log.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/rt_handle.h"
#include "engine/render/volume.h"

namespace engine {
namespace {
// Holds an ordered list of reset functions and runs them, either all of them or those of one
// scope. RegisterEngine and later Register calls append to the list, and ResetScope and ResetAll
// walk it from front to back, so the order of registration is the order of resetting. Running a
// reset removes nothing from the list, so one round of registration serves any number of resets.
struct Entry {
  std::string name;
  ResetScope scope;
  // A plain function pointer, so it carries no captured object that could die before the reset
  // runs. It is called without a null check and must point to a real function.
  void (*fn)();
};
// Built on first use, so a Register call made during static initialisation in another source file
// still finds a constructed list.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

// The name serves as the key for spotting duplicates and as the text Names() returns. Nothing ties
// it to fn, so a new entry needs a name of its own or it is dropped. The enum is written
// engine::ResetScope because the method of the same name hides it inside the class.
void StaticReset::Register(const std::string& name, engine::ResetScope scope, void (*fn)()) {
  auto& entries = Entries();
  // The first registration wins with its scope, function and position intact. This makes a second
  // RegisterEngine call harmless, but it also means an entry cannot be moved later by registering
  // it again.
  if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; })) {
    return;
  }
  entries.push_back(Entry{name, scope, fn});
}

void StaticReset::ResetScope(engine::ResetScope scope) {
  // A reset function must not call Register: push_back may reallocate the vector while this loop
  // is still walking it.
  for (const auto& e : Entries()) {
    if (e.scope == scope) e.fn();
  }
}

void StaticReset::ResetAll() {
  // Scopes are not grouped here: a Level entry registered between two Application entries runs
  // between them.
  for (const auto& e : Entries()) e.fn();
}

// Gives the names of both scopes in the order ResetAll would run them.
std::vector<std::string> StaticReset::Names() {
  std::vector<std::string> names;
  for (const auto& e : Entries()) names.push_back(e.name);
  return names;
}

// Every entry here has Application scope, so ResetScope with Level leaves the engine's statics
// alone. Placement matters more than grouping: a class whose reset still uses another class must
// be listed before it.
void StaticReset::RegisterEngine() {
  // First in the list, so anything a later reset logs comes after this one has run.
  Register("engine::Debug", engine::ResetScope::Application, &Debug::Reset);
  // Outstanding jobs end before any state they may read is reset.
  Register("engine::JobSystem", engine::ResetScope::Application, &JobSystem::Reset);
  // Drops the host's clock along with the time scale and the frame count. After this the host has
  // to call SetClock again, or UtcNow returns the clock's epoch.
  Register("engine::Time", engine::ResetScope::Application, &Time::Reset);
  Register("engine::AudioListener", engine::ResetScope::Application, &AudioListener::Reset);
  Register("engine::DeviceInfo", engine::ResetScope::Application, &DeviceInfo::Reset);
  // Reseeds the generator with 0, so the same draws follow each full reset unless InitState is
  // called.
  Register("engine::Random", engine::ResetScope::Application, &Random::Reset);
  Register("engine::Layers", engine::ResetScope::Application, &Layers::Reset);
  Register("engine::Application", engine::ResetScope::Application, &Application::Reset);
  Register("engine::WebRequest", engine::ResetScope::Application, &WebRequest::Reset);

  // --- scenes, prefabs and coroutines ---
  Register("engine::Screen", engine::ResetScope::Application, &Screen::Reset);
  Register("engine::QualitySettings", engine::ResetScope::Application, &QualitySettings::Reset);
  Register("engine::Display", engine::ResetScope::Application, &Display::Reset);
  Register("engine::PlayerPrefs", engine::ResetScope::Application, &PlayerPrefs::Reset);
  Register("engine::GraphicsSettings", engine::ResetScope::Application, &GraphicsSettings::Reset);
  Register("engine::SystemInfo", engine::ResetScope::Application, &SystemInfo::Reset);
  // Forgets all registered builders, so scenes must be registered again before they can be found.
  // It runs ahead of SceneManager, whose reset therefore sees a registry where Find returns
  // nullptr for every name.
  Register("engine::SceneRegistry", engine::ResetScope::Application, &SceneRegistry::Reset);
  Register("engine::SceneManager", engine::ResetScope::Application, &SceneManager::Reset);
  Register("engine::PrefabRegistry", engine::ResetScope::Application, &PrefabRegistry::Reset);

  // --- resources ---
  Register("engine::Resources", engine::ResetScope::Application, &Resources::Reset);
  Register("engine::Addressables", engine::ResetScope::Application, &Addressables::Reset);

  // --- physics ---
  Register("engine::Physics", engine::ResetScope::Application, &Physics::Reset);

  // --- cameras ---
  Register("engine::Camera", engine::ResetScope::Application, &Camera::Reset);

  // --- input devices and UI ---
  Register("engine::InputSystem", engine::ResetScope::Application, &InputSystem::Reset);
  Register("engine::Cursor", engine::ResetScope::Application, &Cursor::Reset);
  Register("engine::ui::EventSystem", engine::ResetScope::Application, &ui::EventSystem::Reset);
  Register("engine::ui::Graphic", engine::ResetScope::Application, &ui::Graphic::Reset);
  Register("engine::ui::Selectable", engine::ResetScope::Application, &ui::Selectable::Reset);
  Register("engine::ui::UiDrawRecord", engine::ResetScope::Application, &ui::UiDrawRecord::Reset);
  Register("engine::ui::UiDrawList", engine::ResetScope::Application, &ui::UiDrawList::Reset);
  // Sprite and Font follow Graphic and Selectable, so those two are reset while sprites and fonts
  // are still in place.
  Register("engine::ui::Sprite", engine::ResetScope::Application, &ui::Sprite::Reset);
  Register("engine::ui::Font", engine::ResetScope::Application, &ui::Font::Reset);

  // --- render pipeline (its dispose still sees live handles and materials) ---
  Register("engine::RenderPipeline", engine::ResetScope::Application, &RenderPipeline::Reset);
  Register("engine::RenderTemporaries", engine::ResetScope::Application, &RenderTemporaries::Reset);
  Register("engine::RTHandles", engine::ResetScope::Application, &RTHandles::Reset);
  Register("engine::RenderLog", engine::ResetScope::Application, &RenderLog::Reset);
  Register("engine::Volume", engine::ResetScope::Application, &Volume::Reset);
  Register("engine::VolumeManager", engine::ResetScope::Application, &VolumeManager::Reset);

  // --- render assets ---
  Register("engine::BoardEffectSurface", engine::ResetScope::Application, &BoardEffectSurface::Reset);
  // Must stay below RenderPipeline, whose dispose would otherwise meet materials that had already
  // been reset.
  Register("engine::Material", engine::ResetScope::Application, &Material::Reset);
  Register("engine::Mesh", engine::ResetScope::Application, &Mesh::Reset);
  Register("engine::AudioClip", engine::ResetScope::Application, &AudioClip::Reset);
  Register("engine::AudioLog", engine::ResetScope::Application, &AudioLog::Reset);
  Register("engine::PlayableAsset", engine::ResetScope::Application, &PlayableAsset::Reset);
  Register("engine::PlayableDirector", engine::ResetScope::Application, &PlayableDirector::Reset);
  Register("engine::RenderTexture", engine::ResetScope::Application, &RenderTexture::Reset);
  Register("engine::Texture2D", engine::ResetScope::Application, &Texture2D::Reset);
  // Follows Material, so shaders are still in place while materials are reset.
  Register("engine::Shader", engine::ResetScope::Application, &Shader::Reset);
  Register("engine::RenderPipelineAsset", engine::ResetScope::Application, &RenderPipelineAsset::Reset);
  Register("engine::Graphics", engine::ResetScope::Application, &Graphics::Reset);
  Register("engine::PostFxSettings", engine::ResetScope::Application, &PostFxSettings::Reset);
  Register("engine::PostFxKit", engine::ResetScope::Application, &PostFxKit::Reset);
  Register("engine::Rigidbody", engine::ResetScope::Application, &Rigidbody::Reset);
  Register("engine::VideoClip", engine::ResetScope::Application, &VideoClip::Reset);
  Register("engine::VideoPlayer", engine::ResetScope::Application, &VideoPlayer::Reset);
  Register("engine::Rigidbody", engine::ResetScope::Application, &Rigidbody::Reset);
  // The last engine entry. Game classes registered afterwards are appended behind it, so in
  // ResetAll their functions run when the engine's statics are already back at their defaults and
  // should not count on earlier engine state.
  Register("engine::ui::VerticalLayoutGroup", engine::ResetScope::Application, &ui::VerticalLayoutGroup::Reset);

}

}  // namespace engine
