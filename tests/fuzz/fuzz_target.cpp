// The libFuzzer entry of one kind of file, named by TALVAR_FUZZ_KIND.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_harness.h"

namespace {

const talvar::fuzz::FuzzKind* g_kind = nullptr;
std::vector<talvar::fuzz::BaseImage> g_bases;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_kind = talvar::fuzz::FindKind(TALVAR_FUZZ_KIND);
    if (!g_kind) {
        std::fprintf(stderr, "talvar-fuzz: no kind of file named %s\n", TALVAR_FUZZ_KIND);
        std::exit(2);
    }
    g_bases = g_kind->bases();
    talvar::fuzz::InitProcess(*g_kind);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    talvar::fuzz::RunOne(*g_kind, g_bases, data, size);
    return 0;
}
