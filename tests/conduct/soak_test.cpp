// Robustness soak: every shipped scenario is set up through the options
// dialog's choices (solitaire, each side viewing in turn, the fog levels
// spread over the runs) and played for a few days without a window, while
// random but legal orders go each orders phase to corps and divisions of both
// sides through the panels' routines and the dispatch dialog, exactly as a
// player's orders go (objective, retreat town, urgency, stance, rest, march
// to the guns, independent operations, detaching, bridge work for engineers,
// replacing or adding to the orders, or aborting them), and now and then an
// army headquarters is given a new objective. After every day the campaign must still be sound: every
// headquarters and division in play stands on the map, every messenger and
// report names entries inside their tables and a target while it is active,
// the campaign validates (the automatic save loads again) and the date moved
// on by one day.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/records/dice.h"
#include "engine/records/gamefiles.h"
#include "engine/records/globals.h"
#include "conduct/order_entry.h"
#include "engine/day/control.h"
#include "conduct/sequencer.h"
#include "engine/map/sighting.h"
#include "engine/day/startofday.h"
#include "engine/map/stacks.h"
#include "conduct/startup.h"
#include "engine/day/totals.h"
#include "engine/records/validate.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"
#include "tests/support/campaign_fixture.h"
#include "tests/support/computer_games.h"
#include "tests/support/recording_window.h"
#include "tests/support/shipped_scenario.h"

namespace talvar {
namespace {

namespace fs = std::filesystem;

struct SoakRun {
    int scenario;  // the options dialog's choice 1..7
    Word side;     // kSideSolitaireFrance or kSideSolitaireCoalition
    Word frenchFog, coalitionFog;
    std::uint64_t seed;
    int days;
};

std::string RunName(const SoakRun& r) {
    std::ostringstream s;
    s << ScenarioBaseName(r.scenario) << "_side" << r.side << "_fog" << r.frenchFog
      << r.coalitionFog << "_seed" << r.seed;
    return s.str();
}

std::ostream& operator<<(std::ostream& os, const SoakRun& r) { return os << RunName(r); }

// Seven scenarios, both viewing sides, every fog level for each side, and a
// longer run of 1809 on a second seed.
const SoakRun kRuns[] = {
    {1, kSideSolitaireFrance, kFogMinimal, kFogFull, 1001, 4},
    {2, kSideSolitaireCoalition, kFogEnemy, kFogEnemy, 1002, 4},
    {3, kSideSolitaireFrance, kFogFull, kFogMinimal, 1003, 4},
    {4, kSideSolitaireCoalition, kFogMinimal, kFogEnemy, 1004, 4},
    {5, kSideSolitaireFrance, kFogEnemy, kFogFull, 1005, 4},
    {6, kSideSolitaireCoalition, kFogFull, kFogFull, 1006, 4},
    {7, kSideSolitaireFrance, kFogMinimal, kFogMinimal, 1007, 4},
    {1, kSideSolitaireCoalition, kFogFull, kFogEnemy, 2809, 8},
};

std::chrono::sys_days DayOf(const TDate& d) {
    return std::chrono::sys_days(std::chrono::year_month_day(
        std::chrono::year(d.Year), std::chrono::month(d.Month), std::chrono::day(d.Day)));
}

std::string Ymd(const TDate& d) {
    return std::to_string(d.Year) + "-" + std::to_string(d.Month) + "-" + std::to_string(d.Day);
}

class Soak : public ::testing::TestWithParam<SoakRun> {
protected:
    Soak() : campaign_(test::MakeCampaign()), installed_(campaign_) {
        const fs::path data = test::ShippedGameData();
        built_ = fs::exists(data / "1809.ADX");
        if (built_) {
            for (int c = 1; c <= 7; ++c)
                for (const char* ext : {".ADX", ".AMX"}) {
                    const std::string f = std::string(ScenarioBaseName(c)) + ext;
                    fs::copy_file(data / f, work_.path() / f);
                }
            fs::copy_file(data / kConnectionFileName, work_.path() / kConnectionFileName);
        }
        folders_ = std::make_unique<test::FoldersGuard>(work_.path());
        ResetHooks();
        ResetOrderHooks();
        // The game's own routines behind the start-up hooks.
        OrderHooks().DispatchDialog = [this](const DispatchView& v) { return Dispatch(v); };
        OrderHooks().BridgeDialog = [this](bool build) { BridgeDialog(build); };
        // "Indep Ops": a depot of the corps' side, or the army's own supply.
        OrderHooks().ListOfDepots = [this]() -> Word {
            std::vector<Word> depots;
            for (Word t = 1; t <= 52; ++t) {
                const TCities& c = Game->Cities[t];
                if (c.Active && c.Side == Game->CrpsHQ[SelCorps].Side && c.Spls > 0) depots.push_back(t);
            }
            if (depots.empty() || Chance(3)) return 0;
            return depots[static_cast<std::size_t>(Pick(static_cast<int>(depots.size())))];
        };
        HexW = 54;
        HexH = 62;
        ViewCols = 16;
        ViewRows = 8;
    }
    ~Soak() override {
        ResetOrderHooks();
        ResetHooks();
    }

    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(int oneIn) { return Pick(oneIn) == 0; }

    // The player's answer to the dispatch dialog: mostly "Send/Replace",
    // sometimes "Send/Additional", now and then "Abort Orders"; each
    // division of the list checked or not at random.
    DispatchOutcome Dispatch(const DispatchView& v) {
        DispatchOutcome out;
        const int r = Pick(8);
        out.result = r == 0 ? kOrderAborted : r <= 2 ? kOrderAdditional : kOrderReplace;
        for (std::size_t i = 0; i < v.rows.size(); ++i) out.checked.push_back(Pick(4) != 0);
        return out;
    }

    // The player's use of the bridge dialog: the bridged hexsides of the
    // division's pending objective (else its hex) that the order can work
    // on are listed, and a row is taken at random or the dialog cancelled.
    void BridgeDialog(bool build) {
        TDivision& v = Game->Dvn[SelDvn];
        const Word x = v.TempOX != 0 && v.TempOY != 0 ? v.TempOX : v.LX;
        const Word y = v.TempOX != 0 && v.TempOY != 0 ? v.TempOY : v.LY;
        if (!TMap::OnMap(x, y)) return;
        std::vector<Word> rows;
        for (int i = 1; i <= 6; ++i) {
            const Word b = (*Map)(x, y).BridgeNmbr[i];
            if (b == 0) continue;
            const TBridge& br = Game->Bridges[b];
            if (build ? v.TrType == kTroopEngineers && br.Damage != 0 : br.Damage < br.BridgePts)
                rows.push_back(b);
        }
        if (rows.empty() || Chance(4)) return;
        v.TempStance = build ? kStanceBuildBridge : kStanceDemolishBridge;
        v.TempBridge = rows[static_cast<std::size_t>(Pick(static_cast<int>(rows.size())))];
        ++bridgeOrders_;
    }

    // A left click on hex (x, y), the view scrolled so that it is the top
    // left hex.
    void ClickHex(Word x, Word y) {
        ViewX = x;
        ViewY = y;
        const int px = HexW / 2;
        const int py = x % 2 != 0 ? HexH / 2 : HexH - 8;
        CampaignMapMouseDown(false, px, py);
    }

    // A hex of the playing area within `reach` hexes (by column and row) of (x, y).
    void NearbyHex(Word x, Word y, int reach, Word& ox, Word& oy) {
        const int lox = std::max<int>(Game->StartX, x - reach), hix = std::min<int>(Game->EndX, x + reach);
        const int loy = std::max<int>(Game->StartY, y - reach), hiy = std::min<int>(Game->EndY, y + reach);
        ox = static_cast<Word>(lox + Pick(hix - lox + 1));
        oy = static_cast<Word>(loy + Pick(hiy - loy + 1));
    }

    // Any hex of the map, inside the playing area or not: the pick takes it.
    void AnyHex(Word& ox, Word& oy) {
        ox = static_cast<Word>(1 + Pick(76));
        oy = static_cast<Word>(1 + Pick(22));
    }

    // A bank of a bridge of the map, if there is one.
    void BridgeHex(Word& ox, Word& oy) {
        std::vector<Word> bridges;
        for (Word b = 1; b <= 94; ++b)
            if (TMap::OnMap(Game->Bridges[b].LX[1], Game->Bridges[b].LY[1])) bridges.push_back(b);
        if (bridges.empty()) return;
        const TBridge& br = Game->Bridges[bridges[static_cast<std::size_t>(Pick(static_cast<int>(bridges.size())))]];
        const int bank = 1 + Pick(2);
        if (!TMap::OnMap(br.LX[bank], br.LY[bank])) return;
        ox = br.LX[bank];
        oy = br.LY[bank];
    }

    Word RandomTown(Word side) {
        std::vector<Word> towns;
        for (Word t = 1; t <= 52; ++t) {
            const TCities& c = Game->Cities[t];
            if (c.Active && c.LX != 0 && (side == 0 || c.Side == side)) towns.push_back(t);
        }
        return towns.empty() ? 0 : towns[static_cast<std::size_t>(Pick(static_cast<int>(towns.size())))];
    }

    static bool InStack(Word x, Word y, Byte kind, Word index) {
        if (!TMap::OnMap(x, y)) return false;
        const TerrainMap& h = (*Map)(x, y);
        for (int i = 1; i <= h.StackNmbr && i <= kStackMax; ++i)
            if (h.Stack[kStackKindRow][i] == kind && h.Stack[kStackIndexRow][i] == index) return true;
        return false;
    }

    // Selects a formation as the player does: one of the viewing side's own
    // is clicked on the map where its display stack shows it (under full fog
    // corps and divisions are shown where their last report put them) after
    // bringing it to the top of the stack, now and then after a right click
    // has shuffled the stack; any other is picked through the find dialog,
    // which sets the selection directly.
    void Select(Byte kind, Word index, Word x, Word y, Word side) {
        if (ViewingFog() == kFogFull && kind == kStackCorpsHQ) {
            x = Game->CrpsHQ[index].ReportedX;
            y = Game->CrpsHQ[index].ReportedY;
        } else if (ViewingFog() == kFogFull && kind == kStackDivision) {
            x = Game->Dvn[index].ReportedX;
            y = Game->Dvn[index].ReportedY;
        }
        // Never reported, or beyond the 24 entries a stack shows: the player
        // finds it through the find dialog.
        if (!InStack(x, y, kind, index)) side = 0;
        ArmySelected = CorpsSelected = DvnSelected = false;
        PickMode = kPickSelect;
        if (side == CurSide && Chance(2)) {
            if (Chance(4)) {
                ClickHex(x, y);
                CampaignMapMouseDown(true, 0, 0);
            }
            PutUnitOnTopOfStack(x, y, index, kind);
            ClickHex(x, y);
            const bool found = kind == kStackArmyHQ   ? ArmySelected && SelArmy == index
                               : kind == kStackCorpsHQ ? CorpsSelected && SelCorps == index
                                                       : DvnSelected && SelDvn == index;
            EXPECT_TRUE(found) << "kind " << int(kind) << " index " << index << " at " << HexText(x, y);
            if (found) return;
        }
        ArmySelected = CorpsSelected = DvnSelected = false;
        switch (kind) {
            case kStackArmyHQ: SelArmy = index; ArmySelected = true; break;
            case kStackCorpsHQ: SelCorps = index; CorpsSelected = true; break;
            default: SelDvn = index; DvnSelected = true; break;
        }
    }

    // An order to a corps through its panel: objective picked on the map,
    // perhaps a retreat town, urgency, stance, rest and march to the guns,
    // then "Send Orders" and the dispatch dialog.
    void OrderCorps(Word c) {
        const TCorps& k = Game->CrpsHQ[c];
        Select(kStackCorpsHQ, c, k.LX, k.LY, k.Side);
        CHQSetObjBtnClick();
        Word ox = 0, oy = 0;
        NearbyHex(k.LX, k.LY, 8, ox, oy);
        if (Chance(6)) AnyHex(ox, oy);
        ClickHex(ox, oy);
        if (Chance(3)) {
            const Word town = RandomTown(Chance(4) ? 0 : k.Side);
            if (town != 0) {
                CHQSetRetreatBtnClick();
                ClickHex(Game->Cities[town].LX, Game->Cities[town].LY);
            }
        }
        static const Word urgencies[] = {kUrgencyCautious, kUrgencySlow, kUrgencyRegular,
                                         kUrgencyQuick, kUrgencyForced};
        CorpsUrgencyItemClick(urgencies[Pick(5)]);
        CorpsStanceItemClick(static_cast<Word>(kCrpStanceFallBack + Pick(3)));
        if (Chance(5)) CHQRestBtnClick();
        if (Chance(4)) CHQToTheGunsBoxClick();
        if (Chance(8)) SepDepotBtnClick();
        CHQSendOrdersBtnClick();
        ++orders_;
    }

    // An order to a division through its panel.
    void OrderDivision(Word d) {
        const TDivision& v = Game->Dvn[d];
        Select(kStackDivision, d, v.LX, v.LY, v.Side);
        DvnObjBtnClick();
        Word ox = 0, oy = 0;
        NearbyHex(v.LX, v.LY, 6, ox, oy);
        if (Chance(6)) AnyHex(ox, oy);
        // Engineers are often sent to a bridge.
        const bool toBridge = DvnBridgeItemsEnabled() && Chance(2);
        if (toBridge) BridgeHex(ox, oy);
        ClickHex(ox, oy);
        static const Word urgencies[] = {kUrgencyCautious, kUrgencySlow, kUrgencyRegular,
                                         kUrgencyQuick, kUrgencyForced};
        DvnUrgencyItemClick(urgencies[Pick(5)]);
        const int stances = v.TrType == kTroopCavalry ? 4 : 3;
        DvnStanceItemClick(static_cast<Word>(kStanceFallBack + Pick(stances)));
        if (toBridge) DvnBridgeItemClick(Chance(2));
        if (Chance(8)) DvnDetachBtnClick();
        DvnSendOrdersBtnClick();
        ++orders_;
    }

    // A new objective for an army headquarters, picked on the map.
    void OrderArmy(Word a) {
        const TArmy& h = Game->ArmyHQ[a];
        Select(kStackArmyHQ, a, h.LX, h.LY, h.Side);
        AHQSetObjBtnClick();
        Word ox = 0, oy = 0;
        NearbyHex(h.LX, h.LY, 5, ox, oy);
        ClickHex(ox, oy);
        ++orders_;
    }

    // Orders to a few corps and divisions of each side that stand on the map.
    void GiveOrders() {
        for (Word side = 1; side <= 2; ++side) {
            std::vector<Word> corps, dvns, engineers;
            for (Word c = 1; c <= 22; ++c) {
                const TCorps& k = Game->CrpsHQ[c];
                if (k.Active && k.Side == side && k.EntryTurn == 0 && TMap::OnMap(k.LX, k.LY))
                    corps.push_back(c);
            }
            for (Word d = 1; d <= 105; ++d) {
                const TDivision& v = Game->Dvn[d];
                if (v.Active && v.Side == side && v.EntryTurn == 0 && TMap::OnMap(v.LX, v.LY)) {
                    dvns.push_back(d);
                    if (v.TrType == kTroopEngineers) engineers.push_back(d);
                }
            }
            for (Word a = 1; a <= 2; ++a) {
                const TArmy& h = Game->ArmyHQ[a];
                if (h.Active && h.Side == side && h.EntryTurn == 0 && TMap::OnMap(h.LX, h.LY) && Chance(4))
                    OrderArmy(a);
            }
            for (int i = 0; i < 3 && !corps.empty(); ++i)
                OrderCorps(corps[static_cast<std::size_t>(Pick(static_cast<int>(corps.size())))]);
            for (int i = 0; i < 2 && !dvns.empty(); ++i) {
                const std::vector<Word>& from = !engineers.empty() && Chance(3) ? engineers : dvns;
                OrderDivision(from[static_cast<std::size_t>(Pick(static_cast<int>(from.size())))]);
            }
        }
        CorpsSelected = DvnSelected = ArmySelected = false;
        PickMode = kPickSelect;
    }

    // Sets up the run's scenario and plays its days.
    void Play(const SoakRun& run);

    // Everything that must hold after a day; each fault is one line.
    std::vector<std::string> Faults() const {
        std::vector<std::string> f;
        auto add = [&f](const std::string& what) { f.push_back(what); };
        auto onMap = [](Word x, Word y) { return x >= 1 && x <= 76 && y >= 1 && y <= 22; };
        auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
        for (int a = 1; a <= 2; ++a) {
            const TArmy& h = Game->ArmyHQ[a];
            if (h.Active && h.EntryTurn == 0 && !onMap(h.LX, h.LY))
                add("ArmyHQ[" + std::to_string(a) + "] at " + HexText(h.LX, h.LY));
        }
        for (int c = 1; c <= 22; ++c) {
            const TCorps& k = Game->CrpsHQ[c];
            if (k.Active && k.EntryTurn == 0 && !onMap(k.LX, k.LY))
                add("CrpsHQ[" + std::to_string(c) + "] at " + HexText(k.LX, k.LY));
        }
        for (int d = 1; d <= 105; ++d) {
            const TDivision& v = Game->Dvn[d];
            if (v.Active && v.EntryTurn == 0 && !onMap(v.LX, v.LY))
                add("Dvn[" + std::to_string(d) + "] at " + HexText(v.LX, v.LY));
        }
        for (int i = 1; i <= 500; ++i) {
            const TMessenger& m = Game->Messenger[i];
            if (!m.Active) continue;
            const std::string n = "Messenger[" + std::to_string(i) + "]";
            const int targets = (m.ToDvn != 0) + (m.ToCorps != 0) + (m.ToCity != 0);
            if (targets != 1) add(n + " has " + std::to_string(targets) + " targets");
            if (!in(m.ToDvn, 0, 105) || !in(m.ToCorps, 0, 22) || !in(m.ToCity, 0, 52))
                add(n + " target outside its table");
            if (!in(m.Side, 1, 2)) add(n + ".Side = " + std::to_string(m.Side));
            if (!in(m.FromArmy, 0, 2) || !in(m.FromCorps, 0, 22)) add(n + " sender outside its table");
            if (!in(m.RetreatTown, 0, 52)) add(n + ".RetreatTown = " + std::to_string(m.RetreatTown));
            if (!in(m.BridgeNumber, 0, 94)) add(n + ".BridgeNumber = " + std::to_string(m.BridgeNumber));
            for (int j = 1; j <= 12; ++j)
                if (!in(m.Dvns[j], 0, 105)) add(n + ".Dvns[" + std::to_string(j) + "]");
            if (!onMap(m.LX, m.LY)) add(n + " at " + HexText(m.LX, m.LY));
        }
        // A report slot is taken while it names its writer (a corps, an
        // informer town, or for a capture the side now holding the town); a
        // report freed on delivery may stay Active and ride on, delivering
        // nothing, so only its address and hex are checked then.
        auto report = [&](const std::string& n, Word toArmy, Word fromCrp, Word lx, Word ly) {
            if (!in(toArmy, 1, 2)) add(n + ".ToArmy = " + std::to_string(toArmy));
            if (!in(fromCrp, 0, 22)) add(n + ".FromCrp = " + std::to_string(fromCrp));
            if (!onMap(lx, ly)) add(n + " at " + HexText(lx, ly));
        };
        auto name = [](const char* table, int i) { return std::string(table) + "[" + std::to_string(i) + "]"; };
        for (int i = 1; i <= 300; ++i) {
            const TGeneralReports& r = Game->GenReports[i];
            if (!r.Active) continue;
            const std::string n = name("GenReports", i);
            report(n, r.ToArmy, r.FromCrp, r.LX, r.LY);
            for (int j = 1; j <= 12; ++j)
                if (!in(r.Division[j], 0, 105)) add(n + ".Division[" + std::to_string(j) + "]");
        }
        for (int i = 1; i <= 50; ++i) {
            const TBattleReports& r = Game->BtlReports[i];
            if (!r.Active) continue;
            const std::string n = name("BtlReports", i);
            report(n, r.ToArmy, r.FromCrp, r.LX, r.LY);
            if (r.FromCrp == 0) add(n + " from corps 0");
        }
        for (int i = 1; i <= 100; ++i) {
            const TEnemyReports& r = Game->EnemyReports[i];
            if (!r.Active) continue;
            const std::string n = name("EnemyReports", i);
            report(n, r.ToArmy, r.FromCrp, r.LX, r.LY);
            if (!in(r.Sympathizer, 0, 52)) add(n + ".Sympathizer = " + std::to_string(r.Sympathizer));
            if (!in(r.CrpID, 0, 22)) add(n + ".CrpID = " + std::to_string(r.CrpID));
            const bool taken = r.FromCrp != 0 || r.Sympathizer != 0;
            if (taken ? !in(r.EnemyID, 1, 105) : r.EnemyID != 0)
                add(n + ".EnemyID = " + std::to_string(r.EnemyID));
        }
        for (int i = 1; i <= 40; ++i) {
            const TCaptureReports& r = Game->CaptReports[i];
            if (!r.Active) continue;
            const std::string n = name("CaptReports", i);
            report(n, r.ToArmy, r.FromCrp, r.LX, r.LY);
            if (!in(r.NewSide, 1, 2)) add(n + ".NewSide = " + std::to_string(r.NewSide));
            if (!in(r.TargetTown, 1, 52)) add(n + ".TargetTown = " + std::to_string(r.TargetTown));
        }
        std::string error;
        if (!ValidateGame(*Game, error)) add("ValidateGame: " + error);
        if (!ValidateMap(*Map, error)) add("ValidateMap: " + error);
        return f;
    }

    test::Campaign campaign_;
    test::CampaignInstall installed_;
    test::TempFolder work_;
    std::unique_ptr<test::FoldersGuard> folders_;
    test::RecordingWindow window_;
    WindowGuard windowGuard_{window_};
    std::mt19937_64 rng_;
    bool built_ = false;
    int orders_ = 0;
    int bridgeOrders_ = 0;
};

void Soak::Play(const SoakRun& run) {
    orders_ = 0;
    bridgeOrders_ = 0;
    OptionsChoice choice;
    choice.scenario = static_cast<Word>(run.scenario);
    choice.side = run.side;
    choice.frenchFog = run.frenchFog;
    choice.coalitionFog = run.coalitionFog;
    std::string error;
    ASSERT_TRUE(SetUpScenario(choice, error)) << error;
    ASSERT_EQ(CurSide, run.side == kSideSolitaireFrance ? kFrance : kCoalition);
    ASSERT_EQ(Game->Sides[kFrance].Fog, run.frenchFog);
    ASSERT_EQ(Game->Sides[kCoalition].Fog, run.coalitionFog);
    Randomize(run.seed);
    rng_.seed(run.seed);
    ArmySelected = CorpsSelected = DvnSelected = false;
    PickMode = kPickSelect;
    // The main window's creation resumes the game (the orders phase of a
    // solitaire game) and its showing sets up the date, totals, control and
    // display stacks.
    ResumeLoadedGame();
    Hooks().DateShow();
    TroopAndMoraleTotals();
    Hooks().DetermineControl();
    Hooks().SetStackNmbr();
    {
        const std::vector<std::string> start = Faults();
        ASSERT_TRUE(start.empty()) << "as set up: " << start.front();
    }

    int daysRun = 0;
    for (int day = 1; day <= run.days; ++day) {
        if (Game->GameOver) break;
        ASSERT_EQ(GameMode, kModeOrders) << "day " << day;
        const TDate before = Game->Current;
        const Word dayNbr = Game->DayNbr;
        GiveOrders();
        EndOrdersBtnClick();
        ASSERT_GT(RunMovementTicks(), 0) << "day " << day;
        // A day with battles hands over to the combat phase, fought to its end
        // with nobody at the window; it starts the next orders phase.
        if (GameMode == kModeCombat) {
            ASSERT_TRUE(test::FightTheCombatPhase(window_)) << "day " << day;
        }
        window_.calls.clear();
        ++daysRun;

        const std::vector<std::string> faults = Faults();
        for (const std::string& f : faults)
            ADD_FAILURE() << "after day " << day << " (" << Ymd(before) << "): " << f;
        ASSERT_TRUE(faults.empty());
        if (Game->GameOver) break;
        EXPECT_EQ(DayOf(Game->Current), DayOf(before) + std::chrono::days(1))
            << Ymd(before) << " -> " << Ymd(Game->Current);
        EXPECT_EQ(Game->DayNbr, dayNbr + 1);

        // The automatic save written at the end of this day's orders loads again.
        LoadedCampaign saved;
        EXPECT_TRUE(ReadGamePair(WorkFolder() / (std::string(kAutoSaveBase) + ".ADX"), saved, error))
            << "day " << day << ": " << error;

        // Every second day the game is saved and loaded back, and play goes on
        // from the loaded game; the load gives back what was saved.
        if (day % 2 == 0) {
            const fs::path file = WorkFolder() / "Soak.sav";
            // Loading recounts the corps' totals, which the day's supply has
            // changed since the end of day counted them (hungry divisions
            // lose stragglers): count them here as the load will.
            TroopAndMoraleTotals();
            ASSERT_TRUE(SaveGameToFile(file.string(), error)) << "day " << day << ": " << error;
            std::vector<unsigned char> before(sizeof(TGame)), beforeMap(sizeof(TMap));
            std::memcpy(before.data(), Game, sizeof(TGame));
            std::memcpy(beforeMap.data(), Map, sizeof(TMap));
            PrepareForSave(*reinterpret_cast<TGame*>(before.data()));
            ASSERT_TRUE(LoadGameFromFile((WorkFolder() / "Soak.ADX").string(), error))
                << "day " << day << ": " << error;
            EXPECT_EQ(GameMode, kModeOrders);
            EXPECT_EQ(std::memcmp(beforeMap.data(), Map, sizeof(TMap)), 0) << "map, day " << day;
            const unsigned char* now = reinterpret_cast<const unsigned char*>(Game);
            for (std::size_t i = 0; i < sizeof(TGame); ++i)
                if (before[i] != now[i]) {
                    ADD_FAILURE() << "day " << day << ": the loaded game differs at byte " << i;
                    break;
                }
        }
    }
    EXPECT_GT(orders_, 0);
    int riding = 0;
    for (int i = 1; i <= 500; ++i) riding += Game->Messenger[i].Active ? 1 : 0;
    std::printf("%s: %d days to %s, %d orders given (%d bridge works), %d messengers riding\n",
                RunName(run).c_str(), daysRun, Ymd(Game->Current).c_str(), orders_,
                bridgeOrders_, riding);
}

TEST_P(Soak, DaysOfRandomOrdersKeepTheCampaignSound) {
    if (!built_) GTEST_SKIP() << "the game data has not been built";
    Play(GetParam());
}

// A longer soak on demand: TALVAR_SOAK_SEEDS further seeds of every scenario,
// TALVAR_SOAK_DAYS days each (10 by default); skipped when not asked for.
using LongSoak = Soak;

TEST_F(LongSoak, ManySeedsOnDemand) {
    if (!built_) GTEST_SKIP() << "the game data has not been built";
    const char* seeds = std::getenv("TALVAR_SOAK_SEEDS");
    if (!seeds) GTEST_SKIP() << "set TALVAR_SOAK_SEEDS to run";
    const char* days = std::getenv("TALVAR_SOAK_DAYS");
    const int nSeeds = std::atoi(seeds), nDays = days ? std::atoi(days) : 10;
    for (int s = 1; s <= nSeeds; ++s)
        for (int c = 1; c <= 7; ++c) {
            const Word fogs[] = {kFogMinimal, kFogEnemy, kFogFull};
            const SoakRun run{c, s % 2 == 0 ? kSideSolitaireFrance : kSideSolitaireCoalition,
                              fogs[(s + c) % 3], fogs[(s * 2 + c) % 3],
                              static_cast<std::uint64_t>(50000 + s * 10 + c), nDays};
            SCOPED_TRACE(RunName(run));
            Play(run);
            if (HasFailure()) return;
        }
}

INSTANTIATE_TEST_SUITE_P(ShippedScenarios, Soak, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<SoakRun>& i) { return RunName(i.param); });

}  // namespace
}  // namespace talvar
