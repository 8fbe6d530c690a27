#pragma once
#include <algorithm>
#include <limits>

#include "platform/engine/Math.h"

namespace Engine {

// An axis-aligned box in world units (y up). Empty until something is added to it.
struct Bounds {
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    static Bounds FromMinMax(Vec2 lo, Vec2 hi) { return {lo, hi}; }
    // The box around a local rectangle [lo, hi] after the matrix (rotation and skew included).
    static Bounds Transformed(const Affine& m, Vec2 lo, Vec2 hi) {
        Bounds b;
        b.Add(m.Apply(lo));
        b.Add(m.Apply({hi.x, lo.y}));
        b.Add(m.Apply(hi));
        b.Add(m.Apply({lo.x, hi.y}));
        return b;
    }

    bool empty() const { return min.x > max.x || min.y > max.y; }
    Vec2 Size() const { return empty() ? Vec2{} : max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    void Add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void Add(const Bounds& o) {
        if (o.empty()) return;
        Add(o.min);
        Add(o.max);
    }
    void Expand(float by) {
        if (empty()) return;
        min -= {by, by};
        max += {by, by};
    }
    // Touching edges count as overlapping; an empty box overlaps nothing.
    bool Overlaps(const Bounds& o) const {
        return !empty() && !o.empty() && min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y &&
               o.min.y <= max.y;
    }
};

}  // namespace Engine
