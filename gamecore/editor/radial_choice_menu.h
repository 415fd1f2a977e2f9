// RadialChoiceMenu: the ring of choices the level editor opens over the board. Stand-in: Open
// keeps the title, the entries and one row per entry, pushes the radial menu's input context and
// hands a chosen row to its entry's handler; Close pops the context and runs nothing. The ring's
// layout, its pad and mouse picking and its prompts come with the menu's own work.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"

namespace gamecore {

// One shown choice of the ring.
class RadialChoiceRow : public engine::Component {
 public:
  std::string label;
  bool locked = false;  // its lock object shows
  void SetLabel(std::string text) { label = std::move(text); }
};

// One entry handed to Open.
struct RadialOption {
  std::function<void(RadialChoiceRow&)> handler;
  bool disabled = false;
  std::string label;
  bool locked = false;
};

class RadialChoiceMenu : public engine::Component {
 public:
  std::string title;
  std::vector<RadialOption> options;
  std::vector<engine::Ref<RadialChoiceRow>> rows;
  std::function<void()> onClosed;
  bool open = false;

  static void Open(RadialChoiceMenu* menu, std::string title, std::vector<RadialOption> options,
                   std::function<void()> onClosed) {
    if (menu == nullptr) return;
    menu->ClearRows();
    menu->title = std::move(title);
    menu->options = std::move(options);
    menu->onClosed = std::move(onClosed);
    for (const RadialOption& option : menu->options) {
      auto* row = engine::GameObject::Create("Row", &menu->GetGameObject())->AddComponent<RadialChoiceRow>();
      row->label = option.label;
      row->locked = option.locked;
      menu->rows.emplace_back(row);
    }
    menu->open = true;
    InputContextStack::Push(InputContext::RadialMenu);
  }

  // The player picked entry index (locked entries can be picked too; disabled ones cannot).
  void Choose(std::size_t index) {
    if (!open || index >= options.size() || options[index].disabled) return;
    RadialChoiceRow* row = rows[index].Get();
    if (row != nullptr && options[index].handler) options[index].handler(*row);
  }

  // The player closed the ring: its close callback runs (which calls Close).
  void Dismiss() {
    if (!open) return;
    std::function<void()> callback = onClosed;
    if (callback) callback();
  }

  static void Close(RadialChoiceMenu* menu) {
    if (menu == nullptr || !menu->open) return;
    menu->open = false;
    menu->ClearRows();
    InputContextStack::PopIfTop(InputContext::RadialMenu);
  }

 private:
  void ClearRows() {
    for (const auto& row : rows) {
      if (RadialChoiceRow* live = row.Get()) engine::Runtime::Current().Destroy(&live->GetGameObject());
    }
    rows.clear();
  }
};

}  // namespace gamecore
