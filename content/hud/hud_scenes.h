// The interface's scenes and the help book: the services scene's dialogs, the overlay scene,
// the title scene (the title menu with the help book under it and the idle object beside it),
// and the idle demo's two scenes.
#pragma once

#include "content/register_all.h"
#include "engine/core/game_object.h"
#include "gamecore/hud/how_to_play_book.h"
#include "gamecore/hud/idle_timeout.h"
#include "gamecore/hud/menu_actions.h"

namespace content {

inline constexpr const char* kTitleScene = "Title";
// The idle object of the title scene: it switches itself off when it wakes; the end of the
// boot switches it on.
inline constexpr const char* kIdleObject = "Idle Timeout";

// The help book's prefabs (the separator is a paragraph).
inline constexpr const char* kHelpTitlePrefab = "help/Title";
inline constexpr const char* kHelpHeadingPrefab = "help/Heading";
inline constexpr const char* kHelpParagraphPrefab = "help/Paragraph";
inline constexpr const char* kHelpIconRowPrefab = "help/IconRow";
inline constexpr const char* kHelpGlyphPairPrefab = "help/GlyphPair";
inline constexpr const char* kHelpImagePrefab = "help/Image";
inline constexpr const char* kHelpVideoPrefab = "help/Video";
inline constexpr const char* kHelpChapterButtonPrefab = "help/ChapterButton";
inline constexpr const char* kHelpEntryButtonPrefab = "help/EntryButton";

// The root names of the block prefabs' copies, by which the blocks of a page are told apart.
inline constexpr const char* kHelpTitleName = "Help Title";
inline constexpr const char* kHelpHeadingName = "Help Heading";
inline constexpr const char* kHelpParagraphName = "Help Paragraph";
inline constexpr const char* kHelpIconRowName = "Help Icons";
inline constexpr const char* kHelpGlyphPairName = "Help Glyph Pair";
inline constexpr const char* kHelpImageName = "Help Image";
inline constexpr const char* kHelpVideoName = "Help Video";

// Registers (again) the help prefabs.
void RegisterHelpPrefabs();
// Registers the help prefabs and builds the book with its contents, page area and layout, its 16 clips ("help/clip<N>") and 40
// sprites ("help/picture<N>").
gamecore::HowToPlayBook* BuildHelpBook(engine::GameObject* parent = nullptr);
// The overlay's actions with its two page buttons and a close button.
gamecore::MenuActions* BuildOverlay(engine::GameObject* parent = nullptr);
// The idle object, inactive once it woke.
gamecore::IdleTimeout* BuildIdleTimeout(engine::GameObject* parent = nullptr);

// The services scene's dialogs: the message dialog and the confirm panel under one canvas.
engine::GameObject* BuildServiceDialogs();
// Registers the overlay, title and the two demo scenes.
void RegisterHudScenes();

}  // namespace content
