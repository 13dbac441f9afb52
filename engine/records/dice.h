// The one dice generator of the game. Every roll of every rule draws from it,
// so the order of draws is part of the rules.
#pragma once

#include <cstdint>

namespace talvar {

// Source of uniform draws 0..n-1 (n >= 1). Tests install a scripted source.
class DiceSource {
public:
    virtual ~DiceSource() = default;
    virtual int Draw(int n) = 0;
};

// A draw of 0..n-1; with n of 0 or less it returns 0 and draws nothing.
int Random(int n);

// Two dice of 1..6 (2..12): two draws of Random(6), each plus 1.
int TwoDiceOneToSix();

// Seeds the standard generator; called once per run at start-up.
void Randomize(std::uint64_t seed);
void Randomize();

// Puts a source in place of the standard generator (nullptr restores it).
// The caller keeps ownership.
void SetDiceSource(DiceSource* source);
DiceSource* CurrentDiceSource();

}  // namespace talvar
