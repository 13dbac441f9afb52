// Selection and order entry: what a click on the map, a press of a panel
// button or a popup item does to the selection and to the pending orders
// (the Temp fields) of the selected formation, what the information panels
// may show to the viewing side, and how the dispatch dialog loads a
// messenger with the pending order.
//
// Everything here runs without a window. What has to be shown (the panels,
// the dispatch dialog, the dialogs of the logistics, find and report
// screens) is reached through OrderHooks(), which the main window fills
// with its own routines; until then each hook does nothing and answers
// "nothing chosen" (the dispatch dialog: "Abort Orders").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/globals.h"
#include "engine/records/messages.h"

namespace talvar {

// --- Results of the dispatch dialog (OrderResult) --------------------------
inline constexpr Word kOrderAborted = 0;
inline constexpr Word kOrderReplace = 1;
inline constexpr Word kOrderAdditional = 2;

extern Word OrderResult;    // result of the last dispatch dialog
extern Word CurMessenger;   // the messenger slot being loaded

// Pending depot order that ends independent operations.
inline constexpr Word kEndIndependentOpsOrder = 255;

// The kinds the find dialog is asked for by the four find buttons.
inline constexpr Word kFindTown = 0;
inline constexpr Word kFindDivision = 1;
inline constexpr Word kFindCorps = 3;
inline constexpr Word kFindArmy = 5;

// Map cursors set by the pick buttons.
inline constexpr int kCursorArmyObjective = 2;
inline constexpr int kCursorCorpsPick = 3;
inline constexpr int kCursorDivisionObjective = 4;

// One row of the dispatch dialog's division list.
struct DispatchRow {
    std::string text;
    Word division = 0;
    bool checked = false;
};

// What the dispatch dialog shows.
struct DispatchView {
    bool corpsOrder = true;  // false: a division order, the list is hidden
    std::string Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9;
    std::vector<DispatchRow> rows;
};

// How the player left the dispatch dialog: the button and the rows' checks.
struct DispatchOutcome {
    Word result = kOrderAborted;
    std::vector<bool> checked;  // one entry a row; missing rows read unchecked
};

// The find dialog's answer.
struct FindChoice {
    bool chosen = false;
    Word x = 0, y = 0;
};

struct OrderEntryHooks {
    // The information panels (filled by the window).
    std::function<void()> ArmyOrdersDialog;
    std::function<void()> CorpsOrdersDialog;
    std::function<void()> BrigadeOrdersDialog;
    std::function<void()> CityDisplay;
    std::function<void(Word wagon)> SupplyDisplay;
    // The status line's Location and TerraTxt, and the map view's cursor.
    std::function<void(const std::string&)> ShowLocation;
    std::function<void(const std::string&)> ShowTerrain;
    std::function<void(int cursor)> SetMapCursor;
    // The modal dispatch dialog (TCorpsHQDlg).
    std::function<DispatchOutcome(const DispatchView&)> DispatchDialog;
    // Dialogs of the find, order-of-battle, logistics, bridge and report
    // screens. The find dialog records the chosen formation in SelArmy,
    // SelCorps, SelDvn or SelCity; ListOfDepots answers a town, 0 for the
    // row that keeps the corps with its army, or nothing when cancelled;
    // SelectHQAttachment a corps or 0.
    std::function<FindChoice(Word side, Word kind)> CallFindFormation;
    std::function<std::optional<Word>()> ListOfDepots;
    std::function<Word()> SelectHQAttachment;
    std::function<void()> ViewCorps;
    std::function<void(Word dvn)> DvnTransferDialogue;
    std::function<void()> IntelligenceReport;
    std::function<void()> SituationReport;
    std::function<void(Word side)> CallViewSupply;
    std::function<void()> CallSetUpLOC;
    std::function<void()> CallSetUpHospital;
    std::function<void()> CallBurnDepot;
    std::function<void(bool build)> BridgeDialog;
};
OrderEntryHooks& OrderHooks();
// Puts every hook back to its stand-in.
void ResetOrderHooks();

// --- Words of the panels ---------------------------------------------------
// nullptr for a value outside the word's range (the label keeps its text).
// The terrain's name is TerrainName (engine/records/messages.h).
const char* MoraleWord(int morale);
const char* FatigueWord(int fatigue);
const char* QualityWord(int quality);
const char* DivisionStanceWord(int stance, bool fullFog);
const char* CorpsStanceWord(int stance);

// The viewing side's fog level as the fog tests read it (SideFog).
Word ViewingFog();

// --- The map -----------------------------------------------------------------
// The hex under pixel (X, Y) of the map view (no limits applied).
void PixelToHex(int X, int Y, int& x, int& y);
// "column,row".
std::string HexText(int x, int y);

// A press of a mouse button on the map view at pixel (X, Y).
void CampaignMapMouseDown(bool rightButton, int X, int Y);
// The mouse moved over the map view.
void CampaignMapMouseMove(int X, int Y);
// Selects the top unit of hex (SelX, SelY) and opens its panel.
void FindInHex();

// --- The tool column ----------------------------------------------------------
// A find button: asks the find dialog for a formation of `kind`.
void FindFormationBtnClick(Word kind);
// "Victory Status".
void VictoryBtnClick();

// --- Corps panel buttons (act on SelCorps) -----------------------------------
void CHQSetObjBtnClick();
void CHQSetRetreatBtnClick();
// Returns the button's new caption.
std::string CHQRestBtnClick();
void ViewUnitsBtnClick();
void SepDepotBtnClick();
void CorpsStanceItemClick(Word stance);
void CorpsUrgencyItemClick(Word urgency);
void CHQToTheGunsBoxClick();
void CHQSendOrdersBtnClick();

// --- Division panel buttons (act on SelDvn) ----------------------------------
void DvnObjBtnClick();
// Whether "Blow Bridge" and "Build Bridge" are offered (engineers only).
bool DvnBridgeItemsEnabled();
void DvnStanceItemClick(Word stance);
void DvnBridgeItemClick(bool build);
void DvnUrgencyItemClick(Word urgency);
void DvnSendOrdersBtnClick();
// Returns the button's new caption.
std::string DvnDetachBtnClick();
void DvnTransferBtnClick();

// --- Army panel buttons --------------------------------------------------------
void AHQSetObjBtnClick();
void AHQCallSplyBtnClick();
void AHQHospitalBtnClick();
void AHQBurnDepotBtnClick();
void AHQSetLOCBtnClick();
void AttachToCorpsBtnClick();
// Returns the new SupplyControlText.
std::string SupplyControlBtnClick();
std::string SupplyControlText();
void DeclareWarBtnClick();

// --- What the panels show -------------------------------------------------------
struct BarValue {
    int scale = 0;
    int value = 0;
};

struct ArmyPanelData {
    std::string supplyControl;  // SupplyControlText
    std::string atWar;          // AtWarTxt
    bool declareWarVisible = false;
    std::string leader, admin, loc, replacements, hospital, opsCentre;
    bool opsSuppliesShown = false;  // ArmyText5 is written only with a centre
    std::string opsSupplies;
    int opsColour = 0;  // 0 red, 1 navy, 2 grey
    bool supplyButtonsEnabled = true;
};

struct CorpsPanelData {
    std::string leader;
    bool toTheGuns = false, indep = false;
    std::string depot, supplies, fatigue, infantry, cavalry, guns, stragglers, wounded, stress;
    const char* morale = nullptr;  // word; nullptr keeps the label
    BarValue supplyBar, fatigueBar, moraleBar, stressBar;
    std::string objective, retreat;
    const char* stance = nullptr;
};

struct DivisionPanelData {
    std::string title;
    const char* quality = nullptr;
    const char* fatigue = nullptr;
    const char* morale = nullptr;
    const char* stance = nullptr;
    std::string supplies;
    BarValue qualityBar, fatigueBar, moraleBar;
    bool objectiveShown = false;
    std::string objective;
};

struct RowTexts {
    std::string label[3], value[3];
};

ArmyPanelData ArmyPanelFor(Word army);
CorpsPanelData CorpsPanelFor(Word corps);
DivisionPanelData DivisionPanelFor(Word dvn);
// The supply bar's scale of a corps (true strengths at every fog level).
int CorpsSupplyScale(Word corps);
RowTexts TownRowsFor(Word town);
RowTexts WagonRowsFor(Word wagon);

// --- The dispatch dialog --------------------------------------------------------
// "Travel time :  " and the days and hours.
std::string TravelTimeText(Word days, Word hours);
// "To : " and the town on the hex or the hex; empty outside the playing area.
std::string ObjectiveText(Word ox, Word oy);
// The troop word after a division's name in the list.
const char* TroopWord(int trType);

// Loads a free messenger with the pending order of SelCorps (SelDvn) and
// shows the dispatch dialog; returns OrderResult.
Word ReviewCorpsOrders();
Word ReviewDvnOrders();

}  // namespace talvar
