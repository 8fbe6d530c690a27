#include "gameplay/NoteObject.h"

#include "gameplay/GameplayOverlay.h"
#include "gameplay/NoteSkin.h"
#include "gameplay/OptionsV2.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

constexpr float kTrailWidth = 0.34f;  // world units; a third of a note, so the head stays the eye-catcher

void SetImage(SpriteRenderer& sprite, const std::string& path) {
    if (sprite.image != path) sprite.image = path;
}

}  // namespace

Song* NoteObject::song() const { return Song::instance; }

void NoteObject::OnEnable() {
    isRemoveNote = true;
    isChange = false;
    isReleased = false;
    isEaten = false;
    if (auto* overlay = world().service<GameplayOverlay>()) aspect = overlay->GetAspectCamera();
}

float NoteObject::FallSpeed() const {
    const Song* s = song();
    return (_scrollSpeed + (s ? s->speedDifference : 0.0f)) * -0.5f;
}

float NoteObject::HeightAt(double songMs) const {
    const Song* s = song();
    const double line = s ? s->LineY() : 0.0;
    const double due = static_cast<double>(strumTime) + Player::visualOffset;
    // base - (line + (t - due) x (scroll speed + speedDifference) x -0.5), base 0 without downscroll: the
    // receptor row sits at height 0, so a due note is drawn on it.
    return static_cast<float>(0.0 - (line + (songMs - due) * FallSpeed()));
}

float NoteObject::DrawnFallSpeed() const { return FallSpeed() * OptionsV2::NoteSpeed; }

float NoteObject::DrawnHeightAt(double songMs) const {
    const Song* s = song();
    const float line = s ? s->LineY() : 0.0f;
    return line + (HeightAt(songMs) - line) * OptionsV2::NoteSpeed;
}

float NoteObject::ScreenY(float drawnHeight) {
    const Song* s = Song::instance;
    const float line = s ? s->LineY() : 0.0f;
    // Downscroll mirrors the lane about its receptor row, moved to the top (Song::ReceptorY).
    return OptionsV2::Downscroll ? Song::kDownscrollLineY - (drawnHeight - line) : drawnHeight;
}

double NoteObject::TimeAtHeight(float y) const {
    const Song* s = song();
    const double line = s ? s->LineY() : 0.0;
    const double due = static_cast<double>(strumTime) + Player::visualOffset;
    const double fall = FallSpeed();
    if (fall == 0) return due;
    return due + (0.0 - line - y) / fall;
}

bool NoteObject::Visible() const {
    const Song* s = song();
    return mustHit || !s || s->showOpponentNotes();
}

void NoteObject::HackOffNoteEnemy() {
    if (Visible()) return;
    if (_sprite) _sprite->SetEnabled(false);
    if (_trail) _trail->SetEnabled(false);
}

void NoteObject::ConfigSpriteNote() { ApplyLook(); }

void NoteObject::GenerateHold() {
    const Song* s = song();
    if (!s) return;
    // One step of travel: the pieces of a hold join into one trail.
    sizeY = s->stepCrochet * DrawnFallSpeed();
    ApplyLook();
}

void NoteObject::ApplyLook() {
    const Song* s = song();
    if (!s || !_sprite) return;
    const bool visible = Visible();
    const SpriteNoteGroup& group = s->skin().Group(type);
    const Color tint = mustHit ? Color::White() : s->skin().opponentTint;
    if (!susNote) {
        SetImage(*_sprite, mustHit ? group.sprNoteObj : group.sprNoteBoss);
        _sprite->color = tint;
        _sprite->size = {0, 0};
        _sprite->pivot = {0.5f, 0.5f};
        _sprite->flipY = false;
        _sprite->SetEnabled(visible);
        if (_trail) _trail->SetEnabled(false);
        return;
    }
    // The opponent's holds: the skin's own pictures for them, else the lane's, dimmed like its notes.
    const SpriteNoteGroup& enemy = s->skin().Group(0);
    const bool own = mustHit || enemy.sprNoteBossHold.empty();
    const std::string& picture =
        own ? (lastSusNote ? (isChange && mustHit ? group.sprNoteHoldEndClick : group.sprNoteHoldEnd)
                           : (isChange && mustHit ? group.sprNoteHoldClick : group.sprNoteHold))
            : (lastSusNote ? enemy.sprNoteBossHoldEnd : enemy.sprNoteBossHold);
    const float width = kTrailWidth * s->noteScale() / 0.8f;
    if (!picture.empty() || !_trail) {
        // Hold pictures are 64 px wide to a note's 160, their trail the middle 52 of those 64.
        const float pictureWidth = 1.6f * 0.4f * s->noteScale();
        SetImage(*_sprite, picture);
        _sprite->size = {pictureWidth, sizeY + (lastSusNote ? 0.0f : 0.01f)};
        // A piece reaches from its own place back towards the receptors: down, or up in downscroll, where
        // the picture is turned over so the tail's end still leads.
        _sprite->pivot = {0.5f, OptionsV2::Downscroll ? 0.0f : 1.0f};
        _sprite->flipY = OptionsV2::Downscroll;
        _sprite->color = tint;
        _sprite->SetEnabled(visible);
        if (_trail) _trail->SetEnabled(false);
        return;
    }
    // No hold picture in the skin: a bar in the lane's colours, its top rounded at the tail.
    _sprite->SetEnabled(false);
    ShapeRenderer& bar = *_trail;
    bar.shape = lastSusNote ? ShapeRenderer::Shape::RoundedRectangle : ShapeRenderer::Shape::Rectangle;
    bar.cornerRadius = width * 0.5f;
    // The tail reaches half a width below its step, so its lower rounding hides under the piece before it.
    // Each body reaches a hair into the one below, so no seam shows between the steps.
    bar.size = {width, sizeY + (lastSusNote ? width * 0.5f : 0.01f)};
    bar.pivot = {0.5f, OptionsV2::Downscroll ? 0.0f : 1.0f};
    const Color light = isChange ? Color::Lerp(group.light, Color::White(), 0.45f) : group.light;
    bar.color = mustHit ? light : Color::Lerp(group.dark, Color(0.3f, 0.28f, 0.38f), 0.55f);
    bar.gradient = ShapeRenderer::Gradient::None;
    bar.SetEnabled(visible);
}

void NoteObject::ChangeSpriteClick(bool pressed) {
    if (isChange == pressed) return;
    isChange = pressed;
    if (susNote) ApplyLook();
}

void NoteObject::MoveNote() {
    Song* s = song();
    if (!s || dummyNote || isReleased) return;
    const double now = s->stopwatchMillisec();
    const float y = HeightAt(now);
    const float drawn = DrawnHeightAt(now);
    Transform& t = transform();
    t.localPosition.y = ScreenY(drawn);
    // A hold being played is eaten at the line: the piece crossing it is cut there, so the trail starts at
    // the receptor. The opponent sings every hold, but no press lights its receptor, so its trails are cut
    // at the receptor's top edge instead and never cover it (a note is 1.6 units at scale 1).
    if (susNote && (isEaten || !mustHit)) {
        const float line = s->LineY() + (mustHit ? 0.0f : 0.8f * s->noteScale());
        const float bottom = drawn - sizeY;
        const float visible = std::max(0.0f, std::min(sizeY, drawn - line));
        if (bottom < line) {
            if (_trail && _trail->enabled()) _trail->size.y = visible + (lastSusNote ? _trail->cornerRadius : 0.0f);
            if (_sprite->enabled()) _sprite->size.y = visible;
        }
    }

    if (!s->MusicPlaying() || !s->judging()) return;
    const float line = s->LineY();
    if (mustHit) {
        if (isRemoveNote && Judgement::PastMissLine(y, line)) s->LetPass(*this);
        return;
    }
    if (y <= line) {
        // The opponent sings its note the moment it reaches the line, whatever the frame rate.
        s->NoteHit(*this, TimeAtHeight(line), {}, [] {
            if (Player::instance) Player::instance->CallBackWhenClickNoteEnemy();
        }, {});
    }
}

}  // namespace Quavera::GamePlay
