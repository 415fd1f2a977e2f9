// The settings store: the settings and key-bindings INI documents under the user's data
// folder, each mirrored to a cloud file through the platform facade.
//
// At start both documents open from their local files (created empty when missing) and the
// cloud copies are asked for. A non-empty cloud text replaces a document wholesale: pending
// local writes are saved into the local file first, then the document holds the cloud text
// with no file behind it, so later saves change its text (and the cloud copy) only. An empty
// or missing cloud text leaves the local document in use. A text goes to the cloud only when
// it differs from the one this store last sent in this run. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "gamecore/foundation/ini_document.h"

namespace gamecore {

class SettingsFile : public engine::Component {
 public:
  SettingsFile() = default;

  // The store that started last; nullptr before that or once it is destroyed.
  static SettingsFile* Instance();

  // Read and written directly by the settings panels, the title menu and the account client.
  IniDocument Settings;
  IniDocument Bindings;
  bool SettingsLoaded = false;
  bool BindingsLoaded = false;
  // The texts last sent to the cloud; none at start.
  std::optional<std::string> LastPushedBindings;
  std::optional<std::string> LastPushedSettings;

  // The start-up step: sets the instance, opens both files, then asks for both cloud copies.
  // A file that cannot be opened is reported as an error and its document runs in memory for
  // this run (no file behind it), so start-up goes on.
  void OpenDocuments();
  bool IsLoaded() const { return SettingsLoaded && BindingsLoaded; }
  void ApplyCloudSettings(const std::optional<std::string>& cloudText);
  void ApplyCloudBindings(const std::optional<std::string>& cloudText);
  // Saves the settings document and pushes its text when it is not empty and changed.
  void SaveSettings();
  // Pushes the bindings text when it changed (also an empty one); does not save.
  void MirrorBindings();

  static void Reset();

 protected:
  void Start() override { OpenDocuments(); }

 private:
  void OpenLocal(IniDocument& document, const char* fileName, bool& loaded);
  static void ApplyCloud(IniDocument& document, bool& loaded, const std::optional<std::string>& cloudText);
};

}  // namespace gamecore
