// Tests of the click sound: the confirm clip for a usable control, the second clip otherwise,
// nothing at a listener or interface volume of 0.
#include "gamecore/hud/widgets/ui_sound_player.h"

#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/menus/audio_settings_panel.h"
#include "gamecore/presentation/sfx_pool.h"
#include "tests/support/game_fixture.h"
#include "tests/gamecore/presentation/fake_sfx_pool.h"

namespace gamecore::testing {
namespace {

using RecordingSfxPool = FakeSfxPool;

// The fixture sets up a recording sound pool, an asset hub with two clip names, and a control that
// carries a button and the sound player. The tests call the player directly after changing the
// button's state or a volume. They then compare the ordered list of clips that reached the pool,
// so a silent call shows as a missing entry.
class UISoundPlayerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::GameObject* services = engine::GameObject::Create("Services");
    pool = services->AddComponent<RecordingSfxPool>();
    AssetReferenceHub* hub = services->AddComponent<AssetReferenceHub>();
    hub->uiConfirm = "confirm";
    hub->uiSecondSound = "unavailable";
    engine::GameObject* control = engine::GameObject::Create("Control");
    // Inactive while the components are added, so the button and the player are both present when
    // the control is activated.
    control->SetActive(false);
    button = control->AddComponent<engine::ui::Button>();
    player = control->AddComponent<UISoundPlayer>();
    control->SetActive(true);
  }
  RecordingSfxPool* pool = nullptr;
  engine::ui::Button* button = nullptr;
  UISoundPlayer* player = nullptr;
};

TEST_F(UISoundPlayerTest, AUsableControlConfirmsAnUnusableOneSoundsUnavailable) {
  player->PlayClick();
  button->SetInteractable(false);
  player->PlayClick();
  // The button is still unusable here, yet the confirm clip plays: PlayFirst and PlaySecond name
  // their clip directly and do not look at the button.
  player->PlayFirst();
  player->PlaySecond();
  EXPECT_EQ(pool->played, (std::vector<std::string>{"confirm", "unavailable", "confirm", "unavailable"}));
}

TEST_F(UISoundPlayerTest, AZeroVolumeSilencesTheClickOnly) {
  engine::AudioListener::SetVolume(0.0f);
  player->PlayClick();
  // Audible again, so the next silent click can only come from the interface volume.
  engine::AudioListener::SetVolume(0.5f);
  AudioSettingsPanel::SetGroupTwoVolume(0.0f);
  player->PlayClick();
  player->PlayFirst();
  EXPECT_EQ(pool->played, std::vector<std::string>{"confirm"});
}

}  // namespace
}  // namespace gamecore::testing
