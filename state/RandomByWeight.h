#pragma once
#include <span>

namespace Engine {
class Random;
}

// A weighted draw of an index, as the lucky wheel picks its slot. Index i is drawn with probability
// weights[i] / sum of the weights. A weight that is 0, negative or not a number counts as 0 and is never
// drawn; no usable weight at all (or no weights) gives -1, so callers check for it.
class RandomByWeight {
public:
    // Draws r uniformly from [0, 1) out of the rules' random source, then as ChooseAt.
    static int Choose(std::span<const float> probs, Engine::Random& random);
    static int SpawnByWeight(std::span<const float> probs, Engine::Random& random) {
        return Choose(probs, random);
    }

    // The index that r in [0, 1) lands on when the weights are laid end to end and scaled to [0, 1); r
    // outside that range is clamped into it. Rounding that runs past the end lands on the last usable index.
    static int ChooseAt(std::span<const float> probs, float r);

    // A uniform number in [0, 1): 24 random bits, so every value is a float and 1 never comes up.
    static float Draw01(Engine::Random& random);
};
