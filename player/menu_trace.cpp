// The player's trace of the title menu and the loading bar.
#include "player/menu_trace.h"

#include <ostream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/menus/achievement_grid_panel.h"
#include "gamecore/menus/credits_screen.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/pause_menu.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/level_details_panel.h"
#include "gamecore/menus/paged_entry_list_panel.h"
#include "gamecore/widgets/step_progress_bar.h"
#include "player/ui_trace.h"

namespace player {
namespace {

void Print(std::ostream& out, const char* kind, long long frame, const std::string& line) {
  out << kind << ": frame " << frame << ": " << line << "\n";
}

// The menu's own object and its MenuRoot must both be active in the hierarchy. A menu without a
// live root is judged by its own object alone.
bool MenuShown(const gamecore::FrontEndMenu& menu) {
  const engine::GameObject* root = menu.MenuRoot.Get();
  return menu.GetGameObject().ActiveInHierarchy() && (root == nullptr || root->ActiveInHierarchy());
}

std::string TitleOf(const gamecore::MapLayoutRecord& layout) {
  if (layout.textKeyA.empty()) return layout.levelId;
  return gamecore::Localization::Get(layout.textKeyA);
}

// A catalogue entry by its title (its level id when untitled) and its ratings.
std::string EntryText(const gamecore::CatalogueEntry& entry) {
  // The ratings are printed as sum and count, not as an average: a sum of 17 from 4 ratings with a
  // badge ends in (17/4 badge).
  const std::string title = entry.titleText.empty() ? entry.levelId : entry.titleText;
  return UiTrace::Quote(title) + " (" + std::to_string(entry.ratingSum) + "/" + std::to_string(entry.ratingCount) +
         (entry.badge ? " badge" : "") + ")";
}

// Each entry brings its own leading space, so callers can append the result straight to a label,
// and an empty list leaves just the label. Rows that are gone or carry no LevelButton are skipped.
std::string RowsText(const std::vector<engine::Ref<engine::GameObject>>& rows) {
  std::string text;
  for (const engine::Ref<engine::GameObject>& row : rows) {
    const engine::GameObject* live = row.Get();
    const auto* button = live != nullptr ? live->GetComponent<gamecore::LevelButton>() : nullptr;
    if (button != nullptr) text += " " + EntryText(button->Entry);
  }
  return text;
}

// The catalogue's short rows (view 2) or its full list (view 3) on the level-list page.
std::string CatalogueText(const gamecore::FrontEndMenu& menu) {
  // An empty text means there is nothing to trace; AfterFrame stores it without printing.
  if (menu.CurrentPage() != gamecore::MenuPage::LevelListPage) return std::string();
  if (menu.CurrentLevelView() == gamecore::LevelView::CatalogueRows) {
    return "rows rating" + RowsText(menu.RatingRows) + " | newest" + RowsText(menu.OrderNumberRows) + " | own" +
           RowsText(menu.OwnRows);
  }
  if (menu.CurrentLevelView() == gamecore::LevelView::CatalogueList) {
    const engine::ui::Text* title = menu.FullListTitle.Get();
    return "list " + UiTrace::Quote(title != nullptr ? title->GetText() : std::string()) + " |" +
           RowsText(menu.FullListRowObjects);
  }
  return std::string();
}

// The result page: its title, page text and the shown rows as rank, name and score.
std::string ResultsText(const gamecore::FrontEndMenu& menu) {
  const gamecore::PagedEntryListPanel* list = menu.ResultList.Get();
  if (menu.CurrentPage() != gamecore::MenuPage::ResultListPage || list == nullptr) return std::string();
  // A missing text element reads as an empty string, so a half-filled page still gives a line.
  const auto text = [](const engine::Ref<engine::ui::Text>& t) { return t ? t->GetText() : std::string(); };
  std::string line = "results " + UiTrace::Quote(text(list->TitleText)) + " | page " + text(list->PageText);
  for (const engine::Ref<gamecore::RemoteEntryRow>& row : list->Rows) {
    const gamecore::RemoteEntryRow* live = row.Get();
    // A row with no rank text counts as unused, so a page with three results in ten rows lists
    // three.
    if (live == nullptr || text(live->RankText).empty()) continue;
    line += " | " + text(live->RankText) + " " + UiTrace::Quote(text(live->NameText)) + " " + text(live->ScoreText) +
            (live->Entry.Flag ? " own" : "");
  }
  return line;
}

// With nothing selected this returns "none" rather than an empty text, so AfterFrame prints the
// loss of a selection as a change too.
std::string Selection() {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  const engine::GameObject* selected = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
  if (selected == nullptr) return "none";
  if (const auto* button = selected->GetComponent<gamecore::LevelButton>()) {
    // A level button can carry a Layout or a catalogue Entry. The Entry is used when the Layout
    // has no level id; otherwise the Layout names the button.
    if (button->Layout.levelId.empty() && !button->Entry.levelId.empty()) {
      return EntryText(button->Entry) + (button->IsLocked() ? " locked" : "");
    }
    return UiTrace::Quote(TitleOf(button->Layout)) + (button->IsLocked() ? " locked" : "");
  }
  // An element that is not a level button is known by its object's name.
  return UiTrace::Quote(selected->Name());
}

// Hidden buttons are left out, so a button that appears or vanishes changes the line and gets it
// printed even when the view number stays the same.
std::string PauseLine() {
  const gamecore::PauseMenu* pause = gamecore::PauseMenu::Instance();
  if (pause == nullptr || !pause->GetGameObject().ActiveInHierarchy()) return "pause closed";
  std::string line = "pause view " + std::to_string(gamecore::PauseMenu::PauseView()) + " |";
  for (const engine::Ref<engine::ui::Selectable>& entry : pause->navigationList) {
    const engine::ui::Selectable* button = entry.Get();
    if (button != nullptr && button->GetGameObject().ActiveInHierarchy()) line += " " + UiTrace::Quote(button->GetGameObject().Name());
  }
  return line;
}

// Walks the children of the list's content in order, so the lines follow the credits' own
// sequence. A child with neither kind of row, or with a text element missing, gives no line.
std::vector<std::string> CreditsLines(const gamecore::CreditsScreen& screen) {
  std::vector<std::string> lines;
  const gamecore::ScrollingTextList* list = screen.list.Get();
  const engine::GameObject* content = list != nullptr ? list->content.Get() : nullptr;
  if (content == nullptr) return lines;
  const engine::Transform& parent = content->GetTransform();
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    const engine::GameObject& entry = parent.GetChild(i).GetGameObject();
    if (const auto* heading = entry.GetComponent<gamecore::CreditsHeadingRow>(); heading != nullptr && heading->text) {
      lines.push_back("credits heading " + UiTrace::Quote(heading->text->GetText()));
    } else if (const auto* pair = entry.GetComponent<gamecore::CreditsPairRow>();
               pair != nullptr && pair->label && pair->value) {
      lines.push_back("credits " + UiTrace::Quote(pair->label->GetText()) + " " + UiTrace::Quote(pair->value->GetText()));
    }
  }
  return lines;
}

std::string AchievementsLine(const gamecore::FrontEndMenu& menu) {
  const gamecore::AchievementGridPanel* panel = menu.AchievementGrid.Get();
  const gamecore::AchievementManager* manager = gamecore::AchievementManager::Instance();
  if (panel == nullptr || manager == nullptr || !panel->GetGameObject().ActiveInHierarchy()) return std::string();
  // windowEnd is one past the last index, hence the minus one: a start of 4 and an end of 12 print
  // as "window 4 to 11".
  std::string line = "achievements " + std::to_string(manager->CountUnlocked()) + " of " +
                     std::to_string(manager->AchievementEntries.size()) + " | selected " +
                     std::to_string(panel->selection) + " | window " + std::to_string(panel->windowStart) + " to " +
                     std::to_string(panel->windowEnd - 1) + " |";
  for (const engine::Ref<gamecore::AchievementGridCell>& entry : panel->cells) {
    const gamecore::AchievementGridCell* cell = entry.Get();
    // ActiveSelf looks at the icon's own switch, not its parents'. A cell whose icon is switched
    // off or missing is not listed.
    if (cell != nullptr && cell->icon && cell->icon->GetGameObject().ActiveSelf()) line += " " + UiTrace::Quote(cell->title);
  }
  return line;
}

}  // namespace

// Describes the present state as texts and prints those that differ from the last frame's. The
// texts start empty and stay so when their part of the menu is not shown. Since the empty text is
// stored as well, a page that is hidden and comes back unchanged is printed again.
void MenuTrace::AfterFrame(long long frame, std::ostream& out) {
  const gamecore::FrontEndMenu* menu = gamecore::FrontEndMenu::Instance();
  std::string page;
  std::string selected;
  std::string details;
  std::string catalogue;
  std::string results;
  if (menu != nullptr) {
    if (MenuShown(*menu)) {
      catalogue = CatalogueText(*menu);
      results = ResultsText(*menu);
      page = "page " + std::to_string(static_cast<int>(menu->CurrentPage())) + " | view " +
             std::to_string(static_cast<int>(menu->CurrentLevelView()));
      selected = Selection();
      const gamecore::LevelDetailsPanel* panel = menu->LevelListDetails.Get();
      // The user page has its own details panel, which replaces the level list's as the source.
      // The checks below then apply to whichever panel was picked.
      if (menu->CurrentPage() == gamecore::MenuPage::UserPage) panel = menu->UserDetails.Get();
      if (panel != nullptr && panel->GetGameObject().ActiveInHierarchy() && !panel->Layout.levelId.empty()) {
        details = UiTrace::Quote(TitleOf(panel->Layout)) + " | " +
                  (panel->IsShownLayoutPlayable() ? "playable" : "locked");
      }
    } else {
      page = "hidden";
    }
  }
  // The store below stands outside the condition: if empty texts were not kept, a state that went
  // away and returned would look unchanged.
  if (page != page_ && !page.empty()) Print(out, "menu", frame, page);
  page_ = page;
  if (selected != selected_ && !selected.empty()) Print(out, "menu", frame, "selected " + selected);
  selected_ = selected;
  if (details != details_ && !details.empty()) Print(out, "menu", frame, "details " + details);
  details_ = details;
  if (catalogue != catalogue_ && !catalogue.empty()) Print(out, "menu", frame, catalogue);
  catalogue_ = catalogue;
  if (results != results_ && !results.empty()) Print(out, "menu", frame, results);
  results_ = results;

  // The pause menu, once it has been seen.
  const std::string pause = gamecore::PauseMenu::Instance() != nullptr ? PauseLine() : std::string();
  // A pause menu first seen closed prints nothing, since pause_ is still empty then. The closed
  // state is stored all the same, so the first opening shows as a change.
  if (pause != pause_ && !pause.empty() && !(pause_.empty() && pause == "pause closed")) Print(out, "menu", frame, pause);
  // Unlike the other texts, this one is kept while no pause menu exists. If the menu goes away
  // while open, the next one found closed still prints "pause closed".
  if (!pause.empty()) pause_ = pause;

  const gamecore::CreditsScreen* credits = gamecore::CreditsScreen::Instance();
  // The flag is reset in a frame without a credits screen, so each stay prints its entries once,
  // and a later screen after such a gap prints them again.
  if (credits == nullptr) {
    creditsPrinted_ = false;
  } else if (!creditsPrinted_) {
    for (const std::string& line : CreditsLines(*credits)) Print(out, "menu", frame, line);
    creditsPrinted_ = true;
  }

  // Visibility is tested again here because the achievements are gathered apart from the texts
  // above. A hidden menu gives an empty text, so the line is printed anew when the grid returns.
  const std::string achievements = menu != nullptr && MenuShown(*menu) ? AchievementsLine(*menu) : std::string();
  if (achievements != achievements_ && !achievements.empty()) Print(out, "menu", frame, achievements);
  achievements_ = achievements;

  // The text is cleared while no bar exists, so a second load that starts at "0 of 5" like the
  // first is printed again.
  const gamecore::StepProgressBar* bar = gamecore::StepProgressBar::Instance();
  const std::string loading =
      bar != nullptr ? std::to_string(bar->Step) + " of " + std::to_string(bar->Total) : std::string();
  if (loading != loading_ && !loading.empty()) Print(out, "loading", frame, loading);
  loading_ = loading;
}

}  // namespace player
