// GameManager: the graphics settings a level applies when the pause menu's settings close.
#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera_render_data.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/menus/graphics_settings_panel.h"

namespace gamecore {

void GameManager::ApplyVSyncSetting() {
  if (const UiRoot* root = UiRoot::Instance()) {
    if (engine::GameObject* camera = root->CameraObject.Get()) {
      if (auto* data = camera->GetComponentInChildren<engine::CameraRenderData>(true)) {
        data->SetRenderShadows(GraphicsSettingsPanel::ShadowsEnabled());
      }
    }
  }
  // The vertical sync is stored per device, where the graphics panel writes it.
  std::int32_t count = 1;
  if (SettingsFile* store = SettingsFile::Instance()) {
    const std::string section = GraphicsSettingsPanel::Instance() ? GraphicsSettingsPanel::Instance()->Section
                                                                  : GraphicsSettingsPanel::DeviceSectionName();
    count = store->Settings.GetInt(section, GraphicsSettingsPanel::SettingsKey(GraphicsOption::VerticalSync), 1);
  }
  engine::QualitySettings::SetVSyncCount(std::clamp(count, 0, 1));
}

}  // namespace gamecore
