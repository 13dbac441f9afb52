// A dice source for tests: plays back a script of (n, result) pairs and fails
// the test when a rule draws with another n, draws more than scripted, or
// leaves part of the script undrawn when the source goes out of scope.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/records/dice.h"

namespace talvar::test {

class ScriptedDice final : public DiceSource {
public:
    struct Roll {
        int n;
        int result;
    };
    ScriptedDice() = default;
    explicit ScriptedDice(std::vector<Roll> script) : script_(std::move(script)) {}
    ~ScriptedDice() override;

    void Add(int n, int result) { script_.push_back({n, result}); }
    int Draw(int n) override;

    std::size_t used() const { return next_; }
    bool exhausted() const { return next_ == script_.size(); }
    const std::vector<int>& drawn() const { return drawn_; }  // n of every draw

private:
    std::vector<Roll> script_;
    std::vector<int> drawn_;
    std::size_t next_ = 0;
};

// Installs a source for the lifetime of the guard.
class DiceGuard {
public:
    explicit DiceGuard(DiceSource& s) : prev_(CurrentDiceSource()) { SetDiceSource(&s); }
    ~DiceGuard() { SetDiceSource(prev_); }
    DiceGuard(const DiceGuard&) = delete;
    DiceGuard& operator=(const DiceGuard&) = delete;

private:
    DiceSource* prev_;
};

}  // namespace talvar::test
