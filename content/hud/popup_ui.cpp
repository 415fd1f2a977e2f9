// The info popups of the level HUD.
#include "content/hud/popup_ui.h"

#include <string>

#include "content/hud/level_hud.h"
#include "content/ui_elements.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace content {
namespace {
using engine::GameObject;

// Hides the object before T is added, so T does not sit on an active object while the caller is
// still filling its fields. This matters most for BuildPowerInfoPopup, which opens no build scope
// of its own. T has to be a component type, and the panel image lies on the same object, so it
// shows and hides with the popup.
template <class T>
T* Popup(const std::string& name, GameObject* parent) {
  GameObject* object = Child(name, parent);
  object->SetActive(false);
  object->AddComponent<engine::ui::Image>();  // the panel
  return object->AddComponent<T>();
}

}  // namespace

// Sets no HUD field, so it also serves where there is no level HUD; BuildInfoPopups stores the
// returned popup itself.
gamecore::PowerInfoPopup* BuildPowerInfoPopup(GameObject* parent) {
  auto* power = Popup<gamecore::PowerInfoPopup>("Power Popup", parent);
  power->icon = ImageChild("Icon", &power->GetGameObject());
  power->titleText = TextChild("Title", &power->GetGameObject());
  power->descriptionText = TextChild("Description", &power->GetGameObject());
  return power;
}

// The HUD must not be null, as its fields are written without a test. Each popup is a hidden child
// of the parent, and its HUD field is set once its parts exist. Part names such as "Title" repeat
// from popup to popup, so a search by name has to start at the popup and not at the parent.
void BuildInfoPopups(gamecore::GameHud* hud, GameObject* parent) {

  auto* object = Popup<gamecore::BoardObjectInfoPopup>("Board Object Popup", parent);
  object->titleText = TextChild("Title", &object->GetGameObject());
  object->descriptionText = TextChild("Description", &object->GetGameObject());
  // The marker component sits on a child of its own, so it can be switched without hiding the
  // popup's texts.
  object->helpMarker = Child("Help", &object->GetGameObject())->AddComponent<gamecore::HelpContextMarker>();
  hud->BoardObjectPopup = object;

  auto* building = Popup<gamecore::BuildingInfoPopup>("Building Popup", parent);
  building->titleText = TextChild("Title", &building->GetGameObject());
  building->subtitleText = TextChild("Subtitle", &building->GetGameObject());
  building->multiplierText = TextChild("Multiplier", &building->GetGameObject());
  building->bonusText = TextChild("Bonus", &building->GetGameObject());
  hud->BuildingPopup = building;

  hud->PowerPopup = BuildPowerInfoPopup(parent);

  // The A and B popups have the same two parts but are separate types on separate objects, so each
  // keeps its own texts and can be shown independently of the other.
  auto* textA = Popup<gamecore::TextInfoPopupA>("Held Tile Popup A", parent);
  textA->titleText = TextChild("Title", &textA->GetGameObject());
  textA->bodyText = TextChild("Body", &textA->GetGameObject());
  hud->HeldTilePopupA = textA;
  auto* textB = Popup<gamecore::TextInfoPopupB>("Held Tile Popup B", parent);
  textB->titleText = TextChild("Title", &textB->GetGameObject());
  textB->bodyText = TextChild("Body", &textB->GetGameObject());
  hud->HeldTilePopupB = textB;

  auto* network = Popup<gamecore::NetworkInfoPopup>("Network Popup", parent);
  GameObject* n = &network->GetGameObject();
  network->titleText = TextChild("Title", n);
  network->subtitleText = TextChild("Subtitle", n);
  // Comes from the level HUD's builder and is placed at the popup's top-left corner. The host
  // popup below makes a second one, so the two do not share fills or texts.
  network->progressWidget = BuildGoalStatusWidget(n);
  network->pointsLabel = TextChild("Points Label", n);
  network->pointsText = TextChild("Points", n);
  network->sizeLabel = TextChild("Size Label", n);
  network->sizeText = TextChild("Size", n);
  hud->NetworkPopup = network;

  auto* bonus = Popup<gamecore::EdgeBonusPopup>("Edge Bonus Popup", parent);
  GameObject* b = &bonus->GetGameObject();
  bonus->titleText = TextChild("Title", b);
  bonus->subtitleText = TextChild("Subtitle", b);
  // Captions and values are separate texts, paired by field name: first and second total, then
  // first and second per tile, then size. A value stored in a neighbouring field would appear
  // beside the wrong caption.
  bonus->firstTotalLabel = TextChild("First Total Label", b);
  bonus->firstTotalText = TextChild("First Total", b);
  bonus->secondTotalLabel = TextChild("Second Total Label", b);
  bonus->secondTotalText = TextChild("Second Total", b);
  bonus->firstPerTileLabel = TextChild("First Per Tile Label", b);
  bonus->firstPerTileText = TextChild("First Per Tile", b);
  bonus->secondPerTileLabel = TextChild("Second Per Tile Label", b);
  bonus->secondPerTileText = TextChild("Second Per Tile", b);
  bonus->sizeLabel = TextChild("Size Label", b);
  bonus->sizeText = TextChild("Size", b);
  hud->EdgeBonusPopup = bonus;

  // Gets the panel image and the component from Popup; none of its fields are filled here.
  hud->FeaturePopup = Popup<gamecore::FeatureDetailPopup>("Feature Popup", parent);

  auto* host = Popup<gamecore::HostDetailPopup>("Host Popup", parent);
  GameObject* h = &host->GetGameObject();
  host->goalIcon = ImageChild("Goal Icon", h);
  host->goalTitleText = TextChild("Goal Title", h);
  host->goalText = TextChild("Goal", h);
  host->goalWidget = BuildGoalStatusWidget(h);
  host->statsHeading = TextChild("Figures", h);
  host->damageLabel = TextChild("Damage Label", h);
  host->damageText = TextChild("Damage", h);
  host->rangeLabel = TextChild("Range Label", h);
  host->rangeText = TextChild("Range", h);
  host->rateLabel = TextChild("Rate Label", h);
  host->rateText = TextChild("Rate", h);
  host->killsLabel = TextChild("Kills Label", h);
  host->killsText = TextChild("Kills", h);
  host->freePointsLabel = TextChild("Free Points Label", h);
  host->freePointsText = TextChild("Free Points", h);
  host->pointsLabel = TextChild("Points Label", h);
  host->pointsText = TextChild("Points", h);
  host->modeNameText = TextChild("Mode", h);
  host->modeText = TextChild("Mode Text", h);
  // The popup's own container sets the number of icons, so a change of its size needs no change
  // here. Names count from 0, so the first is "Reward 0" and matches its index.
  for (std::size_t i = 0; i < host->rewardIcons.size(); ++i) {
    host->rewardIcons[i] = ImageChild("Reward " + std::to_string(i), h);
  }
  // Each prompt is a caption and a glyph image, stored in separate fields so that the popup can
  // change the glyph and keep the caption.
  host->firstPromptLabel = TextChild("First Prompt Label", h);
  host->firstPrompt = ImageChild("First Prompt", h);
  host->secondPromptLabel = TextChild("Second Prompt Label", h);
  host->secondPrompt = ImageChild("Second Prompt", h);
  hud->HostPopup = host;

  auto* creature = Popup<gamecore::CreatureDetailPopup>("Creature Popup", parent);
  GameObject* c = &creature->GetGameObject();
  creature->titleText = TextChild("Title", c);
  creature->hitPointLabel = TextChild("Hit Points Label", c);
  creature->hitPointText = TextChild("Hit Points", c);
  creature->speedLabel = TextChild("Speed Label", c);
  creature->speedText = TextChild("Speed", c);
  // Sized by the popup as the reward icons are: the object "Effect 2" is effectIcons[2].
  for (std::size_t i = 0; i < creature->effectIcons.size(); ++i) {
    creature->effectIcons[i] = ImageChild("Effect " + std::to_string(i), c);
  }
  hud->CreaturePopup = creature;
}

}  // namespace content
