/*
 * Turns the connection table into a 53 by 53 table of link bits and, per town, sorted lists of
 * linked towns. Any query builds them on first use, and RebuildTownLinks builds them again. The
 * Scan functions walk Connections directly and never touch the table.
 */
#include "engine/map/town_links.h"

#include <array>

#include "engine/records/globals.h"

namespace talvar {
namespace {

// links[a][b] bit 0: direct, bit 1: through one town. Entries 1..52; any
// other town number is never linked.
std::array<std::array<std::uint8_t, 53>, 53> g_links{};
// The same rows as lists: [a][0] the towns linked directly, [a][1] those
// linked directly or through one town, each in index order.
struct LinkList {
    std::array<std::uint8_t, 52> towns{};
    int count = 0;
};
// Indexed [town][0 direct, 1 direct or through one]; row 0 exists only so town numbers index
// directly and is always empty.
std::array<std::array<LinkList, 2>, 53> g_lists{};
bool g_built = false;

// True at the first entry with the wanted DX that joins a and b in either order.
bool ScanFor(Word a, Word b, Word dx) {
    for (int i = 1; i <= kConnectionsMax; ++i) {
        const TConnect& c = Connections[i];
        if (c.DX != dx) continue;
        if ((c.City1 == a && c.City2 == b) || (c.City1 == b && c.City2 == a)) return true;
    }
    return false;
}

bool Linked(Word a, Word b, std::uint8_t bit) {
    if (!g_built) RebuildTownLinks();
    // Checked after the build, so any number outside 1..52 answers false.
    if (a < 1 || a > 52 || b < 1 || b > 52) return false;
    return (g_links[a][b] & bit) != 0;
}

}  // namespace

void RebuildTownLinks() {
    for (auto& row : g_links) row.fill(0);
    for (int i = 1; i <= kConnectionsMax; ++i) {
        const TConnect& c = Connections[i];
        if (c.City1 < 1 || c.City1 > 52 || c.City2 < 1 || c.City2 > 52) continue;
        // An entry whose DX is neither 1 nor 2 sets no bit and links nothing; a pair named with
        // both DX values gets both bits.
        const std::uint8_t bit = c.DX == 1 ? 1 : c.DX == 2 ? 2 : 0;
        g_links[c.City1][c.City2] |= bit;
        g_links[c.City2][c.City1] |= bit;
    }
    for (int a = 0; a <= 52; ++a)
        for (int through = 0; through <= 1; ++through) {
            LinkList& list = g_lists[a][through];
            list.count = 0;
            // Mask 3 takes either bit, so the throughOne list is the union: direct to 5 and
            // through one to 9 gives {5, 9}.
            const std::uint8_t bits = through ? 3 : 1;
            for (int b = 1; b <= 52 && a >= 1; ++b)
                if (g_links[a][b] & bits) list.towns[list.count++] = static_cast<std::uint8_t>(b);
        }
    g_built = true;
}

std::span<const std::uint8_t> LinkedTowns(Word a, bool throughOne) {
    if (!g_built) RebuildTownLinks();
    if (a < 1 || a > 52) return {};
    const LinkList& list = g_lists[a][throughOne ? 1 : 0];
    // The span points into g_lists, so a later RebuildTownLinks rewrites what it shows.
    return {list.towns.data(), static_cast<std::size_t>(list.count)};
}

bool connectsDirect(Word a, Word b) { return Linked(a, b, 1); }
bool connectsToTwo(Word a, Word b) { return Linked(a, b, 2); }
bool connectsDirectScan(Word a, Word b) { return ScanFor(a, b, 1); }
bool connectsToTwoScan(Word a, Word b) { return ScanFor(a, b, 2); }

}  // namespace talvar
