#include "engine/records/build_profile.h"

namespace talvar {

namespace {

constexpr BuildProfile kStandard{BuildKind::Standard, "Talvar", {1023, 767}, {1024, 749},
                                 {936, 570}, 16, 8, "JumpMap2.bmp", 4, {304, 94}, {717, 94},
                                 true, true, true};
constexpr BuildProfile kLowRes{BuildKind::LowRes, "", {800, 600}, {792, 573},
                               {727, 415}, 13, 6, "JumpMapLo.bmp", 3, {232, 82}, {553, 94},
                               true, false, false};
constexpr BuildProfile kXP{BuildKind::XP, "TalvarXP", {1023, 767}, {1024, 749},
                           {936, 570}, 16, 8, "JumpMap2.bmp", 4, {304, 94}, {717, 94},
                           false, false, false};

BuildKind g_kind = BuildKind::Standard;

}  // namespace

const BuildProfile& ProfileFor(BuildKind kind) {
    switch (kind) {
        case BuildKind::LowRes: return kLowRes;
        case BuildKind::XP: return kXP;
        case BuildKind::Standard: break;
    }
    return kStandard;
}

const BuildProfile& Profile() { return ProfileFor(g_kind); }

void SetProfile(BuildKind kind) { g_kind = kind; }

}  // namespace talvar
