// Writes the seed corpus of every kind of file into <folder>/<kind>/: each
// shipped image unchanged with each of the kind's option bytes, the first
// image's parts rewritten one by one and, where the kind has one, the image a
// played day leaves (the automatic save of a scenario, the history file the
// end of orders saves) written as a patch of the shipped image.
#include <algorithm>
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
        // The first two stretches of each part that an input holds.
        constexpr std::size_t kStretch = 7000;
        for (const fuzz::Region& r : kind.parts())
            for (std::size_t at = r.from, n = 1; at < r.to && n <= 2; at += kStretch, ++n)
                WriteSeed(folder, bases[0].label + "-" + r.label + std::to_string(n),
                          fuzz::EncodeRewrite(0, kind.seedOptions.front(), bases[0].bytes, at,
                                              std::min(r.to, at + kStretch)));
        for (std::size_t b = 0; b < bases.size(); ++b) {
            for (const unsigned char opt : kind.seedOptions)
                WriteSeed(folder, bases[b].label + "-opt" + std::to_string(opt),
                          fuzz::EncodeInput(b, opt, bases[b].bytes, bases[b].bytes));
            if (!kind.playedDay) continue;
            const fuzz::Bytes played = kind.playedDay(b);
            if (played.size() != bases[b].bytes.size()) continue;
            WriteSeed(folder, bases[b].label + "-day2",
                      fuzz::EncodeInput(b, kind.seedOptions.front(), bases[b].bytes, played));
        }
    }
    return 0;
}
