// Text assets from the content folder.
#include "engine/io/resources.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// One queued request and the first frame in which it may complete. The queue shares ownership of
// the operation, so it still completes when the caller has dropped its own pointer.
struct PendingLoad {
  std::shared_ptr<AssetLoadOperation> operation;
  std::int64_t dueFrame = 0;
};

// The state Resources and Addressables share. Nothing here is locked, so all calls belong on one
// thread. Cache entries are keyed relative to the root and mean nothing under another one.
struct ResourceState {
  fs::path root;
  std::map<std::string, std::shared_ptr<const TextAsset>> cache;  // by resolved path
  std::map<std::string, std::string> keys;                        // addressable key → path
  std::deque<PendingLoad> pending;                                // request order
};

// Built on first use, so a registration that runs during another source file's static
// initialisation still finds it constructed.
ResourceState& State() {
  static ResourceState state;
  return state;
}

// A content-relative path that stays inside the root: no absolute paths, no "..".
bool IsSafeRelative(const std::string& path) {
  const fs::path p(path);
  if (p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p) {
    // Parts are compared whole: "a..b" passes, while "a/../b" is refused even though it would end
    // up inside the root.
    if (part == "..") return false;
  }
  return true;
}

// Cuts at the last dot only, so "hit.min.json" gives "hit.min". A leading dot starts no extension:
// ".hidden" stays whole.
std::string Stem(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

// The string itself is the cache key, so it must be spelled as Resolve or LoadAll spells it. A
// file that cannot be opened leaves no entry, and a later call tries again.
std::shared_ptr<const TextAsset> ReadAsset(const std::string& relative) {
  auto& state = State();
  auto cached = state.cache.find(relative);
  if (cached != state.cache.end()) return cached->second;
  std::ifstream in(state.root / relative, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  auto asset = std::make_shared<const TextAsset>(Stem(fs::path(relative).filename().string()),
                                                 relative, bytes.str());
  state.cache[relative] = asset;
  return asset;
}

// The file a path names, relative to the root; empty when there is none.
std::string Resolve(const std::string& path) {
  auto& state = State();
  // Without the root check, an unset root would make the path relative to the process's working
  // directory.
  if (path.empty() || !IsSafeRelative(path) || state.root.empty()) return {};
  std::error_code ec;
  const fs::path full = state.root / path;
  // An exact name wins before any extension is guessed. Normalising makes "a/./b.json" and
  // "a/b.json" share one cache entry.
  if (fs::is_regular_file(full, ec)) return fs::path(path).lexically_normal().generic_string();
  const fs::path folder = full.parent_path();
  const std::string wanted = fs::path(path).filename().string();
  std::vector<std::string> matches;
  // The error_code overloads keep a missing or unreadable folder from throwing; the loop then
  // finds no matches.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (Stem(name) == wanted) matches.push_back(name);
  }
  if (matches.empty()) return {};
  // Directory order is unspecified, so sorting makes the choice repeatable: for "hit", "hit.csv"
  // is taken before "hit.json".
  std::sort(matches.begin(), matches.end());
  return (fs::path(path).parent_path() / matches.front()).lexically_normal().generic_string();
}

}  // namespace

TextAsset::TextAsset(std::string name, std::string path, std::string bytes)
    : name_(std::move(name)), path_(std::move(path)), bytes_(std::move(bytes)) {}

// The view points into this asset's bytes, so a caller must hold the asset for as long as it uses
// the text.
std::string_view TextAsset::Text() const {
  std::string_view text(bytes_);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

void Resources::SetRoot(fs::path root) {
  State().root = std::move(root);
  // The same relative path may name a different file under the new root. Registered keys stay and
  // resolve against that root.
  State().cache.clear();
}

const fs::path& Resources::Root() { return State().root; }

std::shared_ptr<const TextAsset> Resources::Load(const std::string& path) {
  const std::string resolved = Resolve(path);
  return resolved.empty() ? nullptr : ReadAsset(resolved);
}

std::vector<std::shared_ptr<const TextAsset>> Resources::LoadAll(const std::string& folder) {
  std::vector<std::shared_ptr<const TextAsset>> assets;
  auto& state = State();
  if (state.root.empty() || !IsSafeRelative(folder)) return assets;
  const fs::path base = folder.empty() ? state.root : state.root / folder;
  std::error_code ec;
  if (!fs::is_directory(base, ec)) return assets;
  std::vector<std::string> paths;
  for (fs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Relative to the root, not to the folder asked for, so that Load and LoadAll can share cache
    // entries.
    paths.push_back(it->path().lexically_relative(state.root).generic_string());
  }
  // Sorted as strings, not as fs::path, which compares part by part and would put "a/c/d.json"
  // before "a/c.json".
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    if (auto asset = ReadAsset(path)) assets.push_back(std::move(asset));
  }
  return assets;
}

void Resources::UnloadAsset(const std::shared_ptr<const TextAsset>& asset) {
  if (asset == nullptr) return;
  auto& cache = State().cache;
  auto it = cache.find(asset->Path());
  // The pointer comparison keeps an old asset, unloaded earlier and still held, from evicting a
  // newer one read from the same path.
  if (it != cache.end() && it->second == asset) cache.erase(it);
}

void Resources::Reset() {
  auto& state = State();
  state.root.clear();
  state.cache.clear();
}

void Addressables::Register(std::string key, std::string path) {
  State().keys[std::move(key)] = std::move(path);
}

std::shared_ptr<AssetLoadOperation> Addressables::LoadAssetAsync(const std::string& key) {
  auto operation = std::make_shared<AssetLoadOperation>(key);
  // Asked during frame N or between frames N and N + 1, it completes in frame N + 1.
  State().pending.push_back(PendingLoad{operation, Time::FrameCount() + 1});
  return operation;
}

void Addressables::Release(const std::shared_ptr<AssetLoadOperation>& operation) {
  // Drops only the operation's reference; the cache keeps its own until UnloadAsset, SetRoot or
  // Resources::Reset.
  if (operation != nullptr) operation->result_.reset();
}

void Addressables::CompleteDueOperations() {
  auto& state = State();
  const std::int64_t frame = Time::FrameCount();
  std::size_t remaining = state.pending.size();
  // Due frames rise in request order, so the first one not yet due ends the loop. A request made
  // in frame 7 is due in 8 and waits at the front throughout frame 7. The count limits the pass to
  // operations queued when it began, and the empty check covers a queue cleared meanwhile.
  while (remaining > 0 && !state.pending.empty() && state.pending.front().dueFrame <= frame) {
    // Taken off the queue before Complete runs, so code reached from there may add requests or
    // call Reset without invalidating this entry.
    PendingLoad load = std::move(state.pending.front());
    state.pending.pop_front();
    --remaining;
    auto key = state.keys.find(load.operation->Key());
    // Set before Complete, so that whoever sees the operation done also sees its asset.
    if (key != state.keys.end()) load.operation->result_ = Resources::Load(key->second);
    load.operation->Complete();
  }
}

void Addressables::Reset() {
  State().keys.clear();
  State().pending.clear();
}

}  // namespace engine
