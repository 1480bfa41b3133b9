#pragma once
// The equipment windows on the packaged templates and the sample game, with the player's pieces,
// heroes and items as the login fills them, the saved teams, iron and its price curve, every
// request recorded with its bytes, and the neighbours' dialogs as plain recording windows.
#include <gtest/gtest.h>

#include "../heroes/HeroWindowFixture.h"

#include "config/NamedRows.h"
#include "config/rules/DiamondPrice.h"
#include "config/tables/ConfEquipUpLevel.h"
#include "config/rules/DiaoLuoZhushou.h"
#include "config/tables/ConfIronPrice.h"
#include "features/viewparts/EquipmentItem.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "features/equipment/Window_EquipAnimationScriptRank.h"
#include "features/equipment/Window_EquipAscendResult.h"
#include "features/equipment/Window_EquipAscended.h"
#include "features/equipment/Window_EquipInfo.h"
#include "features/equipment/Window_EquipLevelUp.h"
#include "features/equipment/Window_EquipLevelUpResultScript.h"
#include "state/EditTeamNewModel.h"
#include "ui/TipManager.h"

class EquipWindowTest : public HeroWindowTest {
protected:
    // The crit gloves of the sample (star 2, ranks capped 10|20|30) and its crit affix.
    static constexpr int kGloves = 40203, kCritAffix = 603;

    EquipWindowTest() {
        // A root of its own for the delayed calls (the rank-up animation's close): the last test's went with its scene.
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        for (int id : {1840, 1841, 1842, 1844, 1845, 3104}) UITwoManager::UnRegistWindow(id);
        reg<Window_EquipInfo>(1840, "Window_Equip/Window_EquipInfo", false, 11);
        reg<Window_EquipLevelUp>(1841, "Window_Equip/Window_EquipLevelUp", true, 1);
        reg<Window_EquipAscended>(1842, "Window_Equip/Window_EquipAscended", true, 1);
        reg<Window_EquipAnimationScriptRank>(1844, "Window_Equip/Window_EquipAnimationScriptRank", true, 1);
        reg<Window_EquipLevelUpResultScript>(1845, "Window_Equip/Window_EquipLevelUpResult", true, 1);
        reg<Window_EquipAscendResult>(3104, "Window_Equip/Window_EquipAscendResult", true, 1);
        for (int id : {1127, 1514}) Window(id, 2);
        Keys({{"UI_Window_HeroLevelUp_12", "+{0}"},
              {"UI_Window_HeroLevelUp_13", "MAX"},
              {"UI_Window_EditTeamScript_15", "Lv. {0}"},
              {"UI_Window_EditTeamScript_16", "+{0}%"},
              {"raid_battle_report_desc_002", "+{0}"},
              {"UI_Window_HeroAscension_02", "Lv.{0}"}});
        EditTeamNewModel::Instance().SwitchAccount();
        EditTeamNewModel::Instance().SCTeamUpdate(player.teams.teams());
        PlayerModel& p = PlayerModel::Instance();
        p.Mineral = 100000;
        p.TableIron = DiamondPrice::InitDiamondPairs<ConfIronPrice>();
        DialogServices::NetSend.Install([this](const google::protobuf::Message& m, bool) {
            sent.push_back(m.GetTypeName());
            sentBytes.push_back(m.SerializePartialAsString());
        });
        DiaoLuoZhushou::HaveNum().Install([this](std::int32_t iconType, std::int32_t id) -> std::int32_t {
            if (iconType == QingQiuJiChuShuJu::Item) return held[id];
            return iconType == QingQiuJiChuShuJu::Token && id == 3 ? static_cast<std::int32_t>(PlayerModel::Instance().Mineral) : 0;
        });
        TipManager::Instance().HideAllTips();
    }
    ~EquipWindowTest() override {
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        DiaoLuoZhushou::HaveNum().Install(nullptr);
        EditTeamNewModel::Instance().SwitchAccount();
        Window_EquipLevelUp::ReturnEquipDatas.clear();
        Window_EquipLevelUp::IsMax = false;
        Window_EquipLevelUp::oldEquipData.reset();
        Window_EquipAscended::ReqBaseDatas.clear();
        Window_EquipAscended::oldEquipData.reset();
        HeroListClassValues::isFromWhere = IsFromWhere::None;
        HeroListClassValues::heroData.reset();
        PlayerModel::Instance().Mineral = 0;
        PlayerModel::Instance().TableIron.clear();
    }

    template <class W>
    void reg(int id, const char* view, bool modal, int level) {
        UITwoManager::RegistWindow<W>(id, view, view, modal, true, AlignType::Center, false, level);
    }

    // A piece of the store replaced by, or added as, one built from these values (the server's update).
    static std::shared_ptr<EquipData> Piece(int id, int config, int level, int rank, int exp = 0, int affix = 0,
                                            float basePro = 0.0f, float affixPro = 0.0f) {
        msg::DEquipInfo d;
        d.set_id(id);
        d.set_configid(config);
        d.set_level(level);
        d.set_exp(exp);
        d.set_rank(rank);
        d.set_affix(affix);
        d.set_basepro(basePro);
        d.set_affixpro(affixPro);
        d.set_suitepro(0);
        d.set_islock(false);
        d.set_isnew(false);
        msg::SCEquipUpdate update;
        *(EquipModel::Instance().KeyChaData(id) ? update.add_mod() : update.add_add()) = d;
        SCEquipHandler().OnSCEquipUpdate(update);
        return EquipModel::Instance().KeyChaData(id);
    }
    template <class W>
    static W* Opened(int id) {
        return dynamic_cast<W*>(UITwoManager::GetWindow(id));
    }
    // Whether the window is open once what was asked of the navigator has loaded and shown.
    bool IsOpen(int id) {
        CompleteLoads();
        Frame(0.02);
        CompleteLoads();
        UIWindow* w = UITwoManager::GetWindow(id);
        return w && w->IsOpen;
    }
    // The sample's level rows as named rows, to load back after a test has loaded its own.
    static std::vector<table_fixture::NamedRow> SampleLevelRows() {
        std::vector<table_fixture::NamedRow> rows;
        for (const auto& r : ConfEquipUpLevel::array)
            rows.push_back({{"sn", std::to_string(r->sn)},
                            {"star", std::to_string(r->star)},
                            {"title", std::to_string(r->title)},
                            {"level", std::to_string(r->level)},
                            {"upgradeExp", std::to_string(r->upgradeExp)},
                            {"equipIron", std::to_string(r->equipIron)},
                            {"supplyExp", std::to_string(r->supplyExp)}});
        return rows;
    }
    int Sent(const std::string& type) const { return static_cast<int>(std::count(sent.begin(), sent.end(), type)); }
    template <class M>
    M LastOf(const std::string& type) const {
        M m;
        for (std::size_t i = sent.size(); i-- > 0;)
            if (sent[i] == type && i < sentBytes.size()) {
                m.ParseFromString(sentBytes[i]);
                break;
            }
        return m;
    }

    std::map<int, int> held;  // the bag's items by sn, as the cost boxes read them
};
