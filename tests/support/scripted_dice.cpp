#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

namespace talvar::test {

ScriptedDice::~ScriptedDice() {
    if (next_ < script_.size()) {
        ADD_FAILURE() << "dice script not used up: " << next_ << " of " << script_.size()
                      << " draws made, the next expects n=" << script_[next_].n;
    }
}

int ScriptedDice::Draw(int n) {
    drawn_.push_back(n);
    if (next_ >= script_.size()) {
        ADD_FAILURE() << "unscripted draw number " << next_ + 1 << " with n=" << n;
        return 0;
    }
    const Roll r = script_[next_++];
    if (r.n != n) {
        ADD_FAILURE() << "draw number " << next_ << " has n=" << n << ", script expects n=" << r.n;
    }
    if (r.result < 0 || r.result >= n) {
        ADD_FAILURE() << "scripted result " << r.result << " outside 0.." << n - 1;
        return 0;
    }
    return r.result;
}

}  // namespace talvar::test
