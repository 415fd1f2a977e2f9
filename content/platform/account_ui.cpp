// The account screens' scene parts.
#include "content/platform/account_ui.h"

#include <memory>
#include <string>

#include "content/ui_elements.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "gamecore/hud/form_button.h"
#include "gamecore/hud/widgets/input_field_validator.h"
#include "gamecore/hud/widgets/input_prompt_entry.h"
#include "gamecore/hud/widgets/localized_string.h"
#include "gamecore/hud/widgets/localized_text_slots.h"
#include "gamecore/platform/account_request_page.h"
#include "gamecore/platform/account_status_widget.h"
#include "gamecore/platform/registration_page.h"
#include "gamecore/platform/required_field_check.h"
#include "gamecore/platform/sign_in_page.h"
#include "gamecore/widgets/badge_button.h"
#include "gamecore/widgets/stateful_button.h"

namespace content {
namespace {
using engine::GameObject;

// A label on its own object: one localized string on a text, and a prompt entry when asked.
gamecore::LocalizedTextSlots* Label(const std::string& name, GameObject* parent, bool withPrompt = false) {
  // Text and slots share one object. Both arrays are always created, even without a prompt, so a
  // reader finds an empty prompt list and not a null pointer.
  GameObject* object = Child(name, parent);
  auto* slots = object->AddComponent<gamecore::LocalizedTextSlots>();
  auto string = std::make_shared<gamecore::LocalizedString>();
  string->Target = object->AddComponent<engine::ui::Text>();
  // The array holds one string, so the label's wording is always at index 0. Its target is the
  // text added just above, and the wording itself is left for the page to set.
  slots->Strings = std::make_shared<gamecore::LocalizedStringArray>(gamecore::LocalizedStringArray{string});
  slots->Prompts = std::make_shared<gamecore::InputPromptArray>();
  if (withPrompt) {
    auto entry = std::make_shared<gamecore::InputPromptEntry>();
    // The glyph gets a child object of its own, so it can be placed or hidden apart from the text.
    entry->Image = Child("Glyph", object)->AddComponent<engine::ui::Image>();
    slots->Prompts->push_back(entry);
  }
  return slots;
}

// The badge component stays on the outer object while the mark below it is switched off. Because
// the text sits on the mark, showing or hiding the mark takes the message along, and the badge
// itself remains reachable.
gamecore::BadgeButton* Badge(const std::string& name, GameObject* parent) {
  GameObject* object = Child(name, parent);
  auto* badge = object->AddComponent<gamecore::BadgeButton>();
  GameObject* mark = Child("Mark", object);
  mark->SetActive(false);
  badge->BadgeObject = mark;
  badge->BadgeText = mark->AddComponent<engine::ui::Text>();
  return badge;
}

// Builds one input line: the validator and the field share an object, with the label and the error
// badge as children. The validator finds its parts through the fields set here, so a form can
// treat all its lines alike.
gamecore::InputFieldValidator* Field(const std::string& name, GameObject* parent, bool password = false) {
  GameObject* object = Child(name, parent);
  auto* element = object->AddComponent<gamecore::InputFieldValidator>();
  auto* field = object->AddComponent<engine::ui::InputField>();
  // A plain field keeps the input type it was created with; only password fields change it.
  if (password) field->SetInputType(engine::ui::InputField::InputType::Password);
  element->Field = field;
  element->LabelSlots = Label("Label", object);
  element->ErrorBadge = Badge("Error", object);
  return element;
}

// The clickable button, its visual and the form logic are three components on one object, tied
// together by the FormButton. Callers that need the engine's button, as the home panel does, reach
// it through the Button field.
gamecore::FormButton* Button(const std::string& name, GameObject* parent) {
  GameObject* object = Child(name, parent);
  object->AddComponent<engine::ui::Image>();
  auto* element = object->AddComponent<gamecore::FormButton>();
  element->Button = object->AddComponent<engine::ui::Button>();
  element->Visual = object->AddComponent<gamecore::StatefulButton>();
  element->Labels = Label("Label", object);
  return element;
}

// The shared start of the three submit pages. Any page type works as long as it has a SubmitButton
// field, which the compiler checks. The page is added before that field is set, so this must run
// under an inactive root, as Dormant arranges.
template <class Page>
Page* SubmitPage(const std::string& name, GameObject* parent) {
  GameObject* object = Child(name, parent);
  Page* page = object->AddComponent<Page>();
  page->SubmitButton = Button("Submit", object);
  return page;
}

// SubmitPage returns the page component, so the object for the fields is fetched back from it.
// Registration and Request do the same.
gamecore::SignInPage* SignIn(GameObject* parent) {
  auto* page = SubmitPage<gamecore::SignInPage>("Sign In", parent);
  GameObject* object = &page->GetGameObject();
  page->NameField = Field("Name", object);
  page->PasswordField = Field("Password", object, true);
  return page;
}

gamecore::RegistrationPage* Registration(GameObject* parent) {
  auto* page = SubmitPage<gamecore::RegistrationPage>("Registration", parent);
  GameObject* object = &page->GetGameObject();
  page->NameField = Field("Name", object);
  page->PasswordField = Field("Password", object, true);
  page->ConfirmationField = Field("Confirmation", object, true);
  page->ContactField = Field("Contact", object);
  GameObject* terms = Child("Terms", object);
  // Accepting the terms is a required step, so its toggle is wrapped in a check with an error
  // badge. The opt-in further down is a bare toggle without a check: leaving it off has no error
  // to show.
  auto* check = terms->AddComponent<gamecore::RequiredFieldCheck>();
  check->Toggle = terms->AddComponent<engine::ui::Toggle>();
  check->ErrorBadge = Badge("Error", terms);
  page->TermsCheck = check;
  page->OptInToggle = Child("Opt In", object)->AddComponent<engine::ui::Toggle>();
  // The one label on this page built with a prompt glyph, so the terms line can show which input
  // belongs to it.
  page->TermsLine = Label("Terms Line", object, true);
  return page;
}

gamecore::AccountRequestPage* Request(GameObject* parent) {
  auto* page = SubmitPage<gamecore::AccountRequestPage>("Request", parent);
  page->RequestField = Field("Request", &page->GetGameObject());
  return page;
}

gamecore::AccountStatusWidget* Status(GameObject* parent) {
  GameObject* object = Child("Status", parent);
  auto* widget = object->AddComponent<gamecore::AccountStatusWidget>();
  widget->TitleText = Child("Title", object)->AddComponent<engine::ui::Text>();
  widget->SignOutButton = Button("Sign Out", object);
  widget->LinkButton = Button("Link", object);
  widget->UnlinkButton = Button("Unlink", object);
  return widget;
}

// Builds under an inactive root so every wake sees its fields, then activates it.
template <class Build>
auto Dormant(GameObject* root, Build build) {
  // The order matters: adding a component to an active object would wake it before its fields are
  // filled. The build function has to put its parts on root or below it, since anything placed
  // elsewhere is not held back. Root ends up active whatever its state was before.
  root->SetActive(false);
  auto* result = build();
  root->SetActive(true);
  return result;
}

// Puts the menu's parts on an object the caller has already made. It does not switch that object
// off itself, so call it inside Dormant; both builders below do.
gamecore::AccountMenuPage* Menu(GameObject* object) {
  auto* menu = object->AddComponent<gamecore::AccountMenuPage>();
  GameObject* homeObject = Child("Home", object);
  auto* home = homeObject->AddComponent<gamecore::ScreenPanelBase>();
  menu->SignInButton = Button("Sign In Button", homeObject);
  menu->RegistrationButton = Button("Registration Button", homeObject);
  menu->RequestButton = Button("Request Button", homeObject);
  // The buttons have to exist before this call, because it reads the engine button out of each
  // one. The list follows the order in which they were made.
  home->SetSelectables({menu->SignInButton->Button.Get(), menu->RegistrationButton->Button.Get(),
                        menu->RequestButton->Button.Get()});
  menu->HomePanel = home;
  gamecore::SignInPage* signIn = SignIn(object);
  gamecore::RegistrationPage* registration = Registration(object);
  gamecore::AccountRequestPage* request = Request(object);
  gamecore::AccountStatusWidget* status = Status(object);
  menu->SignInPage = signIn;
  menu->RegistrationPage = registration;
  menu->RequestPage = request;
  menu->StatusWidget = status;
  // The home panel is kept in HomePanel and is not in this list, so a loop over SubPanels reaches
  // the three submit pages and the status widget but leaves home alone.
  menu->SubPanels = {signIn, registration, request, status};
  return menu;
}

}  // namespace

gamecore::AccountMenuPage* BuildAccountMenu(GameObject* parent) {
  GameObject* object = Child("Account Menu", parent);
  return Dormant(object, [object] { return Menu(object); });
}

gamecore::AccountLauncherPage* BuildAccountLauncher(GameObject* parent) {
  GameObject* object = Child("Account Launcher", parent);
  return Dormant(object, [object] {
    auto* page = object->AddComponent<gamecore::AccountLauncherPage>();
    GameObject* homeObject = Child("Home", object);
    page->HomePanel = homeObject->AddComponent<gamecore::ScreenPanelBase>();
    page->OpenButton = Button("Open", homeObject);
    page->BackPrompt = Label("Back Prompt", homeObject, true);
    // Calls Menu directly and not BuildAccountMenu: the launcher's root is already inactive, so
    // one Dormant holds back the launcher and the nested menu together.
    gamecore::AccountMenuPage* menu = Menu(Child("Account Menu", object));
    // The menu is stored twice, as the page that the launcher opens and as its one sub-panel.
    // Replacing it means updating both.
    page->LinkedPage = menu;
    page->SubPanels = {menu};
    return page;
  });
}

gamecore::TextSubmitDialog* BuildTextSubmitDialog(GameObject* parent) {
  GameObject* object = Child("Text Submit Dialog", parent);
  return Dormant(object, [object] {
    auto* dialog = object->AddComponent<gamecore::TextSubmitDialog>();
    GameObject* panel = Child("Panel", object);
    // Dormant switches the dialog's root back on at the end, but this panel keeps its own inactive
    // state. The dialog component is therefore awake and can be asked to open while nothing is
    // visible yet.
    panel->SetActive(false);
    dialog->Panel = panel;
    dialog->TitleText = Child("Title", panel)->AddComponent<engine::ui::Text>();
    dialog->InputField = Child("Field", panel)->AddComponent<engine::ui::InputField>();
    dialog->ConfirmCaption = Child("Confirm Caption", panel)->AddComponent<engine::ui::Text>();
    dialog->ConfirmGlyph = Child("Confirm Glyph", panel)->AddComponent<engine::ui::Image>();
    dialog->CancelCaption = Child("Cancel Caption", panel)->AddComponent<engine::ui::Text>();
    dialog->CancelGlyph = Child("Cancel Glyph", panel)->AddComponent<engine::ui::Image>();
    return dialog;
  });
}

}  // namespace content
