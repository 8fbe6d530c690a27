/*
 * Exercises the rig loader and the curve function: a sample rig that must load without a word in
 * the log, a path with nothing behind it, a table of malformed texts and a table of curve values.
 * Apart from two raw texts, the malformed ones are built by helpers that paste one broken fragment
 * into otherwise good JSON. The captured log is shared by the whole process, so the loader tests
 * hold a guard that mutes and empties it before they read it.
 */
#include "platform/rig/RigData.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

using namespace Engine;

namespace {

// Scope guard for the shared log. Text captured earlier is thrown away on entry, so a later
// TakeCaptured returns only what was logged inside the scope; the destructor ends quiet mode even
// when a failed ASSERT leaves the test early.
struct QuietLog {
    QuietLog() {
        Log::SetQuiet(true);
        Log::TakeCaptured();
    }
    ~QuietLog() { Log::SetQuiet(false); }
};

// A valid rig with one bone and slot; each malformed case below breaks one thing in it.
std::string Rig(const std::string& bones, const std::string& slots = "[]", const std::string& rest = "") {
    // `rest` goes in straight after the slots, so it must be empty or begin with a comma: ",
    // \"x\": 1" gives {"bones": ..., "slots": [], "x": 1}.
    return "{\"bones\": " + bones + ", \"slots\": " + slots + rest + "}";
}
const std::string kBone = R"([{"name": "root"}])";
// Valid only beside kBone, because the slot hangs on "root"; its setup attachment "a" is also the
// only one it has.
const std::string kSlot =
    R"([{"name": "s", "bone": "root", "attachment": "a", "attachments": {"a": {"image": "x.svg"}}}])";
// `body` becomes the whole value of one animation. Its tracks can name just bone "root", slot "s"
// and attachment "a", which is why "leg" and "zz" in the cases below are unknown.
std::string Anim(const std::string& body) { return Rig(kBone, kSlot, ", \"animations\": {\"anim\": " + body + "}"); }

}  // namespace

TEST(RigData, LoadsTheSampleRig) {
    QuietLog quiet;
    const auto rig = RigData::Load("rigs/sample/sample.rig.json");
    // The streamed message is evaluated only on failure, so a successful load does not drain the
    // log that the last line of this test checks.
    ASSERT_TRUE(rig) << Log::TakeCaptured();
    ASSERT_EQ(rig->bones.size(), 4u);
    // Parents are held as indices into `bones`, so the comparison is between two positions, not
    // two names.
    EXPECT_EQ(rig->bones[rig->FindBone("head")].parent, rig->FindBone("hip"));
    ASSERT_EQ(rig->slots.size(), 3u);
    EXPECT_EQ(rig->slots[0].name, "arm");  // drawn first, behind the body
    ASSERT_TRUE(rig->FindAnimation("idle"));
    EXPECT_TRUE(rig->FindAnimation("idle")->loop);
    EXPECT_FALSE(rig->FindAnimation("sing")->loop);
    EXPECT_FLOAT_EQ(rig->FindAnimation("sing")->duration, 0.5f);
    const RigSkin* violet = rig->FindSkin("violet");
    ASSERT_TRUE(violet);
    EXPECT_EQ(rig->Attachment(rig->FindSlot("arm"), "arm", violet)->image, "rigs/sample/arm_alt.svg");
    // The skin names only the image; size and pivot come from the slot's own attachment.
    EXPECT_FLOAT_EQ(rig->Attachment(rig->FindSlot("arm"), "arm", violet)->size.y, 1.2f);
    EXPECT_EQ(Log::TakeCaptured(), "");
}

TEST(RigData, MissingFileGivesNothing) {
    QuietLog quiet;
    EXPECT_FALSE(RigData::Load("rigs/none/none.rig.json"));
    // Only the presence of a message is required here, not its wording.
    EXPECT_NE(Log::TakeCaptured(), "");
}

// A case passes only if the text is refused, the log has the words for that very defect and it
// names the file, so a refusal for some other reason fails as well.
TEST(RigData, MalformedFilesAreRefusedWithAWarning) {
    struct Case {
        const char* label;
        std::string text;
        const char* warning;  // part of the logged line
    };
    // Forty balanced brackets are valid JSON, so depth alone can be the ground for refusal.
    std::string deep;
    for (int i = 0; i < 40; ++i) deep += "[";
    for (int i = 0; i < 40; ++i) deep += "]";
    // Values such as 1e39 and 1e300 fit a double but not a float, whose largest value is about
    // 3.4e38, so they must be caught before narrowing. In the "too big" case the padding alone is
    // kMaxBytes long, and the JSON around it takes the text over.
    const Case cases[] = {
        {"not JSON", "{\"bones\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"too deep", Rig(kBone, "[]", ", \"x\": " + deep), "deeper than 16"},
        {"too big", Rig(kBone, "[]", ", \"pad\": \"" + std::string(RigData::kMaxBytes, 'a') + "\""), "over the cap"},
        {"no bones", Rig("[]"), "no bones"},
        {"bones not a list", Rig("{}"), "'bones' is not a list"},
        {"bone without a name", Rig(R"([{"x": 1}])"), "bone 0 has no name"},
        {"bone twice", Rig(R"([{"name": "a"}, {"name": "a"}])"), "listed twice"},
        {"parent after its child", Rig(R"([{"name": "a", "parent": "b"}, {"name": "b"}])"), "not listed before"},
        {"text for a number", Rig(R"([{"name": "a", "x": "1"}])"), "'x' is not a finite number"},
        {"x past a float", Rig(R"([{"name": "a", "x": 1e300}])"), "'x' is not a finite number within a float's range"},
        {"width past a float",
         Rig(kBone, R"([{"name": "s", "bone": "root", "attachments": {"a": {"image": "x.svg", "width": 1e39}}}])"),
         "'width' is not a finite number within a float's range"},
        {"slot on an unknown bone", Rig(kBone, R"([{"name": "s", "bone": "arm"}])"), "unknown bone 'arm'"},
        {"attachment without image",
         Rig(kBone, R"([{"name": "s", "bone": "root", "attachments": {"a": {"width": 1}}}])"), "has no image"},
        {"attachment of size 0",
         Rig(kBone, R"([{"name": "s", "bone": "root", "attachments": {"a": {"image": "x.svg", "width": 0}}}])"),
         "no positive size"},
        {"setup shows an unknown attachment", Rig(kBone, R"([{"name": "s", "bone": "root", "attachment": "b"}])"),
         "unknown attachment 'b'"},
        {"bad colour", Rig(kBone, R"([{"name": "s", "bone": "root", "color": "red"}])"), "RRGGBB"},
        {"skin of an unknown slot", Rig(kBone, kSlot, R"(, "skins": {"k": {"t": {}}})"), "unknown slot 't'"},
        {"no duration", Anim(R"({"loop": true})"), "no positive duration"},
        {"loop not a flag", Anim(R"({"duration": 1, "loop": 1})"), "'loop' is not true or false"},
        {"track of an unknown bone", Anim(R"({"duration": 1, "bones": {"leg": {}}})"), "unknown bone 'leg'"},
        {"key past the duration",
         Anim(R"({"duration": 1, "bones": {"root": {"rotation": [{"time": 2, "value": 1}]}}})"), "outside 0..1"},
        {"keys out of order",
         Anim(R"({"duration": 1, "bones": {"root": {"position": [{"time": 0.5}, {"time": 0.2}]}}})"), "not sorted"},
        {"unknown curve",
         Anim(R"({"duration": 1, "bones": {"root": {"scale": [{"time": 0, "curve": "bouncy"}]}}})"),
         "unknown curve 'bouncy'"},
        {"swap to an unknown attachment",
         Anim(R"({"duration": 1, "slots": {"s": {"attachment": [{"time": 0, "name": "zz"}]}}})"),
         "unknown attachment 'zz'"},
        {"event without a name", Anim(R"({"duration": 1, "events": [{"time": 0.5}]})"), "has no name"},
        {"key not an object", Anim(R"({"duration": 1, "events": [3]})"), "is not an object"},
    };
    for (const auto& c : cases) {
        QuietLog quiet;
        EXPECT_FALSE(RigData::Parse(c.text, "test.rig.json")) << c.label;
        const std::string log = Log::TakeCaptured();
        EXPECT_NE(log.find(c.warning), std::string::npos) << c.label << ": " << log;
        EXPECT_NE(log.find("test.rig.json"), std::string::npos) << c.label;
    }
}

// Fractions outside 0..1 are clamped: Linear at 1.5 gives 1 and Ease at -1 gives 0. Stepped stays
// at 0 until the fraction reaches 1. The Ease values agree with 3t^2 - 2t^3: at 0.2 that is 0.12 -
// 0.016 = 0.104.
TEST(RigData, CurvesShapeTheFraction) {
    struct Case {
        RigCurve curve;
        float t, want;
    };
    const Case cases[] = {
        {RigCurve::Linear, 0.25f, 0.25f}, {RigCurve::Linear, 1.5f, 1.0f},  {RigCurve::Stepped, 0.99f, 0.0f},
        {RigCurve::Stepped, 1.0f, 1.0f},  {RigCurve::Ease, 0.5f, 0.5f},    {RigCurve::Ease, 0.2f, 0.104f},
        {RigCurve::Ease, -1.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(RigCurveApply(c.curve, c.t), c.want, 1e-5f) << c.t;
}
