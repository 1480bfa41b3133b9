#pragma once
// The hero windows on the packaged templates and the sample game, with the player's stores filled
// as the login fills them, every request recorded, and the windows they open registered as plain
// recording windows.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetManager.h"
#include "config/SampleGame.h"
#include "engine/AssetDatabase.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/heroes/Window_HeroAscendResultScript.h"
#include "features/heroes/Window_HeroAscendedScript.h"
#include "features/heroes/Window_HeroInfoScript.h"
#include "features/heroes/Window_HeroListScript.h"
#include "features/heroes/Window_Talent.h"
#include "loginroad/LoginRoad.h"
#include "net/Net.h"
#include "state/ApplicationModel.h"
#include "state/EquipData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/SCEquipHandler.h"
#include "state/SCHeroHandler.h"
#include "state/SCItemHandler.h"
#include "state/StateHooks.h"
#include "ui/DialogFixture.h"

namespace hero_fixture {
// Sample hero 10001: four stars of colour 1.
constexpr int kRed4 = 10001;
// A server record of a hero of config row `confId`.
inline msg::DHero D(int id, int confId, int level, int rank = 1, int exp = 0, int skill = 1) {
    msg::DHero d;
    d.set_id(id);
    d.set_confid(confId);
    d.set_level(level);
    d.set_rank(rank);
    d.set_exp(exp);
    d.set_skilllevel(skill);
    return d;
}
// The hero built from a record as the store builds it, outside the store.
inline std::shared_ptr<HeroData> Record(const msg::DHero& d) {
    auto hero = std::make_shared<HeroData>();
    EXPECT_TRUE(hero->InitData(d));
    return hero;
}
}  // namespace hero_fixture

// The sample game's assets as a development run reads them: the heroes' skeletal bodies and the
// effects the windows copy, loaded at once.
struct SampleAssets {
    SampleAssets() {
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        engine::AssetDatabase::Mount(std::string(GAME_TEST_SOURCE_DIR) + "/data/sample");
        ResourcesManager::instance().Init(LoadAssetMode::Editor, "", "", 30);
        AssetManager::Instance().Init();
    }
    ~SampleAssets() {
        AssetManager::Instance().ResetRun();
        ResourcesManager::ResetRun();
        engine::AssetDatabase::Unmount();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }
};

class HeroWindowTest : public DialogTest {
protected:
    static constexpr std::int64_t Now = 1'700'000'000'000;

    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }

    HeroWindowTest() {
        UITwoManager::RegistWindow<Window_HeroListScript>(1202, "Window_Hero/Window_HeroList", "Window_Hero/Window_HeroList",
                                                          false, false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_HeroInfoScript>(1204, "Window_Hero/Window_HeroInfo", "Window_Hero/Window_HeroInfo",
                                                          true, false, AlignType::Center, false, 10);
        UITwoManager::RegistWindow<Window_Talent>(2801, "Window_Talent/Window_Talent", "Window_Talent/Window_Talent", false,
                                                  false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_TalentReset>(2802, "Window_Talent/Window_TalentReset",
                                                       "Window_Talent/Window_TalentReset", true, true, AlignType::Center,
                                                       false, 2);
        for (int id : {1114, 1203, 1205, 1207, 1209, 1840, 2301}) Window(id, 2);
        StateHooks::IsGuide.Install([this] { return guide; });
        StateHooks::GuideNext.Install([this] { ++guideSteps; });
        DialogServices::GuideManagerAdd.Install([](int, engine::SceneObject*) {});
        DialogServices::GuideManagerRemove.Install([](int) {});
        DialogServices::NetSend.Install([this](const google::protobuf::Message& m, bool) { sent.push_back(m.GetTypeName()); });
        Functions::Net::SendWait.Add(onSend);
        // The hero figures' animations never finish loading here: the small images stay.
        HeroDisplayLoads::Load = [](const std::string&, AssetItemCallback) {};
        PlayerModel::Instance().MaxHeroBagNum = 40;
        PlayerModel::Instance().MaxEquipBagNum = 40;
        Login({});
    }
    ~HeroWindowTest() override {
        Functions::Net::SendWait.Remove(onSend);
        HeroDisplayLoads::Load = nullptr;
        StateHooks::IsGuide.Install(nullptr);
        StateHooks::GuideNext.Install(nullptr);
        DialogServices::GuideManagerAdd.Install(nullptr);
        DialogServices::GuideManagerRemove.Install(nullptr);
        DialogServices::NetSend.Install(nullptr);
        HeroModel::Instance().Qingchu();
        EquipModel::Instance().Qingchu();
        ItemModel::Instance().Qingchu();
        PlayerModel::Instance().Gem = 0;
        HeroListClassValues::isCkickSwallow = false;
    }

    // The stores as a login of a player of this size fills them.
    void Login(const loginroad::PlayerSize& size) {
        player = loginroad::BuildSamplePlayer(Now, size);
        ApplicationModel::Instance().SetSwitch(player.switches.switchs());
        SCEquipHandler().OnSCEquipInit(player.equipment);
        SCHeroHandler().OnSCHeroInit(player.heroes);
        SCItemHandler().OnSCItemInit(player.items);
    }
    // A hero of the store replaced by one built from `d` (the server's update).
    std::shared_ptr<HeroData> Store(const msg::DHero& d) {
        msg::SCHeroUpdate update;
        *update.add_mod() = d;
        SCHeroHandler().OnSCHeroUpdate(update);
        return HeroModel::Instance().KeyChaData(d.id());
    }
    // The ascend (1207) and its result (1208) on their packaged templates.
    static void RegistAscendWindows() {
        UITwoManager::UnRegistWindow(1207);
        UITwoManager::RegistWindow<Window_HeroAscendedScript>(1207, "Window_Hero/Window_HeroAscended",
                                                              "Window_Hero/Window_HeroAscended", true, true,
                                                              AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_HeroAscendResultScript>(1208, "Window_Hero/Window_HeroAscendResult",
                                                                  "Window_Hero/Window_HeroAscendResult", true, true,
                                                                  AlignType::Center, false, 1);
    }
    void OpenList(WindowParams::HeroList param = {}) { Open(1202, std::any(param)); }
    void OpenInfo(std::shared_ptr<HeroData> hero, OpenHeroInfoType mode) {
        WindowParams::HeroInfo info;
        info.HeroData = std::move(hero);
        info.OpenHeroInfoType = mode;
        Open(1204, std::any(std::move(info)));
        Frame();
    }
    Window_HeroListScript* List() { return dynamic_cast<Window_HeroListScript*>(UITwoManager::GetWindow(1202)); }
    Window_HeroInfoScript* Info() { return dynamic_cast<Window_HeroInfoScript*>(UITwoManager::GetWindow(1204)); }
    // Whether the element is shown on screen (it and every element above it).
    static bool OnScreen(int id, const std::string& path) {
        UIWindow* w = UITwoManager::GetWindow(id);
        engine::Transform* t = w && w->ViewRoot() ? w->ViewRoot()->transform().Find(path) : nullptr;
        return t && t->gameObject().activeInHierarchy();
    }
    template <class M>
    M LastSent() const {
        M m;
        if (!sentBytes.empty()) m.ParseFromString(sentBytes.back());
        return m;
    }

    loginroad::SamplePlayer player;
    bool guide = false;
    int guideSteps = 0;
    std::vector<std::string> sent;
    std::vector<std::string> sentBytes;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        sent.push_back(m.GetTypeName());
        sentBytes.push_back(m.SerializePartialAsString());
    }};
};
