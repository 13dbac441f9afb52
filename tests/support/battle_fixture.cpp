#include "tests/support/battle_fixture.h"

#include "conduct/pbem_battles.h"

#include "engine/records/battle_records.h"
#include "battle/battle_setup.h"
#include "engine/map/hexgeo.h"

namespace talvar::test {

void ClearDivisions(TGame& g) {
    for (int d = 1; d <= 105; ++d) g.Dvn[d] = TDivision{};
    for (int s = 0; s <= 15; ++s) g.BtlList[s] = TBattleList{};
    g.CurBattle = 0;
}

TDivision& PlaceDivision(TGame& g, int d, int side, int corps, Byte arm, int strength, int x, int y) {
    TDivision& dv = g.Dvn[d];
    dv = TDivision{};
    dv.Name.set("Division");
    dv.Active = true;
    dv.InContact = true;
    dv.LX = static_cast<Word>(x);
    dv.LY = static_cast<Word>(y);
    dv.Side = static_cast<Byte>(side);
    dv.Ntn = side == kFrance ? kNationFrench : kNationAustrian;
    dv.Army = static_cast<Byte>(side);
    dv.Crp = static_cast<Byte>(corps);
    dv.TrType = arm;
    dv.StartTotal = dv.Strngth = static_cast<Word>(strength);
    dv.TacticalMorale = 8;
    dv.Quality = kQualityRegular;
    dv.CurStance = kStanceDefend;
    dv.CbtMode = kCbtNotEngaged;
    return dv;
}

void ArriveAt(TDivision& d, int hour, int n, int x, int y) {
    int fromX = x, fromY = y;
    NeighbourOf(fromX, fromY, 4);  // south of the hex
    TLocation& step = d.Playback[n];
    step.x = static_cast<Word>(fromX);
    step.y = static_cast<Word>(fromY);
    step.hour = static_cast<Word>(hour);
    step.dir = 1;  // north, onto the hex
}

TBattleList& OpenBattleSlot(TGame& g, int s, Word kind, int x, int y) {
    TBattleList& b = g.BtlList[s];
    b.btltype = kind;
    b.xx = static_cast<Word>(x);
    b.yy = static_cast<Word>(y);
    return b;
}

TBattleList& SetUpPitchedBattle(TGame& g) {
    CheckCombatPhase();
    CheckForIllegalBattle();
    g.CurBattle = 1;
    TBattleList& b = g.BtlList[1];
    AssignBattleLeaders();
    AssignPitchedData();
    return b;
}

std::vector<int> WalkPBEMBattlePlans(RecordingWindow& win) {
    std::vector<int> planned;
    for (int step = 0; step < 200 && !win.closeRequested; ++step) {
        if (win.TickerEnabled(Ticker::PBEMBattle)) {
            PBEMBattleTickerTimer();
        } else if (win.ToolButtonVisible(ToolButton::PBEMSelectBattleType)) {
            planned.push_back(Game->CurBattle);
            PBEMSelectBattleTypeBtnClick();
        } else {
            break;
        }
    }
    return planned;
}

std::vector<int> ReplayPBEMBattles(RecordingWindow& win) {
    std::vector<int> shown;
    BattlePlaybackBtnClick();
    for (int step = 0; step < 200; ++step) {
        if (win.TickerEnabled(Ticker::PBEMBattlePlayback)) {
            PBEMBattlePlaybackTickerTimer();
        } else if (win.ToolButtonVisible(ToolButton::BattlePlaybackDone)) {
            shown.push_back(Game->CurBattle);
            BattlePlaybackDoneBtnClick();
        } else {
            break;
        }
    }
    return shown;
}

}  // namespace talvar::test
