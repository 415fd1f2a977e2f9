// Fixed texts of the account screens and the text submit dialog: localisation keys, the text
// submit's path and body marker, and log lines.
#pragma once

namespace gamecore::account_screen_names {

// Validator errors.
inline constexpr const char* kAccountNameRequiredKey = "input_account_name_required";
inline constexpr const char* kPasswordRequiredKey = "input_password_required";
inline constexpr const char* kEmailRequiredKey = "input_email_required";
// Shared with the account client's message for an invalid contact.
inline constexpr const char* kInvalidEmailKey = "input_invalid_email";
inline constexpr const char* kRequestTextRequiredKey = "input_request_text_required";
inline constexpr const char* kPasswordMismatchKey = "input_password_mismatch";
// Shown when the confirmation is checked without an account client; not localised.
inline constexpr const char* kNoAccountServiceText = "The account service is not available.";
inline constexpr const char* kTermsRequiredKey = "input_terms_required";

// Labels of the account pages.
inline constexpr const char* kNameLabelKey = "account_label_name";
inline constexpr const char* kPasswordLabelKey = "account_label_password";
inline constexpr const char* kConfirmationLabelKey = "account_label_confirmation";
inline constexpr const char* kContactLabelKey = "account_label_contact";
inline constexpr const char* kTermsLineKey = "account_label_terms";
inline constexpr const char* kSignInButtonKey = "account_button_sign_in";
inline constexpr const char* kRegistrationButtonKey = "account_button_register";
inline constexpr const char* kRequestButtonKey = "account_button_request";
inline constexpr const char* kLauncherPromptKey = "account_launcher_back";
inline constexpr const char* kLauncherButtonKey = "account_launcher_open";
inline constexpr const char* kStatusTitleKey = "account_status_title";  // {0}: the account name

// The status widget's two confirm dialogs.
inline constexpr const char* kSignOutQuestionKey = "account_sign_out_question";
inline constexpr const char* kSignOutConfirmKey = "account_sign_out_confirm";
inline constexpr const char* kUnlinkQuestionKey = "account_unlink_question";
inline constexpr const char* kUnlinkConfirmKey = "account_unlink_confirm";
// Second button of both dialogs; also the text submit dialog's cancel caption.
inline constexpr const char* kCancelKey = "ui_cancel";

// Log lines of a submit without valid fields.
inline constexpr const char* kRequestInvalidLog = "AccountRequestPage: the request text is not valid";
inline constexpr const char* kSignInInvalidLog = "SignInPage: the sign-in fields are not valid";
inline constexpr const char* kRegistrationInvalidLog = "RegistrationPage: the registration fields are not valid";

// Text submit dialog.
inline constexpr const char* kTextSubmitPath = "/texts/submit";
inline constexpr const char* kLineBreakMarker = "[br]";
inline constexpr const char* kTextSubmitTitleKey = "text_submit_title";
inline constexpr const char* kTextSubmitConfirmKey = "text_submit_confirm";
inline constexpr const char* kTextSubmitThanksKey = "text_submit_thanks";
inline constexpr const char* kTextSubmitSignedInKey = "text_submit_signed_in";
inline constexpr const char* kTextSubmitFailedKey = "text_submit_failed";
inline constexpr const char* kTextSubmitMessageTitleKey = "text_submit_message_title";

}  // namespace gamecore::account_screen_names
