/*
 * Builds the texts and rows of the order-phase dialogs and applies the player's choices: find,
 * replacements, division transfer, army attachment, intelligence and situation reports, supply,
 * town picking and bridges. Row builders pair each text with a record index, so a chosen row leads
 * back to its division, corps, army or town. The apply functions check that index again. Where a
 * side plays under full fog, its own units and towns are read from their reported fields, through
 * KnownSide, KnownSpls and similar checks, rather than from their true values. Every function
 * returns an empty or default result when no game is loaded.
 */
#include "conduct/dialog_lists.h"

#include <algorithm>
#include <iterator>

#include "engine/map/hexgeo.h"
#include "engine/records/messages.h"
#include "engine/command/messengers.h"
#include "engine/day/supply.h"
#include "engine/records/view_globals.h"
#include "engine/records/window.h"

namespace talvar {

namespace {

// A corps' leader's name, "" when it has none.
std::string CorpsLeader(Word c) {
    return ValidCorps(c) ? LeaderName(Game->CrpsHQ[c].Leader) : std::string();
}

// Strength, stragglers and wounded together.
long Total(const TDivision& v) { return long{v.Strngth} + v.Stragglers + v.Wounded; }

// Divisions now in the corps, counted from the table (the corps' own count
// is only brought up to date once a day).
int LiveDivisions(Word corps) {
    int n = 0;
    // The bool adds as 0 or 1, and only active divisions count.
    for (int d = 1; d <= 105; ++d) n += Game->Dvn[d].Active && Game->Dvn[d].Crp == corps;
    return n;
}

// Both helpers return 0 when the army is invalid; CommCentre also returns 0 when the army's source
// is not a valid town.
Word ArmySide(Word army) { return ValidArmy(army) ? Game->ArmyHQ[army].Side : 0; }
Word CommCentre(Word army) {
    return ValidArmy(army) && ValidTown(Game->ArmyHQ[army].CommSource) ? Game->ArmyHQ[army].CommSource
                                                                      : 0;
}

// A town's owner and stock as side `side` knows them.
Word KnownSide(Word side, const TCities& t) {
    // The reported owner is used for any town, whoever truly holds it.
    return SideFog(side) == kFogFull ? t.ReportedSide : t.Side;
}
Word KnownSpls(Word side, const TCities& t) {
    return SideFog(side) == kFogFull ? t.ReportedSpls : t.Spls;
}

// Each briefing has up to ten lines; the entries not given stay null and are skipped when printed.
const char* kBriefings[7][10] = {
    {"  In this scenario the two sides are not yet at", "war.  The French forces are spread out from the",
     "edge of the map into Bavaria.  The Austrian is", "deployed mainly along the Inn with two corps north",
     "of the Talvar.  The Austrian player is free to ", "choose where and when to attack by not declaring",
     "war until his forces are ready."},
    {"  In this scenario the two sides are deployed", "as they were when the Austrians crossed into",
     "Bavaria.  The French forces are spread out from", "the western edge of the map into Bavaria.  The",
     "Austrian forces are deployed mainly along the ", "Inn with two corps north of the Talvar.  The war",
     "has already begun so the Austrian forces should", "advance quickly if possible and try to defeat",
     "the French piecemeal."},
    {"  In this scenario the Austrian forces are set up", "roughly as their commander-in-chief first meant",
     "to campaign: to strike out of Bohemia, fall on the", "French flank and cut the French off from their",
     "bases."},
    {"  This scenario presents the historical situation", "after the French capture of Vienna.  The Austrian",
     "forces have fallen back over the Talvar and the", "French are preparing to pursue them.  Historically",
     "the French were checked trying to force the Talvar", "at the battle of Aspern-Essling."},
    {"  The Austrians under their commanding general", "have advanced across Bavaria almost unopposed,",
     "but they have outrun their supply.  The French", "have crossed the Rhine and stand to the north of",
     "the Austrian army.  The Russian forces under their", "commander have begun to advance west along the",
     "Talvar, while another Russian column has arrived", "in Moravia."},
    {"  This scenario is the same as the regular 1805", "scenario for the most part.  The Russian forces,",
     "however, arrive earlier."},
    {" This is a variant of the 1805 scenario in which", "the Austrians have put their main effort on the",
     "Talvar under a new commander-in-chief.  Additional", "forces are also available to the Austrian",
     "forces."},
};

// Scenario 1 begins at peace; once war has begun its briefing says so.
const char* kBriefingAtWar[] = {
    "  In this scenario the two sides began the", "campaign at peace; they are now at war.  The",
    "French forces were spread out from the edge of", "the map into Bavaria.  The Austrian was deployed",
    "mainly along the Inn with two corps north of the", "Talvar."};

}  // namespace

// --- Find dialog -----------------------------------------------------------------

std::vector<ListRow> FindRows(Word side, Word kind) {
    std::vector<ListRow> rows;
    if (!Game) return rows;
    switch (kind) {
        case kFindTown:
            // Towns are sorted case-insensitively. The stable sort keeps equal names in table
            // order.
            for (Word t = 1; t <= 52; ++t)
                if (Game->Cities[t].Active) rows.push_back({TownName(t), t});
            std::stable_sort(rows.begin(), rows.end(), [](const ListRow& a, const ListRow& b) {
                return Lower(a.text) < Lower(b.text);
            });
            break;
        case kFindDivision:
            for (Word d = 1; d <= 105; ++d) {
                const TDivision& v = Game->Dvn[d];
                if (!v.Active || v.Side != side) continue;
                // A division's leader is its corps' leader, else its army's leader, else leader 0.
                const Word leader = ValidCorps(v.Crp)    ? Game->CrpsHQ[v.Crp].Leader
                                    : ValidArmy(v.Army) ? Game->ArmyHQ[v.Army].Leader
                                                        : 0;
                rows.push_back({v.Name.str() + " under " + LeaderName(leader), d});
            }
            break;
        case kFindCorps:
            for (Word c = 1; c <= 22; ++c)
                if (Game->CrpsHQ[c].Active && Game->CrpsHQ[c].Side == side)
                    rows.push_back({CorpsLeader(c), c});
            break;
        case kFindArmy:
            for (Word a = 1; a <= 2; ++a) {
                TArmy& army = Game->ArmyHQ[a];
                if (!army.Active || army.Side != side) continue;
                // An unnamed army is given a name from its leader's first 17 characters. This
                // writes the game record, so later calls use the stored name.
                if (army.Name.str().empty()) {
                    army.Name.set(LeaderName(army.Leader).substr(0, 17));
                    rows.push_back({army.Name.str(), a});
                } else {
                    rows.push_back({army.Name.str() + " under " + LeaderName(army.Leader), a});
                }
            }
            break;
        default: break;
    }
    return rows;
}

FindChoice FindRowChosen(Word kind, Word index) {
    FindChoice c;
    if (!Game) return c;
    // Under full fog, the side's own corps and divisions are placed at their reported hexes; enemy
    // units and towns use their true positions.
    const bool full = SideFog(CurSide) == kFogFull;
    if (kind == kFindArmy && ValidArmy(index)) {
        SelArmy = index;
        c.x = Game->ArmyHQ[index].LX;
        c.y = Game->ArmyHQ[index].LY;
    } else if (kind == kFindCorps && ValidCorps(index)) {
        SelCorps = index;
        const TCorps& k = Game->CrpsHQ[index];
        c.x = full && k.Side == CurSide ? k.ReportedX : k.LX;
        c.y = full && k.Side == CurSide ? k.ReportedY : k.LY;
    } else if (kind == kFindDivision && ValidDivision(index)) {
        SelDvn = index;
        const TDivision& v = Game->Dvn[index];
        c.x = full && v.Side == CurSide ? v.ReportedX : v.LX;
        c.y = full && v.Side == CurSide ? v.ReportedY : v.LY;
    } else if (kind == kFindTown && ValidTown(index)) {
        SelCity = index;
        c.x = Game->Cities[index].LX;
        c.y = Game->Cities[index].LY;
    }
    // A coordinate of 0 counts as no position. An invalid index or kind leaves both at 0, so
    // chosen stays false.
    c.chosen = c.x != 0 && c.y != 0;
    return c;
}

// --- Replacements ------------------------------------------------------------------

ReplacementView ReplacementViewFor(Word corps) {
    ReplacementView view;
    if (!Game || !ValidCorps(corps)) return view;
    const Word a = Game->CrpsHQ[corps].Army;
    // Reported figures are used only when the viewer is under full fog and the corps is its own.
    const bool full = SideFog(CurSide) == kFogFull && Game->CrpsHQ[corps].Side == CurSide;
    const Word centre = CommCentre(a);
    for (Word d = 1; d <= 105; ++d) {
        const TDivision& v = Game->Dvn[d];
        if (!v.Active || v.Crp != corps) continue;
        const long strength = full ? v.ReportedStrngth : v.Strngth;
        const long total = full ? long{v.ReportedStrngth} + v.ReportedStragglers + v.ReportedWounded
                                : Total(v);
        const int morale = full ? v.ReportedMorale : v.TacticalMorale;
        std::string text = v.Name.str();
        switch (v.TrType) {
            case kTroopInfantry: text += " Infantry  Strength "; break;
            case kTroopCavalry: text += " Cavalry   Strength "; break;
            case kTroopArtillery: text += " Artillery Strength "; break;
            default: text += " Engineers Strength "; break;
        }
        text += NumToStr(strength) + ", ";
        // The need is the start total minus men with the colours, stragglers and wounded. For
        // example, start 12, strength 8, stragglers 1 and wounded 1 give a need of 2. At or above
        // the start total the need is 0.
        text += " Need:" + NumToStr(total < v.StartTotal ? v.StartTotal - total : 0) + ", ";
        // The bands are 0, 1 to 3, 4 to 6, 7 to 9, and 10 and above.
        if (morale == 0) text += "Morale:Shattered,";
        else if (morale <= 3) text += "Morale:Wavering,";
        else if (morale <= 6) text += "Morale:Brittle,";
        else if (morale <= 9) text += "Morale:Steady,";
        else text += "Morale:Confident,";
        text += "  Objctv:" + NumToStr(v.OX) + "," + NumToStr(v.OY);
        // A division is eligible only if its army has a centre and the division's true hex lies
        // within 4 hexes of it.
        const bool eligible =
            centre != 0 &&
            Distance(Game->Cities[centre].LX, Game->Cities[centre].LY, v.LX, v.LY) <= 4;
        view.rows.push_back({text, d, eligible});
    }
    // Without a valid army the list is disabled and the pool reads 0.
    view.listEnabled = ValidArmy(a);
    view.pool = ValidArmy(a) ? NumToStr(Game->ArmyHQ[a].Replacements) : "0";
    return view;
}

void ApplyReplacements(Word corps, const std::vector<ReplacementRow>& rows,
                       const std::vector<bool>& checked) {
    if (!Game || !ValidCorps(corps)) return;
    const Word a = Game->CrpsHQ[corps].Army;
    if (!ValidArmy(a)) return;
    TArmy& army = Game->ArmyHQ[a];
    // Rows and checks are paired by index, and the shorter vector bounds the loop. Eligibility
    // comes from the row as it was built, not from a new check.
    for (std::size_t r = 0; r < rows.size() && r < checked.size(); ++r) {
        if (!checked[r] || !rows[r].eligible || !ValidDivision(rows[r].division)) continue;
        TDivision& v = Game->Dvn[rows[r].division];
        const long total = Total(v);
        // The amount uses the true totals, not any reported figures, and is then capped by the
        // army's pool.
        long amount = total < v.StartTotal ? v.StartTotal - total : 0;
        amount = std::min<long>(amount, army.Replacements);
        army.Replacements = static_cast<Word>(army.Replacements - amount);
        // A large refill costs a point of quality, down to no lower than 2. For example, strength
        // 6 against start 12 takes 6, which is at least 6/2, so quality 5 becomes 4.
        if (amount >= v.Strngth / 2 && v.Quality > 2) --v.Quality;
        v.Strngth = AddCapped(v.Strngth, amount);
    }
}

// --- Division transfer and army attachment --------------------------------------------

std::vector<ListRow> TransferRows(Word dvn, int& current) {
    // Only corps of the division's own army are offered. Current stays -1 when the division's
    // corps is not among them.
    current = -1;
    std::vector<ListRow> rows;
    if (!Game || !ValidDivision(dvn)) return rows;
    const TDivision& v = Game->Dvn[dvn];
    for (Word c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.Army != v.Army) continue;
        // Its own corps may always be chosen again; any other must have room.
        if (c != v.Crp && (k.NbrBrgd >= 12 || LiveDivisions(c) >= 12)) continue;
        if (c == v.Crp) current = static_cast<int>(rows.size());
        rows.push_back({CorpsLeader(c), c});
    }
    return rows;
}

// An invalid target leaves the division with no corps and moves no stress.
void TransferDivision(Word dvn, Word to) {
    if (!Game || !ValidDivision(dvn)) return;
    TDivision& v = Game->Dvn[dvn];
    if (!ValidCorps(to)) {
        v.Crp = 0;
        return;
    }
    const Word from = v.Crp;
    long sum = 0;
    for (int d = 1; d <= 105; ++d)
        if (Game->Dvn[d].Active && Game->Dvn[d].Crp == from) sum += Total(Game->Dvn[d]);
    // The share is a whole percentage of the old corps' men. For example, 5 of 20 gives 25, and
    // stress 8 then moves 8 * 25 / 100 = 2 to the new corps. Truncation keeps the remainder with
    // the old corps.
    const long share = sum != 0 ? Total(v) * 100 / sum : 0;
    long moved = 0;
    if (ValidCorps(from)) {
        TCorps& old = Game->CrpsHQ[from];
        moved = old.CommandStress * share / 100;
        old.CommandStress = WordCapped(old.CommandStress - moved);
    }
    Game->CrpsHQ[to].CommandStress = AddCapped(Game->CrpsHQ[to].CommandStress, moved);
    v.Crp = static_cast<Byte>(to);
    // A transferred division is no longer detached.
    v.Detached = false;
}

std::vector<ListRow> AttachmentRows(Word army, int& current) {
    current = 0;
    // The first row always means no attachment, with index 0. Current stays 0 unless a corps
    // matches AttachHQ.
    std::vector<ListRow> rows{{"No attachment", 0}};
    if (!Game || !ValidArmy(army)) return rows;
    for (Word c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        if (!k.Active || k.Army != army) continue;
        if (c == Game->ArmyHQ[army].AttachHQ) current = static_cast<int>(rows.size());
        rows.push_back({CorpsLeader(c), c});
    }
    return rows;
}

// --- Intelligence and situation reports --------------------------------------------------

std::vector<std::string> IntelligenceLines() {
    std::vector<std::string> lines{"*** Intelligence Report ***", ""};
    if (!Game) return lines;
    for (Word t = 1; t <= 52; ++t) {
        const TCities& c = Game->Cities[t];
        // The shown figure is the reported value times 500; for example, 3 shows as 1500.
        if (c.ReportedEnemy != 0)
            lines.push_back("Enemy forces reported near " + c.Name.str() + " : " +
                            NumToStr(long{c.ReportedEnemy} * 500));
    }
    return lines;
}

std::vector<std::string> SituationLines(Word side) {
    std::vector<std::string> lines{"*** Situation Report ***"};
    if (!Game) return lines;
    const Word scenario = Game->ScenarioNbr;
    // Scenario 1 at war uses the war briefing. Numbers outside 1..7 get no briefing, only the
    // schedule.
    if (scenario == 1 && Game->AtWar)
        lines.insert(lines.end(), std::begin(kBriefingAtWar), std::end(kBriefingAtWar));
    else if (scenario >= 1 && scenario <= 7)
        for (const char* line : kBriefings[scenario - 1])
            if (line) lines.push_back(line);
    lines.insert(lines.end(), {"", "** Reinforcement Schedule **", ""});
    for (Word c = 1; c <= 22; ++c) {
        const TCorps& k = Game->CrpsHQ[c];
        // Listed are corps of the side not yet active with an entry turn of 1 to 99.
        if (k.Active || k.EntryTurn < 1 || k.EntryTurn > 99 || k.Side != side) continue;
        lines.push_back(k.ID.str() + " corps under " + LeaderName(k.Leader));
        Word best = 0, bestDistance = 0;
        for (Word t = 1; t <= 52; ++t) {
            const Word d = Distance(k.LX, k.LY, Game->Cities[t].LX, Game->Cities[t].LY);
            // The nearest town is searched among all 52, active or not. The strict less-than keeps
            // the lower index on a tie.
            if (best == 0 || d < bestDistance) best = t, bestDistance = d;
        }
        lines.push_back("will arrive near " + TownName(best) + " in roughly " + NumToStr(k.EntryTurn) +
                        " days");
        lines.push_back("");
    }
    return lines;
}

// --- Supply status ----------------------------------------------------------------------

SupplyStatusView SupplyStatusFor(Word side, Word army) {
    SupplyStatusView s;
    if (!Game) return s;
    const bool full = SideFog(side) == kFogFull;
    // Wagons are listed only when the side does not play under full fog.
    if (!full) {
        for (Word w = 1; w <= 100; ++w) {
            const TSupplyWagon& g = Game->Wgns[w];
            if (!g.Active || g.Side != side) continue;
            std::string text = "Location " + NumToStr(g.LX) + "," + NumToStr(g.LY);
            if (g.AttType == kAttachTown) text += "  To: " + TownName(g.Attach);
            if (g.AttType == kAttachCorps) text += "  To: " + CorpsLeader(g.Attach);
            s.wagons.push_back(text + " Supplies " + NumToStr(g.Supplies));
        }
    }
    for (Word t = 1; t <= 52; ++t) {
        const TCities& c = Game->Cities[t];
        if (!c.Active) continue;
        // Under full fog a depot must be both truly and reportedly the side's own.
        const bool owned = c.Side == side && (!full || c.ReportedSide == side);
        const Word stock = KnownSpls(side, c);
        // A depot is listed only with known stock, no siege, nonzero size, and only if it is not
        // the centre of an active army.
        if (owned && stock != 0 && c.DaysUnderSeige == 0 && c.Size != 0 && !CentreOfAnActiveArmy(t))
            s.depots.push_back({c.Name.str() + " : " + NumToStr(stock) + " supplies", t});
        if (KnownSide(side, c) == side) s.towns.push_back({c.Name.str(), t});
    }
    for (Word k = 1; k <= 22; ++k) {
        const TCorps& c = Game->CrpsHQ[k];
        // Corps with a separate depot are left out. The others show reported supplies under full
        // fog and carried supplies otherwise.
        if (!c.Active || c.Side != side || c.SepDepot != 0) continue;
        s.corps.push_back(
            {CorpsLeader(k) + " (" + NumToStr(full ? c.ReportedSpls : c.CrySupplies) + ")", k});
    }
    const Word centre = CommCentre(army);
    if (centre != 0 && KnownSide(side, Game->Cities[centre]) == side)
        s.opsCentre = "Supplies At Operations Center : " + NumToStr(KnownSpls(side, Game->Cities[centre]));
    else
        s.opsCentre = "No Operations Center";
    if (centre != 0) {
        s.toOpsCentre = "Select city to send supplies to the ctr of ops at " + TownName(centre);
        s.fromOpsCentre = "Set city to send supplies from the ctr of ops at  " + TownName(centre);
    }
    return s;
}

SupplyClick SupplyDepotClick(Word side, Word army, Word town) {
    SupplyClick k;
    // The town must be known as the side's own. The click sets only the source and leaves the
    // other target fields untouched.
    if (!Game || !ValidTown(town) || KnownSide(side, Game->Cities[town]) != side) return k;
    k.target.cityFrom = town;
    k.assign = TownName(town) + " selected, assign supplies";
    const Word centre = CommCentre(army);
    k.opsCentre = "Supplies At Operations Center : " +
                  NumToStr(centre != 0 ? KnownSpls(side, Game->Cities[centre]) : 0);
    return k;
}

SupplyClick SupplyTownClick(Word side, Word army, Word town) {
    SupplyClick k;
    // Here the town is checked against the army's side, not against the side argument.
    if (!Game || !ValidTown(town) || KnownSide(side, Game->Cities[town]) != ArmySide(army)) return k;
    k.target.cityTo = town;
    k.assign = TownName(town) + " selected, assign supplies";
    const Word centre = CommCentre(army);
    // With no centre the text reads no depot; a centre not known as the side's own reads enemy
    // controlled.
    if (centre == 0)
        k.opsCentre = "No Depot";
    else if (KnownSide(side, Game->Cities[centre]) == side)
        k.opsCentre = "Supplies At Operations Center : " + NumToStr(KnownSpls(side, Game->Cities[centre]));
    else
        k.opsCentre = "Enemy Controlled";
    return k;
}

SupplyClick SupplyCorpsClick(Word side, Word army, Word corps) {
    SupplyClick k;
    (void)side;
    // The corps must belong to the army's side.
    if (!Game || !ValidCorps(corps) || Game->CrpsHQ[corps].Side != ArmySide(army)) return k;
    k.target.corpsTo = corps;
    k.assign = CorpsLeader(corps) + " selected, assign supplies";
    return k;
}

int SupplyAmountLimit(Word side, Word army, const SupplyTarget& target) {
    if (!Game) return 0;
    // A source town limits the amount by its known stock. Otherwise the centre's known stock
    // applies, provided the centre is known as the side's own. Both are capped at 1000.
    if (ValidTown(target.cityFrom)) return std::min<int>(1000, KnownSpls(side, Game->Cities[target.cityFrom]));
    const Word centre = CommCentre(army);
    if (centre == 0) return 0;
    const TCities& c = Game->Cities[centre];
    if (KnownSide(side, c) != side) return 0;
    return std::min<int>(1000, KnownSpls(side, c));
}

bool FormSupplyTrain(Word side, Word army, const SupplyTarget& target, int amount) {
    if (!Game || ArmySide(army) != side || amount <= 0) return false;
    const Word centre = CommCentre(army);
    if (centre == 0) return false;
    const bool full = SideFog(side) == kFogFull;
    Word source = 0, attType = kAttachTown, attach = centre;
    // The targets are tried in order: source town first, then destination town, then corps. A
    // source town sends to the army's centre, and the other two draw from it.
    if (ValidTown(target.cityFrom)) {
        if (Game->Cities[target.cityFrom].Side != side) return false;
        source = target.cityFrom;
    } else if (ValidTown(target.cityTo) && Game->Cities[target.cityTo].Side == side) {
        source = centre;
        attach = target.cityTo;
    } else if (ValidCorps(target.corpsTo) && Game->CrpsHQ[target.corpsTo].Side == side) {
        source = centre;
        attType = kAttachCorps;
        attach = target.corpsTo;
    } else {
        return false;
    }
    const TCities& from = Game->Cities[source];
    // Under full fog a centre not known as the side's own sends nothing.
    if (full && from.ReportedSide != side) return false;
    // The load is cut to the source's true stock, while the requested amount is passed on as well.
    const Word load = static_cast<Word>(std::min<int>(amount, from.Spls));
    // Succeeds only when SendWagonFromTown returns a nonzero result.
    return SendWagonFromTown(army, side, source, attType, attach, load, amount) != 0;
}

// --- Town picker ----------------------------------------------------------------------

std::string TownPickPrompt(Word mode) {
    // Unknown modes get an empty prompt.
    switch (mode) {
        case kPickCommCentre: return "Select town to set as supply source";
        case kPickHospital: return "Select town to move the hospital to";
        case kPickBurnDepot: return "Select town with supply depot to burn";
        case kPickIndepDepot: return "Assign corps to indep ops with separate depot";
        default: return {};
    }
}

std::vector<ListRow> TownPickRows(Word mode, Word side) {
    std::vector<ListRow> rows;
    if (!Game) return rows;
    for (Word t = 1; t <= 52; ++t) {
        const TCities& c = Game->Cities[t];
        if (!c.Active) continue;
        switch (mode) {
            case kPickCommCentre:
                // The centre and hospital modes need a town of size above 1, and the centre must
                // also not be under siege.
                if (c.Side == side && c.DaysUnderSeige == 0 && c.Size > 1) rows.push_back({c.Name.str(), t});
                break;
            case kPickHospital:
                if (c.Side == side && c.Size > 1) rows.push_back({c.Name.str(), t});
                break;
            case kPickBurnDepot:
                // Burning uses true ownership and stock, while the independent-depot mode uses
                // what the side knows.
                if (c.Side == side && c.Spls != 0)
                    rows.push_back({c.Name.str() + " with " + NumToStr(c.Spls) + " supplies", t});
                break;
            case kPickIndepDepot:
                if (KnownSide(side, c) == side && KnownSpls(side, c) != 0)
                    rows.push_back(
                        {c.Name.str() + " with " + NumToStr(KnownSpls(side, c)) + " supplies", t});
                break;
            default: break;
        }
    }
    return rows;
}

// The army's stored name is shown even when that name is empty.
std::string IndepRemainRow(Word corps) {
    if (Game && ValidCorps(corps) && ValidArmy(Game->CrpsHQ[corps].Army))
        return "Remain with army ( " + Game->ArmyHQ[Game->CrpsHQ[corps].Army].Name.str() + ")";
    return "Rejoin army";
}

// The messenger is taken for CurSide but starts from the army's side and hex. CurMessenger is left
// at 0 on failure.
bool SendTownOrder(Word mode, Word army, Word town) {
    if (!Game || !ValidArmy(army) || !ValidTown(town)) return false;
    const TArmy& a = Game->ArmyHQ[army];
    // The player is told when no messenger is free; else one sets out from
    // the army headquarters in the slot just found.
    CurMessenger = TakeMessenger(CurSide) != 0 ? StartMessenger(a.Side, a.LX, a.LY) : Word{0};
    if (CurMessenger == 0) return false;
    TMessenger& m = Game->Messenger[CurMessenger];
    m.ToCity = static_cast<Byte>(town);
    m.FromArmy = static_cast<Byte>(army);
    // Other carries the picker mode, so the messenger knows which town order it holds.
    m.Other = mode;
    return true;
}

// --- Bridge dialog -----------------------------------------------------------------------

std::vector<BridgeRow> BridgeRowsFor(Word dvn, bool build) {
    std::vector<BridgeRow> rows;
    if (!Game || !Map || !ValidDivision(dvn)) return rows;
    const TDivision& v = Game->Dvn[dvn];
    Word x = v.TempOX, y = v.TempOY;
    // The temporary objective is used only when both of its coordinates are set; otherwise the
    // division's own hex is used.
    if (x == 0 || y == 0) x = v.LX, y = v.LY;
    if (!TMap::OnMap(x, y)) return rows;
    for (Word i = 1; i <= 6; ++i) {
        // The hex has six hexside slots, 1 to 6, and invalid bridge numbers are skipped.
        const Word b = (*Map)(x, y).BridgeNmbr[i];
        if (!ValidBridge(b)) continue;
        const TBridge& br = Game->Bridges[b];
        // Building offers only damaged bridges, and only to engineers. Wrecking offers any bridge
        // not yet at full damage.
        const bool offered = build ? v.TrType == kTroopEngineers && br.Damage != 0 : br.Damage < br.BridgePts;
        if (!offered) continue;
        std::string text;
        switch (br.BridgeType) {
            case kBridgePontoon: text = build ? "Pontoon Bridge, hexside " : "Wreck Pontoon Bridge, hexside "; break;
            case kBridgeWooden: text = build ? "Repair Wooden, hexside " : "Wreck Wooden, hexside "; break;
            case kBridgeStone: text = build ? "Repair Stone, hexside " : "Disable Stone, hexside "; break;
            default: text = build ? "Repair Bridge, hexside " : "Wreck Bridge, hexside "; break;
        }
        rows.push_back({text + NumToStr(i), i, b});
    }
    return rows;
}

void ApplyBridgeChoice(Word dvn, bool build, const std::vector<BridgeRow>& rows, int row) {
    if (!Game || !ValidDivision(dvn) || rows.empty()) return;
    // A row outside the list falls back to the last row.
    if (row < 0 || row >= static_cast<int>(rows.size())) row = static_cast<int>(rows.size()) - 1;
    TDivision& v = Game->Dvn[dvn];
    v.TempStance = build ? kStanceBuildBridge : kStanceDemolishBridge;
    v.TempBridge = rows[row].bridge;
}

}  // namespace talvar
