// The intelligence report (enemy strength reported near each town) and the
// situation report (the scenario's briefing and the side's reinforcements).
#pragma once

#include <QImage>

#include <string>
#include <vector>

#include "ui/dialogs/dialog_parts.h"

namespace talvar::ui {

// A read-only report of lines with "OK".
class TReportForm : public platform::Form {
public:
    TReportForm(QWidget* mainWindow, const QImage& background, int width, int height,
                const std::vector<std::string>& lines);

    platform::ImageBox* Back;
    platform::Memo* Report;  // IntReport or SitReport
    platform::GradientButton* OKBtn;
};

class TIntelligenceForm : public TReportForm {
public:
    TIntelligenceForm(QWidget* mainWindow, const QImage& background);
};

class TSitReportForm : public TReportForm {
public:
    TSitReportForm(QWidget* mainWindow, const QImage& background, Word side);
};

void IntelligenceReport(QWidget* mainWindow, const QImage& background);
void SituationReport(QWidget* mainWindow, const QImage& background, Word side);

}  // namespace talvar::ui
