/*
 * Runs one play of a song from the selection to the result. Start loads chart and music,
 * GenerateSong lists the chart's notes and starts the countdown, and SongStart then starts clock,
 * notes and music by their delays. From there Update steps clock, spawning, input, notes, health
 * and completion, in an order where each relies on the one before. A note that is hit or missed is
 * only marked released; CompactLanes takes it out of the lanes later in the frame. Death,
 * completion and failure all pass through EndWith, which reports a single result.
 */
#include "gameplay/Song.h"

#include <algorithm>
#include <cmath>

#include "content/DataSong.h"
#include "content/LogText.h"
#include "gameplay/ChartThinning.h"
#include "gameplay/GameplayOverlay.h"
#include "gameplay/NoteObject.h"
#include "gameplay/OptionsV2.h"
#include "gameplay/Player.h"
#include "gameplay/SessionListener.h"
#include "gameplay/SongHud.h"
#include "gameplay/PracticeSelection.h"
#include "gameplay/SongRequest.h"
#include "gameplay/SongStage.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "profile/Balance.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "state/ActionHelper.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "state/StoryMode.h"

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
// Music that stops this long before its end was stopped by the device, not by the song ending.
constexpr double kEarlyStopMs = 250;
// Counted over the whole session: three early stops are played through, and the fourth fails the
// song.
constexpr int kMaxMusicRestarts = 3;

// Returns a reference so the caller can raise the counter in place. The return after the switch
// catches a value outside the listed cases and counts it as the lowest rating.
int& Counter(PlayerStat& stats, Rating rating) {
    switch (rating) {
        case Rating::Sick: return stats.totalSicks;
        case Rating::Good: return stats.totalGoods;
        case Rating::Bad: return stats.totalBads;
        case Rating::Shit: return stats.totalShits;
    }
    return stats.totalShits;
}

}  // namespace

// The latest song to wake becomes the one Playing() answers for. The lanes get their room here, so
// that adding notes during play does not move them in memory until one holds more than 512.
void Song::Awake() {
    instance = this;
    for (auto* lanes : {&player1NotesObjects, &player2NotesObjects, &_listNoteDelete})
        for (auto& lane : *lanes) lane.reserve(kLaneCapacity);
}

// Another Song may have woken since and taken the pointer. Clearing it without this test would
// make Playing() false for the song that is running.
void Song::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Looked up on each call, so a panel registered after Start is still found. Null is a normal
// answer: the callers then skip the panel or go back to the song list.
GameplayOverlay* Song::overlay() const { return world().service<GameplayOverlay>(); }

// False during the countdown and the delays, while paused and after a death. It is false after the
// end too, since SongDone clears songStarted.
bool Song::Playing() {
    const Song* song = instance;
    return song && song->songStarted && !song->isPause && !song->isDead;
}

// This is the height the receptors are placed at. Judging does not use it: NoteHit measures
// against lineY_ in both scroll directions.
float Song::ReceptorY() const { return OptionsV2::Downscroll ? kDownscrollLineY : lineY_; }

// Without an audio device there is no clock, and the song time stays at 0.
double Song::stopwatchMillisec() const { return clock_ ? clock_->NowMillis() : 0.0; }

bool Song::MusicPlaying() const {
    const AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get();
    return music && music->isPlaying();
}

// Takes the steps in the order they need each other: settings, clock, the copied selection, the
// characters that depend on it, the song itself, the hud, the warmed pools, and last GenerateSong,
// which starts the countdown. LoadSongSource may have failed by then. Start carries on all the
// same, and GenerateSong returns at once when there is no chart.
void Song::Start() {
    skin_ = NoteSkin::Current();
    onNoteEnemy_ = VariableSystem::OnNoteEnemy();
    hideUI_ = VariableSystem::HideUI();
    noDie_ = VariableSystem::NoDie() || practice_.has_value();
    infiniteTime_ = VariableSystem::InfiniteTime();
    if (SongHud* h = hud.get()) h->Begin(hideUI_);

    if (AudioDevice* device = world().service<AudioDevice>()) {
        // Without an InputStampClock the song clock runs on the unscaled frame time, and hostNow
        // is passed on empty.
        SongClock::Now stampNow = [] { return Time::unscaledTime; };
        SongClock::Now hostNow;
        if (const auto* stamps = world().service<InputStampClock>()) {
            if (stamps->now) stampNow = stamps->now;
            hostNow = stamps->hostNow;
        }
        clock_ = std::make_unique<SongClock>(*device, std::move(stampNow), std::move(hostNow));
        float offset = CustomPlayerPrefs::GetFloat("Audio Offset", 0);
        // The test for a finite number is needed by itself, because a NaN compared with the limit
        // gives false and would pass. Exactly 500 ms either way is still accepted.
        if (!std::isfinite(offset) || std::fabs(offset) > kMaxAudioOffsetMs) {
            Log::Warn("stored audio offset ", offset, " ms is not a latency; playing with 0");
            offset = 0;
        }
        if (const auto* request = world().service<SongRequest>(); request && request->audioOffset)
            offset = *request->audioOffset;
        clock_->SetAudioOffset(offset);
    }
    if (const auto* request = world().service<SongRequest>(); request && request->practice)
        practice_ = request->practice;
    else
        practice_ = PracticeSelection::Take();
    // The tempo is set before the clock first starts. StartPracticePass reads it back to turn the
    // length of the stretched clip into song time.
    if (practice_ && clock_) clock_->SetTempo(practice_->speed);

    // Cleared for the new song; NoteHit sets it again at the first note that is hit.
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

    // The portraits and the characters are chosen by idBoss, typeMode and nameSong, so these calls
    // have to stay below the copies.
    if (SongHud* h = hud.get()) h->LoadPortraits(idBoss);
    SetScaleNoteClick();
    LoadCharacter();
    if (GameplayOverlay* o = overlay()) o->SetPauseInteractable(false);
    LoadSongSource();
    VariableSystem::SetLevelCurrent(VariableSystem::IDSong());
    if (SongHud* h = hud.get()) h->SetVisible(true);
    if (SongStage* s = stage.get()) s->KeepLaneZoom();
    if (SongHud* h = hud.get()) h->ShowSongInfo(nameSong, typePlay);
    UpdateScoringInfo();
    // These two flags are static and outlive a scene. StepHealth lets the player die only while
    // both are false, so a value left by an earlier play has to go.
    Player::twoPlayers = false;
    Player::playAsEnemy = false;
    currentBeat = 0;
    if (SongHud* h = hud.get()) h->SetReceptorSkin(skin_);
    for (int d = 0; d < 4; ++d) AnimateNote(1, d, false);
    // Done before GenerateSong starts the countdown, so the cost of waking the objects falls while
    // nothing is moving yet.
    WarmPools();
    GenerateSong();
}

void Song::WarmPools() {
    // Hand out and take back every pooled object once now, so each wakes before play: waking lists a
    // component with the engine, which may allocate, and a frame of play should not.
    for (auto* pool : {&leftNotesPool, &downNotesPool, &upNotesPool, &rightNotesPool, &holdNotesPool}) {
        if (!*pool) continue;
        // The number of free objects is read once, as the start value of n. The loop thus takes
        // exactly those that are free and does not ask an empty pool for one more. ReleaseAll then
        // returns them together.
        for (size_t n = (*pool)->freeCount(); n > 0; --n) (*pool)->Get();
        (*pool)->ReleaseAll();
    }
    if (SongHud* h = hud.get()) h->WarmPopups();
    // Sparks keep their particles in a list that grows to its cap; grow it now.
    if (Player* p = player.get()) {
        for (auto* effects : {&p->particleClick, &p->particleClickHold})
            for (const Handle<ParticleSystem>& h : *effects)
                if (ParticleSystem* ps = h.get()) {
                    // Filled to the cap and cleared in the same call, so none of these particles
                    // lasts until a frame is drawn.
                    ps->Emit(ps->maxParticles);
                    ps->Clear();
                }
    }
}

// Fills musicClip and chartAsset_ from one of two places: the files of a request, or the catalogue
// by idSong and typePlay. A missing piece ends in Fail. Leaving early for files also skips the
// thinning rules, and SongStart asks for no delays when fromCatalogue_ is false.
void Song::LoadSongSource() {
    AudioDevice* device = world().service<AudioDevice>();
    const auto* request = world().service<SongRequest>();
    // Without a request the play is taken to have cost a heart. Fail gives one back only when this
    // is set.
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
        // May be empty. GenerateSong copies a song that was already read and otherwise reads the
        // chart itself.
        chartRead_ = request->song;
        // A selection that is empty or says tutorial gives way to the chart's own name; any other
        // selected name is kept, and the hud, the log and the replay use it.
        if (nameSong.empty() || nameSong == "tutorial") nameSong = request->chart->name;
        return;
    }
    const std::optional<std::string> music = Data::DataSong::GetSongByID(idSong);
    chartAsset_ = Data::DataSong::GetJsonFile(idSong, typePlay);
    if (!chartAsset_) {
        Fail("no chart of " + std::string(EnumName(typePlay)) + " for song " + std::to_string(idSong));
        return;
    }
    // The clip is loaded inside the test. The checks before it make sure there is a path and a
    // device, so the two dereferences in the call hold.
    if (!music || music->empty() || !device || !(musicClip = LoadClipAsset(*device, *music))) {
        Fail("the music of song " + std::to_string(idSong) + " could not be loaded");
        return;
    }
    const ThinningRules rules = ThinningRules::ForSong(idSong, typePlay);
    // With no rule for this song the pointer stays null. GenNote then skips its thinning calls,
    // and GenerateSong leaves the notes in the chart's order.
    thinning_ = rules.any();
    thinning = thinning_ ? std::make_unique<ChartThinning>(rules) : nullptr;
}

// Chooses one of two column layouts by the view's width over its height. 9:16 gives 0.5625, above
// 0.5, and takes the wide columns at scale 0.8; 9:19.5 gives about 0.46 and takes the narrow ones
// at 0.65. Exactly 0.5 counts as narrow. The overlay's aspect comes first, then the stage's, and
// 0.5625 when there is neither.
void Song::SetScaleNoteClick() {
    GameplayOverlay* o = overlay();
    const SongStage* s = stage.get();
    const float aspect = o ? o->GetAspectCamera() : s ? s->LaneAspect(0.5625f) : 0.5625f;
    const bool wide = aspect > 0.5f;
    const float scale = wide ? 0.8f : 0.65f;
    noteScale_ = scale;
    static constexpr std::array<float, 4> kWide{-2.0f, -0.65f, 0.65f, 2.0f};
    static constexpr std::array<float, 4> kNarrow{-1.75f, -0.55f, 0.55f, 1.75f};
    if (SongHud* h = hud.get()) h->ScaleReceptors(scale, skin_);
    for (size_t d = 0; d < 4; ++d) {
        if (GameObject* anchor = player1Anchors[d].get()) {
            // The receptor, glow, splash and sparks hang on the anchor and move with it. GenNote
            // also takes the column of a new note from here.
            anchor->transform().localPosition = {wide ? kWide[d] : kNarrow[d], ReceptorY()};
            anchor->transform().localZ = 0;
        }
    }
}

void Song::LoadCharacter() {
    if (SongStage* s = stage.get()) s->LoadCharacter(idBoss, typeMode, nameSong);
}

// Turns the chart into one entry per head note, counts what each side will have to judge, and
// starts the countdown that ends in SongStart. No note object is made yet. The refusals all return
// before the countdown, so a chart that is refused here never begins to play.
void Song::GenerateSong() {
    health = Judgement::kStartHealth;
    if (!chartAsset_) return;  // Fail has already said why
    _song = chartRead_ ? std::make_unique<KubSong>(*chartRead_) : KubSong::TryLoad(*chartAsset_);
    if (!_song) {
        Fail("Error with song data: " + chartAsset_->name + " cannot be played");
        return;
    }
    const auto bpm = static_cast<float>(_song->Bpm());
    // In spite of its name this holds the seconds one beat lasts: at 120 beats a minute, 60 / 120
    // = 0.5. StepBeat turns it into milliseconds.
    beatsPerSecond = 60.0f / bpm;
    stepCrochet = KubSong::StepCrochet(_song->Bpm());

    ClearLanes();
    _noteBehaviours.clear();
    // NAN marks a length that is not known. GenNote works the value out in the same way, so that
    // both calls of HoldPieces get the same input.
    const float songLengthMs = musicClip ? static_cast<float>(musicClip->length() * 1000.0) : NAN;
    chartNotesPlayer_ = chartNotesOpponent_ = 0;
    std::int64_t holdPieces = 0, holdsCut = 0;
    const KubSong::KubNote* firstCut = nullptr;
    for (const KubSong::KubSection& section : _song->Sections) {
        for (const KubSong::KubNote& note : section.Notes()) {
            _noteBehaviours.emplace_back(section, note);
            // Has to agree with the side GenNote chooses, or the totals in the result would not
            // match the notes on the lanes. With hideUI_ set, all notes belong to the player.
            const bool mine = note.IsPlayerNote(section.MustHitSection()) || hideUI_;
            bool cut = false;
            const int pieces = note.HoldPieces(stepCrochet, songLengthMs, &cut);
            // Each cut hold is counted, but only the first is remembered, for the single warning
            // below.
            if (cut && holdsCut++ == 0) firstCut = &note;
            // A tap adds 1 object to its side, and a hold of 4 pieces adds 5. Only the pieces
            // count towards the limit checked further down.
            holdPieces += pieces;
            (mine ? chartNotesPlayer_ : chartNotesOpponent_) += 1 + pieces;
        }
    }
    // The thinning rules weigh each new note against the notes made before it, so a chart thins the same
    // whatever order it lists its notes in only if they are made in time order (then lane order).
    if (thinning) {
        // A stable sort leaves notes with the same time and lane in the order the chart lists
        // them.
        std::stable_sort(_noteBehaviours.begin(), _noteBehaviours.end(),
                         [](const NoteBehaviour& a, const NoteBehaviour& b) {
                             return a.strumTime != b.strumTime ? a.strumTime < b.strumTime
                                                               : a.noteData.Type < b.noteData.Type;
                         });
    }
    if (firstCut) {
        Log::Warn(LogText(chartAsset_->name, 200), ": ", holdsCut, " hold", holdsCut == 1 ? "" : "s",
                  " longer than the song, cut to it; the first at ", LogNumber(firstCut->Time), " ms, ",
                  LogNumber(firstCut->Length), " ms long");
    }
    // Tested on the full total after the loop, before any object is taken from a pool. A chart
    // with exactly kMaxHoldPieces still plays.
    if (holdPieces > kMaxHoldPieces) {
        Fail("Error with song data: " + LogText(chartAsset_->name, 200) + " has " + std::to_string(holdPieces) +
             " hold pieces; a chart may make at most " + std::to_string(kMaxHoldPieces));
        return;
    }
    // A song set up again after a death starts alive and with the death camera off.
    if (isDead) {
        isDead = respawning = false;
        if (SongStage* s = stage.get()) s->HideDeathCamera();
    }
    // While songSetupDone is false, Update takes its branch for the time before play, without
    // spawning, beats or completion.
    songSetupDone = songStarted = false;
    if (SongHud* h = hud.get(); h && musicClip) h->ShowDuration(musicClip->length());
    if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get()) {
        music->loop = false;
        music->Stop();
    }
    // The hud's countdown and the delayed SongStart share this one length, so they end together.
    const float countdown = startSound ? static_cast<float>(startSound->length()) : kDefaultCountdown;
    if (SongHud* h = hud.get()) h->StartCountdown(countdown);
    if (AudioSource* sound = soundSource.get(); sound && startSound) sound->PlayOneShot(startSound);
    ActionHelper::StartAction(*this, [this] { SongStart(); }, countdown, false);
}

void Song::SongStart() {
    isPauseCountTime = false;
    if (SongStage* s = stage.get()) s->SwingCameraBeforePlay();
    if (clock_) clock_->Start(practiceStartMs_);
    if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get()) music->clip = musicClip;
    if (GameplayOverlay* o = overlay()) {
        o->SetPauseInteractable(false);
        o->SetHackWinInteractable(false);
    }
    if (fromCatalogue_) {
        // Read before the two actions are scheduled, since both the waiting times and the lead
        // come from these values.
        timeDelayMusic = Data::DataSong::GetTimeDelayMusic(idSong, typePlay);
        timeDelayNote = Data::DataSong::GetTimeDelayNote(idSong, typePlay);
    }
    // The stretch is cut once and kept; later passes play the same clip again.
    if (practice_ && !practiceClip_) {
        // Two seconds of the song before the stretch, so its first notes come down the lane on the music.
        constexpr double kLeadInMs = 2000;
        // After its end, time enough for the late window of its last notes.
        constexpr double kTailMs = 1000;
        // The lead is song time minus music time. It is taken off to get a place in the music and
        // added to come back to the song clock.
        const double lead = (static_cast<double>(timeDelayMusic) - timeDelayNote) * 1000.0;
        // The start cannot lie before the music does. With no lead, a stretch from 30000 ms starts
        // the music at 28000. One from 1000 ms would need -1000, is held at 0, and so gets a
        // lead-in of one second instead of two.
        const double musicFrom = std::max(0.0, practice_->fromMs - kLeadInMs - lead);
        practiceStartMs_ = musicFrom + lead;
        AudioDevice* device = world().service<AudioDevice>();
        // The bounds are passed as seconds of music. With no lead, a stretch that ends at 45000 ms
        // is cut at 46 s, including the tail.
        if (device && musicClip)
            practiceClip_ = device->Stretch(musicClip, musicFrom / 1000.0,
                                            (practice_->toMs + kTailMs - lead) / 1000.0, practice_->speed);
        // Failing here also returns before the two actions are scheduled, so neither the notes nor
        // the music start.
        if (!practiceClip_) {
            Fail("the stretch " + std::to_string(practice_->fromMs / 1000) + "-" +
                 std::to_string(practice_->toMs / 1000) + " s is not in the music of " + nameSong);
            return;
        }
        Log::Info("practice ", nameSong, " from ", practice_->fromMs, " to ", practice_->toMs, " ms at ",
                  practice_->speed * 100, " %");
    }
    // The stretch starts at once: its lead-in stands for the delays.
    if (practice_) timeDelayMusic = timeDelayNote = 0;
    // Play begins at the later of the two delays; the earlier one only starts its own clock or the music.
    ActionHelper::StartAction(*this, [this] {
        lastBeat_ = 0;  // the first beat is counted when one has passed, as a stopwatch would
        // If the music started first, the clock already follows it. Starting it again would cut
        // that tie and put the notes off the music.
        if (clock_ && !clock_->following()) clock_->Start(practiceStartMs_);
        if (timeDelayNote >= timeDelayMusic) {
            songSetupDone = songStarted = true;
            BeginTiming();
            Engine::Log::Info("play begins: ", nameSong, " ", EnumName(typePlay));
            // When the music has not started yet, pausing stays switched off, and the music's own
            // action below switches it on.
            if (GameplayOverlay* o = overlay()) o->SetPauseInteractable(MusicPlaying());
        }
    }, timeDelayNote, false);
    ActionHelper::StartAction(*this, [this] {
        StartMusic();
        if (timeDelayNote < timeDelayMusic) {
            songSetupDone = songStarted = true;
            BeginTiming();
            Engine::Log::Info("play begins: ", nameSong, " ", EnumName(typePlay));
        }
        // If the music comes first, play has not begun yet, and the pause button is left to the
        // action of the notes.
        if (GameplayOverlay* o = overlay(); o && songSetupDone) {
            o->SetPauseInteractable(true);
            o->SetHackWinInteractable(true);
        }
    }, timeDelayMusic, false);
}

// Starts all sources from the beginning, but only the first one sets the clock and the end.
// Practice has its own clip and takes the other way.
void Song::StartMusic() {
    if (practice_) {
        StartPracticePass();
        return;
    }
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
    // With a lead of 1500 ms and 120 s of music, the song ends at 121500 ms on the song clock.
    endMs_ = lead + musicClip->length() * 1000.0;
    // Follow comes after Play here, as in the other places that start the music, so that the clock
    // is given the voice that is now sounding.
    if (clock_) clock_->Follow(music->voice(), lead);
    // The player may have paused before the delay ran out. The music has just been started, so the
    // pause has to be applied to it again.
    if (isPause) music->Pause();
}

// Does nothing outside practice, before play has begun or after the song is done.
void Song::RestartPractice() {
    if (practice_ && songStarted && !isSongDone) StartPracticePass();
}

bool Song::InPractice(const NoteBehaviour& note) const {
    // The end is exclusive: a note exactly at toMs is left out. The start is the later of the
    // wanted one and the one the music allows. With a lead of 500 ms and a stretch from 0,
    // practice starts at 500, so a note at 200, already past by then, is not spawned.
    const double at = note.strumTime;
    return practice_ && at >= std::max(practice_->fromMs, practiceStartMs_) && at < practice_->toMs;
}

void Song::StartPracticePass() {
    AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get();
    if (!music || !practiceClip_ || !clock_) return;
    // Back to the start: the notes on the lanes go, the stretch's notes spawn again on the clock.
    ClearLanes();
    // SpawnNotes looks at entries whose count is 0 or less. A 1 keeps a note outside the stretch
    // from spawning, and a 0 lets one inside it come down again on each pass.
    for (NoteBehaviour& note : _noteBehaviours) note.count = InPractice(note) ? 0 : 1;
    music->Stop();
    music->loop = false;
    music->clip = practiceClip_;
    music->SetTime(0);
    music->Play();
    // The clip's length is in played time, and the tempo turns it into song time: 40 s of sound at
    // half speed covers 20 s of the song.
    endMs_ = practiceStartMs_ + practiceClip_->length() * 1000.0 * clock_->tempo();
    clock_->Follow(music->voice(), practiceStartMs_);
    if (isPause) music->Pause();
    // Counted when a pass starts, so the first one already makes it 1. StepCompletion compares it
    // with the number wanted, and the request gets a copy.
    ++practicePasses_;
    if (auto* request = world().service<SongRequest>()) request->practicePasses = practicePasses_;
}

// A clock that follows the music is not sent back to 0 by reset or restart, because the music
// itself would still be elsewhere. Pausing and resuming apply whether it follows or not.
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

// Used to take a note and again to give it back, so a note's type and susNote must not change
// while it is out. Lane 0 and any number outside 1 to 3 fall to the left pool.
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
    // The search runs from the back, where a late note finds its place quickly. The strict
    // comparison keeps equal times in the order they were added: into 100, 200, 300 a new 200 goes
    // after the old one, and 150 goes after 100.
    auto at = lane.end();
    while (at != lane.begin() && (*(at - 1))->strumTime > note->strumTime) --at;
    lane.insert(at, note);
}

}  // namespace

// Puts one chart entry on the lanes: its time, its code and its length. The head is made first,
// then one piece for each step of the hold, and the thinning rules look once the whole note
// stands. An entry with fewer than three values is dropped.
void Song::GenNote(const KubSong::KubSection& section, const std::vector<Decimal>& note) {
    if (note.size() < 3 || !_song) return;
    NoteThinning* thin = thinning.get();
    if (thin) thin->BeforeNote(*this);
    const float s = note[0].ToFloat();
    const std::int64_t code = note[1].IntegerPart().value_or(0);
    // Codes up to 3 belong to the section's own side and higher ones to the other side. In a
    // section the player must hit, code 2 is the player's lane 2, and code 5 is the opponent's
    // lane 1.
    const bool mine = (code > 3 ? !section.MustHitSection() : section.MustHitSection()) || hideUI_;
    // Adding 4 before the second remainder keeps the lane within 0 to 3 for negative codes too: -1
    // gives (-1 + 4) % 4 = 3.
    const int lane = static_cast<int>(((code % 4) + 4) % 4);
    Pool<NoteObject>* pool = PoolOf(lane, false);
    GameObject* anchor = player1Anchors[static_cast<size_t>(lane)].get();
    if (!pool || !anchor) return;

    // Where the spawn placement puts the note; its first step moves it by the clock, so only the thinning
    // rules ever see this height.
    const float speed = _song->Speed();
    // When the division gives no value, the plain time in milliseconds takes its place.
    const auto perOffset = Decimal::Divide(note[0], Decimal::FromFloat(notesOffset).value_or(Decimal(1)));
    const float l = (perOffset ? perOffset->ToFloat() : s) + speed * noteDelay;
    const float countdown = startSound ? static_cast<float>(startSound->length()) : kDefaultCountdown;
    const Vec2 place{anchor->transform().localPosition.x,
                     anchor->transform().localPosition.y - l -
                         countdown * static_cast<float>(_song->Bpm() / 60) * speed};
    const Vec2 scale = hud ? hud->ReceptorScale() : Vec2{0.8f, 0.8f};
    auto& lanes = mine ? player1NotesObjects : player2NotesObjects;

    NoteObject& head = pool->Get();
    // The object may still carry the marks of the note it was before, so its place, side and flags
    // are written anew before it joins a lane.
    head.transform().localPosition = place;
    head.transform().localScale = scale;
    // A chart speed of 2 becomes -0.02. The pieces get the same value, so the head and its trail
    // travel together.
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
    // The same calculation GenerateSong used for its counts. A change to one has to be made in the
    // other, or the totals no longer fit what is spawned.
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
        // The first piece lies one step after the head. With a step of 125 ms, a head at 1000 has
        // its pieces at 1125, 1250 and so on.
        piece.strumTime = s + stepCrochet * static_cast<float>(i + 1);
        // Marks where this hold ends. FinishPlayerNote resets the lane on it, and FinishEnemyNote
        // stops there, before the pieces of the next hold.
        piece.lastSusNote = i == pieces - 1;
        piece.isBeginNote = false;
        piece.layer = head.layer;
        piece.GenerateHold();
        piece.HackOffNoteEnemy();
        // A second list with the player's pieces alone. It points to the same objects as the lane,
        // so CompactLanes and ClearLanes have to clean both.
        if (mine) _listNoteDelete[static_cast<size_t>(lane)].push_back(&piece);
        InsertByTime(lanes[static_cast<size_t>(lane)], &piece);
        lastNote = &piece;
    }
    // The head is marked before any rule looks, so the horizon rule never takes a new hold for a tap; it
    // runs last, as it would a quarter second later.
    if (pieces > 0) head.isBeginNote = true;
    if (!thin) return;
    // Taps of either side are passed to the rules, but of the holds only the player's. AfterNote
    // follows in each case.
    if (pieces > 0) {
        if (mine) thin->AfterHold(*this, head);
    } else {
        thin->AfterTap(*this, head);
    }
    thin->AfterNote(*this);
}

// Removes a note for good, where ReleaseNote gives it back to its pool for later use. The flag
// stops a second removal and makes StepNotes skip the note until CompactLanes drops it.
void Song::DestroyNote(NoteObject& note) {
    if (note.isReleased) return;
    note.isReleased = true;
    world().Destroy(note.gameObject());
}

void Song::Update() {
    // Every frame, as the auto-play: the developer panel or a script may switch them mid-song.
    noDie_ = VariableSystem::NoDie() || practice_.has_value();
    infiniteTime_ = VariableSystem::InfiniteTime();
    // After a failure only the view goes on, so the message can be seen while the return to the
    // song list is waiting.
    if (failed_) {
        StepView();
        return;
    }
    StepClock();
    if (songSetupDone) {
        SpawnNotes();
        // Input before the notes: a press made between two frames is judged at its own time before a note
        // it reached is counted as passed in this frame.
        if (Player* p = player.get()) p->CheckInput();
        StepNotes();
        // Comes after the input and the moving, both of which may mark notes as released, and
        // before the next spawning, which may hand the same objects out again.
        CompactLanes();
        // The beats rest while the music is silent, even if the song clock has a time to give.
        if (songStarted && MusicPlaying()) StepBeat();
        StepHealth();
        StepCompletion();
    } else {
        // Input is read during the countdown as well, though there are no notes to judge yet.
        if (Player* p = player.get()) p->CheckInput();
        if (SongStage* s = stage.get(); s && !isSongDone) s->DanceBeforePlay();
    }
    if (SongStage* s = stage.get()) s->StepIdle(songStarted && !isSongDone, MusicPlaying());
    StepView();
}

void Song::StepClock() {
    // With infinite time the clock is not advanced, so the notes, the beats and the end of the
    // song wait with it.
    if (!clock_ || infiniteTime_) return;
    clock_->Update(Time::deltaTime);
}

// A count of 0 or less marks an entry that is still to spawn. GenerateNote gets the song time and
// decides whether it is due.
void Song::SpawnNotes() {
    const double now = stopwatchMillisec();
    for (NoteBehaviour& behaviour : _noteBehaviours)
        if (behaviour.count <= 0) behaviour.GenerateNote(now);
}

// Goes by index and reads the size afresh at each step, so a lane that changes while a note moves
// does not leave the loop with a stale iterator.
void Song::StepNotes() {
    for (auto* side : {&player1NotesObjects, &player2NotesObjects})
        for (std::vector<NoteObject*>& lane : *side)
            for (size_t i = 0; i < lane.size(); ++i)
                if (!lane[i]->isReleased) lane[i]->MoveNote();
}

// A released object can come out of its pool again as another note. A pointer left in a lane would
// then stand for that new note, perhaps on the wrong side, so all three lists are cleaned each
// frame of play.
void Song::CompactLanes() {
    const auto released = [](const NoteObject* n) { return n->isReleased; };
    for (auto* side : {&player1NotesObjects, &player2NotesObjects, &_listNoteDelete})
        for (std::vector<NoteObject*>& lane : *side) std::erase_if(lane, released);
}

// Empties the lists before the pools take their objects back, so no lane points to a note that is
// free again. lastNote goes too, as it may be one of them.
void Song::ClearLanes() {
    for (auto* side : {&player1NotesObjects, &player2NotesObjects, &_listNoteDelete})
        for (std::vector<NoteObject*>& lane : *side) lane.clear();
    for (auto* pool : {&leftNotesPool, &downNotesPool, &upNotesPool, &rightNotesPool, &holdNotesPool})
        if (*pool) (*pool)->ReleaseAll();
    lastNote = nullptr;
}

void Song::StepBeat() {
    // Beats are counted on the song clock, so the pulses stay on the music's beat however frames fall.
    const double beatMs = static_cast<double>(beatsPerSecond) * 1000.0;
    if (beatMs <= 0) return;
    // At 120 beats a minute a beat lasts 500 ms, so 1760 ms falls in beat 3. A long frame that
    // passes two beats gives one pulse and raises currentBeat by one.
    const int beat = static_cast<int>(std::floor(stopwatchMillisec() / beatMs));
    if (beat <= lastBeat_) return;
    lastBeat_ = beat;
    ++currentBeat;
    // Lite mode keeps the lanes' zoom and the portraits still on the beat.
    const bool pulse = !OptionsV2::LiteMode;
    if (SongStage* s = stage.get())
        s->OnBeat(currentBeat, isSongDone, typeMode != NameMode::DuetMode && !hideUI_ && pulse);
    if (SongHud* h = hud.get(); h && pulse) h->OnBeat();
}

// Keeps health between 0 and its maximum and turns an empty bar into a death. It runs after the
// notes, so the hits and misses of this frame are already counted.
void Song::StepHealth() {
    if (health > MAXHealth) health = MAXHealth;
    if (health <= 0) {
        health = 0;
        // Once the result is fixed, a late miss can no longer turn a finished song into a death.
        if (HealthCanKill() && !Player::playAsEnemy && !Player::twoPlayers && !isDead && !resultLatched_) Die();
    }
    if (isDead && !respawning) {
        const Input* input = world().service<Input>();
        // After a death the pause key confirms. Setting respawning makes this happen once, however
        // often the key is pressed.
        if (input && input->GetKeyDown(Player::pauseKey)) {
            if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get()) {
                music->Stop();
                if (deadConfirm) music->PlayOneShot(deadConfirm);
            }
            respawning = true;
        }
    }
}

// Looks first for another practice pass, then for the end of the music, then for music that
// stopped too soon. Once the result is fixed it counts down to SongDone. The dead and the finished
// are turned away at the top.
void Song::StepCompletion() {
    if (!songStarted || isSongDone || isDead) return;
    const double now = stopwatchMillisec();
    AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get();
    // Asking for an end above 0 keeps a song from ending before StartMusic has set one. With 3
    // passes wanted, the third start makes the count 3, so its end falls through to the result; 0
    // passes means practice goes on without a limit.
    if (practice_ && !resultLatched_ && endMs_ > 0 && now >= endMs_ &&
        (practice_->passes == 0 || practicePasses_ < practice_->passes)) {
        StartPracticePass();
        return;
    }
    if (!resultLatched_ && endMs_ > 0 && now >= endMs_) {
        // The music has played to its end: the result is fixed from here, whatever the last notes do.
        resultLatched_ = true;
        endCountdown_ = kEndDelay;
    }
    // Music that is silent while nobody paused it has been cut off, unless it is within 250 ms of
    // its end, where it may simply have finished. Practice is left out of this.
    if (!resultLatched_ && !practice_ && music && clock_ && clock_->following() && !isPause && !music->isPlaying() &&
        now < endMs_ - kEarlyStopMs) {
        // The device stopped the music early (it was lost or restarted): play on from where it was.
        if (++resumeTries_ > kMaxMusicRestarts) {
            Fail("the sound device keeps stopping the music");
            return;
        }
        const double lead = (static_cast<double>(timeDelayMusic) - timeDelayNote) * 1000.0;
        Log::Warn("the music stopped at ", now, " ms of ", endMs_, "; playing on from there");
        // Song time less the lead is the place in the music: at 31500 ms with a lead of 1500 it
        // goes on from 30 s. It is held at 0 for a stop in the first moments.
        music->SetTime(std::max(0.0, now - lead) / 1000.0);
        music->Play();
        clock_->Follow(music->voice(), lead);
    }
    if (!resultLatched_) return;
    const GameplayOverlay* o = overlay();
    // The countdown to the result stands still during a pause or under an open pause panel, so the
    // result does not come up over it.
    if (respawning || isPause || (o && o->IsPausePanelOpen())) return;
    endCountdown_ -= Time::deltaTime;
    if (endCountdown_ <= 0) SongDone();
}

// isPause is what tells StepCompletion that the silence is wanted. Without it the music would be
// taken for cut off and started again.
void Song::PauseSong() {
    isPause = true;
    ChangeStopwatchState(StopwatchState::stop);
    for (const Handle<AudioSource>& h : musicSources)
        if (AudioSource* source = h.get()) source->Pause();
}

// isPause is cleared last, when the sources are already running again.
void Song::ResumeSong() {
    ChangeStopwatchState(StopwatchState::start);
    for (const Handle<AudioSource>& h : musicSources)
        if (AudioSource* source = h.get()) source->UnPause();
    isPause = false;
}

// Fixes the result as the end of the music would, and leaves the rest to StepCompletion, which
// calls SongDone after kEndDelay. A countdown that is already running is not started over.
void Song::Win_Hack() {
    isHackWin = true;
    if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get()) music->Pause();
    if (!resultLatched_) {
        resultLatched_ = true;
        endCountdown_ = kEndDelay;
    }
}

// The player's number is ignored, since the hud is asked for the receptor by lane alone.
void Song::AnimateNote(int /*player*/, int type, bool isStateAnim) {
    if (SongHud* h = hud.get()) h->PressReceptor(type, isStateAnim);
}

void Song::StepView() {
    if (SongHud* h = hud.get()) h->Step();
    if (SongStage* s = stage.get()) s->StepCamera();
}

// Books a note hit at song time atMs, for either side. A head changes score, combo, health and
// counters. A piece of the player's hold brings points and a rating count, but no combo or health,
// and the opponent's pieces change no score. A note already released and a placeholder are
// refused, so nothing is counted twice.
void Song::NoteHit(NoteObject& note, double atMs, const Callback& callback, const Callback& callbackEnemy,
                   const LaneCallback& callbackResetArrNote) {
    if (note.isReleased || note.dummyNote || !judging()) return;
    // The shared flag is written once a session, at the first hit of either side.
    if (!startNoteSeen_) {
        startNoteSeen_ = true;
        VariableSystem::SetIsStartNote(true);
    }
    if (SongStage* s = stage.get()) s->Sing(note.mustHit, note.type, true);

    // The height is taken at the moment of the press, not of the frame, so a slow frame does not
    // worsen the rating.
    const Rating rating = Judgement::RateAt(note.HeightAt(atMs), lineY_);
    const int points = Judgement::Points(rating, note.mustHit, typePlay);
    PlayerStat& stats = note.mustHit ? playerOneStats : playerTwoStats;
    if (note.susNote) {
        if (!note.mustHit) {
            FinishEnemyNote(note, callbackEnemy);
            return;
        }
        // Under noDie_ an empty bar is lifted to 1 at once, so StepHealth does not see a 0 to kill
        // on.
        if (noDie_ && health <= 0) health = 1;
        stats.currentScore += points;
        ++Counter(stats, rating);
        UpdateScoringInfo();
        Report({note.strumTime, note.type, rating, atMs, true});
        FinishPlayerNote(note, callback, callbackResetArrNote);
        return;
    }

    ++stats.totalNoteHits;
    if (SongHud* h = hud.get(); h && note.mustHit) h->ShowRating(rating);
    health += Judgement::HealthOf(rating, note.mustHit);
    // The lowest rating still counts as a hit note and brings its points, but it breaks the combo.
    // After a combo of 12 the count goes to 0, while highestCombo keeps the 12.
    if (rating == Rating::Shit) {
        stats.currentCombo = 0;
    } else {
        ++stats.currentCombo;
    }
    ++Counter(stats, rating);
    stats.currentScore += points;
    stats.highestCombo = std::max(stats.highestCombo, stats.currentCombo);
    ++stats.hitNotes;
    if (SongHud* h = hud.get()) h->CountHeadNote();
    UpdateScoringInfo();
    if (!note.mustHit) {
        FinishEnemyNote(note, callbackEnemy);
        return;
    }
    if (noDie_ && health <= 0) health = 1;
    // A note that does not move has no moment at the line and would divide by zero. The second
    // value is the timing error: above 0 when the press came after the note reached the line.
    if (const double fall = std::fabs(note.FallSpeed()); fall > 0)
        timing.Hit(atMs, atMs - note.TimeAtHeight(lineY_), rating, 1.0 / fall);
    Report({note.strumTime, note.type, rating, atMs, false});
    FinishPlayerNote(note, callback, callbackResetArrNote);
}

// The last steps for a note the player hit. The note is released at the very end, because the
// lines before still read its lane and flags.
void Song::FinishPlayerNote(NoteObject& note, const Callback& callback, const LaneCallback& reset) {
    if (callback) callback();
    // The lane is reset after a single tap or after the last piece of a hold. The head of a hold
    // and its middle pieces leave the lane as it is, so the hold can go on.
    if (reset && !note.isBeginNote && (!note.susNote || note.lastSusNote)) reset(note.type);
    if (SongHud* h = hud.get()) h->OnPlayerHit(note.type, note.susNote);
    if (Player* p = player.get()) ++p->countNote;
    // Not a score but a count of the player's notes judged so far, heads and pieces alike. LetPass
    // raises it for those that went by, and EndWith uses it to work out the accuracy.
    ++maxScore_;
    ReleaseNote(note);
}

void Song::FinishEnemyNote(NoteObject& note, const Callback& callbackEnemy) {
    // The opponent's notes cost the player health, but never the last point: only misses kill.
    if (health <= 0) health = 1;
    if (SongHud* h = hud.get()) h->OnOpponentHit();
    if (callbackEnemy) callbackEnemy();
    if (note.isBeginNote) {
        // The opponent holds its notes to the end: its trail is eaten at the line as the player's is.
        for (NoteObject* n : player2NotesObjects[static_cast<size_t>(note.type & 3)]) {
            // The lane is in time order, so the first live pieces found belong to this head. The
            // loop ends at the piece marked last, which leaves the trail of a later hold alone.
            if (n->isReleased || !n->susNote) continue;
            n->isEaten = true;
            if (n->lastSusNote) break;
        }
    }
    ReleaseNote(note);
}

// The flag stops a second release, which would put the object into its pool twice. The lane keeps
// its pointer until CompactLanes runs.
void Song::ReleaseNote(NoteObject& note) {
    if (note.isReleased) return;
    note.isReleased = true;
    if (Pool<NoteObject>* pool = PoolOf(note.type, note.susNote)) pool->Release(note);
}

// Charges a miss but does not release the note, so that it also serves for the placeholders of
// empty lanes. A missed hold piece only breaks the combo; a head also costs points, with a sound,
// and health when it is the player's.
void Song::NoteMiss(NoteObject& note) {
    if (!judging()) return;
    if (note.susNote) {
        playerOneStats.currentCombo = 0;
        if (note.mustHit && !note.dummyNote) Report({note.strumTime, note.type, std::nullopt, std::nullopt, true});
        return;
    }
    if (AudioSource* oops = oopsSource.get(); oops && !noteMissClip.empty()) {
        const int pick = world().rulesRandom().Range(0, static_cast<int>(noteMissClip.size()));
        oops->PlayOneShot(noteMissClip[static_cast<size_t>(pick)]);
    }
    if (SongStage* s = stage.get()) s->Sing(note.mustHit, note.type, false);
    PlayerStat& stats = note.mustHit ? playerOneStats : playerTwoStats;
    if (note.mustHit) health -= Judgement::kMissHealth;
    stats.currentScore -= Judgement::MissPoints(typePlay);
    stats.currentCombo = 0;
    ++stats.missedHits;
    ++stats.totalNoteHits;
    // The player's score does not go below zero: 30 points less a miss of 50 leaves 0.
    playerOneStats.currentScore = std::max(0, playerOneStats.currentScore);
    if (SongHud* h = hud.get(); h && note.mustHit) h->ShowRating(std::nullopt);
    UpdateScoringInfo();
    // A miss of the player's leaves an empty bar at 0, which StepHealth turns into a death, or at
    // 1 under noDie_. A miss on the other side cannot kill and leaves 1.
    if (health <= 0) health = note.mustHit ? (noDie_ ? 1.0f : 0.0f) : 1.0f;
    if (SongHud* h = hud.get()) h->OnPlayerMiss();
    if (note.mustHit && !note.dummyNote) Report({note.strumTime, note.type, std::nullopt, std::nullopt, false});
}

// Turns a note marked with isRemoveNote into a miss and gives it back. The mark is cleared first,
// so one note is charged once. Even when NoteMiss is not judging, the note is counted in maxScore_
// and released.
void Song::LetPass(NoteObject& note) {
    if (!note.isRemoveNote || note.isReleased) return;
    note.isRemoveNote = false;
    NoteMiss(note);
    ++maxScore_;
    ReleaseNote(note);
}

// Hits and misses of the player's real notes meet here: the timing record gets them first, then
// the listener, if there is one.
void Song::Report(const NoteJudgement& judgement) {
    timing.Judged(judgement);
    if (SessionListener* listener = world().service<SessionListener>()) listener->OnJudgement(judgement);
}

void Song::UpdateScoringInfo() {
    if (SongHud* h = hud.get()) h->ShowScore(playerOneStats.currentScore, playerOneStats.missedHits);
}

// Ends the play with a loss. The music is stopped before the death sound, as that sound uses the
// same source and would be cut off. The characters come last and lead on to the panel.
void Song::Die() {
    isDead = true;
    for (const Handle<AudioSource>& h : musicSources)
        if (AudioSource* source = h.get()) source->Stop();
    if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get(); music && deadNoise)
        music->PlayOneShot(deadNoise);
    if (SongHud* h = hud.get()) h->SetVisible(false);
    if (SongStage* s = stage.get()) s->ShowLanes(false);
    // Has to come before the clock goes back to 0, because the result takes its song time from the
    // clock.
    EndWith(SessionResult::Kind::Lose, {});
    if (clock_) {
        clock_->Start(0);
        clock_->Pause();
    }
    if (AudioSource* oops = oopsSource.get()) oops->Stop();
    if (AudioSource* sound = soundSource.get()) sound->Stop();
    BoySetLose();
}

void Song::BoySetLose() {
    // Stores the totals for the panels and picks the way out. The stage receives it as a callback
    // to run when its characters are done; without a stage it runs at once.
    const Callback handOver = [this] {
        if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get()) music->Pause();
        VariableSystem::SetMaxScore(maxScore_);
        ActionHelper::SetRatioRating(Judgement::LoseCompletionScore(playerOneStats));
        VariableSystem::SetTotalCombo(playerOneStats.highestCombo);
        VariableSystem::SetTotalScore(playerOneStats.currentScore);
        // A catalogue song that is still locked in free mode goes back to the list without the
        // losing panel. Other plays are shown the panel.
        if (typeMode != NameMode::FreeMode || !fromCatalogue_ || Data::FreeMode::IsUnlockByName(nameSong)) {
            if (SongStage* s = stage.get()) s->ShowLanes(false);
            HandOver(false);
        } else {
            BackToSongList();
        }
    };
    SongStage* s = stage.get();
    if (!s) {
        handOver();
        return;
    }
    s->ShowDeathCamera();
    s->CharactersLose(handOver);
}

// Closes a song that was played to its end. It stops the clock, stores a new best, leaves the
// totals for the panels and reports the win. Then it picks the way out: the next song of a story
// week, nothing further for a duet, the list for practice, or the winning panel after a delay.
void Song::SongDone() {
    if (isSongDone) return;
    isSongDone = true;
    isPauseCountTime = true;
    if (clock_) clock_->Pause();
    // With these cleared, Update no longer spawns, moves or judges anything, and Playing() answers
    // false.
    songSetupDone = songStarted = false;
    ClearLanes();
    if (SongHud* h = hud.get()) h->SetVisible(false);

    const int score = playerOneStats.currentScore;
    if (fromCatalogue_ && !practice_) {
        int best = 0;
        if (typeMode == NameMode::FreeMode) best = Data::FreeMode::GetScoreSong(idTab, currentSong, typePlay);
        if (typeMode == NameMode::StoryMode) best = Data::StoryMode::GetScoreSong(currentWeek, currentSong, typePlay);
        Log::Info("currentHighScore = ", best);
        Log::Info("overallScore = ", score);
        // An equal score is not stored again. In modes other than story and free, best stays 0,
        // and neither of the two stores below applies.
        if (score > best) {
            if (typeMode == NameMode::StoryMode && Data::StoryMode::CheckUnlock(currentWeek))
                Data::StoryMode::SetScoreSong(nameSong, score, typePlay);
            if (typeMode == NameMode::FreeMode && Data::FreeMode::IsUnlockByName(nameSong))
                Data::FreeMode::SetScoreSong(nameSong, score, typePlay);
        }
    }
    if (practice_) {
    } else if (typeMode == NameMode::StoryMode) {
        Data::StoryMode::SetRunScore(nameSong, score);
        // A story run adds up over its songs: 12000 carried over and 3000 now make 15000. Other
        // modes replace the total, and practice leaves it as it was.
        VariableSystem::SetTotalScore(VariableSystem::TotalScore() + score);
    } else {
        VariableSystem::SetTotalScore(score);
        VariableSystem::SetTotalCombo(playerOneStats.highestCombo);
    }
    const int completion = Judgement::CompletionScore(playerOneStats, typePlay);
    Log::Info("NameSong = ", nameSong, "; TypePlay = ", EnumName(typePlay), "; TypeMode = ", EnumName(typeMode),
              "; totalScore = ", completion, "; totalBads = ", playerOneStats.totalBads,
              "; totalGoods = ", playerOneStats.totalGoods, "; totalSicks = ", playerOneStats.totalSicks,
              "; totalNoteHits = ", playerOneStats.totalNoteHits, "; hitNotes = ", playerOneStats.hitNotes);
    VariableSystem::SetMaxScore(maxScore_);
    ActionHelper::SetRatioRating(completion);
    if (SongStage* s = stage.get()) s->CharactersWin();
    if (AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get(); music && win)
        music->PlayOneShot(win);
    EndWith(SessionResult::Kind::Win, {});

    if (typeMode == NameMode::StoryMode) {
        const auto& weeks = Data::StoryMode::GetListSongConfig();
        // A week number outside the list counts as the last song, and testing it first keeps the
        // index below in range. With 3 songs in the week, currentSong 2 is the last, as 2 + 1 = 3.
        const bool last = currentWeek < 0 || currentWeek >= static_cast<int>(weeks.size()) ||
                          static_cast<int>(weeks[static_cast<size_t>(currentWeek)].listSongStoryMode.size()) ==
                              currentSong + 1;
        if (!last) {
            if (GameplayOverlay* o = overlay()) {
                o->ShowNextSong();
                gameObject().SetActive(false);
            } else {
                BackToSongList();
            }
            return;
        }
    }
    // A duet goes no further here: neither panel nor list is opened for it.
    if (typeMode == NameMode::DuetMode) return;
    if (practice_) {
        BackToSongList();
        return;
    }
    ActionHelper::StartAction(*this, [this] {
        if (typeMode == NameMode::FreeMode && fromCatalogue_ && !Data::FreeMode::IsUnlockByName(nameSong)) {
            BackToSongList();
            return;
        }
        if (SongStage* s = stage.get()) s->ShowLanes(false);
        HandOver(true);
    }, kResultDelay, false);
}

// The first ending counts and later calls are ignored, so a listener hears one result for a
// session even if a failure follows a death.
void Song::EndWith(SessionResult::Kind kind, const std::string& error) {
    if (ended_) return;
    ended_ = true;
    SessionResult result;
    result.kind = kind;
    result.error = error;
    result.stats = playerOneStats;
    result.maxCombo = playerOneStats.highestCombo;
    // Misses weigh against Sicks, so a bad play's share can fall below nothing; it reads as 0 %.
    result.accuracy = std::clamp(
        Judgement::Accuracy(Judgement::CompletionScore(playerOneStats, typePlay), maxScore_, typePlay), 0.0f, 100.0f);
    // A song that could not be played gets no letter, where an accuracy of 0 would otherwise be
    // graded like a bad play.
    result.grade = kind == SessionResult::Kind::Error ? std::string() : ActionHelper::GetText(result.accuracy);
    result.notesPlayer = chartNotesPlayer_;
    result.notesOpponent = chartNotesOpponent_;
    result.songSeconds = stopwatchMillisec() / 1000.0;
    // Called when the common fields are filled in, so it can add to them or change them before the
    // result is logged and reported.
    FillResult(result);
    if (kind != SessionResult::Kind::Error) StoreReplay();
    if (kind != SessionResult::Kind::Error)
        Log::Info("song ", nameSong, " ", kind == SessionResult::Kind::Win ? "won" : "lost", ": score ",
                  playerOneStats.currentScore, ", combo ", result.maxCombo, ", accuracy ", result.accuracy, " (",
                  result.grade, "), sick ", playerOneStats.totalSicks, ", good ", playerOneStats.totalGoods,
                  ", bad ", playerOneStats.totalBads, ", shit ", playerOneStats.totalShits, ", miss ",
                  playerOneStats.missedHits);
    if (SessionListener* listener = world().service<SessionListener>()) listener->OnSessionEnd(result);
}

// Notes down the conditions of this play at the moment it begins: the offsets, noDie, autoplay and
// ghost tapping. SongStart calls it right where songStarted becomes true, before a note can be
// judged.
void Song::BeginTiming() {
    Replay header;
    header.song = nameSong;
    header.difficulty = std::string(EnumName(typePlay));
    header.mode = std::string(EnumName(typeMode));
    if (const auto* request = world().service<SongRequest>(); request && request->fromFiles) {
        header.chart = request->chartPath;
        header.music = request->musicPath;
    }
    header.visualOffset = Player::visualOffset;
    header.audioOffset = clock_ ? static_cast<float>(clock_->audioOffset()) : 0.0f;
    header.noDie = noDie_;
    header.autoplay = VariableSystem::AutoPlay();
    header.ghostTapping = OptionsV2::GhostTapping;
    timing.Begin(std::move(header));
}

// Every song but the duet's (caught, not timed) and a replay's own run, the newest Replay::kKept kept.
void Song::StoreReplay() const {
    // Having no folder to write to is no error, and the replay is dropped without a word. If
    // storing fails, the log says so, and the result stands as it is.
    const auto* request = world().service<SongRequest>();
    if (typeMode == NameMode::DuetMode || practice_ || (request && !request->keepReplay)) return;
    const Device* device = world().service<Device>();
    if (!device || device->dataDir().empty()) return;
    std::string error;
    if (const auto file = timing.replay().Store(device->dataDir(), error))
        Log::Info("replay kept as ", *file);
    else
        Log::Warn("the replay was not kept: ", error);
}

// Once a panel is up the session switches itself off, so that its frame steps do not run on behind
// it.
void Song::HandOver(bool won) {
    if (GameplayOverlay* o = overlay()) {
        won ? o->ShowWin() : o->ShowLose();
        gameObject().SetActive(false);
        return;
    }
    BackToSongList();
}

// The flag is set first, because the scene that opens next is meant to show the song list. The
// overlay does the leaving when there is one; otherwise the home scene is loaded, and a world
// without that scene quits.
void Song::BackToSongList() {
    VariableSystem::SetShowListSong(true);
    if (GameplayOverlay* o = overlay()) {
        o->OnClickBackHome();
        return;
    }
    if (world().HasScene("SceneHome"))
        world().LoadScene("SceneHome");
    else
        world().Quit();
}

// Ends a song that cannot be played. Only the first failure counts. It does not stop its caller,
// so each caller has to return after it.
void Song::Fail(const std::string& message) {
    if (failed_) return;
    failed_ = true;
    Log::Error(message);
    if (SongHud* h = hud.get())
        h->ShowMessage(Localization::GetTranslation("This song could not be played"), kErrorMessageSeconds);
    // The list spent a heart on this play; a song that cannot be played must not cost one.
    if (heartSpent_ && typeMode != NameMode::DuetMode) {
        VariableSystem::SetStoreHeart(Balance::Add(VariableSystem::StoreHeart(), 1));
        // The returned heart is saved straight away and does not wait for a later save.
        VariableSystem::SaveDurably();
    }
    EndWith(SessionResult::Kind::Error, message);
    // Waits as long as the message is shown, so that it can be read before the list comes back.
    ActionHelper::StartAction(*this, [this] { BackToSongList(); }, kErrorMessageSeconds, false);
}

// Takes the music and the clock back by timeRevert seconds and lets both run on together. Without
// a music source or a clock it changes nothing.
void Song::SetupForRevive(float timeRevert) {
    AudioSource* music = musicSources.empty() ? nullptr : musicSources[0].get();
    if (!music || !clock_) return;
    const double lead = (static_cast<double>(timeDelayMusic) - timeDelayNote) * 1000.0;
    // At 45000 ms, going back 3 s with a lead of 1500 ms gives 40.5 s in the music, and the clock
    // is set to 42000 below. Near the beginning the place is held at 0, so the clock then starts
    // at the lead.
    const double at = std::max(0.0, stopwatchMillisec() - timeRevert * 1000.0 - lead) / 1000.0;
    songStarted = true;
    for (const Handle<AudioSource>& h : musicSources) {
        if (AudioSource* source = h.get()) {
            source->Stop();
            source->SetTime(at);
            source->Play();
        }
    }
    isPauseCountTime = false;
    clock_->Start(at * 1000.0 + lead);
    clock_->Follow(music->voice(), lead);
    isPause = false;
}

}  // namespace Quavera::GamePlay
