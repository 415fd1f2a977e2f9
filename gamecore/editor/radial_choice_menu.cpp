// The radial choice menu.
#include "gamecore/editor/radial_choice_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "gamecore/editor/editor_names.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/software_cursor.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/presentation/camera_rig.h"

namespace gamecore {
namespace {

// An empty reference is skipped, so a scene may leave out the object.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

// The picture follows the input mode at the time of the call: a button icon for a gamepad,
// otherwise a key sprite. Open calls it once per prompt, so a later change of mode does not alter
// an open menu's glyphs.
engine::ui::Sprite* GlyphFor(int button, engine::Key key) {
  const InputIconLibrary* icons = InputIconLibrary::Instance();
  if (icons == nullptr) return nullptr;
  return InputMode::IsGamepadMode() ? icons->IconForButton(InputPlayer::First, button)
                                    : icons->KeySpriteForKey(static_cast<int>(key));
}

}  // namespace

std::int32_t RadialChoiceMenu::SectorOf(float x, float y) {
  // The length is compared, not each axis: (0.1, 0.1) is about 0.14 long and gives no sector.
  if (std::sqrt(x * x + y * y) < kDeadZone) return -1;
  // 57.29578 turns radians into degrees. atan2 gives -180 to 180, so negative angles move up by a
  // full turn: (0, -1) gives -90, then 270, which is sector 3.
  float angle = std::atan2(y, x) * 57.29578f;
  if (angle < 0.0f) angle += 360.0f;
  // Tested in this order: a boundary belongs to the first range that lists it.
  struct Range {
    float from, to;
    std::int32_t sector;
  };
  // Degrees run counterclockwise from the right. Both ends of a range count, so the order decides
  // shared edges: 60 goes to sector 0 and not 1, and 180 to sector 4 and not 5.
  static constexpr Range kRanges[] = {{60, 120, 0}, {0, 60, 1}, {300, 360, 2}, {240, 300, 3}, {180, 240, 4}, {120, 180, 5}};
  for (const Range& range : kRanges) {
    if (angle >= range.from && angle <= range.to) return range.sector;
  }
  // Reached when the angle is not a number, since every comparison above then fails.
  return -1;
}

void RadialChoiceMenu::Open(const std::string& caption, std::vector<RadialOption> entries,
                            std::function<void()> onClose) {
  if (engine::ui::Text* text = title.Get()) text->SetText(caption);
  if (engine::ui::Image* glyph = confirmGlyph.Get()) glyph->SetSprite(GlyphFor(CoreHelpers::ConfirmButtonId(), engine::Key::Enter));
  if (engine::ui::Text* text = cancelLabel.Get()) text->SetText(Localization::Get(editor_names::kRadialCancelKey));
  if (engine::ui::Image* glyph = cancelGlyph.Get()) glyph->SetSprite(GlyphFor(CoreHelpers::CancelButtonId(), engine::Key::Escape));
  Show(confirmPrompt, true);
  Show(cancelPrompt, true);
  // The new entries must be in place before RefreshRows, which reads them by row index.
  options = std::move(entries);
  closeCallback = std::move(onClose);
  RefreshRows();
  litSector_ = -1;
  Show(root, true);
  if (SoftwareCursor* cursor = SoftwareCursor::Instance()) {
    // A centred pointer has no offset and falls in the dead zone, so with the pointer no sector
    // lights up until it is moved.
    cursor->SetPosition({static_cast<float>(engine::Screen::Width()) * 0.5f,
                         static_cast<float>(engine::Screen::Height()) * 0.5f, 0.0f});
  }
  InputContextStack::Push(InputContext::RadialMenu);
}

// Leaves options and closeCallback as they are and does not run the callback; only Cancel does
// that.
void RadialChoiceMenu::Close() {
  Show(root, false);
  Show(confirmPrompt, false);
  Show(cancelPrompt, false);
  InputContextStack::PopIfTop(InputContext::RadialMenu);
  CameraRig::PanLocked() = true;
}

void RadialChoiceMenu::RefreshRows() {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    RadialChoiceRow* row = rows[i].Get();
    if (row == nullptr) continue;
    // Rows past the last entry are hidden: with four entries, rows 4 and 5 go, and their labels
    // and lock objects are left untouched.
    if (i >= options.size()) {
      Show(row->normalObject, false);
      continue;
    }
    const RadialOption& option = options[i];
    Show(row->normalObject, !option.disabled);
    if (engine::Component* highlight = row->highlight.Get()) highlight->SetEnabled(false);
    row->SetLabel(option.label);
    Show(row->lockObject, option.locked);
  }
}

void RadialChoiceMenu::Choose(std::size_t index) {
  // The index needs both an entry and a row. If the row reference or the handler is empty, nothing
  // runs and chosen is not raised.
  if (index >= options.size() || index >= rows.size()) return;
  RadialChoiceRow* row = rows[index].Get();
  // A copy: the handler may reopen the menu with new entries.
  const auto handler = options[index].handler;
  if (row == nullptr || !handler) return;
  handler(*row);
  // The index refers to the list as it was when the choice was made, even if the handler has since
  // put in new entries.
  chosen.Raise(static_cast<std::int32_t>(index));
}

void RadialChoiceMenu::Cancel() {
  // Closing comes before the callback, so a callback that opens the menu again is not undone by
  // this close.
  Close();
  KeyBindings::MarkKeyUsed(engine::Key::Escape);
  // Copied because the callback may call Open, which replaces closeCallback while it would still
  // be running.
  const auto callback = closeCallback;
  if (callback) callback();
}

void RadialChoiceMenu::PointedDirection(float& x, float& y) const {
  if (InputMode::IsGamepadMode()) {
    x = InputState::GetStickAxis(InputPlayer::First, StickAxis::LeftHorizontal);
    y = InputState::GetStickAxis(InputPlayer::First, StickAxis::LeftVertical);
    return;
  }
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  const SoftwareCursor* cursor = SoftwareCursor::Instance();
  const engine::Vector3 pointer = cursor != nullptr ? cursor->GetPosition() : engine::Vector3{width * 0.5f, height * 0.5f, 0.0f};
  const engine::Vector2 reference =
      canvasScaler.Get() != nullptr ? canvasScaler->ReferenceResolution() : engine::Vector2{width, height};
  const engine::Vector2 size = menuRect.Get() != nullptr ? menuRect->LocalRect().Size() : reference;
  // Scales the menu's size from reference units to screen pixels. With a reference width of 1920
  // and a menu 600 wide, w is 600 on a 1920 pixel screen and 1200 on a 3840 one.
  const float w = width / reference.x * size.x;
  const float h = height / reference.y * size.y;
  // Avoids a division by zero; the zero direction lies in the dead zone, so no sector is pointed
  // at.
  if (w <= 0.0f || h <= 0.0f) {
    x = y = 0.0f;
    return;
  }
  // Each axis is limited on its own. With w at 600, an offset of 300 becomes 0.55, and 900 is cut
  // to 600 and becomes 1.1.
  const float dx = std::clamp(pointer.x - width * 0.5f, -w, w);
  const float dy = std::clamp(pointer.y - height * 0.5f, -h, h);
  x = dx / w * kPointerReach;
  y = dy / h * kPointerReach;
}

void RadialChoiceMenu::Update() {
  float x = 0.0f;
  float y = 0.0f;
  PointedDirection(x, y);
  const std::int32_t sector = SectorOf(x, y);
  litSector_ = sector;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    RadialChoiceRow* row = rows[i].Get();
    engine::Component* highlight = row != nullptr ? row->highlight.Get() : nullptr;
    // Sector -1 equals no row index, so every highlight goes out in the dead zone.
    if (highlight != nullptr) highlight->SetEnabled(static_cast<std::int32_t>(i) == sector);
  }
  constexpr InputPlayer kPlayer = InputPlayer::First;
  const auto confirmButton = static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId());
  const auto cancelButton = static_cast<LogicalButton>(CoreHelpers::CancelButtonId());
  // Mouse and keyboard act on the press, the gamepad button on its release.
  const bool confirm = InputState::WasMousePressed(MouseButtonId::Left) || InputState::WasKeyPressed(engine::Key::Enter) ||
                       InputState::WasPlayerReleased(kPlayer, confirmButton);
  // A confirm in the dead zone, past the last entry or on a disabled entry does nothing and leaves
  // the menu open. The disabled test has to be made here because Choose does not make it.
  if (confirm) {
    // Confirm wins the frame: cancel inputs are not looked at.
    if (sector >= 0 && static_cast<std::size_t>(sector) < options.size() && !options[static_cast<std::size_t>(sector)].disabled) {
      Choose(static_cast<std::size_t>(sector));
    }
    return;
  }
  const bool cancel = InputState::WasMousePressed(MouseButtonId::Right) || InputState::WasKeyPressed(engine::Key::Escape) ||
                      InputState::WasPlayerReleased(kPlayer, cancelButton);
  if (cancel) Cancel();
}

}  // namespace gamecore
