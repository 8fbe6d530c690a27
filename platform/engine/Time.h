#pragma once

namespace Engine {

// Frame time, as every component reads it. Written only by the frame loop, once per frame.
struct Time {
    static inline float deltaTime = 0.0f;          // seconds of this frame, scaled by timeScale
    static inline float unscaledDeltaTime = 0.0f;  // seconds of this frame, real
    static inline float timeScale = 1.0f;          // 0 pauses scaled time (pause panel, full-screen ads)
    static inline double time = 0.0;               // scaled seconds since start-up
    static inline double unscaledTime = 0.0;       // real seconds since start-up
    static inline double timeSinceLevelLoad = 0.0; // scaled seconds since the current scene was activated
    static inline long long frameCount = 0;        // frames run since start-up

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        time = unscaledTime = timeSinceLevelLoad = 0.0;
        frameCount = 0;
    }
};

}  // namespace Engine
