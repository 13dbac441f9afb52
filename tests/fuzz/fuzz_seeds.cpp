// Writes the seed corpus of every kind of file into <folder>/<kind>/: each
// shipped image unchanged with each of the kind's option bytes and, for the
// game pairs, the automatic save of a played day of every scenario written as
// a patch of the scenario.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/fuzz/fuzz_harness.h"

namespace fuzz = talvar::fuzz;

namespace {

void WriteSeed(const fuzz::fs::path& folder, const std::string& name, const fuzz::Bytes& bytes) {
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "talvar-fuzz-seeds: cannot write %s\n", (folder / name).c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const fuzz::fs::path root = argv[1];
    for (const fuzz::FuzzKind& kind : fuzz::Kinds()) {
        const fuzz::fs::path folder = root / kind.name;
        fuzz::fs::remove_all(folder);
        fuzz::fs::create_directories(folder);
        const std::vector<fuzz::BaseImage> bases = kind.bases();
        fuzz::InitProcess(kind);
        for (std::size_t b = 0; b < bases.size(); ++b) {
            for (const unsigned char opt : kind.seedOptions)
                WriteSeed(folder, bases[b].label + "-opt" + std::to_string(opt),
                          fuzz::EncodeInput(b, opt, bases[b].bytes, bases[b].bytes));
            if (!kind.seedPlayedDays) continue;
            const fuzz::Bytes played = fuzz::PlayedDayOfScenario(static_cast<int>(b) + 1);
            if (played.size() != bases[b].bytes.size()) continue;
            WriteSeed(folder, bases[b].label + "-day2",
                      fuzz::EncodeInput(b, kind.seedOptions.front(), bases[b].bytes, played));
        }
    }
    return 0;
}
