// Fixed texts of the title menu and its level lists: settings keys, scene names, addressable
// keys, localisation keys and the shared material property.
#pragma once

#include <array>
#include <string_view>

namespace gamecore::menu_names {

// The remembered level view (0 to 2) in the settings document.
inline constexpr const char* kSettingsSection = "menu";
inline constexpr const char* kLevelViewKey = "levelView";

// The game-start scene chain.
inline constexpr const char* kGameStartScene = "GameStart";
inline constexpr const char* kPlayContentScene = "PlayContent";
inline constexpr const char* kEditContentScene = "EditContent";
inline constexpr const char* kCreditsScene = "Credits";
inline constexpr const char* kTitleScene = "Title";
// The loading bar's 300 steps: a hundred per scene after the loading scene.
inline constexpr int kLoadingSteps = 300;

// Built-in layouts: addressable keys 1 to 20.
inline constexpr const char* kBuiltInKeyPrefix = "layout-";
inline constexpr int kBuiltInCount = 20;

// Shared by the level button and the details panel: 1.0 unlocked, 0.0 locked.
inline constexpr const char* kUnlockedProperty = "_Unlocked";
inline constexpr const char* kRankPlaceholder = "-";
inline constexpr const char* kRatingCountBefore = "(";
inline constexpr const char* kRatingCountAfter = ")";

// Localisation keys.
inline constexpr const char* kTitleLineKey = "LevelDetailsTitleLine";
inline constexpr const char* kDetailsFirstLabelKey = "ResultListSubmit";
inline constexpr const char* kDetailsSecondLabelKey = "LevelDetailsRatings";
inline constexpr const char* kNoInternetTitleKey = "NoInternetTitle";
inline constexpr const char* kNoInternetTextKey = "NoInternetText";
inline constexpr const char* kNoInternetButtonKey = "NoInternetButton";
inline constexpr const char* kDeleteTitleKey = "DeleteLayoutTitle";
inline constexpr const char* kDeleteQuestionKey = "DeleteLayoutQuestion";
inline constexpr const char* kDeleteConfirmKey = "DeleteLayoutConfirm";
inline constexpr const char* kDeleteCancelKey = "DeleteLayoutCancel";

// The online catalogue: its request and the titles of the three full lists.
inline constexpr const char* kCataloguePath = "/levels/catalogue";
inline constexpr const char* kCataloguePlayerMember = "playFabId";
inline constexpr const char* kCatalogueListingMember = "listing";
inline constexpr const char* kRatingListTitleKey = "CatalogueRatingListTitle";
inline constexpr const char* kOrderNumberListTitleKey = "CatalogueNewestListTitle";
inline constexpr const char* kOwnListTitleKey = "CatalogueOwnListTitle";

// The result list's labels and its page text (two placeholders: page and page count). The
// submit label's key is also the text-submit item id (the details panel's first label).
inline constexpr const char* kResultListFirstLabelKey = "ResultListRank";
inline constexpr const char* kResultListSecondLabelKey = "ResultListScore";
inline constexpr const char* kResultListSubmitKey = "ResultListSubmit";
inline constexpr const char* kResultListJumpKey = "ResultListJumpToOwn";
inline constexpr const char* kResultListTextPromptKey = "ResultListShowText";
inline constexpr const char* kResultListHideKey = "ResultListHideName";
inline constexpr const char* kResultListUnhideKey = "ResultListShowName";
inline constexpr const char* kResultListPageKey = "ResultListPage";

// Catalogue layouts cached in the cloud are kept apart from the player's own layout files, so a
// viewed community level never lists on the user page.
inline constexpr std::string_view kCatalogueCachePrefix = "catalogue-";

// The 18 built-in levels whose thumbnails ship with the game (the other two come from the cloud).
inline constexpr std::array<std::string_view, 18> kBuiltInThumbnailIds = {
    "builtin-small", "level-a2", "level-b2", "level-b3", "level-b4", "level-b5",
    "level-c1",      "level-c2", "level-c3", "level-c4", "level-c5", "level-c6",
    "level-d1",      "level-d2", "level-d3", "level-d4", "level-d5", "level-d6"};

}  // namespace gamecore::menu_names
