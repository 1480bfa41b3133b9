#pragma once
// The Atlantis pool window (2107): the pool window of a pool whose chests come from a limited
// supply. It adds a thirty-draw button, up to four featured-hero cards and the centre hero's
// family; it has no free draw, no ten-token draw and no count-downs, and it does not follow pool
// lists while open.
#include <array>
#include <cstdint>
#include <memory>

#include "config/tables/ConfHero.h"
#include "features/summon/Window_SummonInfo.h"

class Window_SummonAtlanInfo : public Window_SummonInfo {
public:
    static constexpr int Id = 2107;
    static constexpr int kFeatureCards = 4;

    void OnTen3Btn();
    void RefreshAtlanBtn();
    // The back key only closes this window: unlike the close button it does not reopen the pool list.
    void OnBack() override { DialogWindow::OnBack(); }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

    float troopAlphaRange() const override { return 1000.0f; }
    bool troopColourUpdate() const override { return false; }
    bool countsDown() const override { return false; }
    bool movesBelowNotch() const override { return false; }
    bool atlantisChest() const override { return true; }
    bool freeDraws() const override { return false; }
    void showFamily(const ConfHero* hero) override;
    int chestTipCount() const override { return serverData ? serverData->leftatlasboxs() : 0; }

private:
    void loadFeaturedPicture(int index, const ConfHero& hero);
    std::array<std::int32_t, kFeatureCards> featuredSn_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    MsgCallbackForVoid onAtlanButtons_{this, &Window_SummonAtlanInfo::RefreshAtlanBtn};
};
