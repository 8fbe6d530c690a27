#pragma once

// The build index of each scene: app/Scenes.cpp registers every scene under its own, and
// World::LoadScene(int) and Scene::buildIndex() speak in these.
namespace Quavera::SceneIndex {

inline constexpr int kBegin = 0;
inline constexpr int kHome = 1;
inline constexpr int kGameplay = 2;
inline constexpr int kDuet = 3;  // the duet mode's stage

}  // namespace Quavera::SceneIndex
