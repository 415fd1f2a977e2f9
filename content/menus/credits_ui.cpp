// The credits scene (the screen, its scrolling list and the four entry prefabs) and the plain
// scene shown while the game quits from a level.
#include "content/menus/credits_ui.h"

#include "content/ui_elements.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/vertical_layout_group.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/menus/pause_menu_names.h"

namespace content {
namespace {

using engine::GameObject;

// Registers the credits entry prefabs and the builders of the credits and quit scenes. The screen
// builder creates the scrolling list and gives it the four prefabs by key, and the list has what
// it needs to make its rows from them. The keys are shared by registration and lookup, so the
// prefabs have to be registered before a credits screen is built.
constexpr const char* kSpacerPrefab = "credits/spacer";
constexpr const char* kHeadingPrefab = "credits/heading";
constexpr const char* kPairPrefab = "credits/pair";
constexpr const char* kExtraPrefab = "credits/extra";
// The spacer prefab's own height.
constexpr float kSpacerHeight = 120.0f;

void RegisterEntryPrefabs() {
  engine::PrefabRegistry::Register(kSpacerPrefab, [] {
    GameObject* spacer = Child("Spacer", nullptr);
    // The spacer draws nothing and has no row component, so its size is its whole effect: a gap
    // 120 units high.
    spacer->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({800.0f, kSpacerHeight});
    return spacer;
  });
  engine::PrefabRegistry::Register(kHeadingPrefab, [] {
    GameObject* entry = Child("Heading", nullptr);
    auto* row = entry->AddComponent<gamecore::CreditsHeadingRow>();
    row->text = TextChild("Text", entry);
    return entry;
  });
  engine::PrefabRegistry::Register(kPairPrefab, [] {
    GameObject* entry = Child("Pair", nullptr);
    auto* row = entry->AddComponent<gamecore::CreditsPairRow>();
    row->label = TextChild("Label", entry);
    row->value = TextChild("Value", entry);
    return entry;
  });
  // This entry has a bare image with no sprite and no row component, so whatever uses it must
  // reach the Image directly and set the picture.
  engine::PrefabRegistry::Register(kExtraPrefab, [] {
    GameObject* entry = Child("Picture", nullptr);
    entry->AddComponent<engine::ui::Image>();
    return entry;
  });
}

}  // namespace

// Also usable outside the credits scene, under any parent, provided the entry prefabs are
// registered by then.
gamecore::CreditsScreen* BuildCreditsScreen(GameObject* parent) {
  GameObject* object = Child("Credits", parent);
  auto* screen = object->AddComponent<gamecore::CreditsScreen>();
  GameObject* view = Child("Scroll View", object);
  auto* list = view->AddComponent<gamecore::ScrollingTextList>();
  // The scrollbar hangs under the screen object, beside the view and not inside it, so it does not
  // move with the scrolled content.
  list->scrollbar = Child("Scrollbar", object)->AddComponent<engine::ui::Scrollbar>();
  GameObject* content = Child("Content", view);
  // The layout group stacks the entries, so those put under this object need no positions of their
  // own.
  content->AddComponent<engine::ui::VerticalLayoutGroup>();
  list->content = content;
  list->spacerPrefab = engine::PrefabRegistry::Find(kSpacerPrefab);
  list->headingPrefab = engine::PrefabRegistry::Find(kHeadingPrefab);
  list->pairPrefab = engine::PrefabRegistry::Find(kPairPrefab);
  list->extraPrefab = engine::PrefabRegistry::Find(kExtraPrefab);
  screen->list = list;
  return screen;
}

// The scene builders are only stored here and run later, so the prefabs registered first are in
// place when the credits scene looks them up.
void RegisterCreditsAndQuitScenes() {
  RegisterEntryPrefabs();
  engine::SceneRegistry::Register(gamecore::menu_names::kCreditsScene, [] { BuildCreditsScreen(nullptr); });
  // The quit scene is one empty object, with nothing in it to load or wait for.
  engine::SceneRegistry::Register(gamecore::pause_menu_names::kQuitScene, [] { Child("Quitting", nullptr); });
}

}  // namespace content
