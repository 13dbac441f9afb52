// Fuzzing the files the game reads from outside.
//
// Inputs patch a shipped file (tests/fuzz/fuzz_input.h). When the game's own
// loader accepts the patched file, the harness plays on as a player would:
// the set-up of the main window (date, totals, control, display stacks; a
// game loaded with "Load Game" goes on as it was saved, in the window
// already shown), sighting, one day of orders and movement, and the reload
// of the automatic save written at the end of the orders; the campaign must
// pass validation after each step. A broken check prints what failed and aborts, which the
// fuzzer reports as a finding.
//
// Each kind of file is one entry of Kinds(); a fuzz target is built per entry
// (tests/fuzz/CMakeLists.txt), and the seed tool writes each kind's seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_input.h"

namespace talvar::fuzz {

namespace fs = std::filesystem;

// A part of a kind's image (its records of one table, a stretch of the map).
struct Region {
    std::string label;
    std::size_t from, to;
    // The size of one record of the part's table (the whole part when it is
    // one record); 0 when its fields are not probed.
    std::size_t record = 0;
};

struct FuzzKind {
    const char* name;
    // The shipped images that inputs patch, read from the shipped data.
    std::vector<BaseImage> (*bases)();
    // Whether the length field resizes the image.
    bool resizable;
    // Run once when the process starts, after the scratch folders are made
    // (nothing when null).
    void (*init)();
    // Puts the image where the game reads it and loads it through the game's
    // own routine; true when the game accepted it and is ready to play on,
    // else `error` says why it was refused.
    bool (*load)(const PatchedInput& in, std::string& error);
    // The option bytes the seed corpus uses with every base.
    std::vector<unsigned char> seedOptions;
    // The image of base `b` as a played day leaves it, for the seed corpus
    // (nothing when null, or when it returns nothing).
    Bytes (*playedDay)(std::size_t b);
    // The parts of the image that hold records (the tables of the campaign
    // record, the map): the seeds rewrite the first base's parts, so that
    // mutations land on the fields of records in use, and the targets' own
    // mutation writes edge values into them.
    std::vector<Region> (*parts)();
    // The validation the loader runs on an image, for finding the fields it
    // checks: the first failure, or nothing when the image is sound.
    std::string (*check)(const Bytes& image);
    // What the player runs next after the first day, before the automatic
    // save is reloaded (nothing when null).
    void (*afterDay)();
};

// Range-checked fields of one name (indexes aside, e.g. every "Route[i]" of
// a division) in the first record of a table, and the table's records.
struct FieldFamily {
    std::vector<CheckedField> fields;
    std::size_t record, count;
};

// The families of the kind's records, found by probing the first record of
// each part of its first image.
std::vector<FieldFamily> CheckedFieldFamilies(const FuzzKind& kind, std::vector<BaseImage>& bases);

// Every kind of file the game reads; a new one is one more entry here and
// one more name in tests/fuzz/CMakeLists.txt.
const std::vector<FuzzKind>& Kinds();
const FuzzKind* FindKind(const std::string& name);

// The folder of the shipped data: $TALVAR_FUZZ_DATA, else the build's gamedata.
fs::path ShippedData();

// Sets up the process once: a scratch folder of its own (data and work
// folders of the game, removed at exit) holding copies of the shipped data,
// the campaign record and map, the game's routines behind the start-up hooks.
void InitProcess(const FuzzKind& kind);
const fs::path& ScratchData();
const fs::path& ScratchWork();

// One input, from decoding to the reload of the automatic save. Returns
// whether the image was accepted.
bool RunOne(const FuzzKind& kind, const std::vector<BaseImage>& bases, const std::uint8_t* data,
            std::size_t size);

// Sets up shipped scenario 1..7 as a solitaire game for France and plays its
// first day; returns the automatic save written at its end of orders (record
// image then map image), or nothing when it could not be played.
Bytes PlayedDayOfScenario(int scenario);
// Loads shipped history file `b` of the history kind's bases, plays a day
// with the computer's thinking and ends the next orders; returns the history
// file that end of orders saved, or nothing.
Bytes PlayedDayOfHistory(std::size_t b);

// Counters of this process, printed at exit when $TALVAR_FUZZ_STATS is set
// ($TALVAR_FUZZ_VERBOSE prints why each refused input was refused).
struct Stats {
    std::uint64_t inputs = 0, accepted = 0, daysPlayed = 0;
};
Stats& ProcessStats();

}  // namespace talvar::fuzz
