#include "tests/support/campaign_fixture.h"

#include "engine/map/town_links.h"
#include "engine/map/trace.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/records/gamefiles.h"

namespace talvar::test {

using namespace fx;

std::unique_ptr<TGame> ZeroGame() {
    auto g = std::make_unique<TGame>();
    std::memset(static_cast<void*>(g.get()), 0, sizeof(TGame));
    return g;
}

std::unique_ptr<TMap> ZeroMap() {
    auto m = std::make_unique<TMap>();
    std::memset(static_cast<void*>(m.get()), 0, sizeof(TMap));
    return m;
}

void Neighbour(int x, int y, int dir, int& nx, int& ny) {
    const bool odd = (x % 2) != 0;
    nx = x;
    ny = y;
    switch (dir) {
        case kDirNorth: ny = y - 1; break;
        case kDirNorthEast: nx = x + 1; ny = odd ? y - 1 : y; break;
        case kDirSouthEast: nx = x + 1; ny = odd ? y : y + 1; break;
        case kDirSouth: ny = y + 1; break;
        case kDirSouthWest: nx = x - 1; ny = odd ? y : y + 1; break;
        case kDirNorthWest: nx = x - 1; ny = odd ? y - 1 : y; break;
        default: break;
    }
}

void AddRoad(TMap& map, int x, int y, int dir) {
    int nx, ny;
    Neighbour(x, y, dir, nx, ny);
    TerrainMap& a = map(x, y);
    TerrainMap& b = map(nx, ny);
    a.Road[dir] = 1;
    b.Road[Opposite(dir)] = 1;
    if (a.Road[0] == kRoadNone) a.Road[0] = kRoadHex;
    if (b.Road[0] == kRoadNone) b.Road[0] = kRoadHex;
}

void AddRiver(TMap& map, int x, int y, int dir, Byte kind) {
    int nx, ny;
    Neighbour(x, y, dir, nx, ny);
    // Hexsides 4..6 belong to the neighbour across them, as its side 1..3.
    if (dir <= 3)
        map(x, y).River[dir] = kind;
    else
        map(nx, ny).River[Opposite(dir)] = kind;
    map(x, y).River[0] = 1;
    map(nx, ny).River[0] = 1;
}

void AddBridge(TGame& game, TMap& map, int index, int x, int y, int dir, Word type) {
    int nx, ny;
    Neighbour(x, y, dir, nx, ny);
    TBridge& b = game.Bridges[index];
    b.LX[1] = static_cast<Word>(x);
    b.LY[1] = static_cast<Word>(y);
    b.LX[2] = static_cast<Word>(nx);
    b.LY[2] = static_cast<Word>(ny);
    b.Side[1] = map(x, y).Side;
    b.Side[2] = map(nx, ny).Side;
    b.Dir = static_cast<Word>(dir);
    b.BridgeType = type;
    b.BridgePts = 10;
    b.Damage = 0;
    map(x, y).BridgeNmbr[dir] = static_cast<Word>(index);
    map(nx, ny).BridgeNmbr[Opposite(dir)] = static_cast<Word>(index);
}

namespace {

void SetDate(TDate& d, int year, int month, int day) {
    d.Year = static_cast<Word>(year);
    d.Month = static_cast<Byte>(month);
    d.Day = static_cast<Byte>(day);
}

void BuildMap(TMap& m) {
    for (int x = kStartX; x <= kEndX; ++x)
        for (int y = kStartY; y <= kEndY; ++y) {
            TerrainMap& h = m(x, y);
            h.Active = true;
            h.Terrain = kTerrainClear;
            h.Austrian = x >= kAustrianFromColumn;
            h.Side = static_cast<Byte>(x >= kAustrianFromColumn ? kCoalition : kFrance);
        }
    m(kWoodsX, kWoodsY).Terrain = kTerrainWoods;
    m(kMarshX, kMarshY).Terrain = kTerrainMarsh;
    m(kRoughX, kRoughY).Terrain = kTerrainRough;

    // The road of row 6, west to east: south-east from an odd column and
    // north-east from an even one both keep the row.
    for (int x = 3; x < 12; ++x) AddRoad(m, x, 6, (x % 2) ? kDirSouthEast : kDirNorthEast);
    // The road south from Ulm to Ingolstadt.
    for (int y = 6; y < 10; ++y) AddRoad(m, 6, y, kDirSouth);

    // The major river between columns 8 and 9.
    for (int y = kStartY; y <= kEndY; ++y) {
        AddRiver(m, kRiverWestColumn, y, kDirNorthEast, kRiverMajor);
        if (y < kEndY) AddRiver(m, kRiverWestColumn, y, kDirSouthEast, kRiverMajor);
    }
}

void AddTown(TGame& g, TMap& m, int i, const char* name, int x, int y, int side, int size) {
    TCities& t = g.Cities[i];
    t.Name.set(name);
    t.Active = true;
    t.LX = static_cast<Word>(x);
    t.LY = static_cast<Word>(y);
    t.Side = static_cast<Byte>(side);
    t.ReportedSide = static_cast<Word>(side);
    t.Size = static_cast<Byte>(size);
    t.Territorial = static_cast<Byte>(size);
    t.SplyDice = 2;
    t.Forage = 10;
    m(x, y).Terrain = kTerrainTown;
}

void AddLeader(TGame& g, int i, const char* name, int side, int ntn, int inspire, int combat,
               int admin) {
    TLeaders& l = g.Ldrs[i];
    l.Name.set(name);
    l.Active = true;
    l.Side = static_cast<Byte>(side);
    l.Ntn = static_cast<Word>(ntn);
    l.Inspire = static_cast<Byte>(inspire);
    l.Combat = static_cast<Byte>(combat);
    l.Admin = static_cast<Byte>(admin);
}

void AddArmy(TGame& g, int i, const char* name, int side, int ntn, int leader, int x, int y,
             int comm, int hospital, int enterX, int enterY) {
    TArmy& a = g.ArmyHQ[i];
    const TLeaders& l = g.Ldrs[leader];
    a.Name.set(name);
    a.Active = true;
    a.InComm = true;
    a.Inspire = l.Inspire;
    a.Combat = l.Combat;
    a.Admin = l.Admin;
    a.LX = a.StartX = static_cast<Word>(x);
    a.LY = a.StartY = static_cast<Word>(y);
    a.EnterPtX = static_cast<Word>(enterX);
    a.EnterPtY = static_cast<Word>(enterY);
    a.Leader = static_cast<Byte>(leader);
    a.Side = static_cast<Byte>(side);
    a.Ntn = static_cast<Byte>(ntn);
    a.CommSource = static_cast<Byte>(comm);
    a.HospitalLocn = static_cast<Byte>(hospital);
    a.ReplaceLevel = 2;
    a.Replacements = 5;
}

void AddCorps(TGame& g, int i, const char* id, int army, int leader, int x, int y, int depot,
              int confidence) {
    TCorps& c = g.CrpsHQ[i];
    const TArmy& a = g.ArmyHQ[army];
    const TLeaders& l = g.Ldrs[leader];
    c.ID.set(id);
    c.Active = true;
    c.LX = c.StartX = c.ReportedX = static_cast<Word>(x);
    c.LY = c.StartY = c.ReportedY = static_cast<Word>(y);
    c.Leader = static_cast<Byte>(leader);
    c.Side = a.Side;
    c.Army = static_cast<Byte>(army);
    c.Inspire = l.Inspire;
    c.Combat = l.Combat;
    c.Admin = l.Admin;
    c.Urgency = kUrgencyRegular;
    c.CrpStance = kCrpStanceHold;
    c.TempStance = kCrpStanceHold;
    c.CurDepot = static_cast<Word>(depot);
    c.Ntn = a.Ntn;
    c.CrySupplies = 20;
    c.BreakPt = 30;
    c.Confidence = static_cast<SByte>(confidence);
    c.AvgMorale = 8;
    c.ReportedMorale = 8;
    c.ReportedCrpStance = kCrpStanceHold;
    c.ReportedDepot = static_cast<Word>(depot);
    c.ReceivedOrders = g.Current;
}

void AddDivision(TGame& g, int i, const char* name, const char* id, int corps, int army,
                 Byte trType, int strength, int x, int y) {
    TDivision& d = g.Dvn[i];
    const TArmy& a = g.ArmyHQ[army];
    d.Name.set(name);
    d.ID.set(id);
    d.Active = true;
    d.LX = d.StartX = d.ReportedX = static_cast<Word>(x);
    d.LY = d.StartY = d.ReportedY = static_cast<Word>(y);
    d.Side = a.Side;
    d.Ntn = a.Ntn;
    d.Army = static_cast<Byte>(army);
    d.Crp = d.OrigCrp = static_cast<Byte>(corps);
    d.StartTotal = d.Strngth = d.ReportedStrngth = static_cast<Word>(strength);
    d.TrType = trType;
    d.Urgency = kUrgencyRegular;
    d.TacticalMorale = 8;
    d.ReportedMorale = 8;
    d.Quality = kQualityRegular;
    d.CurStance = kStanceDefend;
    d.TempStance = kStanceDefend;
    d.ReportedStance = kStanceDefend;
    d.CbtMode = kCbtNotEngaged;
    d.Pic = static_cast<Word>(trType);
}

void BuildGame(TGame& g, TMap& m) {
    g.ScenarioName.set("Fixture");
    g.AtWar = true;
    g.StartX = kStartX;
    g.EndX = kEndX;
    g.StartY = kStartY;
    g.EndY = kEndY;
    g.Speed = 4;
    g.TurnNbr = 1;
    g.DayNbr = 1;
    g.ScenarioNbr = 1;
    g.Weather.Conditions = kClear;
    SetDate(g.Start, 1809, 4, 10);
    SetDate(g.Current, 1809, 4, 10);
    SetDate(g.Conclude, 1809, 5, 31);

    g.Sides[kFrance].Control = true;
    g.Sides[kFrance].Fog = kFogMinimal;
    g.Sides[kCoalition].Control = false;
    g.Sides[kCoalition].Fog = kFogMinimal;

    AddTown(g, m, kStrasbourg, "Strasbourg", 3, 6, kFrance, 4);
    AddTown(g, m, kUlm, "Ulm", 6, 6, kFrance, 3);
    AddTown(g, m, kBraunau, "Braunau", 10, 6, kCoalition, 2);
    AddTown(g, m, kLinz, "Linz", 12, 6, kCoalition, 4);
    AddTown(g, m, kIngolstadt, "Ingolstadt", 6, 10, 0, 2);
    g.Cities[kStrasbourg].Spls = 100;
    g.Cities[kLinz].Spls = 100;
    g.Cities[kIngolstadt].Fort = 1;
    m(6, 10).Side = 0;

    AddLeader(g, kNapoleon, "Napoleon", kFrance, kNationFrench, 9, 9, 8);
    AddLeader(g, kDavout, "Davout", kFrance, kNationFrench, 7, 8, 8);
    AddLeader(g, kLannes, "Lannes", kFrance, kNationFrench, 8, 8, 5);
    AddLeader(g, kCharles, "Charles", kCoalition, kNationAustrian, 7, 7, 6);
    AddLeader(g, kHiller, "Hiller", kCoalition, kNationAustrian, 5, 6, 5);
    AddLeader(g, kBellegarde, "Bellegarde", kCoalition, kNationAustrian, 5, 5, 6);

    AddArmy(g, kFrArmy, "Armee d'Allemagne", kFrance, kNationFrench, kNapoleon, 4, 6,
            kStrasbourg, kUlm, kStartX, 6);
    AddArmy(g, kCoArmy, "Hauptarmee", kCoalition, kNationAustrian, kCharles, 11, 6, kLinz,
            kBraunau, kEndX, 6);

    AddCorps(g, kFrCorps1, "III", kFrArmy, kDavout, 5, 6, kStrasbourg, 1);
    AddCorps(g, kFrCorps2, "II", kFrArmy, kLannes, 6, 7, kStrasbourg, 2);
    AddCorps(g, kCoCorps1, "V", kCoArmy, kHiller, 10, 7, kLinz, 0);
    AddCorps(g, kCoCorps2, "I", kCoArmy, kBellegarde, 11, 5, kLinz, -1);

    AddDivision(g, kFrInfantry1, "Friant", "1/III", kFrCorps1, kFrArmy, kTroopInfantry, 12, 5, 6);
    AddDivision(g, kFrInfantry2, "Gudin", "2/III", kFrCorps1, kFrArmy, kTroopInfantry, 11, 5, 6);
    AddDivision(g, kFrCavalry, "Montbrun", "C/III", kFrCorps1, kFrArmy, kTroopCavalry, 6, 5, 6);
    AddDivision(g, kFrArtillery, "Artillery III", "A/III", kFrCorps1, kFrArmy, kTroopArtillery,
                4, 4, 6);
    AddDivision(g, kFrInfantry3, "St Hilaire", "1/II", kFrCorps2, kFrArmy, kTroopInfantry, 10,
                6, 7);
    AddDivision(g, kFrEngineers, "Pontonniers", "E/II", kFrCorps2, kFrArmy, kTroopEngineers, 2,
                6, 7);
    AddDivision(g, kCoInfantry1, "Vincent", "1/V", kCoCorps1, kCoArmy, kTroopInfantry, 11, 10, 7);
    AddDivision(g, kCoCavalry, "Schustekh", "C/V", kCoCorps1, kCoArmy, kTroopCavalry, 5, 10, 7);
    AddDivision(g, kCoArtillery, "Reserve Arty", "A/V", kCoCorps1, kCoArmy, kTroopArtillery, 4,
                10, 7);
    AddDivision(g, kCoInfantry2, "Fresnel", "1/I", kCoCorps2, kCoArmy, kTroopInfantry, 10, 11, 5);
    AddDivision(g, kCoEngineers, "Pioniere", "E/I", kCoCorps2, kCoArmy, kTroopEngineers, 2, 11,
                5);
    AddDivision(g, kCoIndependent, "Jellacic", "Ind", 0, kCoArmy, kTroopInfantry, 8, 12, 7);

    // The road of row 6 crosses the river from (8,6) to (9,6).
    AddBridge(g, m, kBridge, kRiverWestColumn, 6, kDirNorthEast, kBridgeStone);

    g.VPS.MarginalToWin[1] = 20;
    g.VPS.MarginalToWin[2] = -20;
    g.VPS.StrategicToWin[1] = 40;
    g.VPS.StrategicToWin[2] = -40;
    g.VPS.DecisiveToWin[1] = 60;
    g.VPS.DecisiveToWin[2] = -60;
}

void SetConnection(Campaign& c, int i, int a, int b, Word dx) {
    c.connections[i].City1 = static_cast<Word>(a);
    c.connections[i].City2 = static_cast<Word>(b);
    c.connections[i].DX = dx;
}

}  // namespace

Campaign MakeCampaign() {
    Campaign c;
    c.game = ZeroGame();
    c.map = ZeroMap();
    BuildMap(*c.map);
    BuildGame(*c.game, *c.map);
    SetConnection(c, 1, kStrasbourg, kUlm, kConnectDirect);
    SetConnection(c, 2, kUlm, kIngolstadt, kConnectDirect);
    SetConnection(c, 3, kBraunau, kLinz, kConnectDirect);
    SetConnection(c, 4, kStrasbourg, kIngolstadt, kConnectThroughOne);
    c.connectionCount = kConnections;
    return c;
}

CampaignInstall::CampaignInstall(Campaign& c)
    : game_(Game),
      map_(Map),
      connections_(std::make_unique<TConnections>(Connections)),
      connectionCount_(ConnectionCount),
      curSide_(CurSide),
      otherPlayerSide_(OtherPlayerSide),
      gameMode_(GameMode),
      pulse_(Pulse),
      isHost_(IsHost) {
    Game = c.game.get();
    Map = c.map.get();
    Connections = c.connections;
    ConnectionCount = c.connectionCount;
    CurSide = kFrance;
    OtherPlayerSide = 0;
    GameMode = kModeIdle;
    Pulse = 0;
    IsHost = false;
    RebuildTownLinks();
    TraceMapChanged();
}

CampaignInstall::~CampaignInstall() {
    Game = game_;
    Map = map_;
    Connections = *connections_;
    ConnectionCount = connectionCount_;
    CurSide = curSide_;
    OtherPlayerSide = otherPlayerSide_;
    GameMode = gameMode_;
    Pulse = pulse_;
    IsHost = isHost_;
    RebuildTownLinks();
    TraceMapChanged();
}

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("talvar-test-" + std::to_string(::getpid()) + "-" +
                        std::to_string(counter++));
        std::error_code ec;
        if (std::filesystem::create_directory(path_, ec)) break;
        if (ec) std::abort();  // the temporary folder itself is unusable
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // A test may have taken the write bits away; give them back first.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

FoldersGuard::FoldersGuard(const std::filesystem::path& folder)
    : data_(DataFolder()), work_(WorkFolder()) {
    SetDataFolder(folder);
    SetWorkFolder(folder);
}

FoldersGuard::~FoldersGuard() {
    SetDataFolder(data_);
    SetWorkFolder(work_);
}

bool WriteCampaignFiles(const Campaign& c, const std::filesystem::path& folder,
                        const std::string& base, std::string& error) {
    if (!WriteGamePair(folder / base, *c.game, *c.map, error)) return false;
    return WriteConnectionFile(folder / kConnectionFileName, &c.connections[1],
                               c.connectionCount, error);
}

std::vector<unsigned char> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& file, const void* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteAll(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    WriteAll(file, bytes.data(), bytes.size());
}

std::vector<std::string> StoredTexts(const TGame& game, int side) {
    std::vector<std::string> texts;
    for (int m = 1; m <= 100; ++m)
        if (game.MsgList[m].Active && game.MsgList[m].Side == side)
            texts.push_back(game.MsgList[m].MsgPlayback.str());
    return texts;
}

}  // namespace talvar::test
