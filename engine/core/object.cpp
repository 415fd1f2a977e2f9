// The object table and the Object base.
#include "engine/core/object.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Slot {
  std::atomic<std::uint32_t> generation{0};
  std::atomic<Object*> object{nullptr};
};

struct Block {
  std::array<Slot, ObjectTable::kBlockSize> slots;
};

struct TableState {
  std::array<std::atomic<Block*>, ObjectTable::kMaxBlocks> blocks{};
  std::uint32_t blockCount = 0;
  std::vector<std::uint32_t> freeSlots;
  std::uint32_t nextFresh = 0;
  // Generations come from one counter for the life of the process, so an id is never reused.
  std::uint32_t generationCounter = 0;
  std::atomic<std::size_t> live{0};
  std::mutex mutex;  // guards the free list when objects are made off the main thread

  ~TableState() {
    for (std::uint32_t i = 0; i < blockCount; ++i) delete blocks[i].load();
  }
};

TableState& State() {
  static TableState state;
  return state;
}

Slot* SlotAt(std::uint32_t index) {
  auto& state = State();
  const std::uint32_t block = index / ObjectTable::kBlockSize;
  if (block >= ObjectTable::kMaxBlocks) return nullptr;
  Block* b = state.blocks[block].load(std::memory_order_acquire);
  if (b == nullptr) return nullptr;
  return &b->slots[index % ObjectTable::kBlockSize];
}

}  // namespace

ObjectId ObjectTable::Register(Object* object) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  std::uint32_t index;
  if (!state.freeSlots.empty()) {
    index = state.freeSlots.back();
    state.freeSlots.pop_back();
  } else {
    index = state.nextFresh++;
    const std::uint32_t block = index / kBlockSize;
    if (block >= kMaxBlocks) throw std::runtime_error("object table is full");
    if (block >= state.blockCount) {
      state.blocks[block].store(new Block(), std::memory_order_release);
      state.blockCount = block + 1;
    }
  }
  Slot* slot = SlotAt(index);
  const std::uint32_t generation = ++state.generationCounter;
  slot->object.store(object, std::memory_order_relaxed);
  slot->generation.store(generation, std::memory_order_release);
  state.live.fetch_add(1, std::memory_order_relaxed);
  return ObjectId{index, generation};
}

void ObjectTable::Unregister(ObjectId id) {
  if (id.IsNone()) return;
  auto& state = State();
  std::lock_guard lock(state.mutex);
  Slot* slot = SlotAt(id.slot);
  if (slot == nullptr || slot->generation.load(std::memory_order_relaxed) != id.generation) return;
  // Generation 0 in the slot means "free"; the next user gets a fresh, larger generation.
  slot->generation.store(0, std::memory_order_release);
  slot->object.store(nullptr, std::memory_order_relaxed);
  state.freeSlots.push_back(id.slot);
  state.live.fetch_sub(1, std::memory_order_relaxed);
}

Object* ObjectTable::Resolve(ObjectId id) {
  if (id.IsNone()) return nullptr;
  Slot* slot = SlotAt(id.slot);
  if (slot == nullptr) return nullptr;
  if (slot->generation.load(std::memory_order_acquire) != id.generation) return nullptr;
  // Re-check: the slot may have been freed between the two reads. The acquire read of the
  // pointer keeps the second generation read after it (a fence would do the same, but the
  // thread sanitizer does not model fences).
  Object* object = slot->object.load(std::memory_order_acquire);
  if (slot->generation.load(std::memory_order_acquire) != id.generation) return nullptr;
  return object;
}

std::size_t ObjectTable::LiveCount() { return State().live.load(std::memory_order_relaxed); }

void ObjectTable::ForEachLive(const std::function<void(Object&)>& fn) {
  auto& state = State();
  const std::uint32_t count = state.nextFresh;
  for (std::uint32_t i = 0; i < count; ++i) {
    Slot* slot = SlotAt(i);
    if (slot == nullptr || slot->generation.load(std::memory_order_acquire) == 0) continue;
    if (Object* object = slot->object.load(std::memory_order_relaxed)) fn(*object);
  }
}

Object::Object() : id_(ObjectTable::Register(this)) {}
Object::Object(std::string name) : id_(ObjectTable::Register(this)), name_(std::move(name)) {}
Object::~Object() { ObjectTable::Unregister(id_); }

std::string Object::TypeName() const { return DemangleTypeName(typeid(*this).name()); }

std::string Object::DescribeForLog() const { return name_ + " (" + TypeName() + ")"; }

std::string DemangleTypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // Logs show the class name without its namespaces.
  int depth = 0;
  std::size_t cut = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

}  // namespace engine
