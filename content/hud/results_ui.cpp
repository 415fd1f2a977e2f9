// The results scene's screen.
#include "content/hud/results_ui.h"

#include <string>

#include "content/ui_elements.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace content {
namespace {
using engine::GameObject;

// A button whose click runs handler on the screen.
template <void (gamecore::LevelCompleteScreen::*Handler)()>
GameObject* ScreenButton(const std::string& name, GameObject* parent, gamecore::LevelCompleteScreen* screen) {
  // The handler is a template argument, so it is fixed at compile time and must be a member of the
  // screen without parameters. The rating buttons pass a grade and therefore bind a lambda
  // instead.
  GameObject* root = Child(name, parent);
  root->AddComponent<engine::ui::Image>();
  root->AddComponent<engine::ui::Button>()->OnClick().Add(engine::Delegate<void()>::Member<Handler>(screen));
  return root;
}

}  // namespace

// With inactive set, the object is switched off before the screen is added, so the fields are
// filled before the screen can be shown. Otherwise the screen is added to an active object, and
// holding back its waking is left to the caller, as no build scope is opened here.
gamecore::LevelCompleteScreen* BuildResultsScreen(GameObject* parent, bool inactive) {
  GameObject* object = Child("Results Screen", parent);
  if (inactive) object->SetActive(false);
  auto* screen = object->AddComponent<gamecore::LevelCompleteScreen>();
  screen->headingLabel = TextChild("Heading", object);
  screen->scoreText = TextChild("Score", object);
  screen->newRecordLabel = TextChild("New Record", object);
  screen->previousRankLabel = TextChild("Rank Caption", object);
  screen->previousRankText = TextChild("Rank", object);
  screen->rankChangeMarker = Child("Rank Change", object);
  screen->newRankText = TextChild("New Rank", object);
  screen->ratingLabel = TextChild("Rating Prompt", object);
  GameObject* row = Child("Rating Row", object);
  for (int i = 0; i < 3; ++i) {
    // The row runs from the best grade down: i of 0, 1 and 2 gives 3, 2 and 1. So ratingImages[0]
    // is grade 3 and belongs with ratingSprite3, not with ratingSprite1.
    const int grade = 3 - i;
    engine::ui::Image* image = ImageChild("Grade " + std::to_string(grade), row);
    auto* button = image->GetGameObject().AddComponent<engine::ui::Button>();
    // The click handler keeps a reference it can test instead of the bare pointer, so a click
    // after the screen is gone does nothing. The grade is copied, since the loop variable has
    // ended by then.
    engine::Ref<gamecore::LevelCompleteScreen> target(screen);
    button->OnClick().Add(engine::Delegate<void()>::Lambda(screen, [target, grade] {
      if (gamecore::LevelCompleteScreen* s = target.Get()) s->Vote(grade);
    }));
    screen->ratingImages[static_cast<std::size_t>(i)] = image;
  }
  screen->optionalObjectA = Child("Optional A", object);
  screen->optionalObjectB = Child("Optional B", object);
  screen->caption1 = TextChild("Caption 1", object);
  screen->caption2 = TextChild("Caption 2", object);
  // Caption and prompt are children of their button, so they move and hide with it.
  GameObject* title = ScreenButton<&gamecore::LevelCompleteScreen::BackToTitle>("Title Button", object, screen);
  screen->caption3 = TextChild("Caption 3", title);
  screen->backPrompt = ImageChild("Back Prompt", title);
  GameObject* restart = ScreenButton<&gamecore::LevelCompleteScreen::Restart>("Restart Button", object, screen);
  screen->caption4 = TextChild("Caption 4", restart);
  screen->restartPrompt = ImageChild("Restart Prompt", restart);
  GameObject* next = ScreenButton<&gamecore::LevelCompleteScreen::NextLevel>("Next Level Button", object, screen);
  // The group is the button object itself, so switching it off takes caption and prompt along when
  // there is no next level to offer.
  screen->nextLevelGroup = next;
  screen->caption5 = TextChild("Caption 5", next);
  screen->nextPrompt = ImageChild("Next Prompt", next);
  // Each grade has a plain and a selected picture, so a change of vote swaps sprites on the same
  // image.
  screen->ratingSprite3 = engine::ui::Sprite::Create("results/grade3");
  screen->ratingSprite3Selected = engine::ui::Sprite::Create("results/grade3_selected");
  screen->ratingSprite2 = engine::ui::Sprite::Create("results/grade2");
  screen->ratingSprite2Selected = engine::ui::Sprite::Create("results/grade2_selected");
  screen->ratingSprite1 = engine::ui::Sprite::Create("results/grade1");
  screen->ratingSprite1Selected = engine::ui::Sprite::Create("results/grade1_selected");
  return screen;
}

}  // namespace content
