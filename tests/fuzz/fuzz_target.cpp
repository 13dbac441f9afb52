// The libFuzzer entry of one kind of file, named by TALVAR_FUZZ_KIND.
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/fuzz/fuzz_harness.h"

namespace {

const talvar::fuzz::FuzzKind* g_kind = nullptr;
std::vector<talvar::fuzz::BaseImage> g_bases;
std::vector<talvar::fuzz::Region> g_parts;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_kind = talvar::fuzz::FindKind(TALVAR_FUZZ_KIND);
    if (!g_kind) {
        std::fprintf(stderr, "talvar-fuzz: no kind of file named %s\n", TALVAR_FUZZ_KIND);
        std::exit(2);
    }
    g_bases = g_kind->bases();
    g_parts = g_kind->parts();
    talvar::fuzz::InitProcess(*g_kind);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    talvar::fuzz::RunOne(*g_kind, g_bases, data, size);
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// One mutation in two appends a patch writing an edge value into a part of
// the image that holds records; the others are libFuzzer's own.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    std::minstd_rand rng(seed);
    if (g_parts.empty() || rng() % 2 != 0) return LLVMFuzzerMutate(data, size, maxSize);
    const talvar::fuzz::Region& part = g_parts[rng() % g_parts.size()];
    const std::size_t offset = part.from + rng() % (part.to - part.from);
    unsigned char value[2];
    const std::size_t n = talvar::fuzz::EdgeValue(static_cast<unsigned>(rng()), value);
    const std::size_t grown = talvar::fuzz::AppendPatch(data, size, maxSize, offset, value, n);
    return grown != size ? grown : LLVMFuzzerMutate(data, size, maxSize);
}
