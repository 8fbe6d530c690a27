#pragma once
#include "platform/ui/UiBehaviour.h"

namespace Engine {

// Settings for an object and everything under it: a fade, and whether its widgets react or catch the
// pointer. Groups nest: alphas multiply, and any group that is not interactable turns its subtree off.
class CanvasGroup : public UiBehaviour {
public:
    float alpha = 1;             // multiplies the alpha of every graphic in the subtree
    bool interactable = true;    // false: the subtree's widgets ignore presses and look disabled
    bool blocksRaycasts = true;  // false: the subtree lets the pointer through to what is under it

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
