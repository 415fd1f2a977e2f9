// The level HUD's builders and the upgrade option groups' contents.
#include "content/hud/level_hud.h"

#include <string>

#include "content/hud/popup_ui.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "gamecore/combat/upgrade_factory.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/hud/board_object_info_popup.h"
#include "gamecore/hud/creature_detail_popup.h"
#include "gamecore/hud/edge_bonus_popup.h"
#include "gamecore/hud/feature_detail_popup.h"
#include "gamecore/hud/held_tile_info_dispatcher.h"
#include "gamecore/hud/hint_panel.h"
#include "gamecore/hud/host_detail_popup.h"
#include "gamecore/hud/hud_names.h"
#include "gamecore/hud/network_info_popup.h"
#include "gamecore/hud/objective_hud_entry.h"
#include "gamecore/hud/score_widget.h"
#include "gamecore/hud/upcoming_tile_strip.h"
#include "gamecore/hud/upgrade_kind_button.h"
#include "gamecore/hud/upgrade_option_entry.h"
#include "gamecore/hud/upgrade_option_group.h"
#include "gamecore/hud/upgrade_path_tint.h"
#include "gamecore/widgets/ui_material_instance.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// A UI element anchored at the window's top-left corner (pivot there too), at (x, -y) below it.
GameObject* Element(const std::string& name, GameObject* parent, float x = 0.0f, float y = 0.0f, float w = 100.0f,
                    float h = 30.0f) {
  // Callers give y downwards from the parent's top edge and it is negated here, because anchored
  // positions grow upwards. The redraw button's y of 980 becomes -980, and with a height of 80 it
  // ends at 1060, inside the 1080 units of the HUD.
  GameObject* object = GameObject::Create(name, parent);
  auto* rect = object->AddComponent<engine::ui::RectTransform>();
  // Both anchors sit on the same point, so the size delta is the element's real size. With anchors
  // apart it would be added to the stretch between them, and the widths and heights given by the
  // callers would no longer hold.
  rect->SetAnchorMin({0.0f, 1.0f});
  rect->SetAnchorMax({0.0f, 1.0f});
  rect->SetPivot({0.0f, 1.0f});
  rect->SetAnchoredPosition({x, -y});
  rect->SetSizeDelta({w, h});
  return object;
}

// Returns the component rather than its object, so that a caller can store it straight into a
// field. The text itself is left unset here.
engine::ui::Text* TextAt(const std::string& name, GameObject* parent, float x = 0.0f, float y = 0.0f, float w = 200.0f,
                         float h = 30.0f) {
  return Element(name, parent, x, y, w, h)->AddComponent<engine::ui::Text>();
}

// The default of 40 by 40 is the size of the prompt glyphs. No sprite is set, so a caller that
// wants a fixed picture sets it on the returned image.
engine::ui::Image* ImageAt(const std::string& name, GameObject* parent, float x = 0.0f, float y = 0.0f, float w = 40.0f,
                           float h = 40.0f) {
  return Element(name, parent, x, y, w, h)->AddComponent<engine::ui::Image>();
}

engine::ui::Sprite* HudSprite(const std::string& name) { return engine::ui::Sprite::Create("hud/" + name); }

// The three arrays run in parallel and their order is also the index in hud.SpeedButtons: 0 pause,
// 1 normal, 2 double. A change of order has to be made in all of them, or a button gets the
// sprites of another speed. In each sprite pair, index 0 is the off picture and index 1 the on
// picture.
void BuildSpeedButtons(gamecore::GameHud& hud, GameObject* parent) {
  const char* names[3] = {"Pause", "Normal Speed", "Double Speed"};
  const char* sprites[3] = {"pause", "normal", "double"};
  std::array<engine::Ref<engine::ui::Sprite>, 2>* sets[3] = {&hud.PauseSprites, &hud.NormalSpeedSprites,
                                                              &hud.DoubleSpeedSprites};
  for (int i = 0; i < 3; ++i) {
    // The buttons start at x 1600, 1700 and 1800. At 80 wide they leave gaps of 20, and the last
    // ends at 1880.
    engine::ui::Image* image = ImageAt(names[i], parent, 1600.0f + 100.0f * static_cast<float>(i), 20.0f, 80.0f, 80.0f);
    image->GetGameObject().AddComponent<engine::ui::Button>();
    hud.SpeedButtons[static_cast<std::size_t>(i)] = image;
    (*sets[i])[0] = HudSprite(std::string("speed/") + sprites[i] + "_off");
    (*sets[i])[1] = HudSprite(std::string("speed/") + sprites[i] + "_on");
  }
}

// The object is switched off before the widget is added, so the widget does not sit on an active
// object while its fields are still empty. The HUD and the widget share one score text, so a write
// through either shows in the same place.
void BuildScore(gamecore::GameHud& hud, GameObject* parent) {
  GameObject* object = Element("Score", parent, 800.0f, 20.0f, 300.0f, 80.0f);
  object->SetActive(false);  // the score ledger shows it
  auto* widget = object->AddComponent<gamecore::ScoreWidget>();
  widget->scoreText = TextAt("Score Text", object);
  widget->rankText = TextAt("Rank", object, 0.0f, 40.0f);
  widget->fillImage = ImageAt("Fill", object, 0.0f, 70.0f, 300.0f, 10.0f);
  // 280 plus a width of 20 puts the marker's right edge at 300, the right end of the fill bar.
  widget->bestMarker = Element("Best", object, 280.0f, 0.0f, 20.0f, 20.0f);
  hud.ScoreWidget = widget;
  hud.ScoreText = widget->scoreText;
}

// Hidden before the panel component is added, as in BuildScore. The texts keep a margin of 20 on
// both sides (20 + 460 = 480 of 500), and the two glyphs fill the last 40 units of the height,
// from 160 to 200.
void BuildHintPanel(gamecore::GameHud& hud, GameObject* parent) {
  GameObject* object = Element("Hint Panel", parent, 1300.0f, 200.0f, 500.0f, 200.0f);
  object->SetActive(false);
  ImageAt("Backdrop", object, 0.0f, 0.0f, 500.0f, 200.0f)->SetSprite(HudSprite("hint_backdrop"));
  auto* panel = object->AddComponent<gamecore::HintPanel>();
  panel->TitleText = TextAt("Title", object, 20.0f, 20.0f, 460.0f, 40.0f);
  panel->BodyText = TextAt("Text", object, 20.0f, 60.0f, 460.0f, 100.0f);
  panel->HelpGlyph = ImageAt("Help Glyph", object, 20.0f, 160.0f);
  panel->HelpPadGlyph = ImageAt("Help Pad Glyph", object, 70.0f, 160.0f);
  hud.HintPanel = panel;
}

// Label, count and glyphs are children of the button object, so they move and hide with it. Their
// positions are therefore relative to the button, not to the HUD.
void BuildRedraw(gamecore::GameHud& hud, GameObject* parent) {
  engine::ui::Image* button = ImageAt("Redraw Button", parent, 20.0f, 980.0f, 260.0f, 80.0f);
  button->SetSprite(HudSprite("redraw"));
  button->GetGameObject().AddComponent<engine::ui::Button>();
  GameObject* redraw = &button->GetGameObject();
  hud.RedrawButton = redraw;
  hud.FixedLabel3 = TextAt("Label", redraw, 10.0f, 0.0f, 150.0f, 40.0f);
  hud.RedrawCountText = TextAt("Count", redraw, 170.0f, 0.0f, 80.0f, 40.0f);
  hud.RedrawGlyph = ImageAt("Glyph", redraw, 10.0f, 40.0f);
  // The plus sign and the pad glyph share a group of their own, so the HUD can switch the pair
  // with one call on RedrawPadGroup and leave the other glyph as it is.
  GameObject* pad = Element("Pad Group", redraw, 60.0f, 40.0f, 100.0f, 40.0f);
  TextAt("Plus", pad, 0.0f, 0.0f, 20.0f, 40.0f)->SetText("+");
  hud.RedrawPadGlyph = ImageAt("Pad Glyph", pad, 20.0f, 0.0f);
  hud.RedrawPadGroup = pad;
}

// Takes no HUD, as no HUD field refers to the prompts; they are found by kHeldTilePromptsName, so
// that name must stay on this object. The four glyphs stand 50 apart, which leaves 10 between
// them.
void BuildHeldTilePrompts(GameObject* parent) {
  GameObject* object = Element(kHeldTilePromptsName, parent, 20.0f, 880.0f, 300.0f, 60.0f);
  auto* prompts = object->AddComponent<gamecore::HeldTileInfoDispatcher>();
  prompts->RotateLeftGlyph = ImageAt("Rotate Left", object, 0.0f);
  prompts->RotateRightGlyph = ImageAt("Rotate Right", object, 50.0f);
  prompts->WheelGlyph = ImageAt("Wheel", object, 100.0f);
  prompts->InfoGlyph = ImageAt("Info", object, 150.0f);
}

void BuildStrip(GameObject* parent) {
  // World objects far off the board, drawn by their own camera on the preview layer.
  GameObject* object = GameObject::Create("Upcoming Tiles", parent);
  // The strip and its slots are plain objects without a rect transform, since they hold world
  // objects and not UI. They still hang under the HUD's object and so belong to its hierarchy.
  auto* strip = object->AddComponent<gamecore::UpcomingTileStrip>();
  // Has to agree with the number of slots the loop below creates.
  strip->VisibleCount = 3;
  for (int i = 0; i < 3; ++i) {
    GameObject* slot = GameObject::Create("Slot " + std::to_string(i + 1), object);
    // The slots stand at x 5000, 5002 and 5004. The camera below is placed at 5002, over the
    // middle one, so a change of spacing or count needs a new camera position too.
    slot->GetTransform().SetPosition({5000.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f});
    slot->SetLayer(kTilePreviewLayer);
    strip->Slots.emplace_back(slot);
  }
  GameObject* camera = GameObject::Create(kTilePreviewCameraName, object);
  camera->SetLayer(kTilePreviewLayer);
  // The camera is as far above the slots (6) as it is in front of them (-6), so a downward tilt of
  // 45 degrees aims it at the middle slot. Height, depth and angle have to change together.
  camera->GetTransform().SetPosition({5002.0f, 6.0f, -6.0f});
  camera->GetTransform().SetEulerAngles({45.0f, 0.0f, 0.0f});
  camera->AddComponent<engine::Camera>()->fieldOfView = 30.0f;
}

// Panel and button are linked both ways: the button keeps its panel, and the panel lists the
// button in KindButtons. That list follows the order of the array, so its index is not the kind:
// index 0 is kind 12 and index 1 is kind 0.
void BuildKindButtons(gamecore::UpgradeSelectionPanel& panel, GameObject* parent) {
  // The gated kind first: it is selected on opening, so the upgrade tutorial's markers point at
  // the others until one of them is chosen.
  const std::int32_t kinds[] = {12, 0, 1, 2, 3, 4, 5, 6, 7};
  float x = 20.0f;
  for (const std::int32_t kind : kinds) {
    GameObject* object = Element("Kind " + std::to_string(kind), parent, x, 20.0f, 80.0f, 80.0f);
    // A step of 90 for a width of 80 puts the nine buttons at x 20 to 740. The last ends at 820,
    // within the panel's 1000.
    x += 90.0f;
    object->AddComponent<engine::ui::Button>();
    auto* button = object->AddComponent<gamecore::UpgradeKindButton>();
    button->Kind = kind;
    button->Icon = object->AddComponent<engine::ui::Image>();
    // The negative y lifts the marker above the button: Element turns -40 into +40, so its bottom
    // edge meets the button's top. An x of 20 centres its 40 units on the button's 80.
    GameObject* marker = Element("Marker", object, 20.0f, -40.0f, 40.0f, 40.0f);
    marker->SetActive(false);
    button->Marker = marker;
    button->Panel = &panel;
    panel.KindButtons.emplace_back(button);
  }
}

// Builds one hidden group for each entry of UpgradeGroupContents, in that order, which differs
// from the button order: Groups[0] is kind 0, while KindButtons[0] is kind 12. Match a button with
// its group by Kind, not by index. The five sprites are created once and shared by the rows of
// every group.
void BuildGroups(gamecore::UpgradeSelectionPanel& panel, GameObject* parent) {
  engine::ui::Sprite* owned = HudSprite("upgrade/owned");
  engine::ui::Sprite* locked = HudSprite("upgrade/locked");
  engine::ui::Sprite* available = HudSprite("upgrade/available");
  engine::ui::Sprite* ownedIcon = HudSprite("upgrade/owned_icon");
  engine::ui::Sprite* notOwnedIcon = HudSprite("upgrade/not_owned_icon");
  for (const UpgradeGroupContent& content : UpgradeGroupContents()) {
    // The group spans y 120 to 720 in the panel, ending where the line of point counters begins.
    GameObject* object = Element("Group " + std::to_string(content.kind), parent, 20.0f, 120.0f, 900.0f, 600.0f);
    object->SetActive(false);
    auto* group = object->AddComponent<gamecore::UpgradeOptionGroup>();
    group->Kind = content.kind;
    group->Panel = &panel;
    float y = 0.0f;
    for (const std::int32_t id : content.ids) {
      GameObject* row = Element("Upgrade " + std::to_string(id), object, 0.0f, y, 400.0f, 28.0f);
      // Rows are 28 high and 30 apart. The longest list, kind 0 with 20 ids, has its last row at
      // 570, which ends at 598 of the group's 600, so a 21st id would run past the bottom.
      y += 30.0f;
      row->AddComponent<engine::ui::Selectable>();
      auto* entry = row->AddComponent<gamecore::UpgradeOptionEntry>();
      entry->UpgradeId = id;
      entry->Group = group;
      entry->StatusIcon = ImageAt("Status", row, 0.0f, 0.0f, 28.0f, 28.0f);
      entry->OwnedSprite = owned;
      entry->LockedSprite = locked;
      entry->AvailableSprite = available;
      GameObject* mark = Element("Selected", row, 360.0f, 0.0f, 28.0f, 28.0f);
      mark->SetActive(false);
      entry->SelectedMark = mark;
      entry->OwnershipIcon = ImageAt("Ownership", row, 32.0f, 0.0f, 28.0f, 28.0f);
      entry->OwnedIconSprite = ownedIcon;
      entry->NotOwnedIconSprite = notOwnedIcon;
      group->Entries.emplace_back(entry);
    }
    // A tint knows the two upgrades by id and not by row. The required id is not checked against
    // the group's own list, so a prerequisite that belongs to another group still gets a link
    // here.
    for (const auto& [required, next] : content.links) {
      GameObject* link = Element("Link " + std::to_string(required) + "-" + std::to_string(next), object, 440.0f, 0.0f,
                                 4.0f, 30.0f);
      auto* tint = link->AddComponent<gamecore::UpgradePathTint>();
      tint->Graphic = link->AddComponent<engine::ui::Image>();
      tint->RequiredId = required;
      tint->NextId = next;
      group->Tints.emplace_back(tint);
    }
    panel.Groups.emplace_back(group);
  }
}

}  // namespace

// The table is built on the first call and kept for the rest of the program, so the returned
// reference stays valid and later calls do no work. Changes to what PrerequisiteOf answers after
// that first call do not reach the links.
const std::vector<UpgradeGroupContent>& UpgradeGroupContents() {
  static const std::vector<UpgradeGroupContent> contents = [] {
    // Together the lists hold the ids 1 to 58 without a gap or a repeat. List order is the row
    // order on screen, and group order becomes the order of panel.Groups. The links start empty
    // and are filled below.
    std::vector<UpgradeGroupContent> groups = {
        {0, {5, 6, 7, 31, 32, 33, 34, 36, 37, 38, 39, 43, 44, 45, 46, 47, 48, 49, 50, 51}, {}},
        {1, {9, 10, 11, 12, 13, 14, 15}, {}},   // slowing
        {2, {16, 17, 18, 20}, {}},             // corroding
        {3, {1, 2, 3, 4, 8, 19}, {}},          // bouncing launcher shots
        {4, {21, 22, 23, 24, 25}, {}},         // crowds: splash
        {5, {40, 41, 42}, {}},                 // growing damage
        {6, {35}, {}},                         // flagged creatures
        {7, {26, 27, 28, 29, 30}, {}},         // shield breaking
        {12, {52, 53, 54, 55, 56, 57, 58}, {}},
    };
    for (UpgradeGroupContent& group : groups) {
      for (const std::int32_t id : group.ids) {
        // A prerequisite of 0 means there is none, so no link is made; an id adds one link at
        // most. If PrerequisiteOf(7) gave 6, the pair would be (6, 7) and BuildGroups would name
        // its object "Link 6-7".
        if (const std::int32_t required = gamecore::UpgradeFactory::PrerequisiteOf(id); required != 0) {
          group.links.emplace_back(required, id);
        }
      }
    }
    return groups;
  }();
  return contents;
}

// The removal effect has to be registered first, because the row's builder carries a reference to
// it. BuildLevelHud calls this before it looks up the row prefab.
void RegisterLevelHudPrefabs() {
  engine::PrefabRegistry::Register(kObjectiveRemovalEffectPrefab, [] {
    GameObject* effect = GameObject::Create("Objective Removal Effect");
    effect->AddComponent<engine::ui::Image>()->SetSprite(HudSprite("objective_removed"));
    return effect;
  });
  const engine::PrefabRef effect = engine::PrefabRegistry::Find(kObjectiveRemovalEffectPrefab);
  // The reference is captured by value because the builder runs after this function has returned.
  engine::PrefabRegistry::Register(kObjectiveRowPrefab, [effect] {
    GameObject* row = Element("Objective Row", nullptr, 0.0f, 0.0f, 500.0f, 20.0f);
    row->AddComponent<engine::ui::LayoutElement>();
    auto* entry = row->AddComponent<gamecore::ObjectiveHudEntry>();
    entry->HighlightOverlay = ImageAt("Highlight", row, 0.0f, 0.0f, 500.0f, 20.0f);
    entry->DescriptionText = TextAt("Text", row, 30.0f, 0.0f, 470.0f, 20.0f);
    // Both marks take the same square left of the text, which starts at 30. They are stored as
    // objects, so the entry can switch either one as a whole.
    entry->LevelObjectiveMark = &ImageAt("Level Mark", row, 0.0f, 0.0f, 20.0f, 20.0f)->GetGameObject();
    entry->SideObjectiveMark = &ImageAt("Side Mark", row, 0.0f, 0.0f, 20.0f, 20.0f)->GetGameObject();
    entry->RemovalEffectPrefab = effect;
    return row;
  });
  // Pooled; switched off at once when released, so the delay is 0.
  engine::PrefabRegistry::Register(kOffscreenMarkerPrefab, [] {
    GameObject* marker = Element("Offscreen Marker", nullptr, 0.0f, 0.0f, 60.0f, 60.0f);
    // Replaces Element's top-left placing: the anchored position now gives the marker's centre,
    // measured from the parent's bottom-left corner with y upwards. A position of (100, 50) puts
    // the centre 100 to the right of that corner and 50 above it.
    auto* rect = marker->GetComponent<engine::ui::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    marker->AddComponent<engine::ui::Image>()->SetSprite(HudSprite("offscreen_marker"));
    marker->AddComponent<gamecore::DelayedPoolReturn>()->delay = 0.0f;
    return marker;
  }, false);
}

// Also used by the network and host popups, which each get a widget of their own. The two fills
// share one rectangle so that they can be compared on one bar, and the two amount texts share
// another.
gamecore::GoalStatusWidget* BuildGoalStatusWidget(GameObject* parent) {
  GameObject* object = Element("GoalStatus", parent, 0.0f, 0.0f, 120.0f, 60.0f);
  auto* widget = object->AddComponent<gamecore::GoalStatusWidget>();
  widget->ProgressFill = ImageAt("Progress", object, 0.0f, 50.0f, 120.0f, 10.0f);
  widget->PreviewFill = ImageAt("Preview", object, 0.0f, 50.0f, 120.0f, 10.0f);
  engine::ui::Image* icon = ImageAt("Icon", object);
  // The material is set before UIMaterialInstance is added to the same object, so it is already in
  // place for whatever that component reads.
  icon->SetMaterial(engine::Material::Create("GoalIcon"));
  widget->Icon = icon;
  widget->StateMaterials.emplace_back(icon->GetGameObject().AddComponent<gamecore::UIMaterialInstance>());
  widget->AmountText = TextAt("Amount", object, 50.0f, 0.0f, 70.0f, 40.0f);
  widget->AmountSuffixText = TextAt("Amount Left", object, 50.0f, 0.0f, 70.0f, 40.0f);
  widget->CompletedSprite = HudSprite("goal/completed");
  widget->FailedSprite = HudSprite("goal/failed");
  return widget;
}

// Hidden before the panel component is added, so the panel's buttons, texts and groups are in
// place before it can be shown. Rows end at x 420 (20 + 400), which leaves the column from 500 on
// for the name and description of an upgrade.
gamecore::UpgradeSelectionPanel* BuildUpgradePanel(GameObject* parent) {
  GameObject* object = Element("Upgrade Panel", parent, 400.0f, 150.0f, 1000.0f, 800.0f);
  object->SetActive(false);
  auto* panel = object->AddComponent<gamecore::UpgradeSelectionPanel>();
  BuildKindButtons(*panel, object);
  panel->KindDescriptionText = TextAt("Kind Description", object, 20.0f, 110.0f, 900.0f, 40.0f);
  panel->LabelA = TextAt("Host Points Label", object, 20.0f, 720.0f);
  panel->HostPointsText = TextAt("Host Points", object, 230.0f, 720.0f, 60.0f);
  panel->LabelB = TextAt("Pool Points Label", object, 320.0f, 720.0f);
  panel->PoolPointsText = TextAt("Pool Points", object, 530.0f, 720.0f, 60.0f);
  panel->UpgradeNameText = TextAt("Upgrade Name", object, 500.0f, 160.0f, 480.0f, 40.0f);
  panel->UpgradeDescriptionText = TextAt("Upgrade Description", object, 500.0f, 200.0f, 480.0f, 300.0f);
  panel->ApplyLabel = TextAt("Apply", object, 700.0f, 720.0f, 200.0f, 40.0f);
  panel->ConfirmGlyph = ImageAt("Confirm Glyph", object, 900.0f, 720.0f);
  BuildGroups(*panel, object);
  return panel;
}

// Registers the prefabs, then fills the HUD piece by piece under one canvas object. The build
// scope lasts until the return, so a field the HUD needs on waking has to be set in here and not
// by the caller afterwards.
gamecore::GameHud* BuildLevelHud(GameObject* parent) {
  RegisterLevelHudPrefabs();
  engine::Runtime::BuildScope build;  // the HUD wakes once every field is set
  GameObject* object = Element("HUD", parent, 0.0f, 0.0f, 1920.0f, 1080.0f);
  object->AddComponent<engine::ui::Canvas>();
  auto* hud = object->AddComponent<gamecore::GameHud>();
  hud->FixedLabel1 = TextAt("Round Label", object, 20.0f, 20.0f);
  hud->RoundText = TextAt("Round", object, 230.0f, 20.0f, 80.0f);
  // The bar runs under both label and number: the label starts at 20 and the number ends at 310,
  // which gives the width of 290.
  hud->RoundFill = ImageAt("Round Fill", object, 20.0f, 55.0f, 290.0f, 10.0f);
  hud->LivesText = TextAt("Lives", object, 330.0f, 20.0f, 80.0f);
  hud->LivesFill = ImageAt("Lives Fill", object, 330.0f, 55.0f, 200.0f, 10.0f);
  BuildScore(*hud, object);
  BuildSpeedButtons(*hud, object);
  hud->FixedLabel2 = TextAt("Objectives Label", object, 20.0f, 120.0f);
  // Left empty here; its rows are copies of the row prefab, which is as wide as this panel.
  hud->ObjectivesPanel = Element("Objectives", object, 20.0f, 160.0f, 500.0f, 400.0f);
  hud->ObjectiveRowPrefab = engine::PrefabRegistry::Find(kObjectiveRowPrefab);
  BuildHintPanel(*hud, object);
  hud->HelpBookGlyph = ImageAt("Help Book Glyph", object, 1820.0f, 120.0f);
  hud->HelpBookPadGlyph = ImageAt("Help Book Pad Glyph", object, 1870.0f, 120.0f);
  hud->UpgradePanel = BuildUpgradePanel(object);
  BuildInfoPopups(hud, object);
  engine::ui::Image* capture = ImageAt("Capture Button", object, 1820.0f, 980.0f, 80.0f, 80.0f);
  capture->GetGameObject().AddComponent<engine::ui::Button>();
  capture->GetGameObject().SetActive(false);  // the session controller shows it where allowed
  hud->CaptureButton = &capture->GetGameObject();
  hud->CaptureGlyph = ImageAt("Glyph", &capture->GetGameObject(), 20.0f, 20.0f);
  BuildRedraw(*hud, object);
  // These last two get just the parent, since the HUD keeps no field for the prompts or the strip.
  BuildHeldTilePrompts(object);
  BuildStrip(object);
  return hud;
}

}  // namespace content
