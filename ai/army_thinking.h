// The daily thinking of both sides, run once a day at the start of the
// movement phase. A side played by a person only has its armies marked in
// communication and, when it has handed its supply to the computer, gets the
// computer's supply decisions. A computer-controlled side rebuilds its
// picture of the situation, consults its memory of past games, keeps its
// campaign plan, rates the towns, gives its corps their goals and sends them
// as orders by messenger, does its supply, hospital, attachment, replacement
// and engineering work, and records the day in its diary.
#pragma once

#include <functional>

#include "engine/records/types.h"

namespace talvar {

void ArmyThinking();

// Sees every step of the daily thinking by name with its argument (the side
// for the steps of one side, the remembered game for ModifyOrdersForPast,
// else 0), just before it runs. For tests and diagnostics; nothing by default.
using ThinkingStepObserver = std::function<void(const char* step, int arg)>;
void SetThinkingStepObserver(ThinkingStepObserver observer);

}  // namespace talvar
