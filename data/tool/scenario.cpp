/*
 * Turns the data sources into one game file and one map file for each listed scenario, checks each
 * against the campaign's rules and prints a report on it. BuildAllScenarios drives it: for each
 * scenario with a scenario.ini it zeroes a TGame, fills the leaders, then runs the Setup steps in
 * a fixed order. Later steps read what earlier ones wrote: armies check town sides, corps check
 * armies, divisions take side, nation, entry and place from their corps. Check, Report and
 * WritePair then inspect and save the result. Every broken rule stops the run through Fail with a
 * message naming the file, key or record.
 */
#include "scenario.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>

#include "engine/records/gamefiles.h"
#include "engine/records/records_game.h"
#include "engine/day/startofday.h"
#include "engine/records/validate.h"
#include "engine/day/victory.h"
#include "conduct/startup.h"

namespace talvar::datatool {

namespace {

// Formats a hex for messages; for example, column 12 and row 3 give "(12,3)".
std::string HexText(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }


// Accepts only three dash-separated parts. The year must lie in 1700..1900 and the month in 1..12.
// The day's upper bound is DaysInMonth of the month just parsed, so the month is checked before
// the day.
TDate ParseDate(const std::string& text, const std::string& where) {
    const auto p = Split(text, '-');
    if (p.size() != 3) Fail(where + ": \"" + text + "\" is not a date YYYY-MM-DD");
    TDate d{};
    d.Year = static_cast<Word>(ParseInt(p[0], where + " year", 1700, 1900));
    d.Month = static_cast<Byte>(ParseInt(p[1], where + " month", 1, 12));
    d.Day = static_cast<Byte>(ParseInt(p[2], where + " day", 1, DaysInMonth(d.Month)));
    return d;
}

// Day first, no padding: day 5 of month 3 gives "5.3." followed by the year.
std::string NumericDate(const TDate& d) {
    return std::to_string(d.Day) + "." + std::to_string(d.Month) + "." + std::to_string(d.Year);
}

// Days from the start to the conclusion: the number of ends of day the
// scenario runs, each adding the day's victory points.
int ScenarioDays(const TGame& g) {
    // Counts each date from Start up to the first one OnOrAfter reports as reaching Conclude. If
    // that first date is three days after Start, the scenario runs 3 ends of day.
    int n = 0;
    for (TDate d = g.Start; !OnOrAfter(d, g.Conclude); d = NextDate(d)) ++n;
    return n;
}

// The end of day on which a threshold is reached while nothing moves, 0 when
// never (France reaches its level at or above it, the Coalition at or below).
int DaysToThreshold(int start, int drift, int threshold, int side) {
    // The gap and step are signed so that a positive value always means movement toward the side's
    // own threshold: France gains as the score rises, the Coalition as it falls.
    const int gap = side == 1 ? threshold - start : start - threshold;
    const int step = side == 1 ? drift : -drift;
    // Already at or beyond the threshold, so it counts as reached on the first end of day.
    if (gap <= 0) return 1;
    // A drift that is zero or runs away from the threshold never gets there.
    if (step <= 0) return 0;
    // Rounds up. Example: start 0, drift 7, France threshold 20 gives gap 20 and step 7, so
    // (20+6)/7 = 3 days. For the Coalition, drift -7 and threshold -20 give the same 3.
    return (gap + step - 1) / step;
}

// Reads "France,Coalition" from one key. Both values share the bounds lo..hi, and a message names
// the side of any value outside them.
std::pair<int, int> ParsePair(const IniFile& ini, const std::string& key, int lo, int hi) {
    const auto p = Split(ini.Get(key), ',');
    if (p.size() != 2) Fail(ini.Where(key) + ": expected two values, France first");
    return {ParseInt(p[0], ini.Where(key) + " (France)", lo, hi), ParseInt(p[1], ini.Where(key) + " (Coalition)", lo, hi)};
}

// One leaders.csv row after checking: the name as written (utf8), its Latin-1 form for the game
// file, and the side, nation and ratings.
struct Leader {
    std::string utf8;
    std::string name;
    int side = 0, nation = 0, inspire = 0, combat = 0, admin = 0;
};

// Keeps only the rows of the given campaign. A leader's position in the result plus one is the
// leader number that Ldrs, army and corps records use.
std::vector<Leader> ReadLeaders(const World& w, const std::string& campaign) {
    const CsvTable t = ReadCsv(w.dataDir / "leaders.csv");
    std::vector<Leader> out;
    for (const auto& row : t.rows) {
        if (t.Get(row, "campaign") != campaign) continue;
        const std::string where = t.Where(row) + " Ldrs[" + std::to_string(out.size() + 1) + "]";
        Leader l;
        l.utf8 = t.Get(row, "name");
        // The length limit applies to the Latin-1 bytes, not to the UTF-8 text.
        l.name = ToLatin1(l.utf8, where + ".Name");
        if (l.name.empty() || l.name.size() > 19) Fail(where + ".Name: 1 to 19 characters");
        l.side = ParseInt(t.Get(row, "side"), where + ".Side", 1, 2);
        l.nation = ParseInt(t.Get(row, "nation"), where + ".Ntn", 2, 5);
        l.inspire = ParseInt(t.Get(row, "inspire"), where + ".Inspire", 0, 10);
        l.combat = ParseInt(t.Get(row, "combat"), where + ".Combat", 0, 10);
        l.admin = ParseInt(t.Get(row, "admin"), where + ".Admin", 0, 10);
        // Duplicates are found by the name as written, so two spellings of one person would both
        // pass.
        for (const auto& o : out)
            if (o.utf8 == l.utf8) Fail(where + ".Name: " + l.utf8 + " listed twice");
        out.push_back(l);
    }
    // A campaign needs 1 to 34 leaders, which fills Ldrs[1..34] at most.
    if (out.empty()) Fail("leaders.csv: no leaders of campaign " + campaign);
    if (out.size() > 34) Fail("leaders.csv: campaign " + campaign + " has more than 34 leaders");
    return out;
}

// Icon numbers: positions in the French, Austrian and Russian image lists.
int IconNumber(const std::string& icon, int side, int nation, const std::string& where) {
    // Each map gives an icon's position in one image list. Side 1 always uses the French list
    // whatever the nation. Side 2 uses the Russian list for nation 5 and the Austrian list
    // otherwise.
    static const std::map<std::string, int> french = {
        {"army", 0}, {"corps", 1}, {"art", 5}, {"ally", 6}, {"inf", 7}, {"gd", 8},
        {"lcav", 9}, {"hcav", 10}, {"gdcav", 11}, {"eng", 13}};
    static const std::map<std::string, int> austrian = {
        {"army", 0}, {"corps", 1}, {"art", 5}, {"land", 6}, {"line", 7}, {"gren", 8},
        {"lcav", 9}, {"hcav", 10}, {"pont", 11}, {"eng", 12}};
    static const std::map<std::string, int> russian = {
        {"corps", 0}, {"art", 4}, {"inf", 5}, {"cav", 6}};
    const auto& list = side == 1 ? french : nation == 5 ? russian : austrian;
    const auto it = list.find(icon);
    if (it == list.end())
        Fail(where + ".Pic: icon \"" + icon + "\" is not in the " +
             (side == 1 ? "French" : nation == 5 ? "Russian" : "Austrian") + " list");
    return it->second;
}

// Any icon not named here, such as a guard or line icon, counts as infantry.
Byte TroopType(const std::string& icon) {
    if (icon == "lcav" || icon == "hcav" || icon == "gdcav" || icon == "cav") return kTroopCavalry;
    if (icon == "art") return kTroopArtillery;
    if (icon == "eng" || icon == "pont") return kTroopEngineers;
    return kTroopInfantry;
}

// Entry turn 0 means on the map at the start, 1..210 means it arrives later, and kEntryRemoved
// marks an empty slot.
bool EntryCodeValid(int e) { return e == 0 || (e >= 1 && e <= 210) || e == kEntryRemoved; }

// Each byte of 0x80 or above becomes two UTF-8 bytes, its top two bits after 0xC0 and its low six
// after 0x80. Example: 0xE9 gives 0xC3 0xA9. Bytes below 0x80 are copied as they are.
std::string Utf8FromLatin1(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A town changing hands on a day of the historical course (data/course.csv).
struct Capture {
    // The course is applied on this date, before that day's score is added.
    TDate date;
    int town = 0;
    // 1 when the taker column is "F", 2 when it is "A".
    int side = 0;
};

// Everything one scenario build shares between the Setup steps, Check and Report. The game and map
// are owned here. Course points into the list BuildAllScenarios owns.
struct Scenario {
    std::string base;
    int number = 0;
    int choice = 0;  // the options dialog's number
    const std::vector<Capture>* course = nullptr;
    fs::path dir;
    std::unique_ptr<TGame> game;
    std::unique_ptr<TMap> map;
    // The starting control grid, one string per row, 'F', 'A' or '.' per hex.
    std::vector<std::string> control;
    std::vector<Leader> leaders;
    // Filled by SetupCorps and read by Check and Report, which call at() on it for any corps that
    // has divisions.
    std::map<int, std::string> corpsName;  // slot -> "III Davout"
};

// Returns the 1-based leader number by matching the name as written.
int LeaderIndex(const Scenario& s, const std::string& utf8, const std::string& where) {
    for (std::size_t i = 0; i < s.leaders.size(); ++i)
        if (s.leaders[i].utf8 == utf8) return static_cast<int>(i + 1);
    Fail(where + ": \"" + utf8 + "\" is no leader of this campaign in leaders.csv");
}

int TownIndex(const World& w, const std::string& utf8, const std::string& where) {
    const Town* t = w.TownByName(utf8);
    if (!t) Fail(where + ": \"" + utf8 + "\" is no town of towns.csv");
    return t->index;
}

// Takes 1-based map coordinates and indexes the control grid at [y-1][x-1]. Returns 1 for 'F', 2
// for 'A' and 0 for anything else.
int ControlAt(const Scenario& s, int x, int y) {
    const char c = s.control[y - 1][x - 1];
    return c == 'F' ? 1 : c == 'A' ? 2 : 0;
}

void SetupMapAndTowns(const World& w, Scenario& s, const IniFile& ini) {
    // Starts from a copy of the world map, so each scenario can set hex sides without touching the
    // world map shared by all scenarios.
    s.map = std::make_unique<TMap>(*w.map);
    // A variant may share the starting control of another scenario.
    const fs::path controlFile =
        (ini.Has("control") ? s.dir.parent_path() / ini.Get("control") : s.dir) / "control.txt";
    // A named control file has to exist. A scenario's own control.txt is optional.
    if (ini.Has("control") && !fs::exists(controlFile)) Fail(ini.Where("control") + ": no " + controlFile.string());
    if (fs::exists(controlFile)) {
        // Only 'F', 'A' and '.' are accepted.
        s.control = ReadGrid(controlFile, kMapColumns, kMapRows, "FA.");
    } else {
        // Without a grid of its own each side holds its own territory.
        s.control.assign(kMapRows, std::string(kMapColumns, 'F'));
        // Example: a hex marked 'A' in the territory grid starts held by side 2. Every other hex,
        // including '.', starts held by side 1.
        for (int y = 1; y <= kMapRows; ++y)
            for (int x = 1; x <= kMapColumns; ++x)
                if (w.territory[y - 1][x - 1] == 'A') s.control[y - 1][x - 1] = 'A';
    }
    TMap& m = *s.map;
    for (int x = 1; x <= kMapColumns; ++x)
        for (int y = 1; y <= kMapRows; ++y) m(x, y).Side = static_cast<Byte>(ControlAt(s, x, y));
    TGame& g = *s.game;
    // Cities is indexed by the town's index, 1..52, while w.towns holds them at [index-1].
    for (const auto& t : w.towns) {
        TCities& c = g.Cities[t.index];
        c.Name.set(t.name);
        c.Active = true;
        c.InBavaria = t.bavaria;
        c.LX = static_cast<Word>(t.hex.x);
        c.LY = static_cast<Word>(t.hex.y);
        c.Side = static_cast<Byte>(ControlAt(s, t.hex.x, t.hex.y));
        // Every town must stand on a hex that one side holds. A '.' under a town stops the build.
        if (c.Side == 0)
            Fail(s.base + "/control.txt: the hex " + HexText(t.hex.x, t.hex.y) + " of Cities[" +
                 std::to_string(t.index) + "] " + t.utf8 + " has no side");
        c.Size = static_cast<Byte>(t.size);
        // Every scenario counts a town at its value in towns.csv.
        const std::string value = "value." + t.utf8;
        // Only supply levels may be set per scenario, through "supplies.<town>". A "value.<town>"
        // key is refused outright, so towns keep the value they have in towns.csv.
        if (ini.Has(value))
            Fail(ini.Where(value) + ": a town counts its value of towns.csv in every scenario");
        c.Territorial = static_cast<Byte>(t.value);
        const std::string key = "supplies." + t.utf8;
        c.Spls = static_cast<Word>(ini.Has(key) ? ParseInt(ini.Get(key), ini.Where(key), 0, kMaxDepotSupplies)
                                                 : t.supplies);
        c.SplyDice = static_cast<Word>(t.dice);
        c.Forage = static_cast<Word>(t.forage);
        c.Fort = static_cast<Word>(t.fort);
        // The reported side and supplies start out equal to the true ones.
        c.ReportedSide = c.Side;
        c.ReportedSpls = c.Spls;
    }
}

// Copies every world bridge into Bridges[1..n] in world order, so bridge numbers match
// bridges.csv. Each bank's side is taken from the control grid.
void SetupBridges(const World& w, Scenario& s, const IniFile& ini) {
    TGame& g = *s.game;
    std::vector<int> wrecked;
    // Lists town names, each of which must have at least one major bridge with a bank on the
    // town's hex.
    if (ini.Has("bridges.destroyed"))
        for (const auto& name : Split(ini.Get("bridges.destroyed"), ','))
            wrecked.push_back(TownIndex(w, name, ini.Where("bridges.destroyed")));
    std::vector<bool> used(wrecked.size(), false);
    for (std::size_t i = 0; i < w.bridges.size(); ++i) {
        const Bridge& b = w.bridges[i];
        TBridge& r = g.Bridges[static_cast<long>(i + 1)];
        r.LX[1] = static_cast<Word>(b.bank1.x);
        r.LY[1] = static_cast<Word>(b.bank1.y);
        r.LX[2] = static_cast<Word>(b.bank2.x);
        r.LY[2] = static_cast<Word>(b.bank2.y);
        r.Side[1] = static_cast<Word>(ControlAt(s, b.bank1.x, b.bank1.y));
        r.Side[2] = static_cast<Word>(ControlAt(s, b.bank2.x, b.bank2.y));
        r.Dir = static_cast<Word>(b.dir);
        r.BridgeType = static_cast<Word>(b.type);
        r.BridgePts = static_cast<Word>(b.points);
        // Every major bridge touching a listed town is wrecked. A town listed twice just marks the
        // same bridges again.
        for (std::size_t k = 0; k < wrecked.size(); ++k) {
            const Town& t = w.towns[wrecked[k] - 1];
            if (b.major && (t.hex == b.bank1 || t.hex == b.bank2)) {
                // Damage equal to the bridge's points marks it as destroyed.
                r.Damage = r.BridgePts;  // destroyed
                used[k] = true;
            }
        }
    }
    // Fails on the first listed town that matched no major bridge.
    for (std::size_t k = 0; k < wrecked.size(); ++k)
        if (!used[k])
            Fail(ini.Where("bridges.destroyed") + ": no bridge over the Talvar at " + w.towns[wrecked[k] - 1].utf8);
}

// What SetupDivisions needs from each corps row: slot, side, entry turn, nation, starting hex and
// ID.
struct CorpsInfo {
    int slot = 0, side = 0, entry = 0, nation = 0;
    Hex at;
    std::string id;
};

// Must run after SetupMapAndTowns, since it checks city sides. Both armies are always set up from
// "army1.*" and "army2.*" keys.
void SetupArmies(const World& w, Scenario& s, const IniFile& ini) {
    TGame& g = *s.game;
    for (int a = 1; a <= 2; ++a) {
        const std::string p = "army" + std::to_string(a) + ".";
        const std::string rec = "ArmyHQ[" + std::to_string(a) + "]";
        TArmy& army = g.ArmyHQ[a];
        const std::string name = ToLatin1(ini.Get(p + "name"), ini.Where(p + "name"));
        if (name.empty() || name.size() > 17) Fail(ini.Where(p + "name") + " " + rec + ".Name: 1 to 17 characters");
        army.Name.set(name);
        army.Active = true;
        army.InComm = true;
        army.Side = static_cast<Byte>(a);
        const int l = LeaderIndex(s, ini.Get(p + "leader"), ini.Where(p + "leader") + " " + rec + ".Leader");
        const Leader& ld = s.leaders[l - 1];
        // The army's leader must serve the army's side: army 1 is France and army 2 the Coalition.
        if (ld.side != a) Fail(ini.Where(p + "leader") + " " + rec + ".Leader: " + ld.utf8 + " serves the other side");
        army.Leader = static_cast<Byte>(l);
        army.Ntn = static_cast<Byte>(ld.nation);
        army.Inspire = static_cast<Byte>(ld.inspire);
        army.Combat = static_cast<Byte>(ld.combat);
        army.Admin = static_cast<Byte>(ld.admin);
        const Hex at = w.Place(ini.Get(p + "at"), ini.Where(p + "at") + " " + rec + ".LX");
        army.LX = static_cast<Word>(at.x);
        army.LY = static_cast<Word>(at.y);
        const Hex entry = w.Place(ini.Get(p + "entry"), ini.Where(p + "entry") + " " + rec + ".EnterPtX");
        army.EnterPtX = static_cast<Word>(entry.x);
        army.EnterPtY = static_cast<Word>(entry.y);
        // Only the entry hex has to be held by the army's side. The army's own hex is not checked
        // here; Check tests it against territory before the war.
        if (ControlAt(s, entry.x, entry.y) != a)
            Fail(ini.Where(p + "entry") + " " + rec + ".EnterPtX/EnterPtY " + HexText(entry.x, entry.y) +
                 ": the entry hex must be held by the army's own side");
        const int comm = TownIndex(w, ini.Get(p + "comm"), ini.Where(p + "comm") + " " + rec + ".CommSource");
        const int hosp = TownIndex(w, ini.Get(p + "hospital"), ini.Where(p + "hospital") + " " + rec + ".HospitalLocn");
        // The communications source and hospital towns must both be held by the army's own side at
        // the opening.
        if (g.Cities[comm].Side != a)
            Fail(ini.Where(p + "comm") + " " + rec + ".CommSource: " + w.towns[comm - 1].utf8 + " is not held by side " +
                 std::to_string(a));
        if (g.Cities[hosp].Side != a)
            Fail(ini.Where(p + "hospital") + " " + rec + ".HospitalLocn: " + w.towns[hosp - 1].utf8 +
                 " is not held by side " + std::to_string(a));
        army.CommSource = static_cast<Byte>(comm);
        army.HospitalLocn = static_cast<Byte>(hosp);
        // Makes the hospital town's hospital count at least 1 and keeps any higher value.
        g.Cities[hosp].Hospital = std::max<Word>(1, g.Cities[hosp].Hospital);
        // Defaults: replacement level 2 in the range 0..3, and no replacements.
        army.ReplaceLevel = static_cast<Word>(ParseInt(ini.GetOr(p + "replace", "2"), ini.Where(p + "replace"), 0, 3));
        army.Replacements =
            static_cast<Word>(ParseInt(ini.GetOr(p + "replacements", "0"), ini.Where(p + "replacements"), 0, 500));
        // A nation-5 leader's army takes its icon with nation 3. The army icon is looked up in the
        // list that nation selects.
        army.Pic = static_cast<Word>(IconNumber("army", a, ld.nation == 5 ? 3 : ld.nation, rec));
    }
}

// Needs SetupArmies first, because each corps checks that its side's army exists. Returns one
// CorpsInfo per row in file order for SetupDivisions.
std::vector<CorpsInfo> SetupCorps(const World& w, Scenario& s, const IniFile& ini) {
    TGame& g = *s.game;
    const CsvTable t = ReadCsv(s.dir / "corps.csv");
    std::vector<CorpsInfo> corps;
    // Indexed by leader number, 1..n, so slot 0 is never used. It stops one leader from leading
    // two corps.
    std::vector<bool> leaderUsed(s.leaders.size() + 1, false);
    for (const auto& row : t.rows) {
        const std::string where0 = t.Where(row);
        const int slot = ParseInt(t.Get(row, "slot"), where0 + " slot", 1, 22);
        const std::string rec = where0 + " CrpsHQ[" + std::to_string(slot) + "]";
        for (const auto& c : corps)
            if (c.slot == slot) Fail(rec + ": slot used twice");
        TCorps& c = g.CrpsHQ[slot];
        CorpsInfo info;
        info.slot = slot;
        info.id = ToLatin1(t.Get(row, "id"), rec + ".ID");
        if (info.id.empty() || info.id.size() > 4) Fail(rec + ".ID: 1 to 4 characters");
        c.ID.set(info.id);
        const int l = LeaderIndex(s, t.Get(row, "leader"), rec + ".Leader");
        if (leaderUsed[l]) Fail(rec + ".Leader: " + s.leaders[l - 1].utf8 + " already leads a corps");
        leaderUsed[l] = true;
        const Leader& ld = s.leaders[l - 1];
        info.side = ParseInt(t.Get(row, "side"), rec + ".Side", 1, 2);
        if (ld.side != info.side) Fail(rec + ".Leader: " + ld.utf8 + " serves the other side");
        info.nation = ParseInt(t.Get(row, "nation"), rec + ".Ntn", 2, 5);
        // ParseInt allows 2..5, but a corps may be only 2, 3 or 5.
        if (info.nation != 2 && info.nation != 3 && info.nation != 5) Fail(rec + ".Ntn: 2, 3 or 5");
        info.entry = ParseInt(t.Get(row, "entry"), rec + ".EntryTurn", 0, 210);
        info.at = w.Place(t.Get(row, "at"), rec + ".LX");
        c.LX = static_cast<Word>(info.at.x);
        c.LY = static_cast<Word>(info.at.y);
        c.Leader = static_cast<Byte>(l);
        c.Side = static_cast<Byte>(info.side);
        c.Army = static_cast<Byte>(info.side);
        c.Inspire = static_cast<Byte>(ld.inspire);
        c.Combat = static_cast<Byte>(ld.combat);
        c.Admin = static_cast<Byte>(ld.admin);
        c.Urgency = kUrgencyRegular;
        c.CrpStance = static_cast<Byte>(ParseInt(t.Get(row, "stance"), rec + ".CrpStance", 1, 3));
        c.EntryTurn = static_cast<Byte>(info.entry);
        // A corps with entry 0 is active at the start. Any other value keeps it inactive until its
        // turn.
        c.Active = info.entry == 0;
        c.Ntn = static_cast<Word>(info.nation);
        c.CrySupplies = static_cast<Word>(ParseInt(t.Get(row, "supplies"), rec + ".CrySupplies", 0, 65000));
        c.BreakPt = static_cast<Word>(ParseInt(t.Get(row, "breakpt"), rec + ".BreakPt", 2, 60));
        c.Confidence = static_cast<SByte>(ParseInt(t.Get(row, "confidence"), rec + ".Confidence", -3, 3));
        c.AvgMorale = 0;
        c.Pic = static_cast<Word>(IconNumber("corps", info.side, info.nation, rec));
        if (g.ArmyHQ[info.side].Side != info.side) Fail(rec + ".Army: no army of side " + std::to_string(info.side));
        s.corpsName[slot] = info.id + " " + ld.utf8;
        corps.push_back(info);
        // Records which corps slot the leader commands.
        g.Ldrs[l].Assigned = static_cast<Word>(slot);
    }
    if (ini.Has("army1.attach") || ini.Has("army2.attach"))
        for (int a = 1; a <= 2; ++a) {
            const std::string key = "army" + std::to_string(a) + ".attach";
            if (!ini.Has(key)) continue;
            bool found = false;
            // Compares the army's attach ID with each corps' Latin-1 ID on the army's own side. If
            // several match, the last one found is used.
            for (const auto& c : corps)
                if (c.id == ToLatin1(ini.Get(key), ini.Where(key)) && c.side == a) {
                    g.ArmyHQ[a].AttachHQ = static_cast<Word>(c.slot);
                    found = true;
                }
            if (!found) Fail(ini.Where(key) + " ArmyHQ[" + std::to_string(a) + "].AttachHQ: no such corps of the side");
        }
    // Every slot that no row filled still has side 0 from the zeroed game, and is marked removed.
    for (int i = 1; i <= 22; ++i) {
        TCorps& c = g.CrpsHQ[i];
        if (c.Side == 0) {
            c.Active = false;
            c.EntryTurn = kEntryRemoved;
        }
    }
    return corps;
}

// Needs the corps list from SetupCorps. A corps number in a division row has to name a corps in
// that list.
void SetupDivisions(const World& w, Scenario& s, const IniFile& ini, const std::vector<CorpsInfo>& corps) {
    TGame& g = *s.game;
    // A variant takes the divisions of the scenario named by "oob" and adds
    // those of its own divisions.csv, if it has one.
    std::vector<fs::path> files;
    // The base scenario's file is read first. Both files share one set of used slots, so a variant
    // cannot reuse a slot the base already fills.
    if (ini.Has("oob")) files.push_back(s.dir.parent_path() / ini.Get("oob") / "divisions.csv");
    if (fs::exists(s.dir / "divisions.csv")) files.push_back(s.dir / "divisions.csv");
    if (files.empty()) Fail(s.base + ": no divisions.csv and no oob = <scenario>");
    // Sized 106 so that slots 1..105 can be indexed directly.
    std::vector<bool> used(106, false);
    for (const auto& file : files) {
    const CsvTable t = ReadCsv(file);
    for (const auto& row : t.rows) {
        const std::string where0 = t.Where(row);
        const int slot = ParseInt(t.Get(row, "slot"), where0 + " slot", 1, 105);
        const std::string rec = where0 + " Dvn[" + std::to_string(slot) + "]";
        if (used[slot]) Fail(rec + ": slot used twice");
        used[slot] = true;
        TDivision& d = g.Dvn[slot];
        const std::string name = ToLatin1(t.Get(row, "name"), rec + ".Name");
        if (name.empty() || name.size() > 15) Fail(rec + ".Name: 1 to 15 characters");
        d.Name.set(name);
        const std::string id = ToLatin1(t.Get(row, "id"), rec + ".ID");
        if (id.size() > 4) Fail(rec + ".ID: at most 4 characters");
        d.ID.set(id);
        const int crp = ParseInt(t.Get(row, "corps"), rec + ".Crp", 0, 22);
        const CorpsInfo* ci = nullptr;
        for (const auto& c : corps)
            if (c.slot == crp) ci = &c;
        if (crp != 0 && !ci) Fail(rec + ".Crp = " + std::to_string(crp) + ": no such corps in corps.csv");
        // A division in a corps takes the corps' side and ignores any side column. An independent
        // division must give its side.
        const int side = ci ? ci->side : ParseInt(t.Get(row, "side"), rec + ".Side", 1, 2);
        // An empty nation column takes the corps' nation. An independent division without a nation
        // gets 0 and fails the next check.
        const int nation =
            t.Get(row, "nation").empty() ? (ci ? ci->nation : 0) : ParseInt(t.Get(row, "nation"), rec + ".Ntn", 2, 5);
        if (nation != 2 && nation != 3 && nation != 5) Fail(rec + ".Ntn: 2, 3 or 5");
        const std::string icon = t.Get(row, "icon");
        d.Side = static_cast<Byte>(side);
        d.Ntn = static_cast<Word>(nation);
        d.Army = static_cast<Byte>(side);
        d.Crp = static_cast<Byte>(crp);
        d.OrigCrp = static_cast<Byte>(crp);
        d.Strngth = static_cast<Word>(ParseInt(t.Get(row, "strength"), rec + ".Strngth", 4, 25));
        d.StartTotal = d.Strngth;
        d.TrType = TroopType(icon);
        d.Pic = static_cast<Word>(IconNumber(icon, side, nation, rec));
        d.Quality = static_cast<Byte>(ParseInt(t.Get(row, "quality"), rec + ".Quality", 0, 4));
        d.TacticalMorale = static_cast<Byte>(ParseInt(t.Get(row, "morale"), rec + ".TacticalMorale", 1, 12));
        d.Urgency = kUrgencyRegular;
        d.CurStance = kStanceDefend;
        d.CbtMode = kCbtNotEngaged;
        int entry = 0;
        const std::string entryText = t.Get(row, "entry");
        if (!entryText.empty()) entry = ParseInt(entryText, rec + ".EntryTurn", 0, 210);
        // Under a corps that arrives later, an empty entry column inherits the corps' turn. An
        // explicit 0 is refused, because the division would be on the map before its corps.
        if (ci && ci->entry != 0) {
            if (!entryText.empty() && entry == 0)
                Fail(rec + ".EntryTurn = 0: its corps " + ci->id + " has not arrived (EntryTurn " +
                     std::to_string(ci->entry) + ")");
            if (entryText.empty()) entry = ci->entry;
        }
        d.EntryTurn = static_cast<Byte>(entry);
        d.Active = entry == 0;
        Hex at{0, 0};
        // The place comes from the "at" column, else from the corps' hex. An independent division
        // with no place may only arrive later, and stays at (0,0) until then.
        if (!t.Get(row, "at").empty())
            at = w.Place(t.Get(row, "at"), rec + ".LX");
        else if (ci)
            at = ci->at;
        else if (entry == 0)
            Fail(rec + ".LX: an independent division on the map needs a place");
        d.LX = static_cast<Word>(at.x);
        d.LY = static_cast<Word>(at.y);
    }
    }
    // Slots no file filled are emptied and marked removed.
    for (int i = 1; i <= 105; ++i) {
        TDivision& d = g.Dvn[i];
        if (!used[i]) {
            d.Side = 0;
            d.Active = false;
            d.EntryTurn = kEntryRemoved;
        }
    }
    // A corps on the map needs a division on the map.
    for (const auto& c : corps) {
        // Counts only the divisions placed in the files, not slots left over from the zeroed game.
        int n = 0;
        for (int i = 1; i <= 105; ++i)
            if (used[i] && g.Dvn[i].Crp == c.slot) ++n;
        if (n == 0) Fail(s.base + "/corps.csv CrpsHQ[" + std::to_string(c.slot) + "] " + c.id + ": no divisions");
    }
}

// At the start the army headquarters knows its own corps and divisions as
// they are: the pictures a side plays with under full fog start true.
void SetupReportedPictures(Scenario& s) {
    TGame& g = *s.game;
    // Divisions copy their true position, morale, stance and losses into the reported fields.
    for (int i = 1; i <= 105; ++i) {
        TDivision& d = g.Dvn[i];
        if (d.Side == 0) continue;
        d.ReportedX = d.LX;
        d.ReportedY = d.LY;
        d.ReportedMorale = d.TacticalMorale;
        d.ReportedStance = d.CurStance;
        d.ReportedFatigue = d.Fatigue;
        d.ReportedStrngth = d.Strngth;
        d.ReportedStragglers = d.Stragglers;
        d.ReportedWounded = d.Wounded;
        d.ReportedDaysWOSPls = d.DaysWOSpls;
    }
    for (int c = 1; c <= 22; ++c) {
        TCorps& k = g.CrpsHQ[c];
        if (k.Side == 0) continue;
        int inf = 0, cav = 0, guns = 0, morale = 0, n = 0;
        // Sums the strength of each troop type for the corps' own divisions. Engineers count
        // toward morale but add to none of the three totals.
        for (int i = 1; i <= 105; ++i) {
            const TDivision& d = g.Dvn[i];
            if (d.Side == 0 || d.Crp != c) continue;
            if (d.TrType == kTroopInfantry) inf += d.Strngth;
            else if (d.TrType == kTroopCavalry) cav += d.Strngth;
            else if (d.TrType == kTroopArtillery) guns += d.Strngth;
            morale += d.TacticalMorale;
            ++n;
        }
        k.ReportedX = k.LX;
        k.ReportedY = k.LY;
        // Integer average: divisions of morale 7 and 8 give 7. A corps without divisions reports
        // 0.
        k.ReportedMorale = static_cast<Word>(n ? morale / n : 0);
        k.ReportedCrpStance = k.CrpStance;
        k.ReportedSpls = k.CrySupplies;
        k.ReportedCommandStress = k.CommandStress;
        k.ReportedInfantry = static_cast<Word>(inf);
        k.ReportedCavalry = static_cast<Word>(cav);
        k.ReportedGuns = static_cast<Word>(guns);
        k.ReportedFatigue = 0;
        k.ReportedOrderToGuns = k.OrderToGuns;
    }
}

// Sets the header, the dates, the weather, fog and confidence per side, and the victory
// thresholds. The map always spans all columns and rows.
void SetupHeader(Scenario& s, const IniFile& ini) {
    TGame& g = *s.game;
    g.ScenarioName.set(s.base);
    g.StartX = 1;
    g.StartY = 1;
    g.EndX = kMapColumns;
    g.EndY = kMapRows;
    // Speed defaults to 4 and may be 0..8.
    g.Speed = static_cast<Word>(ParseInt(ini.GetOr("speed", "4"), ini.Where("speed"), 0, 8));
    g.ScenarioNbr = static_cast<Word>(s.number);
    g.AtWar = ParseBool(ini.Get("at_war"), ini.Where("at_war"));
    g.Start = ParseDate(ini.Get("start"), ini.Where("start"));
    g.Current = g.Start;
    g.Conclude = ParseDate(ini.Get("conclude"), ini.Where("conclude"));
    // Turns a date into one number, year*10000 + month*100 + day, so comparing two numbers
    // compares the two dates.
    auto key = [](const TDate& d) { return d.Year * 10000 + d.Month * 100 + d.Day; };
    if (key(g.Conclude) <= key(g.Start)) Fail(ini.Where("conclude") + ": Conclude must come after Start");
    const std::string weather = ini.GetOr("weather", "clear");
    // Any other word maps to 0, and the next line rejects it.
    g.Weather.Conditions = weather == "clear" ? kClear : weather == "rain" ? kRain : weather == "snow" ? kSnow : 0;
    if (g.Weather.Conditions == 0) Fail(ini.Where("weather") + ": clear, rain or snow");
    const auto fog = ParsePair(ini, "fog", 1, 3);
    const auto conf = ParsePair(ini, "confidence", -3, 3);
    // Side 1 starts as the controlled side and side 2 does not.
    g.Sides[1].Control = true;
    g.Sides[2].Control = false;
    g.Sides[1].Fog = static_cast<Word>(fog.first);
    g.Sides[2].Fog = static_cast<Word>(fog.second);
    g.Sides[1].Confidence = static_cast<SByte>(conf.first);
    g.Sides[2].Confidence = static_cast<SByte>(conf.second);
    // Every scenario starts even; the towns count against the opening.
    if (ini.Has("vp")) Fail(ini.Where("vp") + ": every scenario starts at 0");
    g.VPS.Current = 0;
    const auto marginal = ParsePair(ini, "marginal", -5000, 5000);
    const auto strategic = ParsePair(ini, "strategic", -5000, 5000);
    const auto decisive = ParsePair(ini, "decisive", -5000, 5000);
    g.VPS.MarginalToWin[1] = marginal.first;
    g.VPS.MarginalToWin[2] = marginal.second;
    g.VPS.StrategicToWin[1] = strategic.first;
    g.VPS.StrategicToWin[2] = strategic.second;
    g.VPS.DecisiveToWin[1] = decisive.first;
    g.VPS.DecisiveToWin[2] = decisive.second;
    // France's levels must rise and the Coalition's fall. Example: France 100/200/300 (marginal,
    // strategic, decisive) and the Coalition -100/-200/-300 pass.
    if (!(decisive.first > strategic.first && strategic.first > marginal.first &&
          marginal.second > strategic.second && strategic.second > decisive.second))
        Fail(ini.Where("decisive") +
             ": thresholds must run decisive > strategic > marginal for France and the reverse for the Coalition");
    // A level may lie on either side of 0 where the forces are lopsided, but
    // France's marginal level lies above the Coalition's: between them the
    // campaign is in doubt.
    if (marginal.first <= marginal.second)
        Fail(ini.Where("marginal") + ": France's marginal threshold must lie above the Coalition's");
}

// Compares year, month and day only.
bool SameDay(const TDate& a, const TDate& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

// Checks one game, as built or extended, with the confidence drift alone moving the score. Which
// is added to the messages to tell the two apart.
void CheckStandingStill(const Scenario& s, const TGame& g, const std::string& which) {
    const int days = ScenarioDays(g), drift = static_cast<int>(DailyVictoryDrift(g));
    const int end = g.VPS.Current + days * drift;
    for (int side = 1; side <= 2; ++side) {
        const std::string who = side == 1 ? "France" : "the Coalition";
        // Counts the days the drift needs to reach the side's decisive level. Reaching it on any
        // day up to the last fails.
        const int n = DaysToThreshold(g.VPS.Current, drift, g.VPS.DecisiveToWin[side], side);
        if (n != 0 && n <= days)
            Fail(s.base + "/scenario.ini decisive" + which + ": with nothing moving, " + who +
                 " reaches its decisive threshold after " + std::to_string(n) + " of " + std::to_string(days) +
                 " days (" + std::to_string(drift) + " a day)");
        // The score moves one way, so the first and the last day bound it.
        const int first = g.VPS.Current + drift;
        // Example: start 0, drift -3 over 10 days gives first -3 and end -30, so the range is
        // -30..-3. A Coalition marginal level of -20 lies inside it and fails. A French marginal
        // level of 50 is above -3 and passes.
        const int lo = std::min(first, end), hi = std::max(first, end);
        const bool passed = side == 1 ? hi >= g.VPS.MarginalToWin[1] : g.VPS.MarginalToWin[2] >= lo;
        if (passed)
            Fail(s.base + "/scenario.ini marginal" + which + ": with nothing moving, the score runs from " +
                 std::to_string(first) + " to " + std::to_string(end) + " over " + std::to_string(days) +
                 " days (" + std::to_string(drift) + " a day), past " + who + "'s marginal threshold");
    }
}

// Without course.csv the list is empty, and ReportCourse then has no captures to apply.
std::vector<Capture> ReadCourse(const World& w) {
    std::vector<Capture> course;
    const fs::path file = w.dataDir / "course.csv";
    if (!fs::exists(file)) return course;
    const CsvTable t = ReadCsv(file);
    for (const CsvRow& row : t.rows) {
        Capture c;
        c.date = ParseDate(t.Get(row, "date"), t.Where(row) + " date");
        c.town = TownIndex(w, t.Get(row, "town"), t.Where(row) + " town");
        // The taker must be "F" or "A" after trimming.
        const std::string taker = Trim(t.Get(row, "taker"));
        c.side = taker == "F" ? 1 : taker == "A" ? 2 : 0;
        if (c.side == 0) Fail(t.Where(row) + " taker: F or A");
        course.push_back(c);
    }
    return course;
}

// The level France's score reaches (1..3), 0 below its marginal level.
int FrenchLevel(const TGame& g, int score) {
    // Example: with thresholds 100/200/300, a score of 250 gives 2 and a score of 99 gives 0.
    return score >= g.VPS.DecisiveToWin[1] ? 3 : score >= g.VPS.StrategicToWin[1] ? 2
         : score >= g.VPS.MarginalToWin[1] ? 1 : 0;
}

// Plays the historical course as standing still is played: the opening's
// confidence every day and each town from the end of the day it changed
// hands. France's decisive level ends the scenario unless the Coalition
// still holds Vienna in a campaign that turns on it.
void ReportCourse(const Scenario& s, std::ostream& out) {
    // Only runs when a course list was given. Works on a copy of the game, so the town sides it
    // changes never reach the saved game.
    if (!s.course) return;
    auto g = std::make_unique<TGame>(*s.game);
    const int days = ScenarioDays(*g);
    static const char* const kLevels[] = {"marginal", "strategic", "decisive"};
    TDate reached[4] = {};
    int score = g->VPS.Current, captures = 0, best = 0, played = 0;
    TDate d = g->Start;
    // The scenario is flagged as turning on Vienna only when its conclusion date equals one of the
    // two dates written here.
    const bool vienna = (g->Conclude.Year == 1809 && g->Conclude.Month == 7 && g->Conclude.Day == 14) ||
                        (g->Conclude.Year == 1805 && g->Conclude.Month == 12 && g->Conclude.Day == 5);
    for (int i = 0; i < days; ++i, d = NextDate(d)) {
        for (const Capture& c : *s.course)
            if (SameDay(c.date, d) && g->Cities[c.town].Side != c.side) {
                g->Cities[c.town].Side = static_cast<Byte>(c.side);
                ++captures;
            }
        // The day's drift is computed after the day's captures, so a town counts from the end of
        // the day it was taken.
        score += static_cast<int>(DailyVictoryDrift(*g));
        played = i + 1;
        const int level = FrenchLevel(*g, score);
        // When the score jumps several levels in one day, each newly reached level gets that same
        // date.
        for (int k = best + 1; k <= level; ++k) reached[k] = d;
        best = std::max(best, level);
        // Town 47 is the one this check reads. Holding it for side 2 in a Vienna scenario keeps
        // the game running past the decisive level.
        if (level == 3 && !(vienna && g->Cities[47].Side == 2)) break;
    }
    out << "  historical course: " << captures << " towns taken, score " << score << " after " << played
        << " days (" << (best ? kLevels[best - 1] : "in doubt") << " for France)";
    for (int k = 1; k <= best; ++k) out << (k == 1 ? "; " : ", ") << kLevels[k - 1] << " on " << NumericDate(reached[k]);
    if (best == 3) out << ", which ends it";
    out << "\n";
}

// Checks the built scenario: entry codes, hexes before the war against territory and control,
// divisions ahead of their corps, and standing still for both the scenario and its extended
// campaign.
void Check(const World& w, Scenario& s) {
    const TGame& g = *s.game;
    const TMap& m = *s.map;
    // Before the war each side stands in its own territory.
    auto inOwn = [&](int side, int x, int y) {
        // The map's Austrian flag marks the Coalition's territory. Any hex without it counts as
        // French.
        return side == 2 ? static_cast<bool>(m(x, y).Austrian) : !m(x, y).Austrian;
    };
    for (int i = 1; i <= 22; ++i) {
        const TCorps& c = g.CrpsHQ[i];
        if (c.Side == 0) continue;
        if (!EntryCodeValid(c.EntryTurn)) Fail(s.base + " CrpsHQ[" + std::to_string(i) + "].EntryTurn: bad code");
        if (!g.AtWar && c.Active && !inOwn(c.Side, c.LX, c.LY))
            Fail(s.base + " CrpsHQ[" + std::to_string(i) + "] " + s.corpsName[i] + " at " + HexText(c.LX, c.LY) +
                 ": before the war a corps stands in its own territory");
        // An active corps must stand on a hex its own side holds, at war or not.
        if (c.Active && ControlAt(s, c.LX, c.LY) != c.Side)
            Fail(s.base + " CrpsHQ[" + std::to_string(i) + "] " + s.corpsName[i] + " at " + HexText(c.LX, c.LY) +
                 ": stands on a hex its side does not control");
    }
    for (int i = 1; i <= 105; ++i) {
        const TDivision& d = g.Dvn[i];
        if (d.Side == 0) continue;
        const std::string rec = s.base + " Dvn[" + std::to_string(i) + "] " + d.Name.str();
        if (!g.AtWar && d.Active && !inOwn(d.Side, d.LX, d.LY))
            Fail(rec + " at " + HexText(d.LX, d.LY) + ": before the war a division stands in its own territory");
        if (d.Active && ControlAt(s, d.LX, d.LY) != d.Side)
            Fail(rec + " at " + HexText(d.LX, d.LY) + ": stands on a hex its side does not control");
        // A division may not be on the map while its corps still has to arrive.
        if (d.Crp && g.CrpsHQ[d.Crp].EntryTurn != 0 && d.EntryTurn == 0)
            Fail(rec + ".EntryTurn: 0 while its corps has not arrived");
    }
    // Standing still decides nothing, in the scenario as shipped and in the
    // extended campaign: while nothing moves, the towns add nothing and the
    // confidence of the opening carries the score to no decisive level on any
    // day (which would end the game) and past no marginal level on any day.
    CheckStandingStill(s, g, "");
    // Choice 0 has no extended campaign. The extended check runs only when the extension actually
    // moves the conclusion date.
    if (s.choice != 0) {
        auto extended = std::make_unique<TGame>(g);
        ApplyExtendedCampaign(*extended, s.choice);
        if (!SameDay(extended->Conclude, g.Conclude)) CheckStandingStill(s, *extended, " (extended campaign)");
    }
    for (int a = 1; a <= 2; ++a) {
        const TArmy& army = g.ArmyHQ[a];
        if (!g.AtWar && !inOwn(a, army.LX, army.LY))
            Fail(s.base + " ArmyHQ[" + std::to_string(a) + "]: before the war the army stands in its own territory");
    }
    (void)w;
}

// Prints a human-readable summary: the strength of each side per corps, the most valuable towns
// held, the thresholds, the standing-still score and the historical course.
void Report(const Scenario& s, std::ostream& out) {
    const TGame& g = *s.game;
    out << "Scenario " << s.base << " (number " << s.number << "), " << int(g.Start.Day) << "." << int(g.Start.Month) << "."
        << g.Start.Year << " to " << int(g.Conclude.Day) << "." << int(g.Conclude.Month) << "." << g.Conclude.Year
        << (g.AtWar ? ", at war" : ", not at war") << "\n";
    for (int side = 1; side <= 2; ++side) {
        int now = 0, later = 0;
        std::map<int, int> perCorps;
        int independent = 0;
        for (int i = 1; i <= 105; ++i) {
            const TDivision& d = g.Dvn[i];
            if (d.Side != side) continue;
            (d.EntryTurn == 0 ? now : later) += d.Strngth;
            if (d.Crp)
                perCorps[d.Crp] += d.Strngth;
            else
                independent += d.Strngth;
        }
        out << "  " << (side == 1 ? "France   " : "Coalition") << ": " << (now + later) * 500 << " men ("
            << now * 500 << " on the map, " << later * 500 << " to come)\n";
        for (const auto& [c, sp] : perCorps) {
            out << "    " << std::left << std::setw(24) << s.corpsName.at(c) << std::right << std::setw(7) << sp * 500
                << " men";
            const int e = g.CrpsHQ[c].EntryTurn;
            // Only corps that arrive later show their entry turn.
            if (e) out << "  (arrives: EntryTurn " << e << ")";
            out << "\n";
        }
        if (independent) out << "    independent divisions  " << std::setw(7) << independent * 500 << " men\n";
    }
    const int t = static_cast<int>(TownVictoryBalance(g));
    // The towns worth most that each side holds at the opening.
    for (int side = 1; side <= 2; ++side) {
        std::vector<int> held;
        for (int i = 1; i <= 52; ++i)
            if (g.Cities[i].Side == side) held.push_back(i);
        // Stable sort keeps towns of equal value in index order. Only the first four are printed.
        std::stable_sort(held.begin(), held.end(),
                         [&](int a, int b) { return g.Cities[a].Territorial > g.Cities[b].Territorial; });
        out << "  worth most of " << (side == 1 ? "France's" : "the Coalition's") << " towns:";
        for (std::size_t k = 0; k < held.size() && k < 4; ++k)
            out << (k ? ", " : " ") << Utf8FromLatin1(g.Cities[held[k]].Name.str()) << " "
                << int(g.Cities[held[k]].Territorial);
        out << "\n";
    }
    out << "  towns: opening balance " << t << " (counted against); thresholds France "
        << g.VPS.MarginalToWin[1] << "/" << g.VPS.StrategicToWin[1] << "/" << g.VPS.DecisiveToWin[1] << ", Coalition "
        << g.VPS.MarginalToWin[2] << "/" << g.VPS.StrategicToWin[2] << "/" << g.VPS.DecisiveToWin[2] << "\n";
    // Start 0 with drift +4 over 30 days gives "+4 a day" and 120 at the conclusion.
    const int drift = static_cast<int>(DailyVictoryDrift(g)), days = ScenarioDays(g);
    out << "  standing still: start " << g.VPS.Current << ", " << (drift >= 0 ? "+" : "") << drift
        << " a day with confidence, " << g.VPS.Current + days * drift << " after " << days << " days on "
        << NumericDate(g.Conclude) << "\n";
    static const char* const kLevels[] = {"marginal", "strategic", "decisive"};
    for (int side = 1; side <= 2; ++side) {
        const int levels[] = {side == 1 ? g.VPS.MarginalToWin[1] : g.VPS.MarginalToWin[2],
                              side == 1 ? g.VPS.StrategicToWin[1] : g.VPS.StrategicToWin[2],
                              side == 1 ? g.VPS.DecisiveToWin[1] : g.VPS.DecisiveToWin[2]};
        out << "    " << (side == 1 ? "France   " : "Coalition") << " reaches";
        for (int k = 0; k < 3; ++k) {
            // Converts the day count into a date by stepping from Start n times. Days past the
            // scenario's length are still printed, marked as after the end.
            const int n = DaysToThreshold(g.VPS.Current, drift, levels[k], side);
            out << (k ? ", " : " ") << kLevels[k] << " " << levels[k] << " ";
            if (n == 0) {
                out << "never";
                continue;
            }
            TDate d = g.Start;
            for (int i = 0; i < n; ++i) d = NextDate(d);
            out << "on " << NumericDate(d) << (n > days ? " (after the end)" : "");
        }
        out << "\n";
    }
    ReportCourse(s, out);
}

// The pair goes through the game's own checks and writer, so the files are
// exactly what the game's strict loader accepts.
void WritePair(const fs::path& out, const Scenario& s) {
    // Both files must pass the game's validators before anything is written. The pair goes under
    // the scenario's base name in the output directory.
    std::string error;
    if (!ValidateGame(*s.game, error)) Fail(s.base + ".ADX: the game's own check refuses it: " + error);
    if (!ValidateMap(*s.map, error)) Fail(s.base + ".AMX: the game's own check refuses it: " + error);
    if (!WriteGamePair(out / s.base, *s.game, *s.map, error)) Fail(error);
}

}  // namespace

// Writes to a ".tmp" file and renames it into place, so a run that fails leaves an existing file
// as it was.
void WriteImage(const fs::path& file, const void* data, std::size_t size) {
    const fs::path tmp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so all bytes are written by then.
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        if (!o) Fail(tmp.string() + ": cannot be written");
        o.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!o) Fail(tmp.string() + ": write failed");
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) Fail(file.string() + ": " + ec.message());
}

// Prints two text lines per map row, odd columns on the first and even columns on the second,
// which matches even columns sitting half a step lower.
void DumpMap(const World& w, std::ostream& out) {
    const TMap& m = *w.map;
    // Two characters per hex: terrain (or town initial) and a river/road mark.
    for (int y = 1; y <= kMapRows; ++y) {
        for (int half = 0; half < 2; ++half) {
            for (int x = 1; x <= kMapColumns; ++x) {
                // On the first line even columns print blanks, and on the second odd columns do.
                if ((x % 2 == 0) != (half == 1)) {
                    out << "  ";
                    continue;
                }
                const TerrainMap& h = m(x, y);
                const int t = w.TownAt(x, y);
                // A town shows the first byte of its Latin-1 name. Any other hex shows the
                // character the terrain value indexes in the string.
                char a = t ? w.towns[t - 1].name[0] : "~.bwmrTX"[h.Terrain];
                // Only hexside 0 is shown: '=' for river value 2 and '-' for value 1. A road there
                // replaces the mark with '#' over a river, '+' for road value 2 and ':' otherwise.
                char b = h.River[0] == 2 ? '=' : h.River[0] == 1 ? '-' : ' ';
                if (h.Road[0]) b = h.River[0] ? '#' : (h.Road[0] == 2 ? '+' : ':');
                out << a << b;
            }
            out << "\n";
        }
    }
}

// Writes the connection file from the links with 0 in the third field of each record, then
// bridges.csv and towns.csv, each through WriteImage.
void WriteWorldFiles(const World& w, const fs::path& out) {
    std::vector<TConnect> recs;
    for (const auto& l : w.links)
        recs.push_back({static_cast<Word>(l.a), static_cast<Word>(l.b), 0, static_cast<Word>(l.dx)});
    std::string error;
    if (!WriteConnectionFile(out / kConnectionFileName, recs.data(), static_cast<int>(recs.size()), error))
        Fail(error);
    std::ostringstream list;
    list << "# Bridges of the campaign map, numbered as in every scenario.\n"
         << "# number,bank1 col,bank1 row,bank2 col,bank2 row,dir,type,points,river\n";
    for (std::size_t i = 0; i < w.bridges.size(); ++i) {
        const Bridge& b = w.bridges[i];
        list << i + 1 << "," << b.bank1.x << "," << b.bank1.y << "," << b.bank2.x << "," << b.bank2.y << "," << b.dir
             << "," << (b.type == kBridgeStone ? "stone" : "wooden") << "," << b.points << ","
             << (b.major ? "major" : "minor") << "\n";
    }
    const std::string text = list.str();
    WriteImage(out / "bridges.csv", text.data(), text.size());
    std::ostringstream towns;
    towns << "# Towns of the campaign map and their hexes.\n# index,name,col,row,territory\n";
    for (const auto& t : w.towns)
        towns << t.index << "," << t.utf8 << "," << t.hex.x << "," << t.hex.y << ","
              << (w.territory[t.hex.y - 1][t.hex.x - 1] == 'A' ? "Coalition" : "France") << "\n";
    const std::string townText = towns.str();
    WriteImage(out / "towns.csv", townText.data(), townText.size());
}

// Skips any listed scenario whose directory has no scenario.ini. Records each built scenario's
// town sides in owners under its base name.
void BuildAllScenarios(const World& w, const fs::path& out, std::ostream& report, TownOwners& owners) {
    report << "Map: " << w.bridges.size() << " bridges, " << w.links.size() << " town links\n";
    const std::vector<Capture> course = ReadCourse(w);
    for (const auto& sn : kScenarios) {
        Scenario s;
        s.base = sn.base;
        s.number = sn.number;
        // The choice number is the scenario's position in kScenarios plus one. Skipped scenarios
        // still use up their number.
        s.choice = static_cast<int>(&sn - kScenarios) + 1;
        s.course = &course;
        s.dir = w.dataDir / "scenarios" / sn.base;
        if (!fs::exists(s.dir / "scenario.ini")) continue;
        const IniFile ini = ReadIni(s.dir / "scenario.ini");
        s.game = std::make_unique<TGame>();
        // Zeroes the whole game, so every slot no Setup step fills has side 0 and counts as empty.
        std::memset(static_cast<void*>(s.game.get()), 0, sizeof(TGame));
        s.leaders = ReadLeaders(w, ini.Get("leaders"));
        TGame& g = *s.game;
        for (std::size_t i = 0; i < s.leaders.size(); ++i) {
            // Leaders go to Ldrs[1..n] in leaders.csv order, matching the numbers LeaderIndex
            // returns.
            TLeaders& l = g.Ldrs[static_cast<long>(i + 1)];
            const Leader& src = s.leaders[i];
            l.Name.set(src.name);
            l.Active = true;
            l.Side = static_cast<Byte>(src.side);
            l.Ntn = static_cast<Word>(src.nation);
            l.Inspire = static_cast<Byte>(src.inspire);
            l.Combat = static_cast<Byte>(src.combat);
            l.Admin = static_cast<Byte>(src.admin);
        }
        // The order matters. The header comes before towns; town sides come before
        // KeepOpeningTownBalance, bridges and armies; armies before corps; and corps before
        // divisions and the reported pictures.
        SetupHeader(s, ini);
        SetupMapAndTowns(w, s, ini);
        KeepOpeningTownBalance(g);
        SetupBridges(w, s, ini);
        SetupArmies(w, s, ini);
        const auto corps = SetupCorps(w, s, ini);
        SetupDivisions(w, s, ini, corps);
        SetupReportedPictures(s);
        Check(w, s);
        Report(s, report);
        WritePair(out, s);
        std::array<int, 53>& side = owners[s.base];
        // Index 0 stays 0, and indices 1..52 hold each town's side at the opening.
        side.fill(0);
        for (int t = 1; t <= 52; ++t) side[static_cast<std::size_t>(t)] = g.Cities[t].Side;
    }
}

}  // namespace talvar::datatool
