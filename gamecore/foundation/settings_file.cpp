// The settings store.
#include "gamecore/foundation/settings_file.h"

#include <exception>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_instance.h"
#include "gamecore/foundation/atomic_file.h"
#include "gamecore/foundation/foundation_names.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {

SettingsFile* SettingsFile::Instance() { return engine::SceneInstance<SettingsFile>::Get(); }

void SettingsFile::Reset() { engine::SceneInstance<SettingsFile>::Reset(); }

void SettingsFile::OpenLocal(IniDocument& document, const char* fileName, bool& loaded) {
  const std::string folder = engine::Application::PersistentDataPath().string();
  try {
    // Without a data folder the name alone would point at the file-system root.
    if (folder.empty()) throw FileError(std::string("file '") + fileName + "' has no data folder");
    document.OpenFile(folder + fileName);
  } catch (const std::exception& error) {
    // The boot waits for both documents without a time-out, so a document that cannot be
    // opened runs in memory for this run rather than holding the game in the boot scene.
    engine::Debug::LogError(std::string("SettingsFile: ") + error.what() +
                                "; its settings are kept in memory for this run",
                            this);
    document.LoadFromText("");
  }
  loaded = true;
}

void SettingsFile::OpenDocuments() {
  engine::SceneInstance<SettingsFile>::Claim(this);
  OpenLocal(Settings, foundation_names::kSettingsFileName, SettingsLoaded);
  OpenLocal(Bindings, foundation_names::kBindingsFileName, BindingsLoaded);
  // The answers may come at once or later, in any order; the store may be gone by then.
  const engine::Ref<SettingsFile> self(this);
  PlatformServices::ReadCloudText(foundation_names::kSettingsCloudName, [self](const std::optional<std::string>& text) {
    if (SettingsFile* store = self.Get()) store->ApplyCloudSettings(text);
  });
  PlatformServices::ReadCloudText(foundation_names::kBindingsCloudName, [self](const std::optional<std::string>& text) {
    if (SettingsFile* store = self.Get()) store->ApplyCloudBindings(text);
  });
}

void SettingsFile::ApplyCloud(IniDocument& document, bool& loaded, const std::optional<std::string>& cloudText) {
  if (loaded && (!cloudText || cloudText->empty())) return;
  document.Close();  // saves pending local writes into the local file first
  document.LoadFromText(cloudText.value_or(std::string()));
  loaded = true;
}

void SettingsFile::ApplyCloudSettings(const std::optional<std::string>& cloudText) {
  ApplyCloud(Settings, SettingsLoaded, cloudText);
}

void SettingsFile::ApplyCloudBindings(const std::optional<std::string>& cloudText) {
  ApplyCloud(Bindings, BindingsLoaded, cloudText);
}

void SettingsFile::SaveSettings() {
  Settings.Save();
  const std::optional<std::string>& text = Settings.Text();
  if (!text || text->empty() || text == LastPushedSettings) return;
  LastPushedSettings = text;
  PlatformServices::WriteCloudText(foundation_names::kSettingsCloudName, *text);
}

void SettingsFile::MirrorBindings() {
  const std::optional<std::string>& text = Bindings.Text();
  // A closed document has no text to write; two none texts count as equal.
  if (text == LastPushedBindings || !text) return;
  LastPushedBindings = text;
  PlatformServices::WriteCloudText(foundation_names::kBindingsCloudName, *text);
}

}  // namespace gamecore
