// The libFuzzer entry of one target, named by GAME_FUZZ_TARGET when the driver is built.
#include <cstdio>
#include <cstdlib>

#include "FuzzTarget.h"

namespace {
const fuzz::Target& Chosen() {
    static const fuzz::Target* target = fuzz::FindTarget(GAME_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target %s\n", GAME_FUZZ_TARGET);
        std::abort();
    }
    return *target;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Chosen().setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A broken promise is a finding like a crash: libFuzzer keeps the input that made it.
    if (!Chosen().run({data, size})) std::abort();
    return 0;
}
