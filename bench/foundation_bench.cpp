// Foundation benchmarks, each beside its baseline in the same run:
// - an INI document of 2,000 keys in 50 sections opened, changed and saved, against reading
//   and writing the same bytes through the same file calls;
// - EncryptText + DecryptText of 64 KiB, against the two bare key derivations they contain.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "gamecore/foundation/atomic_file.h"
#include "gamecore/foundation/ini_document.h"
#include "gamecore/foundation/string_cipher.h"

namespace {

namespace fs = std::filesystem;

std::string MakeIniText() {
  std::string text = "; options of the benchmark\r\n";
  for (int s = 0; s < 50; ++s) {
    text += "[section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < 40; ++k) {
      text += "key" + std::to_string(k) + " = value " + std::to_string(s * 40 + k) + "\r\n";
    }
    text += "\r\n";
  }
  return text;
}

fs::path BenchFile() {
  static const fs::path path = fs::temp_directory_path() / ("tarnwell-bench-" + std::to_string(::getpid()) + ".ini");
  return path;
}

void BM_IniOpenChangeSave(benchmark::State& state) {
  const std::string text = MakeIniText();
  gamecore::WriteFileAtomically(BenchFile(), text);
  int i = 0;
  for (auto _ : state) {
    gamecore::IniDocument doc;
    doc.OpenFile(BenchFile());
    doc.SetAutoSave(false);
    doc.SetString("section25", "key20", "changed " + std::to_string(i++));
    doc.Save();
    benchmark::DoNotOptimize(doc.Text()->size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_IniOpenChangeSave)->Unit(benchmark::kMicrosecond);

void BM_Baseline_ReadWriteSameBytes(benchmark::State& state) {
  const std::string text = MakeIniText();
  gamecore::WriteFileAtomically(BenchFile(), text);
  for (auto _ : state) {
    std::string bytes = gamecore::ReadWholeFile(BenchFile());
    gamecore::WriteFileAtomically(BenchFile(), bytes);
    benchmark::DoNotOptimize(bytes.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Baseline_ReadWriteSameBytes)->Unit(benchmark::kMicrosecond);

// The parse and the merge alone, without the file.
void BM_IniParseSaveInMemory(benchmark::State& state) {
  const std::string text = MakeIniText();
  int i = 0;
  for (auto _ : state) {
    gamecore::IniDocument doc;
    doc.LoadFromText(text);
    doc.SetString("section25", "key20", "changed " + std::to_string(i++));
    doc.Save();
    benchmark::DoNotOptimize(doc.Text()->size());
  }
}
BENCHMARK(BM_IniParseSaveInMemory)->Unit(benchmark::kMicrosecond);

void BM_CipherTextRoundTrip64KiB(benchmark::State& state) {
  const std::string plain(64 * 1024, 'x');
  for (auto _ : state) {
    const std::string encrypted = gamecore::StringCipher::EncryptText(plain, "bench pass phrase");
    const std::string decrypted = gamecore::StringCipher::DecryptText(encrypted, "bench pass phrase");
    benchmark::DoNotOptimize(decrypted.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * 64 * 1024);
}
BENCHMARK(BM_CipherTextRoundTrip64KiB)->Unit(benchmark::kMicrosecond);

void BM_Baseline_TwoKeyDerivations(benchmark::State& state) {
  const std::string phrase = "bench pass phrase";
  unsigned char salt[32] = {1, 2, 3};
  unsigned char key[32];
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      PKCS5_PBKDF2_HMAC(phrase.data(), static_cast<int>(phrase.size()), salt, sizeof salt, 1000, EVP_sha1(), sizeof key, key);
      benchmark::DoNotOptimize(key[0]);
    }
  }
}
BENCHMARK(BM_Baseline_TwoKeyDerivations)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove(BenchFile(), ec);
  return 0;
}
