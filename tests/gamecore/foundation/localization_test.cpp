// Tests of Localization over table assets written into a temporary content folder.
#include "gamecore/foundation/localization.h"

#include <fstream>

#include "content/register_all.h"
#include "engine/io/resources.h"
#include "engine/io/text_encoding.h"
#include "gamecore/foundation/text_styling.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using gamecore::testing::GameTest;

// Drives the static Localization class with small XML tables written into a content folder under
// the harness's data folder, then checks lookups, the language list and the log lines. A test
// writes its tables first, because a switch, a first Get or LoadLanguageList reads whatever lies
// in the folder at that moment. Localization keeps its state between calls, so a test that runs
// one scenario after another calls Reset in between. Counted log lines show how many loads ran,
// which the returned texts alone would not reveal.
class LocalizationTest : public GameTest {
 protected:
  // The base set-up runs before harness() is asked for its data folder. The resources folder has
  // to exist before WriteTable runs, since an ofstream creates no directories and would write
  // nothing without raising an error.
  void SetUp() override {
    RuntimeTest::SetUp();
    root_ = harness().DataFolder() / "content";
    std::filesystem::create_directories(root_ / Localization::kResourcesFolder);
    engine::Resources::SetRoot(root_);
  }

  // Binary mode keeps the bytes as given, which the UTF-16 table needs. The stream is a temporary,
  // so the file is flushed and closed at the end of its statement, before the root is set again.
  void WriteTable(const std::string& fileName, const std::string& text) {
    std::ofstream(root_ / Localization::kResourcesFolder / fileName, std::ios::binary) << text;
    engine::Resources::SetRoot(root_);  // forgets cached assets, so a rewritten file is read anew
  }

  // Wraps language elements in a complete UTF-8 document, so a test spells out just the part it is
  // about.
  static std::string Document(const std::string& languages) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<texts>\n" + languages + "</texts>\n";
  }

  std::filesystem::path root_;
};

TEST_F(LocalizationTest, TextsOfOneCodeInTwoAssetsMerge) {
  WriteTable("a.xml", Document(R"(<language code="x"><t name="one">1</t></language>)"));
  WriteTable("b.xml", Document(R"(<language code="x"><t name="two">2</t></language>)"));
  Localization::SetLanguage("x");
  EXPECT_EQ(Localization::Get("one"), "1");
  EXPECT_EQ(Localization::Get("two"), "2");
  // The vectors compare in order too: the key from a.xml stands before the one from b.xml.
  EXPECT_EQ(Localization::AllKeys(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(LocalizationTest, SharedKeyFailsTheSwitchWithTheDuplicateKeyError) {
  // A key shared by two files and a key shared by two elements of one file must fail alike.
  for (const bool sameDocument : {false, true}) {
    SCOPED_TRACE(sameDocument);
    Localization::Reset();
    // The first round leaves a b.xml behind, which would otherwise be read beside the second
    // round's a.xml.
    std::filesystem::remove_all(root_ / Localization::kResourcesFolder);
    std::filesystem::create_directories(root_ / Localization::kResourcesFolder);
    const std::string first = R"(<language code="x"><t name="before">b</t><t name="shared">1</t></language>)";
    const std::string second = R"(<language code="x"><t name="shared">2</t><t name="after">a</t></language>)";
    if (sameDocument) {
      WriteTable("a.xml", Document(first + second));
    } else {
      WriteTable("a.xml", Document(first));
      WriteTable("b.xml", Document(second));
    }
    EXPECT_THROW(Localization::SetLanguage("x"), DuplicateKeyError);
    // The code is already switched when the entries are read, and the error does not set it back.
    EXPECT_EQ(Localization::CurrentLanguage(), "x");
    // Entries are added one by one with no rollback: "before" and the first "shared" stay, the
    // second "shared" throws, and "after" is never reached.
    EXPECT_EQ(Localization::AllKeys(), (std::vector<std::string>{"before", "shared"}));
    // The language line belongs to a completed load, so a failed switch leaves none.
    EXPECT_EQ(harness().CountLogs(engine::LogType::Log, Localization::kLanguageLogPrefix), 0);
  }
}

TEST_F(LocalizationTest, SameCodeTwiceLoadsAndLogsOnce) {
  WriteTable("a.xml", Document(R"(<language code="x"><t name="k">v w</t></language>)"));
  Localization::SetLanguage("x");
  // This table arrives after x was loaded. The second switch to x must return without reading it,
  // so "new" stays unknown and comes back as its own key.
  WriteTable("b.xml", Document(R"(<language code="x"><t name="new">n</t></language>)"));
  Localization::SetLanguage("x");
  EXPECT_EQ(Localization::Get("new"), "new");  // not reloaded
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, "Localization: language x"), 1);
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, "Localization: entries 1"), 1);
  // "v w" holds one space and so counts as two words.
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, "Localization: words 2"), 1);
}

TEST_F(LocalizationTest, GetBeforeAnySwitchLoadsTheDefaultOnceEvenWhenItHasNoTexts) {
  WriteTable("a.xml", Document(R"(<language code="de"><t name="k">v</t></language>)"));
  // The only table is for "de", so loading the default finds no entry and the key itself is
  // returned.
  EXPECT_EQ(Localization::Get("k"), "k");
  EXPECT_EQ(Localization::Get("k"), "k");
  EXPECT_EQ(Localization::CurrentLanguage(), Localization::kDefaultLanguageCode);
  // Two lookups, one load: a load that yields no entries still counts as done, or each Get would
  // read the tables again.
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, Localization::kLanguageLogPrefix), 1);
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, "Localization: entries 0"), 1);
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, "Localization: words 0"), 1);
}

TEST_F(LocalizationTest, EmptyCodeAtStartDoesNothing) {
  // An empty code is ignored rather than loaded as a language with no texts. It must not mark
  // anything as loaded either, or the Get below would skip the default.
  Localization::SetLanguage("");
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, Localization::kLanguageLogPrefix), 0);
  EXPECT_EQ(Localization::Get("k"), "k");  // and the default still loads
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, "Localization: language en"), 1);
}

TEST_F(LocalizationTest, MissingKeyReturnsTheKey) {
  WriteTable("a.xml", Document(R"(<language code="en"><t name="k">v</t></language>)"));
  // No switch comes first, so this Get loads the default language, whose code is "en".
  EXPECT_EQ(Localization::Get("k"), "v");
  EXPECT_EQ(Localization::Get("absent.key"), "absent.key");
}

TEST_F(LocalizationTest, SubstitutionsAndWordCount) {
  // The xml member is raw element content, expected is the text after parsing and substitution,
  // and words is what CountWords gives for that text.
  struct Case {
    const char* xml;
    const char* expected;
    std::size_t words;
  };
  // Escapes pass two stages: the XML parser turns "&amp;gt;" into "&gt;", and Localization then
  // turns that into ">". CDATA skips the first stage, so a single escape is enough there. Words
  // are the pieces between single spaces: "two  spaces" gives "two", an empty piece and "spaces",
  // hence 3, and the empty text is one empty piece, hence 1. A line break does not separate words.
  const Case cases[] = {
      {R"(line\none)", "line\none", 1},
      {"a&amp;gt;b", "a>b", 1},                       // doubly escaped ">" survives as ">"
      {"&amp;lt;b&amp;gt;bold&amp;lt;/b&amp;gt;", "<b>bold</b>", 1},
      {"<![CDATA[&lt;i&gt;]]>", "<i>", 1},
      {"two\xE2\x80\x8Bwords", "two words", 2},       // zero-width space
      {"two  spaces", "two  spaces", 3},
      {"", "", 1},
      {"out<b>er</b> text<!-- note -->", "outer text", 2},  // inner text; comments ignored
  };
  std::string body;
  int i = 0;
  // Keys are k0, k1 and so on by position, so the checking loop below has to walk the same array
  // in the same order.
  for (const Case& c : cases) body += "<t name=\"k" + std::to_string(i++) + "\">" + c.xml + "</t>";
  WriteTable("a.xml", Document("<language code=\"x\">" + body + "</language>"));
  Localization::SetLanguage("x");
  std::size_t words = 0;
  i = 0;
  for (const Case& c : cases) {
    const std::string key = "k" + std::to_string(i++);
    EXPECT_EQ(Localization::Get(key), c.expected) << key;
    EXPECT_EQ(Localization::CountWords(Localization::Get(key)), c.words) << key;
    words += c.words;
  }
  // The logged total is the sum over the entries, here 1+1+1+1+2+3+1+2 = 12, so the empty text
  // adds one as well.
  EXPECT_EQ(harness().CountLogs(engine::LogType::Log, "Localization: words " + std::to_string(words)), 1);
}

TEST_F(LocalizationTest, LanguageListReadsCodesCulturesAndAliases) {
  WriteTable("a.xml", Document(
      R"(<language code="en" culture="en-US" systemLanguages="English;;Unknown"/>)"
      R"(<language code="de" culture="de-DE" systemLanguages="German"/>)"));
  WriteTable("b.xml", Document(R"(<language code="en"/><language code="fr" culture="fr-FR"/>)"));
  Localization::LoadLanguageList();
  // "en" stands in both files but is listed once, and the order is that of first appearance. Its
  // second element has no culture and therefore does not clash with the first.
  EXPECT_EQ(Localization::LanguageCodes(), (std::vector<std::string>{"en", "de", "fr"}));
  EXPECT_EQ(Localization::CultureNameOf("de"), "de-DE");
  EXPECT_EQ(Localization::CultureNameOf("xx"), "");
  EXPECT_EQ(Localization::CodeForSystemLanguage(engine::SystemLanguage::German), "de");
  // "Unknown" is listed among the names for "en", so it matches like any other alias and is not
  // the fallback case.
  EXPECT_EQ(Localization::CodeForSystemLanguage(engine::SystemLanguage::Unknown), "en");
  // No table names Japanese, so the default code is the answer.
  EXPECT_EQ(Localization::CodeForSystemLanguage(engine::SystemLanguage::Japanese),
            Localization::kDefaultLanguageCode);
  // A second call adds the same culture names again.
  EXPECT_THROW(Localization::LoadLanguageList(), DuplicateKeyError);
}

TEST_F(LocalizationTest, SecondCultureForACodeOrARepeatedAliasFailsTheList) {
  // Cultures are keyed by language code and aliases by system language name, so the error names
  // the code in the first case and the system language in the second.
  const std::pair<const char*, const char*> cases[] = {
      {R"(<language code="x" culture="a"/><language code="x" culture="b"/>)", "Key: x"},
      {R"(<language code="x" systemLanguages="German"/><language code="y" systemLanguages="German"/>)",
       "Key: German"},
  };
  for (const auto& [languages, message] : cases) {
    SCOPED_TRACE(languages);
    Localization::Reset();
    WriteTable("a.xml", Document(languages));
    // EXPECT_THROW would check the type alone; catching the error lets the key in its message be
    // checked too.
    try {
      Localization::LoadLanguageList();
      ADD_FAILURE() << "no error";
    } catch (const DuplicateKeyError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  Localization::Reset();
  // An element without a culture attribute registers no culture, so repeating a code is fine as
  // long as just one of its elements names one.
  WriteTable("a.xml", Document(R"(<language code="x" culture="a"/><language code="x"/>)"));
  EXPECT_NO_THROW(Localization::LoadLanguageList());
}

TEST_F(LocalizationTest, EmptyNameInASystemLanguageListIsAnAliasToo) {
  // The list splits at each semicolon into "English", "" and "German", and the empty piece is
  // stored for x like the other two. It must not end the list, or German would be lost.
  WriteTable("a.xml", Document(R"(<language code="x" systemLanguages="English;;German"/>)"));
  Localization::LoadLanguageList();
  EXPECT_EQ(Localization::CodeForSystemLanguage(engine::SystemLanguage::English), "x");
  EXPECT_EQ(Localization::CodeForSystemLanguage(engine::SystemLanguage::German), "x");
  // The empty name is taken, so a later list with a trailing separator repeats it.
  Localization::Reset();
  WriteTable("a.xml", Document(R"(<language code="x" systemLanguages="English;;German"/>)"
                               R"(<language code="y" systemLanguages="French;"/>)"));
  try {
    Localization::LoadLanguageList();
    ADD_FAILURE() << "no error";
  } catch (const DuplicateKeyError& e) {
    // The repeated key is the empty string, so nothing follows "Key: " in the message.
    EXPECT_TRUE(std::string(e.what()).ends_with("Key: ")) << e.what();
  }
  // French stands before the empty piece in y's list, so it was stored before the error and stays
  // usable.
  EXPECT_EQ(Localization::CodeForSystemLanguage(engine::SystemLanguage::French), "y");
}

TEST_F(LocalizationTest, NonElementWhereAnElementMustStandFails) {
  // A comment directly under the root is rejected, whereas one inside a text element is skipped.
  WriteTable("a.xml", Document(R"(<!-- a comment --><language code="x"/>)"));
  EXPECT_THROW(Localization::LoadLanguageList(), InvalidNodeError);

  WriteTable("a.xml", Document(R"(<language code="x"><t name="a">1</t><?pi data?></language>)"));
  EXPECT_THROW(Localization::SetLanguage("x"), InvalidNodeError);
  EXPECT_EQ(Localization::CurrentLanguage(), "x");
  // The entry "a" precedes the processing instruction and still is not in the table. A duplicate
  // key differs here: it leaves the earlier entries in place.
  EXPECT_TRUE(Localization::CurrentTable().Empty());
  // The loaded flag kept its value, so Get still loads the default.
  EXPECT_EQ(Localization::Get("a"), "a");
  EXPECT_EQ(Localization::CurrentLanguage(), Localization::kDefaultLanguageCode);
}

TEST_F(LocalizationTest, MalformedTableFails) {
  // The language element is never closed, so the document does not parse, and both ways of reading
  // tables report that.
  WriteTable("a.xml", "<texts><language code=\"x\"></texts>");
  EXPECT_THROW(Localization::LoadLanguageList(), XmlFormatError);
  EXPECT_THROW(Localization::SetLanguage("x"), XmlFormatError);
}

TEST_F(LocalizationTest, KeyForTextReturnsTheFirstKeyInserted) {
  WriteTable("a.xml", Document(R"(<language code="x"><t name="b">same</t><t name="a">same</t></language>)"));
  Localization::SetLanguage("x");
  // "b" was inserted before "a" and wins, so the search follows insertion order and not the
  // alphabet. A text that is not found gives an empty key.
  EXPECT_EQ(Localization::KeyForText("same"), "b");
  EXPECT_EQ(Localization::KeyForText("other"), "");
}

TEST_F(LocalizationTest, ByteOrderMarkChoosesTheEncoding) {
  // "<r><language code="x"><t name="k">é</t></language></r>" as UTF-16 little endian.
  const std::string text = "<r><language code=\"x\"><t name=\"k\">\xC3\xA9</t></language></r>";
  // FF FE is the little-endian mark, so in the loop the low byte of each unit goes first: U+00E9
  // becomes E9 00.
  std::string utf16 = "\xFF\xFE";
  // One 16-bit unit per code point is enough because the text has none above U+FFFF; others would
  // need surrogate pairs.
  for (char32_t cp : engine::DecodeUtf8(text)) {
    utf16.push_back(static_cast<char>(cp & 0xFF));
    utf16.push_back(static_cast<char>(cp >> 8));
  }
  // The table is written without Document, whose declaration would claim UTF-8.
  WriteTable("a.xml", utf16);
  Localization::SetLanguage("x");
  EXPECT_EQ(Localization::Get("k"), "\xC3\xA9");
}

TEST_F(LocalizationTest, ShippedEnglishTableLoads) {
  // Replaces the temporary root from SetUp, so the real content tables are read.
  engine::Resources::SetRoot(content::ContentDirectory());
  Localization::LoadLanguageList();
  EXPECT_EQ(Localization::LanguageCodes(), (std::vector<std::string>{"en", "de", "ja", "ko", "zh"}));
  EXPECT_EQ(Localization::CultureNameOf("en"), "en-US");
  EXPECT_EQ(Localization::CultureNameOf("de"), "de-DE");
  EXPECT_EQ(Localization::CodeForSystemLanguage(engine::SystemLanguage::English), "en");
  // No language was chosen, so this lookup loads the default. Reading the language list loads no
  // texts by itself.
  EXPECT_EQ(Localization::Get("common.confirm"), "Confirm");
  EXPECT_EQ(Localization::Get("common.connection_lost"),
            "The connection to the server was lost.\nPlease try again later.");
}

}  // namespace
}  // namespace gamecore
