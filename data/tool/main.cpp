// talvar_datatool <data folder> <output folder>
// Reads the game-data sources, checks them and writes the scenario pairs, the
// connection file and the computer opponent's history files. Fails with a message naming the bad record and field.
#include <cstdio>
#include <iostream>

#include "history.h"
#include "mapbuild.h"
#include "scenario.h"

int main(int argc, char** argv) {
    using namespace talvar::datatool;
    if (argc < 3) {
        std::cerr << "usage: talvar_datatool <data folder> <output folder> [--dump]\n";
        return 2;
    }
    World w;
    const bool dump = argc > 3 && std::string(argv[3]) == "--dump";
    try {
        w.dataDir = argv[1];
        BuildWorld(w);
        const fs::path out = argv[2];
        fs::create_directories(out);
        if (dump) WriteImage(out / "world.map", w.map.get(), sizeof(talvar::TMap));
        WriteWorldFiles(w, out);
        TownOwners owners;
        BuildAllScenarios(w, out, std::cout, owners);
        BuildHistoryFiles(w, out, owners, std::cout);
    } catch (const DataError& e) {
        if (dump && w.map) DumpMap(w, std::cout);
        std::cerr << "talvar_datatool: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
