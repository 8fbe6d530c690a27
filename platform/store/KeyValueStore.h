#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Whether a store's writes reach the disk, for the screens to tell the player.
struct StoreHealth {
    enum class State {
        Saving,     // writes are kept
        InUse,      // another copy of the game holds the profile; this run keeps nothing
        NotSaving,  // the profile cannot be written (read-only folder, full disk, unusable file): retried
    };
    State state = State::Saving;
    std::string reason;  // the system's words for NotSaving, e.g. "database or disk is full"
};

// The player's settings, kept on disk between runs: a map from string keys to 32-bit ints, 32-bit floats
// or strings. All keys share one namespace: writing a key with another type replaces its old value.
class KeyValueStore {
public:
    enum class Type { None, Int, Float, String };

    virtual ~KeyValueStore() = default;

    virtual Type TypeOf(std::string_view key) const = 0;                                 // None when absent
    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;                // fallback when absent or not an int
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;       // fallback when absent or not a float
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;  // fallback when absent or not a string

    virtual void SetInt(std::string_view key, int value) = 0;                // visible at once, on disk by the end of the frame
    virtual void SetFloat(std::string_view key, float value) = 0;            // stored bit-exactly
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;                        // then flushed at once
    virtual void DeleteAll() = 0;                                            // then flushed at once

    virtual void EndFrame() = 0;     // commits this frame's writes in one transaction (called by the frame loop)
    virtual void Save() = 0;         // commits pending writes now (pause, focus loss, quit, explicit saves)
    virtual void SaveDurably() = 0;  // the same, and returns once every commit so far would survive a power cut;
                                     // a few ms, so once per purchase, reward or unlock, before it is shown
    virtual void Checkpoint() = 0;   // folds the journal into the main file; slow, so only off the frame
    virtual StoreHealth Health() const { return {}; }  // as of the last commit
};

}  // namespace Engine
