// Supplies held in towns and corps trains and carried by wagons: the wagons'
// hourly movement and delivery, each side's picture of its depots, captures,
// and the end-of-day feeding of divisions and restocking of corps.
#pragma once

#include "engine/records/records_towns.h"
#include "engine/records/types.h"

namespace talvar {

inline constexpr int kWagonSlots = 100;

// Hours of a day in which wagons move: Pulse 1 to kWagonLastHour.
inline constexpr Word kWagonLastHour = 16;

// Size class of a division of the given strength points: 1 for 1..8 (a
// remnant under 4 points counts as the smallest class), 2 for 9..15, 3 for
// 16..25, 0 otherwise. Corps needs are sums of these.
Word DivisionSizeClass(long StrengthPoints);

// Sum of the size classes of Corps' active divisions by their strength and
// stragglers, and with their wounded too when CountWounded.
long CorpsSizeClasses(Word Corps, bool CountWounded);

// The wagon is in use, of Side and bound for Corps.
bool WagonBoundForCorps(const TSupplyWagon& W, Word Side, Word Corps);

// What Corps carries in its train plus what the wagons of Side bound for it
// carry.
long SuppliesHeldOrBoundForCorps(Word Side, Word Corps);

// The communication centre of Army while the army is active and its side
// holds the town; 0 otherwise. Wagons leave from it and return to it.
Word ArmyCentre(Word Army);

// Town is the communication centre of an active army (of either side),
// whoever holds it.
bool CentreOfAnActiveArmy(Word Town);

// The first free wagon slot (Active false and Side 0) with its stored route
// cleared, or 0 when all 100 are in use. The caller fills the rest.
Word GetAvailableWagon();

// A new road column of Army and Side at (X, Y), bound as AttType and Attach
// say and carrying Supplies, ready to move this hour. Returns its slot, 0
// when the wagon table is full (then nothing was made).
Word StartWagon(Word Army, Word Side, Word X, Word Y, Word AttType, Word Attach, Word Supplies);

// A new road column of Army and Side leaves Town carrying Load, which the
// town's stock gives up. Under full fog, when the side's picture shows the
// town as its own, the stock it pictures there drops by ReportedLoss too
// (capped at 0). Returns the wagon's slot, 0 when the wagon table is full
// (then nothing was made or taken).
Word SendWagonFromTown(Word Army, Word Side, Word Town, Word AttType, Word Attach, Word Load,
                       long ReportedLoss);

// Start of day: each side's picture of its own depots catches up with the
// true stock, later the longer the road from the army headquarters.
void InitializeSupply();

// One hour of wagon movement (only up to hour kWagonLastHour): wagons find
// their destination, step along their route and unload on arrival.
void SupplyMovement();

// A town has just changed hands: its forage dice are rolled for the new
// owner and the division on its hex with the best roll names the capturing
// corps. True when a corps captured something; the forage then goes into the
// depot and is used up. Corps, OldSpls and Forage report what was found.
bool SuppliesCaptured(Word Town, Word& Corps, Word& OldSpls, Word& Forage);

// Division has overrun wagon Wagon: the wagon now belongs to the division's
// side and heads for that side's town nearest to the division. With no such
// town nothing changes.
void WagonSupplyCaptured(Word Division, Word Wagon);

// End of day: every division eats from its corps' train, a nearby depot or
// a nearby wagon, or goes without.
void BrigadeSupplyPhase();

// End of day, after the divisions have eaten: every corps refills its train
// from wagons at hand and depots within reach (or, on independent
// operations, sends a wagon from its own depot); corps out of supply are
// announced.
void CorpsSupplyPhase();

}  // namespace talvar
