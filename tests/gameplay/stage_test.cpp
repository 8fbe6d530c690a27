// The stage: character poses, idles on the beat, the camera that follows the singer, and the characters
// the session dresses.
#include <gtest/gtest.h>

#include "SessionWorld.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/CharacterAnimation.h"
#include "gameplay/Characters.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/rig/Rig.h"
#include "platform/rig/RigData.h"

using namespace Engine;
using namespace Quavera::GamePlay;
using SessionTest::N;
using SessionTest::SessionWorld;

namespace {

// Four sing poses, a miss pose, an idle, win and lose; the lose lasts 0.8 s.
const char* kSinger = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 1 } ],
  "slots": [ { "name": "body", "bone": "root" } ],
  "skins": { "default": {}, "neon": {} },
  "animations": {
    "idle": { "duration": 0.5, "bones": { "arm": { "rotation": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 10 } ] } } },
    "sing_left": { "duration": 0.6, "loop": true, "bones": { "arm": { "rotation": [ { "time": 0, "value": 0 }, { "time": 0.6, "value": 60 } ] } } },
    "sing_down": { "duration": 0.6, "loop": true },
    "sing_up": { "duration": 0.6, "loop": true },
    "sing_right": { "duration": 0.6, "loop": true },
    "miss_left": { "duration": 0.6, "loop": true },
    "win": { "duration": 1.2, "loop": true },
    "lose": { "duration": 0.8 },
    "idle_win": { "duration": 1.6, "loop": true }
  }
})";

// The length of one step; the frame counts worked out below rest on 60 steps to a second.
constexpr double kFrame = 1.0 / 60.0;

// Drives one character in a bare world, with no session around it. The tween system is registered
// twice, as a service to be looked up and as a system to be stepped. Captured log text is dropped
// at the start, so a test that reads the log finds only what was written since.
struct CharacterWorld : ::testing::Test {
    CharacterWorld() {
        Log::SetQuiet(true);
        Log::TakeCaptured();
        world.SetService<TweenSystem>(&tweens);
        world.AddSystem(tweens);
        data = RigData::Parse(kSinger, "singer");
    }
    ~CharacterWorld() override {
        // Shut down here, while the rig data, the world and the tweens all still exist. The
        // members then go in reverse order of declaration, which is why `tweens` stands before
        // `world`: the world holds a pointer to it.
        world.Shutdown();
        Log::SetQuiet(false);
    }
    // Adds the rig and its data before the animation component, so both are in place when the
    // component wakes. Passing false leaves the rig out altogether. The character returned has
    // already lived through one frame.
    template <class T>
    T& Make(bool withRig = true) {
        GameObject& g = world.Create("Character");
        if (withRig) g.AddComponent<Rig>().SetData(data);
        T& t = g.AddComponent<T>();
        world.Step(kFrame);  // wakes and starts it
        return t;
    }
    // Steps whole frames until their sum reaches `seconds`. The small slack absorbs the rounding
    // of adding 1/60 again and again, which could otherwise cost an extra frame: Run(0.3) is 18
    // frames.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Step(kFrame);
    }
    // The arm's angle tells how far a pose has run: sing_left turns it from 0 to 60 in 0.6 s, idle
    // from 0 to 10 in 0.5 s. The character must have a rig, as the pointer is not checked.
    float ArmRotation(Component& c) { return c.gameObject().GetComponent<Rig>()->Bone("arm")->rotation; }

    TweenSystem tweens;
    World world;
    std::shared_ptr<const RigData> data;
};

TEST_F(CharacterWorld, SameLaneKeepsItsLoopAndAnotherLaneSwitches) {
    BaseAnimation& singer = Make<BaseAnimation>();
    singer.SetAction(0, true);
    Run(0.3);
    const float midPose = ArmRotation(singer);
    // At 100 degrees a second the arm should be near 30 after 0.3 s; the bound of 20 leaves about
    // six frames of slack.
    EXPECT_GT(midPose, 20.0f);
    singer.SetAction(0, true);  // the same lane again: the pose goes on, not from its start
    world.Step(kFrame);
    // A restarted pose would stand below 5 degrees after one frame, so a larger angle than before
    // proves that it went on.
    EXPECT_GT(ArmRotation(singer), midPose);
    // Lanes count from 0 in the order left, down, up, right, so 3 is sing_right.
    singer.SetAction(3, true);
    world.Step(kFrame);
    EXPECT_EQ(singer.CurrentAnimation(), "sing_right");
    singer.ResetAnimation("sing_left", true);  // a reset always starts from the beginning
    world.Step(kFrame);
    // One frame into sing_left is about 1.7 degrees.
    EXPECT_LT(ArmRotation(singer), 5.0f);
}

TEST_F(CharacterWorld, DelayedPosesLandOnALaterFrameAndCallBackAfterTheirDuration) {
    BaseAnimation& singer = Make<BaseAnimation>();
    int called = 0;
    singer.SetAction(1, true, 0.0f, [&] { ++called; });
    EXPECT_EQ(singer.CurrentAnimation(), "");  // even a delay of 0 waits for the scheduler
    world.Step(kFrame);
    EXPECT_EQ(singer.CurrentAnimation(), "sing_down");
    // The pose lasts 0.6 s: after this half second the callback is still due, and the 0.2 s that
    // follow carry it past the end.
    Run(0.5);
    EXPECT_EQ(called, 0);
    Run(0.2);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(singer.ActionDuration(1), 0.6f);
}

TEST_F(CharacterWorld, UnknownNamesAreLoggedAndLastNoTime) {
    MainAnimation& singer = Make<MainAnimation>();
    singer.lose = "faint";  // not in the rig
    int done = 0;
    // A pose that the rig lacks has a length of 0, and the callback still has to come: it runs
    // within two frames in spite of the 5 passed in.
    EXPECT_EQ(singer.SetLose(false, 5.0f, [&] { ++done; }), 0.0f);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(done, 1);  // a sequence waiting on it goes on at once
    // Only 0 to 3 are lanes; any number beyond them must give an empty name.
    EXPECT_EQ(singer.GetStringAction(7), "");
    EXPECT_FALSE(Log::TakeCaptured().empty());
}

TEST_F(CharacterWorld, WithoutARigEverythingIsANoOp) {
    BoyAnimation& boy = Make<BoyAnimation>(false);
    // -1 marks a missing rig and stays distinct from 0, the scale of a pose that is held.
    EXPECT_EQ(boy.GetTimeScale(), -1.0f);
    boy.SetAction(2, true);
    boy.SetSkin("neon");
    boy.SetAttachment("body", "x");
    EXPECT_EQ(boy.CurrentAnimation(), "");
    EXPECT_EQ(boy.Duration("idle"), 0.0f);
}

TEST_F(CharacterWorld, TimeScaleZeroHoldsThePose) {
    BaseAnimation& singer = Make<BaseAnimation>();
    singer.SetAction(0, true);
    Run(0.2);
    singer.SetTimeScale(0);
    const float held = ArmRotation(singer);
    Run(0.3);
    // Compared exactly on purpose: at scale 0 no time is added, so 18 more frames may not change
    // the angle at all.
    EXPECT_EQ(ArmRotation(singer), held);
    EXPECT_EQ(singer.GetTimeScale(), 0.0f);
}

TEST_F(CharacterWorld, TheOpponentOpensWithItsTauntThenIdles) {
    EnemyAnimation& enemy = Make<EnemyAnimation>();
    EXPECT_TRUE(enemy.IsInit());
    // The taunt, idle_win, lasts 1.6 s, so 1.7 s covers it once, both here and after
    // SetAnimIdle_Win below.
    Run(1.7);
    EXPECT_EQ(enemy.CurrentAnimation(), "idle");
    int after = 0;
    enemy.SetAnimIdle_Win([&] { ++after; });
    Run(1.7);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(enemy.IsInit());  // the taunt loops on as the victory pose
}

TEST_F(CharacterWorld, ASkinChangeKeepsThePosePlaying) {
    BaseAnimation& singer = Make<BaseAnimation>();
    singer.SetAction(0, true);
    Run(0.2);
    singer.SetSkin("neon");
    EXPECT_EQ(singer.CurrentAnimation(), "sing_left");
    EXPECT_EQ(singer.gameObject().GetComponent<Rig>()->skin(), "neon");
}

// A session of `beats` beats at 120 bpm with a player note at `noteMs` and an opponent note at `enemyMs`.
SessionWorld::Setup Chart(double noteMs, double enemyMs, NameMode mode = NameMode::StoryMode,
                          bool hideUI = false) {
    SessionWorld::Setup setup;
    // Lane 1 is the player's and lane 6 the opponent's, whose lanes follow the player's four: 6 -
    // 4 = 2, which he sings as sing_up.
    setup.chart = SessionTest::ChartJson({{true, {N{noteMs, 1}, N{enemyMs, 6}}}}, 120);
    setup.musicSeconds = 8;
    // Hits the player's note at its charted time without any simulated input, so the poses come
    // when the tests expect them.
    setup.autoPlay = true;
    setup.mode = mode;
    setup.hideUI = hideUI;
    return setup;
}

TEST(StageSession, TheSingerReturnsToIdleOnTheFirstEvenBeatAtLeastAHoldAfterTheNote) {
    // Beats every 500 ms. A hit at 3550 ms (beat 7) holds 0.3 s: beat 8 at 4000 ms returns it to idle. A
    // hit at 4800 ms (beat 9) is too close to beat 10 at 5000 ms, so it returns at beat 12.
    SessionWorld session(Chart(3550, 4800));
    session.StepUntilPlay();
    Boy* boy = session.stage().boy.get();
    Enemy* enemy = session.stage().listEnemy.at(0).get();
    ASSERT_TRUE(boy && enemy);
    // 150 ms after the hit: inside the 0.3 s hold and before beat 8, so the sing pose must still
    // stand.
    session.StepUntilMs(3700);
    EXPECT_EQ(boy->boyAnimation->CurrentAnimation(), "sing_down");
    session.StepUntilMs(4050);
    EXPECT_EQ(boy->boyAnimation->CurrentAnimation(), "idle");
    // Beat 10 came only 200 ms after the hit at 4800 ms, less than the hold of 300 ms, so the pose
    // outlasts it. Beat 11 is odd, which leaves beat 12 at 6000 ms. Each check stands 50 ms past
    // its beat to give the frame time to land.
    session.StepUntilMs(5050);
    EXPECT_EQ(enemy->enemyAnim->CurrentAnimation(), "sing_up");
    session.StepUntilMs(6050);
    EXPECT_EQ(enemy->enemyAnim->CurrentAnimation(), "idle");
}

TEST(StageSession, TheCameraFramesTheSideThatLastSangAndRestsOutsidePlay) {
    SessionWorld session(Chart(3000, 4000));
    session.Step();  // the session has started and spawned the opponent
    CameraMovement* camera = CameraMovement::instance;
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->playerTwo.has_value());
    EXPECT_EQ(camera->Goal(), camera->_defaultPos);  // before play: at rest
    session.StepUntilPlay();
    session.StepUntilMs(3100);
    EXPECT_TRUE(camera->focusOnPlayerOne);
    const auto onPlayer = camera->Goal();
    session.StepUntilMs(4100);
    EXPECT_FALSE(camera->focusOnPlayerOne);
    const auto onOpponent = camera->Goal();
    // Goal returns an optional, so both are checked before they are dereferenced.
    ASSERT_TRUE(onPlayer && onOpponent);
    EXPECT_GT(onPlayer->x, 0.0f);
    EXPECT_LT(onOpponent->x, 0.0f);
    // The opponent stands to the left, so the camera only swings sideways.
    EXPECT_EQ(onOpponent->y, 0.0f);
    EXPECT_EQ(camera->posBoss, 1);
    // Goal is only where the camera wants to be; its transform needs some frames to move there.
    session.StepSeconds(0.5);
    EXPECT_LT(camera->transform().localPosition.x, 0.0f);  // it has glided towards the opponent
}

TEST(StageSession, AnOpponentInTheMiddleIsFramedByRising) {
    SessionWorld session(Chart(3000, 4000));
    CameraMovement* camera = CameraMovement::instance;
    session.StepUntilPlay();
    // Overwrites what the session worked out. No step may come between these two lines and Goal,
    // or the running session could set the fields again.
    camera->playerTwo = Vec2{0, 1.5f};
    camera->focusOnPlayerOne = false;
    const auto goal = camera->Goal();
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->x, 0.0f);
    EXPECT_FLOAT_EQ(goal->y, 1.5f + camera->playerTwoOffset.y);
    // 0 stands for an opponent in the middle, where the one on the left in the test above gives 1.
    EXPECT_EQ(camera->posBoss, 0);
}

TEST(StageSession, TheFreeModeTutorialIsSungWithoutTheGirl) {
    struct Case {
        NameMode mode;
        const char* song;
        bool girl;
    };
    // Only free mode together with the tutorial removes the girl. The other two rows change one of
    // the two conditions each, so neither is enough alone. Every row builds a session of its own.
    for (const Case& c :
         {Case{NameMode::FreeMode, "tutorial", false}, Case{NameMode::StoryMode, "tutorial", true},
          Case{NameMode::FreeMode, "test", true}}) {
        SessionWorld::Setup setup = Chart(3000, 4000, c.mode);
        setup.nameSong = c.song;
        SessionWorld session(setup);
        session.StepSeconds(0.2);
        EXPECT_EQ(static_cast<bool>(session.stage().girlBackground), c.girl)
            << c.song << " " << EnumName(c.mode);
    }
}

TEST(StageSession, AStoredBossOutsideTheCatalogueFallsBackToTheFirst) {
    SessionWorld session(Chart(3000, 4000));
    VariableSystem::SetIdBoss(999);  // read when the session starts, on the next frame
    // Drops what building the session logged, so the search below sees only messages from its
    // start.
    Log::TakeCaptured();
    session.StepSeconds(0.2);
    EXPECT_NE(Log::TakeCaptured().find("boss id 999"), std::string::npos);
    ASSERT_EQ(session.stage().listEnemy.size(), 1u);
    const Enemy* enemy = session.stage().listEnemy[0].get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->nameBoss, Quavera::Data::DataBoss::GetBossConfig(0).nameBoss);
    EXPECT_TRUE(enemy->gameObject().GetComponent<Rig>()->data()) << "the first boss's rig is drawn";
}

TEST(StageSession, HiddenCharactersWithoutTheGirlStillPlay) {
    SessionWorld::Setup setup = Chart(3000, 4000, NameMode::FreeMode, true);
    setup.nameSong = "tutorial";
    SessionWorld session(setup);
    session.StepUntilPlay();
    session.StepUntilMs(4500);  // poses and idles reach no removed object
    EXPECT_FALSE(session.stage().girlBackground);
    // Hiding switches the rig off but leaves the character in place, so poses and idles still have
    // something to act on.
    EXPECT_FALSE(session.stage().boy->gameObject().GetComponent<Rig>()->enabled());
    // An empty goal means that the camera is not to move at all, unlike _defaultPos, which is a
    // goal to rest at.
    EXPECT_EQ(CameraMovement::instance->Goal(), std::nullopt);  // the camera holds still for recordings
}

TEST(StageSession, DeathZoomsOnThePlayerAndTheLoseScreenFollowsHisFall) {
    // Not built by Chart, because autoPlay must not be switched on here: no key is pressed, so the
    // notes go by unplayed until the player dies.
    SessionWorld::Setup setup;
    std::vector<N> notes;
    // Notes every 120 ms from 3000 to 7680 ms, going round the player's four lanes.
    for (int i = 0; i < 40; ++i) notes.push_back(N{3000.0 + i * 120, i % 4});
    setup.chart = SessionTest::ChartJson({{true, notes}}, 120);
    setup.musicSeconds = 12;
    SessionWorld session(setup);
    session.StepUntilPlay();
    // The limit on steps turns a player who never dies into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 1200 && !session.song().isDead; ++i) session.Step();
    ASSERT_TRUE(session.song().isDead);
    session.Step();
    EXPECT_TRUE(session.stage().deadCamera->enabled());
    EXPECT_EQ(session.stage().boy->boyAnimation->CurrentAnimation(), "lose");
    // Read from the rig rather than written as a number, so the waits below follow the pose if its
    // length changes.
    const float fall = session.stage().boy->boyAnimation->AnimDuration("lose");
    EXPECT_GT(fall, 0.0f);
    session.StepSeconds(fall * 0.5);
    EXPECT_EQ(session.overlay.loses, 0);
    // Half the fall has passed without the lose screen. The other half and 0.2 s more must bring
    // it up, and only once.
    session.StepSeconds(fall * 0.5 + 0.2);
    EXPECT_EQ(session.overlay.loses, 1);
    const Vec2 feet = session.stage().boy->transform().localPosition;
    EXPECT_NEAR(session.stage().deadCamera->transform().localPosition.x, feet.x, 1e-3);
}

}  // namespace
