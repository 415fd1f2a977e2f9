// Fixed texts and numbers of the help book: page names and their title keys, the heading key,
// the separator text, the block keys of every page, and the book's sizes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace gamecore::help_names {

inline constexpr int kPageCount = 39;
inline constexpr int kClipCount = 16;
inline constexpr int kSpriteCount = 40;
// Each video block plays into a texture of this size (24-bit depth, the default format).
inline constexpr int kVideoWidth = 1280;
inline constexpr int kVideoHeight = 640;
inline constexpr int kVideoDepth = 24;
// Page scroll speed of the right stick, units per second at full tilt.
inline constexpr float kStickScrollSpeed = 1200.0f;
// The delay after which a rebuilt page's layout is switched off and on (scaled seconds).
inline constexpr float kLayoutRefreshDelay = 0.0001f;

inline constexpr const char* kBookHeadingKey = "help.book_heading";
// The one-character paragraph that separates blocks.
inline constexpr const char* kSeparator = "~";

// One name per page, 0 to 38.
inline constexpr std::array<const char*, kPageCount> kPageNames = {
    "controls",   "placing",     "sides",         "connectors",   "networks",        "goals",
    "rewards",    "features",    "buildings",     "attackers",    "targeting",       "upgrades",
    "points",     "creatures",   "paths",         "armour",       "effects",         "powers",
    "power_kinds", "boosts",     "perks",         "perk_tiers",   "lives",           "rounds",
    "score",      "groups",      "unlocks",       "editor",       "community",       "painting",
    "items",      "checks",      "objectives",    "appendix",     "deck",            "redraws",
    "speed",      "undo",        "hints"};

// "help.title.<name>": titles the page and labels its contents entry.
std::string PageTitleKey(int page);
// "help.<name>.<n>": the page's n-th heading or paragraph key, n from 1.
std::string BlockKey(int page, int n);

}  // namespace gamecore::help_names
