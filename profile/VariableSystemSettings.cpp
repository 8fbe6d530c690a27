/*
 * Stores the player's settings, the counters behind the rate, push and ad prompts, and the
 * developer toggles and duet tuning values. Every property is a direct CustomPlayerPrefs call with
 * no state here, so a change is visible to the next reader. Properties keyed through SuffixedKey
 * have one value per game name, while those with a bare key are shared by all of them. Getter and
 * setter each spell out their key, so the two must be changed together.
 */
#include "platform/engine/Time.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"

bool VariableSystem::Vibration() {
    // True by default, as is OnNoteEnemy, so the feature is off only after a false has been
    // written. The other toggles here start off.
    return CustomPlayerPrefs::GetBool(SuffixedKey("Vibration"), true);
}
void VariableSystem::SetVibration(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("Vibration"), value);
}

bool VariableSystem::OnNoteEnemy() {
    return CustomPlayerPrefs::GetBool(SuffixedKey("OnNoteEnemy"), true);
}
void VariableSystem::SetOnNoteEnemy(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("OnNoteEnemy"), value);
}

int VariableSystem::IndexLanguageSelected() {
    // An index and not a language code: reordering the list it points into would change the
    // language of existing players.
    return CustomPlayerPrefs::GetInt(SuffixedKey("IndexLanguageSelected"), 0);
}
void VariableSystem::SetIndexLanguageSelected(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("IndexLanguageSelected"), value);
}

bool VariableSystem::CheckNetWork() {
    return CustomPlayerPrefs::GetBool(SuffixedKey("CheckNetWork"), false);
}
void VariableSystem::SetCheckNetWork(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("CheckNetWork"), value);
}

bool VariableSystem::IsRate() {
    return CustomPlayerPrefs::GetBool(SuffixedKey("IsRate"), false);
}
void VariableSystem::SetIsRate(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("IsRate"), value);
}

bool VariableSystem::IsShowRateFirst() {
    return CustomPlayerPrefs::GetBool(SuffixedKey("IsShowRateFirst"), false);
}
void VariableSystem::SetIsShowRateFirst(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("IsShowRateFirst"), value);
}

int VariableSystem::CountMatchShowRate() {
    // The rate and push prompts each pair a counter with a "First" flag under separate keys;
    // writing one does not reset the other, so the caller has to keep them in step.
    return CustomPlayerPrefs::GetInt(SuffixedKey("CountMatchShowRate"), 0);
}
void VariableSystem::SetCountMatchShowRate(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("CountMatchShowRate"), value);
}

bool VariableSystem::IsShowPushFirst() {
    return CustomPlayerPrefs::GetBool(SuffixedKey("IsShowPushFirst"), false);
}
void VariableSystem::SetIsShowPushFirst(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("IsShowPushFirst"), value);
}

int VariableSystem::CountMatchShowPush() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("CountMatchShowPush"), 0);
}
void VariableSystem::SetCountMatchShowPush(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("CountMatchShowPush"), value);
}

int VariableSystem::CountMatchShowAds() {
    // A bare key, unlike the rate and push counters, so matches played under different game names
    // add to one count.
    return CustomPlayerPrefs::GetInt("CountMatchShowAds", 0);
}
void VariableSystem::SetCountMatchShowAds(int value) {
    CustomPlayerPrefs::SetInt("CountMatchShowAds", value);
}

bool VariableSystem::AutoPlay() {
    // This toggle, NoDie and IsShowBtnWin carry the game suffix, so a change of "NameGame" brings
    // back their defaults until they are set again.
    return CustomPlayerPrefs::GetBool(SuffixedKey("AutoPlay"), false);
}
void VariableSystem::SetAutoPlay(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("AutoPlay"), value);
}

bool VariableSystem::NoDie() {
    return CustomPlayerPrefs::GetBool(SuffixedKey("NoDie"), false);
}
void VariableSystem::SetNoDie(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("NoDie"), value);
}

bool VariableSystem::IsShowBtnWin() {
    return CustomPlayerPrefs::GetBool(SuffixedKey("IsShowBtnWin"), false);
}
void VariableSystem::SetIsShowBtnWin(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("IsShowBtnWin"), value);
}

bool VariableSystem::InfiniteTime() {
    // From here to the end the keys are bare, so these developer values stay the same when the
    // game name changes.
    return CustomPlayerPrefs::GetBool("InfiniteTime", false);
}
void VariableSystem::SetInfiniteTime(bool value) {
    CustomPlayerPrefs::SetBool("InfiniteTime", value);
}

bool VariableSystem::HideUI() {
    return CustomPlayerPrefs::GetBool("HideUI", false);
}
void VariableSystem::SetHideUI(bool value) {
    CustomPlayerPrefs::SetBool("HideUI", value);
}

bool VariableSystem::IsHackSongLuckyWheel() {
    return CustomPlayerPrefs::GetBool("IsHackSongLuckyWheel", false);
}
void VariableSystem::SetIsHackSongLuckyWheel(bool value) {
    CustomPlayerPrefs::SetBool("IsHackSongLuckyWheel", value);
}

bool VariableSystem::IsShowMediation() {
    // The key has an extra "Test" that the property's name lacks. The setter uses the same text;
    // changing only one of them would make writes invisible to this getter.
    return CustomPlayerPrefs::GetBool("IsShowTestMediation", false);
}
void VariableSystem::SetIsShowMediation(bool value) {
    CustomPlayerPrefs::SetBool("IsShowTestMediation", value);
}

float VariableSystem::TimerDuet() {
    // The default applies only to a missing key, so storing 0 really gives 0 and does not bring
    // back 0.16. The same holds for the three offsets below.
    return CustomPlayerPrefs::GetFloat("TimerDuet", 0.16f);
}
void VariableSystem::SetTimerDuet(float value) {
    CustomPlayerPrefs::SetFloat("TimerDuet", value);
}

float VariableSystem::OffsetMoveDuet() {
    return CustomPlayerPrefs::GetFloat("OffsetMoveDuet", 0.1f);
}
void VariableSystem::SetOffsetMoveDuet(float value) {
    CustomPlayerPrefs::SetFloat("OffsetMoveDuet", value);
}

float VariableSystem::OffsetChangeScaleDuet() {
    return CustomPlayerPrefs::GetFloat("OffsetChangeScaleDuet", 0.2f);
}
void VariableSystem::SetOffsetChangeScaleDuet(float value) {
    CustomPlayerPrefs::SetFloat("OffsetChangeScaleDuet", value);
}

float VariableSystem::OffsetMoveFlatDuet() {
    return CustomPlayerPrefs::GetFloat("OffsetMoveFlatDuet", 0.012f);
}
void VariableSystem::SetOffsetMoveFlatDuet(float value) {
    CustomPlayerPrefs::SetFloat("OffsetMoveFlatDuet", value);
}

float VariableSystem::CountTimePlay() {
    // The scene time is read anew on each call, so without a stored value the result grows from
    // call to call and drops back when a scene loads. A stored number would stay fixed instead.
    return CustomPlayerPrefs::GetFloat("CountTimePlay", static_cast<float>(Engine::Time::timeSinceLevelLoad));
}
