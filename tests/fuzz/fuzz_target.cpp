// The libFuzzer entry of one kind of file, named by TALVAR_FUZZ_KIND.
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/fuzz/fuzz_harness.h"

namespace {

const talvar::fuzz::FuzzKind* g_kind = nullptr;
std::vector<talvar::fuzz::BaseImage> g_bases;
std::vector<talvar::fuzz::Region> g_parts;
std::vector<talvar::fuzz::FieldFamily> g_families;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_kind = talvar::fuzz::FindKind(TALVAR_FUZZ_KIND);
    if (!g_kind) {
        std::fprintf(stderr, "talvar-fuzz: no kind of file named %s\n", TALVAR_FUZZ_KIND);
        std::exit(2);
    }
    g_bases = g_kind->bases();
    g_parts = g_kind->parts();
    g_families = talvar::fuzz::CheckedFieldFamilies(*g_kind, g_bases);
    std::fprintf(stderr, "talvar-fuzz: %zu families of checked fields\n", g_families.size());
    talvar::fuzz::InitProcess(*g_kind);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    talvar::fuzz::RunOne(*g_kind, g_bases, data, size);
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Appends a patch writing `n` bytes at `offset`; libFuzzer's own mutation
// when it does not fit.
std::size_t Append(std::uint8_t* data, std::size_t size, std::size_t maxSize, std::size_t offset,
                   const unsigned char* value, std::size_t n) {
    const std::size_t grown = talvar::fuzz::AppendPatch(data, size, maxSize, offset, value, n);
    return grown != size ? grown : LLVMFuzzerMutate(data, size, maxSize);
}

// Half the mutations are libFuzzer's own. Of the others, two in three write a
// value at the edge of a range-checked field's range into a record (a field
// name chosen first, then its record), and one in three an edge value of the
// game's tables at a random place of a part that holds records.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    std::minstd_rand rng(seed);
    if (g_parts.empty() || rng() % 2 != 0) return LLVMFuzzerMutate(data, size, maxSize);
    if (!g_families.empty() && rng() % 3 != 0) {
        const talvar::fuzz::FieldFamily& family = g_families[rng() % g_families.size()];
        const talvar::fuzz::CheckedField& field = family.fields[rng() % family.fields.size()];
        const std::size_t offset = field.offset + rng() % family.count * family.record;
        unsigned char value[4];
        const std::size_t n = talvar::fuzz::FieldEdgeValue(field, static_cast<unsigned>(rng()), value);
        return Append(data, size, maxSize, offset, value, n);
    }
    const talvar::fuzz::Region& part = g_parts[rng() % g_parts.size()];
    const std::size_t offset = part.from + rng() % (part.to - part.from);
    unsigned char value[2];
    const std::size_t n = talvar::fuzz::EdgeValue(static_cast<unsigned>(rng()), value);
    return Append(data, size, maxSize, offset, value, n);
}
