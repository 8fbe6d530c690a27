#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/sdk/AdNetwork.h"

namespace Engine {

class Canvas;
class World;

// The desktop's stand-in for the consent SDK: a consent form of our own drawing, marked TEST, over every
// canvas, with the buttons `btnConsentAgree` and `btnConsentDecline`. `answer` scripts it:
//   not-required  the update says no form is needed
//   obtained      the form shows and agrees by itself after `formSeconds`; denied declines the same way
//   manual        the form shows and waits for the player
//   error         the update fails; no-answer  the update never answers
// A state already settled (`status` given at creation, the one kept from the last run) needs no form.
// Calls and answers are logged as "testconsent call: ..." and "testconsent event: ...".
class TestConsent : public Component, public ConsentService {
public:
    static constexpr int kSortingOrder = 32100;  // above the ads
    static constexpr const char* kAgreeButton = "btnConsentAgree";
    static constexpr const char* kDeclineButton = "btnConsentDecline";

    std::string answer = "not-required";
    float answerSeconds = 0.3f;  // unscaled seconds an update or a dismissal takes to be reported
    float formSeconds = 1.5f;    // obtained, denied: unscaled seconds before the form answers itself

    static TestConsent& Create(World& world, std::string answer, Status kept);

    void RequestUpdate(std::function<void(std::string error)> done) override;
    void LoadAndShowFormIfRequired(std::function<void(std::string error)> done) override;
    void ShowPrivacyOptions(std::function<void(std::string error)> done) override;
    Status status() const override { return status_; }
    bool CanRequestAds() const override { return status_ != Status::Unknown; }

    bool formShown() const { return form_.get() != nullptr; }
    void Choose(bool agree);  // as the form's buttons do

    void Update() override;

private:
    void BuildForm();
    void Later(std::function<void(std::string)> done, std::string error);

    Status status_ = Status::Unknown;
    bool required_ = false;
    bool waitingUpdate_ = false;
    float elapsed_ = 0;
    std::function<void(std::string)> updateDone_;
    std::function<void(std::string)> formDone_;
    float formShownFor_ = 0;
    struct Pending {
        float at;
        std::function<void(std::string)> done;
        std::string error;
    };
    std::vector<Pending> pending_;
    float clock_ = 0;
    Handle<Canvas> form_;
    unsigned long long backId_ = 0;
};

}  // namespace Engine
