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

#include "engine/records/globals.h"

namespace talvar {

namespace fs = std::filesystem;

inline constexpr const char* kConnectionFileName = "1809cnxn.acx";
inline constexpr const char* kAutoSaveBase = "Autosave";
inline constexpr std::size_t kMapSize = sizeof(TMap);

// The game's texts are Latin-1, as its records store them; file names come
// from the system in UTF-8. A UTF-8 text in the game's code page (a
// character beyond it becomes '?'; bytes that are no UTF-8 are taken as
// Latin-1 already), and a path as the game's messages show it.
std::string Latin1FromUtf8(const std::string& text);
std::string PathText(const fs::path& path);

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

// Writes bytes through a temporary file renamed over the target. An error
// names `shownAs` when it is given (the file the player knows the target
// as), else the target.
bool WriteFileAtomically(const fs::path& path, const void* data, std::size_t size,
                         std::string& error, const fs::path& shownAs = {});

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

// Installing a campaign that was read (InstallCampaign, LoadGamePair,
// LoadScenarioPair) rebuilds what the map derives from it: engine/map/campaign_install.h.

// The base a chosen save name is written under: the extension is dropped,
// whatever its length; a dot inside a folder name is never an extension.
fs::path SaveBaseName(const fs::path& chosen);

// A game name that can stand as a file name in the work folder: not empty,
// no folder separators or control characters, not starting with a dot.
bool IsSafeGameName(const std::string& name);

// The names of the shipped scenarios and of the automatic save, whatever the
// case of their letters, belong to the game: a save under one of them would
// replace a scenario or be replaced at the next end of orders. True for such
// a name, with the message for the player in `why`.
bool IsReservedGameName(const std::string& name, std::string& why);

// The longest save name: every file a save creates (the temporary files
// included) must have a name of at most 255 bytes.
inline constexpr std::size_t kMaxSaveBaseBytes = 238;

// Checks the name chosen in the save dialog before anything is written: it
// must name a file (not a folder), hold no control characters and none of
// * ? < > | : " \, be at most kMaxSaveBaseBytes long once its extension is
// dropped, and not be a reserved name. On refusal `why` is the message.
bool CheckSaveName(const fs::path& chosen, std::string& why);

// A save writes each image to a temporary file, then renames the record and
// the map over the pair. What a save killed on the way leaves behind is put
// right here: a save killed between the two renames is finished (both of its
// images were whole on disk before the first rename), any other temporary
// file is removed, and so is the temporary file of a history file whose
// write was killed (the history file itself keeps its earlier content). Run
// at start-up on the work folder and by every save and load on the folder it
// writes or reads.
void TidyInterruptedSaves(const fs::path& folder);

// A file-size limit must make a write fail with an error, not end the
// program: the signal such a write raises is ignored.
void IgnoreFileSizeSignal();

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
