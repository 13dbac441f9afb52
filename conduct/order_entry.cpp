/*
 * Handles the player's order entry on the campaign map. Mouse clicks pick hexes and select
 * formations, panel buttons write pending Temp orders, and send buttons load a messenger and show
 * the orders in a dispatch dialog. Every window or dialog is reached through a replaceable hook
 * table whose defaults do nothing, so the logic runs without a real interface. The selection
 * globals (SelX/SelY, SelCorps, SelDvn, SelArmy), PickMode and ShowRoute link the steps: FindInHex
 * selects a formation first, and a pick mode set by a button is used up by the next left click.
 * The panel builders turn campaign state into display text and use the Reported fields under full
 * fog.
 */
#include "conduct/order_entry.h"

#include "engine/day/victory.h"
#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "engine/command/messengers.h"
#include "engine/map/route_services.h"
#include "conduct/sequencer.h"
#include "engine/map/stacks.h"
#include "engine/map/trace.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"

namespace talvar {

// Outcome of the latest dispatch review: each review first sets it to kOrderAborted, and
// CloseDispatch overwrites it from the dialog's answer.
Word OrderResult = 0;
// Messenger slot taken by the latest LoadMessenger call; TakeMessenger gives 0 when no slot is
// free.
Word CurMessenger = 0;

namespace {

// Every hook gets a callable that does nothing or returns a default-constructed result, so calls
// through OrderHooks never hit an empty std::function, except for the two pickers named below,
// which callers test before use.
OrderEntryHooks StandIns() {
    OrderEntryHooks h;
    h.ArmyOrdersDialog = [] {};
    h.CorpsOrdersDialog = [] {};
    h.BrigadeOrdersDialog = [] {};
    h.CityDisplay = [] {};
    h.SupplyDisplay = [](Word) {};
    h.ShowLocation = [](const std::string&) {};
    h.ShowTerrain = [](const std::string&) {};
    h.SetMapCursor = [](int) {};
    h.DispatchDialog = [](const DispatchView&) { return DispatchOutcome{}; };
    h.CallFindFormation = [](Word, Word) { return FindChoice{}; };
    // No stand-in for the two pickers whose answer 0 is itself an order
    // (detach the army headquarters, end independent operations): without
    // their dialog the buttons change nothing.
    h.ViewCorps = [] {};
    h.DvnTransferDialogue = [](Word) {};
    h.IntelligenceReport = [] {};
    h.SituationReport = [] {};
    h.CallViewSupply = [](Word) {};
    h.CallSetUpLOC = [] {};
    h.CallSetUpHospital = [] {};
    h.CallBurnDepot = [] {};
    h.BridgeDialog = [](bool) {};
    return h;
}

// The live hook table: callers replace entries through OrderHooks() and restore the defaults with
// ResetOrderHooks().
OrderEntryHooks g_hooks = StandIns();

// Shorthand for the main window; it assumes Window() returns a non-null pointer.
TalvarWindow& W() { return *Window(); }

// Paints and then pumps pending messages, so further clicks can be delivered in the middle of a
// caller; OrdersOpen and the DayStepRunning checks exist for those clicks.
void Repaint() {
    W().FormPaint();
    W().ProcessMessages();
}


// CurBattle from 1 to 15 counts as a battle in progress, and map clicks are then ignored; any
// other value counts as none.
bool InBattle() { return Game->CurBattle >= 1 && Game->CurBattle <= 15; }

// The route of a formation, copied into the route buffer for drawing.
void CopyRoute(const Table<Byte, 1, 100>& route) {
    // Copies all 100 entries, 1-based, including steps past the end of the route.
    for (int i = 1; i <= 100; ++i) RouteSteps[i].Dir = route[i];
}

// Inclusive bounds of the playing area, which the map may extend beyond.
bool InsidePlayingArea(Word x, Word y) {
    return x >= Game->StartX && x <= Game->EndX && y >= Game->StartY && y <= Game->EndY;
}

// The objective of the selected formation: the picked hex, the route traced
// to it for drawing, and the prompt.
void PickObjective(Word x, Word y) {
    // The division test comes first in effect: selecting a division does not clear CorpsSelected,
    // so a corps objective is written only when no division is selected.
    if (CorpsSelected && !DvnSelected) {
        if (!ValidCorps(SelCorps)) return;
        TCorps& k = Game->CrpsHQ[SelCorps];
        k.TempOX = x;
        k.TempOY = y;
        RouteFromX = k.LX;
        RouteFromY = k.LY;
        TraceManeuver(RouteFromX, RouteFromY, x, y, k.Side);
    } else if (DvnSelected) {
        if (!ValidDivision(SelDvn)) return;
        TDivision& v = Game->Dvn[SelDvn];
        v.TempOX = x;
        v.TempOY = y;
        RouteFromX = v.LX;
        RouteFromY = v.LY;
        TraceManeuver(RouteFromX, RouteFromY, x, y, v.Side);
    } else if (ArmySelected) {
        if (!ValidArmy(SelArmy)) return;
        TArmy& a = Game->ArmyHQ[SelArmy];
        a.OX = x;
        a.OY = y;
        RouteFromX = a.LX;
        RouteFromY = a.LY;
        TraceManeuver(RouteFromX, RouteFromY, x, y, a.Side);
        ShowRoute = true;
        PickMode = kPickSelect;
        Repaint();
        W().SetMessageText("Objective set");
        return;
    } else {
        return;
    }
    // The corps and division branches do not repaint; CampaignMapMouseDown repaints after this
    // returns.
    ShowRoute = true;
    PickMode = kPickSelect;
    W().SetMessageText("Objective set");
}

// Scans towns 1 to 52 for one standing on the clicked hex; if several share it, the highest index
// wins.
void PickRetreatTown(Word x, Word y) {
    if (!CorpsSelected || !ValidCorps(SelCorps)) return;
    Word town = 0;
    for (Word t = 1; t <= 52; ++t)
        if (Game->Cities[t].LX == x && Game->Cities[t].LY == y) town = t;
    // A miss keeps PickMode at kPickRetreatTown, so the next left click tries again.
    if (town == 0) {
        W().SetMessageText("Not a valid Retreat hex");
        return;
    }
    Game->CrpsHQ[SelCorps].TempRetreat = town;
    W().SetMessageText("Retreat point set");
    PickMode = kPickSelect;
}

// Order entry changes the campaign only in the orders phase and never while
// a step of the day runs (a click let through by a repaint's message pump).
bool OrdersOpen() { return Game && GameMode == kModeOrders && !DayStepRunning(); }

// After a send button: the panels switch off, the map shows no route and
// the status line no longer speaks of the order just handled.
void AfterSending() {
    ShowRoute = false;
    PickMode = kPickSelect;
    W().SetMessageText("");
    W().SetDisplayPanel(kPanelNone);
    W().DisplayButtonsOn();
    Repaint();
}

// For an invalid army, returns false and leaves x and y untouched.
bool ArmyPosition(Word army, Word& x, Word& y) {
    if (!ValidArmy(army)) return false;
    x = Game->ArmyHQ[army].LX;
    y = Game->ArmyHQ[army].LY;
    return true;
}

// Zero urgency gives an empty line in the dialog; urgency 3 gives "Urgency 3".
std::string UrgencyText(Byte urgency) {
    return urgency != 0 ? "Urgency " + NumToStr(urgency) : std::string();
}

}  // namespace

OrderEntryHooks& OrderHooks() { return g_hooks; }
void ResetOrderHooks() { g_hooks = StandIns(); }

// --- Words -------------------------------------------------------------------

const char* MoraleWord(int m) {
    if (m < 0 || m > 12) return nullptr;
    if (m == 0) return "Shattered";
    if (m <= 3) return "Wavering";
    if (m <= 6) return "Brittle";
    if (m <= 9) return "Steady";
    return "Confident";
}

// 0–4 Fresh, 5–9 Tired, 10–100 Exhausted; nullptr outside 0 to 100.
const char* FatigueWord(int f) {
    if (f < 0 || f > 100) return nullptr;
    if (f < 5) return "Fresh";
    if (f <= 9) return "Tired";
    return "Exhausted";
}

const char* QualityWord(int q) {
    static const char* const words[] = {"Irreg", "Green", "Regular", "Veteran", "Elite"};
    return q >= 0 && q <= 4 ? words[q] : nullptr;
}

// Same stance codes 0 to 6 in both tables; under full fog codes 4 and 6 read "Patrol" and "Blow
// bridge".
const char* DivisionStanceWord(int s, bool fullFog) {
    static const char* const seen[] = {"Rout",   "Fallback",     "Defend",         "Engage",
                                       "Screen", "Build bridge", "Demolish bridge"};
    static const char* const reported[] = {"Rout",   "Fallback",     "Defend",     "Engage",
                                           "Patrol", "Build bridge", "Blow bridge"};
    if (s < 0 || s > 6) return nullptr;
    return fullFog ? reported[s] : seen[s];
}

const char* CorpsStanceWord(int s) {
    static const char* const words[] = {"Shattered", "Fallback", "Hold", "Engage"};
    return s >= 0 && s <= 3 ? words[s] : nullptr;
}

// Fog level of the side currently at the controls.
Word ViewingFog() {
    return SideFog(CurSide);
}

// --- The map -------------------------------------------------------------------

void PixelToHex(int X, int Y, int& x, int& y) {
    x = X / HexW + ViewX;
    if (x % 2 != 0)
        y = Y / HexH + ViewY;
    else
        y = (Y + HexH / 2) / HexH + ViewY - 1;
}

std::string HexText(int x, int y) { return NumToStr(x) + "," + NumToStr(y); }

void CampaignMapMouseDown(bool rightButton, int X, int Y) {
    if (!Game || !Map || DayStepRunning()) return;
    // An objective pick with nothing selected has no target, so it falls back to plain selection;
    // this happens even during a battle.
    if (PickMode == kPickObjective && !DvnSelected && !ArmySelected && !CorpsSelected)
        PickMode = kPickSelect;
    if (InBattle()) return;
    // A right click cancels any pending pick, then cycles the stack on the selected hex and
    // selects its new top unit.
    if (rightButton) {
        if (PickMode != kPickSelect) {
            PickMode = kPickSelect;
            ShowRoute = false;
        }
        // SelX or SelY of 0 means no hex has been selected yet.
        if (SelX != 0 && SelY != 0 && TMap::OnMap(SelX, SelY)) {
            ShuffleStack(SelX, SelY);
            Repaint();
            FindInHex();
        }
    } else {
        // With no side at the controls, left clicks do nothing.
        if (CurSide == 0) return;
        int x = 0, y = 0;
        PixelToHex(X, Y, x, y);
        if (!TMap::OnMap(x, y)) return;  // beyond the map's edge: nothing changes
        // A pick left over from the orders phase does not write orders later.
        if (GameMode != kModeOrders) PickMode = kPickSelect;
        SelX = static_cast<Word>(x);
        SelY = static_cast<Word>(y);
        OrderHooks().ShowLocation(HexText(x, y));
        // The pick mode decides what the click means: select a formation, set an objective, or set
        // a retreat town.
        switch (PickMode) {
            case kPickSelect:
                // Clicking an empty hex leaves the current selection and panel as they were.
                if ((*Map)(x, y).StackNmbr != 0) FindInHex();
                break;
            case kPickObjective: PickObjective(SelX, SelY); break;
            case kPickRetreatTown: PickRetreatTown(SelX, SelY); break;
            default: break;
        }
    }
    Repaint();
}

// Any movement stops the scroll ticker. The hex is found as in PixelToHex but clamped only at the
// upper edge of the playing area. Terrain is read only for a hex on the map. Messages are pumped
// on every call.
void CampaignMapMouseMove(int X, int Y) {
    W().SetTickerEnabled(Ticker::Scroll, false);
    if (CurSide != 0 && Game && Map) {
        int x = X / HexW + ViewX;
        if (x > Game->EndX) x = Game->EndX;
        int y = x % 2 != 0 ? Y / HexH + ViewY : (Y + HexH / 2) / HexH + ViewY - 1;
        if (y > Game->EndY) y = Game->EndY;
        OrderHooks().ShowLocation(HexText(x, y));
        if (x != 0 && y != 0 && TMap::OnMap(x, y))
            if (const char* name = TerrainName((*Map)(x, y).Terrain))
                OrderHooks().ShowTerrain(name);
    }
    W().ProcessMessages();
}

// Looks only at the top entry of the hex's stack. Only a formation of the current side selects and
// opens its panel; anything else falls through and clears the panel.
void FindInHex() {
    if (!Game || !Map || !TMap::OnMap(SelX, SelY)) return;
    const TerrainMap& h = (*Map)(SelX, SelY);
    const Byte kind = h.StackNmbr != 0 ? h.Stack[kStackKindRow][1] : 0;
    const Word index = h.StackNmbr != 0 ? h.Stack[kStackIndexRow][1] : 0;
    const Word fog = ViewingFog();
    // The route is turned on only under minimal or enemy fog; otherwise ShowRoute keeps its
    // previous value.
    const bool seesRoute = fog == kFogMinimal || fog == kFogEnemy;
    switch (kind) {
        case kStackArmyHQ:
            if (!ValidArmy(index) || Game->ArmyHQ[index].Side != CurSide) break;
            ArmySelected = true;
            CorpsSelected = DvnSelected = false;
            SelArmy = index;
            ShowRoute = false;
            W().SetDisplayPanel(kPanelArmy);
            OrderHooks().ArmyOrdersDialog();
            return;
        case kStackCorpsHQ:
            if (!ValidCorps(index) || Game->CrpsHQ[index].Side != CurSide) break;
            CorpsSelected = true;
            ArmySelected = DvnSelected = false;
            SelCorps = index;
            CopyRoute(Game->CrpsHQ[index].Route);
            if (seesRoute) ShowRoute = true;
            W().SetMessageText("");
            // A rest day must be chosen again each time the corps is selected.
            Game->CrpsHQ[index].TempRest = false;
            W().SetDisplayPanel(kPanelCorps);
            OrderHooks().CorpsOrdersDialog();
            return;
        // CorpsSelected is left as it was; PickObjective checks DvnSelected first for that reason.
        case kStackDivision:
            if (!ValidDivision(index) || Game->Dvn[index].Side != CurSide) break;
            DvnSelected = true;
            ArmySelected = false;
            SelDvn = index;
            CopyRoute(Game->Dvn[index].Route);
            if (seesRoute) ShowRoute = true;
            W().SetDisplayPanel(kPanelDivision);
            OrderHooks().BrigadeOrdersDialog();
            return;
        case kStackWagon:
            // Wagon slots are numbered 1 to 100 and checked here by range, not by a validity
            // helper.
            if (index < 1 || index > 100 || Game->Wgns[index].Side != CurSide) break;
            ArmySelected = CorpsSelected = DvnSelected = false;
            ShowRoute = false;
            W().SetDisplayPanel(kPanelTownRows);
            W().DisplayButtonsOn();
            OrderHooks().SupplyDisplay(index);
            return;
        // Depots and hospitals both open the town rows for SelCity.
        case kStackDepot:
        case kStackHospital:
            if (!ValidTown(index) || Game->Cities[index].Side != CurSide) break;
            ArmySelected = CorpsSelected = DvnSelected = false;
            ShowRoute = false;
            SelCity = index;
            W().SetDisplayPanel(kPanelTownRows);
            W().DisplayButtonsOn();
            OrderHooks().CityDisplay();
            return;
        default: break;
    }
    W().SetDisplayPanel(kPanelNone);
}

// --- Tool column ------------------------------------------------------------------

void FindFormationBtnClick(Word kind) {
    if (!Game || !Map || DayStepRunning()) return;
    const FindChoice c = OrderHooks().CallFindFormation(CurSide, kind);
    if (!c.chosen || !TMap::OnMap(c.x, c.y)) return;
    SelX = c.x;
    SelY = c.y;
    W().ScrollToHex(c.x, c.y);
    Word index = 0;
    Byte stackKind = 0;
    if (kind == kFindArmy && ValidArmy(SelArmy)) {
        index = SelArmy;
        stackKind = kStackArmyHQ;
    } else if (kind == kFindCorps && ValidCorps(SelCorps)) {
        index = SelCorps;
        stackKind = kStackCorpsHQ;
    } else if (kind == kFindDivision && ValidDivision(SelDvn)) {
        index = SelDvn;
        stackKind = kStackDivision;
    }
    if (stackKind != 0) {
        // The formation goes on top of the hex where the map shows it (under
        // full fog, where it was reported), and its panel opens, so an order
        // never goes to another formation than the one shown.
        PutUnitOnTopOfStack(c.x, c.y, index, stackKind);
        FindInHex();
    }
    Repaint();
}

// Not limited to the orders phase; only a running day step blocks it.
void VictoryBtnClick() {
    if (!Game || DayStepRunning()) return;
    ShowVictory(0, 0);
}

// --- Corps panel ------------------------------------------------------------------

void CHQSetObjBtnClick() {
    if (!OrdersOpen() || !ValidCorps(SelCorps)) return;
    W().SetMessageText("Select objective.");
    Game->CrpsHQ[SelCorps].TempOX = 0;
    Game->CrpsHQ[SelCorps].TempOY = 0;
    ShowRoute = false;
    Repaint();
    OrderHooks().SetMapCursor(kCursorCorpsPick);
    PickMode = kPickObjective;
}

// Clears the pending retreat town first, as the objective button does, and sets the pick mode only
// after the repaint.
void CHQSetRetreatBtnClick() {
    if (!OrdersOpen() || !ValidCorps(SelCorps)) return;
    W().SetMessageText("Select town to retreat on if defeated.");
    Game->CrpsHQ[SelCorps].TempRetreat = 0;
    ShowRoute = false;
    Repaint();
    OrderHooks().SetMapCursor(kCursorCorpsPick);
    PickMode = kPickRetreatTown;
}

// Returns the caption for the button. The toggle lasts only until the corps is selected again,
// because FindInHex clears TempRest.
std::string CHQRestBtnClick() {
    if (!OrdersOpen() || !ValidCorps(SelCorps)) return "Rest Day";
    TCorps& k = Game->CrpsHQ[SelCorps];
    k.TempRest = !k.TempRest;
    return k.TempRest ? "Cancel Rest" : "Rest Day";
}

void ViewUnitsBtnClick() {
    if (OrdersOpen()) OrderHooks().ViewCorps();
}

void SepDepotBtnClick() {
    if (!OrdersOpen() || !ValidCorps(SelCorps)) return;
    if (!OrderHooks().ListOfDepots) return;
    // Cancelled: the pending order stays as it was.
    const std::optional<Word> town = OrderHooks().ListOfDepots();
    if (!town) return;
    // A valid town becomes the corps' separate depot; any other answer, including 0, is the order
    // to end independent operations.
    Game->CrpsHQ[SelCorps].TempNewSup = ValidTown(*town) ? *town : kEndIndependentOpsOrder;
}

void CorpsStanceItemClick(Word stance) {
    if (!OrdersOpen() || !ValidCorps(SelCorps)) return;
    Game->CrpsHQ[SelCorps].TempStance = stance;
}

void CorpsUrgencyItemClick(Word urgency) {
    if (!OrdersOpen() || !ValidCorps(SelCorps)) return;
    Game->CrpsHQ[SelCorps].TempUrgency = urgency;
}

void CHQToTheGunsBoxClick() {
    if (!OrdersOpen() || !ValidCorps(SelCorps)) return;
    TCorps& k = Game->CrpsHQ[SelCorps];
    k.TempMarchGuns = !k.TempMarchGuns;
}

// SelArmy is set to the corps' army because LoadMessenger requires a valid SelArmy, and the travel
// time is measured from that army's headquarters.
void CHQSendOrdersBtnClick() {
    if (!OrdersOpen() || !CorpsSelected || !ValidCorps(SelCorps)) return;
    SelArmy = Game->CrpsHQ[SelCorps].Army;
    ReviewCorpsOrders();
    DvnSelected = ArmySelected = false;
    AfterSending();
}

// --- Division panel ---------------------------------------------------------------

void DvnObjBtnClick() {
    if (!OrdersOpen() || !ValidDivision(SelDvn)) return;
    W().SetMessageText("Set objective");
    ShowRoute = false;
    Repaint();
    OrderHooks().SetMapCursor(kCursorDivisionObjective);
    PickMode = kPickObjective;
}

// Bridge orders are offered only to engineer divisions.
bool DvnBridgeItemsEnabled() {
    return Game && ValidDivision(SelDvn) && Game->Dvn[SelDvn].TrType == kTroopEngineers;
}

void DvnStanceItemClick(Word stance) {
    if (!OrdersOpen() || !ValidDivision(SelDvn)) return;
    Game->Dvn[SelDvn].TempStance = stance;
}

void DvnBridgeItemClick(bool build) {
    if (!OrdersOpen() || !DvnBridgeItemsEnabled()) return;
    OrderHooks().BridgeDialog(build);
}

void DvnUrgencyItemClick(Word urgency) {
    if (!OrdersOpen() || !ValidDivision(SelDvn)) return;
    Game->Dvn[SelDvn].TempUrgency = urgency;
}

void DvnSendOrdersBtnClick() {
    if (!OrdersOpen() || !DvnSelected || !ValidDivision(SelDvn)) return;
    // As for corps, the division's own army becomes SelArmy so the messenger leaves from its
    // headquarters.
    SelArmy = Game->Dvn[SelDvn].Army;
    ReviewDvnOrders();
    CorpsSelected = ArmySelected = false;
    AfterSending();
}

// Detached is changed directly, without a messenger, and only in the orders phase. The caption
// always reflects the current state, so a call outside that phase just refreshes it.
std::string DvnDetachBtnClick() {
    if (!Game || !ValidDivision(SelDvn)) return "Detach";
    TDivision& v = Game->Dvn[SelDvn];
    if (OrdersOpen()) v.Detached = !v.Detached;
    return v.Detached ? "Reattach" : "Detach";
}

void DvnTransferBtnClick() {
    if (OrdersOpen() && ValidDivision(SelDvn)) OrderHooks().DvnTransferDialogue(SelDvn);
}

// --- Army panel -------------------------------------------------------------------

void AHQSetObjBtnClick() {
    if (!OrdersOpen()) return;
    OrderHooks().SetMapCursor(kCursorArmyObjective);
    PickMode = kPickObjective;
}

void AHQCallSplyBtnClick() {
    if (OrdersOpen()) OrderHooks().CallViewSupply(CurSide);
}
void AHQHospitalBtnClick() {
    if (OrdersOpen()) OrderHooks().CallSetUpHospital();
}
void AHQBurnDepotBtnClick() {
    if (OrdersOpen()) OrderHooks().CallBurnDepot();
}
void AHQSetLOCBtnClick() {
    if (OrdersOpen()) OrderHooks().CallSetUpLOC();
}

void AttachToCorpsBtnClick() {
    if (!OrdersOpen() || !ValidArmy(SelArmy)) return;
    if (!OrderHooks().SelectHQAttachment) return;
    const Word c = OrderHooks().SelectHQAttachment();
    // Any answer that is not a valid corps clears the attachment to 0.
    Game->ArmyHQ[SelArmy].AttachHQ = ValidCorps(c) ? c : 0;
}

// Only sides 1 and 2 have a setting; any other side reads as player control.
std::string SupplyControlText() {
    if (!Game || CurSide < 1 || CurSide > 2) return "Supply: Player";
    return Game->Sides[CurSide].SupplyControl ? "Supply: Computer" : "Supply: Player";
}

std::string SupplyControlBtnClick() {
    if (OrdersOpen() && CurSide >= 1 && CurSide <= 2) {
        TPlayer& p = Game->Sides[CurSide];
        p.SupplyControl = !p.SupplyControl;
    }
    return SupplyControlText();
}

// One-way: nothing here sets AtWar back to false.
void DeclareWarBtnClick() {
    if (!OrdersOpen()) return;
    Game->AtWar = true;
}

// --- Panels ------------------------------------------------------------------------

ArmyPanelData ArmyPanelFor(Word army) {
    ArmyPanelData d;
    d.supplyControl = SupplyControlText();
    d.atWar = Game->AtWar ? "At war" : "At peace";
    d.declareWarVisible = !Game->AtWar;
    if (!ValidArmy(army)) return d;
    const TArmy& a = Game->ArmyHQ[army];
    d.leader = LeaderName(a.Leader);
    d.admin = NumToStr(a.Admin);
    d.loc = a.NoLOC ? "No" : "Yes";
    d.replacements = NumToStr(a.Replacements);
    d.hospital = ValidTown(a.HospitalLocn) ? TownName(a.HospitalLocn) : "<none>";
    if (ValidTown(a.CommSource)) {
        const TCities& t = Game->Cities[a.CommSource];
        d.opsCentre = t.Name.str();
        d.opsSuppliesShown = true;
        d.opsSupplies = NumToStr(ViewingFog() == kFogFull ? t.ReportedSpls : t.Spls);
    } else {
        d.opsCentre = "<none>";
    }
    d.opsColour = !a.InComm ? 0 : (a.Side == kFrance ? 1 : 2);
    d.supplyButtonsEnabled = !a.NoLOC;
    return d;
}

// Scale of the supply bar. Each active division of the corps adds its strength plus half its
// stragglers, and the total is divided by NbrBrgd. For example, with three divisions of strength
// 10, 12 and 8 and stragglers 4, 0 and 2, the total is 33 and the average 11, so level 1 gives
// 1*4*3 = 12. An average below 7 or above 100 gives 0.
int CorpsSupplyScale(Word corps) {
    if (!ValidCorps(corps)) return 0;
    const TCorps& k = Game->CrpsHQ[corps];
    if (k.NbrBrgd == 0) return 0;  // no divisions: an empty bar
    long total = 0;
    for (int d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (v.Active && v.Crp == corps) total += v.Strngth + v.Stragglers / 2;
    }
    const long per = total / k.NbrBrgd;
    int level = 0;
    if (per >= 7 && per <= 16) level = 1;
    else if (per >= 17 && per <= 30) level = 2;
    else if (per >= 31 && per <= 100) level = 3;
    return level * 4 * k.NbrBrgd;
}

// Under full fog every figure comes from the Reported fields, and stragglers and wounded are
// summed from the divisions' reports instead of the corps totals. Each bar pairs a scale with a
// value. The objective shown is the first entry of the 1-based OX/OY lists.
CorpsPanelData CorpsPanelFor(Word corps) {
    CorpsPanelData d;
    if (!ValidCorps(corps)) return d;
    const TCorps& k = Game->CrpsHQ[corps];
    const bool full = ViewingFog() == kFogFull;
    d.leader = LeaderName(k.Leader);
    d.toTheGuns = full ? k.ReportedOrderToGuns : k.OrderToGuns;
    d.indep = k.SepDepot != 0;
    if (full) {
        // A French viewer with no reported depot sees "Foraging"; other sides see "No depot".
        d.depot = ValidTown(k.ReportedDepot) ? TownName(k.ReportedDepot)
                  : CurSide == kFrance       ? "Foraging"
                                             : "No depot";
    } else {
        d.depot = ValidTown(k.SepDepot)   ? TownName(k.SepDepot)
                  : ValidTown(k.CurDepot) ? TownName(k.CurDepot)
                                          : "No depot";
    }
    const int supplies = full ? k.ReportedSpls : k.CrySupplies;
    const int fatigue = full ? k.ReportedFatigue : k.AvgFatigue;
    const int morale = full ? k.ReportedMorale : k.AvgMorale;
    const int stress = full ? k.ReportedCommandStress : k.CommandStress;
    d.supplies = NumToStr(supplies);
    d.fatigue = NumToStr(fatigue);
    d.morale = MoraleWord(morale);
    d.infantry = NumToStr(full ? k.ReportedInfantry : k.Infantry);
    d.cavalry = NumToStr(full ? k.ReportedCavalry : k.Cavalry);
    d.guns = NumToStr(full ? k.ReportedGuns : k.Guns);
    long stragglers = k.Stragglers, wounded = k.Wounded;
    if (full) {
        stragglers = wounded = 0;
        for (int v = 1; v <= 105; ++v) {
            const TDivision& dv = Game->Dvn[v];
            if (!dv.Active || dv.Crp != corps) continue;
            stragglers += dv.ReportedStragglers;
            wounded += dv.ReportedWounded;
        }
    }
    d.stragglers = NumToStr(stragglers);
    d.wounded = NumToStr(wounded);
    d.stress = NumToStr(stress);
    d.supplyBar = {CorpsSupplyScale(corps), supplies};
    d.fatigueBar = {12, fatigue};
    d.moraleBar = {12, morale};
    d.stressBar = {k.BreakPt, stress};
    d.objective = HexText(k.OX[1], k.OY[1]);
    d.retreat = ValidTown(k.RetreatTown) ? TownName(k.RetreatTown) : "none";
    d.stance = CorpsStanceWord(k.CrpStance);
    return d;
}

// The leader comes from the division's corps, otherwise from its army, otherwise 0. Supplies read
// "No" whenever the days-without-supply count is non-zero.
DivisionPanelData DivisionPanelFor(Word dvn) {
    DivisionPanelData d;
    if (!ValidDivision(dvn)) return d;
    const TDivision& v = Game->Dvn[dvn];
    const bool full = ViewingFog() == kFogFull;
    Word leader = 0;
    if (ValidCorps(v.Crp))
        leader = Game->CrpsHQ[v.Crp].Leader;
    else if (ValidArmy(v.Army))
        leader = Game->ArmyHQ[v.Army].Leader;
    d.title = v.Name.str() + "(" + LeaderName(leader) + ")";
    d.quality = QualityWord(v.Quality);
    d.qualityBar = {5, v.Quality};
    const int fatigue = full ? v.ReportedFatigue : v.Fatigue;
    d.fatigue = FatigueWord(fatigue);
    d.fatigueBar = {12, fatigue};
    d.supplies = (full ? v.ReportedDaysWOSPls : v.DaysWOSpls) != 0 ? "No" : "Yes";
    const int morale = full ? v.ReportedMorale : v.TacticalMorale;
    d.morale = MoraleWord(morale);
    d.moraleBar = {12, morale};
    d.stance = DivisionStanceWord(full ? v.ReportedStance : v.CurStance, full);
    // The objective is hidden when OX is 0 or the hex lies outside the playing area.
    d.objectiveShown = v.OX != 0 && InsidePlayingArea(v.OX, v.OY);
    if (d.objectiveShown) d.objective = HexText(v.OX, v.OY);
    return d;
}

RowTexts TownRowsFor(Word town) {
    RowTexts r;
    if (!ValidTown(town)) return r;
    const TCities& t = Game->Cities[town];
    r.label[0] = "Name";
    r.value[0] = t.Name.str();
    r.label[1] = "Value";
    r.value[1] = NumToStr(t.Territorial);
    r.label[2] = "Supplies";
    r.value[2] = NumToStr(t.Spls);
    return r;
}

// An ArmyBelong of 0 marks an unused slot and gives empty rows. AttType 0 or 1 names a town, and 2
// names a corps leader; any other type leaves the destination blank.
RowTexts WagonRowsFor(Word wagon) {
    RowTexts r;
    if (wagon < 1 || wagon > 100) return r;
    const TSupplyWagon& w = Game->Wgns[wagon];
    if (w.ArmyBelong == 0) return r;
    r.label[0] = "Going to ";
    if (w.AttType == 0 || w.AttType == 1)
        r.value[0] = TownName(w.Attach);
    else if (w.AttType == 2 && ValidCorps(w.Attach))
        r.value[0] = LeaderName(Game->CrpsHQ[w.Attach].Leader);
    r.label[1] = "Supplies";
    r.value[1] = NumToStr(w.Supplies);
    return r;
}

// --- Dispatch ------------------------------------------------------------------------

std::string TravelTimeText(Word days, Word hours) {
    std::string t;
    if (days != 0) {
        t = NumToStr(days) + " days ";
        if (hours != 0) t += ",";
    }
    if (hours != 0) t += NumToStr(hours) + " hours ";
    return "Travel time :  " + t;
}

// The town is named only when the objective lies on it (distance 0); otherwise the hex is shown.
// The text is empty outside the playing area or when no city is found.
std::string ObjectiveText(Word ox, Word oy) {
    if (!InsidePlayingArea(ox, oy)) return {};
    Word city = 0, dist = 0;
    if (!FindNearestCity(ox, oy, city, dist) || !ValidTown(city)) return {};
    if (dist == 0) return "To : " + TownName(city);
    return "To : " + HexText(ox, oy);
}

// Padding spaces keep the division rows aligned; unknown troop types give blank padding.
const char* TroopWord(int trType) {
    switch (trType) {
        case kTroopInfantry: return " Infantry  ";
        case kTroopCavalry: return " Cavalry  ";
        case kTroopArtillery: return " Artillery  ";
        case kTroopEngineers: return " Engineers  ";
        default: return "  ";
    }
}

namespace {

// How the dialog was left: the messenger freed at "Abort Orders", marked as
// an additional order at "Send/Additional".
Word CloseDispatch(const DispatchOutcome& out) {
    ShowRoute = false;
    // Any result beyond kOrderAdditional counts as aborted.
    OrderResult = out.result <= kOrderAdditional ? out.result : kOrderAborted;
    if (OrderResult == kOrderAborted) {
        // Frees the slot that LoadMessenger took, so an aborted order uses up no messenger.
        WipeOutMessenger(CurMessenger);
        return OrderResult;
    }
    if (OrderResult == kOrderAdditional) Game->Messenger[CurMessenger].Addition = true;
    return OrderResult;
}

// Takes a messenger at the headquarters of `army` for a unit of `side` and
// sets what every dispatch sets; the caller names the addressee and the
// order. None leaves when the army has no headquarters, no army is selected
// or no messenger is free.
TMessenger* LoadMessenger(Byte side, Byte army) {
    Word ax = 0, ay = 0;
    // The messenger starts at `army`'s headquarters, but SelArmy must also be valid, because
    // TravelTimeFromArmy reads it.
    if (!ArmyPosition(army, ax, ay) || !ValidArmy(SelArmy)) return nullptr;
    CurMessenger = TakeMessenger(side);
    if (CurMessenger == 0) return nullptr;
    TMessenger& m = Game->Messenger[CurMessenger];
    // The slot may hold an earlier messenger's data, so the fields every dispatch uses are reset
    // here.
    m.Addition = false;
    m.LX = ax;
    m.LY = ay;
    m.Active = true;
    m.Side = side;
    m.FromArmy = army;
    m.ToCity = 0;
    m.Other = 0;
    return &m;
}

// How long a messenger from the selected army's headquarters takes to reach (x, y).
std::string TravelTimeFromArmy(Word side, Word x, Word y) {
    Word days = 0, hours = 0;
    ComputeTravelTime(side, Game->ArmyHQ[SelArmy].LX, Game->ArmyHQ[SelArmy].LY, x, y, days,
                      hours);
    return TravelTimeText(days, hours);
}

}  // namespace

// The pending orders are copied into the messenger before the dialog opens, so an abort must free
// the slot, which CloseDispatch does. Divisions are added only after the dialog, from the rows the
// player checked.
Word ReviewCorpsOrders() {
    OrderResult = kOrderAborted;
    if (!Game || !ValidCorps(SelCorps)) return OrderResult;
    const Word c = SelCorps;
    const TCorps& k = Game->CrpsHQ[c];
    // Orders leave from the corps' army headquarters; a corps of no army
    // has nobody to send them.
    TMessenger* const sent = LoadMessenger(k.Side, k.Army);
    if (!sent) return OrderResult;

    TMessenger& m = *sent;
    m.ToCorps = static_cast<Byte>(c);
    m.ToDvn = 0;  // one addressee only, whatever the slot held before
    m.OrderRest = k.TempRest;
    m.NewDepot = k.TempNewSup;
    m.RetreatTown = k.TempRetreat;
    m.OX = k.TempOX;
    m.OY = k.TempOY;
    m.NewStance = k.TempStance;
    m.MarchToGuns = k.TempMarchGuns;
    m.Urgency = static_cast<Byte>(k.TempUrgency);
    m.BridgeNumber = 0;
    // The division list starts empty and is filled from the checked rows after the dialog.
    for (int i = 1; i <= 12; ++i) m.Dvns[i] = 0;

    DispatchView view;
    view.corpsOrder = true;
    view.Text1 = LeaderName(k.Leader);
    view.Text6 = ValidTown(k.TempRetreat) ? "Retreat point : " + TownName(k.TempRetreat)
                                          : "No retreat point";
    if (k.TempRest)
        view.Text2 = CurSide == kCoalition && Game->Current.Year == 1805 ? "Rest the column"
                                                                          : "Rest the corps";
    if (k.TempMarchGuns) view.Text8 = "March to the guns";
    if (k.TempNewSup != 0) view.Text9 = "Independent";
    switch (k.TempStance) {
        case 1: view.Text7 = "Withdraw"; break;
        case 2: view.Text7 = "Hold"; break;
        case 3: view.Text7 = "Attack"; break;
        default: break;
    }
    view.Text3 = ObjectiveText(k.TempOX, k.TempOY);
    view.Text4 = UrgencyText(m.Urgency);
    view.Text5 = TravelTimeFromArmy(k.Side, k.LX, k.LY);
    // One row per active division of the corps; detached divisions enter with the row's flag
    // false.
    for (Word d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (!v.Active || v.Crp != c) continue;
        view.rows.push_back({v.Name.str() + TroopWord(v.TrType), d, !v.Detached});
    }

    PickMode = kPickSelect;
    const DispatchOutcome out = OrderHooks().DispatchDialog(view);
    if (CloseDispatch(out) == kOrderAborted) return OrderResult;

    // Every checked row names a division to come under the corps' orders;
    // the messenger carries up to twelve.
    int j = 0;
    // Rows past the end of out.checked count as unchecked. Each division is checked again against
    // the current state. j is 1-based and stops at twelve.
    for (std::size_t r = 0; r < view.rows.size() && j < 12; ++r) {
        const Word d = view.rows[r].division;
        const bool checked = r < out.checked.size() && out.checked[r];
        if (!checked || !Game->Dvn[d].Active || Game->Dvn[d].Crp != c) continue;
        ++j;
        Game->Messenger[CurMessenger].Dvns[j] = d;
    }
    return OrderResult;
}

// Same flow as ReviewCorpsOrders for a single division, with no division rows. RetreatTown is
// cleared because divisions take no retreat order.
Word ReviewDvnOrders() {
    OrderResult = kOrderAborted;
    if (!Game || !ValidDivision(SelDvn)) return OrderResult;
    const Word d = SelDvn;
    const TDivision& v = Game->Dvn[d];
    TMessenger* const sent = LoadMessenger(v.Side, v.Army);
    if (!sent) return OrderResult;

    TMessenger& m = *sent;
    m.ToDvn = static_cast<Byte>(d);
    m.ToCorps = 0;  // one addressee only
    m.RetreatTown = 0;
    m.OX = v.TempOX;
    m.OY = v.TempOY;
    m.NewStance = v.TempStance;
    m.Urgency = static_cast<Byte>(v.TempUrgency);
    m.BridgeNumber = v.TempBridge;

    DispatchView view;
    view.corpsOrder = false;
    view.Text1 = v.Name.str();
    view.Text4 = UrgencyText(m.Urgency);
    static const char* const stances[] = {"",       "Withdraw",     "Hold",       "Engage",
                                          "Patrol", "Build bridge", "Blow bridge"};
    // Stance codes above 6 leave the stance line empty, and code 0 maps to an empty string.
    if (v.TempStance <= 6) view.Text7 = stances[v.TempStance];
    view.Text3 = ObjectiveText(v.TempOX, v.TempOY);
    view.Text5 = TravelTimeFromArmy(v.Side, v.LX, v.LY);

    PickMode = kPickSelect;
    // The returned value is not used; the outcome is in OrderResult.
    CloseDispatch(OrderHooks().DispatchDialog(view));
    return OrderResult;
}

}  // namespace talvar
