// NoticeFeed: posting a notice.
#include "gamecore/hud/notice_feed.h"

#include "engine/core/runtime.h"
#include "gamecore/hud/dialog_names.h"

namespace gamecore {

// Creates a notice under noticeParent, fills its text if it has a NoticeEntry, and schedules its
// destruction at once, so no list of live notices is needed.
void NoticeFeed::Post(const std::string& text) {
  engine::GameObject* notice = engine::Instantiate(noticePrefab, noticeParent.Get());
  if (auto* entry = notice->GetComponent<NoticeEntry>()) {
    if (engine::ui::Text* shown = entry->text.Get()) shown->SetText(text);
  }
  engine::Runtime::Current().Destroy(notice, dialog_names::kNoticeLifetime);
}

}  // namespace gamecore
