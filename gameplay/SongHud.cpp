#include "gameplay/SongHud.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "gameplay/NoteSkin.h"
#include "gameplay/OptionsV2.h"
#include "gameplay/Song.h"
#include "gameplay/SongStage.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/ActionHelper.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

constexpr float kIconPulse = 0.15f;  // seconds of the health icons' beat pulse, from 1.25 back to 1
constexpr float kHurtIconSeconds = 2.0f;
constexpr float kIconHalf = 70;    // canvas units: half a health-bar portrait
constexpr float kIconOffset = 70;  // each portrait's centre from the split
constexpr float kComboPop = 0.12f;
constexpr float kGoShown = 0.6f;         // seconds "GO!" stays after the countdown
constexpr float kReceptorFlash = 0.25f;  // seconds a hit's splash takes
constexpr float kJudgementSeconds = 0.6f;
constexpr float kRatingLayerSeconds = 2.2f;  // popups within this of each other stack, newest on top
// The rating art ("GOOD", the widest, is 558 x 238 px) drawn at 136 px a unit, in world units.
constexpr Vec2 kPopupArt{4.1f, 1.75f};
constexpr float kReceptorSize = 1.6f;  // a receptor's world size at scale 1, when its picture is unmeasured

// A portrait without a picture keeps its badge colour.
void ShowImage(Image* image, const std::string& path, Color tint) {
    if (!image || path.empty()) return;
    if (image->sprite != path) image->sprite = path;
    image->color = tint;
}

}  // namespace

void SongHud::Begin(bool hideUI) {
    hideUI_ = hideUI;
    ratingLayer_ = 0;
}

void SongHud::LoadPortraits(int idBoss) {
    bossNormal_ = Data::DataBoss::GetSprite(idBoss, Data::TypeSprite::Icon);
    bossDead_ = Data::DataBoss::GetSprite(idBoss, Data::TypeSprite::IconDie);
    SetSpriteIconBar();
}

void SongHud::ScaleReceptors(float scale, const NoteSkin& skin) {
    for (size_t d = 0; d < 4; ++d) {
        if (SpriteRenderer* receptor = player1NoteSprites[d].get()) {
            receptor->transform().localScale = {scale, scale};
            receptor->transform().localRotation = skin.Group(static_cast<int>(d)).receptorRotation;
        }
    }
}

void SongHud::SetVisible(bool on) {
    if (Canvas* canvas = battleCanvas.get()) canvas->SetEnabled(on);
}

void SongHud::ShowSongInfo(const std::string& nameSong, ::TypePlay typePlay) {
    if (Text* title = txtNameSong.get()) title->SetText(ActionHelper::GetSongTitle(nameSong));
    if (Text* difficulty = txtDifficul.get())
        difficulty->SetText(ActionHelper::GetLocalizeTypePlay(typePlay));
}

void SongHud::SetReceptorSkin(const NoteSkin& skin) {
    for (int d = 0; d < 4; ++d) {
        receptorNormal_[static_cast<size_t>(d)] = skin.Group(d).sprNoteButton;
        receptorPress_[static_cast<size_t>(d)] = skin.Group(d).sprNoteObjPress;
        receptorConfirm_[static_cast<size_t>(d)] = skin.Group(d).sprNoteConfirm;
    }
}

void SongHud::WarmPopups() {
    if (!ratingPool) return;
    for (size_t n = ratingPool->freeCount(); n > 0; --n) ratingPool->Get();
    ratingPool->ReleaseAll();
}

void SongHud::ShowDuration(double seconds) {
    Text* duration = songDurationText.get();
    if (!duration) return;
    duration->SetText(ClockText(static_cast<int>(seconds)));
}

std::string SongHud::ClockText(int seconds) {
    const int s = std::max(0, seconds);
    return std::to_string(s / 60) + (s % 60 < 10 ? ":0" : ":") + std::to_string(s % 60);
}

void SongHud::StartCountdown(float seconds) {
    countdownLength_ = seconds;
    countdownLeft_ = seconds;
}

void SongHud::ShowMessage(const std::string& text, float seconds) {
    if (Text* message = txtMessage.get()) {
        message->SetText(text);
        if (RectTransform* panel = rectMessage.get()) panel->gameObject().SetActive(true);
    }
    messageLeft_ = seconds;
}

void SongHud::PressReceptor(int lane, bool pressed) {
    const size_t d = static_cast<size_t>(lane & 3);
    receptorPressed_[d] = pressed;
    ShowReceptor(d);
    if (GameObject* glow = player1Glow[d].get()) glow->SetActive(pressed);
}

void SongHud::ShowReceptor(size_t d) {
    SpriteRenderer* receptor = player1NoteSprites[d].get();
    if (!receptor) return;
    // Just hit: the confirm picture; held: pressed; else at rest.
    const std::string& picture = receptorFlash_[d] > 0 ? receptorConfirm_[d]
                                 : receptorPressed_[d] ? receptorPress_[d]
                                                       : receptorNormal_[d];
    if (!picture.empty() && receptor->image != picture) receptor->image = picture;
}

Vec2 SongHud::ReceptorScale() const {
    const SpriteRenderer* receptor = player1NoteSprites[0].get();
    return receptor ? receptor->transform().localScale : Vec2{0.8f, 0.8f};
}

void SongHud::ShowRating(std::optional<Rating> rating) {
    const Song* song = session.get();
    if (hideUI_ || !song) return;
    if (rating && *rating != Rating::Shit && song->playerOneStats.currentCombo >= 2) comboPop_ = kComboPop;
    const std::string& picture = ratingSprites[rating ? static_cast<size_t>(*rating) - 1 : 4];
    if (ratingPool && !picture.empty()) {
        RatingObject& popup = ratingPool->Get();
        popup.restScale = popupScale_;
        popup.still = OptionsV2::LiteMode;
        Pool<RatingObject>* pool = ratingPool.get();
        popup.Play(picture, popupAt_, ratingLayer_, [pool, p = &popup] { pool->Release(*p); });
        return;
    }
    // Without popup pictures the rating is a word, in the popups' place.
    Text* word = txtJudgement.get();
    if (!word) return;
    static constexpr const char* kWords[] = {"SICK!", "GOOD", "BAD", "SHIT", "MISS"};
    static constexpr Color kColours[] = {Color::Hex(0x7FF3FF), Color::Hex(0x8CFFA8), Color::Hex(0xFFD23F),
                                         Color::Hex(0xC9C2DA), Color::Hex(0xFF3D5A)};
    const size_t index = rating ? static_cast<size_t>(*rating) - 1 : 4;
    word->SetText(kWords[index]);
    word->color = kColours[index];
    judgementShown_ = kJudgementSeconds;
}

void SongHud::CountHeadNote() {
    ++ratingLayer_;
    ratingLayerTimer_ = kRatingLayerSeconds;
}

void SongHud::ShowScore(int score, int misses) {
    if (score != shownScore_) {
        shownScore_ = score;
        if (Text* t = playerOneScoringText.get()) t->SetText(std::to_string(shownScore_));
    }
    if (misses != shownMiss_) {
        shownMiss_ = misses;
        if (Text* t = playerOneMissText.get()) t->SetText(std::to_string(shownMiss_));
    }
}

void SongHud::OnPlayerHit(int lane, bool holdPiece) {
    playerHitShown_ = true;
    playerHurtIcon_ = 0;
    float& flash = receptorFlash_[static_cast<size_t>(lane & 3)];
    flash = holdPiece ? std::max(flash, 0.06f) : kReceptorFlash;
}

void SongHud::OnOpponentHit() {
    opponentHitShown_ = true;
}

void SongHud::OnPlayerMiss() {
    opponentHitShown_ = true;
    playerHurtIcon_ = kHurtIconSeconds;
}

void SongHud::OnBeat() {
    if (iconPulse_ <= 0) iconPulse_ = kIconPulse;
}

void SongHud::ShowComboDigits(int combo) {
    // Up to four digits, side by side at the lettering's advance, centred.
    constexpr float kAdvance = 52;
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, std::min(combo, 9999));
    const int count = ec == std::errc() ? static_cast<int>(end - digits) : 0;
    for (int i = 0; i < static_cast<int>(imgComboDigits.size()); ++i) {
        Image* image = imgComboDigits[static_cast<size_t>(i)].get();
        if (!image) continue;
        const bool on = i < count;
        if (image->gameObject().activeSelf() != on) image->gameObject().SetActive(on);
        if (!on) continue;
        const std::string& picture = sprDigits[static_cast<size_t>(digits[i] - '0')];
        if (image->sprite != picture) image->sprite = picture;
        if (RectTransform* rect = image->gameObject().GetComponent<RectTransform>())
            rect->anchoredPosition.x = (static_cast<float>(i) - (count - 1) * 0.5f) * kAdvance;
    }
}

void SongHud::SetSpriteIconBar() {
    const Color white = Color::White();
    if (!playerHitShown_ && !opponentHitShown_) {
        ShowImage(enemyHealthIcon.get(), bossNormal_.path, bossNormal_.tint);
        ShowImage(boyfriendHealthIcon.get(), boyfriendPortraitNormal, white);
        return;
    }
    if (playerHitShown_) {
        ShowImage(enemyHealthIcon.get(), bossDead_.path, bossDead_.tint);
        ShowImage(boyfriendHealthIcon.get(), boyfriendPortraitNormal, white);
        if (enemyHurtIcon_ <= 0) enemyHurtIcon_ = kHurtIconSeconds;
    } else {
        ShowImage(enemyHealthIcon.get(), bossNormal_.path, bossNormal_.tint);
        ShowImage(boyfriendHealthIcon.get(), boyfriendPortraitDead, white);
        if (playerHurtIcon_ <= 0) playerHurtIcon_ = kHurtIconSeconds;
    }
}

void SongHud::Step() {
    const float dt = Time::deltaTime;
    LayOutLaneZones();
    LayOutReadouts();
    if (ratingLayerTimer_ > 0) {
        ratingLayerTimer_ -= dt;
        if (ratingLayerTimer_ < 0) ratingLayer_ = 0;
    }
    StepHealthBar(dt);
    StepCombo(dt);
    StepCountdown(dt);
    StepReceptors(dt);
    if (messageLeft_ > 0 && (messageLeft_ -= dt) <= 0)
        if (RectTransform* panel = rectMessage.get()) panel->gameObject().SetActive(false);
    StepTitle(dt);
}

void SongHud::LayOutLaneZones() {
    const Canvas* canvas = battleCanvas.get();
    const Song* song = session.get();
    if (!canvas || !song) return;
    const Vec2 size = canvas->size();
    if (size.x == zonesForWidth_) return;
    zonesForWidth_ = size.x;
    // Each zone reaches halfway to the next lane, the outer ones to the screen's edges, so on any screen
    // shape a thumb on a lane's column presses that lane.
    const float perUnit = size.y / (2.0f * (song->stage ? song->stage->LaneZoom() : 5.0f));
    std::array<float, 4> x{};
    for (size_t d = 0; d < 4; ++d) {
        const GameObject* anchor = song->player1Anchors[d].get();
        x[d] = size.x * 0.5f + (anchor ? anchor->transform().localPosition.x : 0.0f) * perUnit;
    }
    for (size_t d = 0; d < 4; ++d) {
        RectTransform* zone = laneZones[d].get();
        if (!zone) continue;
        const float left = d == 0 ? 0.0f : (x[d - 1] + x[d]) * 0.5f;
        const float right = d == 3 ? size.x : (x[d] + x[d + 1]) * 0.5f;
        zone->anchorMin = {0, 0};
        zone->anchorMax = {0, 1};
        zone->pivot = {0, 0.5f};
        zone->anchoredPosition = {left, 0};
        zone->sizeDelta = {right - left, 0};
        if (RectTransform* pad =
                zone->transform().childCount() > 0
                    ? zone->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()
                    : nullptr)
            pad->anchoredPosition.x = x[d] - (left + right) * 0.5f;
    }
}

void SongHud::LayOutReadouts() {
    const Canvas* canvas = battleCanvas.get();
    const Song* song = session.get();
    const SongStage* stage = song ? song->stage.get() : nullptr;
    const Camera* lanes = stage ? stage->gamePlayCamera.get() : nullptr;
    if (!canvas || !lanes) return;
    const Vec2 size = canvas->size();
    const bool down = OptionsV2::Downscroll;
    if (size.x == readoutsFor_.x && size.y == readoutsFor_.y && down == readoutsDownscroll_) return;
    readoutsFor_ = size;
    readoutsDownscroll_ = down;
    // A note crosses the whole lane on its way to the receptors in its last second (at speed 2.3 that
    // second is 11.5 units, and the lanes show 8.2 of them), so what the player reads goes in the strip
    // beyond the receptors, where no note is before its time: under them, or in downscroll over them, up
    // to the health bar. The rating on the strip's left half, the combo on its right.
    const SpriteRenderer* receptor = player1NoteSprites[0].get();
    const float measured = receptor ? receptor->drawnSize().y : 0.0f;
    // A receptor grows by 8 % as it flashes on a hit (StepReceptors).
    const float receptorHalf = 1.08f * 0.5f * song->noteScale() * (measured > 0 ? measured : kReceptorSize);
    const float zoom = stage->LaneZoom();
    const float cameraY = lanes->transform().localPosition.y;
    // The canvas does not zoom with the lanes' beat pulse, which brings the receptors down to meet it.
    const float perUnit = size.y / (2.0f * (zoom - SongStage::kCameraPulseDepth));
    const auto toCanvas = [&](float y) { return size.y * 0.5f - (y - cameraY) * perUnit; };
    float bottom = cameraY - zoom, top = song->ReceptorY() - receptorHalf;
    if (down) {
        // The health bar's portraits at the top of their pulse (1.25) mark the strip's top.
        const RectTransform* icon = enemyHealthIconRect.get();
        const float iconBottom = icon ? icon->canvasRect().y + icon->canvasRect().h * 1.125f : size.y * 0.2f;
        bottom = song->ReceptorY() + receptorHalf;
        top = cameraY + (size.y * 0.5f - iconBottom) / (size.y / (2.0f * zoom));
    }
    // "SICK!!" 1.7 units wide at rest, or less where the strip is too low for its pop.
    popupScale_ = std::min(0.42f, 0.85f * (top - bottom) / (kPopupArt.y * RatingObject::kPopFrom));
    const float popupHalf = 0.5f * kPopupArt.x * popupScale_ * RatingObject::kPopFrom;
    const float halfWidth = zoom * lanes->aspect();
    popupAt_ = {std::max(-halfWidth * 0.5f, -halfWidth + popupHalf),
                (bottom + top) * 0.5f - RatingObject::kRiseBy * 0.5f};

    const float stripTop = toCanvas(top), stripBottom = down ? toCanvas(bottom) : size.y;
    const float middle = (stripTop + stripBottom) * 0.5f;
    // The hit-error bar's line: just past the receptors, on the strip's side of them.
    errorBarY_ = down ? stripBottom - 44 : stripTop + 44;
    if (RectTransform* combo = rectCombo.get()) {
        combo->anchorMin = combo->anchorMax = {0, 0};
        // In downscroll the pause button holds the strip's right end (124 units wide, 84 in): the combo
        // keeps left of it.
        combo->anchoredPosition = {size.x * (down ? 0.62f : 0.75f), middle};
        // As tall as the strip allows with room for its pop (1.3): 208 units at 9:16, 282 at 9:19.5.
        const float fit = std::clamp(0.7f * (stripBottom - stripTop) / combo->sizeDelta.y, down ? 0.5f : 0.8f, 1.3f);
        combo->transform().localScale = {fit, fit};
    }
    if (Text* word = txtJudgement.get())
        if (RectTransform* rect = word->gameObject().GetComponent<RectTransform>()) {
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->anchoredPosition = {size.x * 0.25f, middle};
        }
}

void SongHud::StepHealthBar(float dt) {
    const Song* song = session.get();
    if (!song) return;
    // The health bar: the player's share fills from the right, the icons sit where the two shares meet.
    const float h = std::clamp(song->health / Song::MAXHealth, 0.0f, 1.0f);
    if (Image* bar = boyfriendHealthBar.get()) bar->fillAmount = h;
    if (Image* bar = enemyHealthBar.get()) bar->fillAmount = 1 - h;
    // The portraits meet at the split, kept far enough in that neither leaves the screen, even at the top
    // of its beat pulse (140 units wide at 1.25) and with the bar's 900 on a 1080-wide screen.
    const Canvas* canvas = battleCanvas.get();
    const float screenHalf = canvas ? canvas->size().x * 0.5f : healthBarWidth * 0.5f + 100;
    const float reach =
        std::min(healthBarWidth * 0.5f - 40, screenHalf - kIconOffset - kIconHalf * 1.25f - 8);
    const float split = std::clamp(healthBarWidth * 0.5f - h * healthBarWidth, -reach, reach);
    const float iconScale = 1.0f + 0.25f * std::max(0.0f, iconPulse_) / kIconPulse;
    if (RectTransform* icon = enemyHealthIconRect.get()) {
        icon->anchoredPosition.x = split - kIconOffset;
        icon->drawScale = iconScale;
    }
    if (RectTransform* icon = boyfriendHealthIconRect.get()) {
        icon->anchoredPosition.x = split + kIconOffset;
        icon->drawScale = iconScale;
    }
    if (playerHitShown_ || opponentHitShown_) SetSpriteIconBar();
    if (enemyHurtIcon_ > 0 && (enemyHurtIcon_ -= dt) <= 0) playerHitShown_ = false;
    if (playerHurtIcon_ > 0 && (playerHurtIcon_ -= dt) <= 0) opponentHitShown_ = false;
    if (!playerHitShown_ && !opponentHitShown_) SetSpriteIconBar();
    iconPulse_ -= dt;
}

void SongHud::StepCombo(float dt) {
    const Song* song = session.get();
    if (!song) return;
    // Combo: shown from 2 in a row, with a pop on each hit.
    const int combo = song->playerOneStats.currentCombo;
    if (RectTransform* rect = rectCombo.get()) {
        if ((combo >= 2) != rect->gameObject().activeSelf()) rect->gameObject().SetActive(combo >= 2);
        rect->drawScale = 1.0f + 0.3f * std::max(0.0f, comboPop_) / kComboPop;
    }
    if (combo != shownCombo_) {
        shownCombo_ = combo;
        if (!sprDigits[0].empty() && imgComboDigits[0]) {
            ShowComboDigits(combo);
        } else if (Text* t = txtComboValue.get()) {
            t->SetText(std::to_string(combo));
        }
    }
    comboPop_ -= dt;
    if (Text* word = txtJudgement.get()) {
        const bool show = judgementShown_ > 0;
        if (word->gameObject().activeSelf() != show) word->gameObject().SetActive(show);
        if (show) {
            const float age = kJudgementSeconds - judgementShown_;
            word->color.a = std::clamp(judgementShown_ / 0.25f, 0.0f, 1.0f);
            if (RectTransform* rect = word->gameObject().GetComponent<RectTransform>())
                rect->drawScale = 1.0f + 0.35f * std::max(0.0f, 1.0f - age / 0.09f);
        }
        judgementShown_ -= dt;
    }

    // Time left in the song, or in a practice's pass (its music is the slowed stretch).
    if (Text* t = songDurationText.get(); t && song->musicClip && song->songStarted && song->MusicPlaying()) {
        const AudioSource* music = song->musicSources[0].get();
        const double length = music->clip ? music->clip->length() : song->musicClip->length();
        const int r = std::max(0, static_cast<int>(length - music->time()));
        if (r != shownSeconds_) {
            shownSeconds_ = r;
            t->SetText(ClockText(r));
        }
    }
}

void SongHud::StepCountdown(float dt) {
    const Song* song = session.get();
    const bool failed = song && song->failed();
    // Countdown: three, two, one, then "GO!" as play begins; pictured when the art has the numbers. It runs
    // on game time, which the pause panel holds at 0 while it shows its buttons.
    if (countdownLeft_ > -kGoShown) countdownLeft_ -= dt;
    const bool counting = countdownLength_ > 0 && countdownLeft_ > -kGoShown && !failed;
    const float done = countdownLength_ > 0 ? 1.0f - std::max(0.0f, countdownLeft_) / countdownLength_ : 1.0f;
    const int step = countdownLeft_ <= 0 ? 3 : std::min(2, static_cast<int>(done * 3.0f));
    const float within = countdownLeft_ <= 0 ? -countdownLeft_ / kGoShown : done * 3.0f - step;
    const float alpha = std::clamp(1.4f - within, 0.0f, 1.0f);
    const float pop = 1.35f - 0.35f * std::min(1.0f, within * 3.0f);
    Image* pictured = sprCountdown[0].empty() ? nullptr : imgCountdown.get();
    if (pictured) {
        if (pictured->gameObject().activeSelf() != counting) pictured->gameObject().SetActive(counting);
        if (counting) {
            if (pictured->sprite != sprCountdown[static_cast<size_t>(step)])
                pictured->sprite = sprCountdown[static_cast<size_t>(step)];
            pictured->color.a = alpha;
            if (RectTransform* rect = pictured->gameObject().GetComponent<RectTransform>())
                rect->drawScale = pop;
        }
    }
    if (Text* t = txtCountdown.get()) {
        const bool show = counting && !pictured;
        if (t->gameObject().activeSelf() != show) t->gameObject().SetActive(show);
        if (show) {
            static constexpr const char* kSteps[] = {"3", "2", "1", "GO!"};
            if (t->text() != kSteps[step]) t->SetText(kSteps[step]);
            t->color.a = alpha;
            if (RectTransform* rect = t->gameObject().GetComponent<RectTransform>()) rect->drawScale = pop;
        }
    }
}

void SongHud::StepReceptors(float dt) {
    const float noteScale = session ? session->noteScale() : 0.8f;
    // A hit lights its receptor and throws the lane's burst: the skin's splash, else a ring of light.
    for (size_t d = 0; d < 4; ++d) {
        const float k = std::max(0.0f, receptorFlash_[d]) / kReceptorFlash;
        ShowReceptor(d);
        if (SpriteRenderer* receptor = player1NoteSprites[d].get()) {
            const float s = noteScale * (1.0f + 0.08f * k);
            receptor->transform().localScale = {s, s};
        }
        if (SpriteRenderer* splash = player1Splash[d].get(); splash && !splash->image.empty()) {
            splash->SetEnabled(k > 0);
            const float grow = noteScale * (0.85f + 0.45f * (1.0f - k));
            splash->transform().localScale = {grow, grow};
            splash->color.a = std::min(1.0f, 1.6f * k);
        } else if (ShapeRenderer* ring = player1Burst[d].get()) {
            ring->SetEnabled(k > 0);
            const float r = 1.0f + 0.9f * (1.0f - k);
            ring->size = {r, r};
            ring->thickness = 0.06f + 0.12f * k;
            ring->color.a = 0.85f * k;
        }
        const bool was = receptorFlash_[d] > 0;
        receptorFlash_[d] -= dt;
        if (was && receptorFlash_[d] <= 0) ShowReceptor(d);
    }
}

void SongHud::StepTitle(float dt) {
    // A title wider than its banner scrolls through it, from the right edge out to the left.
    RectTransform* title = rectTxtNameSong.get();
    const RectTransform* frame = rectFrameSong.get();
    const Text* titleText = txtNameSong.get();
    if (!title || !frame || !titleText || titleText->lines().empty()) return;
    const float width = titleText->lines().front().rect.w;
    if (width > frame->rect().w - 20) {
        titleScroll_ += dt;
        const float t = std::fmod(std::max(0.0f, titleScroll_ - 1.0f), 4.0f) / 4.0f;
        title->anchoredPosition.x =
            Lerp(frame->rect().w * 0.5f + width * 0.5f, -frame->rect().w * 0.5f - width * 0.5f, t);
    }
}

}  // namespace Quavera::GamePlay
