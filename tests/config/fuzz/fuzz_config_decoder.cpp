// libFuzzer entry for the table decoder; the corpus it grows is replayed by test_config.
#include <cstdlib>

#include "config/fuzz/DecodeOne.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzzconf::DecodeOne(data, size)) std::abort();
    return 0;
}
