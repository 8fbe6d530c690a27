/*
 * Turns a score into coins and an arrow position into a multiplier. Reward chains the steps: base
 * coins by mode, then the percent of the skins in use, then the truncated bonus on top. ZoneAt is
 * independent of them and works from the two constant tables alone.
 */
#include "ui/gameplay/GameplayPayout.h"

#include <array>
#include <utility>

#include "state/ActionHelper.h"
#include "state/DataSkin.h"

namespace Quavera::UI::GameplayPayout {

namespace {

// A function-local static is built on first use, so the source can be set or read from any other
// static initialiser.
std::function<float(SkillType)>& Source() {
    static std::function<float(SkillType)> source;
    return source;
}

// Zone upper bounds in arrow units, left to right, and each zone's multiplier.
constexpr std::array<float, kZoneCount> kUpper{-153, -92, -30, 29, 91, 152, 185};
constexpr std::array<int, kZoneCount> kMultiplier{2, 3, 4, 5, 4, 3, 2};

}  // namespace

float SkinSkillPercent(SkillType skill) {
    if (Source()) return Source()(skill);
    float percent = 0;
    for (SkinFor kind : {SkinFor::boy, SkinFor::girl})
        if (const SkinConfig* skin = Data::DataSkin::GetCurrentSkinUsed(kind); skin && skin->skillType == skill)
            percent += skin->skillPercent;
    return percent;
}

void SetSkinSkillSource(std::function<float(SkillType)> source) { Source() = std::move(source); }

int BaseCoins(NameMode mode, int score) {
    if (mode == NameMode::DuetMode) return score;
    return ActionHelper::GetCoinGift(score);
}

int SkinBonus(int base, float fraction) { return static_cast<int>(fraction * static_cast<float>(base)); }

int Reward(NameMode mode, int score) {
    const int base = BaseCoins(mode, score);
    // With a base of 255 and 30 percent, the fraction is 0.3 and the bonus 76.5 is cut to 76, so
    // 331 is paid.
    return base + SkinBonus(base, SkinSkillPercent(SkillType::bonusCoin) / 100.0f);
}

std::optional<Zone> ZoneAt(float x) {
    // The negated comparison also turns NaN away, which a plain x <= kArrowLeft would let through.
    if (!(x > kArrowLeft) || x > kArrowRight) return std::nullopt;
    // The first upper bound not below x decides: -92 gives zone 1 (times 3), while -91.5 gives
    // zone 2 (times 4). The bounds must therefore stay in ascending order.
    for (int i = 0; i < kZoneCount; ++i)
        if (x <= kUpper[static_cast<size_t>(i)]) return Zone{i, kMultiplier[static_cast<size_t>(i)]};
    return std::nullopt;
}

}  // namespace Quavera::UI::GameplayPayout
