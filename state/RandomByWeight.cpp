/*
 * Draws in two passes: the first sums the usable weights and notes the last of them, the second
 * walks a point at sum * r down through them until it falls inside one.
 */
#include "state/RandomByWeight.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {

float Usable(float weight) {
    return std::isfinite(weight) && weight > 0 ? weight : 0.0f;
}

}  // namespace

int RandomByWeight::Choose(std::span<const float> probs, Engine::Random& random) {
    return ChooseAt(probs, Draw01(random));
}

float RandomByWeight::Draw01(Engine::Random& random) {
    // A float holds 24 significant bits; more bits could round up to 1.0f.
    return static_cast<float>(random.engine()() >> 40) * 0x1.0p-24f;
}

int RandomByWeight::ChooseAt(std::span<const float> probs, float r) {
    float sum = 0;
    int last = -1;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        const float weight = Usable(probs[i]);
        sum += weight;
        if (weight > 0) last = static_cast<int>(i);
    }
    if (last < 0 || !std::isfinite(sum)) {
        Engine::Log::Warn("weighted draw over ", probs.size(),
                          " weights that are all 0 or sum past a float; nothing drawn");
        return -1;
    }
    // Negated so that NaN, which fails every comparison, also becomes 0.
    if (!(r >= 0)) r = 0;
    if (r >= 1) r = std::nextafter(1.0f, 0.0f);
    // With weights {1, 0, 3} and r = 0.5 the point is 2: index 0 leaves 1, and 1 < 3 picks index
    // 2.
    float point = sum * r;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        const float weight = Usable(probs[i]);
        if (weight > 0 && point < weight) return static_cast<int>(i);
        point -= weight;
    }
    return last;
}
