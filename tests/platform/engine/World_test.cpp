/*
 * Checks when and in what order a world calls its components, destroys objects and changes scenes.
 * A Probe writes the calls it receives to the fixture's journal as "name.Call", and taking the
 * journal returns the text and empties it, so a comparison covers just what happened since the
 * last take. Activating and enabling act at once, while destroys and scene loads wait for the end
 * of a step. That is why tests act, step the world and only then look for the result, using
 * handles to see whether an object still exists.
 */
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/engine/Probe.h"

namespace {

using Engine::GameObject;
using Engine::Handle;
using EngineTest::Probe;

// One step of a lifecycle script: do something, then the journal must read exactly `expect`.
struct Beat {
    // Names the beat in the failure message.
    const char* what;
    std::function<void()> act;
    // Calls in order, separated by spaces. An empty string means that nothing may have been
    // called.
    const char* expect;
};

class Lifecycle : public EngineTest::EngineFixture {
protected:
    // Drops whatever the test's setup logged, then runs the beats one after another. Taking the
    // journal empties it even on a mismatch, so one wrong beat does not spill its calls into the
    // next.
    void Play(const std::vector<Beat>& script) {
        journal.Take();
        for (const Beat& b : script) {
            b.act();
            EXPECT_EQ(journal.Take(), b.expect) << "after: " << b.what;
        }
    }
    // Returns a function instead of stepping, because the whole script is built before its first
    // beat runs. A direct step in the list would happen too early.
    std::function<void()> Frame() {
        return [this] { world.Step(kFrame); };
    }
};

// Awake and OnEnable run inside AddComponent. Start waits for the next frame, where it comes
// before the first Update. Destroy by itself logs nothing; the teardown calls come with the frame
// that follows.
TEST_F(Lifecycle, ComponentAddedInALiveSceneGetsEveryCallInOrder) {
    GameObject& a = world.Create("A");
    Play({
        {"AddComponent", [&] { a.AddComponent<Probe>(journal, "A"); }, "A.Awake A.OnEnable"},
        {"first frame", Frame(), "A.Start A.Update A.LateUpdate"},
        {"second frame", Frame(), "A.Update A.LateUpdate"},
        {"Destroy", [&] { world.Destroy(a); }, ""},
        {"frame after Destroy", Frame(), "A.OnDisable A.OnDestroy"},
        {"a later frame", Frame(), ""},
    });
}

// Awake is put off until the object is first active, however many frames pass. Awake and Start
// happen once in a lifetime, so switching off and on again brings only OnDisable and OnEnable.
TEST_F(Lifecycle, ComponentOnAnInactiveObjectWakesWhenTheObjectIsActivated) {
    GameObject& a = world.Create("A");
    a.SetActive(false);
    Play({
        {"AddComponent", [&] { a.AddComponent<Probe>(journal, "A"); }, ""},
        {"frames while inactive", [&] { Run(3); }, ""},
        {"SetActive(true)", [&] { a.SetActive(true); }, "A.Awake A.OnEnable"},
        {"first active frame", Frame(), "A.Start A.Update A.LateUpdate"},
        {"SetActive(false)", [&] { a.SetActive(false); }, "A.OnDisable"},
        {"SetActive(true) again", [&] { a.SetActive(true); }, "A.OnEnable"},
    });
}

TEST_F(Lifecycle, ParentActivationReachesChildrenButNotAnInactiveChild) {
    GameObject& parent = world.Create("P");
    GameObject& child = world.Create("C", &parent.transform());
    GameObject& hidden = world.Create("H", &parent.transform());
    // With false as the last argument the Probe leaves Update and LateUpdate out of the journal,
    // which keeps the frames of this script empty.
    parent.AddComponent<Probe>(journal, "P", false);
    child.AddComponent<Probe>(journal, "C", false);
    // Switched off before it gets its Probe, so the Probe has not woken when the script starts.
    hidden.SetActive(false);
    hidden.AddComponent<Probe>(journal, "H", false);
    // Uses up the Start of the parent and child, which would otherwise show in the first frame
    // after they are switched back on.
    world.Step(kFrame);
    Play({
        {"parent off", [&] { parent.SetActive(false); }, "P.OnDisable C.OnDisable"},
        {"frame while off", Frame(), ""},
        {"parent on", [&] { parent.SetActive(true); }, "P.OnEnable C.OnEnable"},
        {"frame while on", Frame(), ""},
        {"parent off, then the hidden child on",
         [&] {
             // Under an inactive parent, switching the child on changes only its own flag. It
             // wakes when the parent comes back, after the child created before it.
             parent.SetActive(false);
             hidden.SetActive(true);
         },
         "P.OnDisable C.OnDisable"},
        {"parent on wakes the child it now holds", [&] { parent.SetActive(true); },
         "P.OnEnable C.OnEnable H.Awake H.OnEnable"},
        {"its first frame", Frame(), "H.Start"},
    });
    // True only now that both its own flag and its parent are on.
    EXPECT_TRUE(hidden.activeInHierarchy());
}

TEST_F(Lifecycle, SetEnabledTogglesOnlyOnEnableAndOnDisable) {
    GameObject& a = world.Create("A");
    Probe& probe = a.AddComponent<Probe>(journal, "A");
    // Gets Start out of the way, so that the script can show it does not come again after
    // re-enabling.
    world.Step(kFrame);
    Play({
        {"disable", [&] { probe.SetEnabled(false); }, "A.OnDisable"},
        {"disable again", [&] { probe.SetEnabled(false); }, ""},
        {"frame while disabled", Frame(), ""},
        {"enable", [&] { probe.SetEnabled(true); }, "A.OnEnable"},
        {"frame: no second Start", Frame(), "A.Update A.LateUpdate"},
    });
}

// Awake depends on the object being active, while OnEnable and Start also need the component to be
// enabled. Enabling it later calls OnEnable at once, and Start follows in the next frame.
TEST_F(Lifecycle, ComponentDisabledBeforeItsObjectWakesIsAwokenButNotStarted) {
    GameObject& a = world.Create("A");
    a.SetActive(false);
    Probe& probe = a.AddComponent<Probe>(journal, "A");
    probe.SetEnabled(false);
    Play({
        {"activate", [&] { a.SetActive(true); }, "A.Awake"},
        {"frame while disabled", Frame(), ""},
        {"enable", [&] { probe.SetEnabled(true); }, "A.OnEnable"},
        {"frame", Frame(), "A.Start A.Update A.LateUpdate"},
    });
}

class Destroy : public EngineTest::EngineFixture {};

TEST_F(Destroy, ObjectStaysUntilTheEndOfTheFrame) {
    // Created before the victim, so its Update runs first and the victim is already marked when
    // its own turn comes.
    GameObject& killer = world.Create("Killer");
    GameObject& victim = world.Create("Victim");
    Probe& k = killer.AddComponent<Probe>(journal, "K", false);
    victim.AddComponent<Probe>(journal, "V");
    world.Step(kFrame);
    journal.Take();

    const Handle<GameObject> handle(victim);
    bool stillThere = false;
    // Runs in the middle of the step, so it sees the world after the destroy call but before the
    // teardown. Both objects must still be counted and the handle must still be valid. Just one
    // step may follow, since the hook refers to the victim.
    k.onUpdate = [&] {
        world.Destroy(victim);
        stillThere = handle && handle->destroying() && world.activeScene().objectCount() == 2;
    };
    world.Step(kFrame);
    EXPECT_TRUE(stillThere) << "the object must be usable for the rest of the frame";
    // Its Update is skipped once it is marked, but it is torn down only after the frame's work.
    EXPECT_EQ(journal.Take(), "V.OnDisable V.OnDestroy");
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.activeScene().objectCount(), 1u);
}

TEST_F(Destroy, ParentTakesItsSubtreeAndEveryOnDestroyRunsOnce) {
    GameObject& parent = world.Create("P");
    GameObject& child = world.Create("C", &parent.transform());
    GameObject& grandchild = world.Create("G", &child.transform());
    // The first pair is spelled out so that the type of the list can be deduced; the braced pairs
    // after it are converted to that type.
    for (auto [g, name] : {std::pair{&parent, "P"}, {&child, "C"}, {&grandchild, "G"}})
        g->AddComponent<Probe>(journal, name, false);
    const Handle<GameObject> childHandle(child);
    // A handle to the base type follows the Probe just as well, and must be cleared when the
    // Probe's object goes.
    const Handle<Engine::Component> grandchildProbe(grandchild.GetComponent<Probe>());
    journal.Take();

    // The child is marked twice, through its parent and directly, and the parent is destroyed
    // twice. Each object must still be torn down once, parents before children.
    world.Destroy(parent);
    world.Destroy(child);
    world.Destroy(parent);
    world.Step(kFrame);

    EXPECT_EQ(journal.Take(), "P.OnDisable P.OnDestroy C.OnDisable C.OnDestroy G.OnDisable G.OnDestroy");
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(grandchildProbe);
    EXPECT_EQ(world.activeScene().objectCount(), 0u);
    EXPECT_TRUE(world.activeScene().roots().empty());
}

TEST_F(Destroy, DestroyInsideOnDestroyIsAppliedInTheSameFrame) {
    GameObject& a = world.Create("A");
    GameObject& b = world.Create("B");
    Probe& pa = a.AddComponent<Probe>(journal, "A", false);
    b.AddComponent<Probe>(journal, "B", false);
    // Runs during the teardown at the end of the frame. A destroy asked for here has to join the
    // work in progress, so B's calls follow A's in the same step.
    pa.onDestroy = [&] {
        world.Destroy(a);  // already going: no second OnDestroy
        world.Destroy(b);
    };
    const Handle<GameObject> hb(b);
    world.Step(kFrame);
    journal.Take();

    world.Destroy(a);
    world.Step(kFrame);
    EXPECT_EQ(journal.Take(), "A.OnDisable A.OnDestroy B.OnDisable B.OnDestroy");
    EXPECT_FALSE(hb);
    // One more frame shows that nothing was left queued.
    world.Step(kFrame);
    EXPECT_EQ(journal.Take(), "");
}

TEST_F(Destroy, ComponentAloneLeavesItsObject) {
    GameObject& a = world.Create("A");
    Probe& probe = a.AddComponent<Probe>(journal, "A", false);
    const Handle<Probe> handle(probe);
    journal.Take();

    world.Destroy(probe);
    // A lookup skips a component from the moment it is marked, while a handle follows its real
    // lifetime and stays valid until the step has run.
    EXPECT_EQ(a.GetComponent<Probe>(), nullptr) << "a component being destroyed is not found";
    EXPECT_TRUE(handle) << "but it lives until the end of the frame";
    world.Step(kFrame);
    EXPECT_EQ(journal.Take(), "A.OnDisable A.OnDestroy");
    EXPECT_FALSE(handle);
    // The list is empty although the object still has its transform, so the transform is not
    // counted among the components.
    EXPECT_TRUE(a.components().empty());
    EXPECT_EQ(world.Find("A"), &a);
}

// The teardown calls are paired with waking: without an Awake there is neither OnDisable nor
// OnDestroy, yet the object itself is still removed.
TEST_F(Destroy, ComponentThatNeverWokeGetsNoOnDestroy) {
    GameObject& a = world.Create("A");
    a.SetActive(false);
    a.AddComponent<Probe>(journal, "A");
    const Handle<GameObject> handle(a);
    world.Destroy(a);
    world.Step(kFrame);
    EXPECT_EQ(journal.Take(), "");
    EXPECT_FALSE(handle);
}

// Registers two small scenes, each with a name, a build index and a function that fills it. The
// builder runs anew on every load, and the counters record that apart from the journal, because a
// scene can be built without being awoken.
class Scenes : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        world.RegisterScene("Home", 0, [this](Engine::World& w) {
            ++homeBuilds;
            w.Create("HomeRoot").AddComponent<Probe>(journal, "H", false);
        });
        world.RegisterScene("Play", 1, [this](Engine::World& w) {
            ++playBuilds;
            GameObject& root = w.Create("PlayRoot");
            // The Probe sits on a child, so its calls also show that waking reaches below the
            // root.
            w.Create("PlayChild", &root.transform()).AddComponent<Probe>(journal, "P", false);
        });
    }
    int homeBuilds = 0;
    int playBuilds = 0;
};

TEST_F(Scenes, LoadingDestroysTheOldSceneButKeepsPersistentObjects) {
    world.LoadScene("Home");
    EXPECT_EQ(homeBuilds, 0) << "loads apply at the end of the frame";
    world.Step(kFrame);
    // No Start yet: the scene wakes at the end of this step and its components start in the next.
    EXPECT_EQ(journal.Take(), "H.Awake H.OnEnable");
    EXPECT_EQ(world.activeScene().name(), "Home");

    GameObject& keeper = world.Create("Keeper");
    GameObject& keeperChild = world.Create("KeeperChild", &keeper.transform());
    keeperChild.AddComponent<Probe>(journal, "K", false);
    // Called on the root, but it moves the child along with it, as the check on the child's scene
    // shows later.
    world.DontDestroyOnLoad(keeper);
    const Handle<GameObject> home(world.Find("HomeRoot")), kept(keeperChild);
    world.Step(kFrame);
    EXPECT_EQ(journal.Take(), "K.Awake K.OnEnable H.Start K.Start") << "moving it wakes nothing again";

    world.LoadScene(1);
    world.Step(kFrame);
    // The old scene is torn down completely before the new one wakes, and the persistent Probe
    // hears nothing.
    EXPECT_EQ(journal.Take(), "H.OnDisable H.OnDestroy P.Awake P.OnEnable");
    EXPECT_FALSE(home);
    // Stops the test here on failure, because the next lines go through the handle.
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->activeInHierarchy());
    EXPECT_EQ(kept->scene(), &world.persistentScene());
    EXPECT_EQ(world.activeScene().name(), "Play");
    EXPECT_EQ(world.activeScene().buildIndex(), 1);
    EXPECT_NE(world.Find("PlayChild"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsRefusedAndTheCurrentOneStays) {
    world.LoadScene("Home");
    world.Step(kFrame);
    world.LoadScene("Credits");
    world.LoadScene(7);
    // A refused background load still reports that it is done, so code waiting on it does not wait
    // forever.
    const auto load = world.LoadSceneAsync("Credits");
    world.Step(kFrame);
    EXPECT_EQ(world.activeScene().name(), "Home");
    EXPECT_TRUE(load->isDone);
    // A refusal shows up as a log message; the name and the index each have their own.
    const std::string log = Engine::Log::TakeCaptured();
    EXPECT_NE(log.find("no scene named Credits"), std::string::npos) << log;
    EXPECT_NE(log.find("no scene with build index 7"), std::string::npos) << log;
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    world.LoadScene("Home");
    // The first frame loads and wakes Home, the second runs its Start, which would otherwise turn
    // up in a later comparison.
    Run(2);
    journal.Take();

    const auto load = world.LoadSceneAsync("Play");
    // Has to be cleared before the next step, since a load that is allowed to activate finishes
    // within one.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress, 0.0f);

    world.Step(kFrame);
    EXPECT_EQ(playBuilds, 1);
    EXPECT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(journal.Take(), "") << "a held scene's objects are built but not awoken";
    // Objects of a held scene cannot be found by name until the scene is activated.
    EXPECT_EQ(world.Find("PlayChild"), nullptr);

    // Holding has no time limit: half a second later Home is still active and the builder has not
    // run again.
    Run(30);
    EXPECT_EQ(playBuilds, 1);
    EXPECT_EQ(load->progress, 0.9f);
    EXPECT_EQ(world.activeScene().name(), "Home");
    EXPECT_EQ(journal.Take(), "");

    load->allowSceneActivation = true;
    // Activation uses the objects built earlier, so the build count stays at 1 while the progress
    // goes to 1.
    world.Step(kFrame);
    EXPECT_EQ(journal.Take(), "H.OnDisable H.OnDestroy P.Awake P.OnEnable");
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(world.activeScene().name(), "Play");
    EXPECT_EQ(playBuilds, 1);
    world.Step(kFrame);
    EXPECT_EQ(journal.Take(), "P.Start");
}

TEST_F(Scenes, NewBackgroundLoadReplacesAHeldOne) {
    world.LoadScene("Home");
    Run(2);
    const auto first = world.LoadSceneAsync("Play");
    first->allowSceneActivation = false;
    world.Step(kFrame);
    // The rest makes sense only if the first load is really being held.
    ASSERT_EQ(first->progress, 0.9f);
    journal.Take();

    const auto second = world.LoadSceneAsync("Home");
    world.Step(kFrame);
    EXPECT_TRUE(second->isDone);
    EXPECT_EQ(world.activeScene().name(), "Home") << "the scene asked for last is the one activated";
    // Loading the scene that is already active builds it afresh: the old Home is torn down and a
    // new one wakes.
    EXPECT_EQ(homeBuilds, 2);
    EXPECT_EQ(journal.Take(), "H.OnDisable H.OnDestroy H.Awake H.OnEnable") << "the held scene never woke";
    EXPECT_EQ(world.Find("PlayChild"), nullptr);
}

}  // namespace
