#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

class PanelQuest;

// One daily quest's row: its description and progress, and one button: "go", its coins, or done.
class ElementQuest : public Engine::Component {
public:
    enum class Face { Go, Collect, Completed };

    int idQuest = 0;
    Engine::Handle<PanelQuest> panelQuest;
    Engine::Handle<Engine::Text> txtQuest, txtProgress, txtCoin, txtGo, txtComplete;
    Engine::Handle<Engine::Button> btnGet;
    Engine::Handle<Engine::GameObject> imgCheck, objCoin;
    Engine::Handle<Engine::RectTransform> imgCoin;

    Face FaceNow() const;  // collected, else finished, else still to do
    void Init(int id, PanelQuest& panel);
    void LocalizeQuest();
    void CheckQuestState();
    // Still to do: goes where the quest is done. Finished: pays its coins once (the collected flag and
    // the balance in one durable step), then the coins fly. Collected: nothing.
    void OnClickGet();
    void Go();
};

// One gift box over the quest bar: locked below its count (a tap opens its info bubble), ready, collected.
class ElementQuestSpecial : public Engine::Component {
public:
    int id = 0;
    std::function<void()> callback;  // closes every bubble
    Engine::Handle<Engine::Button> btnGet;
    Engine::Handle<Engine::Text> txtQuestFinishRequired, txtInfo;
    Engine::Handle<Engine::GameObject> imgInfo, imgCheck;
    Engine::Handle<Engine::Image> imgGift, imgReward;

    void Config(int id, std::function<void()> callback);
    void ActiveImgInfo(bool isActive);
    // Ready: collected, then a song gift while a song is still locked (checked now), else its coins
    // (not counted as earned).
    void OnClickGet();
};

// The daily quests as rows, finished ones first and collected ones last, under the gift boxes on a bar
// filled by the finished share of the daily quests.
class PanelQuest : public PanelBase {
public:
    static PanelQuest& Create(Engine::RectTransform& canvasRoot);

    Engine::Handle<Engine::RectTransform> parent;  // the rows' container
    std::vector<Engine::Handle<ElementQuest>> listElementQuest;
    std::vector<Engine::Handle<ElementQuestSpecial>> listElementQuestSpecial;
    Engine::Handle<Engine::Image> imgSldQuestSpecial;
    Engine::Handle<Engine::Text> txtFinished;
    Engine::Handle<Engine::Button> btnExit;

    static float BarFill();  // finished / daily quests; 0 with none

    void Show() override;
    void Refresh();  // every row's state and text, their order, the boxes and the bar
    void ConfigQuestSpecial();
    void CallbackQuestSpecialInfo();
    void OnClickBackHome();
};

}  // namespace Quavera::UI::HomeUI
