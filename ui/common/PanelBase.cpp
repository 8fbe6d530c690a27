/*
 * Shows and hides panels through their object's active state and keeps a list of the open ones for
 * each world. Show and Hide do not touch the list themselves; OnEnable adds the panel, and
 * OnDisable and OnDestroy take it out.
 */
#include "ui/common/PanelBase.h"

#include <algorithm>
#include <map>

#include "platform/engine/GameObject.h"
#include "services/SoundMusicManager.h"

namespace Quavera::UI {

namespace {

// Open panels per world, oldest first. Panels live on the frame loop's thread only.
std::map<const Engine::World*, std::vector<PanelBase*>>& Registry() {
    static std::map<const Engine::World*, std::vector<PanelBase*>> registry;
    return registry;
}

}  // namespace

void PanelBase::Show() { gameObject().SetActive(true); }

void PanelBase::Hide() { gameObject().SetActive(false); }

bool PanelBase::isShowing() const { return gameObject().activeInHierarchy(); }

void PanelBase::SoundClick() { Services::SoundMusicManager::Cue(Services::SoundCue::ClickButton); }

void PanelBase::SoundClickExit() { Services::SoundMusicManager::Cue(Services::SoundCue::ClickButton); }

void PanelBase::SoundShowPopup() { Services::SoundMusicManager::Cue(Services::SoundCue::ShowPopup); }

// Looks up with find, so asking about a world without open panels adds no entry. The result is a
// copy, which lets a caller close panels while walking it.
std::vector<PanelBase*> PanelBase::OpenPanels(Engine::World& world) {
    auto& registry = Registry();
    auto it = registry.find(&world);
    return it == registry.end() ? std::vector<PanelBase*>{} : it->second;
}

void PanelBase::OnEnable() {
    auto& list = Registry()[&world()];
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void PanelBase::OnDisable() { Unlist(); }

void PanelBase::OnDestroy() { Unlist(); }

// May run twice for one panel, on disable and again on destroy; the second run finds nothing to
// remove. The world's entry goes with its last panel, so no pointer to that world is left as a
// key.
void PanelBase::Unlist() {
    auto& registry = Registry();
    auto it = registry.find(&world());
    if (it == registry.end()) return;
    std::erase(it->second, this);
    if (it->second.empty()) registry.erase(it);
}

}  // namespace Quavera::UI
