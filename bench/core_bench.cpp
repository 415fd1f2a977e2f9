// Game core benchmarks, each beside its baseline in the same run:
// - LevelStore::EncodeForStorage of a record with 1,000 board tiles (JSON, gzip, Base64,
//   cipher), against one bare PBKDF2 key derivation plus zlib of the same record's JSON.
// The encoded text is decoded once first and must give the record back.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/json_utility.h"
#include "gamecore/core/level_store.h"

namespace {

constexpr char kPass[] = "bench pass phrase";

gamecore::LevelRecord MakeRecord() {
  gamecore::LevelRecord record;
  record.layout.version = 8;
  record.layout.levelId = "bench";
  for (int i = 0; i < 1000; ++i) {
    gamecore::TileSaveRecord tile;
    tile.id = i + 1;
    tile.x = i % 40 - 20;
    tile.y = i / 40 - 12;
    tile.active = true;
    tile.angle = static_cast<float>((i % 6) * 60);
    tile.kind = i % 9;
    for (int e = 0; e < 6; ++e) tile.edges.push_back(gamecore::EdgeRecord{(i + e) % 9, e % 3 - 1});
    tile.markers = std::vector<gamecore::ObjectMarkerEntry>{};
    record.snapshot.content.tiles.push_back(tile);
  }
  return record;
}

const gamecore::LevelRecord& Record() {
  static const gamecore::LevelRecord record = [] {
    gamecore::LevelRecord r = MakeRecord();
    const auto back = gamecore::LevelStore::DecodeSlotText(gamecore::LevelStore::EncodeForStorage(r, kPass), kPass);
    if (!back || !(*back == r)) {
      std::fprintf(stderr, "EncodeForStorage does not round-trip\n");
      std::exit(1);
    }
    return r;
  }();
  return record;
}

void BM_EncodeForStorage1000Tiles(benchmark::State& state) {
  const gamecore::LevelRecord& record = Record();
  for (auto _ : state) {
    const std::string text = gamecore::LevelStore::EncodeForStorage(record, kPass);
    benchmark::DoNotOptimize(text.size());
  }
}
BENCHMARK(BM_EncodeForStorage1000Tiles)->Unit(benchmark::kMicrosecond);

void BM_Baseline_KeyDerivationPlusZlibOfJson(benchmark::State& state) {
  const std::string json = engine::JsonUtility::ToJson(Record());
  const std::string phrase = kPass;
  unsigned char salt[32] = {1, 2, 3};
  unsigned char key[32];
  for (auto _ : state) {
    PKCS5_PBKDF2_HMAC(phrase.data(), static_cast<int>(phrase.size()), salt, sizeof salt, 1000, EVP_sha1(), sizeof key,
                      key);
    const gamecore::LevelStore::Bytes gz = gamecore::LevelStore::Compress(json);
    benchmark::DoNotOptimize(key[0]);
    benchmark::DoNotOptimize(gz.size());
  }
}
BENCHMARK(BM_Baseline_KeyDerivationPlusZlibOfJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
