/*
 * Moves the two catchers sideways from touches, keys and auto-play, in that order; every source
 * ends in MoveBy, which turns the catcher and keeps it in its range, so moves made in one frame
 * add up. Between frames fingers_ holds each touch's side and last position, and a pause drops the
 * anchors so that old positions are not used as drags. Start has to run before
 * SetTriggerOriginPos, since it records the places that call restores.
 */
#include "gameplay/PlayerMoveDuet.h"

#include <algorithm>
#include <cmath>

#include "gameplay/CoinDuet.h"
#include "gameplay/NoteObject.h"
#include "gameplay/PlayerDuet.h"
#include "gameplay/PlayerMoveDuetTrigger.h"
#include "gameplay/SongDuet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "profile/VariableSystem.h"

using namespace Engine;

namespace Quavera::GamePlay {

float PlayerMoveDuet::offsetMove() const {
    return VariableSystem::OffsetMoveDuet();
}
float PlayerMoveDuet::offsetFlat() const {
    return VariableSystem::OffsetMoveFlatDuet();
}
float PlayerMoveDuet::offsetBeginX() const {
    return VariableSystem::OffsetChangeScaleDuet();
}

void PlayerMoveDuet::Start() {
    SongDuet* s = song.get();
    PlayerDuet* p = player.get();
    if (PlayerMoveDuetTrigger* t = triggerLeft.get()) {
        t->Config(p, s, maxDistanceShowSusNote, true);
        originLeftPos_ = t->transform().localPosition;
    }
    if (PlayerMoveDuetTrigger* t = triggerRight.get()) {
        t->Config(p, s, maxDistanceShowSusNote, false);
        originRightPos_ = t->transform().localPosition;
    }
}

float PlayerMoveDuet::ScreenWidth() const {
    const Camera* c = cam.get();
    return c && c->pixelRect().w > 0 ? c->pixelRect().w : 1080.0f;
}

// Without a camera the fallbacks agree with each other: 1080 pixels at 108 to the unit make a
// screen 10 units wide. Zero then lies at the left edge, which doesn't matter to GetNewPos because
// it uses only the difference of two points.
float PlayerMoveDuet::ScreenWorldX(Vec2 screen) const {
    if (const Camera* c = cam.get()) return c->ScreenToWorldPoint(screen).x;
    return screen.x / 108.0f;
}

// The result points into fingers_, so it must not be kept past the next FollowTouches, which may
// add or erase entries.
const ScreenSide* PlayerMoveDuet::SideOf(int fingerId) const {
    for (const Finger& f : fingers_)
        if (f.id == fingerId) return &f.side;
    return nullptr;
}

void PlayerMoveDuet::ClearDrag() {
    for (Finger& f : fingers_) f.anchored = false;
}

void PlayerMoveDuet::SetTriggerOriginPos() {
    if (PlayerMoveDuetTrigger* t = triggerLeft.get()) {
        t->transform().localPosition = originLeftPos_;
        t->transform().localScale.x = std::fabs(t->transform().localScale.x);
    }
    if (PlayerMoveDuetTrigger* t = triggerRight.get()) {
        t->transform().localPosition = originRightPos_;
        t->transform().localScale.x = std::fabs(t->transform().localScale.x);
    }
    ClearDrag();
}

// Turning lags behind moving: g gathers in abc_, which both sides share, and the catcher faces the
// way of d only once the sum exceeds offsetBeginX. With a threshold of 0.2 and steps of 0.08, the
// third step (0.24) turns it and restarts the sum, so a tiny jitter doesn't flip the character.
// Returns 0 for `both` or a missing catcher.
float PlayerMoveDuet::MoveBy(ScreenSide side, float d, float g) {
    PlayerMoveDuetTrigger* t = side == ScreenSide::left ? triggerLeft.get() : triggerRight.get();
    if (side == ScreenSide::both || !t) return 0;
    Transform& tr = t->transform();
    if (d != 0) {
        abc_ += g;
        if (abc_ > offsetBeginX()) {
            abc_ = 0;
            const float size = std::fabs(tr.localScale.x);
            tr.localScale.x = d > 0 ? size : -size;
        }
    }
    const float lo = side == ScreenSide::left ? left_1 : right_1;
    const float hi = side == ScreenSide::left ? left_2 : right_2;
    // With the default ranges the characters can't cross the middle: the left one at -0.1 moved by
    // 0.3 stops at -0.05.
    tr.localPosition.x = std::clamp(tr.localPosition.x + d, lo, hi);
    return tr.localPosition.x;
}

Vec2 PlayerMoveDuet::GetNewPos(Vec2 pos1, Vec2 pos2, ScreenSide side) {
    const float a = ScreenWorldX(pos1);
    const float b = ScreenWorldX(pos2);
    const float y = transform().localPosition.y;
    const float d = b - a;
    const float g = std::fabs(d);
    // The boost grows with the drag but is capped at offsetMove. With offsetMove 0.5 and
    // offsetFlat 0.1, a drag of 0.2 gains 0.2 and moves 0.4, while a drag of 1 gains 0.5 instead
    // of 0.6 and moves 1.5. MoveBy still gets the plain length g, so the boost doesn't hasten the
    // turn.
    const float boost = std::min(g * offsetMove() + offsetFlat(), offsetMove());
    const float moved = b > a ? d + boost : b < a ? d - boost : 0.0f;
    if (side == ScreenSide::both) return {d, y};
    return {MoveBy(side, moved, g), y};
}

void PlayerMoveDuet::FollowTouches(const Input& input) {
    // Fingers missing from the touch list go first: one lifted during a pause was never seen to
    // end, as this doesn't run then.
    std::erase_if(fingers_, [&input](const Finger& f) {
        const auto& touches = input.touches();
        return std::none_of(touches.begin(), touches.end(),
                            [&f](const Touch& t) { return t.fingerId == f.id; });
    });
    const float half = std::floor(ScreenWidth() / 2);
    for (const Touch& t : input.touches()) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&t](const Finger& f) { return f.id == t.fingerId; });
        // A landing only records side and position. If the id is already known, its entry is
        // overwritten, so the side is chosen afresh.
        if (t.phase == TouchPhase::Began || it == fingers_.end()) {
            if (t.phase != TouchPhase::Began && it == fingers_.end())
                continue;  // landed while paused: ignored
            const ScreenSide side = t.position.x < half ? ScreenSide::left : ScreenSide::right;
            if (it == fingers_.end())
                fingers_.push_back({t.fingerId, side, t.position, true});
            else
                *it = {t.fingerId, side, t.position, true};
            continue;
        }
        // An ended touch still goes on to the move below, so the last stretch of a swipe counts; a
        // canceled one moves nothing.
        if (t.phase == TouchPhase::Canceled) continue;
        // After ClearDrag a finger that slid from 300 to 500 during the pause moves nothing in its
        // first frame back; going on to 510 then drags by 10 pixels.
        if (it->anchored && t.position.x != it->last.x) GetNewPos(it->last, t.position, it->side);
        it->last = t.position;
        it->anchored = true;
    }
    // A lifted finger is done; its id may land again on either half.
    std::erase_if(fingers_, [&input](const Finger& f) {
        const auto& touches = input.touches();
        return std::any_of(touches.begin(), touches.end(), [&f](const Touch& t) {
            return t.fingerId == f.id && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
        });
    });
}

void PlayerMoveDuet::Steer(const Input& input) {
    const float step = kKeySpeed * Time::deltaTime;
    // Gives -1, 0 or 1; holding both keys cancels out. A frame of 0.02 s moves 0.14 units, without
    // the boost that drags get.
    const auto axis = [&input](Key minus, Key plus) {
        return (input.GetKey(plus) ? 1.0f : 0.0f) - (input.GetKey(minus) ? 1.0f : 0.0f);
    };
    if (const float l = axis(kLeftLeft, kLeftRight); l != 0) MoveBy(ScreenSide::left, l * step, step);
    if (const float r = axis(kRightLeft, kRightRight); r != 0) MoveBy(ScreenSide::right, r * step, step);
}

void PlayerMoveDuet::AutoSteer() {
    const SongDuet* s = song.get();
    if (!s) return;
    for (const bool left : {true, false}) {
        PlayerMoveDuetTrigger* t = left ? triggerLeft.get() : triggerRight.get();
        if (!t) continue;
        // The lowest food of the side's two lanes, else the lowest coin on its half.
        float targetX = NAN, lowest = INFINITY;
        for (size_t d = left ? 0 : 2; d < (left ? 2u : 4u); ++d) {
            for (const NoteObject* n : s->player1NotesObjects[d]) {
                if (n->isReleased) continue;
                if (n->transform().localPosition.y < lowest) {
                    lowest = n->transform().localPosition.y;
                    targetX = n->transform().localPosition.x;
                }
                // Only the first live note counts, since the lane is in strum order and the rest
                // are higher; `lowest` then settles it between the two lanes and the coins.
                break;
            }
        }
        for (const Handle<CoinDuet>& h : s->coins) {
            const CoinDuet* c = h.get();
            // A coin at exactly x = 0 belongs to the right side.
            if (!c || !c->isReady() || (c->transform().localPosition.x < 0) != left) continue;
            if (c->transform().localPosition.y < lowest) {
                lowest = c->transform().localPosition.y;
                targetX = c->transform().localPosition.x;
            }
        }
        // NAN marks that neither a note nor a coin was found, and the catcher stays where it is.
        if (std::isnan(targetX)) continue;
        const float gap = targetX - t->transform().localPosition.x;
        const float reach = kAutoSpeed * Time::deltaTime;
        // Limiting the step to the gap prevents overshoot. At 0.02 s a frame the reach is 0.28: a
        // gap of 1 closes by 0.28, a gap of 0.1 closes exactly.
        const float d = std::clamp(gap, -reach, reach);
        if (d != 0) MoveBy(left ? ScreenSide::left : ScreenSide::right, d, std::fabs(d));
    }
}

void PlayerMoveDuet::Update() {
    const Input* input = world().service<Input>();
    const SongDuet* s = song.get();
    if (s && s->isPause) {
        ClearDrag();
        return;
    }
    if (input) {
        FollowTouches(*input);
        Steer(*input);
    }
    if (VariableSystem::AutoPlay()) AutoSteer();
}

}  // namespace Quavera::GamePlay
