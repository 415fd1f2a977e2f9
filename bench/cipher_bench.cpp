// The text cipher: EncryptText + DecryptText of 64 KiB against the two bare key derivations they
// contain, and one Rijndael-256 block on each implementation this CPU runs (cycles per byte from
// the CPU clock the benchmark library reads). Every benchmark checks its answers: the round trip
// gives back the text, and both implementations give the same blocks.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gamecore/foundation/rijndael256.h"
#include "gamecore/foundation/string_cipher.h"
#include "bench/bench_checks.h"

namespace {

using gamecore::Rijndael256;

using bench::Fail;

void BM_CipherTextRoundTrip64KiB(benchmark::State& state) {
  std::string plain(64 * 1024, 'x');
  for (std::size_t i = 0; i < plain.size(); i += 7) plain[i] = static_cast<char>('a' + i % 26);
  std::string decrypted;
  for (auto _ : state) {
    const std::string encrypted = gamecore::StringCipher::EncryptText(plain, "bench pass phrase");
    decrypted = gamecore::StringCipher::DecryptText(encrypted, "bench pass phrase");
    benchmark::DoNotOptimize(decrypted.data());
  }
  if (decrypted != plain) Fail(state, "the round trip changed the text");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * 64 * 1024);
  state.SetLabel(Rijndael256::HasAesInstructions() ? "AES instructions" : "portable");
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

// Chained blocks (each block the previous output), as CBC encryption runs them.
void BlockBench(benchmark::State& state, Rijndael256::Implementation implementation, bool decrypt) {
  if (implementation == Rijndael256::Implementation::AesInstructions && !Rijndael256::HasAesInstructions()) {
    // Nothing to measure here; run the loop empty so the library is content.
    for (auto _ : state) {
    }
    state.SetLabel("skipped: this CPU has no AES instructions");
    return;
  }
  std::uint8_t key[32];
  for (int i = 0; i < 32; ++i) key[i] = static_cast<std::uint8_t>(i * 7 + 1);
  const Rijndael256 cipher(key, implementation);
  const Rijndael256 other(key, implementation == Rijndael256::Implementation::Portable
                                   ? Rijndael256::Fastest()
                                   : Rijndael256::Implementation::Portable);
  std::uint8_t block[32] = {1, 2, 3, 4};
  std::uint8_t start[32];
  std::copy(block, block + 32, start);
  for (auto _ : state) {
    if (decrypt) {
      cipher.DecryptBlock(block, block);
    } else {
      cipher.EncryptBlock(block, block);
    }
    benchmark::DoNotOptimize(block);
  }
  // Walk the same chain back on the other implementation: it must land on the start.
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(state.iterations()); ++i) {
    if (decrypt) {
      other.EncryptBlock(block, block);
    } else {
      other.DecryptBlock(block, block);
    }
  }
  if (!std::equal(block, block + 32, start)) Fail(state, "the implementations disagree");
  const double bytes = static_cast<double>(state.iterations()) * 32.0;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["cycles_per_byte"] =
      benchmark::Counter(bytes / benchmark::CPUInfo::Get().cycles_per_second,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BlockEncrypt_Portable(benchmark::State& s) { BlockBench(s, Rijndael256::Implementation::Portable, false); }
void BM_BlockDecrypt_Portable(benchmark::State& s) { BlockBench(s, Rijndael256::Implementation::Portable, true); }
void BM_BlockEncrypt_AesInstructions(benchmark::State& s) {
  BlockBench(s, Rijndael256::Implementation::AesInstructions, false);
}
void BM_BlockDecrypt_AesInstructions(benchmark::State& s) {
  BlockBench(s, Rijndael256::Implementation::AesInstructions, true);
}
BENCHMARK(BM_BlockEncrypt_Portable);
BENCHMARK(BM_BlockDecrypt_Portable);
BENCHMARK(BM_BlockEncrypt_AesInstructions);
BENCHMARK(BM_BlockDecrypt_AesInstructions);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunBenchmarks(argc, argv);
}
