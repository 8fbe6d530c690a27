/*
 * Answers consent requests from a script string and draws the form they may lead to. Requests
 * never call back directly: they queue a reply that Update delivers once its time on an unscaled
 * clock has come. RequestUpdate must run before LoadAndShowFormIfRequired, because it alone can
 * mark the form as required. An open form ends in Choose, reached by a button, by the script
 * through Update or by an outside caller, which settles the status and queues the reply to whoever
 * opened the form.
 */
#include "platform/sdk/TestConsent.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/sdk/TestAdArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

using namespace TestAdArt;

namespace {
const char* StatusName(ConsentService::Status s) {
    switch (s) {
        case ConsentService::Status::NotRequired:
            return "not-required";
        case ConsentService::Status::Obtained:
            return "obtained";
        case ConsentService::Status::Denied:
            return "denied";
        case ConsentService::Status::Unknown:
            break;
    }
    return "unknown";
}
}  // namespace

TestConsent& TestConsent::Create(World& world, std::string answer, Status kept) {
    GameObject& object = world.Create("TestConsent");
    world.DontDestroyOnLoad(object);
    TestConsent& consent = object.AddComponent<TestConsent>();
    consent.answer = std::move(answer);
    consent.status_ = kept;
    return consent;
}

// The due time is fixed at queueing: with clock_ at 2.0 and answerSeconds at 0.3, the reply goes
// out in the first Update that brings the clock to 2.3 or more.
void TestConsent::Later(std::function<void(std::string)> done, std::string error) {
    pending_.push_back({clock_ + answerSeconds, std::move(done), std::move(error)});
}

void TestConsent::RequestUpdate(std::function<void(std::string)> done) {
    Log::Info("testconsent call: update (kept ", StatusName(status_), ")");
    // The callback is dropped here, so the caller waits forever; status_ and required_ keep their
    // values.
    if (answer == "no-answer") return;
    if (answer == "error") {
        Later(std::move(done), "the consent server could not be reached");
        return;
    }
    // This overrides a kept answer too: a kept Denied becomes NotRequired.
    if (answer == "not-required") status_ = Status::NotRequired;
    // The new state is readable at once, while the caller hears of it only after answerSeconds.
    required_ = status_ == Status::Unknown;
    Later(std::move(done), {});
}

void TestConsent::LoadAndShowFormIfRequired(std::function<void(std::string)> done) {
    Log::Info("testconsent call: form if required (", required_ ? "required" : "not required", ")");
    if (!required_) {
        Later(std::move(done), {});
        return;
    }
    formDone_ = std::move(done);
    formShownFor_ = 0;
    BuildForm();
}

// Opens the form even when the status is settled, so that an earlier choice can be changed. Under
// answers other than obtained and denied it waits for a call to Choose.
void TestConsent::ShowPrivacyOptions(std::function<void(std::string)> done) {
    Log::Info("testconsent call: privacy options");
    if (form_.get()) {
        Later(std::move(done), "the form is already showing");
        return;
    }
    formDone_ = std::move(done);
    formShownFor_ = 0;
    BuildForm();
}

void TestConsent::Choose(bool agree) {
    // A repeated choice ends here, so one form gives at most one reply.
    if (!form_.get()) return;
    status_ = agree ? Status::Obtained : Status::Denied;
    required_ = false;
    world().Destroy(form_->gameObject());
    form_.reset();
    if (UiSystem* ui = world().service<UiSystem>(); ui && backId_) ui->PopBack(backId_);
    backId_ = 0;
    Log::Info("testconsent: the player chose ", StatusName(status_));
    // Emptying formDone_ as it is queued keeps it from being called again for a later form.
    if (formDone_) Later(std::exchange(formDone_, {}), {});
}

void TestConsent::Update() {
    const float dt = std::max(0.0f, Time::unscaledDeltaTime);
    clock_ += dt;
    if (form_.get()) {
        formShownFor_ += dt;
        // With the default times the form closes after 1.5 s, and its callback follows about 0.3 s
        // later.
        if ((answer == "obtained" || answer == "denied") && formShownFor_ >= formSeconds)
            Choose(answer == "obtained");
    }
    // Due replies leave pending_ before any callback runs: a callback may well make the next
    // request, and that push into pending_ would invalidate the iterators of a loop still walking
    // it. A reply queued by a callback waits for the next Update at the earliest.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->at <= clock_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        // The status logged is the one at delivery, which an earlier callback in this loop may
        // have changed.
        Log::Info("testconsent event: ", p.error.empty() ? "done" : "error (" + p.error + ")", ", status ",
                  StatusName(status_));
        if (p.done) p.done(p.error);
    }
}

void TestConsent::BuildForm() {
    World& w = world();
    Canvas& canvas = UiFactory::CreateCanvas(w, "CanvasTestConsent", kSortingOrder);
    w.DontDestroyOnLoad(canvas.gameObject());
    form_ = &canvas;
    RectTransform& root = canvas.rectTransform();
    UiFactory::CreateImage(root, "imgBackdrop", kNight);
    Badge(root, {0, 0}, {40, 96}, "TEST FORM");

    Image& card = UiFactory::CreatePanel(root, "imgCard", kLavender, 40);
    card.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {940, 1320});
    card.raycastTarget = false;
    Image& body = UiFactory::CreatePanel(card.rectTransform(), "imgBody", kPanelBody, 34);
    body.rectTransform().StretchFill({8, 8, 8, 8});
    body.raycastTarget = false;
    RectTransform& c = body.rectTransform();

    Label(c, "txtTitle", "YOUR PRIVACY", 110, kYellow, {0, -500}, {820, 140});
    Label(c, "txtSubtitle", "TEST CONSENT FORM - A STAND-IN", 40, kCyanLight, {0, -400}, {820, 60});
    const char* lines[] = {
        "QUAVERA SHOWS ADS TO STAY FREE.",      "WITH YOUR CONSENT, OUR AD PARTNERS",
        "MAY USE DATA FROM THIS DEVICE",        "TO CHOOSE ADS THAT SUIT YOU.",
        "WITHOUT IT, ADS STILL SHOW,",          "BUT THEY ARE NOT PERSONALISED.",
        "YOU CAN CHANGE THIS IN THE SETTINGS.",
    };
    float y = -270;
    int i = 0;
    for (const char* line : lines) {
        const std::string id = "txtLine" + std::to_string(i++);
        Text& t = UiFactory::CreateText(c, id, line, 42, FontFace::Display, kLavender);
        t.rectTransform().AnchorAt({0.5f, 0.5f}, {0, y}, {820, 60});
        t.bestFit = true;
        y += 72;
    }

    Button& agree = UiFactory::CreateButton(c, kAgreeButton, "CONSENT", {720, 140}, kPink, 60);
    agree.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 340}, {720, 140});
    agree.onClick.AddListener(*this, [this] { Choose(true); });
    Button& decline =
        UiFactory::CreateButton(c, kDeclineButton, "DO NOT CONSENT", {720, 120}, kPanelBody, 56);
    decline.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 510}, {720, 120});
    decline.onClick.AddListener(*this, [this] { Choose(false); });
    for (Button* b : {&agree, &decline})
        if (Text* x = b->gameObject().GetComponentInChildren<Text>()) {
            x->outlineWidth = 4;
            x->outlineColor = kArtOutline;
        }
    // The back key does not dismiss the form: a choice is needed.
    if (UiSystem* ui = w.service<UiSystem>()) backId_ = ui->PushBack(*this, [] {});
}

}  // namespace Engine
