// The report viewer: the battle and capture reports that have reached the
// viewing side's army headquarters, read one at a time with "Next Report".
#pragma once

#include "engine/records/types.h"
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/labels.h"

namespace talvar::ui {

class TReadReportsForm : public platform::Form {
public:
    explicit TReadReportsForm(QWidget* parent);

    platform::Memo* ReportMemo;
    platform::Label3D* NmbrRptsLbl;
    platform::GradientButton *NextReportBtn, *ExitReportsBtn;
    Word CurRpt = 0;  // reports shown since the viewer opened

    // Writes a report into the memo and withdraws it.
    void ShowReport(Word kind, Word index);
    void NextReportBtnClick();
    void ExitReportsBtnClick() { Close(platform::mrOk); }
};

// Shows the viewer for army SelArmy, then withdraws what has been read.
void ViewReports(QWidget* parent);

}  // namespace talvar::ui
