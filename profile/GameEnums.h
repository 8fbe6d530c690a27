#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The enumerations shared by every subsystem. Their member names are stored data: enum-valued properties
// hold them as text ("Easy", "StoryMode") and per-mode keys end with them ("IDSong_FreeMode"), so neither a
// name nor a value may change. Every enumeration here is numbered 0..N-1 without gaps.

enum class NameMode { FreeMode = 0, StoryMode = 1, DuetMode = 2 };

enum class TypePlay { Easy = 0, Normal = 1, Hard = 2 };

enum class NameScene { SceneBegin = 0, SceneHome = 1, SceneGameplay = 2 };

enum class TypeGift { None = 0, Coin = 1, Heart = 2, Skin = 3, Song = 4, SongDuet = 5 };

// The kind of a skin; the lower-case names go into the skins' stored keys ("neon_boy_IsUnLock").
enum class SkinFor { boy = 0, girl = 1, arrow = 2, food = 3, none = 4 };

// What a boy or girl skin does besides its looks: extra coins after a win, a chance of a free revive.
enum class SkillType { none = 0, bonusCoin = 1, revive = 2 };

// The four note lanes, in the order of every per-lane array.
enum class ArrowDir { left = 0, down = 1, up = 2, right = 3 };

// Member names in value order; specialised once per enumeration above.
template <typename E>
struct EnumNames;

template <>
struct EnumNames<NameMode> {
    static constexpr std::array<std::string_view, 3> names{"FreeMode", "StoryMode", "DuetMode"};
};
template <>
struct EnumNames<TypePlay> {
    static constexpr std::array<std::string_view, 3> names{"Easy", "Normal", "Hard"};
};
template <>
struct EnumNames<NameScene> {
    static constexpr std::array<std::string_view, 3> names{"SceneBegin", "SceneHome", "SceneGameplay"};
};
template <>
struct EnumNames<TypeGift> {
    static constexpr std::array<std::string_view, 6> names{"None", "Coin", "Heart",
                                                           "Skin", "Song", "SongDuet"};
};

template <>
struct EnumNames<SkinFor> {
    static constexpr std::array<std::string_view, 5> names{"boy", "girl", "arrow", "food", "none"};
};
template <>
struct EnumNames<SkillType> {
    static constexpr std::array<std::string_view, 3> names{"none", "bonusCoin", "revive"};
};
template <>
struct EnumNames<ArrowDir> {
    static constexpr std::array<std::string_view, 4> names{"left", "down", "up", "right"};
};

// The stored name of a member; "" for a value outside the enumeration (which reads back as member 0).
template <typename E>
constexpr std::string_view EnumName(E value) {
    const auto index = static_cast<std::size_t>(value);
    return index < EnumNames<E>::names.size() ? EnumNames<E>::names[index] : std::string_view{};
}

// The member whose name is exactly `name` (case-sensitive). Anything else, numeric text such as "2" included,
// yields member 0: a stored value is only ever written by EnumName, so other text is damage, not a number.
template <typename E>
constexpr E ParseEnum(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return static_cast<E>(0);
}
