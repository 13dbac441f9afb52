/*
 * Gives start-up tests a fresh temporary folder that serves as both data folder and work folder,
 * with freshly zeroed campaign and map records swapped into the Game and Map globals. The previous
 * folders and pointers are kept, and the destructor puts them back and deletes the folder.
 * WritePair fills records with FillScenario, lets the caller tweak them and writes them out as raw
 * byte images. WriteConnections and WriteHistories add the connection file and the per-side
 * history files beside them.
 */
#include "tests/support/startup_fixture.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include "ai/history.h"
#include "engine/records/gamefiles.h"

namespace talvar::test {

namespace fs = std::filesystem;

void FillScenario(TGame& g, TMap& m, const std::string& base) {
    std::memset(static_cast<void*>(&g), 0, sizeof g);
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    g.ScenarioName.set(base);
    g.ScenarioNbr = 1;
    // The scenario number is the n in 1..7 whose base name equals base; a name that matches none
    // keeps 1.
    for (Word n = 1; n <= 7; ++n)
        if (base == ScenarioBaseName(n)) g.ScenarioNbr = n;
    g.StartX = 3;
    g.StartY = 2;
    g.EndX = 70;
    g.EndY = 20;
    g.Speed = 4;
    g.DayNbr = 1;
    // rfind at position 0 is a prefix test, so "1805U" also gets the 1805 calendar.
    const bool y1805 = base.rfind("1805", 0) == 0;
    g.Start = y1805 ? TDate{1805, 9, 25} : TDate{1809, 4, 1};
    g.Current = g.Start;
    g.Conclude = y1805 ? TDate{1805, 11, 30} : TDate{1809, 5, 31};
    g.Sides[1].Fog = 1;
    g.Sides[2].Fog = 3;
    g.VPS.MarginalToWin[1] = 10;
    g.VPS.MarginalToWin[2] = 11;
    g.VPS.StrategicToWin[1] = 20;
    g.VPS.StrategicToWin[2] = 21;
    g.VPS.DecisiveToWin[1] = 30;
    g.VPS.DecisiveToWin[2] = 31;
}

StartupFolder::StartupFolder()
    : oldData_(DataFolder()), oldWork_(WorkFolder()), oldGame_(Game), oldMap_(Map),
      game_(std::make_unique<TGame>()), map_(std::make_unique<TMap>()) {
    // The process id keeps concurrent test processes apart, and the serial keeps fixtures within
    // one process apart: the second fixture gets suffix -1.
    static std::atomic<int> serial{0};
    dir_ = fs::temp_directory_path() /
           ("talvar-startup-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SetDataFolder(dir_);
    SetWorkFolder(dir_);
    // The records are zeroed before they are published as Game and Map, so code reading the
    // globals sees an empty campaign.
    std::memset(static_cast<void*>(game_.get()), 0, sizeof(TGame));
    std::memset(static_cast<void*>(map_.get()), 0, sizeof(TMap));
    Game = game_.get();
    Map = map_.get();
    CurSide = 0;
    OtherPlayerSide = 0;
    IsHost = false;
    GameMode = 0;
}

StartupFolder::~StartupFolder() {
    Game = oldGame_;
    Map = oldMap_;
    SetDataFolder(oldData_);
    SetWorkFolder(oldWork_);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void StartupFolder::WritePair(const std::string& base,
                              const std::function<void(TGame&, TMap&)>& tweak) const {
    auto g = std::make_unique<TGame>();
    auto m = std::make_unique<TMap>();
    FillScenario(*g, *m, base);
    if (tweak) tweak(*g, *m);
    // Each file is the record's bytes exactly as laid out in memory, sizeof(TGame) or sizeof(TMap)
    // long.
    std::ofstream(dir_ / (base + ".ADX"), std::ios::binary)
        .write(reinterpret_cast<const char*>(g.get()), sizeof(TGame));
    std::ofstream(dir_ / (base + ".AMX"), std::ios::binary)
        .write(reinterpret_cast<const char*>(m.get()), sizeof(TMap));
}

void StartupFolder::WriteConnections(int count) const {
    std::ofstream f(dir_ / kConnectionFileName, std::ios::binary);
    for (int i = 0; i < count; ++i) {
        TConnect c{};
        // Connection i links city 1+i to city 2+i: with count 3 the pairs are (1,2), (2,3) and
        // (3,4).
        c.City1 = static_cast<decltype(c.City1)>(1 + i);
        c.City2 = static_cast<decltype(c.City2)>(2 + i);
        c.DX = 1;
        f.write(reinterpret_cast<const char*>(&c), sizeof c);
    }
}

void StartupFolder::WriteHistories() const {
    const fs::path folder = dir_ / kShippedHistoryFolder;
    fs::create_directories(folder);
    const auto empty = std::make_unique<TAI>();
    for (int choice = 1; choice <= 7; ++choice)
        for (int side = 1; side <= 2; ++side)
            std::ofstream(folder / HistoryFileName(ScenarioBaseName(choice), side), std::ios::binary)
                .write(reinterpret_cast<const char*>(empty.get()), sizeof(TAI));
}

}  // namespace talvar::test
