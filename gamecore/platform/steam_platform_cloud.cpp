// The Steam back-end's cloud files: the public operations queue steps on the worker; read and
// list results come back through the main-thread queue. The name index is kept in memory by
// the worker, read by the first step that needs it and written within each step that changes
// it, so names written back to back are never lost.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/text_encoding.h"
#include "gamecore/platform/steam_platform.h"

namespace gamecore {
namespace {

std::vector<std::uint8_t> Utf8Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

std::string Utf8Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

void SteamPlatform::WriteCloudBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  if (!Ready() || !CloudEnabled()) return;
  EnqueueWorker([this, fileName, bytes] { WriteStep(fileName, bytes); });
}

void SteamPlatform::WriteCloudText(const std::string& fileName, const std::string& text) {
  WriteCloudBytes(fileName, Utf8Bytes(text));
}

bool SteamPlatform::ReadCloudText(const std::string& fileName, PlatformTextCallback onText) {
  if (!Ready() || !IsActiveAndEnabled()) return false;
  // The caller's callback moves on to the main thread: it is never copied or destroyed on the
  // worker.
  EnqueueWorker([this, fileName, onText = std::move(onText)]() mutable {
    std::optional<std::vector<std::uint8_t>> data = ReadCloudFile(fileName);
    std::string text = data ? engine::SanitizeUtf8(Utf8Text(*data)) : std::string();
    MainThreadQueue.push([onText = std::move(onText), text = std::move(text)] {
      if (onText) onText(text);
    });
  });
  return true;
}

bool SteamPlatform::ReadCloudBytes(const std::string& fileName, PlatformBytesCallback onBytes) {
  if (!Ready() || !IsActiveAndEnabled()) return false;
  EnqueueWorker([this, fileName, onBytes = std::move(onBytes)]() mutable {
    std::optional<std::vector<std::uint8_t>> data = ReadCloudFile(fileName);
    MainThreadQueue.push([onBytes = std::move(onBytes), data = std::move(data)] {
      if (onBytes) onBytes(data);
    });
  });
  return true;
}

bool SteamPlatform::ListCloudFiles(PlatformFileListCallback onFiles) {
  if (!Ready() || !IsActiveAndEnabled()) return false;
  EnqueueWorker([this, onFiles = std::move(onFiles)]() mutable {
    std::vector<std::string> names = LoadNameIndex();
    MainThreadQueue.push([onFiles = std::move(onFiles), names = std::move(names)] {
      if (onFiles) onFiles(names);
    });
  });
  return true;
}

void SteamPlatform::DeleteCloudFile(const std::string& fileName) {
  if (!Ready() || !CloudEnabled()) return;
  EnqueueWorker([this, fileName] { DeleteStep(fileName); });
}

std::optional<std::vector<std::uint8_t>> SteamPlatform::ReadCloudFile(const std::string& fileName) {
  if (!Ready() || !CloudEnabled()) return std::nullopt;
  const std::int32_t size = client_->GetFileSize(fileName);
  if (size < 1) return std::nullopt;
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  if (client_->FileRead(fileName, data.data(), size) < size) return std::nullopt;
  return data;
}

std::vector<std::string> SteamPlatform::ReadNameIndex() {
  std::vector<std::string> names;
  const std::optional<std::vector<std::uint8_t>> data = ReadCloudFile(kCloudNameIndex);
  if (!data) return names;
  const std::string text = Utf8Text(*data);
  std::size_t from = 0;
  for (;;) {
    const std::size_t lineFeed = text.find('\n', from);
    names.push_back(text.substr(from, lineFeed == std::string::npos ? std::string::npos : lineFeed - from));
    if (lineFeed == std::string::npos) break;
    from = lineFeed + 1;
  }
  return names;
}

void SteamPlatform::WriteNameIndex(const std::vector<std::string>& names) {
  if (!Ready() || !CloudEnabled()) return;
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += '\n';
    text += names[i];
  }
  const std::vector<std::uint8_t> bytes = Utf8Bytes(text);
  if (!client_->FileWrite(kCloudNameIndex, bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
    engine::Debug::LogWarning(kCloudIndexWarning);
  }
}

std::vector<std::string> SteamPlatform::LoadNameIndex() {
  // With Steam or the cloud off the index reads as empty, and that read is not kept: it says
  // nothing about the stored names.
  if (!Ready() || !CloudEnabled()) return ReadNameIndex();
  if (!nameIndex_) nameIndex_ = ReadNameIndex();
  return *nameIndex_;
}

void SteamPlatform::StoreNameIndex(const std::vector<std::string>& names) {
  if (Ready() && CloudEnabled()) nameIndex_ = names;
  WriteNameIndex(names);
}

void SteamPlatform::WriteStep(const std::string& name, const std::vector<std::uint8_t>& data) {
  const bool written = client_->FileWrite(name, data.data(), static_cast<std::int32_t>(data.size()));
  if (name == kCloudNameIndex) {
    // The index itself was replaced: the next step reads it afresh.
    nameIndex_.reset();
    return;
  }
  if (!written) {
    engine::Debug::LogWarning(kCloudWriteWarning + name);
    return;
  }
  std::vector<std::string> names = LoadNameIndex();
  if (std::find(names.begin(), names.end(), name) != names.end()) return;
  names.push_back(name);
  StoreNameIndex(names);
}

void SteamPlatform::DeleteStep(const std::string& name) {
  client_->FileDelete(name);
  std::vector<std::string> names = LoadNameIndex();
  if (!client_->FileExists(name)) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) names.erase(it);
  } else {
    engine::Debug::LogWarning(kCloudDeleteWarning + name);
  }
  StoreNameIndex(names);
}

}  // namespace gamecore
