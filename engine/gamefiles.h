// Game files: scenario pairs, saved games, the automatic save, the
// play-by-e-mail pair and the connection file.
//
// Reading is strict: every image is read into a scratch buffer, must have its
// exact size and must pass validation before the campaign is touched. Writing
// goes through a temporary file in the same folder that is renamed over the
// target, so a failed write leaves the old file as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/globals.h"

namespace talvar {

namespace fs = std::filesystem;

inline constexpr const char* kConnectionFileName = "1809cnxn.acx";
inline constexpr const char* kAutoSaveBase = "Autosave";
inline constexpr std::size_t kMapSize = sizeof(TMap);

// Scenario base names, by the options dialog's choice 1..7.
const char* ScenarioBaseName(int choice);

// Folder of the shipped data (scenarios, connection file, pictures) and the
// folder the player's files are written to. Both default to the current folder.
void SetDataFolder(const fs::path& folder);
void SetWorkFolder(const fs::path& folder);
const fs::path& DataFolder();
const fs::path& WorkFolder();
// A file name in a folder; an empty folder is the current one, and an
// absolute name stands as it is.
fs::path InFolder(const fs::path& folder, const fs::path& name);

// Finds a file whatever the case of the letters of its name (the folder part
// is taken as given). Returns nothing when no such file exists.
std::optional<fs::path> FindFileAnyCase(const fs::path& path);

// Reads a whole file that must be exactly `size` bytes.
bool ReadExactImage(const fs::path& path, std::size_t size, std::vector<unsigned char>& out,
                    std::string& error);

// Writes bytes through a temporary file renamed over the target.
bool WriteFileAtomically(const fs::path& path, const void* data, std::size_t size,
                         std::string& error);

// The connection file: a whole number of 8-byte records, at most 503.
bool ReadConnectionFile(const fs::path& path, TConnections& out, int& count, std::string& error);
bool WriteConnectionFile(const fs::path& path, const TConnect* recs, int count,
                         std::string& error);

// A campaign as read from disk, before it replaces the running one.
struct LoadedCampaign {
    std::vector<unsigned char> game;  // kGameSize bytes
    std::vector<unsigned char> map;   // kMapSize bytes
    TConnections connections{};
    int connectionCount = 0;
    const TGame& G() const { return *reinterpret_cast<const TGame*>(game.data()); }
    const TMap& M() const { return *reinterpret_cast<const TMap*>(map.data()); }
};

// Reads the record image `recordFile`, the map image of the same name with
// "AMX" in place of its last three characters, and the connection file from
// the data folder; validates all three. Nothing global changes.
bool ReadGamePair(const fs::path& recordFile, LoadedCampaign& out, std::string& error);
// The same for a scenario base name: base.ADX and base.AMX in the data folder.
bool ReadScenarioPair(const std::string& base, LoadedCampaign& out, std::string& error);

// Replaces Game, Map and Connections with a campaign that was read whole.
void InstallCampaign(const LoadedCampaign& c);

// Read + install. On failure the running campaign is untouched.
bool LoadGamePair(const fs::path& recordFile, std::string& error);
bool LoadScenarioPair(const std::string& base, std::string& error);

// The base a chosen save name is written under: the extension is dropped,
// whatever its length; a dot inside a folder name is never an extension.
fs::path SaveBaseName(const fs::path& chosen);

// A game name that can stand as a file name in the work folder: not empty,
// no folder separators or control characters, not starting with a dot.
bool IsSafeGameName(const std::string& name);

// Writes base.ADX and base.AMX from the given images.
bool WriteGamePair(const fs::path& base, const TGame& game, const TMap& map, std::string& error);

// Clears Editable and sets the IAmHost flags as every save does.
void PrepareForSave(TGame& game);

// "Save Game": the pair under the chosen name's base.
bool SaveGameAs(const fs::path& chosen, std::string& error);
// The automatic save at every end of orders.
bool WriteAutoSave(std::string& error);
// The play-by-e-mail pair under the game's ScenarioName, in the work folder.
bool WritePBEMPair(std::string& error);

}  // namespace talvar
