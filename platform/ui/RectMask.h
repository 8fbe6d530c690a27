#pragma once
#include "platform/ui/UiBehaviour.h"

namespace Engine {

// Clips what the object's children draw (and where they catch the pointer) to the object's rect, for
// the viewport of a scroll list. The rect's bounding box in pixels is the clip.
class RectMask : public UiBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
