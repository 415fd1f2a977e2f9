// Fixed texts of the pause menu: label and dialog keys, the check's keys, the share's keys, the
// quit scene and the share request's path and members.
#pragma once

#include <array>
#include <cstdint>

#include "gamecore/hud/help_names.h"

namespace gamecore::pause_menu_names {

// The twelve labels.
inline constexpr const char* kResumeKey = "pause.resume";
inline constexpr const char* kRestartKey = "pause.restart";
// The help book's heading key, shared with the book.
inline constexpr const char* kHowToPlayKey = help_names::kBookHeadingKey;
inline constexpr const char* kBackToEditorKey = "pause.back_to_editor";
inline constexpr const char* kSaveLayoutKey = "pause.save_layout";
inline constexpr const char* kTestPlayKey = "pause.test_play";
inline constexpr const char* kCheckLevelKey = "pause.check_level";
inline constexpr const char* kShareKey = "pause.share";
inline constexpr const char* kSettingsKey = "pause.settings";
inline constexpr const char* kQuitToTitleKey = "pause.quit_to_title";
inline constexpr const char* kQuitGameKey = "pause.quit_game";
inline constexpr const char* kBackLabelKey = "pause.back";

// Dialogs.
inline constexpr const char* kYesKey = "pause.yes";
inline constexpr const char* kNoKey = "pause.no";
inline constexpr const char* kRestartQuestionKey = "pause.restart_question";
inline constexpr const char* kQuitToTitleQuestionKey = "pause.quit_to_title_question";
inline constexpr const char* kQuitQuestionKey = "pause.quit_question";
inline constexpr const char* kUnsavedChangesKey = "pause.unsaved_changes";

// Save.
inline constexpr const char* kSavedNoticeKey = "pause.saved";
inline constexpr const char* kNotSavedNoticeKey = "pause.not_saved";

// The check: its title, heading, no-problem text and one line per problem bit.
inline constexpr const char* kCheckTitleKey = "pause.check_title";
inline constexpr const char* kCheckHeadingKey = "pause.check_heading";
inline constexpr const char* kCheckNoProblemKey = "pause.check_no_problem";
inline constexpr const char* kCheckSeparator = "\n";
struct ProblemLine {
  std::int32_t bit;
  const char* key;
};
// In the order the lines are shown.
inline constexpr std::array<ProblemLine, 12> kProblemLines = {{
    {0x8, "pause.problem_0x8"},
    {0x1, "pause.problem_0x1"},
    {0x2, "pause.problem_0x2"},
    {0x4, "pause.problem_0x4"},
    {0x100, "pause.problem_0x100"},
    {0x200, "pause.problem_0x200"},
    {0x10, "pause.problem_0x10"},
    {0x40, "pause.problem_0x40"},
    {0x80, "pause.problem_0x80"},
    {0x400, "pause.problem_0x400"},
    {0x800, "pause.problem_0x800"},
    {0x20, "pause.problem_0x20"},
}};
// The only problem that still lets a layout be shared.
inline constexpr std::int32_t kShareableProblem = 0x20;

// Share.
inline constexpr const char* kShareQuestionKey = "pause.share_question";
inline constexpr const char* kShareSuccessKey = "pause.share_success";
inline constexpr const char* kShareFailureKey = "pause.share_failure";
inline constexpr const char* kSharePath = "/levels/share";
// The nine members of the share body, in order.
inline constexpr std::array<const char*, 9> kShareMembers = {
    "identity", "title", "description", "levelId", "playerId", "layout", "thumbnail", "source", "badge"};

// The scene loaded when the game quits from the pause menu.
inline constexpr const char* kQuitScene = "Quit";

}  // namespace gamecore::pause_menu_names
