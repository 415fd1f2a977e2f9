// HowToPlayBook: the in-game manual the pause menu shows: a contents list with one button per
// page and a page area rebuilt from content blocks (title, heading, paragraph, separator, icon
// row, glyph pair, image, video) whenever a page is shown. A video block plays its clip into a
// render texture made for it; the textures of a page are freed when the next page is built, so
// only the shown page's exist. The book also holds the clips and sprites objectives show in
// their own help. HelpPageButton is one contents entry; HoverHintSource names the page the
// pause menu opens while the pointer is over its element.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_instance.h"
#include "engine/events/event.h"
#include "engine/render/render_texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "engine/video/video_clip.h"
#include "gamecore/hud/help_names.h"
#include "gamecore/widgets/pointer_follower.h"

namespace gamecore {

// An objective's help video; none is null.
using VideoClipRef = engine::VideoClip*;

enum class HelpBlockKind : std::int32_t {
  Title = 0,
  Heading = 1,
  Paragraph = 2,
  Separator = 3,
  IconRow = 4,
  GlyphPair = 5,
  Image = 6,
  Video = 7,
};

class HowToPlayBook;

// One contents entry: shows its page of the book when clicked.
class HelpPageButton : public engine::Component {
 public:
  engine::Ref<HowToPlayBook> book;
  std::int32_t page = 0;
  engine::Ref<engine::ui::Text> label;

  void OnClick();
};

// A UI element that names the help page the pause menu opens while its hover target is hovered.
class HoverHintSource : public engine::Component {
 public:
  std::int32_t page = 0;

  void OnHoverEnter();
  void OnHoverExit();

 protected:
  // Needs a HoverTarget on the same object (a missing-reference error otherwise).
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription enterSubscription_;
  engine::Subscription exitSubscription_;
};

class HowToPlayBook : public engine::Component {
 public:
  // Scene references.
  engine::Ref<PointerFollower> contentsMarker;  // moved next to the selected contents entry
  engine::Ref<engine::GameObject> contentsRoot;
  engine::Ref<engine::GameObject> pageRoot;  // its vertical position is the page's scroll position
  engine::Ref<engine::Component> pageLayout;  // switched off and on after a page is built
  engine::Ref<engine::ui::Text> bookHeading;
  engine::PrefabRef titlePrefab, headingPrefab, paragraphPrefab, iconRowPrefab, glyphPairPrefab, imagePrefab,
      videoPrefab;
  engine::PrefabRef chapterButtonPrefab;
  engine::PrefabRef entryButtonPrefab;
  std::array<engine::Ref<engine::VideoClip>, help_names::kClipCount> pageClips;
  std::array<engine::Ref<engine::ui::Sprite>, help_names::kSpriteCount> pageSprites;

  std::vector<engine::Ref<engine::GameObject>> pageBlocks;  // the shown page's blocks, in order
  std::vector<engine::Ref<engine::RenderTexture>> pageTextures;  // the shown page's video textures
  std::array<engine::Ref<HelpPageButton>, help_names::kPageCount> contentsButtons;  // in contents order
  std::vector<std::int32_t> contentsOrder;
  std::int32_t currentPage = 0;

  // The help media objectives show, by the objective's help page (one entry per objective
  // class; some share one).
  std::map<int, engine::Ref<engine::VideoClip>> objectiveVideos;
  std::map<int, engine::Ref<engine::ui::Sprite>> objectiveImages;

  HowToPlayBook();

  // The video / picture of an objective's help page on the live book; none without a book or
  // an entry.
  static VideoClipRef VideoOf(int page);
  static engine::ui::Sprite* ImageOf(int page);

  static HowToPlayBook* Instance() { return engine::SceneInstance<HowToPlayBook>::Get(); }

  // Rebuilds the page area for page 0..38; std::out_of_range for any other, before anything
  // changes.
  void ShowPage(std::int32_t page);
  static bool IsChapterPage(std::int32_t page);
  void RefreshTexts();
  void ReshowCurrentPage();
  // Switches the page's layout off and on, so it is laid out again over the new blocks.
  void RefreshLayout();

  engine::GameObject* AddTitle(const std::string& text);
  engine::GameObject* AddHeading(const std::string& text);
  engine::GameObject* AddParagraph(const std::string& text);
  engine::GameObject* AddSeparator();
  // One icon per sprite, in order; at least one sprite.
  engine::GameObject* AddIconRow(const std::vector<engine::ui::Sprite*>& sprites);
  engine::GameObject* AddGlyphPair(engine::ui::Sprite* first, engine::ui::Sprite* second);
  engine::GameObject* AddImage(engine::ui::Sprite* sprite);
  engine::GameObject* AddVideo(engine::VideoClip* clip);

  static void Reset() { engine::SceneInstance<HowToPlayBook>::Reset(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::GameObject* AddBlock(engine::PrefabRef prefab);
  engine::GameObject* AddTextBlock(engine::PrefabRef prefab, const std::string& text);
  // The blocks after the title (the page table).
  void AddPageBlocks(std::int32_t page);
  void AddControlsPage();
  void AddObjectivesPage();

  engine::Subscription languageTexts_;
  engine::Subscription languagePage_;
  engine::Subscription bindingsPage_;
};

}  // namespace gamecore
