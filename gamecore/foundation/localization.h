// Every user-visible text, by key, in the current language. The tables are XML text assets in
// the content's localization folder (read in sorted path order); one asset may hold several
// languages and one language may be spread over several assets:
//
//   <texts>
//     <language code="en" culture="en-US" systemLanguages="English;Unknown">
//       <text name="menu.play">Play</text>
//     </language>
//   </texts>
//
// Every child of the document element is a language element; every child of a language element
// is a text element (any name) with its key in "name" and its text as the element's inner text.
// A comment or other non-element node directly inside either is an error. Each text then gets,
// in order: the line-break marker "\n" (backslash, n) becomes a line feed, "&gt;" becomes ">",
// "&lt;" becomes "<", and a zero-width space becomes a space.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/application.h"

namespace gamecore {

// A table asset that is not well-formed XML.
class XmlFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A key added a second time to one of the dictionaries.
class DuplicateKeyError : public std::invalid_argument {
 public:
  explicit DuplicateKeyError(const std::string& key);
};

// A node that is not an element where an element must stand.
class InvalidNodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Texts by key in the order they were added; keys are compared exactly.
class LocalizationTable {
 public:
  using Entry = std::pair<std::string, std::string>;

  // Throws DuplicateKeyError for a key already present (the table keeps what it had).
  void Add(std::string key, std::string text);
  const std::string* Find(const std::string& key) const;
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Clear();
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
};

class Localization {
 public:
  static constexpr const char* kResourcesFolder = "localization";
  static constexpr const char* kLanguageElement = "language";
  static constexpr const char* kCodeAttribute = "code";
  static constexpr const char* kCultureAttribute = "culture";
  static constexpr const char* kSystemLanguagesAttribute = "systemLanguages";
  static constexpr const char* kKeyAttribute = "name";
  static constexpr const char* kLineBreakMarker = "\\n";
  static constexpr const char* kDefaultLanguageCode = "en";
  static constexpr const char* kLanguageLogPrefix = "Localization: language ";
  static constexpr const char* kEntriesLogPrefix = "Localization: entries ";
  static constexpr const char* kWordsLogPrefix = "Localization: words ";

  // Reads every table's language elements into the codes, culture names and system-language
  // aliases. Adds to what earlier calls found, so a second call fails on a culture name it
  // adds again (DuplicateKeyError).
  static void LoadLanguageList();
  // Loads the texts of code into the current table; nothing happens when code is the current
  // code. On a failure the code is already changed and the table holds what was added before
  // it; loaded keeps its value.
  static void SetLanguage(const std::string& code);
  // The (key, text) pairs of code from every table, in asset and then document order, with
  // the substitutions applied.
  static std::vector<LocalizationTable::Entry> LoadTable(const std::string& code);
  // The key's text; the key itself when the table has none. The first call before any
  // language was loaded loads the default language.
  static std::string Get(const std::string& key);
  // The current language code; empty before the first load.
  static const std::string& CurrentLanguage();
  // The culture name recorded for code; empty when none.
  static std::string CultureNameOf(const std::string& code);
  // The code whose system-language list names language; the default code otherwise.
  static std::string CodeForSystemLanguage(engine::SystemLanguage language);
  // In first-appearance order.
  static const std::vector<std::string>& LanguageCodes();
  static const LocalizationTable& CurrentTable();
  // The first key in table order whose text is exactly text; empty when none.
  static std::string KeyForText(std::string_view text);
  static std::vector<std::string> AllKeys();
  static void Reset();

  // The four substitutions, in order.
  static std::string ApplySubstitutions(std::string text);
  // Number of pieces splitting text at every space gives (spaces + 1).
  static std::size_t CountWords(std::string_view text);
  // A table asset's bytes as UTF-8: a byte-order mark chooses UTF-8, UTF-16 or UTF-32 (little
  // or big endian); without one the bytes are UTF-8.
  static std::string DecodeText(std::string_view bytes);

 private:
  struct State {
    LocalizationTable table;
    std::string currentCode;
    bool loaded = false;
    std::unordered_map<std::string, std::string> cultureNames;
    std::vector<std::string> languageCodes;
    std::unordered_set<std::string> languageCodeSet;
    std::unordered_map<std::string, std::string> aliases;  // system-language name -> code
  };
  static State& GetState();
};

}  // namespace gamecore
