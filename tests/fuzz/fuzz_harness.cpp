#include "tests/fuzz/fuzz_harness.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <regex>

#include "ai/history.h"
#include "engine/records/dice.h"
#include "engine/records/gamefiles.h"
#include "engine/map/campaign_install.h"
#include "engine/records/globals.h"
#include "conduct/sequencer.h"
#include "engine/map/sighting.h"
#include "conduct/startup.h"
#include "engine/day/totals.h"
#include "engine/records/validate.h"
#include "engine/records/view_globals.h"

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
    ClearSelection();
    ResetOptionChoices();
    Randomize(kDiceSeed);
    // The computer's memory and the history files an earlier input saved or
    // had refused belong to that input.
    DestroyHistory();
    std::error_code ec;
    for (const char* ext : {".ADX", ".AMX"})
        fs::remove(g_work / (std::string(kAutoSaveBase) + ext), ec);
    std::vector<fs::path> histories;
    for (const auto& entry : fs::directory_iterator(g_work, ec))
        if (entry.path().filename().string().find(".his") != std::string::npos)
            histories.push_back(entry.path());
    for (const fs::path& f : histories) fs::remove(f, ec);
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

bool LoadThroughButton(const PatchedInput& in, std::string& error);

// What a player runs after the game accepted a file: the set-up of the
// window (a game loaded with "Load Game" goes on in the window already
// shown, as it was saved), sighting, one day, the automatic save and its
// reload.
void PlayOn() {
    if (g_kind->load != LoadThroughButton) ShowLoadedGame();
    Sighting();
    Check("after the set-up");
    if (GameMode != kModeOrders || Game->GameOver) return;
    EndOrdersBtnClick();
    RunMovementTicks();
    ++ProcessStats().daysPlayed;
    Check("after a day of movement");
    if (g_kind->afterDay) g_kind->afterDay();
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
    const auto part = [](const char* label, std::size_t from, std::size_t to, std::size_t record) {
        return Region{label, from, to, record};
    };
    return {
        part("head", 0, TALVAR_OFFSET(TGame, Cities), TALVAR_OFFSET(TGame, Cities)),
        part("Cities", TALVAR_OFFSET(TGame, Cities), TALVAR_OFFSET(TGame, Ldrs), sizeof(TCities)),
        part("Ldrs", TALVAR_OFFSET(TGame, Ldrs), TALVAR_OFFSET(TGame, ArmyHQ), sizeof(TLeaders)),
        part("ArmyHQ", TALVAR_OFFSET(TGame, ArmyHQ), TALVAR_OFFSET(TGame, CrpsHQ), sizeof(TArmy)),
        part("CrpsHQ", TALVAR_OFFSET(TGame, CrpsHQ), TALVAR_OFFSET(TGame, Dvn), sizeof(TCorps)),
        part("Dvn", TALVAR_OFFSET(TGame, Dvn), TALVAR_OFFSET(TGame, Wgns), sizeof(TDivision)),
        part("Wgns", TALVAR_OFFSET(TGame, Wgns), TALVAR_OFFSET(TGame, Messenger),
             sizeof(TSupplyWagon)),
        part("Messenger", TALVAR_OFFSET(TGame, Messenger), TALVAR_OFFSET(TGame, GenReports),
             sizeof(TMessenger)),
        part("GenReports", TALVAR_OFFSET(TGame, GenReports), TALVAR_OFFSET(TGame, BtlReports),
             sizeof(TGeneralReports)),
        part("BtlReports", TALVAR_OFFSET(TGame, BtlReports), TALVAR_OFFSET(TGame, EnemyReports),
             sizeof(TBattleReports)),
        part("EnemyReports", TALVAR_OFFSET(TGame, EnemyReports), TALVAR_OFFSET(TGame, CaptReports),
             sizeof(TEnemyReports)),
        part("CaptReports", TALVAR_OFFSET(TGame, CaptReports), TALVAR_OFFSET(TGame, Bridges),
             sizeof(TCaptureReports)),
        part("Bridges", TALVAR_OFFSET(TGame, Bridges), TALVAR_OFFSET(TGame, VPS), sizeof(TBridge)),
        part("VPS", TALVAR_OFFSET(TGame, VPS), TALVAR_OFFSET(TGame, BtlList), sizeof(TVictory)),
        part("BtlList", TALVAR_OFFSET(TGame, BtlList), TALVAR_OFFSET(TGame, MsgList),
             sizeof(TBattleList)),
        part("MsgList", TALVAR_OFFSET(TGame, MsgList), kGameSize, sizeof(TMessagePlayback)),
        // Every hex is checked on each probe: the map is left to the byte mutations.
        part("map", kGameSize, kGameSize + kMapSize, 0),
    };
}

std::string CheckPair(const Bytes& image) {
    std::string why;
    if (!ValidateGame(*reinterpret_cast<const TGame*>(image.data()), why)) return why;
    return {};
}

std::vector<Region> ConnectionParts() {
    return {{"all", 0, kConnectionsMax * sizeof(TConnect), sizeof(TConnect)}};
}

std::string CheckConnections(const Bytes& image) {
    static TConnections table;
    const std::size_t n = std::min(image.size(), sizeof table);
    std::memset(&table, 0, sizeof table);
    std::memcpy(&table, image.data(), n);
    std::string why;
    if (!ValidateConnections(table, static_cast<int>(n / sizeof(TConnect)), why)) return why;
    return {};
}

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

// --- The computer opponent's history files -----------------------------------------
// Base 2(s-1) is the Coalition's file of scenario s, base 2(s-1)+1 France's:
// the scenario is set up as a solitaire game against that side, with the
// patched file in the work folder, where the computer's memory is read first.

int HistoryScenario(std::size_t b) { return static_cast<int>(b / 2) + 1; }
int HistorySide(std::size_t b) { return b % 2 == 0 ? kCoalition : kFrance; }

std::vector<BaseImage> HistoryBases() {
    std::vector<BaseImage> out;
    for (std::size_t b = 0; b < 2 * kScenarioNumbers; ++b) {
        const std::string name = HistoryFileName(ScenarioBaseName(HistoryScenario(b)), HistorySide(b));
        out.push_back({name, ReadWhole(ShippedData() / kShippedHistoryFolder / name)});
    }
    return out;
}

// The tables of the memory. The validation reads the diary last, so a
// probe of any other part is answered before the diary is scanned.
std::vector<Region> HistoryParts() {
    const auto part = [](const char* label, std::size_t from, std::size_t to, std::size_t record) {
        return Region{label, from, to, record};
    };
    constexpr std::size_t library = TALVAR_OFFSET(TAI, BattleLibrary);
    constexpr std::size_t ratios = library + TALVAR_OFFSET(TBattleLibrary, VictoryRatio);
    constexpr std::size_t total = library + TALVAR_OFFSET(TBattleLibrary, TotalBattles);
    return {
        part("head", 0, TALVAR_OFFSET(TAI, GameSits), sizeof(Word)),
        part("GameSits", TALVAR_OFFSET(TAI, GameSits), TALVAR_OFFSET(TAI, TurnMatch),
             sizeof(TGameSituation)),
        part("TurnMatch", TALVAR_OFFSET(TAI, TurnMatch), TALVAR_OFFSET(TAI, CityH), sizeof(Word)),
        part("CityH", TALVAR_OFFSET(TAI, CityH), TALVAR_OFFSET(TAI, FrenchPlans), sizeof(TCityAI)),
        part("FrenchPlans", TALVAR_OFFSET(TAI, FrenchPlans), TALVAR_OFFSET(TAI, AustrianPlans),
             sizeof(TFrenchPlans)),
        part("AustrianPlans", TALVAR_OFFSET(TAI, AustrianPlans), library, sizeof(TAustrianPlans)),
        part("BattleLibrary", library, ratios, sizeof(TBattleStrategy)),
        part("VictoryRatio", ratios, total, 0),  // unchecked: the byte mutations only
        part("TotalBattles", total, kHistorySize, sizeof(Word)),
    };
}

std::string CheckHistory(const Bytes& image) {
    if (image.size() != kHistorySize) return "a history image of the wrong size";
    std::string why;
    if (!ValidateHistory(*reinterpret_cast<const TAI*>(image.data()), why)) return why;
    return {};
}

// The shipped history files, which the game falls back on when the player's
// file is refused.
void CopyShippedHistory() {
    fs::create_directories(g_data / kShippedHistoryFolder);
    for (const BaseImage& b : HistoryBases())
        WriteWhole(g_data / kShippedHistoryFolder / b.label, b.bytes.data(), b.bytes.size());
}

// The history file of the computer side of the running game, in the work folder.
fs::path RunningHistoryFile() {
    const int side = Game->Sides[kFrance].Control ? kCoalition : kFrance;
    return g_work / HistoryFileName(Game->ScenarioName.str(), side);
}

// Whether the memory holds `image` (the diary slot aside, which the loader chooses).
bool MemoryHolds(const Bytes& image) {
    constexpr std::size_t slot = sizeof(Word);
    return AIMemory && image.size() == kHistorySize &&
           std::memcmp(reinterpret_cast<const unsigned char*>(AIMemory) + slot, image.data() + slot,
                       kHistorySize - slot) == 0;
}

// After LoadAI: true when it took `file` (holding `image`) into the memory,
// false with the loader's reason when it refused it (and kept it aside).
bool HistoryTaken(const fs::path& file, const Bytes& image, std::string& error) {
    fs::path refused = file;
    refused += ".refused";
    if (fs::exists(refused)) {
        TAI scratch{};
        if (ReadHistoryFile(refused, scratch, error)) Finding("a sound history file was refused");
        return false;
    }
    if (!MemoryHolds(image)) Finding("the history file " + file.string() + " was neither loaded nor refused");
    return true;
}

bool LoadHistory(const PatchedInput& in, std::string& error) {
    const int side = HistorySide(in.base);
    const fs::path file =
        g_work / HistoryFileName(ScenarioBaseName(HistoryScenario(in.base)), side);
    WriteWhole(file, in.image.data(), in.image.size());
    OptionsChoice c;
    c.scenario = static_cast<Word>(HistoryScenario(in.base));
    c.side = side == kCoalition ? kSideSolitaireFrance : kSideSolitaireCoalition;
    if (!SetUpScenario(c, error)) Finding("the shipped scenario is refused: " + error);
    if (RunningHistoryFile() != file) Finding("the scenario reads another history file");
    ResumeLoadedGame();  // LoadAI
    return HistoryTaken(file, in.image, error);
}

// The end of the next day's orders saves the memory as the day's thinking
// left it; that file must load again.
void SaveAndReloadHistory() {
    if (GameMode != kModeOrders || Game->GameOver) return;
    EndOrdersBtnClick();  // SaveAI
    const fs::path file = RunningHistoryFile();
    if (!fs::exists(file)) Finding("the end of orders saved no history file");
    const Bytes saved = ReadWhole(file);
    RunMovementTicks();
    ++ProcessStats().daysPlayed;
    Check("after a second day of movement");
    DestroyHistory();
    LoadAI();
    std::string error;
    if (!HistoryTaken(file, saved, error)) Finding("the saved history file is refused: " + error);
}

Bytes PairPlayedDay(std::size_t b) { return PlayedDayOfScenario(static_cast<int>(b) + 1); }

}  // namespace

Bytes PlayedDayOfHistory(std::size_t b) {
    const std::vector<BaseImage> bases = HistoryBases();
    if (b >= bases.size()) return {};
    ResetRun();
    PatchedInput in{b, 0, bases[b].bytes};
    std::string error;
    if (!LoadHistory(in, error)) return {};
    ShowLoadedGame();
    if (GameMode != kModeOrders) return {};
    EndOrdersBtnClick();
    RunMovementTicks();
    if (GameMode != kModeOrders) return {};
    EndOrdersBtnClick();
    const Bytes saved = ReadWhole(RunningHistoryFile());
    RunMovementTicks();
    return saved;
}

const std::vector<FuzzKind>& Kinds() {
    static const std::vector<FuzzKind> kinds = {
        {"startup_pair", PairBases, false, nullptr, LoadAtStartUp,
         {0x00, 0x01, 0x01 | 1 << 1 | 1 << 3 | 2 << 5 | 0x80, 0x01 | 2 << 1 | 2 << 3},
         PairPlayedDay, PairParts, CheckPair, nullptr},
        {"loadgame_pair", PairBases, false, SetUpRunningGame, LoadThroughButton, {0x00},
         PairPlayedDay, PairParts, CheckPair, nullptr},
        {"connections", ConnectionBases, true, nullptr, LoadConnections,
         {0, 1, 2, 3, 4, 5, 6}, nullptr, ConnectionParts, CheckConnections, nullptr},
        {"history", HistoryBases, false, CopyShippedHistory, LoadHistory, {0x00}, PlayedDayOfHistory,
         HistoryParts, CheckHistory, SaveAndReloadHistory},
    };
    return kinds;
}

const FuzzKind* FindKind(const std::string& name) {
    for (const FuzzKind& k : Kinds())
        if (name == k.name) return &k;
    return nullptr;
}

std::vector<FieldFamily> CheckedFieldFamilies(const FuzzKind& kind,
                                              std::vector<BaseImage>& bases) {
    std::vector<FieldFamily> families;
    if (bases.empty() || !kind.check) return families;
    for (const Region& part : kind.parts()) {
        if (part.record == 0) continue;
        std::map<std::string, std::size_t> byName;
        // Each probe validates up to the probed record: the first kilobyte of a
        // battle slot's 12 (its sides, leaders and plans) is found in a
        // fraction of a second, the whole of it would take a minute.
        const std::size_t probed = std::min<std::size_t>(part.record, 1024);
        std::vector<CheckedField> found =
            ProbeFields(bases[0].bytes, part.from, part.from + probed, kind.check);
        // One or two bytes the validation lets through between two fields it
        // checks are most likely a field whose check is missing (a reference
        // among references): they get the edge values of the field after them.
        for (std::size_t i = 1, n = found.size(); i < n; ++i) {
            const std::size_t gapFrom = found[i - 1].offset + found[i - 1].width;
            const std::size_t gap = found[i].offset - gapFrom;
            if (gap >= 1 && gap <= 2)
                found.push_back(CheckedField{found[i].name + " (unchecked before)", gapFrom, gap,
                                             found[i].lo, found[i].hi});
        }
        for (CheckedField& f : found) {
            const std::string name = std::regex_replace(f.name, std::regex(R"(\[-?[0-9]+\])"), "");
            auto [it, added] = byName.emplace(name, families.size());
            if (added) families.push_back({{}, part.record, (part.to - part.from) / part.record});
            families[it->second].fields.push_back(std::move(f));
        }
    }
    return families;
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
    // The game's own routines behind the start-up hooks; the window itself
    // is the quiet one.
    ResetHooks();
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
