// The pause menu's work on the edited layout: save it to the platform cloud, check it for
// problems, and share it with the game server as a community level. Each takes the board on
// screen into a copy of the stored layout; the stored layout itself never changes.
#include <memory>

#include "engine/coro/coroutine.h"
#include "engine/io/json_utility.h"
#include "engine/ui/event_system.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/base64.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/text_styling.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/notice_feed.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/pause_menu.h"
#include "gamecore/menus/pause_menu_names.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_body.h"
#include "gamecore/platform/game_server_request.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {
namespace {

namespace names = pause_menu_names;

// The key is a localization key, looked up only when a notice feed exists; without one the notice
// is dropped.
void Post(const char* key) {
  if (NoticeFeed* feed = NoticeFeed::Instance()) feed->Post(Localization::Get(key));
}

// Deselects the current UI element, and does nothing when there is no event system to hold a
// selection.
void ClearSelection() {
  if (engine::ui::EventSystem::Current() != nullptr) UISelection::Select(nullptr, false);
}

// Uses the share text as title whatever the message. The callback is handed to the dialog, so
// without a dialog it never runs and whatever should follow the message does not happen either.
void Message(const char* textKey, MessageDialog::Callback callback) {
  if (MessageDialog* dialog = MessageDialog::Instance()) {
    dialog->ShowMessage(Localization::Get(names::kShareKey), Localization::Get(textKey), std::move(callback));
  }
}

}  // namespace

// Ids, text keys and settings come from the session's stored layout, and only the content is
// replaced by what is on the board now. Without a session the record starts out with default
// values, so its level id is the default one too.
MapLayoutRecord PauseMenu::BuildEditedLayoutCopy() {
  const SessionController* session = SessionController::Instance();
  MapLayoutRecord copy = session != nullptr ? session->editedLayout : MapLayoutRecord{};
  copy.content = LevelStore::CaptureContent(SessionSnapshot()).content;
  return copy;
}

void PauseMenu::SaveLayout() {
  const MapLayoutRecord copy = BuildEditedLayoutCopy();
  const std::optional<std::string> name = LayoutNames::NameFor(copy.levelId, LayoutFile::Layout);
  const std::string text = engine::JsonUtility::ToJson(copy);
  if (name) PlatformServices::WriteCloudText(*name, text);
  // The flag is cleared before the outcome is known because check may set it again. With no file
  // name, check runs inside this very call, and clearing afterwards would wipe out its SetDirty.
  if (LevelEditorController* editor = LevelEditorController::Instance()) editor->ClearDirty();
  // The write has no answer: reading the file back tells whether it went anywhere. Without a
  // back-end that takes the read (none, not ready, or its cloud off) the answer is the empty text.
  const auto check = [text](const std::optional<std::string>& readBack) {
    // The whole text has to match. A file left by an earlier save with different content is
    // therefore reported as not saved, although the read itself worked.
    if (readBack && *readBack == text) {
      Post(names::kSavedNoticeKey);
      return;
    }
    // The edits exist only on the board at this point, so the editor is marked as changed again.
    // It is looked up anew because the read may answer after this method has returned.
    Post(names::kNotSavedNoticeKey);
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->SetDirty();
  };
  // Without a file name nothing was written. An empty answer sends this case through the same
  // failure path as a failed read.
  if (!name) {
    check(std::nullopt);
    return;
  }
  PlatformServices::ReadCloudText(*name, check);
}

// Builds one text from a bit set: the heading, then a separator and a line for each known bit that
// is set, in table order. With two known bits set the result is heading, separator, first line,
// separator, second line. A set bit that the table lacks adds nothing.
std::string PauseMenu::CheckResultText(std::int32_t bits) {
  if (bits == 0) return Localization::Get(names::kCheckNoProblemKey);
  std::string text = Localization::Get(names::kCheckHeadingKey);
  for (const names::ProblemLine& line : names::kProblemLines) {
    if ((bits & line.bit) == 0) continue;
    text += names::kCheckSeparator;
    text += Localization::Get(line.key);
  }
  return text;
}

void PauseMenu::ShowCheckResult(std::int32_t bits, std::function<void()> callback) {
  if (MessageDialog* dialog = MessageDialog::Instance()) {
    dialog->ShowMessage(Localization::Get(names::kCheckTitleKey), CheckResultText(bits), std::move(callback));
  }
}

void PauseMenu::CheckLayout() {
  ClearSelection();
  // The dialog may be closed after this menu is gone, so the callback holds a reference and tests
  // it instead of capturing this.
  const engine::Ref<PauseMenu> self(this);
  ShowCheckResult(LevelEditorController::CheckLevel(), [self] {
    if (PauseMenu* menu = self.Get()) menu->SelectButton(menu->checkLevel);
  });
}

void PauseMenu::ReselectShare() { SelectButton(share); }

// Gate in front of sharing: the platform must be ready, then the level check decides between
// asking at once, asking after a warning, and refusing.
void PauseMenu::RequestShare() {
  const engine::Ref<PauseMenu> self(this);
  if (!PlatformServices::IsReady()) {
    // The callback starts over from the readiness test, so the level is checked after the
    // connection attempt, against the board as it is then.
    PlatformServices::Connect([self] {
      if (PauseMenu* menu = self.Get()) menu->RequestShare();
    });
    return;
  }
  const std::int32_t bits = LevelEditorController::CheckLevel();
  if (bits == 0) {
    ClearSelection();
    // This compares the whole value, not one bit. The tolerated problem together with another one
    // fails the test and falls through to the refusal below.
    ConfirmShare();
  } else if (bits == names::kShareableProblem) {
    ClearSelection();
    ShowCheckResult(bits, [self] {
      if (PauseMenu* menu = self.Get()) menu->ConfirmShare();
    });
  } else {
    // Any other problem blocks the share: closing the result only puts the selection back on the
    // share button.
    ShowCheckResult(bits, [self] {
      if (PauseMenu* menu = self.Get()) menu->ReselectShare();
    });
  }
}

// Asks before anything is sent. Without a dialog the question cannot be answered, so the share
// ends here.
void PauseMenu::ConfirmShare() {
  MessageDialog* dialog = MessageDialog::Instance();
  if (dialog == nullptr) return;
  const engine::Ref<PauseMenu> self(this);
  dialog->Show(Localization::Get(names::kShareKey), Localization::Get(names::kShareQuestionKey),
               Localization::Get(names::kYesKey), Localization::Get(names::kNoKey), nullptr,
               [self] {
                 if (PauseMenu* menu = self.Get()) menu->ShareLevel();
               },
               [self] {
                 if (PauseMenu* menu = self.Get()) menu->ReselectShare();
               },
               0);
}

// Prepares the upload in two stages: the layout is packed now, and the thumbnail is read from the
// cloud, with OnShareThumbnail continuing from there. The packed text and the copy wait in members
// because the read answers through a callback.
void PauseMenu::ShareLevel() {
  MapLayoutRecord copy = BuildEditedLayoutCopy();
  // Must come before the serialization below, so that the uploaded text carries the switch turned
  // off. Only the copy is affected.
  copy.thumbnailKeyEnabled = false;
  // The order is JSON, compression, Base64. The last step turns the compressed bytes back into
  // text, since the request body carries this as a text member.
  shareLayoutText_ = Base64Encode(LevelStore::Compress(engine::JsonUtility::ToJson(copy)));
  // The name is taken before copy is moved into shareCopy_, because afterwards its level id can no
  // longer be relied on.
  const std::optional<std::string> thumbnail = LayoutNames::NameFor(copy.levelId, LayoutFile::Thumbnail);
  shareCopy_ = std::move(copy);
  if (!thumbnail) {
    // A missing thumbnail does not stop the share: the upload goes on with an empty thumbnail
    // text.
    OnShareThumbnail(std::nullopt);
    return;
  }
  const engine::Ref<PauseMenu> self(this);
  PlatformServices::ReadCloudBytes(*thumbnail, [self](const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (PauseMenu* menu = self.Get()) menu->OnShareThumbnail(bytes);
  });
}

void PauseMenu::OnShareThumbnail(const std::optional<std::vector<std::uint8_t>>& bytes) {
  // Without a prepared layout there is nothing to upload.
  if (!shareCopy_) return;
  const std::string thumbnailText = bytes ? Base64Encode(*bytes) : std::string();
  // The routine takes its parameters by value, so they live in the coroutine and stay valid while
  // it waits for the server, even if this menu is destroyed or its members change.
  CoroutineRunner::Run(UploadRoutine(engine::Ref<PauseMenu>(this), *shareCopy_, shareLayoutText_, thumbnailText));
}

// Pairs each value with a member name by its index in kShareMembers, so a change to that table's
// order has to be made here too.
std::string PauseMenu::ShareBody(const MapLayoutRecord& copy, const std::string& playerId,
                                 const std::string& layoutText, const std::string& thumbnailText) {
  GameServerBody body;
  body.Object(names::kShareMembers[0], AccountService::BuildIdentityBody())
      .Text(names::kShareMembers[1], TextStyling::EscapeText(copy.textKeyA))
      .Text(names::kShareMembers[2], TextStyling::EscapeText(copy.textKeyB))
      .Text(names::kShareMembers[3], copy.levelId)
      .Text(names::kShareMembers[4], playerId)
      .Text(names::kShareMembers[5], layoutText)
      .Text(names::kShareMembers[6], thumbnailText)
      .Number(names::kShareMembers[7], 1)
      .Number(names::kShareMembers[8], 0);
  return body.Encode();
}

engine::Coroutine PauseMenu::UploadRoutine(engine::Ref<PauseMenu> menu, MapLayoutRecord copy, std::string layoutText,
                                           std::string thumbnailText) {
  // 1: without a back-end log-in nothing is sent and nothing is shown.
  const std::string playerId = BackendSession::GetInstance().PlayFabId.value_or(std::string());
  // A missing id and an empty one are treated alike.
  if (playerId.empty()) co_return;
  // 2-5.
  const std::string levelId = copy.levelId;
  // Shared ownership keeps the answer alive across the wait for both the request that fills it and
  // this routine that reads it.
  auto answer = std::make_shared<GameServerAnswer>();
  co_await GameServerRequest::Post(names::kSharePath, ShareBody(copy, playerId, layoutText, thumbnailText), answer);
  // 6.
  ConnectionLostNotice::ApplyRule(answer->code);
  // Only code 200 counts as shared. The user's own copies are removed inside this branch alone, so
  // a failed share leaves the cloud file, the title menu's entry and the best result in place.
  if (answer->code == 200) {
    // 7.
    if (const std::optional<std::string> name = LayoutNames::NameFor(levelId, LayoutFile::Layout)) {
      PlatformServices::DeleteCloudFile(*name);
    }
    if (FrontEndMenu* title = FrontEndMenu::Instance()) title->DeleteUserLayout(levelId);
    if (ProgressStore* progress = ProgressStore::Instance()) progress->Data.bestResults.erase({levelId, 0});
    // By the time the message is closed the pause menu may be gone. The game then still quits to
    // the title, just without a menu to close first.
    Message(names::kShareSuccessKey, [menu] {
      if (PauseMenu* live = menu.Get()) {
        live->CloseAndQuitToTitle();
      } else {
        StartQuitToTitle();
      }
    });
    co_return;
  }
  // 8: the pause menu stays open.
  Message(names::kShareFailureKey, [] {});
}

}  // namespace gamecore
