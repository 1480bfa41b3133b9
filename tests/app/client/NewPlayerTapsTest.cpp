// Where a new player tapped and met nothing, or a screen with no way on: each tap here is a person's
// at a window of SDL's dummy driver, through the client's own event system.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "config/tables/ConfHero.h"
#include "features/viewparts/RewardView.h"
#include "state/HeroData.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/heroes/Window_HeroInfoScript.h"
#include "state/HeroWindowParams.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/flow/BattleWindowParams.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "app/client/ClientBattle.h"
#include "config/tables/ConfAllianceBossPos.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "features/home/scene/HomeGrid.h"
#include "features/hud/Windows_MainUIScript.h"
#include "features/home/windows/Window_ConstrustListScript.h"
#include "features/home/windows/Window_SpeedCardTwiceTokenConfirmScript.h"
#include "features/gifts/GiftModel.h"
#include "features/viewparts/BoxRewardScript.h"
#include "features/social/profile/NameField.h"
#include "features/social/profile/Window_SetHeadScript.h"
#include "features/social/profile/Window_SetNameScript.h"
#include "config/tables/ConfHeadPhoto.h"
#include "features/social/rank/RankModel.h"
#include "config/tables/ConfSummonGroups.h"
#include "features/summon/SummonModel.h"
#include "features/summon/Window_SummonAtlanInfo.h"
#include "features/summon/Window_SummonInfo.h"
#include "features/worldmap/campaign/Window_OutOfPveEnergyScript.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfBoxTask.h"
#include "protocol/schema/mission.pb.h"
#include "state/ItemData.h"
#include "features/social/mail/Window_FriendReward.h"
#include "foundation/LogCapture.h"
#include "loginroad/GiftRoad.h"
#include "loginroad/LoginRoad.h"
#include "net/Net.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/UIWindow.h"
#include "ui/Window_DriftMessageScript.h"

namespace {

using namespace window_person;

// Frames until `done` holds, at most ten seconds' worth.
template <typename Done>
bool Until(Person& person, const Done& done) {
    for (int i = 0; i < 600 && !done(); ++i) person.Frames(1);
    return done();
}

// A tap at a point of what the player sees (its middle unless said), which must be what takes it.
void Tap(Person& person, engine::SceneObject& target, int frames = 30, engine::Vector2 where = {0.5f, 0.5f}) {
    const engine::Vector2 at = PointOf(target, where);
    engine::SceneObject* top = TopmostAt(at);
    EXPECT_TRUE(IsUnder(top, target)) << "a tap on " << PathOf(&target) << " lands on " << PathOf(top);
    person.Click(at);
    person.Frames(frames);
}


std::string ErrorTip() {
    engine::SceneObject* tip = TipManager::GetElement(TipElement::DriftMessage);
    auto* script = tip ? tip->GetComponent<Window_DriftMessageScript>() : nullptr;
    return script && tip->activeInHierarchy() ? script->Context : std::string();
}

// The shown label of a tip with exactly this text.
engine::Text* TipText(int tip, std::string_view text) {
    engine::Text* found = nullptr;
    const std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& o) {
        if (found || !o.activeInHierarchy()) return;
        if (auto* t = o.GetComponent<engine::Text>(); t && t->text() == text) found = t;
        for (int i = 0; i < o.childCount(); ++i) visit(*o.GetChild(i));
    };
    if (engine::SceneObject* root = TipManager::GetElement(tip)) visit(*root);
    return found;
}

// The colour drawn under the middle of a label: the last shown image before it in draw order, under
// the same root, that covers the point.
std::optional<engine::Color> UnderLabel(const engine::Text& label) {
    const engine::SceneObject* root = &label.gameObject();
    while (root->parent()) root = root->parent();
    const engine::Vector2 at = PointOf(label.gameObject(), {0.5f, 0.5f});
    std::optional<engine::Color> under;
    bool reached = false;
    const std::function<void(const engine::SceneObject&)> visit = [&](const engine::SceneObject& o) {
        if (reached || !o.activeInHierarchy()) return;
        if (&o == &label.gameObject()) {
            reached = true;
            return;
        }
        if (const auto* image = o.GetComponent<engine::Image>(); image && image->enabled() && image->color().a > 0.5f) {
            const engine::Vector2 lo = PointOf(o, {0, 0}), hi = PointOf(o, {1, 1});
            if (at.x >= lo.x && at.x <= hi.x && at.y >= lo.y && at.y <= hi.y) under = image->color();
        }
        for (int i = 0; i < o.childCount(); ++i) visit(*o.GetChild(i));
    };
    visit(*root);
    return under;
}

// A label a person can read: its colour stands out from what is drawn under it.
void ExpectReadable(const engine::Text& label) {
    const std::optional<engine::Color> under = UnderLabel(label);
    ASSERT_TRUE(under) << PathOf(&label.gameObject());
    const engine::Color c = label.color();
    const float contrast = std::max({std::fabs(c.r - under->r), std::fabs(c.g - under->g), std::fabs(c.b - under->b)});
    EXPECT_GT(contrast, 0.4f) << "\"" << label.text() << "\" at " << PathOf(&label.gameObject()) << " on its background";
}

// QUESTS opens the quest map with the main interface's way back, and both the back key and TOWN
// lead home again; no fade is left over the screen. The RACE badge along the button's top edge is
// part of the same button.
TEST_F(AssembledClient, AtTheWindowQuestsOpensTheQuestMapAndTheBackKeyAndTownLeadHome) {
    LogCapture log;
    AtHome(*loop, *clock, [](Person& person) {
        const auto toQuests = [&](engine::Vector2 where) {
            engine::SceneObject* quests = FindActive("GameButton_Quests");
            ASSERT_NE(quests, nullptr);
            if (engine::SceneObject* race = FindActive(*quests, "Rect_MonthRace")) {
                EXPECT_TRUE(IsUnder(TopmostAt(PointOf(*race, {0.5f, 0.9f})), *quests)) << "the RACE badge passes its tap on";
            }
            Tap(person, *quests, 90, where);
            ASSERT_TRUE(Until(person, [] { return UIOneManager::CurrentScreen() == ScreenType::SCREEN_QUEST; }));
            ASSERT_TRUE(Until(person, [] { return BlackTransitionsManager::Instance().State() == TransitionsState::None; }))
                << "the fade of the switch lifts";
            EXPECT_NE(FindActive("Rect_MapRoot"), nullptr) << "the map shows";
        };
        const auto home = [] { return UIOneManager::CurrentScreen() == ScreenType::HOME_SCREEN; };
        toQuests({0.5f, 0.9f});
        person.Key(SDLK_ESCAPE);
        EXPECT_TRUE(Until(person, home)) << "the back key leads home";
        person.Frames(60);
        toQuests({0.5f, 0.5f});
        engine::SceneObject* town = nullptr;
        ASSERT_TRUE(Until(person, [&] { return (town = FindActive("GameButton_Town")); })) << "TOWN shows on the quest map";
        Tap(person, *town, 90);
        EXPECT_TRUE(Until(person, home)) << "TOWN leads home";
    });
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("重复显示黑屏"), std::string::npos) << e.message;
}

// Before its level QUESTS is greyed and its press says why: the level it opens at.
TEST_F(AssembledClient, AtTheWindowALockedQuestsSaysWhenItOpens) {
    AtHome(*loop, *clock, [](Person& person) {
        PlayerModel& player = PlayerModel::Instance();
        const std::int32_t level = player.Level;
        player.Level = 1;
        auto* hud = dynamic_cast<Windows_MainUIScript*>(UIFaceManager::GetUIElement(UIFaceType::MAINMENU));
        ASSERT_NE(hud, nullptr);
        hud->CheckFunctionBtnOpen();
        engine::SceneObject* quests = FindActive("GameButton_Quests");
        ASSERT_NE(quests, nullptr);
        Tap(person, *quests, 30);
        constexpr int kFunctionTip = 1130;
        EXPECT_TRUE(Until(person, [] { return UITwoManager::IsActive(kFunctionTip); })) << "a locked QUESTS tells nothing";
        EXPECT_NE(UIOneManager::CurrentScreen(), ScreenType::SCREEN_QUEST);
        player.Level = level;
        hud->CheckFunctionBtnOpen();
        UITwoManager::HideAllWindow();
    });
}

// The speed-up confirm takes a tap at its button's middle, where the card and its count lie.
TEST_F(AssembledClient, AtTheWindowTheSpeedUpConfirmAnswersAtItsCentre) {
    AtHome(*loop, *clock, [](Person& person) {
        int used = 0;
        Window_SpeedCardTwiceTokenConfirmScript::Param param;
        param.action_Confirm = [&used](ConfItem::RowPtr) { ++used; };
        param.needCardNum = 2;
        param.infoShow = 1;
        param.useTime = 300;
        param.isShowDefault = "speed_card_01";
        UITwoManager::ShowWindow(Window_SpeedCardTwiceTokenConfirmScript::Id, param);
        engine::SceneObject* confirm = nullptr;
        ASSERT_TRUE(Until(person, [&] {
            engine::SceneObject* root = WindowRoot(Window_SpeedCardTwiceTokenConfirmScript::Id);
            return root && UITwoManager::IsActive(Window_SpeedCardTwiceTokenConfirmScript::Id) &&
                   (confirm = FindActive(*root, "GameButton_Confirm"));
        }));
        person.Frames(30);
        // Its registry row makes it modal: the shade under it takes a tap meant for the HUD.
        engine::SceneObject* map = FindActive("GameButton_Map");
        ASSERT_NE(map, nullptr);
        engine::SceneObject* behind = TopmostAt(PointOf(*map, {0.5f, 0.5f}));
        EXPECT_FALSE(IsUnder(behind, *map)) << "MAP takes a tap under the confirm";
        Tap(person, *confirm, 30);
        EXPECT_EQ(used, 1);
        EXPECT_FALSE(UITwoManager::IsOpen(Window_SpeedCardTwiceTokenConfirmScript::Id));
    });
}

// The service building, which the desktop host cannot serve, says so; the HUD's energy shows a tip a
// person can read.
TEST_F(AssembledClient, AtTheWindowTheServiceBuildingAndTheEnergyAnswer) {
    AtHome(*loop, *clock, [](Person& person) {
        engine::SceneObject* service = FindActive("ServiceBuilding");
        ASSERT_NE(service, nullptr);
        person.Click(PointOf(*service, {0.5f, 0.5f}));
        EXPECT_TRUE(Until(person, [] { return !ErrorTip().empty(); })) << "a tap on the service building tells something";
        EXPECT_EQ(ErrorTip(), Lang("Function_close_text_tips"));

        // The bar of a mission box answers as the box does.
        engine::SceneObject* box = FindActive("Rect_Box1");
        ASSERT_NE(box, nullptr);
        engine::SceneObject* bar = FindActive(*box, "Slider_Box");
        ASSERT_NE(bar, nullptr);
        Tap(person, *bar);
        EXPECT_TRUE(Until(person, [] {
            for (int tip : {TipElement::SummonTips, TipElement::MissionBoxTips})
                if (engine::SceneObject* shown = TipManager::GetElement(tip); shown && shown->activeInHierarchy()) return true;
            return UITwoManager::CurrentWindow() >= 0;
        })) << "a tap on the box's bar shows what the box holds";
        // A tap anywhere closes the tip: here on the box's panel, which holds nothing to tap.
        person.Click(PointOf(*box, {0.97f, 0.9f}));
        person.Frames(10);
        UITwoManager::HideAllWindow();

        engine::SceneObject* energy = FindActive("Rect_PveEnergy");
        ASSERT_NE(energy, nullptr);
        Tap(person, *energy);
        engine::Text* title = nullptr;
        ASSERT_TRUE(Until(person, [&] { return (title = TipText(TipElement::CommonTips, Lang("ui_tips_title_WorldEnergy"))); }));
        ExpectReadable(*title);
        if (engine::Text* content = TipText(TipElement::CommonTips, Lang("ui_tips_content_WorldEnergy"))) ExpectReadable(*content);
        else ADD_FAILURE() << "the energy tip shows its content";
    });
}

// Each of the HUD's mission boxes answers a tap on its box and on its bar: a tip of what it holds or
// of its skip, or the claim of a reached target.
TEST_F(AssembledClient, AtTheWindowEveryMissionBoxAnswersAtItsBoxAndItsBar) {
    AtHome(*loop, *clock, [](Person& person) {
        int sent = 0;
        Functions::Net::HoldBack = [&sent](Utils::msg_base&) { ++sent; };
        const auto answered = [&sent] {
            for (int tip : {TipElement::SummonTips, TipElement::MissionBoxTips})
                if (engine::SceneObject* shown = TipManager::GetElement(tip); shown && shown->activeInHierarchy()) return true;
            return sent > 0 || UITwoManager::CurrentWindow() >= 0;
        };
        int boxes = 0;
        for (const char* name : {"Rect_Box1", "Rect_Box2", "Rect_Box3"}) {
            engine::SceneObject* box = FindActive(name);
            if (!box) continue;
            ++boxes;
            for (const char* part : {"BoxClick", "Slider_Box"}) {
                engine::SceneObject* control = FindActive(*box, part);
                ASSERT_NE(control, nullptr) << name << "/" << part;
                sent = 0;
                Tap(person, *control, 2);
                EXPECT_TRUE(Until(person, answered)) << "a tap on " << name << "/" << part << " tells nothing";
                person.Frames(15);
                // The boxes stand at the screen's left edge: a tip hung from one is read whole.
                for (int tip : {TipElement::SummonTips, TipElement::MissionBoxTips}) {
                    engine::SceneObject* shown = TipManager::GetElement(tip);
                    if (!shown || !shown->activeInHierarchy()) continue;
                    const engine::Vector2 lo = PointOf(*shown, {0, 0}), hi = PointOf(*shown, {1, 1});
                    EXPECT_GE(lo.x, -0.5f) << name << "/" << part << ": the tip starts left of the screen";
                    EXPECT_LE(hi.x, engine::Screen::width() + 0.5f) << name << "/" << part;
                    if (engine::SceneObject* title = FindActive(*shown, "Text_Name")) {
                        EXPECT_GE(PointOf(*title, {1, 1}).x - PointOf(*title, {0, 0}).x, 300.0f)
                            << name << "/" << part << ": the tip's title has no room for its words";
                    }
                }
                TipManager::HideAllTips();
                if (engine::SceneObject* back = TipManager::TipBack()) back->SetActive(false);
                UITwoManager::HideAllWindow();
                person.Frames(10);
            }
        }
        Functions::Net::HoldBack = nullptr;
        EXPECT_EQ(boxes, 3) << "the sample player holds a mission in each box";
    });
}

// A box whose bar is full takes a tap on its icon, lit as it then is, and claims: the claim reaches
// the server, which starts the box again from nothing.
TEST_F(AssembledClient, AtTheWindowAFullMissionBoxClaimsAtItsIcon) {
    AtHome(*loop, *clock, [](Person& person) {
        engine::SceneObject* box = FindActive("Rect_Box1");
        ASSERT_NE(box, nullptr);
        engine::SceneObject* icon = FindActive(*box, "BoxClick");
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(FindActive(*box, "box_effect_reward_light"), nullptr) << "the full box is lit";
        int claims = 0;
        Functions::Net::HoldBack = [&claims](Utils::msg_base& m) {
            if (dynamic_cast<msg::CSBoxMissionComplete*>(&m)) ++claims;
        };
        Tap(person, *icon, 2);
        Functions::Net::HoldBack = nullptr;
        EXPECT_EQ(claims, 1) << "a tap on the full box's icon claims it";
    }, [](loopserver::LoopServer&, loginroad::SamplePlayer& player) {
        for (msg::DBoxMission& mission : *player.missions.mutable_missions()) {
            const auto& row = ConfBoxTask::Get(mission.missionsn());
            if (mission.type() == 1 && row) mission.set_progress(row->targetNum);
        }
    });
}

// The daily missions' chests answer their first tap: the 40-point chest, reached, is claimed and
// shows its reward; the 80-point one, not reached, shows what it holds.
TEST_F(AssembledClient, AtTheWindowTheDailyChestsAnswerTheirFirstTap) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kMissions = 1128, kChestReward = 2105;
        EXPECT_TRUE(road.ClaimsTheFirstDailyChest()) << "the first tap on the reached 40-point chest claims it";
        UITwoManager::HideWindow(kChestReward);
        person.Frames(30);
        ASSERT_EQ(TextOf(kMissions, "Active/Progress/Box3But/Image/Text"), "80");
        ASSERT_TRUE(road.Tap(kMissions, "Active/Progress/Box3But", 30));
        EXPECT_NE(AtPath(WindowRoot(kMissions), "DailyTaskTips"), nullptr) << "the first tap on a chest not reached shows its tip";
    });
}

// The talent tree opened from a hero's page closes back to that hero's page, with the hero list
// under it as before; the page's X then leads to the list.
TEST_F(AssembledClient, AtTheWindowTheTalentTreeClosesBackToItsHerosPage) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kHeroList = 1202, kHeroInfo = 1204, kTalent = 2801;
        constexpr std::int32_t kHero = 1009;  // the sample's hero of rank 2, whose talents are open
        const auto pageHero = [] {
            auto* page = dynamic_cast<Window_HeroInfoScript*>(UITwoManager::GetWindow(kHeroInfo));
            return UITwoManager::IsActive(kHeroInfo) && page && page->heroData() ? page->heroData()->ID : -1;
        };
        ASSERT_TRUE(road.Tap(0, "GameButton_Heros", 60));
        ASSERT_TRUE(road.Opens(kHeroList));
        engine::SceneObject* row = road.InViewFound([] () -> engine::SceneObject* {
            engine::SceneObject* root = WindowRoot(kHeroList);
            HeroItem_New* item = root ? FindShown<HeroItem_New>(*root, [](const HeroItem_New& r) { return r.heroData() && r.heroData()->ID == kHero; }) : nullptr;
            return item ? &item->gameObject() : nullptr;
        }, FindActive(*WindowRoot(kHeroList), "scrollViewLoop_HeroLoopList"));
        ASSERT_NE(row, nullptr);
        road.Tap(*row, 60);
        ASSERT_TRUE(road.Opens(kHeroInfo));
        ASSERT_TRUE(road.Tap(kHeroInfo, "Rect_TalentAndSkillBtnGroup/Talent", 30));
        ASSERT_TRUE(road.Tap(kHeroInfo, "GameButton_Talent", 60));
        ASSERT_TRUE(road.Opens(kTalent));
        ASSERT_TRUE(road.Tap(kTalent, "Rect_Top/gameButton_Close", 60));
        EXPECT_TRUE(road.Until([&] { return pageHero() == kHero; }, "the hero's page after the tree"));
        EXPECT_TRUE(UITwoManager::IsActive(kHeroList)) << "with the list under it";
        ASSERT_TRUE(road.Tap(kHeroInfo, "Rect_SetActive2/GameButton_Close", 60));
        EXPECT_TRUE(road.Until([] { return !UITwoManager::IsActive(kHeroInfo) && UITwoManager::IsActive(kHeroList); }, "the list"));
    });
}

// The avatar's Get more leads to the avatar shop, whose X closes it, back to the picker with the
// head photo picked before still picked; a notice box (what a closed feature shows) closes at its
// one button and at its X.
TEST_F(AssembledClient, AtTheWindowGetMoreOpensTheAvatarShopAndANoticeClosesAtItsButtons) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kProfile = 1141, kSetHead = 1144, kAvatarShop = 2311;
        ASSERT_TRUE(road.Tap(0, "Image_HeadPortraitBg", 60));
        ASSERT_TRUE(road.Opens(kProfile));
        ASSERT_TRUE(road.Tap(kProfile, "Rect_Top/Rect_Head/GameButton_Change", 60));
        ASSERT_TRUE(road.Opens(kSetHead));
        auto* picker = dynamic_cast<Window_SetHeadScript*>(UITwoManager::GetWindow(kSetHead));
        ASSERT_NE(picker, nullptr);
        const int worn = PlayerModel::Instance().ImageId;
        const auto& heads = picker->Listed(Window_SetHeadScript::Heads);
        const auto cells = picker->Cells(Window_SetHeadScript::Heads);
        std::size_t pick = 0;
        while (pick < heads.size() && pick < cells.size() && (!heads[pick] || heads[pick]->sn == worn)) ++pick;
        ASSERT_LT(pick, std::min(heads.size(), cells.size())) << "a head photo other than the one worn";
        const int picked = heads[pick]->sn;
        engine::SceneObject* cell = road.InViewFound([&] { return picker->Cells(Window_SetHeadScript::Heads)[pick]; },
                                                     FindActive(*WindowRoot(kSetHead), "scrollViewLoop_HeadList"));
        ASSERT_NE(cell, nullptr);
        road.Tap(*cell, 10);
        ASSERT_EQ(Window_SetNameScript::SelctSn, picked);
        ASSERT_TRUE(road.Tap(kSetHead, "Rect_Bottom/UT/GameButton_GetMore", 60));
        ASSERT_TRUE(road.Opens(kAvatarShop));
        ASSERT_TRUE(road.Tap(kAvatarShop, "Title/GameButton_Close", 60));
        EXPECT_FALSE(UITwoManager::IsOpen(kAvatarShop));
        ASSERT_TRUE(road.Tap(WindowType::Window_Shop, "Rect_Top/gameButton_Close", 60));
        ASSERT_TRUE(road.Opens(kSetHead)) << "closing the shop leads back to the picker";
        person.Frames(10);
        EXPECT_EQ(Window_SetNameScript::SelctSn, picked) << "the pick made before Get more stays";
        const auto marked = picker->Cells(Window_SetHeadScript::Heads);
        ASSERT_GT(marked.size(), pick);
        EXPECT_NE(FindActive(*marked[pick], "Image_Select"), nullptr) << "and its cell stays marked";
        EXPECT_EQ(PlayerModel::Instance().ImageId, worn) << "nothing was sent before Done";
        UITwoManager::HideAllWindow();
        person.Frames(30);

        const auto up = [] {
            engine::SceneObject* box = TipManager::GetElement(TipElement::Dialog);
            return box && box->activeInHierarchy();
        };
        for (const char* button : {"GameButton_Notarize", "GameButton_Close"}) {
            TipManager::Instance().Dialog("Function_close_title", "Function_close_text_tips", "UI_Window_HeroLevelUpResult_04", nullptr, true);
            person.Frames(10);
            ASSERT_TRUE(up());
            ASSERT_NE(TipText(TipElement::Dialog, Lang("Function_close_text_tips")), nullptr) << "the notice shows its words";
            engine::SceneObject* target = FindActive(*TipManager::GetElement(TipElement::Dialog), button);
            ASSERT_NE(target, nullptr) << button;
            Tap(person, *target, 10);
            EXPECT_FALSE(up()) << "the notice stays after a tap on its " << button;
        }
    });
}

// The hero info a summon pool opens closes at its X: the summon look lies under the window's
// controls, not over them.
TEST_F(AssembledClient, AtTheWindowTheHeroInfoOfASummonPoolClosesAtItsX) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kHeroInfo = 1204;
        const std::int32_t hero = ConfHero::array.Rows().front()->sn;
        for (OpenHeroInfoType mode : {OpenHeroInfoType::FromSummonNormal, OpenHeroInfoType::FromSummonMonth}) {
            reward_view::ShowHeroInfo(hero, 1, 1, mode);
            ASSERT_TRUE(road.Opens(kHeroInfo));
            person.Frames(30);  // its opening played out, as a person sees it whole
            ASSERT_TRUE(road.Tap(kHeroInfo, "Rect_SetActive2/GameButton_Close", 10));
            EXPECT_TRUE(road.Until([] { return !UITwoManager::IsOpen(kHeroInfo); }, "the X to close the hero info", 120))
                << "mode " << static_cast<int>(mode);
        }
    });
}

// A gift pack's price, which the desktop host cannot charge, says that purchases are closed: here
// the New Year offers' first price, as the HUD's gift button opens them.
TEST_F(AssembledClient, AtTheWindowAGiftPacksPriceSaysThePurchaseCannotBeMade) {
    AtHome(*loop, *clock, [](Person& person) {
        constexpr int kNewYear = 2512;
        // The sample player is new and holds no New Year pack: it is offered one, as a later player is.
        msg::SCGiftInit later;
        loginroad::AddLaterGiftPacks(later, PlayerInfoModel::Instance().CurrentTimestamp64() * 1000);
        msg::SCGiftUpdate offered;
        *offered.mutable_mods() = later.giftinfos();
        GiftModel::Instance().OnSCGiftUpdate(offered);
        UITwoManager::ShowWindow(kNewYear, {}, nullptr, -1, AlignType::None);
        engine::SceneObject* price = nullptr;
        ASSERT_TRUE(Until(person, [&] {
            engine::SceneObject* root = UITwoManager::IsActive(kNewYear) ? WindowRoot(kNewYear) : nullptr;
            engine::SceneObject* first = root ? FindActive(*root, "Gift1") : nullptr;
            return first && (price = FindActive(*first, "GameButton"));
        })) << "the sample player's New Year offers show";
        person.Frames(30);
        Tap(person, *price, 2);
        EXPECT_TRUE(Until(person, [] { return ErrorTip() == Lang("shop_recharge_not_open"); })) << "the price tap tells nothing";
        UITwoManager::HideAllWindow();
    });
}

// An empty plot's tap opens the construction list and builds nothing; a row's tap buys its building
// with one request when the cost is held, and asks for the gems of what is missing when it is not.
TEST_F(AssembledClient, AtTheWindowAnEmptyPlotListsWhatItTakesAndARowBuysOnceOrAsksForTheShortfall) {
    AtHome(*loop, *clock, [](Person& person) {
        constexpr int kList = 1502, kGems = 1514;
        std::vector<std::string> sent;
        Functions::Net::HoldBack = [&sent](Utils::msg_base& m) { sent.push_back(m.GetTypeName()); };
        const auto listOpen = [] { return UITwoManager::IsActive(kList) && WindowRoot(kList); };
        std::vector<HomeGrid*> plots;
        const std::function<void(engine::SceneObject&)> collect = [&](engine::SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            if (auto* grid = o.GetComponent<HomeGrid>(); grid && grid->wastelandObj() && grid->wastelandObj()->activeInHierarchy())
                plots.push_back(grid);
            for (int i = 0; i < o.childCount(); ++i) collect(*o.GetChild(i));
        };
        for (engine::SceneObject* root : engine::SceneObject::GetRootObjects()) collect(*root);
        // A locked plot takes no tap (it falls to the ground); the first open one lists. Each is
        // dragged into view first, as a person pans the town to reach it.
        const engine::Vector2 middle{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
        for (HomeGrid* plot : plots) {
            for (int pan = 0; pan < 6; ++pan) {
                const engine::Vector2 at = PointOf(*plot->wastelandObj(), {0.5f, 0.5f});
                const engine::Vector2 off{middle.x - at.x, middle.y - at.y};
                if (std::fabs(off.x) < middle.x * 0.5f && std::fabs(off.y) < middle.y * 0.5f) break;
                const float reach = std::min(1.0f, middle.x * 0.8f / std::max(std::fabs(off.x), std::fabs(off.y)));
                person.Drag(middle, {middle.x + off.x * reach, middle.y + off.y * reach});
                person.Frames(60);
            }
            const engine::Vector2 at = PointOf(*plot->wastelandObj(), {0.5f, 0.5f});
            if (at.x < 0 || at.y < 0 || at.x > engine::Screen::width() || at.y > engine::Screen::height()) continue;
            person.Click(at);
            person.Frames(30);
            if (listOpen()) break;
        }
        ASSERT_TRUE(listOpen()) << "no empty plot on the screen opens the construction list";
        person.Frames(30);
        EXPECT_TRUE(sent.empty()) << "the plot's tap builds nothing by itself";

        // The first row the player may build, by its shown cost box.
        const auto buildable = [] {
            engine::SceneObject* root = WindowRoot(kList);
            const std::function<engine::SceneObject*(engine::SceneObject&)> visit = [&](engine::SceneObject& o) -> engine::SceneObject* {
                if (!o.activeInHierarchy()) return nullptr;
                if (o.GetComponent<ConstrustListItemScript>() && FindActive(o, "Rect_BuildTok")) return &o;
                for (int i = 0; i < o.childCount(); ++i)
                    if (engine::SceneObject* found = visit(*o.GetChild(i))) return found;
                return nullptr;
            };
            return root ? visit(*root) : nullptr;
        };
        PlayerModel& player = PlayerModel::Instance();
        const std::int64_t food = player.Food, iron = player.Mineral;
        player.Food = player.Mineral = 0;
        engine::SceneObject* row = buildable();
        ASSERT_NE(row, nullptr) << "the list holds a row the player may build";
        Tap(person, *row, 10);
        EXPECT_TRUE(Until(person, [] { return UITwoManager::IsActive(kGems); })) << "a short row asks for the missing resource's gems";
        EXPECT_TRUE(sent.empty()) << "and buys nothing before the player agrees";
        UITwoManager::HideWindow(kGems);
        person.Frames(10);

        player.Food = player.Mineral = 1000000;
        Tap(person, *row, 10);
        EXPECT_EQ(sent, std::vector<std::string>{"msg.CSBuyBuilding"}) << "a held cost buys with one request";
        player.Food = food;
        player.Mineral = iron;
        Functions::Net::HoldBack = nullptr;
        UITwoManager::HideAllWindow();
    });
}

// Wherever the alliance titan's marker stands on the world map, each chapter's tap area takes a tap
// at its middle and near its corners: a locked chapter under the marker would give no tip.
TEST_F(AssembledClient, AtTheWindowTheTitanMarkerCoversNoChapterWhereverItStands) {
    AtHome(*loop, *clock, [](Person& person) {
        engine::SceneObject* mapButton = FindActive("GameButton_Map");
        ASSERT_NE(mapButton, nullptr);
        Tap(person, *mapButton, 90);
        ASSERT_TRUE(Until(person, [] { return UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE; }));
        engine::SceneObject* titan = nullptr;
        ASSERT_TRUE(Until(person, [&] { return (titan = FindActive("BossItem")); })) << "the sample alliance's titan stands on the map";
        ASSERT_FALSE(ConfAllianceBossPos::array.empty());
        for (const auto& place : ConfAllianceBossPos::array) {
            titan->transform().SetLocalPosition({static_cast<float>(place->posX), static_cast<float>(place->posY), 0.0f});
            person.Frames(2);
            for (int chapter = 1;; ++chapter) {
                engine::SceneObject* item = FindActive("ChapterItem" + std::to_string(chapter));
                if (!item) break;
                engine::SceneObject* button = FindActive(*item, "PolygonButton");
                if (!button) continue;
                for (const engine::Vector2 at : {engine::Vector2{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}})
                    EXPECT_FALSE(IsUnder(TopmostAt(PointOf(*button, at)), *titan))
                        << "the marker at place " << place->sn << " covers chapter " << chapter;
            }
        }
    });
}

// The settings' "?" beside the saved progress shows a tip a person can read.
TEST_F(AssembledClient, AtTheWindowTheSettingsTipOfTheSavedProgressShowsItsText) {
    AtHome(*loop, *clock, [](Person& person) {
        engine::Text* title = nullptr;
        constexpr int kSettings = 1131;
        UITwoManager::ShowWindow(kSettings);
        engine::SceneObject* tip = nullptr;
        ASSERT_TRUE(Until(person, [&] {
            engine::SceneObject* root = UITwoManager::IsActive(kSettings) ? WindowRoot(kSettings) : nullptr;
            engine::SceneObject* sign = root ? FindActive(*root, "Rect_SignTitle") : nullptr;
            return sign && (tip = FindActive(*sign, "GameButton_Tip"));
        }));
        person.Frames(30);
        Tap(person, *tip);
        ASSERT_TRUE(Until(person, [&] { return (title = TipText(TipElement::ItemTips, Lang("game_setting_desc_007"))); }));
        ExpectReadable(*title);
        UITwoManager::HideAllWindow();
        TipManager::HideAllTips();
    });
}

// NEXT on a won result answers the first tap: during the reveal it leads on at once, over the skip
// surface, and so it does once all is shown.
TEST_F(AssembledClient, AtTheWindowNextOnTheResultAnswersTheFirstTap) {
    AtHome(*loop, *clock, [](Person& person) {
        const auto result = [] {
            return UITwoManager::IsActive(WindowType::Window_BattleResult)
                       ? dynamic_cast<const Window_BattleResultScript*>(UITwoManager::GetWindow(WindowType::Window_BattleResult))
                       : nullptr;
        };
        const auto open = [&] {
            WindowParams::BattleResult param;
            param.MissonID = ClientBattle::FirstCampaignLevel();
            param.IsWin = true;
            param.IsShowEffect = true;
            param.BattleType = BattleType::STAGE_LEVEL;
            param.DDropInfo.set_exp(30);
            param.DDropInfo.set_food(120);
            param.DDropInfo.set_iron(80);
            UITwoManager::ShowWindow(WindowType::Window_BattleResult, param);
            engine::SceneObject* next = nullptr;
            EXPECT_TRUE(Until(person, [&] { return result() && (next = FindActive(*WindowRoot(WindowType::Window_BattleResult), "GameButton_Next")); }));
            return next;
        };
        engine::SceneObject* next = open();
        ASSERT_NE(next, nullptr);
        ASSERT_FALSE(result()->Revealed()) << "the reveal runs as the window opens";
        EXPECT_TRUE(IsUnder(TopmostAt(PointOf(*next, {0.5f, 0.5f})), *next)) << "NEXT lies over the skip surface";
        person.Click(PointOf(*next, {0.5f, 0.5f}));
        EXPECT_TRUE(Until(person, [&] { return !UITwoManager::IsOpen(WindowType::Window_BattleResult); }))
            << "a tap on NEXT during the reveal leads on";

        person.Frames(60);
        UITwoManager::HideAllWindow();
        next = open();
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(Until(person, [&] { return result() && result()->Revealed(); }));
        person.Frames(30);
        person.Click(PointOf(*next, {0.5f, 0.5f}));
        EXPECT_TRUE(Until(person, [&] { return !UITwoManager::IsOpen(WindowType::Window_BattleResult); }))
            << "once all is shown, the first tap leads on";
    });
}

// A reward reveal ends at a tap on its panel, and then each reward cell, with its icon, count and
// name drawn over it, takes a tap at its middle.
TEST_F(AssembledClient, AtTheWindowARewardRevealEndsAtATapAndEachCellTakesItsTap) {
    AtHome(*loop, *clock, [](Person& person) {
        Window_FriendReward::Param param;
        param.DDropInfo.set_diamond(5);
        param.DDropInfo.set_food(300);
        param.DDropInfo.set_iron(150);
        UITwoManager::ShowWindow(Window_FriendReward::Id, std::any(param));
        engine::SceneObject* skip = nullptr;
        ASSERT_TRUE(Until(person, [&] {
            engine::SceneObject* root = WindowRoot(Window_FriendReward::Id);
            return root && UITwoManager::IsActive(Window_FriendReward::Id) && (skip = FindActive(*root, "GameButton_EffectBg"));
        }));
        auto* window = dynamic_cast<Window_FriendReward*>(UITwoManager::GetWindow(Window_FriendReward::Id));
        ASSERT_TRUE(window && window->Panel());
        Tap(person, *skip, 2);
        EXPECT_FALSE(skip->activeSelf()) << "the skip area goes with the reveal";
        engine::SceneObject* content = window->Panel()->Rect_RewardsContent.get();
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(content->transform().childCount(), 3) << "every reward laid out at once";
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* cell = FindActive(content->transform().GetChild(i)->gameObject(), "GameButton_Bg");
            ASSERT_NE(cell, nullptr);
            Tap(person, *cell, 10);
            engine::SceneObject* tip = TipManager::GetElement(TipElement::CommonTips);
            EXPECT_TRUE(tip && tip->activeInHierarchy()) << "reward " << i << " tells what it is";
            // A tap elsewhere closes the tip and its backdrop, which would lie over the next cell.
            TipManager::HideAllTips();
            if (engine::SceneObject* back = TipManager::TipBack()) back->SetActive(false);
            person.Frames(2);
        }
    });
}

// The battle screen opens on the battle alone: the main interface is away and no pop-up of the home
// screen shows over it, from its first frame on.
TEST_F(AssembledClient, TheBattleScreenOpensWithoutTheMainInterfaceOrAPopUp) {
    std::string over;
    int opening = 0;
    bool ended = false;
    const auto betweenFrames = [&] {
        std::this_thread::yield();
        const std::vector<int>& shown = UITwoManager::Navigator->ActiveWindows();
        ended = ended || BattleServerModel::Instance()._isSendResult ||
                std::find(shown.begin(), shown.end(), WindowType::Window_BattleResult) != shown.end();
        if (ended || !UIOneManager::IsActive(ScreenType::BATTLE_SCREEN)) return;
        ++opening;
        if (UIFaceManager::IsOpen()) over += "the main interface at frame " + std::to_string(opening) + "\n";
        for (int id : UITwoManager::Navigator->ActiveWindows())
            over += "window " + std::to_string(id) + " at frame " + std::to_string(opening) + "\n";
    };
    ClientRun::Options options;
    options.battleClock = clock;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    testing::internal::CaptureStdout();
    const bool finished = ClientRun::Run(*loop, options, betweenFrames);
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(finished) << output;
    EXPECT_GT(opening, 0) << "the battle screen opened";
    EXPECT_EQ(over, "");
}


// Out of energy with one energy item in the bag, which the window names with its count: Use leads to the item's window, which names the
// item, its count and the energy, and spends it for the energy; with the bag then empty, the same
// window offers the shop's refill instead.
constexpr std::int32_t kEnergyItem = Window_OutOfPveEnergyScript::PveEnergyItem;
TEST_F(AssembledClient, AtTheWindowTheLastEnergyItemIsUsedAndThenTheShopsRefillIsOffered) {
    AtHome(
        *loop, *clock,
        [](Person& person) {
            Road road{person};
            constexpr int kOut = Window_OutOfPveEnergyScript::Id, kUse = 1113, kShop = 2301;
            const auto held = [] {
                const auto item = ItemModel::Instance().KeyChaData(kEnergyItem);
                return item ? item->Num : 0;
            };
            ASSERT_EQ(held(), 1);
            const PlayerModel& player = PlayerModel::Instance();
            ASSERT_LT(player.PveEnergy, player.Max_PveEnergy);
            const std::int32_t before = player.PveEnergy;
            const auto row = ConfItem::Get(kEnergyItem);
            ASSERT_TRUE(row && row->addNum > 0);
            UITwoManager::ShowWindow(kOut, std::any(Window_OutOfPveEnergyScript::Param{"PveEnergy", 0, {}}));
            ASSERT_TRUE(road.Opens(kOut));
            const auto named = [&](const char* count) {
                return road.Until([&] { return TextOf(kOut, "Text_Item") == Lang(row->name) + count; }, "the energy item and its count");
            };
            EXPECT_TRUE(named(" x1")) << "the panel names what Use spends";
            ASSERT_TRUE(road.Tap(kOut, "GameButton_Use", 60));
            ASSERT_TRUE(road.Opens(kUse));
            EXPECT_EQ(TextOf(kUse, "Rect_Top/Text_Title"), Lang("UI_Window_BagScript_11"));
            EXPECT_EQ(TextOf(kUse, "Image_Bg/Text_Info"), Lang("UI_Window_BagScript_12"));
            EXPECT_EQ(TextOf(kUse, "Image_Bg/Text_Nums"), "x1");
            EXPECT_EQ(TextOf(kUse, "Image_Bg/Rect_Tok/Text_TokenNum"),
                      std::to_string(before) + "/" + std::to_string(player.Max_PveEnergy));
            ASSERT_TRUE(road.Tap(kUse, "GameButton_Use", 60));
            ASSERT_TRUE(road.Until([&] { return player.PveEnergy == before + row->addNum; }, "the item's energy"));
            EXPECT_EQ(held(), 0);
            EXPECT_FALSE(UITwoManager::IsOpen(kUse));

            UITwoManager::HideAllWindow();
            person.Frames(10);
            UITwoManager::ShowWindow(kOut, std::any(Window_OutOfPveEnergyScript::Param{"PveEnergy", 0, {}}));
            ASSERT_TRUE(road.Opens(kOut));
            EXPECT_EQ(AtPath(WindowRoot(kOut), "GameButton_Use"), nullptr) << "no item is left to use";
            EXPECT_TRUE(named(" x0"));
            ASSERT_TRUE(road.Tap(kOut, "GameButton_Buy", 60));
            EXPECT_TRUE(road.Opens(kShop));
        },
        [](loopserver::LoopServer&, loginroad::SamplePlayer& player) {
            for (auto& item : *player.items.mutable_items())
                if (item.sn() == kEnergyItem) item.set_count(1);
        });
}


// The summon pools' "?" stands at the screen's left edge, and its tip hangs to the left of it: the
// tip is held inside the screen, where it was cut at the left edge.
TEST_F(AssembledClient, AtTheWindowTheSummonPoolsHelpTipsLieInsideTheScreen) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        struct Case {
            bool atlantis;
            int window;
            const char* button;
            int tip;
        };
        for (const Case& c : {Case{false, Window_SummonInfo::Id, "Rect_Top/DropTipBtn", TipElement::SummonTips},
                              Case{true, Window_SummonAtlanInfo::Id, "Rect_Top/GameButton_Details", TipElement::CommonTips}}) {
            const auto sns = SummonModel::Instance().PoolSns();
            int pool = -1;
            for (std::size_t i = 0; i < sns.size() && pool < 0; ++i)
                if (const auto& row = ConfSummonGroups::Get(sns[i]); row && (row->mutex == 5) == c.atlantis) pool = static_cast<int>(i);
            ASSERT_GE(pool, 0) << c.button;
            SummonModel::Instance().IsAtlan = c.atlantis;
            UITwoManager::ShowWindow(c.window, std::any(pool), nullptr, -1, AlignType::None);
            ASSERT_TRUE(road.Opens(c.window));
            person.Frames(30);
            ASSERT_TRUE(road.Tap(c.window, c.button, 30));
            engine::SceneObject* shown = TipManager::GetElement(c.tip);
            ASSERT_TRUE(shown && shown->activeInHierarchy()) << c.button << " shows its tip";
            const engine::Vector2 lo = PointOf(*shown, {0, 0}), hi = PointOf(*shown, {1, 1});
            EXPECT_GE(lo.x, -0.5f) << c.button << ": the tip starts left of the screen";
            EXPECT_LE(hi.x, engine::Screen::width() + 0.5f) << c.button;
            EXPECT_GE(lo.y, -0.5f) << c.button;
            EXPECT_LE(hi.y, engine::Screen::height() + 0.5f) << c.button;
            // A tap anywhere closes the tip, as its backdrop takes it.
            person.Click({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
            person.Frames(30);
            EXPECT_FALSE(shown->activeInHierarchy()) << c.button << ": a tap closes the tip";
            UITwoManager::HideAllWindow();
            person.Frames(10);
        }
    });
}


// The leaderboards are asked for once a run: a rename after they came shows on the player's own
// row at once, not at the next start.
TEST_F(AssembledClient, AtTheWindowARenameReachesTheLeaderboardsOwnRow) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        RankModel& rank = RankModel::Instance();
        RankNetManager::Instance().RequestAllRankData();
        ASSERT_TRUE(road.Until([&] { return rank.curGlobalRank.has_value() && !rank.isFirstLocal; }, "the boards"));
        const std::string renamed = "Renamed Captain";
        ASSERT_NE(rank.curGlobalRank->name(), renamed);
        NameField::SendName(renamed);
        ASSERT_TRUE(road.Until([&] { return PlayerModel::Instance().Name == renamed; }, "the new name"));
        person.Frames(5);
        EXPECT_EQ(rank.curGlobalRank->name(), renamed);
        if (rank.curLocalRank) {
            EXPECT_EQ(rank.curLocalRank->name(), renamed);
        }
        for (const auto& entry : rank.globalRankList) {
            if (entry.id() == PlayerModel::Instance().ID) {
                EXPECT_EQ(entry.name(), renamed);
            }
        }
    });
}

}  // namespace
