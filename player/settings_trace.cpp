// The player's trace of the settings page.
#include "player/settings_trace.h"

#include <ostream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/widgets/option_stepper.h"
#include "player/ui_trace.h"

namespace player {
namespace {

// Turns the open settings page into lines of text and prints them when they differ from the last
// ones. AfterFrame finds the current tab's content, Rows groups its children into rows, and
// DescribeTree flattens a child that holds a row of its own. The text printed last is kept in
// shown_, which is what turns a reading taken each frame into a trace of changes.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

std::string Glyph(const engine::ui::Image& image) {
  const engine::ui::Sprite* sprite = image.GetSprite();
  return "[" + (sprite != nullptr ? UiTrace::GlyphName(sprite->Name()) : std::string("none")) + "]";
}

void Add(std::string& row, const std::string& part) {
  if (!row.empty()) row += ' ';
  row += part;
}

// A row object's texts and icons in hierarchy order.
void DescribeTree(const engine::GameObject& object, std::string& row) {
  if (const auto* text = object.GetComponent<engine::ui::Text>()) Add(row, UiTrace::Quote(text->GetText()));
  if (const auto* image = object.GetComponent<engine::ui::Image>(); image != nullptr && image->GetSprite() != nullptr) {
    Add(row, Glyph(*image));
  }
  const engine::Transform& transform = object.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    const engine::GameObject& child = transform.GetChild(i).GetGameObject();
    if (child.ActiveInHierarchy()) DescribeTree(child, row);
  }
}

// The rows of a tab's content: a label starts a row; a stepper, a slider's value and an icon
// join the row before them; an object with children of its own is a row by itself.
std::vector<std::string> Rows(const engine::GameObject& content) {
  std::vector<std::string> rows;
  // Set by a slider so that the next text is read as its value and not as a new label. The
  // children "Volume", slider, "80" and "Music" give the rows "Volume" "80" and "Music".
  bool afterSlider = false;
  const engine::Transform& transform = content.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    const engine::GameObject& child = transform.GetChild(i).GetGameObject();
    if (!child.ActiveInHierarchy()) continue;
    // Without a row to join, a stepper, value or icon starts one, since back() on an empty vector
    // is undefined.
    const bool joins = !rows.empty();
    // The order of these tests matters, as a child is handled by the first one it matches. An
    // image that has children falls through to the last branch and is described as a tree.
    if (const auto* stepper = child.GetComponent<gamecore::OptionStepper>()) {
      const std::string entry = "< " + UiTrace::Quote(stepper->LabelText()) + " >";
      if (joins) Add(rows.back(), entry); else rows.push_back(entry);
      afterSlider = false;
    } else if (child.GetComponent<engine::ui::Slider>() != nullptr) {
      afterSlider = true;
    } else if (const auto* text = child.GetComponent<engine::ui::Text>()) {
      const std::string quoted = UiTrace::Quote(text->GetText());
      if (afterSlider && joins) Add(rows.back(), quoted); else rows.push_back(quoted);
      afterSlider = false;
    } else if (const auto* image = child.GetComponent<engine::ui::Image>();
               image != nullptr && child.GetTransform().ChildCount() == 0) {
      if (joins) Add(rows.back(), Glyph(*image)); else rows.push_back(Glyph(*image));
      afterSlider = false;
    } else if (child.GetTransform().ChildCount() > 0) {
      std::string row;
      DescribeTree(child, row);
      if (!row.empty()) rows.push_back(row);
      afterSlider = false;
    }
  }
  return rows;
}

}  // namespace

void SettingsTrace::AfterFrame(long long frame, std::ostream& out) {
  const gamecore::FrontEndMenu* menu = gamecore::FrontEndMenu::Instance();
  std::vector<std::string> lines;
  if (menu != nullptr && Shown(menu->SettingsRoot.Get())) {
    const auto tab = static_cast<std::size_t>(menu->CurrentSettingsTab());
    lines.push_back("tab " + std::to_string(tab));
    // A negative tab becomes a huge number in the cast to size_t, so this one comparison covers
    // both ends. Without content only the tab line is printed.
    const engine::GameObject* content = tab < menu->SettingsTabContents.size() ? menu->SettingsTabContents[tab].Get() : nullptr;
    if (Shown(content)) {
      for (std::string& row : Rows(*content)) lines.push_back(std::move(row));
    }
  }
  std::string shown;
  for (const std::string& line : lines) shown += line + "\n";
  // The compared text holds no frame number, so an unchanged page stays silent. One changed value
  // prints the tab line and all its rows again.
  if (shown == shown_) return;
  const bool wasShown = !shown_.empty();
  shown_ = shown;
  if (lines.empty()) {
    if (wasShown) out << "settings: frame " << frame << ": closed\n";
    return;
  }
  for (const std::string& line : lines) out << "settings: frame " << frame << ": " << line << "\n";
}

}  // namespace player
