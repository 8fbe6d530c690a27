/*
 * Checks that enum names keep their fixed spelling and parse back to the same member, while
 * numeric text and a lower-case first letter are not accepted as names.
 */
#include <gtest/gtest.h>

#include <string>

#include "profile/GameEnums.h"

namespace {

// E must count up from 0 without gaps, with names[i] naming value i. Text that ParseEnum does not
// know gives the member with value 0.
template <typename E>
void ExpectNamesRoundTrip() {
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const E member = static_cast<E>(i);
        EXPECT_EQ(ParseEnum<E>(EnumName(member)), member) << names[i];
        EXPECT_EQ(ParseEnum<E>(std::to_string(i)), static_cast<E>(0)) << "numeric text " << i;
        std::string lower(names[i]);
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        EXPECT_EQ(ParseEnum<E>(lower), static_cast<E>(0)) << lower;
    }
    EXPECT_EQ(EnumName(static_cast<E>(names.size())), "");
}

TEST(GameEnums, StoredNamesAreFixed) {
    EXPECT_EQ(EnumName(NameMode::DuetMode), "DuetMode");
    EXPECT_EQ(EnumName(TypePlay::Normal), "Normal");
    EXPECT_EQ(EnumName(NameScene::SceneGameplay), "SceneGameplay");
    EXPECT_EQ(EnumName(TypeGift::SongDuet), "SongDuet");
    EXPECT_EQ(static_cast<int>(TypeGift::SongDuet), 5);
    ExpectNamesRoundTrip<NameMode>();
    ExpectNamesRoundTrip<TypePlay>();
    ExpectNamesRoundTrip<NameScene>();
    ExpectNamesRoundTrip<TypeGift>();
}

}  // namespace
