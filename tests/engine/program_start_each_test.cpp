// Every test of this program starts from the state the program starts in
// (tests/support/program_start.h).
#include "tests/support/program_start.h"

namespace {

const bool kResetBeforeEachTest = (talvar::test::ResetToProgramStartBeforeEachTest(), true);

}  // namespace
