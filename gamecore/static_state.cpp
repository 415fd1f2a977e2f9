// The game's static state, listed once in dependency order (foundation first).
#include "gamecore/static_state.h"

#include "engine/core/static_reset.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/placement_fit_index.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/proximity_event_trigger.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/economy/unlock_tracker.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/board/tile_feature.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/combat/tile_power_base.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/event_sequence_player.h"
#include "gamecore/hud/how_to_play_book.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/hud/upcoming_tile_strip.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/hud/level_complete_screen.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/data_tables.h"
#include "gamecore/core/dev_console.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/bootstrapper.h"
#include "gamecore/core/modal_mode_switch.h"
#include "gamecore/core/prefab_holder.h"
#include "gamecore/menus/pause_menu.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/combat/creature.h"
#include "gamecore/combat/hit_point_modifier.h"
#include "gamecore/combat/mark_effect.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/filtering_log_handler.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/http_requests.h"
#include "gamecore/foundation/int_string_cache.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/number_culture.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/foundation/thread_dispatcher.h"
#include "gamecore/foundation/undo_history.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/input/input_links.h"
#include "gamecore/input/gamepad_navigator.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/platform/keel_identity.h"
#include "gamecore/platform/keel_native.h"
#include "gamecore/input/software_cursor.h"
#include "gamecore/input/virtual_pointer_input.h"
#include "gamecore/input/input_state.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/interaction/pointer_controller.h"
#include "gamecore/interaction/selection_slots.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/hud/help_context_marker.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "gamecore/hud/cursor_manager.h"
#include "gamecore/hud/widgets/exclusive_quill_panel.h"
#include "gamecore/hud/widgets/localized_string.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/credits_screen.h"
#include "gamecore/menus/achievement_grid_panel.h"
#include "gamecore/menus/graphics_settings_panel.h"
#include "gamecore/menus/render_pipeline_settings_accessor.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/presentation/camera_rig.h"
#include "gamecore/presentation/layer_setup.h"
#include "gamecore/presentation/marker_base.h"
#include "gamecore/presentation/render_effect_driver.h"
#include "gamecore/presentation/sfx_pool.h"
#include "gamecore/presentation/reflections/reflection_surface.h"
#include "gamecore/presentation/reflections/reflections_renderer_feature.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/steam_platform.h"
#include "gamecore/hud/confirm_panel.h"
#include "gamecore/menus/audio_settings_panel.h"
#include "gamecore/hud/menu_actions.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/notice_feed.h"
#include "gamecore/hud/idle_timeout.h"
#include "gamecore/menus/registered_ui_refresher.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_address.h"
#include "gamecore/platform/leaderboard_service.h"
#include "gamecore/platform/session_reporter.h"
#include "gamecore/platform/text_submit_dialog.h"
#include "sdk/playfab/playfab.h"
#include "gamecore/widgets/language_font_provider.h"
#include "gamecore/widgets/source_platform_icons.h"
#include "gamecore/widgets/step_progress_bar.h"
#include "gamecore/widgets/version_label.h"
#include "gamecore/platform/platform_wiring.h"

namespace gamecore {

// Builds the game's part of the engine's reset list in one straight run. Each entry pairs a name
// and a scope with the address of the function that puts a class's static state back. The blocks
// go from foundation through input, widgets, platform, core, board and combat to interaction and
// the interface, so that a class comes after what it builds on. Level scope appears only in the
// board and combat blocks; everything else is at Application scope. A class that gains static
// state needs an entry here, placed below the classes it depends on.
void RegisterStaticState() {
  using engine::ResetScope;
  using engine::StaticReset;

  // --- foundation ---
  StaticReset::Register("gamecore::XorShiftRandom", ResetScope::Application, &XorShiftRandom::Reset);
  // The name is plain text and nothing ties it to the function beside it. The compiler catches a
  // renamed class in the pointer but not in the string, so both have to be edited together.
  StaticReset::Register("gamecore::CollectionExtensions", ResetScope::Application,
                        &CollectionExtensions::Reset);
  // Registered at Application scope, like the whole foundation block. Code that needs an empty
  // undo history at a level change can't count on a Level entry for it.
  StaticReset::Register("gamecore::UndoHistory", ResetScope::Application, &UndoHistory::Reset);
  StaticReset::Register("gamecore::SettingsFile", ResetScope::Application, &SettingsFile::Reset);
  StaticReset::Register("gamecore::ThreadDispatcher", ResetScope::Application, &ThreadDispatcher::Reset);
  StaticReset::Register("gamecore::CoroutineRunner", ResetScope::Application, &CoroutineRunner::Reset);
  StaticReset::Register("gamecore::HttpRequests", ResetScope::Application, &HttpRequests::Reset);
  StaticReset::Register("gamecore::Localization", ResetScope::Application, &Localization::Reset);
  StaticReset::Register("gamecore::NumberCulture", ResetScope::Application, &NumberCulture::Reset);
  StaticReset::Register("gamecore::GlobalEvents", ResetScope::Application, &GlobalEvents::Reset);
  StaticReset::Register("gamecore::IntStringCache", ResetScope::Application, &IntStringCache::Reset);
  // Has to stay above PlatformWiring::Install in the platform block. Install makes the platform
  // facade answer the helper questions again, and a helper reset that ran after it could undo
  // that.
  StaticReset::Register("gamecore::CoreHelpers", ResetScope::Application, &CoreHelpers::Reset);
  StaticReset::Register("gamecore::FilteringLogHandler", ResetScope::Application, &FilteringLogHandler::Reset);


  // --- input ---
  StaticReset::Register("gamecore::InputLinks", ResetScope::Application, &InputLinks::Reset);
  // The order inside this block counts too: InputLinks is registered first, ahead of the state,
  // mode and device classes that follow it.
  StaticReset::Register("gamecore::InputState", ResetScope::Application, &InputState::Reset);
  StaticReset::Register("gamecore::InputMode", ResetScope::Application, &InputMode::Reset);
  StaticReset::Register("gamecore::InputIconLibrary", ResetScope::Application, &InputIconLibrary::Reset);
  StaticReset::Register("gamecore::SoftwareCursor", ResetScope::Application, &SoftwareCursor::Reset);
  StaticReset::Register("gamecore::VirtualPointerInput", ResetScope::Application, &VirtualPointerInput::Reset);
  StaticReset::Register("gamecore::GamepadNavigator", ResetScope::Application, &GamepadNavigator::Reset);
  // Last of the input resets. A new input class with static state belongs in this block and not
  // further down, because the wiring step in the platform block has to come after the input
  // resets.
  StaticReset::Register("gamecore::OnScreenKeyboard", ResetScope::Application, &OnScreenKeyboard::Reset);

  // --- widgets ---
  StaticReset::Register("gamecore::LanguageFontProvider", ResetScope::Application, &LanguageFontProvider::Reset);
  // This block holds the classes from gamecore/widgets. LocalizedString and ExclusiveQuillPanel
  // come from hud/widgets and are registered with the presentation and menu classes instead.
  StaticReset::Register("gamecore::VersionLabel", ResetScope::Application, &VersionLabel::Reset);
  StaticReset::Register("gamecore::StepProgressBar", ResetScope::Application, &StepProgressBar::Reset);
  StaticReset::Register("gamecore::SourcePlatformIcons", ResetScope::Application, &SourcePlatformIcons::Reset);

  // --- platform ---
  StaticReset::Register("gamecore::PlatformServices", ResetScope::Application, &PlatformServices::Reset);
  // After the seams' own resets: the facade answers the input and helper questions again.
  StaticReset::Register("gamecore::PlatformWiring", ResetScope::Application, &PlatformWiring::Install);
  // From here to the end of the block the resets come after the wiring has been installed. None of
  // them may clear what Install has set, or the facade would stay unhooked until the next
  // Application reset.
  StaticReset::Register("gamecore::SteamPlatform", ResetScope::Application, &SteamPlatform::Reset);
  StaticReset::Register("gamecore::KeelNative", ResetScope::Application, &KeelNative::Reset);
  StaticReset::Register("gamecore::KeelIdentity", ResetScope::Application, &KeelIdentity::Reset);
  StaticReset::Register("gamecore::GameServerAddress", ResetScope::Application, &GameServerAddress::Reset);
  // The function is named ResetStatic here, not Reset. The same holds for TileDeck, while
  // ScoreLedger has ResetStatics, BoostBuilding also has ResetGlobalMultiplier and PlatformWiring
  // has Install; a search for Reset as a whole word misses these entries.
  StaticReset::Register("gamecore::ConnectionLostNotice", ResetScope::Application,
                        &ConnectionLostNotice::ResetStatic);
  StaticReset::Register("gamecore::AchievementManager", ResetScope::Application, &AchievementManager::Reset);
  StaticReset::Register("gamecore::BackendSession", ResetScope::Application, &BackendSession::Reset);
  StaticReset::Register("gamecore::AccountService", ResetScope::Application, &AccountService::Reset);
  StaticReset::Register("gamecore::LeaderboardService", ResetScope::Application, &LeaderboardService::Reset);
  // The only entry for a class outside the gamecore namespace, which is why its name starts
  // differently. It stands among the platform classes, after the session, account and leaderboard
  // entries.
  StaticReset::Register("playfab::Service", ResetScope::Application, &playfab::Service::Reset);
  StaticReset::Register("gamecore::SessionReporter", ResetScope::Application, &SessionReporter::Reset);
  StaticReset::Register("gamecore::TextSubmitDialog", ResetScope::Application, &TextSubmitDialog::Reset);


  // --- core ---
  StaticReset::Register("gamecore::GameClock", ResetScope::Application, &GameClock::Reset);
  // The core block, from GameClock to DataTables, is entirely at Application scope. Moving one of
  // these entries to Level scope would change when its state is lost, even if its place in the
  // list stayed the same.
  StaticReset::Register("gamecore::GameplayEventHub", ResetScope::Application, &GameplayEventHub::Reset);
  StaticReset::Register("gamecore::PrefabPool", ResetScope::Application, &PrefabPool::Reset);
  StaticReset::Register("gamecore::AssetReferenceHub", ResetScope::Application, &AssetReferenceHub::Reset);
  StaticReset::Register("gamecore::ProgressStore", ResetScope::Application, &ProgressStore::Reset);
  StaticReset::Register("gamecore::GameManager", ResetScope::Application, &GameManager::Reset);
  StaticReset::Register("gamecore::Bootstrapper", ResetScope::Application, &Bootstrapper::Reset);
  StaticReset::Register("gamecore::DevConsole", ResetScope::Application, &DevConsole::Reset);
  StaticReset::Register("gamecore::LevelStore", ResetScope::Application, &LevelStore::Reset);
  // Despite dealing with a session by name, this entry has Application scope, so it does not
  // belong to the group that is reset with a level.
  StaticReset::Register("gamecore::SessionController", ResetScope::Application, &SessionController::Reset);
  StaticReset::Register("gamecore::ModalModeSwitch", ResetScope::Application, &ModalModeSwitch::Reset);
  StaticReset::Register("gamecore::EventSequencePlayer", ResetScope::Application, &EventSequencePlayer::Reset);
  StaticReset::Register("gamecore::PrefabHolder", ResetScope::Application, &PrefabHolder::Reset);
  StaticReset::Register("gamecore::DataTables", ResetScope::Application, &DataTables::Reset);

  // --- board ---
  StaticReset::Register("gamecore::HexGridRegistry", ResetScope::Application, &HexGridRegistry::Reset);
  // The first Level entry in the list. The scope is chosen class by class and not by block:
  // HexGridRegistry directly above is at Application scope, and both kinds alternate from here to
  // the end of the board block.
  StaticReset::Register("gamecore::HexTile", ResetScope::Level, &HexTile::Reset);
  // Its header lies in the presentation folder, yet it is registered here at Level scope, among
  // the board classes and well ahead of the presentation block.
  StaticReset::Register("gamecore::RenderEffectDriver", ResetScope::Level, &RenderEffectDriver::Reset);
  StaticReset::Register("gamecore::BoardObjectGroup", ResetScope::Level, &BoardObjectGroup::Reset);
  StaticReset::Register("gamecore::MapManager", ResetScope::Application, &MapManager::Reset);
  StaticReset::Register("gamecore::ProximityEventTrigger", ResetScope::Application, &ProximityEventTrigger::Reset);
  // Covers the statics of the marker base class. A derived marker such as TileMarker that gains
  // static data of its own needs either an entry here or a line in the base's Reset.
  StaticReset::Register("gamecore::MarkerBase", ResetScope::Application, &MarkerBase::Reset);
  StaticReset::Register("gamecore::TileFeature", ResetScope::Level, &TileFeature::Reset);
  StaticReset::Register("gamecore::PlacementFitIndex", ResetScope::Application, &PlacementFitIndex::Reset);
  // Only static state can be put back this way, since the list holds a bare function address and
  // no object to call it on.
  StaticReset::Register("gamecore::TileDeck", ResetScope::Application, &TileDeck::ResetStatic);
  // The board block also takes in classes from the economy, combat, hud and menus folders. A block
  // heading marks a position in the order, not the folder a class comes from.
  StaticReset::Register("gamecore::ObjectiveRegistry", ResetScope::Level, &ObjectiveRegistry::Reset);
  StaticReset::Register("gamecore::ScoreLedger", ResetScope::Level, &ScoreLedger::ResetStatics);
  StaticReset::Register("gamecore::TilePowerBase", ResetScope::Level, &TilePowerBase::Reset);
  StaticReset::Register("gamecore::UpgradeHost", ResetScope::Level, &UpgradeHost::Reset);
  // The panel is at Application scope while UpgradeHost just above is at Level scope, so a Level
  // reset covers the host's statics but not the panel's.
  StaticReset::Register("gamecore::UpgradeSelectionPanel", ResetScope::Application, &UpgradeSelectionPanel::Reset);
  StaticReset::Register("gamecore::GoalSlot", ResetScope::Application, &GoalSlot::Reset);
  // ScoringGroup and UnlockTracker are at Level scope although GoalSlot, between them and the
  // other Level entries, is not. Check the scope argument of each line before copying it for a new
  // class.
  StaticReset::Register("gamecore::ScoringGroup", ResetScope::Level, &ScoringGroup::Reset);
  StaticReset::Register("gamecore::UnlockTracker", ResetScope::Level, &UnlockTracker::Reset);
  // BoostBuilding has two entries under the same name. This one puts back the global multiplier at
  // Level scope; the other, in the presentation block, registers Reset at Application scope. The
  // name alone therefore doesn't tell them apart, only the scope and the function do.
  StaticReset::Register("gamecore::BoostBuilding", ResetScope::Level, &BoostBuilding::ResetGlobalMultiplier);
  // From here to AssetRegistry the block holds Application entries only, mostly screens and other
  // interface classes.
  StaticReset::Register("gamecore::InfoPopup", ResetScope::Application, &InfoPopup::Reset);
  StaticReset::Register("gamecore::LevelCompleteScreen", ResetScope::Application, &LevelCompleteScreen::Reset);
  StaticReset::Register("gamecore::GameHud", ResetScope::Application, &GameHud::Reset);
  StaticReset::Register("gamecore::UpcomingTileStrip", ResetScope::Application, &UpcomingTileStrip::Reset);
  StaticReset::Register("gamecore::PauseMenu", ResetScope::Application, &PauseMenu::Reset);
  StaticReset::Register("gamecore::LevelEditorController", ResetScope::Application, &LevelEditorController::Reset);
  StaticReset::Register("gamecore::HowToPlayBook", ResetScope::Application, &HowToPlayBook::Reset);
  StaticReset::Register("gamecore::AssetRegistry", ResetScope::Application, &AssetRegistry::Reset);

  // --- combat ---
  StaticReset::Register("gamecore::HitPointModifier", ResetScope::Level, &HitPointModifier::Reset);
  // Creature and HitPointModifier are the last Level entries in the list. Everything below them is
  // at Application scope.
  StaticReset::Register("gamecore::Creature", ResetScope::Level, &Creature::Reset);
  // Differs in scope from its two neighbours in this block: the statics of MarkEffect are not part
  // of the Level group.
  StaticReset::Register("gamecore::MarkEffect", ResetScope::Application, &MarkEffect::Reset);

  // --- interaction ---
  StaticReset::Register("gamecore::InputContextStack", ResetScope::Application, &InputContextStack::Reset);
  StaticReset::Register("gamecore::KeyBindings", ResetScope::Application, &KeyBindings::Reset);
  StaticReset::Register("gamecore::SelectionSlots", ResetScope::Application, &SelectionSlots::Reset);
  StaticReset::Register("gamecore::PointerController", ResetScope::Application, &PointerController::Reset);
  StaticReset::Register("gamecore::HoverTarget", ResetScope::Application, &HoverTarget::Reset);
  // Registered last in its block, after the pointer, selection and hover entries and after
  // PlacementFitIndex in the board block.
  StaticReset::Register("gamecore::PlacementController", ResetScope::Application, &PlacementController::Reset);

  // --- presentation, interface and menus (their parts that interaction uses) ---
  StaticReset::Register("gamecore::SfxPool", ResetScope::Application, &SfxPool::Reset);
  // Each of the reflection classes has its own entry, down to ReflectionProbeCapture. A further
  // pass with static state needs a line here as well, since registering the feature does not
  // register its passes.
  StaticReset::Register("gamecore::ReflectionsRendererFeature", ResetScope::Application,
                        &ReflectionsRendererFeature::Reset);
  StaticReset::Register("gamecore::ReflectionPass", ResetScope::Application, &ReflectionPass::Reset);
  StaticReset::Register("gamecore::ReflectionDataPass", ResetScope::Application, &ReflectionDataPass::Reset);
  StaticReset::Register("gamecore::ReflectionSettings", ResetScope::Application, &ReflectionSettings::Reset);
  StaticReset::Register("gamecore::ReflectionSurface", ResetScope::Application, &ReflectionSurface::Reset);
  StaticReset::Register("gamecore::ReflectionProbeCapture", ResetScope::Application, &ReflectionProbeCapture::Reset);
  StaticReset::Register("gamecore::LayerSetup", ResetScope::Application, &LayerSetup::Reset);
  StaticReset::Register("gamecore::CameraRig", ResetScope::Application, &CameraRig::Reset);
  // The second BoostBuilding entry, with the full Reset at Application scope. The Level entry in
  // the board block handles the multiplier alone, so removing either one leaves a reset undone.
  StaticReset::Register("gamecore::BoostBuilding", ResetScope::Application, &BoostBuilding::Reset);
  // Stands ahead of the panels, menus and dialogs registered below it.
  StaticReset::Register("gamecore::UiRoot", ResetScope::Application, &UiRoot::Reset);
  StaticReset::Register("gamecore::HelpContextMarker", ResetScope::Application, &HelpContextMarker::Reset);
  StaticReset::Register("gamecore::ControlsSettingsPanel", ResetScope::Application, &ControlsSettingsPanel::Reset);
  // Comes long after Localization, which the foundation block registers, so the text tables are
  // put back before this class.
  StaticReset::Register("gamecore::LocalizedString", ResetScope::Application, &LocalizedString::Reset);
  StaticReset::Register("gamecore::CursorManager", ResetScope::Application, &CursorManager::Reset);
  // Application scope: play never clears the current title tab.
  StaticReset::Register("gamecore::ExclusiveQuillPanel", ResetScope::Application, &ExclusiveQuillPanel::Reset);
  StaticReset::Register("gamecore::GeneralSettingsPanel", ResetScope::Application, &GeneralSettingsPanel::Reset);
  StaticReset::Register("gamecore::FrontEndMenu", ResetScope::Application, &FrontEndMenu::Reset);
  StaticReset::Register("gamecore::GraphicsSettingsPanel", ResetScope::Application, &GraphicsSettingsPanel::Reset);
  StaticReset::Register("gamecore::RenderPipelineSettingsAccessor", ResetScope::Application,
                        &RenderPipelineSettingsAccessor::Reset);
  StaticReset::Register("gamecore::CreditsScreen", ResetScope::Application, &CreditsScreen::Reset);
  // The class registered is the grid's cell, not a panel, although the header included for it is
  // named after the panel.
  StaticReset::Register("gamecore::AchievementGridCell", ResetScope::Application, &AchievementGridCell::Reset);

  // --- hud ---
  StaticReset::Register("gamecore::MessageDialog", ResetScope::Application, &MessageDialog::Reset);
  StaticReset::Register("gamecore::ConfirmPanel", ResetScope::Application, &ConfirmPanel::Reset);
  StaticReset::Register("gamecore::NoticeFeed", ResetScope::Application, &NoticeFeed::Reset);
  StaticReset::Register("gamecore::MenuActions", ResetScope::Application, &MenuActions::Reset);
  StaticReset::Register("gamecore::IdleTimeout", ResetScope::Application, &IdleTimeout::Reset);
  StaticReset::Register("gamecore::RegisteredUiRefresher", ResetScope::Application, &RegisteredUiRefresher::Reset);
  // The end of the list, and so the last of these resets. Appending a new class here is right only
  // when no entry above relies on it; otherwise it belongs further up.
  StaticReset::Register("gamecore::AudioSettingsPanel", ResetScope::Application, &AudioSettingsPanel::Reset);

}

}  // namespace gamecore
