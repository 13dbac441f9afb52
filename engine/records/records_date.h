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

}  // namespace talvar
