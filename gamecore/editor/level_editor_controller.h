// LevelEditorController: the layout editor inside a loaded level. Each frame while gameplay is on
// top it finds the cell under the pointer, shows which actions that cell allows and runs the
// first input of its table (palette categories and items, the settings panel, inspecting, the
// side menu, erasing, the export); the selected palette item is held by the placement controller
// as a real tile, tile group or board object, whose commit calls the editor's three hooks.
#pragma once

#include "gamecore/hud/power_info_popup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_instance.h"
#include "engine/coro/coroutine.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/ui/graphic.h"
#include "gamecore/board/hex_cell.h"

namespace gamecore {

class BoardObject;
class CellInspectorPanel;
class EditorPropertyPanel;
class EditorTextEditPanel;
class EditorValueButton;
class HexTile;
class PaletteItemButton;
class RadialChoiceMenu;
class RadialChoiceRow;

// Problem bits of LevelEditorController::CheckLevel; 0 = no problem.
struct LevelProblem {
  static constexpr std::int32_t NoKind2Fit = 0x1;
  static constexpr std::int32_t NoKind3Fit = 0x2;
  static constexpr std::int32_t NoBoostBuilding = 0x4;
  static constexpr std::int32_t NoTitle = 0x8;
  static constexpr std::int32_t BonusNeedsSixParts = 0x10;
  static constexpr std::int32_t NoThumbnail = 0x20;
  static constexpr std::int32_t NoStartTile = 0x40;
  static constexpr std::int32_t NoOpenAttachment = 0x100;
  static constexpr std::int32_t AttachmentPairUnmatched = 0x200;
  static constexpr std::int32_t BoostInPlayMode1 = 0x400;
  static constexpr std::int32_t AttachmentInPlayMode1 = 0x800;
};

class LevelEditorController : public engine::Component {
 public:
  // --- scene references, in declared order ---
  engine::Ref<engine::GameObject> hudGroupA;  // hidden while a panel or the side menu is open
  std::vector<engine::Ref<EditorValueButton>> categoryTabs;
  engine::Ref<engine::GameObject> gamepadHintA;
  engine::Ref<engine::GameObject> gamepadHintB;
  engine::Ref<engine::GameObject> hudGroupB;
  engine::Ref<engine::ui::Image> settingsPromptIcon;
  std::vector<engine::Ref<engine::GameObject>> itemPanels;  // index = category
  engine::Ref<engine::GameObject> levelSettingsPanel;
  engine::Ref<RadialChoiceMenu> radialMenu;
  engine::Ref<CellInspectorPanel> cellInspector;
  engine::Ref<EditorPropertyPanel> propertyPanel;
  engine::Ref<EditorTextEditPanel> textPanel;
  engine::Ref<engine::GameObject> inspectPrompt;
  engine::Ref<engine::ui::Image> inspectPromptIcon;
  engine::Ref<engine::ui::Text> inspectPromptLabel;
  engine::Ref<engine::GameObject> sideMenuPrompt;
  engine::Ref<engine::ui::Image> sideMenuModifierIcon;
  engine::Ref<engine::ui::Image> sideMenuPromptIcon;
  engine::Ref<engine::ui::Text> captionB;
  engine::Ref<engine::GameObject> erasePrompt;
  engine::Ref<engine::ui::Image> erasePromptIcon;
  engine::Ref<engine::ui::Text> captionA;
  // One per object item, in the item order 0, 1, 2, 4, 5, 3, 6, 401 to 410, 400, 500 to 505.
  std::array<engine::PrefabRef, 24> objectPrefabs{};
  engine::PrefabRef hoverMarkerPrefab;

  // --- state ---
  std::int32_t category = 5;
  std::int32_t selectedItem = 300;
  engine::Ref<engine::GameObject> singlePreview;  // the held tile or object; none for the group
  std::vector<engine::Ref<engine::GameObject>> groupPreview;  // the six held group tiles
  std::array<engine::RaycastHit, 1> rayBuffer{};  // its entry stays when a ray misses
  bool dirty = false;
  engine::Ref<HexTile> sideMenuCopy;
  engine::Ref<engine::GameObject> hoverMarker;
  bool hasThumbnail = false;

  // The popup a hovered power opens while the editor is open.
  engine::Ref<PowerInfoPopup> powerInfoPopup;

  // The live editor, or null.
  static LevelEditorController* Instance() { return engine::SceneInstance<LevelEditorController>::Get(); }
  static void Reset() { engine::SceneInstance<LevelEditorController>::Reset(); }

  // --- palette ---
  void PreviousCategory();
  void NextCategory();
  void SelectCategory(std::int32_t value);
  void RefreshCategory();
  void PreviousItem();
  void NextItem();
  void SelectItem(std::int32_t value);
  void RefreshItems();
  static std::int32_t PreviousItemOf(std::int32_t item);
  static std::int32_t NextItemOf(std::int32_t item);

  // --- panels and prompts ---
  void OpenSettingsPanel();
  // Back on the level settings panel (11), the cell inspector (13), the property panel (14) or
  // the text panel (15): that panel's object is switched off.
  void ClosePanelFor(std::int32_t context);
  void HideHud();
  void ShowHud();
  void InspectTile(HexTile* tile);
  void EditObjectText(BoardObject* object);
  void RefreshTexts();
  void RefreshPromptIcons();
  void UpdateHoverMarker(HexCell cell);
  void EnsureHoverMarker();

  // --- dirty flag and thumbnail ---
  void SetDirty() { dirty = true; }
  void ClearDirty() { dirty = false; }
  bool IsDirty() const { return dirty; }
  bool HasThumbnail() const { return hasThumbnail; }
  void OnThumbnailBytes(const std::optional<std::vector<std::uint8_t>>& bytes);
  // The callback the session controller hands to the cloud read of the thumbnail.
  std::function<void(const std::optional<std::vector<std::uint8_t>>&)> ThumbnailReceiver();

  // --- cursor preview and placement hooks ---
  void RebuildCursorPreview(engine::Quaternion rotation);
  engine::GameObject* InstantiateObjectPreview(engine::PrefabRef prefab);
  engine::GameObject* InstantiateGroupTile(engine::PrefabRef prefab, int x, int y);
  void ReplaceCellObject(HexTile* tile);
  void PlaceDroppedGroup(const std::vector<engine::Ref<HexTile>>& tiles);
  void SnapToHexGrid(BoardObject* object);
  engine::Coroutine RefreshPaletteLater(engine::Quaternion rotation);
  // The prefab of an object item; invalid for an id that is not one.
  engine::PrefabRef ObjectPrefabFor(std::int32_t item) const;

  // --- side kinds ---
  void OpenSideMenu(HexTile* tile);
  void CycleSideKind(HexTile* tile, RadialChoiceRow& row, int side);
  static void ApplySideKind(HexTile* tile, int side, int kind);
  void OnSideMenuClosed();
  static int NextSideKind(int kind);
  static bool IsCyclableSideKind(int kind);
  static std::string SideCaption(int kind);

  // --- the cell's actions, erase and the level check ---
  static bool CanErase(HexTile* tile, BoardObject* object);
  static bool CanEditSides(HexTile* tile);
  static bool HasCellInspector(HexTile* tile);
  static bool CanInspect(HexTile* tile, BoardObject* object);
  static bool HasObject(BoardObject* object);
  void EraseAtCell(HexCell cell);
  static std::int32_t CheckLevel();

  // --- export and thumbnail ---
  void ExportLayout();
  static void CaptureThumbnail(std::function<void(std::vector<std::uint8_t>)> callback);
  static engine::Coroutine ThumbnailRoutine(std::function<void(std::vector<std::uint8_t>)> callback);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RunInputTable(HexCell cell, HexTile* tile, BoardObject* object);
  void RunTail(HexCell cell, HexTile* tile, BoardObject* object, bool turnAllowed);
  void PlayClick();
  void SetGroupHeading(float wanted);
  void StartDeferredRefresh(engine::Quaternion rotation);

  // Bumped by every rebuild: a deferred refresh started before a later rebuild does nothing.
  std::uint64_t previewGeneration_ = 0;
};

}  // namespace gamecore
