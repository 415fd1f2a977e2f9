// The title scene's menu.
#include "content/editor/editor_scene.h"
#include "content/menus/title_menu.h"
#include "content/menus/achievements_ui.h"
#include "content/menus/settings_panels.h"

#include <string>

#include "content/board/map_manager_prefabs.h"
#include "content/board/tile_deck_bundles.h"
#include "content/board/tile_factory_prefabs.h"
#include "content/combat/combat_assets.h"
#include "content/hud/hud_scenes.h"
#include "content/interaction/placement_prefabs.h"
#include "content/ui_elements.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_registry.h"
#include "engine/io/resources.h"
#include "engine/render/board_effect_surface.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/board/tile_factory.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/hud/widgets/exclusive_quill_panel.h"
#include "gamecore/interaction/placement_controller.h"
#include "gamecore/menus/achievement_grid_panel.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/level_details_panel.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/menus/paged_entry_list_panel.h"
#include "gamecore/menus/remote_entry_row.h"
#include "gamecore/widgets/scroll_indicator.h"

namespace content {
namespace {

using engine::GameObject;

// The vector's order is the order in the row: i = 0 makes "Star 1" and i = 4 makes "Star 5", so an
// index into the result is a star's position counted from zero. Level buttons and details panels
// both take their stars from here, so they have the same five.
std::vector<engine::Ref<engine::ui::Image>> Stars(GameObject* parent) {
  std::vector<engine::Ref<engine::ui::Image>> stars;
  GameObject* row = Child("Stars", parent);
  for (int i = 0; i < 5; ++i) stars.emplace_back(Child("Star " + std::to_string(i + 1), row)->AddComponent<engine::ui::Image>());
  return stars;
}

engine::ui::Sprite* NamedSprite(const std::string& name) { return engine::ui::Sprite::Create(name); }

// Builds one level button and returns its component. The same builder serves the fixed buttons of
// the menu and, with a null parent, the row prefab, so a field added here reaches both. Anyone who
// needs the object itself takes GetGameObject() from the result.
gamecore::LevelButton* BuildLevelButton(const std::string& name, GameObject* parent) {
  GameObject* root = Child(name, parent);
  root->AddComponent<engine::ui::Image>();
  auto* selectable = root->AddComponent<engine::ui::Button>();
  GameObject* thumbnailObject = Child("Thumbnail", root);
  auto* thumbnail = thumbnailObject->AddComponent<engine::ui::Image>();
  auto* button = root->AddComponent<gamecore::LevelButton>();
  button->SelectableControl = selectable;
  button->ThumbnailImage = thumbnail;
  button->Highlight = Child("Highlight", root);
  // The highlight and the badge start switched off. The lock overlay below gets no such call, so
  // nothing here marks the level as unlocked.
  button->Highlight->SetActive(false);
  button->RankText = TextChild("Rank", root);
  button->RatingCountText = TextChild("Ratings", root);
  button->Badge = Child("Badge", root);
  button->Badge->SetActive(false);
  button->LockOverlay = Child("Lock", root);
  button->DefaultThumbnail = NamedSprite("thumbnail/default");
  button->Stars = Stars(root);
  button->EmptyStar = NamedSprite("star/empty");
  button->FullStar = NamedSprite("star/full");
  // The button's own array sets the count, and the id table is read at the same index. Index i
  // must therefore mean the same thumbnail in both, and the table needs at least as many ids as
  // the button has slots.
  for (std::size_t i = 0; i < button->BuiltInThumbnails.size(); ++i) {
    button->BuiltInThumbnails[i] = NamedSprite("thumbnail/" + std::string(gamecore::menu_names::kBuiltInThumbnailIds[i]));
  }
  // A click confirms this very button. Target and listener sit on the same object, so the listener
  // needs no separate clean-up.
  selectable->OnClick().Add(engine::Delegate<void()>::Member<&gamecore::LevelButton::Confirm>(button));
  return button;
}

// Builds the side panel with a level's details. The user page and the level list each get their
// own copy, so changing one panel's contents leaves the other alone.
gamecore::LevelDetailsPanel* BuildDetailsPanel(const std::string& name, GameObject* parent) {
  GameObject* root = Child(name, parent);
  auto* panel = root->AddComponent<gamecore::LevelDetailsPanel>();
  panel->TitleLine = TextChild("Title Line", root);
  panel->NameText = TextChild("Name", root);
  panel->ThumbnailImage = Child("Thumbnail", root)->AddComponent<engine::ui::Image>();
  panel->DescriptionText = TextChild("Description", root);
  panel->FirstLabel = TextChild("First Label", root);
  // Three short score rows, "Entry 1" to "Entry 3". Unlike the rows of BuildResultList they get no
  // own-entry highlight and no owner list, so code shared by both kinds of row has to cope with
  // those two fields being unset.
  for (int i = 0; i < 3; ++i) {
    GameObject* rowObject = Child("Entry " + std::to_string(i + 1), root);
    auto* row = rowObject->AddComponent<gamecore::RemoteEntryRow>();
    row->RankText = TextChild("Rank", rowObject);
    row->NameText = TextChild("Name", rowObject);
    row->ScoreText = TextChild("Score", rowObject);
    row->SourceIcon = Child("Source", rowObject)->AddComponent<engine::ui::Image>();
    panel->Rows.emplace_back(row);
  }
  panel->SecondLabel = TextChild("Second Label", root);
  panel->GapMarker = Child("Gap", root);
  panel->GapMarker->SetActive(false);
  panel->LockOverlay = Child("Lock", root);
  panel->RatingCountText = TextChild("Ratings", root);
  panel->SourceIcon = Child("Source", root)->AddComponent<engine::ui::Image>();
  panel->Stars = Stars(root);
  panel->EmptyStar = NamedSprite("star/empty");
  panel->FullStar = NamedSprite("star/full");
  return panel;
}

// What a level plays with: the board's prefabs, the tile factory, the map manager, the deck and
// the placement controller.
void BuildLevelContent(const char* name) {
  // Everything sits on one root object without a parent; the play and edit scenes differ here just
  // in that object's name. Both asset calls below fill the same registry, so a new asset group
  // belongs beside them.
  GameObject* root = Child(name, nullptr);
  root->AddComponent<engine::BoardEffectSurface>();
  auto* assets = root->AddComponent<gamecore::AssetRegistry>();
  content::AssignPlacementPrefabs(*assets);
  content::AssignCombatAssets(*assets);
  content::ConfigureTileFactory(*root->AddComponent<gamecore::TileFactory>());
  content::ConfigureMapManager(*root->AddComponent<gamecore::MapManager>());
  content::ConfigureTileDeck(*root->AddComponent<gamecore::TileDeck>());
  root->AddComponent<gamecore::PlacementController>();
}

// Creates the object and switches it off before the caller adds anything to it. Children built
// under it later stay out of sight with it until the menu turns it on.
GameObject* Hidden(const std::string& name, GameObject* parent) {
  GameObject* object = Child(name, parent);
  object->SetActive(false);
  return object;
}

// A text of the menu from a fixed key.
void Label(gamecore::FrontEndMenu* menu, GameObject* parent, const char* key) {
  // Only the pair of text and key is recorded; no wording is set here. A text created without
  // going through this list would be missed by whatever walks Labels.
  menu->Labels.push_back({TextChild("Label", parent), key});
}

// A prompt's icon and label inside object.
void Prompt(gamecore::FrontEndMenu* menu, GameObject* object, gamecore::MenuPrompt prompt, const char* key) {
  // The enum value is the slot, so there is room for one icon per prompt: a second call with the
  // same prompt would replace the first icon in the table. The key is passed separately, so
  // callers must pick the enum value and the kPromptKeys index together, as in Edit with
  // kPromptKeys[6], "PromptEdit".
  menu->PromptIcons[static_cast<std::size_t>(prompt)] = ImageChild("Icon", object);
  Label(menu, object, key);
}

// A heading button of a short catalogue row; a click opens that row's full list.
engine::ui::Button* RowHeader(const std::string& name, GameObject* parent, gamecore::FrontEndMenu* menu,
                              void (gamecore::FrontEndMenu::*show)()) {
  GameObject* object = Child(name, parent);
  object->AddComponent<engine::ui::Image>();
  auto* button = object->AddComponent<engine::ui::Button>();
  // The method arrives as a run-time value, so a lambda captures it together with the menu; the
  // Member form used elsewhere takes the method as a template argument. Both are captured by
  // value, which leaves a bare menu pointer in the listener: the menu has to outlive the heading.
  button->OnClick().Add(engine::Delegate<void()>::Lambda([menu, show] { (menu->*show)(); }));
  return button;
}

// Views 2 and 3 of the level list: three short rows under their headings (rating, newest,
// own) and one full list.
void BuildCatalogueViews(gamecore::FrontEndMenu* menu) {
  // Views 2 and 3 are read straight from the menu, so the loop in BuildTitleMenu that creates the
  // view containers has to run first. The row parents made here are left empty; this function adds
  // headings and places for rows, not the rows.
  GameObject* rows = menu->ViewContainers[2].Get();
  GameObject* rating = Child("Top Rated", rows);
  menu->RatingRowHeader = RowHeader("Heading", rating, menu, &gamecore::FrontEndMenu::ShowRatingOrderList);
  menu->RatingRowParent = Child("Rows", rating);
  GameObject* newest = Child("Newest", rows);
  menu->OrderNumberRowHeader = RowHeader("Heading", newest, menu, &gamecore::FrontEndMenu::ShowOrderNumberList);
  menu->OrderNumberRowParent = Child("Rows", newest);
  GameObject* own = Child("My Levels", rows);
  menu->OwnRowHeader = RowHeader("Heading", own, menu, &gamecore::FrontEndMenu::ShowOwnEntriesList);
  menu->OwnRowParent = Child("Rows", own);
  GameObject* list = Child("Full List", menu->ViewContainers[3].Get());
  menu->FullListPanel = list;
  menu->FullListTitle = TextChild("Title", list);
  menu->FullListParent = Child("Rows", list);
}

// The result-list page: nine rows, the page text, the position bar and the prompts.
gamecore::PagedEntryListPanel* BuildResultList(GameObject* root) {
  // The panel component goes on the page's root object itself, so it is switched on and off with
  // the page. Everything else becomes a child and is handed to the panel through its fields.
  auto* panel = root->AddComponent<gamecore::PagedEntryListPanel>();
  panel->TitleText = TextChild("Title", root);
  panel->FirstLabel = TextChild("Rank Label", root);
  panel->SecondLabel = TextChild("Score Label", root);
  panel->SubmitLabel = TextChild("Submit Label", root);
  GameObject* rows = Child("Rows", root);
  // The loop sets the page size: nine row objects, added to the panel's Rows in display order, so
  // Rows[0] is "Row 1". Changing the bound changes how many entries one page can show.
  for (int i = 0; i < 9; ++i) {
    GameObject* rowObject = Child("Row " + std::to_string(i + 1), rows);
    rowObject->AddComponent<engine::ui::Image>();
    auto* row = rowObject->AddComponent<gamecore::RemoteEntryRow>();
    row->RankText = TextChild("Rank", rowObject);
    row->NameText = TextChild("Name", rowObject);
    row->ScoreText = TextChild("Score", rowObject);
    row->SourceIcon = ImageChild("Source", rowObject);
    GameObject* highlight = Child("Own", rowObject);
    row->OwnHighlight = highlight->AddComponent<engine::ui::Image>();
    // The link back to the page lets a row reach the list it belongs to; the details panel's rows
    // have none.
    row->OwnerList = panel;
    panel->Rows.emplace_back(row);
  }
  panel->PageText = TextChild("Page", root);
  GameObject* bar = Child("Position", root);
  auto* indicator = bar->AddComponent<gamecore::ScrollIndicator>();
  // The bar serves as its own track, and the handle is its child, so the handle's position is
  // relative to the track. Both lookups rely on Child giving its objects a RectTransform.
  indicator->Track = bar->GetComponent<engine::ui::RectTransform>();
  indicator->Handle = Child("Handle", bar)->GetComponent<engine::ui::RectTransform>();
  panel->Indicator = indicator;
  panel->JumpPromptIcon = ImageChild("Jump Icon", root);
  panel->JumpPromptLabel = TextChild("Jump Label", root);
  // Fills three fields of the panel in one call. They come in as references, so the panel itself
  // is written; object has to be assigned first because the icon and the label are then built
  // under it.
  const auto prompt = [root](const std::string& name, engine::Ref<GameObject>& object,
                             engine::Ref<engine::ui::Image>& icon, engine::Ref<engine::ui::Text>& label) {
    object = Hidden(name, root);
    icon = ImageChild("Icon", object.Get());
    label = TextChild("Label", object.Get());
  };
  prompt("Text Prompt", panel->TextPrompt, panel->TextPromptIcon, panel->TextPromptLabel);
  prompt("Hide Prompt", panel->HidePrompt, panel->HidePromptIcon, panel->HidePromptLabel);
  prompt("Unhide Prompt", panel->UnhidePrompt, panel->UnhidePromptIcon, panel->UnhidePromptLabel);
  // This prompt gets just an object, with no icon or label, so it does not go through the helper
  // above.
  panel->OnlinePrompt = Hidden("Online Prompt", root);
  return panel;
}

}  // namespace

// Builds the whole menu in one pass. The FrontEndMenu component is made first because the helpers
// write their texts, icons and objects into it; the pages then follow as hidden siblings under one
// root, so one can be shown without touching the others. Some steps read what earlier ones stored
// in the menu, so keep the order when moving blocks. RegisterTitleMenuContent has to run before
// this.
gamecore::FrontEndMenu* BuildTitleMenu(GameObject* parent) {
  GameObject* menuObject = Child("Title Menu", parent);
  // Under a parent no canvas is added, so the caller must supply one further up for the menu to be
  // drawn.
  if (parent == nullptr) menuObject->AddComponent<engine::ui::Canvas>();
  auto* menu = menuObject->AddComponent<gamecore::FrontEndMenu>();
  GameObject* root = Child("Menu Root", menuObject);
  menu->MenuRoot = root;
  menu->TitleOverlay = Child("Title Overlay", root);

  // The menu tabs, one per page.
  GameObject* tabs = Child("Menu Tabs", root);
  struct TabPage {
    gamecore::MenuPage page;
    const char* name;
    const char* key;
  };
  // The table's order is the order of the tabs and of MenuTabs. The label key goes by position in
  // the table and the page by its enum value, so moving a row means moving its key index with it.
  const TabPage tabPages[] = {{gamecore::MenuPage::UserPage, "My Layouts", kMenuTabKeys[0]},
                              {gamecore::MenuPage::LevelListPage, "Levels", kMenuTabKeys[1]},
                              {gamecore::MenuPage::Settings, "Settings", kMenuTabKeys[2]},
                              {gamecore::MenuPage::ResultListPage, "Results", kMenuTabKeys[3]},
                              {gamecore::MenuPage::Achievements, "Achievements", kMenuTabKeys[4]},
                              {gamecore::MenuPage::BackPage, "Back", kMenuTabKeys[5]}};
  for (const auto& [page, name, key] : tabPages) {
    GameObject* tabObject = Child(std::string(name) + " Tab", tabs);
    Label(menu, tabObject, key);
    auto* image = tabObject->AddComponent<engine::ui::Image>();
    auto* button = tabObject->AddComponent<engine::ui::Button>();
    auto* tab = tabObject->AddComponent<gamecore::ExclusiveQuillPanel>();
    tab->TargetImage = image;
    tab->TabButton = button;
    tab->Page = page;
    // The click goes to the tab, not to the menu: Activate runs on the component whose Page was
    // set just above, which is how one handler serves six pages.
    button->OnClick().Add(engine::Delegate<void()>::Member<&gamecore::ExclusiveQuillPanel::Activate>(tab));
    menu->MenuTabs.emplace_back(tab);
  }

  // Page 1: the player's own layouts.
  GameObject* userPage = Hidden("User Page", root);
  menu->UserPageRoot = userPage;
  GameObject* anchorObject = Child("New Layout", userPage);
  anchorObject->AddComponent<engine::ui::Image>();
  auto* anchor = anchorObject->AddComponent<engine::ui::Button>();
  Label(menu, anchorObject, kNewLayoutKey);
  anchor->OnClick().Add(engine::Delegate<void()>::Member<&gamecore::FrontEndMenu::CreateNewLayout>(menu));
  // The "New Layout" button is kept as the page's anchor. It stands outside "User Rows", so
  // clearing or refilling that parent leaves it in place.
  menu->UserAnchor = anchor;
  menu->UserRowParent = Child("User Rows", userPage);
  menu->UserDetails = BuildDetailsPanel("User Details", userPage);
  menu->UserEditPrompt = Hidden("Edit Prompt", userPage);
  Prompt(menu, menu->UserEditPrompt.Get(), gamecore::MenuPrompt::Edit, kPromptKeys[6]);
  menu->UserTestPlayPrompt = Hidden("Test Play Prompt", userPage);
  Prompt(menu, menu->UserTestPlayPrompt.Get(), gamecore::MenuPrompt::TestPlay, kPromptKeys[7]);
  menu->UserDeletePrompt = Hidden("Delete Prompt", userPage);
  Prompt(menu, menu->UserDeletePrompt.Get(), gamecore::MenuPrompt::Delete, kPromptKeys[8]);
  // The prefab is looked up now, not when a row is first needed, so it must already be registered
  // under this name when the menu is built.
  menu->RowPrefab = engine::PrefabRegistry::Find(kLevelRowPrefab);

  // Page 2: the level list, its four views and the details panel.
  GameObject* levelPage = Hidden("Level List", root);
  menu->LevelListObjects.emplace_back(levelPage);
  GameObject* viewTabs = Child("View Buttons", levelPage);
  // Makes a view button without a click listener, unlike the menu tabs above; the caller stores
  // the result in a field of the menu. There are three buttons for four views: view 3, the full
  // list, is opened from the catalogue headings.
  auto viewButton = [menu, viewTabs](const char* name, const char* key) {
    GameObject* object = Child(name, viewTabs);
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* button = object->AddComponent<gamecore::StatefulButton>();
    button->TargetImage = image;
    Label(menu, object, key);
    return button;
  };
  menu->ViewZeroButton = viewButton("Levels", kViewKeys[0]);
  menu->ViewOneButton = viewButton("Tutorials", kViewKeys[1]);
  menu->CatalogueViewButton = viewButton("Community", kViewKeys[2]);
  Prompt(menu, Child("Previous View", viewTabs), gamecore::MenuPrompt::ViewPrevious, kPromptKeys[9]);
  Prompt(menu, Child("Next View", viewTabs), gamecore::MenuPrompt::ViewNext, kPromptKeys[10]);
  // The four containers, "View 0" to "View 3", must exist before the code below, which puts the
  // follower and the level groups in view 0, the tutorials in view 1 and the catalogue in views 2
  // and 3.
  for (int v = 0; v < 4; ++v) menu->ViewContainers[static_cast<std::size_t>(v)] = Hidden("View " + std::to_string(v), levelPage);
  menu->ViewZeroFollower = menu->ViewContainers[0]->AddComponent<gamecore::PointerFollower>();
  menu->ViewZeroFollower->Rect = menu->ViewContainers[0]->GetComponent<engine::ui::RectTransform>();
  const char* groupNames[] = {"Group B", "Group C", "Group D"};
  // Pointers to the menu's own arrays let one loop fill three separate fields. The names and the
  // arrays are matched by index, so both lists must keep the same order.
  std::array<engine::Ref<gamecore::LevelButton>, 6>* groups[] = {&menu->GroupB, &menu->GroupC, &menu->GroupD};
  // Makes 3 x 6 = 18 buttons. Object names repeat between groups: g = 1, i = 0 gives "Level 1"
  // under "Group C", stored as GroupC[0]. Tell buttons apart by array and index, not by name.
  // Heading 0 belongs to group B, since group A has no heading.
  for (std::size_t g = 0; g < 3; ++g) {
    GameObject* group = Child(groupNames[g], menu->ViewContainers[0].Get());
    menu->GroupHeadings[g] = Child("Heading", group)->GetComponent<engine::ui::RectTransform>();
    for (std::size_t i = 0; i < 6; ++i) {
      (*groups[g])[i] = BuildLevelButton("Level " + std::to_string(i + 1), group);
    }
  }
  // Group A has two buttons and lives in view 1. That fits the built-in keys in the header, where
  // 1 is group A's first button and 3 is group B's first.
  for (std::size_t i = 0; i < 2; ++i) {
    menu->GroupA[i] = BuildLevelButton("Tutorial " + std::to_string(i + 1), menu->ViewContainers[1].Get());
  }
  BuildCatalogueViews(menu);
  // The heading hangs from the level page and not from view 2, so hiding that view does not hide
  // it; it has to be switched separately.
  menu->CatalogueCompanion = Child("Community Heading", levelPage);
  menu->ContinueObject = Hidden("Continue Prompt", levelPage);
  Prompt(menu, menu->ContinueObject.Get(), gamecore::MenuPrompt::Continue, kPromptKeys[1]);
  menu->PlayMarker = Hidden("Play Prompt", levelPage);
  Prompt(menu, menu->PlayMarker.Get(), gamecore::MenuPrompt::Play, kPromptKeys[2]);
  menu->ResultsPrompt = Hidden("Results Prompt", levelPage);
  Prompt(menu, menu->ResultsPrompt.Get(), gamecore::MenuPrompt::Results, kPromptKeys[3]);
  menu->LevelListDetails = BuildDetailsPanel("Level Details", levelPage);

  // Page 3: settings.
  menu->SettingsRoot = Hidden("Settings", root);
  menu->SettingsFrame = Hidden("Settings Frame", root);
  const char* tabNames[] = {"General", "Audio", "Keyboard", "Pad", "Graphics", "Account"};
  GameObject* settingsTabs = Child("Settings Tabs", menu->SettingsRoot.Get());
  // Six tabs but five option pages: for i = 5, "Account", the button is made and no contents, so
  // code that walks SettingsTabContents must stop at index 4.
  for (std::size_t i = 0; i < 6; ++i) {
    GameObject* object = Child(std::string(tabNames[i]) + " Tab", settingsTabs);
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* button = object->AddComponent<gamecore::StatefulButton>();
    button->TargetImage = image;
    Label(menu, object, kSettingsTabKeys[i]);
    menu->SettingsTabButtons[i] = button;
    if (i < 5) menu->SettingsTabContents[i] = Hidden(std::string(tabNames[i]) + " Options", menu->SettingsRoot.Get());
  }
  // These two show the same words as the view prompts, as keys 9 and 11 are both "PromptPrevious"
  // and 10 and 12 both "PromptNext". They still need their own enum values, because the icons are
  // stored per prompt.
  Prompt(menu, Child("Previous Tab", settingsTabs), gamecore::MenuPrompt::TabPrevious, kPromptKeys[11]);
  Prompt(menu, Child("Next Tab", settingsTabs), gamecore::MenuPrompt::TabNext, kPromptKeys[12]);
  Prompt(menu, Child("Credits Prompt", menu->SettingsRoot.Get()), gamecore::MenuPrompt::Credits, kPromptKeys[5]);
  // Outside the settings root: the tabs are reachable while the page is closed too.
  menu->KeyboardTabMarker = Child("Keyboard Marker", root);
  menu->GraphicsTabMarker = Child("Graphics Marker", root);

  // Pages 4 to 6.
  GameObject* results = Hidden("Result List", root);
  // The three result objects are siblings, so showing the first does not show the others. Just the
  // first is filled here; the other two stay empty.
  menu->ResultListObjects[0] = results;
  menu->ResultListObjects[1] = Hidden("Result Side", root);
  menu->ResultListObjects[2] = Hidden("Result Sub-list", root);
  menu->ResultList = BuildResultList(results);
  Prompt(menu, Child("Comment Prompt", results), gamecore::MenuPrompt::TextSubmit, kPromptKeys[0]);
  menu->AchievementsRoot = Hidden("Achievements", root);
  menu->AchievementGrid = menu->AchievementsRoot->AddComponent<gamecore::AchievementGridPanel>();
  BuildAchievementsPage(menu->AchievementGrid.Get(), menu->AchievementsRoot.Get());
  menu->BackPageRoot = Hidden("Quit Page", root);
  // Back works on every page but the settings' account tab.
  Prompt(menu, Child("Back Prompt", root), gamecore::MenuPrompt::Back, kPromptKeys[4]);
  // By now the menu holds the settings root, its frame and the five option objects, so the panels
  // have somewhere to go.
  BuildSettingsPanels(menu, root);
  GameObject* quitObject = Child("Quit Button", menu->BackPageRoot.Get());
  quitObject->AddComponent<engine::ui::Image>();
  Label(menu, quitObject, kQuitKey);
  auto* quit = quitObject->AddComponent<engine::ui::Button>();
  quit->OnClick().Add(engine::Delegate<void()>::Member<&gamecore::FrontEndMenu::QuitGame>(menu));
  menu->BackPageDefault = quit;

  // The pause menu shows it over a level, while the menu's own object is off.
  GameObject* help = Hidden("Help", nullptr);
  BuildHelpBook(help);
  menu->HelpBook = help;
  return menu;
}

// Run this once at start-up, before BuildTitleMenu looks up the row prefab and before any of the
// three scenes is loaded. The lambdas build nothing now; they run when the registry needs the
// prefab or the scene.
void RegisterTitleMenuContent() {
  RegisterQualityLevels();
  // The registry wants an object while the builder returns a component, hence the step back
  // through GetGameObject().
  engine::PrefabRegistry::Register(kLevelRowPrefab, [] { return &BuildLevelButton("Level Row", nullptr)->GetGameObject(); });
  // The address is the shared prefix followed by the number as text, so this one ends in "3" and
  // the replay layout's ends in "1". A lookup has to build the address the same way to find the
  // file.
  engine::Addressables::Register(gamecore::menu_names::kBuiltInKeyPrefix + std::to_string(kTinyLayoutKey),
                                 "layouts/builtin-small.json");
  engine::Addressables::Register(gamecore::menu_names::kBuiltInKeyPrefix + std::to_string(kReplayLayoutKey),
                                 "layouts/replay-fights.json");
  // The game-start scene holds a single empty object.
  engine::SceneRegistry::Register(gamecore::menu_names::kGameStartScene, [] { Child("Game Start", nullptr); });
  engine::SceneRegistry::Register(gamecore::menu_names::kPlayContentScene, [] { BuildLevelContent("Play Content"); });
  // The edit content is the level's board services with the level editor beside them.
  engine::SceneRegistry::Register(gamecore::menu_names::kEditContentScene, [] {
    BuildLevelContent("Edit Content");
    BuildLevelEditor(nullptr);
  });
}

}  // namespace content
