// Input library scene parts.
#include "content/input/input_ui.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/input/key.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "gamecore/input/input_names.h"
#include "gamecore/input/pad_icon_set.h"

namespace content {
namespace {
using engine::GameObject;
using engine::ui::RectTransform;

// Assembles the scene objects that input needs and returns the one component that callers work
// with. Each builder creates game objects under the given parent, adds components and stores
// pointers to the parts in the component that later drives them. Rect and Canvas do the repeated
// layout work. The icon and keyboard builders hold a BuildScope for their whole body, so their
// components wake with their fields already filled. The keyboard's buttons call back into the
// keyboard component, while the other parts carry no handlers from here.
RectTransform* Rect(GameObject* object, engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position,
                    engine::Vector2 size) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetPivot(pivot);
  rect->SetAnchoredPosition(position);
  // Both anchors are the same point, so the element does not stretch with its parent and the size
  // delta is its full width and height.
  rect->SetSizeDelta(size);
  return rect;
}

// The sort order ranks the overlays: the keyboard passes 500 and the cursor 1000, so the cursor
// stays visible over the keys it points at. A new canvas that the cursor must cover needs a value
// below 1000.
GameObject* Canvas(const std::string& name, GameObject* parent, int sortOrder) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<engine::ui::Canvas>()->SetSortOrder(sortOrder);
  object->AddComponent<RectTransform>();
  return object;
}
}  // namespace

engine::ui::EventSystem* BuildEventSystem(GameObject* parent) {
  GameObject* object = GameObject::Create("Event system", parent);
  auto* system = object->AddComponent<engine::ui::EventSystem>();
  object->AddComponent<gamecore::GamepadNavigator>();
  return system;
}

gamecore::SoftwareCursor* BuildSoftwareCursor(GameObject* parent) {
  GameObject* canvas = Canvas("Cursor canvas", parent, 1000);
  GameObject* graphic = GameObject::Create("Cursor graphic", canvas);
  // The pivot is the graphic's upper-left corner, so moving it to (100, 200) makes it cover x 100
  // to 164 and y 136 to 200, with the hot spot exactly on the position.
  RectTransform* rect = Rect(graphic, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {64.0f, 64.0f});
  auto* image = graphic->AddComponent<engine::ui::Image>();
  // The graphic always lies under the pointer, so as a raycast target it would take the hits meant
  // for the control beneath it.
  image->SetRaycastTarget(false);
  image->SetSprite(engine::ui::Sprite::Create("cursor/arrow"));
  // The component sits on the canvas and not on the graphic, so switching the graphic off does not
  // stop the component.
  auto* cursor = canvas->AddComponent<gamecore::SoftwareCursor>();
  cursor->CursorTransform = rect;
  cursor->CursorObject = graphic;
  cursor->CursorImage = image;
  return cursor;
}

gamecore::VirtualPointerInput* BuildGamepadPointer(GameObject* parent) {
  GameObject* object = GameObject::Create("Gamepad pointer", parent);
  auto* pointer = object->AddComponent<gamecore::VirtualPointerInput>();
  pointer->SetEnabled(false);
  return pointer;
}

gamecore::InputIconLibrary* BuildPromptIcons(GameObject* parent) {
  engine::Runtime::BuildScope build;
  GameObject* object = GameObject::Create("Prompt icons", parent);
  auto* library = object->AddComponent<gamecore::InputIconLibrary>();
  auto* keys = object->AddComponent<gamecore::InputIconSet>();
  // Families 4 and 5 have no set, so a set's position among the children is not its family: the
  // fifth set made is for family 6. Family has to be read from the field.
  for (int family : {0, 1, 2, 3, 6}) {
    const std::string prefix = "pad" + std::to_string(family) + "/";
    auto* set = GameObject::Create("Pad icons " + std::to_string(family), object)->AddComponent<gamecore::PadIconSet>();
    set->Family = family;
// Expanded once for each slot in TW_PAD_ICON_SLOTS. The slot name is both the member of the set
// and the end of the sprite name, so a slot Foo of family 3 would fill set->Foo from "pad3/Foo".
// Renaming a slot therefore also needs the sprite renamed. The macro uses the loop's own set and
// prefix.
#define TW_PAD_ICON_SPRITE(name) set->name = engine::ui::Sprite::Create(prefix + #name);
    TW_PAD_ICON_SLOTS(TW_PAD_ICON_SPRITE)
#undef TW_PAD_ICON_SPRITE
  }
  // Letters and digits by the name the layout shows, the rest by key id.
  for (char c = 'A'; c <= 'Z'; ++c) {
    // Needs the letter keys to have consecutive ids starting at A: 'C' becomes the id of A plus 2.
    const auto key = static_cast<int>(engine::Key::A) + (c - 'A');
    keys->Entries.push_back({std::string(1, c), key, engine::ui::Sprite::Create(std::string("keys/") + c)});
  }
  keys->Entries.push_back({std::nullopt, static_cast<int>(engine::Key::Space), engine::ui::Sprite::Create("keys/Space")});
  keys->Entries.push_back({std::nullopt, static_cast<int>(engine::Key::Enter), engine::ui::Sprite::Create("keys/Enter")});
  keys->Entries.push_back({std::nullopt, static_cast<int>(engine::Key::Escape), engine::ui::Sprite::Create("keys/Escape")});
  keys->Entries.push_back({std::nullopt, static_cast<int>(engine::Key::LeftAlt), engine::ui::Sprite::Create("keys/LeftAlt")});
  keys->MouseLeft = engine::ui::Sprite::Create("mouse/Left");
  keys->MouseRight = engine::ui::Sprite::Create("mouse/Right");
  keys->MouseMiddle = engine::ui::Sprite::Create("mouse/Middle");
  keys->ExtraSprite1 = engine::ui::Sprite::Create("mouse/wheel");  // the mouse wheel
  keys->ExtraSprite2 = engine::ui::Sprite::Create("keys/Extra2");
  keys->Fallback = engine::ui::Sprite::Create("keys/Fallback");
  return library;
}

// Builds the panel, the display line, 49 keys in a grid of twelve columns and the hint icons. The
// five key rows end 460 units above the panel's bottom, and the display takes 480 to 540 of the
// 560, so another row would run into it.
gamecore::OnScreenKeyboard* BuildOnScreenKeyboard(GameObject* parent) {
  engine::Runtime::BuildScope build;
  GameObject* canvas = Canvas("Keyboard canvas", parent, 500);
  auto* keyboard = canvas->AddComponent<gamecore::OnScreenKeyboard>();
  GameObject* panel = GameObject::Create("Keyboard panel", canvas);
  Rect(panel, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {1400.0f, 560.0f});
  auto* background = panel->AddComponent<engine::ui::Image>();
  keyboard->PanelObject = panel;
  keyboard->PanelBehaviour = background;

  GameObject* display = GameObject::Create("Display", panel);
  Rect(display, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {1300.0f, 60.0f});
  keyboard->DisplayText = display->AddComponent<engine::ui::Text>();

  // Key rows: each key a button object with its label text as a child.
  using Handler = std::function<void(gamecore::OnScreenKeyboard&)>;
  // Labels count from 1, while the grid cell and the KeyLabels slot use label - 1. Each label from
  // 1 to 49 must be used once: a repeat would stack two buttons in one cell and overwrite the
  // first one's text pointer.
  auto makeKey = [&](int label, Handler handler) {
    const int index = label - 1;
    GameObject* key = GameObject::Create("Key " + std::to_string(label), panel);
    // Cells count from the panel's lower-left corner and rows go upwards. Label 20 has index 19,
    // so column 7 and row 1, which puts it at x 790, y 110.
    Rect(key, {0.0f, 0.0f}, {0.0f, 0.0f},
         {20.0f + 110.0f * static_cast<float>(index % 12), 20.0f + 90.0f * static_cast<float>(index / 12)},
         {100.0f, 80.0f});
    key->AddComponent<engine::ui::Image>();
    auto* button = key->AddComponent<engine::ui::Button>();
    // The click handler holds a reference that it checks on each click, so a click after the
    // keyboard is gone does nothing. The handler is captured by copy because makeKey's parameter
    // ends with the call.
    const engine::Ref<gamecore::OnScreenKeyboard> target(keyboard);
    button->OnClick().Add(engine::Delegate<void()>::Lambda(keyboard, [target, handler] {
      if (gamecore::OnScreenKeyboard* live = target.Get()) handler(*live);
    }));
    GameObject* labelObject = GameObject::Create("Label", key);
    Rect(labelObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 80.0f});
    auto* text = labelObject->AddComponent<engine::ui::Text>();
    // The label is as large as the key and lies over it, so it is kept out of raycasts and the
    // pointer hits the key itself.
    text->SetRaycastTarget(false);
    keyboard->KeyLabels[static_cast<std::size_t>(index)] = text;
  };
  namespace names = gamecore::input_names;
  // Labels 1 and 9 both run Done, so a change to how one of them finishes has to consider the
  // other.
  makeKey(1, [](gamecore::OnScreenKeyboard& k) { k.Done(); });
  makeKey(2, [](gamecore::OnScreenKeyboard& k) { k.Cancel(); });
  makeKey(3, [](gamecore::OnScreenKeyboard& k) { k.ToggleShift(); });
  makeKey(4, [](gamecore::OnScreenKeyboard& k) { k.ToggleSymbols(); });
  makeKey(5, [](gamecore::OnScreenKeyboard& k) { k.TypeText(names::kKeyboardText1); });
  makeKey(6, [](gamecore::OnScreenKeyboard& k) { k.TypeText(" "); });
  makeKey(7, [](gamecore::OnScreenKeyboard& k) { k.TypeDomain(); });
  makeKey(8, [](gamecore::OnScreenKeyboard& k) { k.Backspace(); });
  makeKey(9, [](gamecore::OnScreenKeyboard& k) { k.Done(); });
  for (int label = 10; label <= 19; ++label) {
    // The digits follow a keyboard's order, not their value: label 10 types 1 and label 19 types
    // 0.
    const std::string digit(1, "1234567890"[label - 10]);
    makeKey(label, [digit](gamecore::OnScreenKeyboard& k) { k.TypeText(digit); });
  }
  // Sixteen letters for labels 20 to 35, running on into the next letter row: label 29 is p and
  // label 30 is a. The index is not checked, so the string must stay as long as the label range.
  const std::string top = "qwertyuiopasdfgh";
  for (int label = 20; label <= 35; ++label) {
    const char letter = top[static_cast<std::size_t>(label - 20)];
    makeKey(label, [letter](gamecore::OnScreenKeyboard& k) { k.TypeLetter(letter); });
  }
  const std::string middle = "jkl";
  for (int label = 36; label <= 38; ++label) {
    const char letter = middle[static_cast<std::size_t>(label - 36)];
    makeKey(label, [letter](gamecore::OnScreenKeyboard& k) { k.TypeLetter(letter); });
  }
  // This text key splits the letters: j, k and l end at label 38 and the bottom row starts again
  // at 40.
  makeKey(39, [](gamecore::OnScreenKeyboard& k) { k.TypeText(names::kKeyboardText2); });
  const std::string bottom = "zxcvbnm";
  for (int label = 40; label <= 46; ++label) {
    const char letter = bottom[static_cast<std::size_t>(label - 40)];
    makeKey(label, [letter](gamecore::OnScreenKeyboard& k) { k.TypeLetter(letter); });
  }
  makeKey(47, [](gamecore::OnScreenKeyboard& k) { k.TypeText(","); });
  makeKey(48, [](gamecore::OnScreenKeyboard& k) { k.TypeText("."); });
  makeKey(49, [](gamecore::OnScreenKeyboard& k) { k.TypeText(names::kKeyboardText3); });

  for (int i = 0; i < gamecore::OnScreenKeyboard::kHintCount; ++i) {
    GameObject* hint = GameObject::Create("Hint " + std::to_string(i + 1), panel);
    // Icons run leftwards from the panel's upper-right corner in steps of 70: the first ends 20
    // units from the edge, the third 160. They share their height with the fifth key row, which
    // holds just label 49 at the far left.
    Rect(hint, {1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f - 70.0f * static_cast<float>(i), -100.0f}, {60.0f, 60.0f});
    auto* icon = hint->AddComponent<engine::ui::Image>();
    icon->SetRaycastTarget(false);
    keyboard->HintIcons[static_cast<std::size_t>(i)] = icon;
  }
  // Only the panel is hidden. The keyboard component is on the canvas above it and stays active,
  // so it can show the panel again.
  panel->SetActive(false);
  return keyboard;
}

}  // namespace content
