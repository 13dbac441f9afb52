#include "tests/fuzz/fuzz_harness.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/dice.h"
#include "engine/gamefiles.h"
#include "engine/globals.h"
#include "engine/sequencer.h"
#include "engine/sighting.h"
#include "engine/startup.h"
#include "engine/totals.h"
#include "engine/validate.h"
#include "engine/view_globals.h"

namespace talvar::fuzz {
namespace {

constexpr std::uint64_t kDiceSeed = 1805;
constexpr const char* kFuzzGameName = "Fuzzed";

fs::path g_scratch, g_data, g_work;
std::unique_ptr<TGame> g_game;
std::unique_ptr<TMap> g_map;
const FuzzKind* g_kind = nullptr;

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "talvar-fuzz finding (%s): %s\n", g_kind ? g_kind->name : "?",
                 what.c_str());
    std::fflush(stderr);
    std::abort();
}

Bytes ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "talvar-fuzz: cannot read %s\n", path.c_str());
        std::exit(2);
    }
    in.seekg(0, std::ios::end);
    Bytes bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void WriteWhole(const fs::path& path, const unsigned char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) Finding("the harness cannot write " + path.string());
}

// The two images of a game pair, record then map, written as base.ADX and base.AMX.
void WritePair(const fs::path& base, const Bytes& image) {
    if (image.size() != kGameSize + kMapSize) Finding("a game pair image of the wrong size");
    WriteWhole(base.string() + ".ADX", image.data(), kGameSize);
    WriteWhole(base.string() + ".AMX", image.data() + kGameSize, kMapSize);
}

void RemoveScratch() {
    std::error_code ec;
    if (!g_scratch.empty()) fs::remove_all(g_scratch, ec);
}

void PrintStats() {
    const Stats& s = ProcessStats();
    std::fprintf(stderr, "talvar-fuzz %s: %llu inputs, %llu accepted, %llu days played\n",
                 g_kind ? g_kind->name : "?", static_cast<unsigned long long>(s.inputs),
                 static_cast<unsigned long long>(s.accepted),
                 static_cast<unsigned long long>(s.daysPlayed));
}

// What the program holds before a file is loaded: nothing selected, no
// side viewing, the options dialog's defaults and the same dice every time.
void ResetRun() {
    CurSide = 0;
    OtherPlayerSide = 0;
    GameMode = kModeIdle;
    Pulse = 0;
    BorderCrossings = 0;
    IsHost = false;
    AutoSave = true;
    SelX = SelY = 0;
    SelArmy = SelCorps = SelDvn = 0;
    SelCity = SelWagon = 0;
    ArmySelected = CorpsSelected = DvnSelected = false;
    PickMode = kPickSelect;
    ShowRoute = false;
    ResetOptionChoices();
    Randomize(kDiceSeed);
    std::error_code ec;
    for (const char* ext : {".ADX", ".AMX"})
        fs::remove(g_work / (std::string(kAutoSaveBase) + ext), ec);
}

void Check(const char* stage) {
    std::string why;
    if (!ValidateGame(*Game, why)) Finding(std::string(stage) + ": the game fails validation: " + why);
    if (!ValidateMap(*Map, why)) Finding(std::string(stage) + ": the map fails validation: " + why);
    if (!ValidateConnections(Connections, ConnectionCount, why))
        Finding(std::string(stage) + ": the town links fail validation: " + why);
}

// The main window's showing of a loaded game.
void ShowLoadedGame() {
    if (CurSide == 0) return;
    Hooks().DateShow();
    TroopAndMoraleTotals();
    Hooks().DetermineControl();
    Hooks().SetStackNmbr();
}

// Reads the automatic save back through the routine the player would use.
void ReloadAutoSave() {
    const fs::path autosave = g_work / (std::string(kAutoSaveBase) + ".ADX");
    std::string error;
    LoadedCampaign saved;
    if (!ReadGamePair(autosave, saved, error)) Finding("the automatic save is refused: " + error);
    const bool fromOptions = saved.G().PBEM || saved.G().MiniRecover;
    const bool ok = fromOptions ? SetUpSavedGame(autosave.string(), error)
                                : LoadGameFromFile(autosave.string(), error);
    if (!ok) Finding("the automatic save does not load again: " + error);
    Check("after reloading the automatic save");
}

// What a player runs after the game accepted a file: the set-up of the
// window, sighting, one day, the automatic save and its reload.
void PlayOn() {
    ShowLoadedGame();
    Sighting();
    Check("after the set-up");
    if (GameMode != kModeOrders || Game->GameOver) return;
    EndOrdersBtnClick();
    RunMovementTicks();
    ++ProcessStats().daysPlayed;
    Check("after a day of movement");
    ReloadAutoSave();
}

OptionsChoice ChoiceFromOptions(int scenario, unsigned char options) {
    static const Word sides[] = {kSideSolitaireFrance, kSideSolitaireCoalition, kSidePBEMFrance,
                                 kSideSolitaireFrance};
    OptionsChoice c;
    c.scenario = static_cast<Word>(scenario);
    c.side = sides[(options >> 1) & 3];
    c.frenchFog = static_cast<Word>(((options >> 3) & 3) % 3 + 1);
    c.coalitionFog = static_cast<Word>(((options >> 5) & 3) % 3 + 1);
    c.campaign = (options & 0x80) != 0;
    return c;
}

// --- The shipped images ---------------------------------------------------

std::vector<BaseImage> PairBases() {
    std::vector<BaseImage> out;
    for (int s = 1; s <= 7; ++s) {
        const std::string name = ScenarioBaseName(s);
        BaseImage b{name, ReadWhole(ShippedData() / (name + ".ADX"))};
        const Bytes map = ReadWhole(ShippedData() / (name + ".AMX"));
        b.bytes.insert(b.bytes.end(), map.begin(), map.end());
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<BaseImage> ConnectionBases() {
    return {BaseImage{kConnectionFileName, ReadWhole(ShippedData() / kConnectionFileName)}};
}

// The tables of the campaign record, then the map.
std::vector<Region> PairParts() {
    return {
        {"head", 0, TALVAR_OFFSET(TGame, Cities)},
        {"Cities", TALVAR_OFFSET(TGame, Cities), TALVAR_OFFSET(TGame, Ldrs)},
        {"Ldrs", TALVAR_OFFSET(TGame, Ldrs), TALVAR_OFFSET(TGame, ArmyHQ)},
        {"ArmyHQ", TALVAR_OFFSET(TGame, ArmyHQ), TALVAR_OFFSET(TGame, CrpsHQ)},
        {"CrpsHQ", TALVAR_OFFSET(TGame, CrpsHQ), TALVAR_OFFSET(TGame, Dvn)},
        {"Dvn", TALVAR_OFFSET(TGame, Dvn), TALVAR_OFFSET(TGame, Wgns)},
        {"Wgns", TALVAR_OFFSET(TGame, Wgns), TALVAR_OFFSET(TGame, Messenger)},
        {"Messenger", TALVAR_OFFSET(TGame, Messenger), TALVAR_OFFSET(TGame, GenReports)},
        {"GenReports", TALVAR_OFFSET(TGame, GenReports), TALVAR_OFFSET(TGame, BtlReports)},
        {"BtlReports", TALVAR_OFFSET(TGame, BtlReports), TALVAR_OFFSET(TGame, EnemyReports)},
        {"EnemyReports", TALVAR_OFFSET(TGame, EnemyReports), TALVAR_OFFSET(TGame, CaptReports)},
        {"CaptReports", TALVAR_OFFSET(TGame, CaptReports), TALVAR_OFFSET(TGame, Bridges)},
        {"Bridges", TALVAR_OFFSET(TGame, Bridges), TALVAR_OFFSET(TGame, VPS)},
        {"VPS", TALVAR_OFFSET(TGame, VPS), TALVAR_OFFSET(TGame, BtlList)},
        {"BtlList", TALVAR_OFFSET(TGame, BtlList), TALVAR_OFFSET(TGame, MsgList)},
        {"MsgList", TALVAR_OFFSET(TGame, MsgList), kGameSize},
        {"map", kGameSize, kGameSize + kMapSize},
    };
}

std::vector<Region> ConnectionParts() { return {{"all", 0, kConnectionsMax * sizeof(TConnect)}}; }

// --- The game pair through the start-up path ---------------------------------
// options bit 0: set up as the scenario of the base's number (1) or continued
// as a saved game (0); bits 1-2 the side, 3-4 and 5-6 the fog of war of
// France and the Coalition, bit 7 the extended campaign.

bool LoadAtStartUp(const PatchedInput& in, std::string& error) {
    const int scenario = static_cast<int>(in.base) + 1;
    bool ok;
    if (in.options & 1) {
        WritePair(g_data / ScenarioBaseName(scenario), in.image);
        ok = SetUpScenario(ChoiceFromOptions(scenario, in.options), error);
    } else {
        WritePair(g_work / kFuzzGameName, in.image);
        ok = SetUpSavedGame((g_work / (std::string(kFuzzGameName) + ".ADX")).string(), error);
    }
    if (!ok) return false;
    ResumeLoadedGame();
    return true;
}

// --- The game pair through "Load Game" ----------------------------------------
// A game of the shipped 1809 scenario is running in its orders phase when the
// player loads the file.

LoadedCampaign g_running;
Word g_runningSide = 0;

void SetUpRunningGame() {
    ResetRun();
    std::string error;
    if (!SetUpScenario(OptionsChoice{}, error)) Finding("the shipped 1809 scenario: " + error);
    ResumeLoadedGame();
    ShowLoadedGame();
    g_running.game.assign(reinterpret_cast<const unsigned char*>(Game),
                          reinterpret_cast<const unsigned char*>(Game) + kGameSize);
    g_running.map.assign(reinterpret_cast<const unsigned char*>(Map),
                         reinterpret_cast<const unsigned char*>(Map) + kMapSize);
    g_running.connections = Connections;
    g_running.connectionCount = ConnectionCount;
    g_runningSide = CurSide;
}

bool LoadThroughButton(const PatchedInput& in, std::string& error) {
    InstallCampaign(g_running);
    CurSide = g_runningSide;
    GameMode = kModeOrders;
    WritePair(g_work / kFuzzGameName, in.image);
    return LoadGameFromFile((g_work / (std::string(kFuzzGameName) + ".ADX")).string(), error);
}

// --- The connection file ---------------------------------------------------------
// Read with the scenario of options modulo 7, set up for France.

bool LoadConnections(const PatchedInput& in, std::string& error) {
    WriteWhole(g_data / kConnectionFileName, in.image.data(), in.image.size());
    OptionsChoice c;
    c.scenario = static_cast<Word>(in.options % 7 + 1);
    if (!SetUpScenario(c, error)) return false;
    ResumeLoadedGame();
    return true;
}

}  // namespace

const std::vector<FuzzKind>& Kinds() {
    static const std::vector<FuzzKind> kinds = {
        {"startup_pair", PairBases, false, nullptr, LoadAtStartUp,
         {0x00, 0x01, 0x01 | 1 << 1 | 1 << 3 | 2 << 5 | 0x80, 0x01 | 2 << 1 | 2 << 3}, true,
         PairParts},
        {"loadgame_pair", PairBases, false, SetUpRunningGame, LoadThroughButton, {0x00}, true,
         PairParts},
        {"connections", ConnectionBases, true, nullptr, LoadConnections,
         {0, 1, 2, 3, 4, 5, 6}, false, ConnectionParts},
    };
    return kinds;
}

const FuzzKind* FindKind(const std::string& name) {
    for (const FuzzKind& k : Kinds())
        if (name == k.name) return &k;
    return nullptr;
}

Stats& ProcessStats() {
    static Stats s;
    return s;
}

fs::path ShippedData() {
    if (const char* env = std::getenv("TALVAR_FUZZ_DATA")) return env;
    return TALVAR_GAMEDATA_DIR;
}

const fs::path& ScratchData() { return g_data; }
const fs::path& ScratchWork() { return g_work; }

void InitProcess(const FuzzKind& kind) {
    RemoveScratch();  // the seed tool sets up one kind after another
    g_kind = &kind;
    g_scratch = fs::temp_directory_path() /
                ("talvar-fuzz-" + std::string(kind.name) + "-" + std::to_string(::getpid()));
    g_data = g_scratch / "data";
    g_work = g_scratch / "work";
    std::error_code ec;
    fs::remove_all(g_scratch, ec);
    fs::create_directories(g_data);
    fs::create_directories(g_work);
    static const bool registered = [] {
        std::atexit(RemoveScratch);
        if (std::getenv("TALVAR_FUZZ_STATS")) std::atexit(PrintStats);
        return true;
    }();
    (void)registered;
    for (int s = 1; s <= 7; ++s)
        for (const char* ext : {".ADX", ".AMX"}) {
            const std::string f = std::string(ScenarioBaseName(s)) + ext;
            fs::copy_file(ShippedData() / f, g_data / f, fs::copy_options::overwrite_existing);
        }
    fs::copy_file(ShippedData() / kConnectionFileName, g_data / kConnectionFileName,
                  fs::copy_options::overwrite_existing);
    SetDataFolder(g_data);
    SetWorkFolder(g_work);

    g_game = std::make_unique<TGame>();
    g_map = std::make_unique<TMap>();
    Game = g_game.get();
    Map = g_map.get();
    // The game's own routines behind the start-up hooks, as the main window
    // connects them; the window itself is the quiet one.
    ResetHooks();
    ConnectGameRoutines();
    HexW = 54;
    HexH = 62;
    ViewCols = 16;
    ViewRows = 8;
    if (kind.init) kind.init();
}

bool RunOne(const FuzzKind& kind, const std::vector<BaseImage>& bases, const std::uint8_t* data,
            std::size_t size) {
    PatchedInput in;
    if (!DecodeInput(bases, kind.resizable, data, size, in)) return false;
    ++ProcessStats().inputs;
    ResetRun();
    std::string error;
    if (!kind.load(in, error)) {
        static const bool verbose = std::getenv("TALVAR_FUZZ_VERBOSE") != nullptr;
        if (verbose) std::fprintf(stderr, "talvar-fuzz: refused: %s\n", error.c_str());
        return false;
    }
    ++ProcessStats().accepted;
    Check("as loaded");
    PlayOn();
    return true;
}

Bytes PlayedDayOfScenario(int scenario) {
    ResetRun();
    OptionsChoice c;
    c.scenario = static_cast<Word>(scenario);
    std::string error;
    if (!SetUpScenario(c, error)) return {};
    ResumeLoadedGame();
    ShowLoadedGame();
    if (GameMode != kModeOrders) return {};
    EndOrdersBtnClick();
    RunMovementTicks();
    if (GameMode != kModeOrders) return {};
    // The end of the second day's orders saves the game as the first day left it.
    EndOrdersBtnClick();
    RunMovementTicks();
    const fs::path base = g_work / kAutoSaveBase;
    Bytes image = ReadWhole(base.string() + ".ADX");
    const Bytes map = ReadWhole(base.string() + ".AMX");
    image.insert(image.end(), map.begin(), map.end());
    return image;
}

}  // namespace talvar::fuzz
