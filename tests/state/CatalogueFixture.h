#pragma once
#include "profile/VariableSystem.h"
#include "tests/state/AssetFolderFixture.h"

// An asset folder of our own with six songs, a free-mode catalogue and a story catalogue, and a fresh
// profile. Free mode opens tutorial and omega; alpha costs 100 coins, beta 2 videos, gamma 250 coins or
// 4 videos, delta 500 coins. Weeks: 0 (tutorial, omega: all open), 1 (alpha, beta, tutorial), 2 a Mod week
// (gamma, alpha), 3 (beta, delta).
class CatalogueFixture : public AssetFolderFixture {
protected:
    static constexpr const char* kSongs = R"({"listSongConfig": [
        {"nameSong": "tutorial", "idSong": 0}, {"nameSong": "alpha", "idSong": 1},
        {"nameSong": "beta", "idSong": 2}, {"nameSong": "gamma", "idSong": 3},
        {"nameSong": "delta", "idSong": 4}, {"nameSong": "omega", "idSong": 5}]})";
    static constexpr const char* kFreeMode = R"({
        "songConfigGeneral": [{"nameTab": "hot"}, {"nameTab": "classic"}, {"nameTab": "rock"}],
        "listSongOpenBegin": ["tutorial", "omega"],
        "listSongConfig": [
          {"nameSong": "tutorial", "nameBoss": "DjVolt", "tabs": ["classic"]},
          {"nameSong": "alpha", "nameBoss": "NanaThunder", "costSong": 100, "tabs": ["hot", "classic"]},
          {"nameSong": "beta", "nameBoss": "AdmiralBellow", "costSongAds": 2, "tabs": ["rock"]},
          {"nameSong": "gamma", "nameBoss": "MimiNocturne", "costSong": 250, "costSongAds": 4, "tabs": ["rock", "hot"]},
          {"nameSong": "delta", "nameBoss": "Flicker", "costSong": 500, "tabs": ["rock"]},
          {"nameSong": "omega", "nameBoss": "RicoVelour", "tabs": ["classic"]}
        ]})";
    static constexpr const char* kStoryMode = R"({"listSongConfig": [
        {"idWeek": 0, "typeSong": "Normal", "listNameBoss": ["DjVolt", "RicoVelour"],
         "listSongStoryMode": [{"nameSong": "tutorial"}, {"nameSong": "omega"}]},
        {"idWeek": 1, "typeSong": "Normal", "listNameBoss": ["NanaThunder", "AdmiralBellow", "DjVolt"],
         "listSongStoryMode": [{"nameSong": "alpha"}, {"nameSong": "beta"}, {"nameSong": "tutorial"}]},
        {"idWeek": 2, "typeSong": "Mod", "listNameBoss": ["MimiNocturne", "MimiNocturne"],
         "listSongStoryMode": [{"nameSong": "gamma"}, {"nameSong": "alpha"}]},
        {"idWeek": 3, "typeSong": "Normal", "listNameBoss": ["AdmiralBellow", "Flicker"],
         "listSongStoryMode": [{"nameSong": "beta"}, {"nameSong": "delta"}]}]})";

    void SetUp() override {
        AssetFolderFixture::SetUp();
        Write("data/songs.json", kSongs);
        Write("data/freemode.json", kFreeMode);
        Write("data/storymode.json", kStoryMode);
        UseAssets(folder());
    }
    void TearDown() override {
        VariableSystem::SetStoryWeeksProvider({});
        AssetFolderFixture::TearDown();
    }
};
