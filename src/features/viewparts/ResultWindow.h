#pragma once
// What the four result windows share (the hero level-up and ascend results, the troop and
// equipment level-up results), written once over two kinds: the record of the opening read as it
// opens, OK wired then and unwired as it closes, the full-screen look and the opening count that a
// figure loaded late checks. A hero result's back key is its OK and its close brings back the base
// music; a level-up result plays its sound as its data comes.
#include <cstdint>

#include "assets/loading/ResourcesManager.h"
#include "assets/media/SoundManager.h"
#include "features/viewparts/ViewElements.h"
#include "state/WindowParams.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"

struct HeroResultKind {
    using Param = WindowParams::HeroResult;
    static constexpr bool BackIsOk = true;
    static constexpr bool BaseMusicOnClose = true;
    static constexpr int DataSound = 0;
};

struct LevelUpResultKind {
    using Param = WindowParams::LevelUpResult;
    static constexpr bool BackIsOk = false;
    static constexpr bool BaseMusicOnClose = false;
    static constexpr int DataSound = 2010;
};

template <class Kind>
class ResultWindow : public DialogWindow {
public:
    using Param = typename Kind::Param;

    bool IsFullScreen() override { return true; }
    // OK: the window closes and the player goes where the result leads.
    virtual void closeUI() = 0;
    const Param& param() const { return param_; }

protected:
    static constexpr const char* kOk = "Rect_HeroInfo/GameButton_OK";

    void OnData() override {
        DialogWindow::OnData();
        if constexpr (Kind::DataSound != 0) GameButton::SoundManagerPlaySound(Kind::DataSound);
    }
    void OnOpen() override {
        DialogWindow::OnOpen();
        ++opening_;
        param_ = Param{};
        ReadParam(param_);
        OnClick(Bind<GameButton>(kOk), [this] { closeUI(); });
    }
    void OnClose() override {
        if constexpr (Kind::BaseMusicOnClose) {
            if (auto* sound = SoundManager::Instance(); sound && ResourcesManager::instance().IsInit()) sound->PlayMusic(hero_view::kBaseMusic);
        }
        if (auto* ok = Bind<GameButton>(kOk)) ok->onEnableClick().RemoveAllListeners();
        DialogWindow::OnClose();
    }
    void OnBack() override {
        if constexpr (Kind::BackIsOk) closeUI();
    }

    Param param_;
    std::uint64_t opening_ = 0;
};
