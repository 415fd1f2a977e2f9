// RadialChoiceMenu: a popup of up to six entries in six sectors around the screen centre. The
// left stick or the pointer points at a sector, confirm runs its entry (the menu stays open),
// cancel closes the menu and runs its close callback. Input context 12 is on top while it is
// open; the component sits on the root object that opening shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace gamecore {

// One sector's row.
class RadialChoiceRow : public engine::Component {
 public:
  engine::Ref<engine::GameObject> normalObject;
  engine::Ref<engine::Component> highlight;  // enabled while the row's sector is pointed at
  engine::Ref<engine::ui::Text> label;
  engine::Ref<engine::GameObject> lockObject;

  void SetLabel(const std::string& text) {
    if (engine::ui::Text* live = label.Get()) live->SetText(text);
  }
  std::string LabelText() const {
    const engine::ui::Text* live = label.Get();
    return live != nullptr ? live->GetText() : std::string();
  }
};

// One entry handed to Open.
struct RadialOption {
  std::function<void(RadialChoiceRow&)> handler;
  bool disabled = false;  // cannot be chosen; the row's normal object is hidden
  std::string label;
  bool locked = false;  // the row shows its lock object; still chosen
};

class RadialChoiceMenu : public engine::Component {
 public:
  static constexpr float kDeadZone = 0.2f;
  static constexpr float kPointerReach = 1.1f;

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::GameObject> confirmPrompt;
  engine::Ref<engine::ui::Image> confirmGlyph;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::GameObject> cancelPrompt;
  engine::Ref<engine::ui::Image> cancelGlyph;
  engine::Ref<engine::ui::Text> cancelLabel;
  std::vector<engine::Ref<RadialChoiceRow>> rows;  // row i sits in sector i
  engine::Ref<engine::ui::RectTransform> menuRect;
  engine::Ref<engine::ui::CanvasScaler> canvasScaler;
  std::vector<RadialOption> options;
  std::function<void()> closeCallback;
  // Raised with the entry's index after its handler ran (for observers such as a trace).
  engine::Event<std::int32_t> chosen;

  void Open(const std::string& caption, std::vector<RadialOption> entries, std::function<void()> onClose);
  // Hides the menu, pops context 12 when on top and holds the camera's pan until the stick
  // is let go. A second call pops nothing.
  void Close();
  void RefreshRows();
  // Runs the entry's handler with its row, disabled or not.
  void Choose(std::size_t index);
  // The cancel input's step: close, mark Escape used, run the close callback.
  void Cancel();
  // The sector of a direction (0 top, then clockwise from the upper right: 1, 2 lower right,
  // 3 bottom, 4, 5), -1 for a direction shorter than the dead zone.
  static std::int32_t SectorOf(float x, float y);
  // The pointed direction of this frame (stick, or pointer offset scaled to the menu).
  void PointedDirection(float& x, float& y) const;
  // The sector lit in the last update, -1 for none.
  std::int32_t LitSector() const { return litSector_; }

 protected:
  void Update() override;

 private:
  std::int32_t litSector_ = -1;
};

}  // namespace gamecore
