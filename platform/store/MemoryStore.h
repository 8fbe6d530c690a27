#pragma once
#include <map>
#include <string>
#include <utility>
#include <variant>

#include "platform/store/KeyValueStore.h"

namespace Engine {

// A store that lives in memory only: tests, and the fallback when no data folder can be written.
class MemoryStore : public KeyValueStore {
public:
    Type TypeOf(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void EndFrame() override {}
    void Save() override { ++saves; }
    void SaveDurably() override {
        ++saves;
        ++durableSaves;
    }
    void Checkpoint() override {}
    StoreHealth Health() const override { return health_; }
    // What Health reports: the app's fallback says why the profile is not on disk.
    void SetHealth(StoreHealth health) { health_ = std::move(health); }

    int saves = 0;         // how often Save or SaveDurably was asked for; tests check explicit flushes with it
    int durableSaves = 0;  // how often SaveDurably was

private:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value, std::less<>> values_;
    StoreHealth health_;
};

}  // namespace Engine
