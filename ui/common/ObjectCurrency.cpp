/*
 * Keeps a list of the currency bars and lets panels act on the whole list at once. A bar enters it
 * in Awake and leaves it in OnDestroy. MoveTitleCurrency walks the list when it is enabled or
 * disabled and moves or switches the bars as its flags say.
 */
#include "ui/common/ObjectCurrency.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {

// Bars register themselves whether shown or hidden, so a hidden bar can be turned back on.
std::vector<ObjectCurrency*>& Bars() {
    static std::vector<ObjectCurrency*> bars;
    return bars;
}

}  // namespace

void ObjectCurrency::Awake() {
    panelName = "ObjectCurrency";
    if (std::find(Bars().begin(), Bars().end(), this) == Bars().end()) Bars().push_back(this);
}

void ObjectCurrency::OnDestroy() {
    // The list holds plain pointers, so a bar must leave it before it is gone.
    std::erase(Bars(), this);
    PanelBase::OnDestroy();
}

// Returns a copy, so a caller's loop stays valid if a call inside it adds or removes a bar.
std::vector<ObjectCurrency*> ObjectCurrency::Live() {
    return Bars();
}

void ObjectCurrency::SetPos() {
    if (Engine::RectTransform* rect = rectObj.get()) rect->anchoredPosition.y = posMove;
}

void ObjectCurrency::ResetPos() {
    if (Engine::RectTransform* rect = rectObj.get()) rect->anchoredPosition.y = posCurrent;
}

void MoveTitleCurrency::MoveDown() {
    for (ObjectCurrency* bar : ObjectCurrency::Live()) bar->SetPos();
}

void MoveTitleCurrency::MoveUp() {
    for (ObjectCurrency* bar : ObjectCurrency::Live()) bar->ResetPos();
}

void MoveTitleCurrency::TurnOn() {
    for (ObjectCurrency* bar : ObjectCurrency::Live()) bar->Show();
}

void MoveTitleCurrency::TurnOff() {
    for (ObjectCurrency* bar : ObjectCurrency::Live()) bar->Hide();
}

// Later flags win: with both moves set the bars end at posCurrent, and with both switches set they
// end hidden.
void MoveTitleCurrency::OnEnable() {
    if (moveDown_WhenShow) MoveDown();
    if (moveUp_WhenShow) MoveUp();
    if (On_WhenShow) TurnOn();
    if (Off_WhenShow) TurnOff();
}

void MoveTitleCurrency::OnDisable() {
    if (moveDown_WhenHide) MoveDown();
    if (moveUp_WhenHide) MoveUp();
    if (On_WhenHide) TurnOn();
    if (Off_WhenHide) TurnOff();
}
