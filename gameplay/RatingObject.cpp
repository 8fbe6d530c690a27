/*
 * Runs a popup from its own clock: Play resets a pooled object and Update works out scale, height
 * and opacity from the age alone. Both modes fade and end alike; only the scale and the rise
 * differ.
 */
#include "gameplay/RatingObject.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {
constexpr int kSortingBase = 60;  // above the notes and their sparks
}

void RatingObject::Play(const std::string& picture, Vec2 position, int layer, std::function<void()> done) {
    done_ = std::move(done);
    start_ = position;
    age_ = 0;
    transform().localPosition = position;
    const float first = still ? restScale : restScale * kPopFrom;
    transform().localScale = {first, first};
    if (sprite) {
        if (sprite->image != picture) sprite->image = picture;
        sprite->sortingOrder = kSortingBase + layer;
        // Full opacity has to be restored here, since the last use of a pooled popup faded it to
        // 0.
        sprite->color = Color::White();
    }
}

void RatingObject::Update() {
    age_ += Time::deltaTime;
    if (still) {
        transform().localScale = {restScale, restScale};
        transform().localPosition = start_;
    }
    // OutBack passes 1 before it settles, so the size dips below rest: a pop of 1.1 gives 1.3 -
    // 0.33 = 0.97 times restScale.
    const float pop = ApplyEase(Ease::OutBack, std::min(1.0f, age_ / kPop));
    const float scale = restScale * (kPopFrom + (1.0f - kPopFrom) * pop);
    if (!still) {
        transform().localScale = {scale, scale};
        transform().localPosition = {start_.x, start_.y + kRiseBy * std::min(1.0f, age_ / kRise)};
    }
    if (sprite) sprite->color.a = 1.0f - std::clamp((age_ - kFadeAt) / (kRise - kFadeAt), 0.0f, 1.0f);
    if (age_ >= kRise && done_) done_();
}

}  // namespace Quavera::GamePlay
