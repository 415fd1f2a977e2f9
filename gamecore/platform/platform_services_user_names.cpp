// The facade's user-name resolution: the name cache, the pending requests, single-id requests
// and batches sent in chunks to the first back-end that resolves names.
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/log.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {
namespace {

constexpr char kSeparator = ';';
constexpr std::int64_t kChunkLimit = 1024;

struct NameTables {
  // Every answer received, and ids no back-end could resolve (mapped to themselves).
  std::map<std::string, std::optional<std::string>> cache;
  // Ids asked and not yet answered, with the callbacks waiting for them (none for batch ids).
  std::map<std::string, std::vector<PlatformTextCallback>> pending;
};

NameTables& Tables() {
  static NameTables tables;
  return tables;
}

struct Batch {
  int outstanding = 0;
  std::function<void()> done;
  // The ids this batch added to the pending table; its completion removes only these, so
  // single-id requests and other batches in flight still get their answers.
  std::vector<std::string> ids;
};

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(kSeparator, from);
    fields.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return fields;
    from = at + 1;
  }
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

void Complete(const std::shared_ptr<Batch>& batch) {
  for (const std::string& id : batch->ids) Tables().pending.erase(id);
  batch->done();
}

}  // namespace

void PlatformServices::ResetUserNames() { Tables() = NameTables{}; }

void PlatformServices::CacheUserName(const std::string& id, const std::optional<std::string>& name) {
  Tables().cache.emplace(id, name);
}

std::optional<std::string> PlatformServices::ResolveUserName(const std::string& id, PlatformTextCallback onName) {
  NameTables& tables = Tables();
  if (const auto cached = tables.cache.find(id); cached != tables.cache.end()) return cached->second;
  if (const auto pending = tables.pending.find(id); pending != tables.pending.end()) {
    pending->second.push_back(std::move(onName));
  } else {
    bool capable = false;
    for (PlatformBackend* b : BackEnds()) capable = b->SupportsUserNames() || capable;
    if (!capable) {
      CacheUserName(id, id);
      return id;
    }
    tables.pending[id] = {std::move(onName)};
    for (PlatformBackend* b : BackEnds()) {
      if (!b->SupportsUserNames()) continue;
      b->ResolveUserNames(id, [id](const std::optional<std::string>& name) {
        CacheUserName(id, name);
        const auto waiting = Tables().pending.find(id);
        if (waiting == Tables().pending.end()) return;
        // Callbacks added while these run wait for the next answer.
        const std::vector<PlatformTextCallback> callbacks = waiting->second;
        for (const PlatformTextCallback& callback : callbacks) {
          if (callback) callback(name);
        }
      });
    }
  }
  if (const auto cached = Tables().cache.find(id); cached != Tables().cache.end()) return cached->second;
  return std::string();
}

void PlatformServices::ResolveUserNames(const std::vector<std::string>& ids, std::function<void()> done) {
  if (!done) throw std::invalid_argument("PlatformServices::ResolveUserNames: no completion callback");
  bool capable = false;
  for (PlatformBackend* b : BackEnds()) capable = b->SupportsUserNames() || capable;
  if (!capable) {
    done();
    return;
  }
  NameTables& tables = Tables();
  std::vector<std::string> ask;
  std::unordered_set<std::string> seen;
  for (const std::string& id : ids) {
    if (!seen.insert(id).second) continue;
    if (tables.cache.count(id) != 0 || tables.pending.count(id) != 0) continue;
    ask.push_back(id);
  }

  auto batch = std::make_shared<Batch>();
  batch->done = std::move(done);
  // Sends one chunk to the first capable back-end; false when none took it.
  auto send = [&batch](const std::string& request) {
    for (PlatformBackend* b : BackEnds()) {
      if (!b->SupportsUserNames()) continue;
      ++batch->outstanding;
      b->ResolveUserNames(request, [batch, request](const std::optional<std::string>& answer) {
        const std::string text = ReplaceAll(answer.value_or(std::string()), kAlternativeNameSeparator,
                                            std::string(1, kSeparator));
        const std::vector<std::string> fieldsAsked = Split(request);
        const std::vector<std::string> names = Split(text);
        if (fieldsAsked.size() == names.size()) {
          for (std::size_t i = 0; i < fieldsAsked.size(); ++i) {
            if (fieldsAsked[i].empty()) continue;
            CacheUserName(fieldsAsked[i], names[i]);
            const auto waiting = Tables().pending.find(fieldsAsked[i]);
            if (waiting != Tables().pending.end()) {
              const std::vector<PlatformTextCallback> callbacks = waiting->second;
              for (const PlatformTextCallback& callback : callbacks) {
                if (callback) callback(names[i]);
              }
            } else {
              engine::Debug::Log(std::string(kUnwaitedNameLog) + fieldsAsked[i]);
            }
          }
        }
        if (--batch->outstanding == 0) Complete(batch);
      });
      return true;
    }
    return false;
  };

  std::string request;
  for (const std::string& id : ask) {
    if (!tables.pending.emplace(id, std::vector<PlatformTextCallback>{}).second) continue;
    batch->ids.push_back(id);
    // An empty request is never sent: an id longer than a chunk goes alone.
    const auto room = kChunkLimit - static_cast<std::int64_t>(request.size());
    if (!request.empty() && room < static_cast<std::int64_t>(id.size()) + 1) {
      if (send(request)) request.clear();
    }
    request += id;
    request += kSeparator;
  }
  if (!request.empty()) {
    send(request);
    if (batch->outstanding == 0) Complete(batch);
  } else if (batch->outstanding == 0) {
    Complete(batch);
  }
}

}  // namespace gamecore
