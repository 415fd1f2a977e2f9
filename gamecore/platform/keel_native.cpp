// Binding the launcher library's entries with dlopen and dlsym.
#include "gamecore/platform/keel_native.h"

#include <dlfcn.h>

#ifndef TW_KEEL_LIBRARY_NAME
// Loads a shared library at run time and forwards three calls to its entries. One static binding
// holds the library handle, its name and the function pointers. Each call goes through Resolve,
// which opens the library if needed, looks the entry up and caches it. This default name applies
// only when the build defines none.
#define TW_KEEL_LIBRARY_NAME "libtwsdk_keel.so"
#endif

namespace gamecore {
namespace {

using InitEntry = std::int32_t (*)(std::int32_t);
using UserIdEntry = std::int32_t (*)();
using UserNameEntry = const char* (*)();

struct Binding {
  std::string libraryName = TW_KEEL_LIBRARY_NAME;
  void* library = nullptr;
  InitEntry init = nullptr;
  UserIdEntry userId = nullptr;
  UserNameEntry userName = nullptr;
};

Binding& TheBinding() {
  static Binding binding;
  return binding;
}

template <class Entry>
Entry Resolve(Entry& slot, const char* name) {
  // The slot is a reference into the binding, so filling it below makes later calls return here. A
  // failed lookup leaves it null, and the next call tries again.
  if (slot != nullptr) return slot;
  Binding& b = TheBinding();
  if (b.library == nullptr) {
    // RTLD_NOW makes unresolved symbols fail here instead of in a later call; RTLD_LOCAL keeps the
    // library's symbols out of other libraries' lookups.
    b.library = dlopen(b.libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (b.library == nullptr) throw KeelNative::LoadFailure("the launcher library " + b.libraryName + " could not be loaded");
  }
  void* address = dlsym(b.library, name);
  if (address == nullptr) throw KeelNative::LoadFailure(std::string("the launcher library has no entry ") + name);
  slot = reinterpret_cast<Entry>(address);
  return slot;
}

}  // namespace

std::int32_t KeelNative::Init(std::int32_t argument) { return Resolve(TheBinding().init, "init")(argument); }

std::int32_t KeelNative::GetUserId() { return Resolve(TheBinding().userId, "getUserID")(); }

const char* KeelNative::GetUsernameAsString() {
  return Resolve(TheBinding().userName, "getUsernameAsString")();
}

const std::string& KeelNative::LibraryName() { return TheBinding().libraryName; }

void KeelNative::SetLibraryName(std::string name) {
  // Reset comes first because it restores the default name and would overwrite the new one.
  Reset();
  TheBinding().libraryName = std::move(name);
}

void KeelNative::Reset() {
  Binding& b = TheBinding();
  // Closed before the assignment below drops the handle. The cached pointers lead into the closed
  // library, so they are cleared with it.
  if (b.library != nullptr) dlclose(b.library);
  b = Binding{};
}

}  // namespace gamecore
