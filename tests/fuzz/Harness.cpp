// One libFuzzer harness: the reader named by ORV_FUZZ_READER, fed with each input.
#include <cstddef>
#include <cstdint>

#include "FuzzReaders.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orv::fuzz::StartFuzzing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const orv::fuzz::Reader* reader = orv::fuzz::FindReader(QStringLiteral(ORV_FUZZ_READER));
  reader->Feed(QByteArray(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size)));
  return 0;
}
