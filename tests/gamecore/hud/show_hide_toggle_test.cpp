// ShowHideToggle: hide, show only while the watched link is set, and re-show that runs the
// target's enable again.
#include "gamecore/hud/show_hide_toggle.h"

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"
#include "tests/support/runtime_fixture.h"

namespace gamecore::testing {
namespace {

using ShowHideToggleTest = GameTest;

// Drives one toggle through hide, conditional show and re-show, using a link source whose answer
// the test sets by hand and a probe that journals the target's lifecycle calls. All steps act on
// the same target, so each expectation builds on the active state left by the step before.
class LinkSource : public engine::Component, public ObjectLinkSource {
 public:
  bool linked = false;
  bool HasObjectLink() const override { return linked; }
};

TEST_F(ShowHideToggleTest, HideShowIfLinkedAndReshow) {
  auto* toggle = engine::GameObject::Create("Toggle")->AddComponent<ShowHideToggle>();
  auto* source = engine::GameObject::Create("Source")->AddComponent<LinkSource>();
  auto* target = engine::GameObject::Create("Target")->AddComponent<engine::testing::ProbeComponent>();
  toggle->Watched = source;
  toggle->Target = target;
  toggle->Hide();
  EXPECT_FALSE(target->GetGameObject().ActiveSelf());
  toggle->ShowIfLinked();
  EXPECT_FALSE(target->GetGameObject().ActiveSelf());
  source->linked = true;
  toggle->ShowIfLinked();
  EXPECT_TRUE(target->GetGameObject().ActiveSelf());
  target->journal->clear();
  toggle->Reshow();
  // The target is already active here, so a plain show would journal nothing; the pair proves it
  // was switched off and on again.
  EXPECT_EQ(*target->journal, (std::vector<std::string>{"probe:OnDisable", "probe:OnEnable"}));
  toggle->Watched = engine::Ref<engine::Component>();
  // An empty Watched reference throws instead of counting as not linked.
  EXPECT_THROW(toggle->ShowIfLinked(), std::runtime_error);
}

}  // namespace
}  // namespace gamecore::testing
