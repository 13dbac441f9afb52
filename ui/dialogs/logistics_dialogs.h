// The logistics dialogs: supply status with the forming of supply trains,
// the town picker of the communication centre, hospital, depot-burning and
// independent-operations orders, and the bridge dialog.
#pragma once

#include <QImage>

#include <optional>
#include <vector>

#include "conduct/dialog_lists.h"
#include "ui/dialogs/dialog_parts.h"

namespace talvar::ui {

// "Supply Status ": the side's wagons, depots, towns and corps, and a train
// formed from the one row last clicked.
class TSupplyStatus : public platform::Form {
public:
    TSupplyStatus(QWidget* mainWindow, const QImage& background, Word side, Word army);

    platform::ImageBox* Back;
    platform::LabelEffect *OpsCentreText, *SplyToOpsCtrText, *OpsCtrToDepotText, *ElLabel3,
        *ElLabel6, *AssignSupplyText;
    platform::ListBox *DepotListBox, *CitySupplyListBox, *CorpsSupplyListBox, *FindSupply;
    platform::UpDownEdit* Edit1;
    platform::GradientButton *SendSupplyBtn, *OKBtn;

    Word Side = 0, Army = 0;
    SupplyStatusView status;
    SupplyTarget target;  // SupplyCityFrom, SupplyCityTo, SupplyCorpsTo

    void RefreshSupplyStatus();
    void DepotListBoxClick();
    void CitySupplyListBoxClick();
    void CorpsSupplyListBoxClick();
    void SendSupplyBtnClick();
    void OKBtnClick();

private:
    void ShowAmount(const SupplyClick& click, bool showStock);
    void AmountChanged(int position);
};
void CallViewSupply(QWidget* mainWindow, const QImage& background, Word side, Word army);

// The town picker of the four logistics orders (kPick... modes).
class THospDepForm : public platform::Form {
public:
    THospDepForm(QWidget* mainWindow, const QImage& background, Word mode, Word side, Word corps);

    platform::ImageBox* Back;
    platform::LabelEffect *LabelEffect2, *LabelEffect1;
    platform::ListBox* DepotListBox;
    platform::GradientButton *OKBtn, *ElPopupButton1;

    Word HospDepMode = 0;
    Word HospDepTown = 0;
    std::vector<ListRow> rows;  // row r of the list

    // A row chosen (clicked, or reached with the keys): it becomes the
    // choice and "OK" is enabled. Until then "OK" stays disabled.
    void DepotListBoxClick();
    void OKBtnClick();
    void ElPopupButton1Click();  // "Cancel"
};
// Communication centre, hospital and burn-depot orders: a messenger goes from
// army `army` to the town chosen.
void CallTownOrder(QWidget* mainWindow, const QImage& background, Word mode, Word army);
// The depot the corps is to operate on independently, 0 to stay with (or
// rejoin) its army; nothing when the player cancelled.
std::optional<Word> ListOfDepots(QWidget* mainWindow, const QImage& background, Word corps);

// The bridges on the hexsides of a division's hex (or of its pending
// objective) it can build or wreck.
class TBridgeForm : public platform::Form {
public:
    TBridgeForm(QWidget* mainWindow, Word dvn, bool build);

    platform::Panel* ElPanel1;
    platform::LabelEffect *BrdgeTypeTxt, *DaysToBuildTxt;
    platform::ListBox* BridgeHexsidesLB;
    platform::GradientButton *BridgeCancelBtn, *BridgeOKBtn;
    std::vector<BridgeRow> rows;
    int chosenRow = -1;

    void BridgeHexsidesLBClick();
    void BridgeOKBtnClick();
    void BridgeCancelBtnClick();
};
void BridgeDialog(QWidget* mainWindow, Word dvn, bool build);

}  // namespace talvar::ui
