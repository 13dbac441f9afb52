// A small, valid campaign in memory for tests: two sides with an army each,
// a few corps and divisions of every arm, a few towns joined by roads, and a
// major river with one bridge on a small playable rectangle. It passes
// ValidateGame / ValidateMap / ValidateConnections as built, and written to
// files and read back it passes them again.
//
// Typical use:
//
//     talvar::test::Campaign c = talvar::test::MakeCampaign();
//     c.game->Dvn[fx::kFrInfantry1].Strngth = 3;       // adjust what the test needs
//     talvar::test::CampaignInstall installed(c);       // Game, Map, Connections now point at it
//     ... run a rule ...
//     // leaving the scope puts the previous globals back
//
// Everything the builder does not mention is zero. Indexes of what it builds
// are the constants of namespace fx below; tests should use them rather than
// numbers, so the fixture can grow without breaking them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/globals.h"

namespace talvar::test {

namespace fx {

// Playable rectangle (columns x rows); the hexes inside are Active.
inline constexpr int kStartX = 2, kEndX = 13, kStartY = 2, kEndY = 11;

// Towns (Cities). Row 6 carries the east-west road; (6,6) to (6,10) the
// north-south road.
inline constexpr int kStrasbourg = 1;  // (3,6), French; French communication centre
inline constexpr int kUlm = 2;         // (6,6), French; French hospital
inline constexpr int kBraunau = 3;     // (10,6), Coalition; Coalition hospital
inline constexpr int kLinz = 4;        // (12,6), Coalition; Coalition communication centre
inline constexpr int kIngolstadt = 5;  // (6,10), nobody's; fortified
inline constexpr int kTowns = 5;

// Leaders (Ldrs).
inline constexpr int kNapoleon = 1, kDavout = 2, kLannes = 3;  // France
inline constexpr int kCharles = 4, kHiller = 5, kBellegarde = 6;  // Coalition

// Armies (ArmyHQ), one per side: army 1 is French, army 2 the Coalition's.
inline constexpr int kFrArmy = 1, kCoArmy = 2;

// Corps (CrpsHQ).
inline constexpr int kFrCorps1 = 1;  // Davout, at (5,6)
inline constexpr int kFrCorps2 = 2;  // Lannes, at (6,7)
inline constexpr int kCoCorps1 = 3;  // Hiller, at (10,7)
inline constexpr int kCoCorps2 = 4;  // Bellegarde, at (11,5)
inline constexpr int kCorps = 4;

// Divisions (Dvn).
inline constexpr int kFrInfantry1 = 1;   // corps 1, (5,6)
inline constexpr int kFrInfantry2 = 2;   // corps 1, (5,6)
inline constexpr int kFrCavalry = 3;     // corps 1, (5,6)
inline constexpr int kFrArtillery = 4;   // corps 1, (4,6)
inline constexpr int kFrInfantry3 = 5;   // corps 2, (6,7)
inline constexpr int kFrEngineers = 6;   // corps 2, (6,7)
inline constexpr int kCoInfantry1 = 7;   // corps 3, (10,7)
inline constexpr int kCoCavalry = 8;     // corps 3, (10,7)
inline constexpr int kCoArtillery = 9;   // corps 3, (10,7)
inline constexpr int kCoInfantry2 = 10;  // corps 4, (11,5)
inline constexpr int kCoEngineers = 11;  // corps 4, (11,5)
inline constexpr int kCoIndependent = 12;  // no corps (Crp 0), infantry, (12,7)
inline constexpr int kDivisions = 12;

// The major river runs between columns 8 and 9: every hex (8, y) of the
// rectangle has River[2] and River[3] = major. The road of row 6 crosses it
// from (8,6) to (9,6) (direction 2) on bridge 1, entered on both banks.
inline constexpr int kRiverWestColumn = 8;
inline constexpr int kBridge = 1;

// Hexes of other terrain than clear (towns aside).
inline constexpr int kWoodsX = 4, kWoodsY = 3;
inline constexpr int kMarshX = 11, kMarshY = 10;
inline constexpr int kRoughX = 12, kRoughY = 2;

// Columns from this one eastwards are Coalition territory.
inline constexpr int kAustrianFromColumn = 9;

inline constexpr int kConnections = 4;

}  // namespace fx

// The campaign: a heap TGame and TMap plus the connection table.
struct Campaign {
    std::unique_ptr<TGame> game;
    std::unique_ptr<TMap> map;
    TConnections connections{};
    int connectionCount = 0;
};

// Builds the campaign described above (France plays at CurSide 1 by hand;
// the Coalition is the computer's). Every call gives a fresh copy.
Campaign MakeCampaign();

// A zeroed heap TGame / TMap, for tests that build their own.
std::unique_ptr<TGame> ZeroGame();
std::unique_ptr<TMap> ZeroMap();

// Map helpers, usable on any map.
// The neighbour of (x, y) in direction 1..6 (odd and even columns differ).
void Neighbour(int x, int y, int dir, int& nx, int& ny);
inline int Opposite(int dir) { return dir <= 3 ? dir + 3 : dir - 3; }
// A road across hexside `dir` of (x, y): entered on both hexes, each made a road hex.
void AddRoad(TMap& map, int x, int y, int dir);
// A river on hexside `dir` (1..6) of (x, y), stored by the hex that owns the
// hexside; both hexes are marked as lying on a river.
void AddRiver(TMap& map, int x, int y, int dir, Byte kind);
// Bridge `index` across hexside `dir` of (x, y): the record and both banks'
// BridgeNmbr entries.
void AddBridge(TGame& game, TMap& map, int index, int x, int y, int dir, Word type);

// Puts the campaign into the globals Game, Map, Connections and
// ConnectionCount (and CurSide 1, GameMode idle) for its lifetime; restores
// what they were on destruction. The campaign must outlive it.
class CampaignInstall {
public:
    explicit CampaignInstall(Campaign& c);
    ~CampaignInstall();
    CampaignInstall(const CampaignInstall&) = delete;
    CampaignInstall& operator=(const CampaignInstall&) = delete;

private:
    TGame* game_;
    TMap* map_;
    std::unique_ptr<TConnections> connections_;
    int connectionCount_;
    Word curSide_, otherPlayerSide_, gameMode_, pulse_;
    bool isHost_;
};

// A fresh empty folder under the system's temporary folder, removed with
// everything in it on destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Sets the data and work folders of the game files for its lifetime.
class FoldersGuard {
public:
    explicit FoldersGuard(const std::filesystem::path& folder);
    ~FoldersGuard();
    FoldersGuard(const FoldersGuard&) = delete;
    FoldersGuard& operator=(const FoldersGuard&) = delete;

private:
    std::filesystem::path data_, work_;
};

// A whole file's bytes (none when it cannot be read), and a file written
// with exactly these bytes.
std::vector<unsigned char> ReadAll(const std::filesystem::path& file);
void WriteAll(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);
void WriteAll(const std::filesystem::path& file, const void* data, std::size_t size);

// Writes base.ADX, base.AMX and the connection file into `folder`.
bool WriteCampaignFiles(const Campaign& c, const std::filesystem::path& folder,
                        const std::string& base, std::string& error);

// The texts of the play-by-e-mail message log stored for `side`, in the
// order of the log.
std::vector<std::string> StoredTexts(const TGame& game, int side);

}  // namespace talvar::test
