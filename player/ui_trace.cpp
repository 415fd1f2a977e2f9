// The player's trace of the dialogs and notices.
#include "player/ui_trace.h"

#include <cctype>
#include <ostream>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "content/hud/hud_scenes.h"
#include "engine/video/video_player.h"
#include "gamecore/hud/confirm_panel.h"
#include "gamecore/hud/help_names.h"
#include "gamecore/hud/how_to_play_book.h"
#include "gamecore/hud/idle_timeout.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/hud/level_complete_screen.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/notice_feed.h"

namespace player {
namespace {

// Reads the game's dialogs, results, popup, help book and notices after a frame and prints what
// has changed. The Describe functions turn each screen into text, and Report compares that with
// the text printed last. The help book, the idle flag and the notices keep their own memory in
// AfterFrame, because a page spans several lines and a notice is printed once. Quote and GlyphName
// give texts and icons one common form, which the settings trace uses too.
constexpr const char* kPadFolderPrefix = "pad";
constexpr const char* kPadSuffix = "Button";

// One key for a slot and its generation, so an object that reuses a slot under a new generation
// gets a different key. Slot 5 with generation 2 gives 0x200000005. The generation is widened
// first, since shifting a 32-bit value by 32 is undefined.
std::uint64_t Packed(engine::ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.slot; }

bool Shown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* live = object.Get();
  return live != nullptr && live->ActiveInHierarchy();
}

// A reference that no longer resolves reads as an empty text, so the callers cannot tell the two
// apart.
std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
  const engine::ui::Text* live = text.Get();
  return live != nullptr ? live->GetText() : std::string();
}

std::string GlyphOf(const engine::ui::Image* glyph) {
  const engine::ui::Sprite* sprite = glyph != nullptr ? glyph->GetSprite() : nullptr;
  return sprite != nullptr ? UiTrace::GlyphName(sprite->Name()) : std::string("none");
}

// "[GLYPH] "LABEL"" for a shown button.
std::string Button(const engine::ui::Image* glyph, const engine::Ref<engine::ui::Text>& label) {
  return "[" + GlyphOf(glyph) + "] " + UiTrace::Quote(TextOf(label));
}

void Append(std::string& line, const std::string& part) {
  if (!line.empty()) line += " | ";
  line += part;
}

// The title is left out when empty, but the message is printed even then, as "". A dialog with two
// buttons reads like "Title" | "Message" | [a] "Yes" | [b] "No".
std::string DescribeDialog(const gamecore::MessageDialog& dialog) {
  if (!Shown(dialog.panelRoot)) return "closed";
  std::string line;
  const std::string title = TextOf(dialog.titleText);
  if (!title.empty()) Append(line, UiTrace::Quote(title));
  const engine::ui::Image* picture = dialog.image.Get();
  // The dialog has two message texts. A picture that is enabled and has a sprite selects the one
  // beside it, and the same flag adds the picture's name at the end.
  const bool withPicture = picture != nullptr && picture->Enabled() && picture->GetSprite() != nullptr;
  Append(line, UiTrace::Quote(TextOf(withPicture ? dialog.sideMessageText : dialog.messageText)));
  if (Shown(dialog.firstButtonRoot)) Append(line, Button(dialog.firstGlyph.Get(), dialog.firstLabel));
  if (Shown(dialog.secondButtonRoot)) Append(line, Button(dialog.secondGlyph.Get(), dialog.secondLabel));
  if (withPicture) Append(line, "picture " + picture->GetSprite()->Name());
  return line;
}

// Both steps can come up empty, the sizing component and the image it refers to. Either gives
// null, which GlyphOf prints as "none".
const engine::ui::Image* GlyphImage(const engine::Ref<gamecore::ImageSizeFromSprite>& glyph) {
  const gamecore::ImageSizeFromSprite* live = glyph.Get();
  return live != nullptr ? live->Image.Get() : nullptr;
}

std::string DescribeConfirm(const gamecore::ConfirmPanel& panel) {
  const engine::ui::Canvas* canvas = panel.panelCanvas.Get();
  // Being open is read from the canvas's enabled flag, unlike the message dialog, where the root
  // object's active state decides.
  if (canvas == nullptr || !canvas->Enabled()) return "closed";
  std::string line;
  const std::string title = TextOf(panel.titleText);
  if (!title.empty()) Append(line, UiTrace::Quote(title));
  Append(line, UiTrace::Quote(TextOf(panel.messageText)));
  const engine::ui::InputField* field = panel.inputField.Get();
  // Printed even when the field is empty or absent, so typing into it changes the description and
  // gives a new line for each frame in which the text differs.
  Append(line, "field " + UiTrace::Quote(field != nullptr ? field->Text() : std::string()));
  if (Shown(panel.firstButtonRoot)) Append(line, Button(GlyphImage(panel.firstGlyph), panel.firstLabel));
  if (Shown(panel.secondButtonRoot)) Append(line, Button(GlyphImage(panel.secondGlyph), panel.secondLabel));
  return line;
}

// The glyphs of a block's images, "[A] [B]".
std::string Glyphs(const engine::GameObject& block) {
  std::string glyphs;
  for (const engine::ui::Image* image : block.GetComponentsInChildren<engine::ui::Image>(true)) {
    if (!glyphs.empty()) glyphs += ' ';
    glyphs += "[" + GlyphOf(image) + "]";
  }
  return glyphs;
}

std::string BlockText(const engine::GameObject& block) {
  const auto* text = block.GetComponentInChildren<engine::ui::Text>(true);
  return text != nullptr ? text->GetText() : std::string();
}

// One line per block of the shown page, the page line first; empty while no page was built.
std::string DescribeHelp(const gamecore::HowToPlayBook& book, long long frame) {
  // The empty result means that there is nothing to compare, and AfterFrame then keeps the last
  // page in memory.
  if (book.pageBlocks.empty()) return std::string();
  const std::string prefix = "help: frame " + std::to_string(frame) + ": ";
  std::string lines;
  for (const engine::Ref<engine::GameObject>& ref : book.pageBlocks) {
    const engine::GameObject* block = ref.Get();
    if (block == nullptr) continue;
    const std::string& name = block->Name();
    std::string line;
    // The kind of a block is known by its object's name alone, so these constants must match the
    // names given to the blocks when the page is built. A name that matches none still gets a
    // line, under "block".
    if (name == content::kHelpTitleName) {
      line = "page " + std::to_string(book.currentPage) + " " + UiTrace::Quote(BlockText(*block));
    } else if (name == content::kHelpHeadingName) {
      line = "heading " + UiTrace::Quote(BlockText(*block));
    } else if (name == content::kHelpParagraphName) {
      const std::string text = BlockText(*block);
      // A separator is a paragraph block whose whole text equals a fixed marker, so it has to be
      // told apart by its text.
      line = text == gamecore::help_names::kSeparator ? std::string("separator") : "paragraph " + UiTrace::Quote(text);
    } else if (name == content::kHelpIconRowName) {
      line = "icons " + Glyphs(*block);
    } else if (name == content::kHelpGlyphPairName) {
      line = "glyphs " + Glyphs(*block);
    } else if (name == content::kHelpImageName) {
      const auto* image = block->GetComponentInChildren<engine::ui::Image>(true);
      line = "image " + std::string(image != nullptr && image->GetSprite() != nullptr ? image->GetSprite()->Name() : "none");
    } else if (name == content::kHelpVideoName) {
      const auto* player = block->GetComponentInChildren<engine::VideoPlayer>(true);
      line = "video " + std::string(player != nullptr && player->clip.Get() != nullptr ? player->clip->Name() : "none");
    } else {
      line = "block " + name;
    }
    lines += prefix + line + "\n";
  }
  return lines;
}

// Stricter than Shown: the text component must be enabled as well as its object active, so a label
// hidden in either way is left out of the results.
bool Enabled(const engine::Ref<engine::ui::Text>& text) {
  const engine::ui::Text* live = text.Get();
  return live != nullptr && live->Enabled() && live->GetGameObject().ActiveInHierarchy();
}

// Heading, score and note, then the ranks, the rating row and the prompts as they are shown.
std::string DescribeResults(const gamecore::LevelCompleteScreen* screen) {
  if (screen == nullptr || !screen->GetGameObject().ActiveInHierarchy()) return "closed";
  std::string line = UiTrace::Quote(TextOf(screen->headingLabel));
  Append(line, "score " + UiTrace::Quote(TextOf(screen->scoreText)));
  if (Enabled(screen->newRecordLabel)) Append(line, UiTrace::Quote(TextOf(screen->newRecordLabel)));
  if (Enabled(screen->previousRankText)) Append(line, "rank " + UiTrace::Quote(TextOf(screen->previousRankText)));
  if (Enabled(screen->newRankText)) Append(line, "new rank " + UiTrace::Quote(TextOf(screen->newRankText)));
  if (Enabled(screen->ratingLabel)) {
    std::string row;
    // Listed from 3 down to 1 to match the order of ratingImages: image 0 is compared with the
    // third sprite, image 2 with the first.
    const engine::Ref<engine::ui::Sprite>* chosen[3] = {&screen->ratingSprite3Selected, &screen->ratingSprite2Selected,
                                                        &screen->ratingSprite1Selected};
    for (std::size_t i = 0; i < 3; ++i) {
      const engine::ui::Image* image = screen->ratingImages[i].Get();
      // An image is marked when it holds the very sprite object of its selected state. The null
      // test matters, because a missing sprite would otherwise equal a missing reference. With
      // just the middle one selected the row reads "-*-".
      const bool marked = image != nullptr && image->GetSprite() != nullptr && image->GetSprite() == chosen[i]->Get();
      row += marked ? "*" : "-";
    }
    Append(line, "rating " + row);
  }
  std::string prompts = "[" + GlyphOf(screen->restartPrompt.Get()) + "] restart";
  // The next prompt depends on its group being shown, while restart and title are listed whenever
  // the screen is open.
  if (Shown(screen->nextLevelGroup)) prompts += " [" + GlyphOf(screen->nextPrompt.Get()) + "] next";
  prompts += " [" + GlyphOf(screen->backPrompt.Get()) + "] title";
  Append(line, prompts);
  return line;
}

// The shown texts of the current popup, in hierarchy order.
std::string DescribePopup(const gamecore::InfoPopup* popup) {
  if (popup == nullptr || !popup->GetGameObject().ActiveInHierarchy()) return "closed";
  std::string line;
  for (const engine::ui::Text* text : popup->GetGameObject().GetComponentsInChildren<engine::ui::Text>()) {
    if (!text->Enabled() || text->GetText().empty()) continue;
    Append(line, UiTrace::Quote(text->GetText()));
  }
  // An open popup without text needs a description of its own, because Report takes an empty
  // string in last to mean that nothing was printed yet.
  return line.empty() ? std::string("(empty)") : line;
}

void Report(const char* kind, long long frame, const std::string& now, std::string& last, std::ostream& out) {
  // A screen that has never been open stays silent while it is closed. After its first line,
  // "closed" counts as a change and is printed once.
  if (now == last || (last.empty() && now == "closed")) return;
  last = now;
  out << kind << ": frame " << frame << ": " << now << "\n";
}

}  // namespace

// Line breaks are escaped so that a text of several lines stays on one trace line: a, newline, b
// is printed as "a\nb". Characters without a case here pass through as they are.
std::string UiTrace::Quote(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\n': quoted += "\\n"; break;
      case '\t': quoted += "\\t"; break;
      default: quoted += c;
    }
  }
  return quoted + "\"";
}

std::string UiTrace::GlyphName(const std::string& spriteName) {
  const std::size_t slash = spriteName.rfind('/');
  std::string name = slash == std::string::npos ? spriteName : spriteName.substr(slash + 1);
  // Looks for the prefix at position 0 of the full name, folder included. Other sprites keep their
  // case and lose only their folders: "keys/Enter" gives "Enter".
  if (spriteName.rfind(kPadFolderPrefix, 0) != 0) return name;
  const std::string suffix = kPadSuffix;
  // "pad/StartButton" ends as "start". The size test keeps a sprite named just "Button" from
  // becoming an empty name.
  if (name.size() > suffix.size() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
  // tolower is undefined for negative values other than EOF, and char may be signed, so the
  // character goes through unsigned char first.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

void UiTrace::AfterFrame(long long frame, std::ostream& out) {
  // With no instance the dialog is skipped and its last description kept, so its removal prints
  // nothing. The results and the popup pass a null on instead, which is described as "closed".
  if (const gamecore::MessageDialog* dialog = gamecore::MessageDialog::Instance()) {
    Report("dialog", frame, DescribeDialog(*dialog), dialog_, out);
  }
  if (const gamecore::ConfirmPanel* panel = gamecore::ConfirmPanel::Instance()) {
    Report("confirm", frame, DescribeConfirm(*panel), confirm_, out);
  }
  const bool idle = gamecore::IdleTimeout::IsIdleModeActive();
  if (idle != idle_) {
    idle_ = idle;
    out << "idle: frame " << frame << ": demo " << (idle ? "on" : "off") << "\n";
  }
  if (const gamecore::HowToPlayBook* book = gamecore::HowToPlayBook::Instance()) {
    // Compared without the frame: a rebuilt page prints again only when it shows something else.
    const std::string now = DescribeHelp(*book, 0);
    // The stored page has 0 as its frame, so the text is built a second time with the real number
    // for printing. An empty description leaves help_ alone, so the same page built again later is
    // not repeated.
    if (!now.empty() && now != help_) {
      help_ = now;
      out << DescribeHelp(*book, frame);
    }
  }
  Report("results", frame, DescribeResults(gamecore::LevelCompleteScreen::Instance()), results_, out);
  Report("popup", frame, DescribePopup(gamecore::InfoPopup::Current()), popup_, out);
  if (const gamecore::NoticeFeed* feed = gamecore::NoticeFeed::Instance()) {
    const engine::GameObject* list = feed->noticeParent.Get();
    // Leaves the whole method, which works because the notices come last. A report added below
    // this block would be skipped whenever the list is missing.
    if (list == nullptr) return;
    const engine::Transform& parent = list->GetTransform();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      const engine::GameObject& notice = parent.GetChild(i).GetGameObject();
      const auto* entry = notice.GetComponent<gamecore::NoticeEntry>();
      // insert reports false for a key that is already in the set, so each notice is printed once,
      // with the text it had when first seen. Children without a NoticeEntry are passed over
      // before they reach the set.
      if (entry == nullptr || !notices_.insert(Packed(notice.Id())).second) continue;
      out << "notice: frame " << frame << ": " << Quote(TextOf(entry->text)) << "\n";
    }
  }
}

}  // namespace player
