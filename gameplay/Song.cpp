#include "gameplay/Song.h"

#include <algorithm>
#include <cmath>

#include "content/DataSong.h"
#include "gameplay/GameplayOverlay.h"
#include "gameplay/NoteObject.h"
#include "gameplay/Player.h"
#include "gameplay/RatingObject.h"
#include "gameplay/SongRequest.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/ActionHelper.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

// Lanes hold at most the notes of four seconds; reserving this many keeps the frame free of allocations
// on the densest charts we play (20 notes a second with long holds on both sides).
constexpr size_t kLaneCapacity = 512;
// Without a countdown sound the countdown lasts as long as ours does.
constexpr float kDefaultCountdown = 2.4f;
// A stored audio offset beyond this is a damaged value, not a latency.
constexpr float kMaxAudioOffsetMs = 500;

}  // namespace

void Song::Awake() {
    instance = this;
    for (auto* lanes : {&player1NotesObjects, &player2NotesObjects, &_listNoteDelete})
        for (auto& lane : *lanes) lane.reserve(kLaneCapacity);
}

void Song::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameplayOverlay* Song::overlay() const { return world().service<GameplayOverlay>(); }

double Song::stopwatchMillisec() const { return clock_ ? clock_->NowMillis() : 0.0; }

bool Song::MusicPlaying() const {
    const AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get();
    return music && music->isPlaying();
}

void Song::Start() {
    skin_ = NoteSkin::Current();
    onNoteEnemy_ = VariableSystem::OnNoteEnemy();
    hideUI_ = VariableSystem::HideUI();
    noDie_ = VariableSystem::NoDie();
    infiniteTime_ = VariableSystem::InfiniteTime();
    scoreLabel_ = Localization::GetUpper("Score");
    missLabel_ = Localization::GetUpper("MISS");

    if (AudioDevice* device = world().service<AudioDevice>()) {
        SongClock::Now stampNow = [] { return Time::unscaledTime; };
        SongClock::Now hostNow;
        if (const auto* stamps = world().service<InputStampClock>()) {
            if (stamps->now) stampNow = stamps->now;
            hostNow = stamps->hostNow;
        }
        clock_ = std::make_unique<SongClock>(*device, std::move(stampNow), std::move(hostNow));
        float offset = CustomPlayerPrefs::GetFloat("Audio Offset", 0);
        if (!std::isfinite(offset) || std::fabs(offset) > kMaxAudioOffsetMs) {
            Log::Warn("stored audio offset ", offset, " ms is not a latency; playing with 0");
            offset = 0;
        }
        clock_->SetAudioOffset(offset);
    }

    VariableSystem::SetIsStartNote(false);
    // The selection, copied once: whatever the panels write later belongs to the next session.
    nameSong = VariableSystem::NameSong();
    idTab = VariableSystem::IdTabSelected();
    currentSong = VariableSystem::CurrentSong();
    currentWeek = VariableSystem::CurrentWeek();
    idSong = VariableSystem::IDSong();
    typePlay = VariableSystem::TypePlay();
    typeMode = VariableSystem::TypeMode();
    idBoss = VariableSystem::IdBoss();

    LoadIconBar();
    SetScaleNoteClick();
    LoadCharacter();
    if (GameplayOverlay* o = overlay()) o->SetPauseInteractable(false);
    LoadSongSource();
    VariableSystem::SetLevelCurrent(VariableSystem::IDSong());
    if (Canvas* canvas = battleCanvas.get()) canvas->SetEnabled(true);
    if (Camera* camera = gamePlayCamera.get()) _defaultZoom = camera->orthographicSize;
    LoadInforSong();
    UpdateScoringInfo();
    Player::twoPlayers = false;
    Player::playAsEnemy = false;
    _currentRatingLayer = 0;
    currentBeat = 0;
    for (int d = 0; d < 4; ++d) {
        player1NoteSpritesNormal[d] = skin_.Group(d).sprNoteButton;
        player1NoteSpritesPress[d] = skin_.Group(d).sprNoteObjPress;
        player1NoteSpritesConfirm[d] = skin_.Group(d).sprNoteConfirm;
        AnimateNote(1, d, false);
    }
    WarmPools();
    GenerateSong();
}

void Song::WarmPools() {
    // Hand out and take back every pooled object once now, so each wakes before play: waking lists a
    // component with the engine, which may allocate, and a frame of play should not.
    for (auto* pool : {&leftNotesPool, &downNotesPool, &upNotesPool, &rightNotesPool, &holdNotesPool}) {
        if (!*pool) continue;
        for (size_t n = (*pool)->freeCount(); n > 0; --n) (*pool)->Get();
        (*pool)->ReleaseAll();
    }
    if (ratingPool) {
        for (size_t n = ratingPool->freeCount(); n > 0; --n) ratingPool->Get();
        ratingPool->ReleaseAll();
    }
    // Sparks keep their particles in a list that grows to its cap; grow it now.
    if (Player* p = player.get()) {
        for (auto* effects : {&p->particleClick, &p->particleClickHold})
            for (const Handle<ParticleSystem>& h : *effects)
                if (ParticleSystem* ps = h.get()) {
                    ps->Emit(ps->maxParticles);
                    ps->Clear();
                }
    }
}

void Song::LoadSongSource() {
    AudioDevice* device = world().service<AudioDevice>();
    const auto* request = world().service<SongRequest>();
    heartSpent_ = !request || request->heartSpent;
    if (request && request->fromFiles) {
        // A chart from the command line: no catalogue, so no delays, no thinning and no best score.
        fromCatalogue_ = false;
        if (!request->chart || !request->music) {
            Fail(request->error.empty() ? std::string("the song could not be loaded") : request->error);
            return;
        }
        musicClip = request->music;
        chartAsset_ = request->chart;
        if (nameSong.empty() || nameSong == "tutorial") nameSong = request->chart->name;
        return;
    }
    const std::optional<std::string> music = Data::DataSong::GetSongByID(idSong);
    chartAsset_ = Data::DataSong::GetJsonFile(idSong, typePlay);
    if (!chartAsset_) {
        Fail("no chart of " + std::string(EnumName(typePlay)) + " for song " + std::to_string(idSong));
        return;
    }
    if (!music || music->empty() || !device || !(musicClip = LoadClipAsset(*device, *music))) {
        Fail("the music of song " + std::to_string(idSong) + " could not be loaded");
        return;
    }
    thinning_ = Data::DataSong::GetIsCutNote(idSong) || Data::DataSong::GetIsCutNoteHorizon(idSong);
}

void Song::LoadIconBar() {
    bossNormal = Data::DataBoss::GetSprite(idBoss, Data::TypeSprite::Icon);
    bossDead = Data::DataBoss::GetSprite(idBoss, Data::TypeSprite::IconDie);
    SetSpriteIconBar();
}

void Song::SetScaleNoteClick() {
    GameplayOverlay* o = overlay();
    const Camera* camera = gamePlayCamera.get();
    const float aspect = o ? o->GetAspectCamera() : camera ? camera->aspect() : 0.5625f;
    const bool wide = aspect > 0.5f;
    const float scale = wide ? 0.8f : 0.65f;
    noteScale_ = scale;
    static constexpr std::array<float, 4> kWide{-2.0f, -0.65f, 0.65f, 2.0f};
    static constexpr std::array<float, 4> kNarrow{-1.75f, -0.55f, 0.55f, 1.75f};
    for (size_t d = 0; d < 4; ++d) {
        if (SpriteRenderer* receptor = player1NoteSprites[d].get()) {
            receptor->transform().localScale = {scale, scale};
            receptor->transform().localRotation = skin_.Group(static_cast<int>(d)).receptorRotation;
        }
        if (GameObject* anchor = player1Anchors[d].get()) {
            anchor->transform().localPosition = {wide ? kWide[d] : kNarrow[d], lineY_};
            anchor->transform().localZ = 0;
        }
    }
}

void Song::LoadInforSong() {
    if (Text* title = txtNameSong.get()) title->SetText(ActionHelper::GetSongTitle(nameSong));
    if (Text* difficulty = txtDifficul.get()) difficulty->SetText(ActionHelper::GetLocalizeTypePlay(typePlay));
}

void Song::GenerateSong() {
    health = Judgement::kStartHealth;
    if (!chartAsset_) return;  // Fail has already said why
    _song = KubSong::TryLoad(*chartAsset_);
    if (!_song) {
        Fail("Error with song data: " + chartAsset_->name + " cannot be played");
        return;
    }
    const auto bpm = static_cast<float>(_song->Bpm());
    beatsPerSecond = 60.0f / bpm;
    stepCrochet = KubSong::StepCrochet(_song->Bpm());

    ClearLanes();
    _noteBehaviours.clear();
    const float songLengthMs = musicClip ? static_cast<float>(musicClip->length() * 1000.0) : NAN;
    chartNotesPlayer_ = chartNotesOpponent_ = 0;
    for (const KubSong::KubSection& section : _song->Sections) {
        for (const KubSong::KubNote& note : section.Notes()) {
            _noteBehaviours.emplace_back(section, note);
            const bool mine = note.IsPlayerNote(section.MustHitSection()) || hideUI_;
            (mine ? chartNotesPlayer_ : chartNotesOpponent_) += 1 + note.HoldPieces(stepCrochet, songLengthMs);
        }
    }
    if (isDead) {
        isDead = respawning = false;
        if (Camera* dead = deadCamera.get()) dead->SetEnabled(false);
    }
    songSetupDone = songStarted = false;
    if (Text* duration = songDurationText.get(); duration && musicClip) {
        const int r = static_cast<int>(musicClip->length());
        duration->SetText(std::to_string(r / 60 % 60) + ":" + (r % 60 < 10 ? "0" : "") + std::to_string(r % 60));
    }
    if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get()) {
        music->loop = false;
        music->Stop();
    }
    countdownLength_ = startSound ? static_cast<float>(startSound->length()) : kDefaultCountdown;
    countdownLeft_ = countdownLength_;
    if (AudioSource* sound = soundSource.get(); sound && startSound) sound->PlayOneShot(startSound);
    ActionHelper::StartAction(*this, [this] { SongStart(); }, countdownLength_, false);
}

void Song::SongStart() {
    isPauseCountTime = false;
    SwingCameraBeforePlay();
    if (clock_) clock_->Start(0);
    if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get()) music->clip = musicClip;
    if (GameplayOverlay* o = overlay()) {
        o->SetPauseInteractable(false);
        o->SetHackWinInteractable(false);
    }
    if (fromCatalogue_) {
        timeDelayMusic = Data::DataSong::GetTimeDelayMusic(idSong, typePlay);
        timeDelayNote = Data::DataSong::GetTimeDelayNote(idSong, typePlay);
    }
    // Play begins at the later of the two delays; the earlier one only starts its own clock or the music.
    ActionHelper::StartAction(*this, [this] {
        lastBeat_ = 0;  // the first beat is counted when one has passed, as a stopwatch would
        if (clock_ && !clock_->following()) clock_->Start(0);
        if (timeDelayNote >= timeDelayMusic) {
            songSetupDone = songStarted = true;
            Engine::Log::Info("play begins: ", nameSong, " ", EnumName(typePlay));
            if (GameplayOverlay* o = overlay()) o->SetPauseInteractable(MusicPlaying());
        }
    }, timeDelayNote, false);
    ActionHelper::StartAction(*this, [this] {
        StartMusic();
        if (timeDelayNote < timeDelayMusic) {
            songSetupDone = songStarted = true;
            Engine::Log::Info("play begins: ", nameSong, " ", EnumName(typePlay));
        }
        if (GameplayOverlay* o = overlay(); o && songSetupDone) {
            o->SetPauseInteractable(true);
            o->SetHackWinInteractable(true);
        }
    }, timeDelayMusic, false);
}

void Song::StartMusic() {
    for (const Handle<AudioSource>& h : musicSources) {
        if (AudioSource* source = h.get()) {
            source->SetTime(0);
            source->Play();
        }
    }
    AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get();
    if (!music || !musicClip) return;
    // The music is `lead` ms behind the clock: song ms = music position + (delay of the music - delay of
    // the notes). The song is over when the music has played to its end.
    const double lead = (static_cast<double>(timeDelayMusic) - timeDelayNote) * 1000.0;
    endMs_ = lead + musicClip->length() * 1000.0;
    if (clock_) clock_->Follow(music->voice(), lead);
    if (isPause) music->Pause();
}

void Song::ChangeStopwatchState(StopwatchState state) {
    switch (state) {
        case StopwatchState::stop:
            isPauseCountTime = true;
            if (clock_) clock_->Pause();
            break;
        case StopwatchState::reset:
            if (clock_ && !clock_->following()) clock_->Start(0);
            break;
        case StopwatchState::restart:
            isPauseCountTime = false;
            if (clock_ && !clock_->following()) clock_->Start(0);
            if (clock_) clock_->Resume();
            break;
        case StopwatchState::start:
            isPauseCountTime = false;
            if (clock_) clock_->Resume();
            break;
    }
}

Pool<NoteObject>* Song::PoolOf(int lane, bool holdPiece) {
    if (holdPiece) return holdNotesPool.get();
    switch (lane) {
        case 1: return downNotesPool.get();
        case 2: return upNotesPool.get();
        case 3: return rightNotesPool.get();
        default: return leftNotesPool.get();
    }
}

namespace {

// Keeps a lane in strum-time order (charts need not be), so its front note is its first live entry.
void InsertByTime(std::vector<NoteObject*>& lane, NoteObject* note) {
    auto at = lane.end();
    while (at != lane.begin() && (*(at - 1))->strumTime > note->strumTime) --at;
    lane.insert(at, note);
}

}  // namespace

void Song::GenNote(const KubSong::KubSection& section, const std::vector<Decimal>& note) {
    if (note.size() < 3 || !_song) return;
    NoteThinning* thin = thinning_ ? thinning.get() : nullptr;
    if (thin) thin->BeforeNote(*this);
    const float s = note[0].ToFloat();
    const std::int64_t code = note[1].IntegerPart().value_or(0);
    const bool mine = (code > 3 ? !section.MustHitSection() : section.MustHitSection()) || hideUI_;
    const int lane = static_cast<int>(((code % 4) + 4) % 4);
    Pool<NoteObject>* pool = PoolOf(lane, false);
    GameObject* anchor = player1Anchors[static_cast<size_t>(lane)].get();
    if (!pool || !anchor) return;

    // Where the spawn placement puts the note; its first step moves it by the clock, so only the thinning
    // rules ever see this height.
    const float speed = _song->Speed();
    const auto perOffset = Decimal::Divide(note[0], Decimal::FromFloat(notesOffset).value_or(Decimal(1)));
    const float l = (perOffset ? perOffset->ToFloat() : s) + speed * noteDelay;
    const float countdown = startSound ? static_cast<float>(startSound->length()) : kDefaultCountdown;
    const Vec2 place{anchor->transform().localPosition.x,
                     anchor->transform().localPosition.y - l -
                         countdown * static_cast<float>(_song->Bpm() / 60) * speed};
    const Vec2 scale = player1NoteSprites[0] ? player1NoteSprites[0]->transform().localScale : Vec2{0.8f, 0.8f};
    auto& lanes = mine ? player1NotesObjects : player2NotesObjects;

    NoteObject& head = pool->Get();
    head.transform().localPosition = place;
    head.transform().localScale = scale;
    head._scrollSpeed = speed / -100.0f;
    head.strumTime = s;
    head.type = lane;
    head.mustHit = mine;
    head.susNote = false;
    head.lastSusNote = false;
    head.dummyNote = false;
    head.layer = section.MustHitSection() ? 1 : 2;
    head.isBeginNote = false;
    head.ConfigSpriteNote();
    head.HackOffNoteEnemy();
    InsertByTime(lanes[static_cast<size_t>(lane)], &head);
    lastNote = &head;

    const float songLengthMs = musicClip ? static_cast<float>(musicClip->length() * 1000.0) : NAN;
    const int pieces =
        KubSong::KubNote(note[0], static_cast<KubSong::NoteType>(code), note[2]).HoldPieces(stepCrochet, songLengthMs);
    for (int i = 0; i < pieces; ++i) {
        Pool<NoteObject>* holds = PoolOf(lane, true);
        if (!holds) break;
        NoteObject& piece = holds->Get();
        piece.transform().localPosition = place;
        piece.transform().localScale = {1, 1};  // pieces are sized in world units, one step of travel each
        piece.type = lane;
        piece._scrollSpeed = speed / -100.0f;
        piece.mustHit = mine;
        piece.susNote = true;
        piece.dummyNote = false;
        piece.strumTime = s + stepCrochet * static_cast<float>(i + 1);
        piece.lastSusNote = i == pieces - 1;
        piece.isBeginNote = false;
        piece.layer = head.layer;
        piece.GenerateHold();
        piece.HackOffNoteEnemy();
        if (mine) _listNoteDelete[static_cast<size_t>(lane)].push_back(&piece);
        InsertByTime(lanes[static_cast<size_t>(lane)], &piece);
        lastNote = &piece;
    }
    if (thin) thin->AfterNote(*this);
    if (pieces > 0) {
        head.isBeginNote = true;
        if (thin && mine) thin->AfterHold(*this, head);
    } else if (thin) {
        thin->AfterTap(*this, head);
    }
}

void Song::DestroyNote(NoteObject& note) {
    if (note.isReleased) return;
    note.isReleased = true;
    world().Destroy(note.gameObject());
}

}  // namespace Quavera::GamePlay
