// Text styling benchmarks: one StyleAndClip call and one StripTags call with the hand-written
// tag scanner of TextStyling, each beside the same work done with case-insensitive regular
// expressions (the patterns the scanner stands for) in the same run. Before timing, both are
// run over a few thousand generated texts and must give the same results.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/io/text_encoding.h"
#include "gamecore/foundation/text_styling.h"

namespace {

using gamecore::TextStyling;

// The regular-expression form of StyleAndClip and StripTags.
class RegexStyling {
 public:
  std::string StyleAndClip(const std::string& text, int baseSize) const {
    if (text.empty()) return text;
    std::string styled = std::regex_replace(text, largeOpen_, SizeTag(baseSize + 4));
    styled = std::regex_replace(styled, largeClose_, TextStyling::kSizeClose);
    styled = std::regex_replace(styled, smallOpen_, SizeTag(baseSize - 6));
    styled = std::regex_replace(styled, smallClose_, TextStyling::kSizeClose);
    const std::u32string visible = engine::DecodeUtf8(StripTags(styled));
    if (visible.size() <= TextStyling::kClipLength) return styled;
    return engine::EncodeUtf8(std::u32string_view(visible).substr(0, TextStyling::kClipLength)) + "...";
  }

  std::string StripTags(const std::string& text) const {
    std::string stripped = text;
    for (const std::regex& pattern : strip_) stripped = std::regex_replace(stripped, pattern, "");
    return stripped;
  }

 private:
  static std::regex Pattern(const char* literal) {
    return std::regex(literal, std::regex::ECMAScript | std::regex::icase);
  }
  static std::string SizeTag(int size) { return "<size=" + std::to_string(size) + ">"; }

  std::regex largeOpen_ = Pattern("<big>");
  std::regex largeClose_ = Pattern("</big>");
  std::regex smallOpen_ = Pattern("<small>");
  std::regex smallClose_ = Pattern("</small>");
  std::array<std::regex, 12> strip_ = {
      Pattern("<big>"),    Pattern("</big>"),   Pattern("<small>"),       Pattern("</small>"),
      Pattern("<b>"),      Pattern("</b>"),     Pattern("<i>"),           Pattern("</i>"),
      Pattern("<color=[^>]*>"), Pattern("</color>"), Pattern("<size=-?[0-9]+>"), Pattern("</size>"),
  };
};

const RegexStyling& Regex() {
  static const RegexStyling styling;
  return styling;
}

// Texts glued from tag fragments, broken tags, letters of one and two bytes and line breaks,
// so nested, unclosed and mixed-case tags all occur.
std::vector<std::string> GeneratedTexts() {
  static const char* const pieces[] = {
      "<big>", "</BIG>", "<Small>", "</small>", "<b>", "</B>", "<i>", "</i>", "<color=", "<COLOR=#ff0000>",
      "</color>", "<size=", "<SIZE=-3>", "<size=12>", "</size>", "-", "7", ">", "<", "</", "b", "big",
      "a", "Hello ", "\xC3\xA9", "\n", " ", "<<", "small>", "=",
  };
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 24);
  std::vector<std::string> texts;
  for (int i = 0; i < 4000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
    texts.push_back(text);
  }
  return texts;
}

// A typical displayed text: a large name, a coloured score, under the clip length once styled.
const std::string kShortText = "<big>Ada</big> <color=#ffcc00>1200</color>";
// A longer one that gets clipped.
const std::string kLongText = "<small>Round 3</small> <b>best</b> <big>score</big> of the week: 98765";

void CheckSameResults() {
  int mismatches = 0;
  std::vector<std::string> texts = GeneratedTexts();
  texts.push_back(kShortText);
  texts.push_back(kLongText);
  for (const std::string& text : texts) {
    for (int base : {4, 20, 30}) {
      const std::string scanned = TextStyling::StyleAndClip(text, base);
      const std::string matched = Regex().StyleAndClip(text, base);
      if (scanned != matched && ++mismatches <= 5) {
        std::fprintf(stderr, "StyleAndClip(\"%s\", %d): scanner \"%s\", regex \"%s\"\n", text.c_str(), base,
                     scanned.c_str(), matched.c_str());
      }
    }
    if (TextStyling::StripTags(text) != Regex().StripTags(text) && ++mismatches <= 5) {
      std::fprintf(stderr, "StripTags(\"%s\") differs\n", text.c_str());
    }
  }
  if (mismatches > 0) {
    std::fprintf(stderr, "text styling: %d results differ between the scanner and the regex form\n",
                 mismatches);
    std::exit(1);
  }
}

void BM_StyleAndClipScanner(benchmark::State& state) {
  const std::string& text = state.range(0) == 0 ? kShortText : kLongText;
  for (auto _ : state) benchmark::DoNotOptimize(TextStyling::StyleAndClip(text, 30));
}
BENCHMARK(BM_StyleAndClipScanner)->Arg(0)->Arg(1);

void BM_Baseline_StyleAndClipRegex(benchmark::State& state) {
  const std::string& text = state.range(0) == 0 ? kShortText : kLongText;
  for (auto _ : state) benchmark::DoNotOptimize(Regex().StyleAndClip(text, 30));
}
BENCHMARK(BM_Baseline_StyleAndClipRegex)->Arg(0)->Arg(1);

void BM_StripTagsScanner(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TextStyling::StripTags(kLongText));
}
BENCHMARK(BM_StripTagsScanner);

void BM_Baseline_StripTagsRegex(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Regex().StripTags(kLongText));
}
BENCHMARK(BM_Baseline_StripTagsRegex);

}  // namespace

int main(int argc, char** argv) {
  CheckSameResults();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
