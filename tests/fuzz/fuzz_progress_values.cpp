// The progress file's collections in the binary object-graph subset: any bytes give a
// collection or an NrbfError, and a collection read writes bytes that read back to it. The
// first byte picks the collection.
#include <cstdint>
#include <span>
#include <vector>

#include "gamecore/core/nrbf_collections.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using gamecore::NrbfCollections;
  fuzz::SilenceLog();
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  try {
    switch (data[0] % 5) {
      case 0: {
        const auto results = NrbfCollections::ReadBestResults(bytes);
        if (NrbfCollections::ReadBestResults(NrbfCollections::WriteBestResults(results)) != results) {
          fuzz::Broken("best results do not read back");
        }
        break;
      }
      case 1: {
        const auto values = NrbfCollections::ReadStringList(bytes);
        if (NrbfCollections::ReadStringList(NrbfCollections::WriteStringList(values)) != values) {
          fuzz::Broken("a text list does not read back");
        }
        break;
      }
      default: {
        const auto list = static_cast<NrbfCollections::IntList>(data[0] % 5 - 2);
        const auto values = NrbfCollections::ReadIntList(bytes, list);
        if (NrbfCollections::ReadIntList(NrbfCollections::WriteIntList(values, list), list) != values) {
          fuzz::Broken("a number list does not read back");
        }
        break;
      }
    }
  } catch (const gamecore::NrbfError&) {
  }
  return 0;
}
