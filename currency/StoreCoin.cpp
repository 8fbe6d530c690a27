/*
 * Changes the coin balance in the profile and animates a counter towards it. Earn and Spend write
 * the balance first; SetCoin, EffectCoin and SpawnCoinRandomPosition then work back from it to the
 * old number and start routines that count up or down and send coins flying. While `counts_` or
 * `holds_` is above 0 the animation owns the label; otherwise Update shows the stored balance.
 * Each way of stopping early therefore resets both and ends in InitCoin.
 */
#include "currency/StoreCoin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "currency/CurrencyFlight.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "state/ActionHelper.h"
#include "state/CueSink.h"
#include "profile/Balance.h"
#include "profile/VariableSystem.h"

using namespace Engine;

namespace Quavera::Data {

void StoreCoin::Earn(int amount, bool countsAsEarned) {
    if (amount < 0) {
        Log::Warn("a coin reward of ", amount, " was ignored");
        return;
    }
    VariableSystem::SetStoreCoin(Balance::Add(VariableSystem::StoreCoin(), amount));
    // The total is set before the save below, so one save carries both values.
    if (countsAsEarned)
        VariableSystem::SetTotalCoinEarn(Balance::Add(VariableSystem::TotalCoinEarn(), amount));
    VariableSystem::SaveDurably();
}

bool StoreCoin::Spend(int price) {
    if (price < 0) {
        Log::Warn("a coin price of ", price, " was refused");
        return false;
    }
    const int balance = VariableSystem::StoreCoin();
    // A balance equal to the price is enough and goes to 0.
    if (balance < price) return false;
    VariableSystem::SetStoreCoin(Balance::Add(balance, -std::int64_t{price}));
    VariableSystem::SetTotalCoinSpent(Balance::Add(VariableSystem::TotalCoinSpent(), price));
    return true;
}

StoreCoin& StoreCoin::Create(RectTransform& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    CounterParts parts = BuildCounter(parent, std::move(name), anchor, position, size, "art/ui/icon_coin.svg",
                                      "txtCoin", false);
    auto& counter = parts.root->gameObject().AddComponent<StoreCoin>();
    counter.txtCoin = parts.number;
    counter.parentSpawn = parts.icon;
    counter.pulseTarget = parts.root;
    // The label can be filled only once `txtCoin` is set, so the balance is shown here whatever
    // Awake did before.
    counter.InitCoin();
    return counter;
}

void StoreCoin::Awake() {
    InitCoin();
}

void StoreCoin::Update() {
    // A balance changed by code that animates nothing (a reward paid on another screen's behalf) still
    // shows at once; a running count or a burst waiting for its coins owns the number meanwhile.
    if (counts_ == 0 && holds_ == 0 && shown_ != VariableSystem::StoreCoin()) InitCoin();
}

void StoreCoin::OnDisable() {
    // Routines stop with the object; what they would have shown at their end is the balance.
    counts_ = 0;
    holds_ = 0;
    StopPulse(pulse_, pulseTarget.get());
    // Flying coins are drawn on a separate layer, so hiding the counter would not hide them.
    ClearFlights(listCoin);
    InitCoin();
}

void StoreCoin::Show(int value) {
    // Recorded even when the label is gone; otherwise Update would see a difference and call
    // InitCoin every frame.
    shown_ = value;
    if (Text* label = txtCoin.get()) label->SetText(std::to_string(value));
}

void StoreCoin::InitCoin() {
    Show(VariableSystem::StoreCoin());
}

void StoreCoin::SetCoin(int amount, int isIncress, std::function<void()> callback) {
    const int sign = isIncress < 0 ? -1 : 1;
    // After a gain of 50 to a balance of 150 the count starts at 150 - 50 = 100; after a spend of
    // 30 that leaves 120 it starts at 120 + 30 = 150. An `isIncress` of 0 counts as a gain.
    storeCoin = Balance::Add(VariableSystem::StoreCoin(), -std::int64_t{amount} * sign);
    if (!gameObject().activeInHierarchy()) {
        // With no routine to wait for, the callback runs at once, and InitCoin follows it so that
        // a balance the callback changed is shown too.
        if (callback) callback();
        InitCoin();
        return;
    }
    StartRoutine(Count(storeCoin, VariableSystem::StoreCoin(), timeInit, std::move(callback)));
}

Routine StoreCoin::Count(int from, int to, float duration, std::function<void()> callback) {
    // Keeps Update from replacing the moving number with the final balance.
    ++counts_;
    float clock = 0;
    Routine count = UiTweens::CountTo(from, to, duration, curve, clock, [this](int value) {
        Show(value);
        return true;
    });
    co_await count;
    // Lowered before the callback, so animating() no longer includes this count there. The floor
    // at 0 covers a reset made during the count.
    counts_ = std::max(0, counts_ - 1);
    if (callback) callback();
    InitCoin();
}

void StoreCoin::EffectCoin(Vec2 position, Vec2 size, int amount, int spawnCount, float timeMove,
                           float timeSpawn, bool isChangeTextCoin) {
    positionSpawn = position;
    sizeDeltaOrigin = size;
    amountCoin = amount;
    amountCoinSpawn = spawnCount;
    timeMoveCoin = timeMove;
    timeSpawnCoin = timeSpawn;
    if (!gameObject().activeInHierarchy()) {
        InitCoin();
        return;
    }
    StartPulse(pulse_, pulseTarget.get(), 0.1f);
    if (isChangeTextCoin) {
        // Set before SetCoin, which reads it: 10 coins at 0.1 s make the count last 1 s, as long
        // as the coins keep leaving.
        timeInit = timeSpawn * static_cast<float>(spawnCount);
        SetCoin(amount, 1);
    }
    StartRoutine(SpawnStraight(spawnCount, timeSpawn, timeMove));
    SetSoundAddCoin();
}

void StoreCoin::EffectCoinFrom(const RectTransform& icon, int amount, float timeMove) {
    const Rect r = icon.canvasRect();
    EffectCoin(r.Center(), r.Size(), amount, 10, timeMove, 0.1f, true);
}

Routine StoreCoin::SpawnStraight(int count, float interval, float flight) {
    for (int i = 0; i < count; ++i) {
        // Looked up again for each coin, since the icon may be destroyed during the wait.
        if (RectTransform* icon = parentSpawn.get())
            FlyStraight(listCoin, world(), coinSpawn, positionSpawn, sizeDeltaOrigin, *icon, flight);
        co_await Wait(interval);
    }
    // The pulse ends one interval after the last coin leaves, not when it lands: with 10 coins at
    // 0.1 s that is about 1.0 s.
    StopPulse(pulse_, pulseTarget.get());
}

void StoreCoin::SpawnCoinRandomPosition(Vec2 position, RectTransform* begin, Vec2 range, Vec2 size,
                                        int amount, int spawnCount, float timeMove, float timeSpawn,
                                        bool changeText, std::function<void()> callbackComplete) {
    positionSpawn = position;
    parentSpawnBegin = begin;
    rangeRandom = range;
    sizeDeltaOrigin = size;
    amountCoin = amount;
    amountCoinSpawn = spawnCount;
    timeMoveCoin = timeMove;
    timeSpawnCoin = timeSpawn;
    isChaneText = changeText;
    if (!gameObject().activeInHierarchy()) {
        InitCoin();
        return;
    }
    timeInit = timeSpawn * static_cast<float>(spawnCount);
    // For 10 coins at 0.1 s and a move of 0.5 s the cue is due after 1.0 + 0.25 = 1.25 s.
    ActionHelper::StartAction(
        *this, [this] { SetSoundAddCoin(); }, timeInit + timeMove * 0.5f, false);
    StartRoutine(SpawnBurst(std::move(callbackComplete)));
}

Routine StoreCoin::SpawnBurst(std::function<void()> callbackComplete) {
    // The number stays at the old value until the coins have gathered and the count begins.
    if (isChaneText) {
        ++holds_;
        storeCoin = Balance::Add(VariableSystem::StoreCoin(), -std::int64_t{amountCoin});
        Show(storeCoin);
    }
    // Copied so that a later call overwriting the fields cannot change this burst's coin count or
    // pace midway.
    const int count = amountCoinSpawn;
    const float interval = timeSpawnCoin, flight = timeMoveCoin;
    for (int i = 0; i < count; ++i) {
        RectTransform* begin = parentSpawnBegin.get();
        RectTransform* icon = parentSpawn.get();
        if (begin && icon) {
            if (interval >= 0.1f) CueSink::Send(SoundCue::Total);
            Random& random = world().visualRandom();
            const float sx = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
            const float sy = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
            // The scatter is centred on `positionSpawn`, then mirrored at random: x = 100 with a
            // reach of 40 both ways gives 60 to 140, or -140 to -60.
            const float dx = random.Range(positionSpawn.x - rangeRandom.x, positionSpawn.x + rangeRandom.y);
            const float dy = random.Range(positionSpawn.y - rangeRandom.x, positionSpawn.y + rangeRandom.y);
            FlyBurst(listCoin, world(), coinSpawn, begin->canvasRect().Center(), {sx * dx, sy * dy},
                     sizeDeltaOrigin, *icon, flight);
        }
        // An interval of 0 still yields a frame, so the coins appear one per frame rather than all
        // at once.
        if (interval > 0)
            co_await Wait(interval);
        else
            co_await NextFrame();
    }
    co_await Wait(flight);
    StartPulse(pulse_, pulseTarget.get(), 0.1f);
    if (isChaneText) {
        // No co_await stands between releasing the hold and starting the count, so the number
        // passes from one to the other in a single step.
        holds_ = std::max(0, holds_ - 1);
        SetCoin(amountCoin, 1, std::move(callbackComplete));
    }
    // SetCoin counts for `timeInit` as well, so the pulse lasts about as long as the count.
    co_await Wait(timeInit);
    StopPulse(pulse_, pulseTarget.get());
}

void StoreCoin::KillAllTween() {
    // Stopped routines do not reach the lines that lower `counts_` and `holds_`, so both are
    // cleared by hand; left above 0 they would keep Update from showing the balance.
    StopAllRoutines();
    counts_ = 0;
    holds_ = 0;
    StopPulse(pulse_, pulseTarget.get());
    ClearFlights(listCoin);
    InitCoin();
}

void StoreCoin::SetSoundAddCoin() {
    CueSink::Send(SoundCue::AddCoin);
}

}  // namespace Quavera::Data
