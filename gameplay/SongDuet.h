#pragma once
#include <array>
#include <string>
#include <vector>

#include "gameplay/Song.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Quavera::GamePlay {

class CoinDuet;
class MainAnimation;
class PlayerMoveDuet;

// A song played in duet mode: two characters catch the chart's player notes as falling food, steered by
// PlayerMoveDuet. There is no rating, score or health: the play is judged by how far into the song it
// gets, shown by a progress bar with stars at 25 %, 50 % and 100 %. The first note let fall ends the run
// and opens the revive offer (a video rewinds the song 2 s); refusing it loses with the stars reached. A
// song played out without a miss ends with a shower of 40 coins, one coin each when caught, and then the
// win with three stars. Playing costs no heart.
//
// The lose runs once per run (however many notes fall past, however often the offer closes), the win once
// per play, and each coin of the shower is counted once.
class SongDuet : public Song {
public:
    static constexpr std::array<float, 3> kStarAt{0.25f, 0.5f, 1.0f};  // progress shares of the three stars
    static constexpr std::array<int, 3> kStarScore{50, 100, 200};      // TotalScore at each star
    static constexpr float kIdleSeconds = 0.45f;  // a catch pose lasts this long before the idle comes back
    static constexpr float kTutoSeconds = 1.0f;   // the hint stays this long into the song
    static constexpr float kCoinSpawnY = 10.0f;   // the shower's coins start above the screen
    static constexpr float kWinDelay = 1.5f;      // seconds from the last coin to the win sheet
    static inline int tempStar = 0;               // stars of the current play, for the lose sheet

    // Song's virtual operations, in its order.
    void SetScaleNoteClick() override;
    void LoadCharacter() override;
    void SongStart() override;
    void NoteHit(NoteObject& note, double atMs, const Callback& callback, const Callback& callbackEnemy,
                 const LaneCallback& callbackResetArrNote) override;
    void NoteMiss(NoteObject& note) override;
    void BoySetLose() override;
    void SetupForRevive(float timeRevert) override;
    void SongDone() override;
    bool HealthCanKill() const override { return false; }

    void Update() override;
    void LateUpdate() override;

    // The character of lane `type` (0, 1 the left; 2, 3 the right) sings pose `type`.
    void BoyfriendPlayAnimation(int type, bool isHit);
    void SetAnimEatcoin(bool isLeft);
    // Gives up the rest of a hold in lane `idType`: its pieces at the front of the lane go back to their
    // pool.
    void HideSusNote(int idType);
    void UpdateStar();
    void SpawnCoin();                                                // starts the shower
    void SpawnCoin(Engine::Vec2 posCoin_1, Engine::Vec2 posCoin_2);  // one wave
    void CheckCoinDone(CoinDuet& coin);
    void ShowPanelWin();
    void SetLose() { BoySetLose(); }

    int starID() const { return starID_; }
    int countCoinDone() const { return countCoinDone_; }
    int coinsCaught() const { return coinsCaught_; }
    int catches() const { return catches_; }
    int wavesSpawned() const { return wavesSpawned_; }
    bool isPlaying() const { return isPlaying_; }
    bool isSpawnCoin() const { return isSpawnCoin_; }
    bool won() const { return winShown_; }
    bool lost() const { return loseRan_; }
    float progress() const { return progress_; }

    // Scene data.
    Engine::Handle<Engine::Text> txtTuto;
    Engine::Handle<Engine::Image> imgProcess;  // fill = song time / music length
    std::array<Engine::Handle<Engine::Image>, 3> imgStars;
    std::string sprStarGold, sprStarGray;
    Engine::Handle<PlayerMoveDuet> playerMove;
    Engine::Handle<MainAnimation> triggerLeftAnim, triggerRightAnim;
    std::vector<Engine::Handle<CoinDuet>> coins;  // the shower's coins, 2 x coinCount, made with the scene
    int coinCount = 20;                           // waves, two coins each
    float delayCoin = 1.5f;                       // seconds between waves

protected:
    void FillResult(SessionResult& result) const override;

private:
    void SetStar(size_t index, bool gold);
    void RecordStars(int stars);
    void SpawnDueWaves();
    void FinishShower();  // the win, once every coin has ended

    bool isPlaying_ = true;
    int starID_ = -1;
    float progress_ = 0;
    float timerLeft_ = 0, timerRight_ = 0;
    bool isSpawnCoin_ = false;
    int countCoinDone_ = 0, coinsCaught_ = 0;
    int catches_ = 0;  // player notes caught
    int wavesSpawned_ = 0;
    int posID_ = 0;
    bool isSpawnLeft_ = true;
    float nextWave_ = 0;     // seconds until the next wave
    bool missOpen_ = false;  // a miss opened the revive offer and it has not been answered
    bool loseRan_ = false;
    bool winShown_ = false;
    bool winQueued_ = false;
};

}  // namespace Quavera::GamePlay
