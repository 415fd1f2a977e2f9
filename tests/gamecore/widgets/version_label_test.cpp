// Tests of the version label: the version text with the build text, trimmed, and the label.
#include "gamecore/widgets/version_label.h"

#include "content/register_all.h"
#include "content/widgets/widget_ui.h"
#include "engine/core/application.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {
namespace {

using VersionLabelTest = WidgetTest;

TEST_F(VersionLabelTest, TheVersionTextJoinsVersionAndBuildAndTheLabelShowsIt) {
  engine::Resources::SetRoot(content::ContentDirectory());
  engine::Application::SetVersion("1.4.2");
  VersionLabel* label = content::BuildVersionLabel();
  EXPECT_EQ(VersionLabel::Instance(), label);
  EXPECT_EQ(VersionLabel::VersionText(), "1.4.2 (local-build)");
  EXPECT_EQ(label->Text->GetText(), "v1.4.2 (local-build)");
}

TEST_F(VersionLabelTest, OnlyTheWholeTextIsTrimmed) {
  engine::Application::SetVersion("  2.0");
  engine::GameObject* object = RectObject("Label");
  object->SetActive(false);
  auto* label = object->AddComponent<VersionLabel>();
  label->Text = object->AddComponent<engine::ui::Text>();
  label->BuildTextAsset = std::make_shared<engine::TextAsset>("build_info", "build/build_info.txt", "dev ");
  object->SetActive(true);
  EXPECT_EQ(VersionLabel::VersionText(), "2.0 (dev )");  // the ends of the filled format only
}

}  // namespace
}  // namespace gamecore::testing
