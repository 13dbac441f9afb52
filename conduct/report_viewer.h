// Reading the battle and capture reports that have reached the viewing
// side's army headquarters. A side under full fog learns of battles and of
// towns changing hands only this way: at the start of each orders phase the
// delivered reports are counted and, when there are any, the viewer opens and
// the player pages through them. A report that has been shown is withdrawn
// from its table at once; a capture report also updates what the army knows
// of the town.
#pragma once

#include <string>
#include <vector>

#include "engine/records/types.h"

namespace talvar {

inline constexpr Word kReportBattle = 1;
inline constexpr Word kReportCapture = 2;

// Delivered reports of the viewing side (CurSide).
bool ViewingSideBattleReport(Word Index);
bool ViewingSideCaptureReport(Word Index);

// UnreadReports of army SelArmy := the viewing side's delivered reports.
void CountReports();

// The report "Next Report" shows: the first battle report of the viewing
// side, only when there is none the first capture report. False when nothing
// is left to show.
bool NextReport(Word& Kind, Word& Index);

// The memo's lines for a report (the memo is cleared first), which is then
// withdrawn; a capture report also sets the army's picture of its town.
std::vector<std::string> ShowReport(Word Kind, Word Index);

// Free a report's slot.
void ClearBattleReport(Word Index);
void ClearCaptureReport(Word Index);

// After the viewer has closed: the viewing side's delivered reports that
// have been read are withdrawn; reports still travelling are left alone.
void WithdrawReadReports();

// The viewer's texts.
inline constexpr const char* kReportsHeading = "------------------Reports------------------";
inline constexpr const char* kNoReports = "There are no reports ";
std::string ReportCountText(Word Count);

}  // namespace talvar
