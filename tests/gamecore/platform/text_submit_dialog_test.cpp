// The text submit dialog against a loopback server: cleaning, what opening reads once, the
// input context, the messages after the answer and one request per text.
#include "gamecore/platform/text_submit_dialog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "content/input/input_ui.h"
#include "engine/core/game_object.h"
#include "gamecore/foundation/localization.h"
#include "content/hud/dialog_ui.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/game_server_address.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tests/gamecore/input/input_test_support.h"
#include "tests/support/loopback_http_server.h"

namespace gamecore {
namespace {

namespace names = account_screen_names;
using engine::testing::LoopbackHttpServer;

// Runs the submit dialog against a local HTTP server, from typed text to the message that follows
// the answer. SetUp points the game's server address at that server and wires the dialog's widgets
// by hand. Show opens the dialog and pushes its input context; Submit cleans the text, then closes
// at once if nothing is left or sends a single request. When the answer arrives, the dialog closes
// and a message dialog takes over, and confirming that message runs the close callback counted in
// closeRuns.
class TextSubmitDialogTest : public testing::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    server = std::make_unique<LoopbackHttpServer>();
    // The port is known only once the server exists, so the address is set after its creation.
    GameServerAddress::SetBase("http://127.0.0.1:" + std::to_string(server->Port()));
    content::BuildEventSystem();
    icons = content::BuildPromptIcons();
    icons->PlayerFamilies[InputPlayer::First] = 0;
    auto* services = engine::GameObject::Create("services");
    messages = content::BuildMessageDialog(services);
    account = services->AddComponent<AccountService>();
    auto* root = engine::GameObject::Create("dialog");
    auto* panel = engine::GameObject::Create("panel", root);
    // The hidden panel is the closed state from which the tests start.
    panel->SetActive(false);
    dialog = root->AddComponent<TextSubmitDialog>();
    dialog->Panel = panel;
    dialog->TitleText = engine::GameObject::Create("title", panel)->AddComponent<engine::ui::Text>();
    dialog->InputField = engine::GameObject::Create("field", panel)->AddComponent<engine::ui::InputField>();
    dialog->ConfirmCaption = engine::GameObject::Create("confirm", panel)->AddComponent<engine::ui::Text>();
    dialog->ConfirmGlyph = engine::GameObject::Create("confirmGlyph", panel)->AddComponent<engine::ui::Image>();
    dialog->CancelCaption = engine::GameObject::Create("cancel", panel)->AddComponent<engine::ui::Text>();
    dialog->CancelGlyph = engine::GameObject::Create("cancelGlyph", panel)->AddComponent<engine::ui::Image>();
  }
  void TearDown() override {
    // The runtime goes down first, so a component with a transfer still running does not lose its
    // server beforehand.
    InputTest::TearDown();
    server.reset();
  }
  void Open(const std::string& text) {
    dialog->Show("topic", [this] { ++closeRuns; });
    // Show empties the input field, so the text has to be set after it.
    dialog->InputField->SetText(text);
  }
  void WaitForSend() {
    // A fatal assertion in a helper returns from the helper alone: after a timeout here the
    // calling test still runs on to its next check.
    ASSERT_TRUE(testing::StepWhileTransferring(harness(), [this] { return !dialog->IsSending(); }));
  }

  std::unique_ptr<LoopbackHttpServer> server;
  InputIconLibrary* icons = nullptr;
  MessageDialog* messages = nullptr;
  AccountService* account = nullptr;
  TextSubmitDialog* dialog = nullptr;
  int closeRuns = 0;
};

TEST_F(TextSubmitDialogTest, OnlySpacesAndLineBreaksCloseWithoutARequest) {
  Open(" \r\n \n\t ");
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(InputContextStack::GetCurrent(), TextSubmitDialog::kContextId);
  // With nothing left after cleaning, Submit acts as a cancel: it closes within the call, runs the
  // callback once and marks Escape as just used.
  dialog->Submit();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_FALSE(dialog->IsSending());
  EXPECT_EQ(closeRuns, 1);
  EXPECT_TRUE(KeyBindings::WasKeyUsedRecently(engine::Key::Escape));
  EXPECT_NE(InputContextStack::GetCurrent(), TextSubmitDialog::kContextId);
  // Gives a request sent by mistake time to arrive before the server's count is read.
  StepFrames(3);
  EXPECT_EQ(server->RequestCount(), 0u);
}

TEST_F(TextSubmitDialogTest, CleaningTrimsMarksLineBreaksAndEscapesQuotesInOrder) {
  struct Case {
    const char* typed;
    std::string cleaned;
  };
  const std::string br = names::kLineBreakMarker;
  // A line break is "\n" with at most one "\r" directly before it, so "a\r\r\nb" keeps its first
  // "\r" and a lone "\r" stays as it is. Trimming comes first, so breaks at the ends leave no
  // marker. Ampersands are not escaped, which is why an already escaped quote passes through
  // unchanged.
  const Case cases[] = {
      {"a\r\nb\nc", "a" + br + "b" + br + "c"},
      {"a\rb", "a\rb"},
      {"a\r\r\nb", "a\r" + br + "b"},
      {"  say \"hi\" it's  ", "say &quot;hi&quot; it&apos;s"},
      {"&quot;", "&quot;"},
      {"\xc2\xa0x\xe3\x80\x80", "x"},  // no-break and ideographic spaces are white space too
  };
  Open("");
  for (const Case& c : cases) {
    // CleanText only reads the field, so one open dialog serves all the cases.
    dialog->InputField->SetText(c.typed);
    EXPECT_EQ(dialog->CleanText(), c.cleaned) << c.typed;
  }
}

TEST_F(TextSubmitDialogTest, GlyphsAreChosenOnceAtOpeningAndEachShowPushesTheContext) {
  InputMode::SetMode(false);
  Open("x");
  engine::ui::Sprite* enter = icons->IconForControlIndex(static_cast<int>(engine::Key::Enter));
  engine::ui::Sprite* escape = icons->IconForControlIndex(static_cast<int>(engine::Key::Escape));
  // Without this check, a missing icon would let the glyph comparison pass with null on both
  // sides.
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(dialog->ConfirmGlyph->GetSprite(), enter);
  EXPECT_EQ(dialog->CancelGlyph->GetSprite(), escape);
  EXPECT_EQ(dialog->TitleText->GetText(), Localization::Get(names::kTextSubmitTitleKey));
  EXPECT_EQ(dialog->CancelCaption->GetText(), Localization::Get(names::kCancelKey));
  // Changing the input mode while the dialog is open must not touch the glyphs, since they are
  // chosen in Show and not per frame.
  InputMode::SetMode(true);
  StepFrames(2);
  EXPECT_EQ(dialog->ConfirmGlyph->GetSprite(), enter);

  // A second show while open reads the mode again and pushes context 9 again.
  dialog->Show("topic", nullptr);
  EXPECT_EQ(dialog->ConfirmGlyph->GetSprite(), icons->IconForButton(InputPlayer::First, 4));
  EXPECT_EQ(dialog->InputField->Text(), "");
  // The two shows pushed the context twice and each Close removes one entry, so after the first
  // Close the dialog's context is still current. It takes the second to uncover what lay below.
  dialog->Close();
  EXPECT_EQ(InputContextStack::GetCurrent(), TextSubmitDialog::kContextId);
  dialog->Close();
  EXPECT_NE(InputContextStack::GetCurrent(), TextSubmitDialog::kContextId);
}

TEST_F(TextSubmitDialogTest, TheMessageFollowsTheAnswer) {
  struct Case {
    const char* name;
    LoopbackHttpServer::Reply reply;
    bool signedIn;
    bool reachable;
    std::string message;
  };
  // A success always brings the thanks, and a signed-in user gets a second line after it. An error
  // status and a failed connection share one text.
  const std::string thanks = Localization::Get(names::kTextSubmitThanksKey);
  const std::string failed = Localization::Get(names::kTextSubmitFailedKey);
  const Case cases[] = {
      {"200 signed out", LoopbackHttpServer::Answer(200), false, true, thanks},
      {"200 signed in", LoopbackHttpServer::Answer(200), true, true, thanks + "\n" + Localization::Get(names::kTextSubmitSignedInKey)},
      {"500", LoopbackHttpServer::Fail(500), true, true, failed},
      {"no answer", LoopbackHttpServer::Answer(200), false, false, failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    closeRuns = 0;
    server->SetDefaultReply(c.reply);
    // Set anew in each round because the last case points to a port where nobody listens, which
    // makes the connection itself fail.
    GameServerAddress::SetBase("http://127.0.0.1:" +
                               std::to_string(c.reachable ? server->Port() : LoopbackHttpServer::UnusedPort()));
    account->SignedIn = c.signedIn;
    account->AccountName = "player";
    account->Password = "secret";
    Open("hello");
    dialog->Submit();
    EXPECT_TRUE(dialog->IsOpen());  // open while the request runs
    WaitForSend();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_NE(InputContextStack::GetCurrent(), TextSubmitDialog::kContextId);
    ASSERT_TRUE(messages->IsOpen());
    EXPECT_EQ(messages->messageText->GetText(), c.message);
    EXPECT_EQ(messages->titleText->GetText(), Localization::Get(names::kTextSubmitMessageTitleKey));
    // An empty second label means the message offers a single button, the one pressed below.
    EXPECT_TRUE(messages->secondLabel->GetText().empty());
    // The dialog has closed, but its callback is held back until the player confirms the message.
    EXPECT_EQ(closeRuns, 0);
    messages->OnFirstButton();  // its confirmation runs OnClose
    EXPECT_EQ(closeRuns, 1);
    StepFrames(2);  // a closed dialog still counts as open through the frame after its close
    EXPECT_FALSE(messages->IsOpen());  // the connection-lost notice stays out of it
  }
}

TEST_F(TextSubmitDialogTest, AConfirmDuringTheRequestSendsNothingAndTextsArriveIntact) {
  account->SignedIn = true;
  account->AccountName = "player";
  // The password and the text hold characters that have a meaning in JSON, so parsing the body
  // further down shows that they were escaped properly.
  account->Password = "\\],{:";
  Open("back\\slash } brace & \"q\"");
  dialog->Submit();
  // The repeated calls cover two moments: before any frame has run and one frame into the
  // transfer. Both must be ignored while the first request is under way.
  dialog->Submit();
  StepFrames(1);
  dialog->Submit();
  WaitForSend();
  // Must stop the test if no request arrived, since front() on an empty list is undefined.
  ASSERT_EQ(server->RequestCount(), 1u);
  const auto request = server->Requests().front();
  EXPECT_EQ(request.path, names::kTextSubmitPath);
  const auto body = nlohmann::json::parse(request.body);
  EXPECT_EQ(body.at("identity").at("name"), "player");
  EXPECT_EQ(body.at("identity").at("password"), "\\],{:");
  EXPECT_EQ(body.at("topic"), "topic");
  // The backslash arrives as typed, while the quotes arrive as "&quot;" because CleanText replaced
  // them before the body was built.
  EXPECT_EQ(body.at("text"), "back\\slash } brace & &quot;q&quot;");
  messages->OnFirstButton();
}

TEST_F(TextSubmitDialogTest, EnterOrButtonFourSubmitsOnlyWhileOpen) {
  Key(engine::Key::Enter, true);
  Frame();
  // The key is released for a frame so that the later Enter counts as a new press. This first one,
  // with the dialog closed, must have no effect.
  Key(engine::Key::Enter, false);
  Frame();
  EXPECT_EQ(closeRuns, 0);
  // Spaces alone make the submit visible in the same frame through closeRuns, with no server
  // answer to wait for.
  Open("   ");
  Key(engine::Key::Enter, true);
  Frame();
  EXPECT_EQ(closeRuns, 1);  // an empty text submitted is a close
  EXPECT_FALSE(dialog->IsOpen());
}

}  // namespace
}  // namespace gamecore
