/*
 * Shows a modal viewer for the selected army. Its label gives the unread count, and each "Next
 * Report" click replaces the memo's text with one report fetched and formatted by the conduct
 * layer. The memo starts with a heading, plus a no-reports line when the count is zero. Once the
 * viewer closes, the reports read are withdrawn.
 */
#include "ui/dialogs/report_viewer.h"

#include "engine/records/globals.h"
#include "conduct/report_viewer.h"
#include "engine/records/view_globals.h"
#include "platform/colors.h"
#include "platform/modal.h"
#include "ui/window/announce.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"

namespace talvar::ui {

namespace colors = platform::colors;

TReadReportsForm::TReadReportsForm(QWidget* parent)
    : Form(parent, 412, 482, platform::FormBorder::None) {
    SetColor(colors::Teal);
    NmbrRptsLbl = new platform::Label3D(this, 10, 8, 392, 28);
    NmbrRptsLbl->SetFont(TimesFont(19, true));
    ReportMemo = new platform::Memo(this, 10, 42, 392, 390);
    ReportMemo->setFont(FixedFont(12));
    ReportMemo->AddLine(kReportsHeading);
    NextReportBtn = TealButton(this, 10, 442, 190, 30, "Next Report", 15);
    ExitReportsBtn = TealButton(this, 212, 442, 190, 30, "Exit Reports", 15);
    NextReportBtn->OnClick = [this] { NextReportBtnClick(); };
    ExitReportsBtn->OnClick = [this] { ExitReportsBtnClick(); };
}

void TReadReportsForm::ShowReport(Word kind, Word index) {
    ReportMemo->Clear();
    for (const std::string& line : talvar::ShowReport(kind, index)) ReportMemo->AddLine(GameText(line));
}

void TReadReportsForm::NextReportBtnClick() {
    Word kind = 0, index = 0;
    // NextReport fills kind and index. When it returns false, no report is left, so the memo keeps
    // its text and CurRpt does not grow.
    if (!NextReport(kind, index)) return;
    ShowReport(kind, index);
    ++CurRpt;
}

void ViewReports(QWidget* parent) {
    if (!Game || !ValidArmy(SelArmy)) return;
    {
        TReadReportsForm form(parent);
        const Word count = Game->ArmyHQ[SelArmy].UnreadReports;
        form.NmbrRptsLbl->SetText(GameText(ReportCountText(count)));
        if (count == 0) form.ReportMemo->AddLine(kNoReports);
        platform::ExecModal(form);
    }
    // This runs after the block ends, so the form is destroyed before the read reports are
    // withdrawn.
    WithdrawReadReports();
}

}  // namespace talvar::ui
