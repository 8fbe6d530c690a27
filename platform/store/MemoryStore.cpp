/*
 * Keeps settings in a std::map whose values are a variant of int, float or string, so a key has
 * one type at a time and nothing reaches a disk. Getters return the fallback when the key is
 * absent or holds another type. The setters do not touch the Save counter, while both deletes call
 * Save.
 */
#include "platform/store/MemoryStore.h"

namespace Engine {

KeyValueStore::Type MemoryStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Type::None;
    // The case numbers follow the order of types in Value, so reordering that variant means
    // changing them too.
    switch (it->second.index()) {
        case 0: return Type::Int;
        case 1: return Type::Float;
        default: return Type::String;
    }
}

bool MemoryStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int MemoryStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // No conversion between types: a key set to the float 3.0 gives the fallback here, not 3.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float MemoryStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

// insert_or_assign replaces the old value together with its type.
void MemoryStore::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }
void MemoryStore::SetFloat(std::string_view key, float value) { values_.insert_or_assign(std::string(key), value); }
void MemoryStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Runs even when the key was absent, so each call counts as one save.
    Save();
}

void MemoryStore::DeleteAll() {
    values_.clear();
    Save();
}

}  // namespace Engine
