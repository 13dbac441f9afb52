// Reports. A side that plays under full fog knows its own formations and the
// enemy only through reports that ride to its army headquarters over the map:
// general reports (a corps and its divisions), battle reports, enemy reports
// (a sighted enemy division) and capture reports (a town that changed hands).
// The four tables are shared by both sides; a full table loses the report.
#pragma once

#include "engine/records/types.h"

namespace talvar {

struct TCorps;
struct TGeneralReports;
struct TEnemyReports;
struct TCaptureReports;
struct TBattleReports;

inline constexpr int kGeneralReportSlots = 300;
inline constexpr int kBattleReportSlots = 50;
inline constexpr int kEnemyReportSlots = 100;
inline constexpr int kCaptureReportSlots = 40;

// First free slot of each table, 0 when the table is full. The caller fills
// the slot.
Word GetAvailableGeneralReport();
Word GetAvailableBattleReport();
Word GetAvailableEnemyReport();
Word GetAvailableCaptureReport();

// Free a general or an enemy report (index 0 does nothing). The report may
// stay marked Active; being free it delivers nothing.
void WipeGeneralReport(Word Index);
void WipeEnemyReport(Word Index);

// Addresses a report written at corps headquarters c to the corps' army:
// ToArmy, the hex it rides from (the corps') and the hex it rides to (the
// army's headquarters; (0, 0) for a corps of no army). The caller sets the
// rest, the side included.
// The header every new report starts from: written today, neither
// delivered nor read, and no route planned yet.
void StartReport(TGeneralReports& r);
void StartReport(TEnemyReports& r);
void StartReport(TCaptureReports& r);
void StartReport(TBattleReports& r);

void AddressToCorpsArmy(TEnemyReports& r, const TCorps& c);
void AddressToCorpsArmy(TCaptureReports& r, const TCorps& c);
void AddressToCorpsArmy(TBattleReports& r, const TCorps& c);

// The report a corps sends about itself: written only when the corps' side
// plays under full fog and a general report slot is free. Corps thinking,
// the control update, sighting and the cavalry action all write this one
// report. Returns the slot used, 0 when none was written.
Word SendCorpsStatusReport(Word Corps);

// One movement hour of every report: each rides one possible hex towards its
// army headquarters and is delivered on arrival. General and enemy reports
// take effect at once and are freed; battle and capture reports wait,
// delivered and unread, for the report viewer.
void MoveReports();

}  // namespace talvar
