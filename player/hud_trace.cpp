// The player's trace of the level HUD.
#include "player/hud_trace.h"

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/combat/upgrade_host.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/economy/goal_marker.h"
#include "gamecore/economy/goal_slot.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/goal_status_widget.h"
#include "gamecore/hud/held_tile_info_dispatcher.h"
#include "gamecore/hud/hint_panel.h"
#include "gamecore/hud/objective_hud_entry.h"
#include "gamecore/hud/upcoming_tile_strip.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "gamecore/interaction/placement_controller.h"
#include "player/ui_trace.h"

namespace player {
namespace {

// Writes the HUD's state as "hud:" text lines, driven by AfterFrame. Small helpers turn each part
// of the HUD into text, with an empty text or a fixed word for a part that is missing or hidden.
// Report compares the visibility, speed, hint and upgrade texts with the last ones and prints
// changes. The longer status line, followed by the objective rows, is printed only when a
// different tile comes into the hand.
std::uint64_t Packed(engine::ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.slot; }

std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
  const engine::ui::Text* live = text.Get();
  return live != nullptr ? live->GetText() : std::string();
}

bool Shown(const engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

std::string Prefix(long long frame) { return "hud: frame " + std::to_string(frame) + ": "; }

// Zero speed is tested first; a speed that matches none of the three tests reads "other".
std::string SpeedName() {
  if (gamecore::GameClock::IsSpeed(0.0f)) return "paused";
  if (gamecore::GameClock::IsDoubleSpeed()) return "double";
  if (gamecore::GameClock::IsNormalSpeed()) return "normal";
  return "other";
}

// "pause X0 Y0 X1 Y1" in window pixels from the bottom-left corner (the script's mouse space).
std::string ButtonRect(const char* name, const engine::GameObject* object) {
  const auto* rect = object != nullptr ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
  // No rectangle gives an empty text, which Append drops, so the button leaves no stray separator
  // in the line.
  if (rect == nullptr) return std::string();
  const engine::Rect r = rect->ScreenRect();
  // Rounds to the nearest whole pixel, halves away from zero: 12.5 prints as 13.
  auto n = [](float v) { return std::to_string(static_cast<long long>(std::lround(v))); };
  return std::string(name) + " " + n(r.x) + " " + n(r.y) + " " + n(r.XMax()) + " " + n(r.YMax());
}

void Append(std::string& line, const std::string& part) {
  if (part.empty()) return;
  if (!line.empty()) line += " | ";
  line += part;
}

std::string Buttons(const gamecore::GameHud& hud) {
  std::string line;
  // Names go by position, so SpeedButtons must hold at most three entries, in this order.
  const char* names[3] = {"pause", "normal", "double"};
  for (std::size_t i = 0; i < hud.SpeedButtons.size(); ++i) {
    const engine::ui::Image* image = hud.SpeedButtons[i].Get();
    if (image != nullptr && Shown(&image->GetGameObject())) Append(line, ButtonRect(names[i], &image->GetGameObject()));
  }
  if (Shown(hud.RedrawButton.Get())) Append(line, ButtonRect("redraw", hud.RedrawButton.Get()));
  if (Shown(hud.CaptureButton.Get())) Append(line, ButtonRect("capture", hud.CaptureButton.Get()));
  return line;
}

// The kinds the visible slots show, front first; "-" for an empty or hidden slot.
std::string Strip() {
  const gamecore::UpcomingTileStrip* strip = gamecore::UpcomingTileStrip::Instance();
  if (strip == nullptr) return "strip -";
  const gamecore::TileDeck* deck = gamecore::TileDeck::Instance();
  std::string line = "strip";
  for (int i = 0; i < strip->VisibleCount && static_cast<std::size_t>(i) < strip->Slots.size(); ++i) {
    const engine::GameObject* slot = strip->Slots[static_cast<std::size_t>(i)].Get();
    std::string kind = "-";
    // Slot i shows queued tile i, so the kind is read from the deck, but only while the slot is
    // visible and has a child. Three visible slots with kinds 4 and 2 and an empty last one give
    // "strip 4 2 -".
    if (Shown(slot) && slot->ChildCount() > 0 && deck != nullptr && static_cast<std::size_t>(i) < deck->queuedTiles.size()) {
      if (const engine::GameObject* tile = deck->queuedTiles[static_cast<std::size_t>(i)].Get()) {
        if (const auto* hex = tile->GetComponent<gamecore::HexTile>()) kind = std::to_string(hex->kind);
      }
    }
    line += " " + kind;
  }
  return line;
}

std::string Goal(const gamecore::HexTile& held) {
  const gamecore::GoalSlot* slot = held.goalSlot.Get();
  const gamecore::GoalMarker* marker = slot != nullptr ? slot->marker.Get() : nullptr;
  const gamecore::GoalStatusWidget* widget = marker != nullptr ? marker->statusWidget.Get() : nullptr;
  // A widget can only have been reached through a slot and a marker, so testing it first makes the
  // use of slot after it valid.
  if (widget == nullptr || slot->CurrentGoal() == nullptr || !Shown(&widget->GetGameObject())) return "goal -";
  return "goal " + UiTrace::Quote(TextOf(widget->AmountSuffixText));
}

std::string Prompts(const gamecore::GameHud& hud) {
  const gamecore::HeldTileInfoDispatcher* prompts =
      hud.GetGameObject().GetComponentInChildren<gamecore::HeldTileInfoDispatcher>(false);
  if (prompts == nullptr) return std::string();
  std::string glyphs;
  // The order of this list is the order in the line. Hidden glyphs are skipped, while a visible
  // one without a sprite still prints as "[none]".
  for (const auto* glyph : {prompts->RotateLeftGlyph.Get(), prompts->RotateRightGlyph.Get(), prompts->WheelGlyph.Get(),
                            prompts->InfoGlyph.Get()}) {
    if (glyph == nullptr || !Shown(&glyph->GetGameObject())) continue;
    const engine::ui::Sprite* sprite = glyph->GetSprite();
    if (!glyphs.empty()) glyphs += ' ';
    glyphs += "[" + (sprite != nullptr ? UiTrace::GlyphName(sprite->Name()) : std::string("none")) + "]";
  }
  return glyphs;
}

std::string HintLine(const gamecore::GameHud& hud) {
  const gamecore::HintPanel* panel = hud.HintPanel.Get();
  // The panel's own flag: hiding the whole HUD is reported on its own.
  if (panel == nullptr || !panel->GetGameObject().ActiveSelf()) return "hint hidden";
  return "hint " + UiTrace::Quote(TextOf(panel->TitleText)) + " | " + UiTrace::Quote(TextOf(panel->BodyText));
}

std::string UpgradesLine(const gamecore::GameHud& hud) {
  const gamecore::UpgradeSelectionPanel* panel = hud.UpgradePanel.Get();
  // The panel's own flag is asked, as in HintLine, so hiding the whole HUD does not read as
  // closing the upgrades.
  if (panel == nullptr || !panel->GetGameObject().ActiveSelf()) return "upgrades closed";
  return "upgrades kind " + std::to_string(panel->SelectedKind) + " | " + UiTrace::Quote(TextOf(panel->UpgradeNameText)) +
         " | pool " + UiTrace::Quote(TextOf(panel->PoolPointsText)) + " | host " +
         UiTrace::Quote(TextOf(panel->HostPointsText));
}

// Prints now when it differs from last; the first closed or hidden state is not news.
void Report(long long frame, const std::string& now, std::string& last, const char* quiet, std::ostream& out) {
  if (now == last) return;
  const bool first = last.empty();
  last = now;
  // The state is stored even when it is not printed. A first "hint hidden" stays silent, but the
  // same text after a shown hint prints. The quiet text must match the helper's wording exactly.
  if (first && now == quiet) return;
  out << Prefix(frame) << now << "\n";
}

}  // namespace

void HudTrace::AfterFrame(long long frame, std::ostream& out) {
  const gamecore::GameHud* hud = gamecore::GameHud::Instance();
  // Without a HUD the stored texts are kept, so the next one is compared with the last state seen.
  if (hud == nullptr) return;
  const bool visible = hud->GetGameObject().ActiveInHierarchy();
  // Waits for a visible HUD, because Buttons leaves out hidden buttons and the line is printed
  // just once.
  if (visible && !buttonsPrinted_) {
    buttonsPrinted_ = true;
    out << Prefix(frame) << "buttons " << Buttons(*hud) << "\n";
  }
  Report(frame, visible ? "shown" : "hidden", shown_, "shown", out);
  // The speed text is never empty, so with "" as the quiet text the first speed prints too.
  Report(frame, "speed " + SpeedName(), speed_, "", out);
  Report(frame, HintLine(*hud), hint_, "hint hidden", out);
  Report(frame, UpgradesLine(*hud), upgrades_, "upgrades closed", out);

  const gamecore::PlacementController* placement = gamecore::PlacementController::Instance();
  const gamecore::HexTile* held = placement != nullptr ? placement->HeldTile.Get() : nullptr;
  // The id is packed with the generation in the upper 32 bits and the slot in the lower:
  // generation 1 and slot 5 give 4294967301. 0 stands for no held tile.
  const std::uint64_t id = held != nullptr ? Packed(held->Id()) : 0;
  if (id == heldTile_) return;
  // Stored before the empty hand returns, so letting go of a tile and taking the same one again
  // prints a new status line.
  heldTile_ = id;
  if (held == nullptr) return;
  std::string line;
  Append(line, "round " + UiTrace::Quote(TextOf(hud->RoundText)));
  Append(line, "lives " + UiTrace::Quote(TextOf(hud->LivesText)));
  Append(line, "score " + UiTrace::Quote(TextOf(hud->ScoreText)));
  Append(line, "redraws " + UiTrace::Quote(TextOf(hud->RedrawCountText)));
  Append(line, "speed " + SpeedName());
  Append(line, Strip());
  Append(line, Goal(*held));
  Append(line, Prompts(*hud));
  out << Prefix(frame) << line << "\n";
  if (const engine::GameObject* panel = hud->ObjectivesPanel.Get()) {
    for (const gamecore::ObjectiveHudEntry* row : panel->GetComponentsInChildren<gamecore::ObjectiveHudEntry>(false)) {
      // A row whose mark is missing or hidden prints as "side".
      const bool level = Shown(row->LevelObjectiveMark.Get());
      out << Prefix(frame) << "row " << (level ? "level" : "side") << " " << UiTrace::Quote(TextOf(row->DescriptionText))
          << "\n";
    }
  }
}

}  // namespace player
