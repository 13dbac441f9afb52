// Every test of a test program starts from the state the program starts in,
// whatever the tests before it did: the globals of the campaign, the map
// view, the route search and the battles as they stood before the first
// test, the hooks and observers unset, the standard dice with their first
// seed and the standard build. A test that leaves a global changed (or fails
// before putting it back) can then not make a later one pass or fail.
#pragma once

namespace talvar::test {

// Registers, once, the listener that takes the start state before the first
// test and puts it back before every test.
void ResetToProgramStartBeforeEachTest();

}  // namespace talvar::test
