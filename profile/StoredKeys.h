#pragma once
#include <span>
#include <string_view>

// One key of the profile that the game reads, with the store type its getter reads and the values the game
// takes from it. The getters (VariableSystem and the few components that read a key of their own) are the
// readers; this table is what a writer from outside, the command line's --set, checks a value against.
struct StoredKey {
    // How the name is matched:
    //   Exact     the name as it stands ("Audio Offset")
    //   Suffixed  the name and then the game suffix, "_Kub" unless "NameGame" holds another ("StoreCoin_Kub")
    //   PerMode   the name and then a mode, FreeMode, StoryMode or DuetMode ("IDSong_FreeMode")
    //   Prefix    the name and then a song's own words ("RatioRatingSong" + song + mode + difficulty)
    //   Ending    a song's or a skin's name and then this ("thunder-run_FreeMode_IsUnLock")
    enum class Form { Exact, Suffixed, PerMode, Prefix, Ending };
    // Int, Float, Text as the store's own types; Bool as the int 1 or 0.
    enum class Type { Int, Bool, Float, Text };

    std::string_view name;
    Form form = Form::Exact;
    Type type = Type::Int;
    double min = 0, max = 0;     // Int and Float: the values the game takes, both included
    std::string_view choices{};  // Text: the values it takes, separated by '|'; empty: any text
};

class StoredKeys {
public:
    static std::span<const StoredKey> All();
    // The entry that a stored key's full name answers to; nullptr for a key the game does not read.
    static const StoredKey* Find(std::string_view key);
};
