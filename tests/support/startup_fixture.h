// Small scenario files for start-up tests: seven scenario pairs and a
// connection file written into a fresh temporary folder, which becomes both
// the data folder and the work folder; the campaign record and the map are
// allocated for the test and freed after it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/records/globals.h"

namespace talvar::test {

// A campaign that loads cleanly: playable rectangle 3..70 by 2..20, the
// 1809 or 1805 calendar by its base name, distinct victory thresholds.
void FillScenario(TGame& game, TMap& map, const std::string& base);

class StartupFolder {
public:
    StartupFolder();
    ~StartupFolder();
    StartupFolder(const StartupFolder&) = delete;
    StartupFolder& operator=(const StartupFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    // Writes base.ADX and base.AMX, after letting `tweak` change them.
    void WritePair(const std::string& base,
                   const std::function<void(TGame&, TMap&)>& tweak = {}) const;
    void WriteConnections(int count = 3) const;
    // Writes the shipped history files of the seven scenarios, both sides,
    // into the folder's history subfolder: an empty memory without plans.
    void WriteHistories() const;

private:
    std::filesystem::path dir_;
    std::filesystem::path oldData_, oldWork_;
    TGame* oldGame_;
    TMap* oldMap_;
    std::unique_ptr<TGame> game_;
    std::unique_ptr<TMap> map_;
};

}  // namespace talvar::test
