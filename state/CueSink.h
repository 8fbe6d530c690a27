#pragma once

namespace Quavera::Data {

// The named sound cues screens play.
enum class SoundCue {
    ClickButton,
    ClickButtonPlayFree,
    ClickButtonExit,
    RotateLuckyWheel,
    ShowPopup,
    AddCoin,
    GiftSkin,
    Total,
    Rating,
    CountDown,
    Win,
    Lose,
    WheelTick,  // the wheel's pointer passing a slot
    WheelLand,  // the wheel coming to rest
    Claim,      // a daily reward taken
    DuetCatch,  // a duet singer catches a food note
    DuetStar,   // a star of the duet's progress bar lights up
    DuetCoin,   // a coin of the duet's shower is caught
    Unlock,     // a skin bought or unlocked by videos
    Equip,      // a skin put on
};

// Where code below the sound service (the coin counter's coin and tally sounds) sends its cues. The sound
// service makes itself the sink when it wakes and stops being it when it goes, so with no service a cue
// plays nothing.
class CueSink {
public:
    virtual ~CueSink() = default;
    virtual void Play(SoundCue cue) = 0;  // once, at volume 1; nothing when sound is off or its clip missing

    static CueSink* current() { return current_; }
    static void SetCurrent(CueSink* sink) { current_ = sink; }
    static void Send(SoundCue cue) {  // to the current sink, if any
        if (current_) current_->Play(cue);
    }

private:
    static inline CueSink* current_ = nullptr;
};

}  // namespace Quavera::Data
