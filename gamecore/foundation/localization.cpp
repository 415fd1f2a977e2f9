// Localisation tables read with pugixml.
#include "gamecore/foundation/localization.h"

#include <pugixml.hpp>

#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/io/text_encoding.h"
#include "gamecore/foundation/text_styling.h"

namespace gamecore {
namespace {

using Asset = std::shared_ptr<const engine::TextAsset>;

const char* NodeTypeName(pugi::xml_node_type type) {
  switch (type) {
    case pugi::node_pcdata: return "text";
    case pugi::node_cdata: return "CDATA";
    case pugi::node_comment: return "comment";
    case pugi::node_pi: return "processing instruction";
    case pugi::node_declaration: return "declaration";
    case pugi::node_doctype: return "document type";
    default: return "non-element";
  }
}

// Comments and processing instructions are kept, so that one standing where an element must
// is seen and refused rather than silently skipped.
void Parse(pugi::xml_document& document, const Asset& asset) {
  // The text is UTF-8 by now, so the parser is told the encoding instead of detecting it.
  // load_buffer makes its own copy, so the nodes outlive this local string.
  const std::string text = Localization::DecodeText(asset->Bytes());
  const pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(),
                           pugi::parse_default | pugi::parse_comments | pugi::parse_pi,
                           pugi::encoding_utf8);
  if (!result) {
    throw XmlFormatError("'" + asset->Path() + "' is not well-formed XML: " +
                         result.description() + " at offset " + std::to_string(result.offset));
  }
  // Comments and processing instructions at the root are passed over here; callers can then rely
  // on exactly one document element.
  int roots = 0;
  for (pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_element) {
      ++roots;
    } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      throw XmlFormatError("'" + asset->Path() + "' is not well-formed XML: text at the root level");
    }
  }
  if (roots != 1) {
    throw XmlFormatError("'" + asset->Path() + "' is not well-formed XML: " +
                         (roots == 0 ? "no root element" : "more than one root element"));
  }
}

// Because Parse keeps comments and processing instructions, even a comment between two entries
// ends up here and throws. The where text only completes the message.
void RequireElement(pugi::xml_node node, const Asset& asset, const char* where) {
  if (node.type() != pugi::node_element) {
    throw InvalidNodeError(std::string("Unable to cast a ") + NodeTypeName(node.type()) +
                           " node to an element " + where + " in '" + asset->Path() + "'");
  }
}

// Walks depth first in document order, so "a<b>c</b>d" gives "acd". Comments and processing
// instructions inside an entry add nothing and are not refused here.
void AppendInnerText(pugi::xml_node node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      out += child.value();
    } else if (child.type() == pugi::node_element) {
      AppendInnerText(child, out);
    }
  }
}

// Lists matches in document order at any depth. The descent goes on inside a match too, so a
// language element nested in another is listed after it.
void CollectLanguageElements(pugi::xml_node node, std::vector<pugi::xml_node>& out) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) == Localization::kLanguageElement) out.push_back(child);
    CollectLanguageElements(child, out);
  }
}

}  // namespace

DuplicateKeyError::DuplicateKeyError(const std::string& key)
    : std::invalid_argument("An item with the same key has already been added. Key: " + key) {}

// The duplicate check comes before any change, so a refused key leaves the table as it was. The
// index takes a copy of the key and the position the entry is about to get; only then is the key
// moved into the entry.
void LocalizationTable::Add(std::string key, std::string text) {
  if (index_.contains(key)) throw DuplicateKeyError(key);
  index_.emplace(key, entries_.size());
  entries_.emplace_back(std::move(key), std::move(text));
}

// The pointer leads into the stored entries, so it must not be kept across a Clear.
const std::string* LocalizationTable::Find(const std::string& key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void LocalizationTable::Clear() {
  entries_.clear();
  index_.clear();
}

Localization::State& Localization::GetState() {
  static State state;
  return state;
}

std::string Localization::DecodeText(std::string_view bytes) {
  return engine::DecodeTextBytes(bytes);
}

// The parser has already resolved one level of entities, so the &gt; and &lt; steps act on text
// escaped twice or held in CDATA: "&amp;lt;" in the asset arrives as "&lt;" and leaves as "<".
std::string Localization::ApplySubstitutions(std::string text) {
  text = ReplaceAll(std::move(text), kLineBreakMarker, "\n");
  text = ReplaceAll(std::move(text), "&gt;", ">");
  text = ReplaceAll(std::move(text), "&lt;", "<");
  return ReplaceAll(std::move(text), "\xE2\x80\x8B", " ");  // zero-width space
}

// Counts spaces plus one, not real words: an empty text gives 1 and two adjacent spaces between
// two words give 3. A line break does not separate words.
std::size_t Localization::CountWords(std::string_view text) {
  std::size_t pieces = 1;
  for (char c : text) {
    if (c == ' ') ++pieces;
  }
  return pieces;
}

// Adds to the shared state without clearing it, so a second run without a Reset in between throws
// DuplicateKeyError at the first culture or alias it meets again.
void Localization::LoadLanguageList() {
  State& state = GetState();
  for (const Asset& asset : engine::Resources::LoadAll(kResourcesFolder)) {
    pugi::xml_document document;
    Parse(document, asset);
    const pugi::xml_node root = document.document_element();
    bool hadChild = false;
    for (pugi::xml_node language : root.children()) {
      hadChild = true;
      RequireElement(language, asset, "inside the document element");
      const std::string culture = language.attribute(kCultureAttribute).as_string();
      const std::string code = language.attribute(kCodeAttribute).as_string();
      const std::string systemLanguages = language.attribute(kSystemLanguagesAttribute).as_string();

      // A code repeated across assets is listed once, at its first position, but a second
      // non-empty culture for it throws even when the names are equal.
      if (state.languageCodeSet.insert(code).second) state.languageCodes.push_back(code);
      if (!culture.empty()) {
        if (state.cultureNames.contains(code)) throw DuplicateKeyError(code);
        state.cultureNames.emplace(code, culture);
      }
      if (!systemLanguages.empty()) {
        // Every piece counts, empty ones included, untrimmed.
        std::size_t start = 0;
        // "A;B;" yields the aliases "A", "B" and the empty name. A second empty piece, in this or
        // another language, is therefore a duplicate and throws.
        for (;;) {
          const std::size_t end = systemLanguages.find(';', start);
          const std::string name = systemLanguages.substr(
              start, end == std::string::npos ? std::string::npos : end - start);
          if (state.aliases.contains(name)) throw DuplicateKeyError(name);
          state.aliases.emplace(name, code);
          if (end == std::string::npos) break;
          start = end + 1;
        }
      }
    }
    // Nothing read above points into the asset's bytes, since Parse decoded them into a string of
    // its own. An asset whose root has no children is not unloaded here.
    if (hadChild) engine::Resources::UnloadAsset(asset);
  }
}

// Gathers the entries of one language from all assets, in asset order and then document order. An
// unknown code gives an empty list; repeated keys pass through and are refused later by
// LocalizationTable::Add.
std::vector<LocalizationTable::Entry> Localization::LoadTable(const std::string& code) {
  std::vector<LocalizationTable::Entry> entries;
  for (const Asset& asset : engine::Resources::LoadAll(kResourcesFolder)) {
    pugi::xml_document document;
    Parse(document, asset);
    std::vector<pugi::xml_node> languages;
    // The search starts at the document, not its root element, so a root that is itself a language
    // element is found as well.
    CollectLanguageElements(document, languages);
    for (pugi::xml_node language : languages) {
      if (code != language.attribute(kCodeAttribute).as_string()) continue;
      for (pugi::xml_node textNode : language.children()) {
        RequireElement(textNode, asset, "inside a language element");
        std::string text;
        AppendInnerText(textNode, text);
        // A missing key attribute reads as the empty string, so two such entries in one language
        // collide when SetLanguage adds them.
        entries.emplace_back(textNode.attribute(kKeyAttribute).as_string(),
                             ApplySubstitutions(std::move(text)));
      }
    }
  }
  return entries;
}

void Localization::SetLanguage(const std::string& code) {
  State& state = GetState();
  // Asking for the current code again returns before any asset is read or anything is logged.
  if (code == state.currentCode) return;
  state.currentCode = code;
  // The old entries must go first: languages normally share their keys, and Add would refuse the
  // first shared one.
  state.table.Clear();
  for (auto& [key, text] : LoadTable(code)) state.table.Add(std::move(key), std::move(text));

  std::size_t words = 0;
  // Counted after the substitutions, so a former zero-width space separates words here.
  for (const auto& entry : state.table.Entries()) words += CountWords(entry.second);
  engine::Debug::Log(kLanguageLogPrefix + code);
  engine::Debug::Log(kEntriesLogPrefix + std::to_string(state.table.Count()));
  engine::Debug::Log(kWordsLogPrefix + std::to_string(words));
  state.loaded = true;
}

// The first lookup loads the default language if none has been loaded. A key without a text is
// returned itself, so it shows up in place of the missing text. The result is a copy and survives
// a later language change.
std::string Localization::Get(const std::string& key) {
  State& state = GetState();
  if (!state.loaded) SetLanguage(kDefaultLanguageCode);
  const std::string* text = state.table.Find(key);
  return text != nullptr ? *text : key;
}

const std::string& Localization::CurrentLanguage() { return GetState().currentCode; }

// The empty result stands both for an unknown code and for a language listed without a culture.
std::string Localization::CultureNameOf(const std::string& code) {
  const auto& names = GetState().cultureNames;
  auto it = names.find(code);
  return it == names.end() ? std::string() : it->second;
}

// The aliases come from LoadLanguageList; until it has run, each system language maps to the
// default code.
std::string Localization::CodeForSystemLanguage(engine::SystemLanguage language) {
  const auto& aliases = GetState().aliases;
  auto it = aliases.find(engine::SystemLanguageName(language));
  return it == aliases.end() ? std::string(kDefaultLanguageCode) : it->second;
}

const std::vector<std::string>& Localization::LanguageCodes() { return GetState().languageCodes; }

const LocalizationTable& Localization::CurrentTable() { return GetState().table; }

// Linear search in which the first entry with this text wins. It compares with the stored form, so
// line breaks must be given as "\n", not as the marker. Unlike Get, it does not load a language,
// and it returns an empty string when nothing matches.
std::string Localization::KeyForText(std::string_view text) {
  for (const auto& [key, value] : GetState().table.Entries()) {
    if (value == text) return key;
  }
  return {};
}

std::vector<std::string> Localization::AllKeys() {
  std::vector<std::string> keys;
  for (const auto& entry : GetState().table.Entries()) keys.push_back(entry.first);
  return keys;
}

// Assigns into the same State object, so references from CurrentTable, LanguageCodes or
// CurrentLanguage stay bound but now show the initial contents.
void Localization::Reset() { GetState() = State{}; }

}  // namespace gamecore
