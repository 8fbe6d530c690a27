/*
 * Checks shape overlap, contact tracking and trigger events. A Recorder turns the trigger calls on
 * its object into lines of text in a shared log, and stepping a PhysicsWorld returns those lines,
 * so a test compares a whole frame as a list. A pair that overlaps reports enter, then stay, then
 * exit, and each side is told separately. OverlapsNow answers from the transforms without a
 * physics system, and the sweep test uses it as the reference for the contacts the system found.
 */
#include "platform/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

using namespace Engine;

namespace {

using EventLog = std::vector<std::string>;

// Writes "<own name> <event> <other's tag>" for every trigger event of its object.
class Recorder : public Component, public TriggerListener {
public:
    // Keeps a reference, so the log must outlive the component.
    explicit Recorder(EventLog& log) : log_(log) {}
    // Optional hook. It runs after the line is written, so the enter is on record even when the
    // hook ends the contact.
    std::function<void(Collider2D&)> onEnter;
    void OnTriggerEnter2D(Collider2D& other) override {
        log_.push_back(gameObject().name + " enter " + other.gameObject().tag);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override {
        log_.push_back(gameObject().name + " stay " + other.gameObject().tag);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        // Reads the other object's tag, so an exit caused by a destroy must be sent while that
        // object still exists.
        log_.push_back(gameObject().name + " exit " + other.gameObject().tag);
    }

private:
    EventLog& log_;
};

struct PhysicsWorld {
    PhysicsWorld() {
        // Time is static and shared between tests, so each world starts by clearing what the last
        // one left.
        Time::Reset();
        // Set before the first body is made, because a collider joins the system through the
        // service. AddSystem is what makes a step look for contacts.
        world.SetService<PhysicsSystem>(&physics);
        world.AddSystem(physics);
    }
    // Places the object before adding its collider and returns a reference that is valid while the
    // object lives. Box colliders are triggers by default, so tests that want events need not set
    // the flag.
    template <typename C = BoxCollider2D>
    C& Body(const std::string& name, const std::string& tag, Vec2 at, bool listens = true) {
        GameObject& g = world.Create(name);
        g.tag = tag;
        g.transform().localPosition = at;
        C& c = g.AddComponent<C>();
        if (listens) g.AddComponent<Recorder>(log);
        return c;
    }
    // Steps one frame and moves the log out, leaving it empty. Lines written before the step and
    // not yet taken come out too.
    EventLog Frame() {
        world.Step(1.0 / 60);
        return std::exchange(log, {});
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // world and its components go while the system and the log still exist.
    EventLog log;
    PhysicsSystem physics;
    World world;
};

}  // namespace

TEST(PhysicsSystem, EnterStayExitThroughAContactsLife) {
    PhysicsWorld w;
    BoxCollider2D& player = w.Body("Player", "player", {0, 0});
    CircleCollider2D& note = w.Body<CircleCollider2D>("Note", "note", {5, 0});
    GameObject& n = note.gameObject();
    // The player was created first, so its line comes first.
    const EventLog both_enter = {"Player enter note", "Note enter player"};
    const EventLog both_stay = {"Player stay note", "Note stay player"};
    struct Step {
        const char* what;
        std::function<void()> act;
        EventLog expected;  // what was heard during the act and the frame after it
    };
    // One continuous story: each step starts from the contact the step before left behind, so
    // reordering them changes what is expected. Box and circle both reach 0.5 from their centres,
    // so they overlap at a distance of 0.8 and are apart at 2. A side that is off or destroyed
    // hears no exit itself.
    const Step steps[] = {
        {"apart", [] {}, {}},
        {"moves in",
         [&] {
             n.transform().localPosition = {0.8f, 0};
         },
         both_enter},
        {"stays in", [] {}, both_stay},
        {"still in", [] {}, both_stay},
        {"moves out",
         [&] {
             n.transform().localPosition = {2, 0};
         },
         {"Player exit note", "Note exit player"}},
        {"apart again", [] {}, {}},
        {"back in",
         [&] {
             n.transform().localPosition = {0, 0.5f};
         },
         both_enter},
        {"switched off: only the other side hears", [&] { n.SetActive(false); }, {"Player exit note"}},
        {"off", [] {}, {}},
        {"on again", [&] { n.SetActive(true); }, both_enter},
        {"collider disabled", [&] { note.SetEnabled(false); }, {"Player exit note"}},
        {"collider enabled", [&] { note.SetEnabled(true); }, both_enter},
        // Destroyed now, gone at the frame's end: its own side is quiet, the other hears one exit.
        {"destroyed in contact", [&] { w.world.Destroy(n); }, {"Player stay note", "Player exit note"}},
        {"gone", [] {}, {}},
        {"still gone", [] {}, {}},
    };
    for (const auto& s : steps) {
        s.act();
        // Lines from the act are set aside and the log cleared first; otherwise the frame would
        // return them again and they would count twice.
        EventLog heard = w.log;
        w.log.clear();
        const EventLog frame = w.Frame();
        heard.insert(heard.end(), frame.begin(), frame.end());
        EXPECT_EQ(heard, s.expected) << s.what;
    }
    // Only the player's collider is left; the note's was removed from the system along with its
    // object.
    EXPECT_EQ(w.physics.colliderCount(), 1u);
    EXPECT_EQ(w.physics.contactCount(), 0u);
    (void)player;
}

TEST(PhysicsSystem, AHandlerThatEndsTheContactGetsOneExit) {
    struct Case {
        const char* what;
        bool destroy;
        EventLog expected;
    };
    const Case cases[] = {
        // Destroy waits for the frame's end, when the player hears its exit; the doomed note hears nothing.
        {"destroys the note", true, {"Player enter note", "Player exit note"}},
        // Switching off is at once: the note's pending enter is dropped.
        {"switches the note off", false, {"Player enter note", "Player exit note"}},
    };
    for (const auto& c : cases) {
        PhysicsWorld w;
        BoxCollider2D& player = w.Body("Player", "player", {0, 0});
        BoxCollider2D& note = w.Body("Note", "note", {0.5f, 0});
        // The player is told first, so this runs before the note's own enter goes out. In both
        // cases that enter must then be dropped, since the note is marked or inactive.
        player.gameObject().GetComponent<Recorder>()->onEnter = [&, destroy = c.destroy](Collider2D& other) {
            if (destroy)
                w.world.Destroy(other.gameObject());
            else
                other.gameObject().SetActive(false);
        };
        (void)note;
        EventLog heard = w.Frame();
        // A second frame is added to the first because a repeated or late exit would only show
        // there.
        const EventLog after = w.Frame();
        heard.insert(heard.end(), after.begin(), after.end());
        EXPECT_EQ(heard, c.expected) << c.what;
        EXPECT_EQ(w.physics.contactCount(), 0u) << c.what;
    }
}

TEST(PhysicsSystem, OnlyPairsWithATriggerReport) {
    struct Case {
        bool a, b;
        bool heard;
    };
    // One trigger in the pair is enough for events; two solid colliders stay silent.
    const Case cases[] = {
        {true, true, true}, {true, false, true}, {false, true, true}, {false, false, false}};
    for (const auto& c : cases) {
        PhysicsWorld w;
        w.Body("A", "a", {0, 0}).isTrigger = c.a;
        w.Body("B", "b", {0.5f, 0}).isTrigger = c.b;
        EXPECT_EQ(!w.Frame().empty(), c.heard) << c.a << c.b;
    }
}

// The wall has no Recorder of its own and its child's must stay silent, so events do not travel
// through the hierarchy. The player has two colliders, and each makes its own contact with the
// wall.
TEST(PhysicsSystem, OnlyListenersOnTheCollidersOwnObjectHear) {
    PhysicsWorld w;
    w.Body("Player", "player", {0, 0});
    BoxCollider2D& wall = w.Body("Wall", "wall", {0.5f, 0}, false);
    GameObject& child = w.world.Create("Child", &wall.transform());
    child.AddComponent<Recorder>(w.log);
    // A second collider on the player's object does not touch the first.
    w.world.Find("Player")->AddComponent<CircleCollider2D>();
    Recorder& second = w.world.Find("Player")->AddComponent<Recorder>(w.log);
    // A disabled listener is skipped, so the first frame gives two lines, one per collider,
    // instead of four.
    second.SetEnabled(false);
    EXPECT_EQ(w.Frame(), (EventLog{"Player enter wall", "Player enter wall"}));  // box and circle each touch
    second.SetEnabled(true);
    // Two contacts heard by two listeners make four lines. The second listener gets a stay without
    // ever having had an enter, because events follow the contact and not the listener.
    EXPECT_EQ(w.Frame(),
              (EventLog{"Player stay wall", "Player stay wall", "Player stay wall", "Player stay wall"}));
}

TEST(PhysicsSystem, ShapesFollowTheWorldTransform) {
    enum Kind { Box, Circle };
    struct Body {
        Kind kind;
        Vec2 at;
        float rotation = 0;
        Vec2 scale{1, 1};
        // In the object's own space, so scale applies to it: with x scaled by -1, an offset of 2
        // puts the shape at -2.
        Vec2 offset{0, 0};
    };
    struct Case {
        const char* what;
        // A box turned by 45 degrees reaches 0.707 along x, past the edge at 1.2 - 0.5 = 0.7, so
        // they overlap. Towards (1.1, 1.1) its face is only 0.5 away while the nearest corner is
        // at 0.849, so they miss. A circle at (0.85, 0.85) is 0.495 from the box corner, within
        // its radius of 0.5; at (0.9, 0.9) it is 0.566 away.
        Body a, b;
        // Touching is not overlapping: unit boxes exactly 1 apart give false.
        bool overlap;
    };
    // Boxes are 1 x 1, circles have radius 0.5, before scaling.
    const Case cases[] = {
        {"boxes overlapping", {Box, {0, 0}}, {Box, {0.9f, 0}}, true},
        {"boxes touching", {Box, {0, 0}}, {Box, {1, 0}}, false},
        {"turned box reaches further", {Box, {0, 0}, 45}, {Box, {1.2f, 0}}, true},
        {"turned box misses a corner its box would hit", {Box, {0, 0}, 45}, {Box, {1.1f, 1.1f}}, false},
        {"both turned, edges cross", {Box, {0, 0}, 30}, {Box, {0.9f, 0.3f}, 60}, true},
        {"circles overlapping", {Circle, {0, 0}}, {Circle, {0.9f, 0}}, true},
        {"circles touching", {Circle, {0, 0}}, {Circle, {1, 0}}, false},
        {"circle at a box corner", {Box, {0, 0}}, {Circle, {0.85f, 0.85f}}, true},
        {"circle just past a box corner", {Box, {0, 0}}, {Circle, {0.9f, 0.9f}}, false},
        {"circle inside a large box", {Box, {0, 0}, 0, {10, 10}}, {Circle, {1, 1}}, true},
        {"scaled box", {Box, {0, 0}, 0, {3, 3}}, {Box, {1.9f, 0}}, true},
        {"circle scales with its larger axis", {Circle, {0, 0}, 0, {1, 4}}, {Box, {0, 2.4f}}, true},
        {"offset box", {Box, {0, 0}, 0, {1, 1}, {2, 0}}, {Box, {2.5f, 0}}, true},
        {"mirrored offset box", {Box, {0, 0}, 0, {-1, 1}, {2, 0}}, {Box, {2.5f, 0}}, false},
        {"mirrored offset box, other side", {Box, {0, 0}, 0, {-1, 1}, {2, 0}}, {Box, {-2.5f, 0}}, true},
        {"circle inside a mirrored box",
         {Box, {0, 0}, 0, {-2, 2}},
         {Circle, {0.2f, 0.1f}, 0, {0.1f, 0.1f}},
         true},
    };
    // No physics system is added, and bodies of earlier cases stay in the world. They do no harm,
    // since just the two shapes of a case are compared.
    World world;
    auto make = [&](const Body& b) -> Collider2D& {
        GameObject& g = world.Create("Body");
        g.transform().localPosition = b.at;
        g.transform().localRotation = b.rotation;
        g.transform().localScale = b.scale;
        // The casts give both branches the common base type, which the conditional needs.
        Collider2D& c = b.kind == Box ? static_cast<Collider2D&>(g.AddComponent<BoxCollider2D>())
                                      : static_cast<Collider2D&>(g.AddComponent<CircleCollider2D>());
        c.offset = b.offset;
        return c;
    };
    for (const auto& c : cases) {
        Collider2D& a = make(c.a);
        Collider2D& b = make(c.b);
        EXPECT_EQ(a.OverlapsNow(b), c.overlap) << c.what;
        // Asked in both directions, since a mixed pair must get the same answer whichever shape is
        // asked.
        EXPECT_EQ(b.OverlapsNow(a), c.overlap) << c.what;
    }
}

TEST(PhysicsSystem, TheSweepFindsEveryOverlappingPair) {
    PhysicsWorld w;
    // A fixed seed, so every run checks the same layout.
    Random random(11);
    std::vector<Collider2D*> all;
    for (int i = 0; i < 300; ++i) {
        const Vec2 at{random.Range(-10.0f, 10.0f), random.Range(-10.0f, 10.0f)};
        Collider2D* c = i % 2 ? static_cast<Collider2D*>(&w.Body("B", "b", at, false))
                              : static_cast<Collider2D*>(&w.Body<CircleCollider2D>("C", "c", at, false));
        // Changed after the collider was added, so the system must use the transform as it is at
        // the step.
        c->transform().localRotation = random.Range(0.0f, 90.0f);
        c->transform().localScale = {random.Range(0.3f, 2.0f), random.Range(0.3f, 2.0f)};
        all.push_back(c);
    }
    w.Frame();
    size_t expected = 0;
    // Compares each of the 300 * 299 / 2 = 44850 pairs once, the slow way that the sweep avoids.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const bool hit = all[i]->OverlapsNow(*all[j]);
            expected += hit;
            EXPECT_EQ(w.physics.InContact(*all[i], *all[j]), hit) << i << " " << j;
        }
    // Makes sure the layout has plenty of overlaps; with few or none the comparison would prove
    // little.
    EXPECT_GT(expected, 50u);
    // Catches contacts that are counted twice, which the checks pair by pair cannot see.
    EXPECT_EQ(w.physics.contactCount(), expected);
}

TEST(PhysicsSystem, EventsGoOutInCreationOrderOfThePairs) {
    PhysicsWorld w;
    w.Body("A", "a", {0, 0});
    w.Body("B", "b", {0.3f, 0});
    // The leftmost box is created last. Going from left to right would begin with C, but events
    // must follow creation: A with B, A with C, then B with C, which are 0.6 apart and overlap
    // too.
    w.Body("C", "c", {-0.3f, 0});
    EXPECT_EQ(w.Frame(),
              (EventLog{"A enter b", "B enter a", "A enter c", "C enter a", "B enter c", "C enter b"}));
}

TEST(PhysicsSystem, ASystemGoneBeforeTheWorldLeavesNoDanglingList) {
    // Held by pointers so that the system can be destroyed first, the reverse of what PhysicsWorld
    // does.
    auto physics = std::make_unique<PhysicsSystem>();
    auto world = std::make_unique<World>();
    world->SetService<PhysicsSystem>(physics.get());
    world->Create("Box").AddComponent<BoxCollider2D>();
    EXPECT_EQ(physics->colliderCount(), 1u);
    // Takes the system away from the world while both exist, so that the collider does not reach
    // for it later.
    world->SetService<PhysicsSystem>(nullptr);
    physics.reset();
    // Nothing is compared here. The collider is destroyed with the world, and if it still used the
    // freed system, that would show as a crash or in a memory checker.
    world.reset();
}
