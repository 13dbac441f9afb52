// Division orders and decisions: a division (a brigade in the interface)
// accepts the orders its messengers bring, and before each of its moves
// decides for itself whether to march, engage, rest or work on a bridge.
// A division that must fall back and finds no way out may surrender.
#pragma once

#include "engine/records/types.h"

namespace talvar {

struct TDivision;

// The order carried by messenger Messenger reaches division Division. Two
// dice against the corps' confidence + 4 (5 without a corps) decide; true
// when the order was accepted and applied (the caller frees the messenger).
bool DivisionOrderAcceptance(Word Division, Word Messenger);

// The mean of morale + quality - fatigue over the active divisions of Side
// on hex (X, Y), plus 1; 0 when there is none or the summed value is
// negative.
Integer FriendlyCombatValueInHex(Word X, Word Y, Byte Side);

// The division's decision for this pulse: counts down its wait, weighs
// march, engage, rest and engineer work and records the winner as its
// newest Action. Returns that action (0 while it waits or when nothing won).
// A division whose retreat finds no route may surrender here; it is then
// removed and the result is 0. The second form tells the caller so.
Word DivisionThinking(Word Division);
Word DivisionThinking(Word Division, bool& Surrendered);

// The division gives up: the surrender is counted and announced (to its own
// side, and to the enemy unless that plays under full fog), victory points
// move, and the division is removed.
void DivisionSurrender(Word Division);

// "(French) Name at x,y has surrendered!", by the division's nation.
std::string SurrenderText(const TDivision& d);

// What every surrender of a division costs its side: Surrendered + 1, and
// the score moves by its nation (French -2, Austrian +2, Russian +3) and then
// by its side (France -1, the Coalition +1).
void ChargeSurrender(const TDivision& d);

}  // namespace talvar
