#pragma once
// The equipment rank-up (1842): the piece now (left) and after the rank-up at level 1 (right)
// with the gains of its class, the iron and items of the rank's cost row and the level the piece
// must reach first. The rank-up sends the request, or, when only iron is short, offers it for gems.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/rules/DiaoLuoZhushou.h"
#include "state/HeroWindowParams.h"
#include "ui/DialogWindow.h"

class ConfEquipUpgrade;
class EquipData;
class HeroData;

class Window_EquipAscended : public DialogWindow {
public:
    struct Param {
        std::shared_ptr<::EquipData> EquipData;
        std::shared_ptr<::HeroData> heroData;
        ::IsFromWhere isFromWhere = ::IsFromWhere::None;
    };
    static constexpr int Id = 1842;
    static constexpr std::int32_t ExchangeFuncType = 16;

    // Read by the rank-up reply: the costs shown (iron first) and the piece as the window opened.
    static std::vector<QingQiuJiChuShuJu> ReqBaseDatas;
    static std::shared_ptr<::EquipData> oldEquipData;

    bool IsFullScreen() override { return true; }
    void heroUpgradeRank();
    void closeUI();

    bool isCanUpgradeRank() const { return isCanUpgradeRank_; }
    const ConfEquipUpgrade* costRow() const { return confEquipDataUpgrade_; }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void initUI();
    void initSide(const char* side, const char* icon, int level, const std::array<std::int32_t, 6>& base,
                  const std::array<std::int32_t, 6>& affix, int rank);
    void initNew();
    void initCosts();
    void cSExchangeFunc();

    Param param_;
    std::int64_t haveTok_ = 0;
    const ConfEquipUpgrade* confEquipDataUpgrade_ = nullptr;
    bool isItemEnough_ = false, isCanUpgradeRank_ = false;
    engine::WeakRef<engine::SceneObject> glow_;
};
