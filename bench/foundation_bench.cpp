// The INI document of 2,000 keys in 50 sections opened, changed and saved, against reading and
// writing the same bytes through the same file calls, each in two folders: the temporary folder
// (its disk's fsync in the wall time) and a memory file system (/dev/shm when present), where
// the figure does not rest on the disk. Wall and CPU time are both reported; the ratio on CPU
// time is the one that shows the document's own work. Every run checks what it wrote: the saved
// file is the original text with the one changed line, byte for byte.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "gamecore/foundation/atomic_file.h"
#include "gamecore/foundation/ini_document.h"
#include "bench/bench_checks.h"

namespace {

namespace fs = std::filesystem;

using bench::Fail;

std::string KeyLine(int k, const std::string& value) {
  return "key" + std::to_string(k) + " = " + value + "\r\n";
}

std::string MakeIniText(const std::string& changedValue = {}) {
  std::string text = "; options of the benchmark\r\n";
  for (int s = 0; s < 50; ++s) {
    text += "[section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < 40; ++k) {
      if (s == 25 && k == 20 && !changedValue.empty()) {
        text += "key20=" + changedValue + "\r\n";  // a save writes a changed line as key=value
      } else {
        text += KeyLine(k, "value " + std::to_string(s * 40 + k));
      }
    }
    text += "\r\n";
  }
  return text;
}

// Folder 0: the temporary folder; folder 1: the memory file system.
fs::path Folder(int which) {
  if (which == 1) {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
  }
  return fs::temp_directory_path();
}

fs::path BenchFile(int which) {
  return Folder(which) / ("tarnwell-bench-" + std::to_string(::getpid()) + "-" + std::to_string(which) + ".ini");
}

void BM_IniOpenChangeSave(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const std::string text = MakeIniText();
  gamecore::WriteFileAtomically(BenchFile(which), text);
  int i = 0;
  std::string last;
  for (auto _ : state) {
    gamecore::IniDocument doc;
    doc.OpenFile(BenchFile(which));
    doc.SetAutoSave(false);
    last = "changed " + std::to_string(i++);
    doc.SetString("section25", "key20", last);
    doc.Save();
    benchmark::DoNotOptimize(doc.Text()->size());
  }
  if (gamecore::ReadWholeFile(BenchFile(which)) != MakeIniText(last)) Fail(state, "the saved file is not the expected text");
  state.SetLabel(Folder(which).string());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_IniOpenChangeSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Baseline_ReadWriteSameBytes(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const std::string text = MakeIniText();
  gamecore::WriteFileAtomically(BenchFile(which), text);
  for (auto _ : state) {
    std::string bytes = gamecore::ReadWholeFile(BenchFile(which));
    gamecore::WriteFileAtomically(BenchFile(which), bytes);
    benchmark::DoNotOptimize(bytes.size());
  }
  if (gamecore::ReadWholeFile(BenchFile(which)) != text) Fail(state, "the copy is not the text");
  state.SetLabel(Folder(which).string());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Baseline_ReadWriteSameBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The parse and the merge alone, without the file.
void BM_IniParseSaveInMemory(benchmark::State& state) {
  const std::string text = MakeIniText();
  int i = 0;
  std::string last;
  std::string saved;
  for (auto _ : state) {
    gamecore::IniDocument doc;
    doc.LoadFromText(text);
    last = "changed " + std::to_string(i++);
    doc.SetString("section25", "key20", last);
    doc.Save();
    saved = *doc.Text();
  }
  if (saved != MakeIniText(last)) Fail(state, "the saved text is not the expected text");
}
BENCHMARK(BM_IniParseSaveInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const int code = bench::RunBenchmarks(argc, argv);
  std::error_code ec;
  fs::remove(BenchFile(0), ec);
  fs::remove(BenchFile(1), ec);
  return code;
}
