#pragma once
// The PvP battle result window (1904): both players side by side with the winner marked, the
// player's trophy change and any change of trophy rank, the food and iron won as cells that appear
// one after another and count up, the re-battles left, Next and Rematch.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/flow/BattleWindowParams.h"
#include "engine/Component.h"
#include "ui/DialogWindow.h"

// One reward of the result: icon, amount counted up from 0, the resource's name, and a bar of the
// player's stock against its cap with a marker when the storage is full.
class TokenForPvpBattleResult : public engine::Copyable<TokenForPvpBattleResult> {
public:
    static constexpr const char* TemplateName = "Window_BattleResult/TokenForPvpBattleResult";
    static TokenForPvpBattleResult* GetTokenItem(engine::SceneObject* parent);

    void InitUI(const std::string& iconName, std::int32_t num, bool isShowEffect);
    // The kind the icon name says ("Exp", "Food", "Mineral", "Recruit"; empty for anything else).
    static std::string getTokenType(const std::string& iconName);
    void onHandleTips();
    // The count-up stops with the cell.
    void OnDestroy() override;

private:
    void setSlider(std::int64_t shown);
    void setGray();
    std::string name_;
    std::int32_t tokennum_ = 0;
};

class Window_PvpBattleResultScript : public DialogWindow {
public:
    using Param = WindowParams::PvpBattleResult;
    static constexpr int Id = 1904;
    static constexpr float kRevealStep = 0.3f;

    bool isScreenfFit() override { return true; }
    void OnBack() override { onNext(); }

    void onNext();
    void onRematch();
    const Param& param() const { return param_; }

    // The name's font size by its length in characters.
    static int SetPlayerFontSize(const std::string& name);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void fillPanel(engine::SceneObject* panel, bool own);
    void revealNext(std::size_t next, int run);
    void sendAnalytics();

    Param param_;
    struct TokReq {
        std::int32_t sn = 0;
        std::int32_t num = 0;
        std::string icon;
    };
    std::vector<TokReq> tokReqs_;
    int revealRun_ = 0;
};
