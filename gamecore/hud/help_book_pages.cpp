// HowToPlayBook: what every page holds after its title. Page 0 builds its glyph rows from the
// current key bindings or pad buttons; page 32 lists the running level's objectives; page 33
// is a separator alone; the others are fixed sequences, every block followed by a separator.
// Each heading and paragraph has its own key; each image and video its own sprite or clip,
// handed out in page order.
#include <array>
#include <string_view>

#include "gamecore/economy/objective_base.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/how_to_play_book.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/interaction/key_bindings.h"

namespace gamecore {
namespace {

constexpr int kControlsPage = 0;
constexpr int kObjectivesPage = 32;
constexpr int kSeparatorOnlyPage = 33;

// T paragraph, I image, V video; each followed by a separator. Page 0, 32 and 33 are built
// apart (empty here).
constexpr std::array<std::string_view, help_names::kPageCount> kPageTable = {
    "",        "TITIT",   "TI",      "TVTVTTI", "TVT",     "TI",      "TTVT",       "TTV",
    "TI",      "TI",      "TTTIT",   "TTTITIT", "TT",      "TITT",    "TVTTV",      "TIT",
    "TVTITIT", "TVT",     "TVTT",    "TTI",     "TTT",     "TI",      "TI",         "TTI",
    "TII",     "TII",     "TTI",     "TITVTTI", "TI",      "TVTVTV",  "TITITITITI", "TITT",
    "",        "",        "TITITTI", "TTIT",    "TI",      "TIT",     "TI"};

// The first sprite and clip of each page: they are handed out in page order, page 0 first.
struct MediaStart {
  int sprite = 0;
  int clip = 0;
};

MediaStart MediaStartOf(int page) {
  MediaStart start{1, 1};  // page 0 has one image and one video
  for (int p = 1; p < page; ++p) {
    for (const char block : kPageTable[static_cast<std::size_t>(p)]) {
      if (block == 'I') ++start.sprite;
      if (block == 'V') ++start.clip;
    }
  }
  return start;
}

engine::ui::Sprite* KeyGlyph(const InputIconLibrary& icons, InputKey key) {
  return icons.IconForControlIndex(static_cast<int>(key));
}

// The first key of the binding, or the second when the first is none.
engine::ui::Sprite* PrimaryOrSecondary(const InputIconLibrary& icons, KeyBinding binding) {
  const KeyPair& keys = KeyBindings::Current(binding);
  return KeyGlyph(icons, keys[0] != InputKey::None ? keys[0] : keys[1]);
}

engine::ui::Sprite* Primary(const InputIconLibrary& icons, KeyBinding binding) {
  return KeyGlyph(icons, KeyBindings::Current(binding)[0]);
}

engine::ui::Sprite* Pad(const InputIconLibrary& icons, int button) {
  return icons.IconForButton(InputPlayer::First, button);
}

}  // namespace

void HowToPlayBook::AddPageBlocks(std::int32_t page) {
  if (page == kControlsPage) {
    AddControlsPage();
    return;
  }
  if (page == kObjectivesPage) {
    AddObjectivesPage();
    return;
  }
  if (page == kSeparatorOnlyPage) {
    AddSeparator();
    return;
  }
  MediaStart media = MediaStartOf(page);
  int key = 1;
  for (const char block : kPageTable[static_cast<std::size_t>(page)]) {
    switch (block) {
      case 'T': AddParagraph(Localization::Get(help_names::BlockKey(page, key++))); break;
      case 'I': AddImage(pageSprites[static_cast<std::size_t>(media.sprite++)].Get()); break;
      case 'V': AddVideo(pageClips[static_cast<std::size_t>(media.clip++)].Get()); break;
      default: break;
    }
    AddSeparator();
  }
}

void HowToPlayBook::AddObjectivesPage() {
  // The running level's objectives in their panel order: title, description and a separator,
  // then the help picture and the help clip, each with its separator, when the objective has
  // them. With none the page is its title alone.
  for (const auto& objective : ObjectiveRegistry::ObjectivesInDisplayOrder()) {
    if (objective == nullptr) continue;
    AddHeading(objective->GetTitle());
    AddParagraph(objective->GetText());
    AddSeparator();
    if (engine::ui::Sprite* image = objective->GetImage()) {
      AddImage(image);
      AddSeparator();
    }
    if (engine::VideoClip* clip = objective->GetVideo()) {
      AddVideo(clip);
      AddSeparator();
    }
  }
}

void HowToPlayBook::AddControlsPage() {
  const InputIconLibrary* library = InputIconLibrary::Instance();
  if (library == nullptr) throw engine::MissingReferenceError("HowToPlayBook: no prompt-icon library");
  const InputIconLibrary& icons = *library;
  const bool pad = InputMode::IsGamepadMode();
  int key = 1;
  const auto heading = [&] { AddHeading(Localization::Get(help_names::BlockKey(kControlsPage, key++))); };
  const auto text = [&] { AddParagraph(Localization::Get(help_names::BlockKey(kControlsPage, key++))); };
  const auto separator = [&] { AddSeparator(); };
  engine::ui::Sprite* wheel = icons.IconForMouseButton(2);

  heading();
  text();
  // Turning the held tile.
  if (pad) {
    AddIconRow({Pad(icons, 5), Pad(icons, 6)});
  } else {
    AddIconRow({PrimaryOrSecondary(icons, KeyBinding::RotateClockwise), Primary(icons, KeyBinding::RotateCounterClockwise),
                wheel});
  }
  AddVideo(pageClips[0].Get());
  separator();
  heading();
  text();
  separator();
  text();
  // Moving the camera: up, left, down, right.
  if (pad) {
    AddIconRow({Pad(icons, 11), Pad(icons, 13), Pad(icons, 14), Pad(icons, 12)});
  } else {
    AddIconRow({PrimaryOrSecondary(icons, KeyBinding::PanForward), Primary(icons, KeyBinding::PanLeft),
                Primary(icons, KeyBinding::PanBack), Primary(icons, KeyBinding::PanRight)});
  }
  separator();
  text();
  // The fast camera has a key only.
  if (!pad) AddIconRow({PrimaryOrSecondary(icons, KeyBinding::FastPan)});
  separator();
  text();
  // Zooming.
  if (pad) {
    const auto family = icons.PlayerFamilies.find(InputPlayer::First);
    AddIconRow({icons.RightStick(family != icons.PlayerFamilies.end() ? family->second : 0)});
  } else {
    AddGlyphPair(icons.IconForMouseButton(1), wheel);
  }
  separator();
  heading();
  text();
  separator();
  text();
  separator();
  text();
  separator();
  // Redrawing the tile.
  if (pad) {
    AddGlyphPair(Pad(icons, 8), Pad(icons, 4));
  } else {
    AddIconRow({PrimaryOrSecondary(icons, KeyBinding::Redraw)});
  }
  separator();
  heading();
  text();
  separator();
  // Undo.
  if (pad) {
    AddIconRow({Pad(icons, 9)});
  } else {
    AddIconRow({PrimaryOrSecondary(icons, KeyBinding::Undo)});
  }
  separator();
  heading();
  text();
  separator();
  // Speeding up.
  if (pad) {
    AddIconRow({Pad(icons, 22)});
  } else {
    AddIconRow({PrimaryOrSecondary(icons, KeyBinding::SpeedUp)});
  }
  separator();
  text();
  // Pausing.
  if (pad) {
    AddIconRow({Pad(icons, 20)});
  } else {
    AddIconRow({PrimaryOrSecondary(icons, KeyBinding::TogglePause)});
  }
  separator();
  text();
  separator();
  AddImage(pageSprites[0].Get());
  separator();
}

}  // namespace gamecore
