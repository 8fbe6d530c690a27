#pragma once
#include <functional>
#include <optional>

#include "profile/GameEnums.h"

namespace Quavera::UI {

// What a finished song pays and the rules of the win screen's coin multiplier.
namespace GameplayPayout {

// The percent the skins in use add for `skill`: the boy skin's skillPercent when it has the skill, plus the
// girl skin's when it has it.
float SkinSkillPercent(SkillType skill);
// Replaces where SkinSkillPercent reads the skins (tests); an empty function puts back the catalogue.
void SetSkinSkillSource(std::function<float(SkillType)> source);

// Coins before the skins' share: a quarter of the score in free and story mode, the duet score as it is.
int BaseCoins(NameMode mode, int score);
// The skins' share of `base` for a fraction (0.3 for 30 %), in single precision, truncated towards zero.
int SkinBonus(int base, float fraction);
// What the multiplier panel receives: base plus the bonus share of the skins in use.
int Reward(NameMode mode, int score);

// The win multiplier: the arrow sweeps local x from kArrowRight to kArrowLeft and back; seven zones.
inline constexpr float kArrowLeft = -185;
inline constexpr float kArrowRight = 185;
inline constexpr int kZoneCount = 7;
struct Zone {
    int index;       // 0 (left) to 6 (right)
    int multiplier;  // 2, 3, 4, 5, 4, 3, 2
};
// The zone under arrow position `x`; upper bounds belong to the zone, lower bounds to the one before it.
// nullopt at exactly kArrowLeft or outside the bar: the zone lit before stays.
std::optional<Zone> ZoneAt(float x);

}  // namespace GameplayPayout
}  // namespace Quavera::UI
