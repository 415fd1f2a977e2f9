// Registration of the game's content.
#include "content/register_all.h"

#include "content/board/board_object_prefabs.h"
#include "content/board/map_manager_prefabs.h"
#include "content/board/tile_factory_prefabs.h"
#include "content/board/tile_prefabs.h"
#include "content/boot/boot_scenes.h"
#include "content/hud/hud_scenes.h"
#include "content/core/level_scenes.h"
#include "content/economy/objective_marker_prefabs.h"
#include "content/economy/goal_prefabs.h"
#include "content/economy/score_popup_prefabs.h"
#include "content/editor/editor_scene.h"
#include "content/menus/achievements_ui.h"
#include "content/menus/credits_ui.h"
#include "content/combat/creature_prefabs.h"
#include "content/combat/boost_building_prefabs.h"
#include "content/combat/combat_assets.h"
#include "content/combat/host_prefabs.h"
#include "content/combat/power_tile_prefabs.h"
#include "content/interaction/placement_prefabs.h"
#include "content/presentation/presentation_content.h"
#include "content/presentation/reflections_content.h"
#include "content/presentation/showcase_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_registry.h"
#include "engine/io/resources.h"

namespace content {

// Ties the separate content modules together behind a single call. RegisterAll first points the
// engine's resource loader at the content folder, then runs the registration function of each
// module in turn: prefabs, then presentation and shaders, then scenes. The folder comes from a
// macro, so it is fixed when the program is compiled and not looked up at run time.
std::filesystem::path ContentDirectory() { return TW_CONTENT_DIR; }

void RegisterAll() {
  // The root goes in before any module registers, so that a resource loaded during registration is
  // already looked up in the right folder.
  engine::Resources::SetRoot(ContentDirectory());
  RegisterTilePrefabs();
  RegisterCreaturePrefabs();
  RegisterHostPrefabs();
  RegisterPowerTilePrefabs();
  RegisterBoostBuildingPrefabs();
  RegisterCombatEffectPrefabs();
  RegisterTileFactoryPrefabs();
  RegisterBoardObjectPrefabs();
  RegisterScorePopupPrefabs();
  RegisterObjectiveMarkerPrefabs();
  RegisterGoalPrefabs();
  RegisterPlacementPrefabs();
  RegisterMapManagerPrefabs();
  RegisterPresentationContent();
  RegisterReflectionShaders();
  // Adds only the scene's builder to the registry; none of its objects exist until that builder
  // runs.
  RegisterShowcaseScene();
  RegisterHudScenes();
  RegisterLevelScenes();
  RegisterEditorContent();
  RegisterCreditsAndQuitScenes();
  RegisterAchievementCellPrefab();
  // After the title scene: the boot chain adds the main job's driver to it.
  RegisterBootScenes();
}

}  // namespace content
