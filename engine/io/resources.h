// Text assets read from the content folder: one by path, all of a folder, and addressable keys
// loaded asynchronously.
//
// Paths are relative to the content root, with "/" separators. A path names a file exactly
// ("tables/hit.json") or without its extension ("tables/hit"); without one, the first file of
// that folder whose name up to its last "." matches is taken, in byte order of the file names.
// An asset's name is its file name without the extension.
//
// Resources::LoadAll lists the folder and all its subfolders in sorted path order: the byte
// order of the relative paths ("a/b.json" < "a/c.json" < "a/c/d.json" < "b.json"), so callers
// that stop at a duplicate name always stop at the same file.
//
// Addressables::LoadAssetAsync(key) asked during frame N (or between frames N and N + 1)
// completes at the asynchronous-completion step of frame N + 1, never in the frame that asked,
// in request order; the file is read then. An unregistered key or a missing file completes
// with no asset.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/coro/async_operation.h"

namespace engine {

class TextAsset {
 public:
  TextAsset(std::string name, std::string path, std::string bytes);

  // File name without its extension.
  const std::string& Name() const { return name_; }
  // Content-relative path of the file read.
  const std::string& Path() const { return path_; }
  // The file's bytes as read.
  const std::string& Bytes() const { return bytes_; }
  // The bytes as UTF-8 text, without a leading byte-order mark.
  std::string_view Text() const;

 private:
  std::string name_;
  std::string path_;
  std::string bytes_;
};

class Resources {
 public:
  // The folder paths are relative to (the content folder; set by the content's registration).
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The asset at path; nullptr when there is none. Loading the same path again gives the same
  // asset until it is unloaded.
  static std::shared_ptr<const TextAsset> Load(const std::string& path);
  // An asset of another kind the content offers at path (a texture: Load<Texture2D>); none
  // when there is none.
  template <class T>
  static T* Load(const std::string& path) {
    return T::LoadResource(path);
  }
  // Every file under folder and its subfolders, in sorted path order (see above). An empty
  // folder text lists the whole root; a missing folder gives an empty list.
  static std::vector<std::shared_ptr<const TextAsset>> LoadAll(const std::string& folder);
  // Drops the cached asset; holders keep their copy, the next Load reads the file again.
  static void UnloadAsset(const std::shared_ptr<const TextAsset>& asset);

  static void Reset();
};

// One addressable load: done no earlier than the frame after the request, with the asset or
// none.
class AssetLoadOperation : public AsyncOperation {
 public:
  explicit AssetLoadOperation(std::string key) : key_(std::move(key)) {}
  const std::string& Key() const { return key_; }
  // The loaded asset; nullptr before completion, for a missing key, and after Release.
  const std::shared_ptr<const TextAsset>& Result() const { return result_; }
  bool Succeeded() const { return IsDone() && result_ != nullptr; }

 private:
  friend class Addressables;
  std::string key_;
  std::shared_ptr<const TextAsset> result_;
};

class Addressables {
 public:
  // Registers key for the content-relative asset path (replacing an earlier registration).
  static void Register(std::string key, std::string path);
  static std::shared_ptr<AssetLoadOperation> LoadAssetAsync(const std::string& key);
  // Gives up the operation's asset.
  static void Release(const std::shared_ptr<AssetLoadOperation>& operation);

  // Runtime side: the frame's asynchronous-completion step.
  static void CompleteDueOperations();
  static void Reset();
};

}  // namespace engine
