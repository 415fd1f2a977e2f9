// The launcher stand-in: a shared library that the game loads by name at run time and whose
// three identity entries it looks up by name. Tests set the answers through an entry of the
// library's own and read how often each entry was called.
#pragma once

#include <cstdint>

extern "C" {

// The launcher's entries.
std::int32_t init(std::int32_t argument);
std::int32_t getUserID();
// NUL-terminated UTF-8 owned by the library; null when there is no name.
const char* getUsernameAsString();

// For tests: what the entries answer (name may be null), and how often an entry ran.
void twsdk_keel_set_answers(std::int32_t initResult, std::int32_t userId, const char* userName);
std::int32_t twsdk_keel_call_count(const char* entry);
void twsdk_keel_reset();
}
