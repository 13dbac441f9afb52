// The calendar date stored in the campaign records (orders, reports and the
// campaign's own dates). Shared by every record that holds a date.
#pragma once

#include "engine/records/types.h"

namespace talvar {

#pragma pack(push, 1)

// A calendar date. The calendar has no leap years.
struct TDate {
    Word Year;
    Byte Month;  // 0..13: 1..12 in use.
    Byte Day;    // 0..32: 1..31 in use.
};
static_assert(sizeof(TDate) == 4);
static_assert(TALVAR_OFFSET(TDate, Year) == 0);
static_assert(TALVAR_OFFSET(TDate, Month) == 2);
static_assert(TALVAR_OFFSET(TDate, Day) == 3);

#pragma pack(pop)

// True when date a falls on or after date b.
inline bool OnOrAfter(const TDate& a, const TDate& b) {
    if (a.Year != b.Year) return a.Year > b.Year;
    if (a.Month != b.Month) return a.Month > b.Month;
    return a.Day >= b.Day;
}

// The days of a month 1..12 (February 28); 0 for any other value.
inline int DaysInMonth(int Month) {
    switch (Month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
        case 2: return 28;
        case 4: case 6: case 9: case 11: return 30;
        default: return 0;
    }
}

}  // namespace talvar
