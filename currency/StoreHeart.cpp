/*
 * Keeps the stored heart balance and draws it in a counter. Spending and giving hearts go straight
 * to VariableSystem, which holds the balance, while the component keeps just the number it last
 * drew. Each frame Update compares the two and redraws on a difference, except while counting_
 * marks a running count that owns the label. EffectHeart ties the parts together: it grants the
 * hearts first, then starts the pulse and the flying icons, so cutting the animation short costs
 * no hearts.
 */
#include "currency/StoreHeart.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "currency/CurrencyFlight.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "profile/Balance.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"

using namespace Engine;

namespace Quavera::Data {

bool StoreHeart::SpendHeart() {
    const int balance = VariableSystem::StoreHeart();
    if (balance <= 0) return false;
    VariableSystem::SetStoreHeart(balance - 1);
    VariableSystem::SaveDurably();
    return true;
}

void StoreHeart::AddHeart(int amount) {
    if (amount < 0) {
        Log::Warn("a heart reward of ", amount, " was ignored");
        return;
    }
    VariableSystem::SetStoreHeart(Balance::Add(VariableSystem::StoreHeart(), amount));
    VariableSystem::SaveDurably();
}

std::string StoreHeart::FormatCountTime(int seconds) {
    // Minutes wrap and hours are dropped: 3725 s gives c / 60 = 62, so m = 2 and s = 5, shown as
    // "(2 : 05)".
    const int c = std::max(0, seconds);
    const int s = c % 60;
    const int m = (c / 60) % 60;
    char text[24];
    std::snprintf(text, sizeof text, "(%d : %02d)", m, s);
    return text;
}

StoreHeart& StoreHeart::Create(RectTransform& parent, std::string name, Vec2 anchor, Vec2 position,
                               Vec2 size) {
    CounterParts parts = BuildCounter(parent, std::move(name), anchor, position, size,
                                      "art/ui/icon_heart.svg", "txtHeart", true);
    auto& counter = parts.root->gameObject().AddComponent<StoreHeart>();
    counter.txtHeart = parts.number;
    counter.txtCountTime = parts.countdown;
    counter.parentSpawn = parts.icon;
    counter.pulseTarget = parts.root;
    // The handles are set only after AddComponent, so the number is drawn here, once txtHeart
    // points at its label; Update then settles the countdown without waiting for a frame.
    counter.InitHeart();
    counter.Update();
    return counter;
}

void StoreHeart::Awake() {
    InitHeart();
}

void StoreHeart::Show(int value) {
    // Recorded even when the label is gone, so Update sees no difference and does not redraw every
    // frame.
    shown_ = value;
    if (Text* label = txtHeart.get()) label->SetText(std::to_string(value));
}

void StoreHeart::InitHeart() {
    Show(std::max(0, VariableSystem::StoreHeart()));
}

void StoreHeart::Update() {
    const int balance = VariableSystem::StoreHeart();
    if (CustomPlayerPrefs::GetInt(kInitHeartKey, 0) == 1) {
        // The signal is consumed even during a count, which is harmless because Count ends by
        // showing the stored balance.
        CustomPlayerPrefs::SetInt(kInitHeartKey, 0);
        if (!counting_) InitHeart();
    }
    // Between counts the number follows the balance, whoever changed it (a spend, a reward on another
    // screen, the refill timer).
    if (!counting_ && shown_ != std::max(0, balance)) InitHeart();
    if (Text* label = txtCountTime.get()) {
        const bool full = balance >= VariableSystem::MaxHeart();
        label->gameObject().SetActive(!full);
        if (!full) label->SetText(FormatCountTime(VariableSystem::CountTimeGetHeart()));
    }
}

void StoreHeart::OnDisable() {
    counting_ = false;
    StopPulse(pulse_, pulseTarget.get());
    ClearFlights(listHeart);
    InitHeart();
}

void StoreHeart::SetHeart(int amount, int isIncress) {
    // Zero counts as an increase; only a negative isIncress subtracts.
    const int sign = isIncress < 0 ? -1 : 1;
    const int before = std::max(0, VariableSystem::StoreHeart());
    // The product is taken in 64 bits, so negating the lowest int cannot overflow.
    const int after = Balance::Add(before, std::int64_t{sign} * amount);
    // The hearts are the player's from this moment; the count below only draws them arriving.
    VariableSystem::SetStoreHeart(after);
    VariableSystem::SaveDurably();
    if (!gameObject().activeInHierarchy()) {
        InitHeart();
        return;
    }
    // timeInit is passed by value, so a later change to it does not alter a count already started.
    StartRoutine(Count(before, after, timeInit));
}

Routine StoreHeart::Count(int from, int to, float duration) {
    counting_ = true;
    Show(from);
    Routine count = UiTweens::CountTo(from, to, duration, curve, timeCurrent, [this](int value) {
        Show(value);
        return true;
    });
    co_await count;
    counting_ = false;
    // The balance may have moved during the count, so the final number comes from the store, not
    // from `to`.
    InitHeart();
}

void StoreHeart::EffectHeart(Vec2 position, Vec2 size, int amount, int spawnCount, float timeMove,
                             float timeSpawn, bool isChangeTextHeart) {
    positionSpawn = position;
    sizeDeltaOrigin = size;
    amountHeart = amount;
    amountHeartSpawn = spawnCount;
    timeMoveHeart = timeMove;
    timeSpawnHeart = timeSpawn;
    if (!isChangeTextHeart || !gameObject().activeInHierarchy()) {
        AddHeart(amount);
        InitHeart();
        if (!gameObject().activeInHierarchy()) return;
    } else {
        // With 10 hearts 0.1 s apart the count lasts 1 s, and timeInit keeps that value for later
        // SetHeart calls.
        timeInit = timeSpawn * static_cast<float>(spawnCount);
        SetHeart(amount, 1);
    }
    StartPulse(pulse_, pulseTarget.get(), 0.2f);
    StartRoutine(SpawnStraight(spawnCount, timeSpawn, timeMove));
}

Routine StoreHeart::SpawnStraight(int count, float interval, float flight) {
    for (int i = 0; i < count; ++i) {
        // The icon is looked up again for each heart because it may be gone after a wait.
        if (RectTransform* icon = parentSpawn.get())
            FlyStraight(listHeart, world(), coinSpawn, positionSpawn, sizeDeltaOrigin, *icon, flight);
        co_await Wait(interval);
    }
    // Runs one interval after the last launch: at 0.1 s intervals and 0.5 s flights, the last
    // heart is still in the air.
    StopPulse(pulse_, pulseTarget.get());
}

void StoreHeart::KillAllTween() {
    StopAllRoutines();
    // A stopped Count never reaches its own reset, and a flag left true would keep Update from
    // redrawing the number.
    counting_ = false;
    StopPulse(pulse_, pulseTarget.get());
    ClearFlights(listHeart);
    InitHeart();
}

}  // namespace Quavera::Data
