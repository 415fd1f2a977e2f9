// Test support for the language-font widgets: the shipped localisation tables and a helper
// that switches the language the way the settings screen does (set it, then announce it).
#pragma once

#include <string>

#include "content/register_all.h"
#include "engine/io/resources.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "tests/gamecore/widgets/widget_test_support.h"

namespace gamecore::testing {

class LanguageFontsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::Resources::SetRoot(content::ContentDirectory());
    Localization::LoadLanguageList();
    Localization::SetLanguage("en");
  }
  static void SwitchTo(const std::string& code) {
    Localization::SetLanguage(code);
    GlobalEvents::LanguageChanged().Raise();
  }
};

}  // namespace gamecore::testing
