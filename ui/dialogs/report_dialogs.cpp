/*
 * Builds two read-only report dialogs on one base form. The base takes a size and a list of lines,
 * shows them in a parchment-coloured memo scrolled to the top, and closes with OK. The
 * intelligence and situation forms only pick the size and the line source, and the two free
 * functions show each one modally.
 */
#include "ui/dialogs/report_dialogs.h"

#include "conduct/dialog_lists.h"
#include "platform/colors.h"
#include "platform/modal.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"

namespace talvar::ui {

namespace colors = platform::colors;

TReportForm::TReportForm(QWidget* mainWindow, const QImage& background, int width, int height,
                         const std::vector<std::string>& lines)
    : Form(mainWindow, width, height, platform::FormBorder::Single) {
    SetColor(colors::Black);
    Back = PlaceWithBackdrop(this, mainWindow, background);
    // The memo fills the form except for 8 pixels at the sides and top and 50 at the bottom, where
    // the OK button sits at height - 36, 28 pixels high.
    Report = new platform::Memo(this, 8, 8, width - 16, height - 50);
    Report->setFont(TimesFont(15));
    platform::SetBackgroundColor(Report, QColor(245, 238, 214));
    platform::SetTextColor(Report, colors::Black);
    Report->Clear();
    for (const std::string& l : lines) Report->AddLine(GameText(l));
    // Adding lines leaves the cursor at the end; moving it to the start makes the memo open on the
    // first line.
    Report->moveCursor(QTextCursor::Start);
    OKBtn = TealButton(this, width - 168, height - 36, 160, 28, "OK", 14, true);
    OKBtn->OnClick = [this] { Close(platform::mrOk); };
}

TIntelligenceForm::TIntelligenceForm(QWidget* mainWindow, const QImage& background)
    : TReportForm(mainWindow, background, 473, 434, IntelligenceLines()) {}

TSitReportForm::TSitReportForm(QWidget* mainWindow, const QImage& background, Word side)
    : TReportForm(mainWindow, background, 482, 422, SituationLines(side)) {}

void IntelligenceReport(QWidget* mainWindow, const QImage& background) {
    platform::ShowModalForm<TIntelligenceForm>(mainWindow, background);
}

void SituationReport(QWidget* mainWindow, const QImage& background, Word side) {
    platform::ShowModalForm<TSitReportForm>(mainWindow, background, side);
}

}  // namespace talvar::ui
