// The achievements page: a grid of four columns under the page, the detail texts, the progress
// label, the scroll indicator and the cell prefab (icon, highlight and hover marker).
#include "content/menus/achievements_ui.h"

#include "content/ui_elements.h"
#include "engine/core/prefab.h"
#include "engine/ui/button.h"

namespace content {
namespace {

using engine::GameObject;

// Makes the achievement cell prefab and fills the references of the achievements panel. The prefab
// goes into the registry under this key and the page builder fetches it by the same key, so
// registration has to come first. The page builder adds no cells itself: it gives the panel the
// prefab and the grid object to put them under.
constexpr const char* kCellPrefab = "achievements/cell";

}  // namespace

void RegisterAchievementCellPrefab() {
  engine::PrefabRegistry::Register(kCellPrefab, [] {
    GameObject* object = Child("Achievement Cell", nullptr);
    auto* button = object->AddComponent<engine::ui::Button>();
    auto* cell = object->AddComponent<gamecore::AchievementGridCell>();
    // The click is bound to the cell made in the same run of the factory, so each built object
    // answers for itself.
    button->OnClick().Add(engine::Delegate<void()>::Member<&gamecore::AchievementGridCell::OnClicked>(cell));
    cell->icon = ImageChild("Icon", object);
    GameObject* highlight = Child("Highlight", object);
    // Highlight and hover start switched off, so a new cell shows just its icon.
    highlight->SetActive(false);
    cell->highlight = highlight;
    GameObject* hover = Child("Hover", object);
    hover->SetActive(false);
    cell->hover = hover;
    return object;
  });
}

void BuildAchievementsPage(gamecore::AchievementGridPanel* panel, GameObject* pageRoot) {
  panel->cellPrefab = engine::PrefabRegistry::Find(kCellPrefab);
  GameObject* grid = Child("Grid", pageRoot);
  panel->grid = grid->AddComponent<engine::ui::GridLayoutGroup>();
  panel->gridParent = grid;
  panel->progressLabel = TextChild("Progress", pageRoot);
  panel->titleText = TextChild("Title", pageRoot);
  panel->descriptionText = TextChild("Description", pageRoot);
  GameObject* bar = Child("Scroll Indicator", pageRoot);
  auto* indicator = bar->AddComponent<gamecore::ScrollIndicator>();
  // The indicator's own rect is the track and the handle is its child. No RectTransform is added
  // here, so both lookups rely on Child having supplied one.
  indicator->Track = bar->GetComponent<engine::ui::RectTransform>();
  indicator->Handle = Child("Handle", bar)->GetComponent<engine::ui::RectTransform>();
  panel->scrollIndicator = indicator;
}

}  // namespace content
