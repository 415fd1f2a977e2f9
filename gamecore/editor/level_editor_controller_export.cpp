// The level editor's layout export and its thumbnail capture.
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/json_utility.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/editor/level_export_image_writer.h"
#include "gamecore/editor/level_thumbnail_capture.h"
#include "gamecore/foundation/atomic_file.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {

void LevelEditorController::ExportLayout() {
  const SessionController* session = SessionController::Instance();
  if (session == nullptr) return;
  // Shared because the callback of the cloud read may run after this function has returned; the
  // lambda's copy keeps the writer alive until then.
  auto writer = std::make_shared<LevelExportImageWriter>();
  MapLayoutRecord layout = session->editedLayout;
  // Works on a copy: the settings come from the session's record, the content from a new capture,
  // and the session's own record is not changed.
  layout.content = LevelStore::CaptureContent(SessionSnapshot()).content;
  writer->levelId = layout.levelId;

  // The id names both files: an id the naming rule refuses writes nothing (the rule warns).
  const auto jsonName = LayoutNames::NameFor(layout.levelId, LayoutFile::Layout);
  const auto imageName = LayoutNames::NameFor(layout.levelId, LayoutFile::Thumbnail);
  if (!jsonName || !imageName) return;

  const std::filesystem::path folder = LayoutNames::LayoutFolder();
  std::error_code error;
  // This overload reports through the error code instead of throwing, and a folder that already
  // exists is not an error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    engine::Debug::LogWarning("Level export: " + folder.string() + " could not be made: " + error.message());
    return;
  }
  const std::filesystem::path path = folder / *jsonName;
  try {
    // The layout is written before the image is requested, so a failed write returns without
    // starting the cloud read.
    WriteFileAtomically(path, engine::JsonUtility::ToJson(layout));
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Level export: " + path.string() + " was not written: " + e.what());
    return;
  }
  PlatformServices::ReadCloudBytes(*imageName, [writer](const std::optional<std::vector<std::uint8_t>>& bytes) {
    writer->WriteImage(bytes);
  });
}

void LevelEditorController::CaptureThumbnail(std::function<void(std::vector<std::uint8_t>)> callback) {
  // The routine runs on CoroutineRunner and not on an editor, so this static call needs no live
  // instance.
  CoroutineRunner::Run(ThumbnailRoutine(std::move(callback)));
}

engine::Coroutine LevelEditorController::ThumbnailRoutine(std::function<void(std::vector<std::uint8_t>)> callback) {
  return LevelThumbnailCapture(std::move(callback));
}

}  // namespace gamecore
