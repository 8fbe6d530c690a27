#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Handle.h"
#include "platform/ui/PointerHandler.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class InputField;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

// The developer panel, behind the home screen's hidden gesture (UIHomeManager::OnClickCoinHack): coins,
// hearts, the next day, the quests, a full reset, the developer flags as toggles (a button is grey while
// its flag is on) and the duet's four tuning numbers. The flags are read by the game every frame or at
// the next song; dragging the panel moves its card.
class PanelHack : public PanelBase, public Engine::PointerHandler {
public:
    static constexpr int kCoins = 20000;
    static constexpr int kHearts = 5;
    static constexpr float kOnGrey = 138.0f / 255.0f;

    static PanelHack& Create(Engine::RectTransform& canvasRoot);  // hidden, over the whole screen

    Engine::Handle<Engine::RectTransform> objChild;  // the card the drag moves
    Engine::Handle<Engine::Button> btnShowBtnWin, btnAutoPlay, btnNoDie, btnWriteData, btnHackSongLuckyWheel,
        btnMediation, btnInfiniteTime, btnHideUI;
    Engine::Handle<Engine::InputField> inputTimerDuet, inputOffsetMoveDuet, inputOffsetMoveFlatDuet,
        inputOffsetChangeScaleDuet;
    Engine::Handle<Engine::Text> txtOffsets;

    // A decimal number in the one invariant form ("0.16", "-2", "1e-3"; surrounding spaces allowed):
    // nullopt for "", "abc", "1.5x", "0,5", infinities and NaN.
    static std::optional<float> ParseDecimal(std::string_view text);
    static std::string FormatDecimal(float value);  // the shortest text that reads back the same

    void Show() override;  // every toggle's tint and every field's text from the stored values
    void OnClickAddCoin();
    void OnClickAddHeart();
    void OnClickNextDay();
    void OnClickQuests(bool isFinish);
    void OnClickResetAll();
    void OnClickShowOffsets();
    // A number field's edit ended: stored when it reads, else a warning and the stored value back.
    void OnEndEditNumber(std::string_view key, const std::string& text);
    void OnClickBack();

    bool TakesPress() const override { return false; }
    bool TakesDrag() const override { return true; }
    void OnDrag(const Engine::PointerEventData& e) override;

    void Awake() override;

private:
    void Refresh();
    static void NextDay();
};

}  // namespace Quavera::UI::HomeUI
