/*
 * Reports a table index outside its bounds on stderr, flushes the message, then aborts the
 * program.
 */
#include "engine/records/types.h"

#include <cstdio>
#include <cstdlib>

namespace talvar {

void TableIndexFault(const char* table, long index, long lo, long hi) {
    std::fprintf(stderr, "Talvar: index %ld outside %s %ld..%ld\n", index, table, lo, hi);
    std::fflush(stderr);
    std::abort();
}

}  // namespace talvar
