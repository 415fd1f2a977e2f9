// The interface's scenes and the help book.
#include "content/hud/hud_scenes.h"

#include <string>

#include "content/board/tile_prefabs.h"
#include "content/economy/objective_marker_prefabs.h"
#include "content/hud/dialog_ui.h"
#include "content/presentation/presentation_content.h"
#include "content/ui_elements.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/video/video_player.h"
#include "gamecore/board/hex_cell.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/hud/dialog_names.h"
#include "content/menus/title_menu.h"

namespace content {
namespace {
using engine::GameObject;

// A prefab whose root holds one text.
void RegisterTextPrefab(const char* name, const char* rootName) {
  // The lambda keeps only the pointer to the name and can run long after this call, so rootName
  // must outlive the registration: pass a literal or a constant, never the c_str() of a temporary
  // string. RegisterContentsButton has the same rule.
  engine::PrefabRegistry::Register(name, [rootName] {
    GameObject* root = Child(rootName, nullptr);
    // The text sits on a child and not on the root, so code that fills the prefab has to look
    // below the root.
    Child("Text", root)->AddComponent<engine::ui::Text>();
    return root;
  });
}

template <class T, void (T::*Handler)()>
engine::ui::Button* AddButton(GameObject* object, T* target) {
  // The image and the button go onto the object passed in, with no glyph or label children; a
  // caller that wants a label adds it itself.
  object->AddComponent<engine::ui::Image>();
  auto* button = object->AddComponent<engine::ui::Button>();
  button->OnClick().Add(engine::Delegate<void()>::Member<Handler>(target));
  return button;
}

void RegisterContentsButton(const char* name, const char* rootName) {
  engine::PrefabRegistry::Register(name, [rootName] {
    GameObject* root = Child(rootName, nullptr);
    // The entry sits on the same object as the button and is the target of its click, so it has to
    // exist before AddButton binds to it.
    auto* entry = root->AddComponent<gamecore::HelpPageButton>();
    AddButton<gamecore::HelpPageButton, &gamecore::HelpPageButton::OnClick>(root, entry);
    entry->label = Child("Label", root)->AddComponent<engine::ui::Text>();
    return root;
  });
}

// The demo's board: a start tile with a ring of tiles around it.
void BuildDemoBoard() {
  GameObject* board = GameObject::Create("Demo Board");
  const engine::PrefabRef start = engine::PrefabRegistry::Find(kStartTilePrefab);
  const engine::PrefabRef tile = engine::PrefabRegistry::Find(kTilePrefab);
  // If either prefab is unknown, nothing is instantiated and the scene keeps an empty board
  // object. The tile prefabs must therefore be registered by the time the demo scene is built.
  if (!start.IsValid() || !tile.IsValid()) return;
  const gamecore::HexCell centre(0, 0);
  engine::Instantiate(start, gamecore::HexGridRegistry::CellToWorld(centre), engine::Quaternion::Identity(), board);
  // The start tile stands at cell (0, 0), and its neighbours get plain tiles. CellToWorld places
  // both kinds, so the ring follows the same grid layout as the centre.
  for (const gamecore::HexCell cell : centre.Neighbours()) {
    engine::Instantiate(tile, gamecore::HexGridRegistry::CellToWorld(cell), engine::Quaternion::Identity(), board);
  }
}

}  // namespace

// This runs from RegisterHudScenes and again for each book that BuildHelpBook makes, so every
// registration in it has to bear being repeated under the same name.
void RegisterHelpPrefabs() {
  RegisterTextPrefab(kHelpTitlePrefab, kHelpTitleName);
  RegisterTextPrefab(kHelpHeadingPrefab, kHelpHeadingName);
  RegisterTextPrefab(kHelpParagraphPrefab, kHelpParagraphName);
  engine::PrefabRegistry::Register(kHelpIconRowPrefab, [] {
    GameObject* root = Child(kHelpIconRowName, nullptr);
    Child("Icon", root)->AddComponent<engine::ui::Image>();
    return root;
  });
  engine::PrefabRegistry::Register(kHelpGlyphPairPrefab, [] {
    GameObject* root = Child(kHelpGlyphPairName, nullptr);
    Child("First", root)->AddComponent<engine::ui::Image>();
    Child("Second", root)->AddComponent<engine::ui::Image>();
    return root;
  });
  engine::PrefabRegistry::Register(kHelpImagePrefab, [] {
    GameObject* root = Child(kHelpImageName, nullptr);
    Child("Picture", root)->AddComponent<engine::ui::Image>();
    return root;
  });
  engine::PrefabRegistry::Register(kHelpVideoPrefab, [] {
    GameObject* root = Child(kHelpVideoName, nullptr);
    GameObject* screen = Child("Screen", root);
    screen->AddComponent<engine::ui::RawImage>();
    // The player shares its object with the raw image. It starts by itself, loops and stays
    // silent, but gets no clip here: the clips are held in the book's pageClips.
    auto* player = screen->AddComponent<engine::VideoPlayer>();
    player->playOnAwake = true;
    player->isLooping = true;
    player->audioOutput = false;
    return root;
  });
  RegisterContentsButton(kHelpChapterButtonPrefab, "Help Chapter");
  RegisterContentsButton(kHelpEntryButtonPrefab, "Help Entry");
}

gamecore::HowToPlayBook* BuildHelpBook(GameObject* parent) {
  // The Find calls below depend on these names, so registration comes first; a book can then be
  // built even if RegisterHudScenes has not run.
  RegisterHelpPrefabs();
  GameObject* object = Child("Help Book", parent);
  object->SetActive(false);  // it wakes once every field is set
  auto* book = object->AddComponent<gamecore::HowToPlayBook>();
  book->bookHeading = Child("Heading", object)->AddComponent<engine::ui::Text>();
  book->contentsRoot = Child("Contents", object);
  GameObject* marker = Child("Contents Marker", object);
  auto* follower = marker->AddComponent<gamecore::PointerFollower>();
  // The follower is given the rectangle of its own object, so it is the marker itself that moves.
  // The object must already have a RectTransform at this point.
  follower->Rect = marker->GetComponent<engine::ui::RectTransform>();
  book->contentsMarker = follower;
  GameObject* page = Child("Page", object);
  book->pageRoot = page;
  // The layout group is on the page object itself, so the page parts have to be direct children of
  // pageRoot to be stacked.
  book->pageLayout = page->AddComponent<engine::ui::VerticalLayoutGroup>();
  book->titlePrefab = engine::PrefabRegistry::Find(kHelpTitlePrefab);
  book->headingPrefab = engine::PrefabRegistry::Find(kHelpHeadingPrefab);
  book->paragraphPrefab = engine::PrefabRegistry::Find(kHelpParagraphPrefab);
  book->iconRowPrefab = engine::PrefabRegistry::Find(kHelpIconRowPrefab);
  book->glyphPairPrefab = engine::PrefabRegistry::Find(kHelpGlyphPairPrefab);
  book->imagePrefab = engine::PrefabRegistry::Find(kHelpImagePrefab);
  book->videoPrefab = engine::PrefabRegistry::Find(kHelpVideoPrefab);
  book->chapterButtonPrefab = engine::PrefabRegistry::Find(kHelpChapterButtonPrefab);
  book->entryButtonPrefab = engine::PrefabRegistry::Find(kHelpEntryButtonPrefab);
  // The array's size sets the number of clips, and the index becomes part of the name: slot 0 gets
  // "help/clip0". The sprites below are named in the same way.
  for (std::size_t i = 0; i < book->pageClips.size(); ++i) {
    book->pageClips[i] = engine::VideoClip::Create("help/clip" + std::to_string(i), 8.0);
  }
  for (std::size_t i = 0; i < book->pageSprites.size(); ++i) {
    book->pageSprites[i] = engine::ui::Sprite::Create("help/picture" + std::to_string(i));
  }
  // This comes after the two loops so that they cannot overwrite any media it assigns, and before
  // the book is switched on.
  AssignObjectiveHelpMedia(*book);
  // Keep this as the last step: a field set after it could come too late for a book that reads its
  // fields on waking.
  object->SetActive(true);
  return book;
}

gamecore::MenuActions* BuildOverlay(GameObject* parent) {
  GameObject* object = Child("Overlay", parent);
  object->AddComponent<engine::ui::Canvas>();
  auto* actions = object->AddComponent<gamecore::MenuActions>();
  // Both buttons run the same action, and their pointers are not kept. Only the close button below
  // is stored, as the overlay's default selection.
  for (const char* name : {"Store Page Button", "Logo Button"}) {
    AddButton<gamecore::MenuActions, &gamecore::MenuActions::OpenGamePage>(Child(name, object), actions);
  }
  GameObject* close = Child("Close Button", object);
  auto* closeButton = AddButton<gamecore::MenuActions, &gamecore::MenuActions::CloseOnce>(close, actions);
  actions->defaultSelection = closeButton;
  return actions;
}

gamecore::IdleTimeout* BuildIdleTimeout(GameObject* parent) {
  return GameObject::Create(kIdleObject, parent)->AddComponent<gamecore::IdleTimeout>();
}

GameObject* BuildServiceDialogs() {
  // The dialogs hang under one root object with a shared canvas, and the confirm panel adds a
  // canvas of its own inside it. The builders' results are dropped, so a caller has to reach the
  // dialogs through the returned object.
  GameObject* dialogs = Child("Dialogs", nullptr);
  dialogs->AddComponent<engine::ui::Canvas>();
  BuildMessageDialog(dialogs);
  BuildConfirmPanel(dialogs);
  return dialogs;
}

void RegisterHudScenes() {
  // Prefabs and title menu content are registered at once, while the scene functions below only
  // run when their scene is built. No objects of these scenes are made by this call itself.
  RegisterHelpPrefabs();
  RegisterTitleMenuContent();
  engine::SceneRegistry::Register(gamecore::dialog_names::kOverlayScene, [] { BuildOverlay(); });
  engine::SceneRegistry::Register(kTitleScene, [] {
    BuildTitleMenu();
    // Outside the menu's hierarchy: the demo switches the menu's object off.
    BuildIdleTimeout();
  });
  engine::SceneRegistry::Register(gamecore::dialog_names::kDemoSceneA, [] { BuildDemoBoard(); });
  // The second demo scene holds only what BuildLevelCamera makes; the board belongs to the first
  // one.
  engine::SceneRegistry::Register(gamecore::dialog_names::kDemoSceneB, [] { BuildLevelCamera(); });
}

}  // namespace content
