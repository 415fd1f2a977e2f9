// The dialogs' scene parts.
#include "content/hud/dialog_ui.h"

#include <string>

#include "content/ui_elements.h"
#include "engine/core/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"

namespace content {
namespace {
using engine::GameObject;

// A button root with a glyph image and a label; the click runs handler on target.
template <class T, void (T::*Handler)()>
GameObject* ButtonChild(const std::string& name, GameObject* parent, T* target, engine::ui::Image*& glyph,
                        engine::ui::Text*& label) {
  // The handler is a template argument, so each button type is bound to its method at compile
  // time. The glyph and label go back through the reference parameters, which replace whatever the
  // caller's pointers held.
  GameObject* root = Child(name, parent);
  // This image belongs to the button itself; the one handed back as glyph is the separate child
  // below.
  root->AddComponent<engine::ui::Image>();
  auto* button = root->AddComponent<engine::ui::Button>();
  button->OnClick().Add(engine::Delegate<void()>::Member<Handler>(target));
  glyph = Child("Glyph", root)->AddComponent<engine::ui::Image>();
  label = TextChild("Label", root);
  return root;
}
}  // namespace

gamecore::MessageDialog* BuildMessageDialog(GameObject* parent) {
  GameObject* object = Child("Message Dialog", parent);
  auto* dialog = object->AddComponent<gamecore::MessageDialog>();
  GameObject* panel = Child("Panel", object);
  // Only the inner panel is switched off. The dialog component sits on the outer object, which is
  // left on, so it can bring the panel back through panelRoot.
  panel->SetActive(false);
  dialog->panelRoot = panel;
  dialog->image = Child("Picture", panel)->AddComponent<engine::ui::Image>();
  dialog->titleText = TextChild("Title", panel);
  dialog->messageText = TextChild("Message", panel);
  dialog->sideMessageText = TextChild("Side Message", panel);
  // Both ButtonChild calls share these two pointers, so the first button's glyph and label must be
  // stored in the dialog before the second call overwrites them.
  engine::ui::Image* glyph = nullptr;
  engine::ui::Text* label = nullptr;
  dialog->firstButtonRoot =
      ButtonChild<gamecore::MessageDialog, &gamecore::MessageDialog::OnFirstButton>("First", panel, dialog, glyph, label);
  dialog->firstGlyph = glyph;
  dialog->firstLabel = label;
  dialog->secondButtonRoot = ButtonChild<gamecore::MessageDialog, &gamecore::MessageDialog::OnSecondButton>(
      "Second", panel, dialog, glyph, label);
  dialog->secondGlyph = glyph;
  dialog->secondLabel = label;
  return dialog;
}

gamecore::ConfirmPanel* BuildConfirmPanel(GameObject* parent) {
  GameObject* object = Child("Confirm Panel", parent);
  auto* confirm = object->AddComponent<gamecore::ConfirmPanel>();
  GameObject* panel = Child("Panel", object);
  auto* canvas = panel->AddComponent<engine::ui::Canvas>();
  // The confirm panel is hidden twice, by its disabled canvas and by its inactive object, so
  // showing it takes both switches.
  canvas->SetEnabled(false);
  panel->SetActive(false);
  confirm->panelCanvas = canvas;
  confirm->panelRoot = panel;
  confirm->titleText = TextChild("Title", panel);
  confirm->messageText = TextChild("Message", panel);
  confirm->inputField = Child("Field", panel)->AddComponent<engine::ui::InputField>();
  engine::ui::Image* glyph = nullptr;
  engine::ui::Text* label = nullptr;
  confirm->firstButtonRoot =
      ButtonChild<gamecore::ConfirmPanel, &gamecore::ConfirmPanel::OnFirstButton>("First", panel, confirm, glyph, label);
  // ConfirmPanel keeps a sizing component as its glyph, not the image as MessageDialog does. That
  // component is added to the glyph's own object and must be pointed at the image by hand on the
  // next line.
  confirm->firstGlyph = glyph->GetGameObject().AddComponent<gamecore::ImageSizeFromSprite>();
  confirm->firstGlyph->Image = glyph;
  confirm->firstLabel = label;
  confirm->secondButtonRoot = ButtonChild<gamecore::ConfirmPanel, &gamecore::ConfirmPanel::OnSecondButton>(
      "Second", panel, confirm, glyph, label);
  confirm->secondGlyph = glyph->GetGameObject().AddComponent<gamecore::ImageSizeFromSprite>();
  confirm->secondGlyph->Image = glyph;
  confirm->secondLabel = label;
  return confirm;
}

gamecore::NoticeFeed* BuildNoticeFeed(GameObject* parent) {
  engine::PrefabRef prefab = engine::PrefabRegistry::Find(kNoticePrefab);
  // An empty reference means the name is not registered yet. The first feed registers the prefab
  // and later feeds reuse it, so building several feeds is fine.
  if (prefab == engine::PrefabRef()) {
    prefab = engine::PrefabRegistry::Register(kNoticePrefab, [] {
      GameObject* notice = Child("Notice", nullptr);
      auto* entry = notice->AddComponent<gamecore::NoticeEntry>();
      entry->text = TextChild("Text", notice);
      return notice;
    });
  }
  GameObject* object = Child("Notices", parent);
  auto* feed = object->AddComponent<gamecore::NoticeFeed>();
  feed->noticePrefab = prefab;
  // Notices get a parent of their own, apart from the object that carries the feed.
  feed->noticeParent = Child("Notice List", object);
  return feed;
}

}  // namespace content
