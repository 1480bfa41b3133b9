// The lucky wheel and the calendar pop-up on their packaged templates, and the flying reward icons,
// on the virtual clock: the wheel's end angle, its spin buttons' limits and its turning only for
// its own spin; the calendar's picked day kept across a refresh and dropped by the close button;
// the icons' flight length at two frame rates; and the windows drawn offscreen.
#include <array>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "foundation/NumHelper.h"
#include "config/tables/ConfSell.h"
#include "config/tables/ConfSignPackage.h"
#include "GiftClock.h"
#include "config/SampleGame.h"
#include "engine/Selectable.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "features/PixelCheck.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/CommonFlyManager.h"
#include "features/gifts/GiftsFeature.h"
#include "features/gifts/WheelModel.h"
#include "features/hud/HudSources.h"
#include "features/gifts/Window_CalendarGift.h"
#include "features/gifts/Window_ChristmasGift.h"
#include "features/gifts/Window_GrowthFundScript.h"
#include "features/gifts/Window_FirstRechargeGift.h"
#include "features/gifts/Window_NewLoginGift.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/RewardView.h"
#include "features/gifts/Window_SevenDaysGift.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/gifts/Window_TarotDrawCard.h"
#include "features/gifts/Window_TarotRewardsRecord.h"
#include "features/gifts/Window_TarotSelect.h"
#include "features/gifts/TarotSelectGroupItem.h"
#include "ui/LanguageManager.h"
#include "ui/RichTextEscape.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/ListScroll.h"
#include "engine/SettingsStore.h"
#include "ui/JumpManager.h"
#include "features/gifts/Window_WheelSurfScript.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/shop/ShopModel.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/RunTimer.h"
#include "loginroad/ShopRoad.h"
#include "net/Net.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/DialogFixture.h"
#include "ui/DialogServices.h"
#include "engine/Sprite.h"
#include "config/LanguageTexts.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_DriftMessageScript.h"

namespace {

msg::DDailyGrid DaysGrid(std::int32_t sn, std::vector<int> days, std::int32_t status) {
    msg::DDailyGrid g;
    g.set_num(days.front()), g.set_sn(sn), g.set_status(status), g.set_dispeartime(kNowMs + 3'600'000);
    for (int d : days) g.add_gridnum(d);
    msg::DBonus& b = *g.mutable_dropinfo()->add_bonus();
    b.set_type(2), b.set_amounttype(1), b.set_amount(3);
    return g;
}

// Every icon is a sprite named "set:name" while it lives, so a widget tells which icon it shows.
struct NamedIcons {
    NamedIcons() {
        DialogServices::GetIconSprite.Install([](IconType set, const std::string& name) {
            return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, std::to_string(static_cast<int>(set)) + ":" + name));
        });
    }
    ~NamedIcons() { DialogServices::GetIconSprite.Install(nullptr); }
    static std::string Of(const engine::Image* image) { return image && image->sprite() ? image->sprite()->texture->name() : "-"; }
};

class ActivityWindows : public PixelTest<DialogTest> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    ActivityWindows() {
        // The days' hero art asks for its animation; these tests draw none.
        HeroDisplayLoads::Load = [](const std::string&, AssetItemCallback) {};
        RunTimer::ResetRun();
        RunTimer::Instance();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        AwardItemScript1::Register();
        TipManager::ResetRun();
        Window_DriftMessageScript::clickTime = -100.0f;
        PlayerInfoModel::RealtimeClock = [] { return 0.0f; };
        PlayerInfoModel::Instance().LoadServerTime(kNowMs);
        ActivityModel::Instance().Clear();
        WheelModel::Instance().Clear();
        MessageQueueManager::Instance().Clear();
        ShopModel::Instance().Clear();
        ShopModel::Instance().SCRechargePackageList(loginroad::ShopPackages());
        GiftsFeature::Start();
        UITwoManager::RegistWindow<Window_WheelSurfScript>(4001, "Window_WheelSurf/Window_WheelSurf", "Window_WheelSurf/Window_WheelSurf",
                                                           true, false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_CalendarGift>(2516, "Window_Gift/Window_CalendarGift", "Window_Gift/Window_CalendarGift", true,
                                                        false, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_ChristmasGift>(2511, "Window_Gift/Window_ChristmasGift", "Window_Gift/Window_ChristmasGift", true,
                                                         false, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_SevenDaysGift>(2519, "Window_Gift/Window_SevenDaysGift", "Window_Gift/Window_SevenDaysGift", true,
                                                         false, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_NewLoginGift>(2522, "Window_Gift/Window_NewLoginGift", "Window_Gift/Window_NewLoginGift", false,
                                                        false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_TarotSelect>(3001, "Window_Tarot/Window_TarotSelect", "Window_Tarot/Window_TarotSelect", false,
                                                       false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_TarotDrawCard>(3002, "Window_Tarot/Window_TarotDrawCard", "Window_Tarot/Window_TarotDrawCard", false,
                                                         false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_FirstRechargeGift>(2524, "Window_Gift/Window_FirstRechargeGift",
                                                             "Window_Gift/Window_FirstRechargeGift", true, false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_GrowthFundScript>(1523, "Window_GrowthFund/Window_GrowthFund", "Window_GrowthFund/Window_GrowthFund",
                                                            true, false, AlignType::Center, false, 1);
        for (int id : {1114, 1117, 2105, 2301, 3003}) Window(id, 2);
        JumpManager::Models().WorldMapModelCurChapterId.Install([this] { return chapter; });
        GiftModel::Instance().Clear();
        PlayerModel::Instance().ID = 42;
        Functions::Net::SendWait.Add(onSend);
    }
    ~ActivityWindows() override {
        HeroDisplayLoads::Load = nullptr;
        Functions::Net::SendWait.Remove(onSend);
        JumpManager::Models().WorldMapModelCurChapterId.Install({});
        HudSources::Reset();
        GiftModel::Instance().Clear();
        CommonFlyManager::Instance().Clear();
        TipManager::ResetRun();
        PlayerInfoModel::RealtimeClock = nullptr;
        ActivityModel::Instance().Clear();
        WheelModel::Instance().Clear();
        MessageQueueManager::Instance().Clear();
        ShopModel::Instance().Clear();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }
    void Show(int id) {
        Open(id);
        Frame(0.05);
        CompleteLoads();
        if (UIWindow* w = UITwoManager::GetWindow(id); w && w->ViewRoot()) engine::Tweens::Complete(&w->ViewRoot()->transform());
        Frame(0.05);
    }
    void Wheel(int free, int recharge, int remind) {
        msg::SCLuckyWheelUpdate update;
        update.mutable_mod()->set_freecount(free);
        update.mutable_mod()->set_recharge(recharge);
        update.mutable_mod()->set_remindcount(remind);
        WheelModel::Instance().OnSCLuckyWheelUpdate(update);
    }
    void Slots() {
        std::vector<msg::DDailyGrid> grids;
        for (int i = 0; i < 8; ++i) grids.push_back(DaysGrid(23001 + i, {i + 1}, 1));
        ActivityModel::Instance().OnSCCalendarGiftInit(1, 1008, kNowMs + 86'400'000, kNowMs - 86'400'000, grids);
    }
    static std::string LastErrorTip() {
        engine::SceneObject* tip = TipManager::GetElement(TipElement::DriftMessage);
        auto* script = tip ? tip->GetComponent<Window_DriftMessageScript>() : nullptr;
        return script && tip->activeSelf() ? script->Context : std::string();
    }
    static engine::SceneObject* At(int id, const std::string& path) {
        UIWindow* w = UITwoManager::GetWindow(id);
        engine::Transform* t = w && w->ViewRoot() ? w->ViewRoot()->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    int Sent(const std::string& type) const { return static_cast<int>(std::count(sent.begin(), sent.end(), type)); }

    int chapter = 1;
    std::vector<std::string> sent;
    std::vector<std::int32_t> sentPicks;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
                                                              sent.push_back(m.GetTypeName());
                                                              if (auto* picks = dynamic_cast<msg::CSActivityTarotSelectPool*>(&m))
                                                                  sentPicks.assign(picks->selectsns().begin(), picks->selectsns().end());
                                                          }};
};

TEST(WheelAngleTest, TheLastMatchingSlotTurnsTwentyTimesAndFortyFiveDegreesASlot) {
    std::vector<msg::DDailyGrid> grids;
    for (int sn : {7, 8, 9, 8, 5}) {
        msg::DDailyGrid g;
        g.set_num(1), g.set_status(1), g.set_sn(sn);
        grids.push_back(g);
    }
    struct Case {
        std::int32_t sn;
        std::optional<std::size_t> index;
    };
    for (const Case& c : std::vector<Case>{{7, 0}, {8, 3}, {5, 4}, {99, std::nullopt}})
        EXPECT_EQ(Window_WheelSurfScript::SlotIndex(&grids, c.sn), c.index) << c.sn;
    EXPECT_EQ(Window_WheelSurfScript::SlotIndex(nullptr, 7), std::nullopt);
    EXPECT_FLOAT_EQ(Window_WheelSurfScript::EndAngle(0), -7200.0f);
    EXPECT_FLOAT_EQ(Window_WheelSurfScript::EndAngle(3), -7335.0f);
}

// A slot keeps every reward cell's art inside it, at each kind's own scale (heroes 0.65, equipment
// 0.7, the rest 0.8): up to four at the slot's own scale, more drawn smaller as a whole, side by side.
TEST_F(ActivityWindows, EveryRewardCellOfAWheelSlotStaysInsideTheSlot) {
    struct Reward {
        int type, id;
    };
    const std::vector<std::vector<Reward>> slots = {
        {{2, 1}},
        {{2, 1}, {2, 2}},
        {{2, 1}, {3, 10001}, {7, 40201}},
        {{2, 1}, {2, 2}, {2, 3}, {2, 1021}},
        {{3, 10001}, {7, 40201}, {2, 1}, {3, 10002}},
        {{7, 40201}, {7, 40202}, {7, 40203}, {7, 40204}},
        {{2, 1}, {2, 2}, {3, 10001}, {7, 40201}, {2, 3}},
        {{2, 1}, {2, 2}, {2, 3}, {3, 10001}, {3, 10002}, {7, 40201}, {7, 40202}},
    };
    std::vector<msg::DDailyGrid> grids;
    for (std::size_t i = 0; i < 8; ++i) {
        msg::DDailyGrid g = DaysGrid(23001 + static_cast<int>(i), {static_cast<int>(i) + 1}, 1);
        g.mutable_dropinfo()->clear_bonus();
        for (const Reward& r : slots[i]) {
            msg::DBonus& b = *g.mutable_dropinfo()->add_bonus();
            b.set_type(r.type), b.set_amounttype(r.id), b.set_amount(1);
        }
        grids.push_back(g);
    }
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1008, kNowMs + 86'400'000, kNowMs - 86'400'000, grids);
    Wheel(3, 6, 9);
    Show(4001);
    const auto box = [](engine::SceneObject& o) {
        const auto c = o.GetComponent<engine::RectTransform>()->GetWorldCorners();  // lower left .. lower right
        return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
    };
    // Only float rounding of the world corners is allowed: the slot's layout places the cells inside.
    constexpr float kRounding = 1e-3f;
    const auto overlap = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        return a[0] < b[2] - kRounding && b[0] < a[2] - kRounding && a[1] < b[3] - kRounding && b[1] < a[3] - kRounding;
    };
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string path = "Rect_Rotary/Rotary/AwardList/Slot" + std::to_string(i + 1);
        engine::SceneObject* slot = At(4001, path);
        engine::SceneObject* bg = At(4001, path + "/AwardItemBg");
        ASSERT_TRUE(slot && bg) << path;
        ASSERT_EQ(bg->transform().childCount(), static_cast<int>(slots[i].size())) << path;
        // Cells stand two to a line, 166 a line less the last spacing, in the slot's room of 330.
        const int lines = static_cast<int>(slots[i].size() + 1) / 2;
        const float fit = std::min(1.0f, 330.0f / static_cast<float>(166 * lines - 6));
        EXPECT_FLOAT_EQ(bg->transform().localScale().x, 0.72f * fit) << path;
        const auto outer = box(*slot);
        std::vector<std::array<float, 4>> cells;
        for (int k = 0; k < bg->transform().childCount(); ++k) {
            engine::Transform* art = bg->transform().GetChild(k)->Find("Rect_Item");
            ASSERT_NE(art, nullptr);
            ASSERT_TRUE(art->gameObject().activeInHierarchy()) << path << " cell " << k + 1 << " shows";
            const auto inner = box(art->gameObject());
            EXPECT_TRUE(inner[0] >= outer[0] - kRounding && inner[1] >= outer[1] - kRounding && inner[2] <= outer[2] + kRounding &&
                        inner[3] <= outer[3] + kRounding)
                << path << " cell " << k + 1 << ": (" << inner[0] << ", " << inner[1] << ")-(" << inner[2] << ", "
                << inner[3] << ") outside (" << outer[0] << ", " << outer[1] << ")-(" << outer[2] << ", " << outer[3] << ")";
            for (std::size_t j = 0; j < cells.size(); ++j)
                EXPECT_FALSE(overlap(inner, cells[j])) << path << " cells " << j + 1 << " and " << k + 1;
            cells.push_back(inner);
            engine::Transform* count = bg->transform().GetChild(k)->Find("Rect_Num/Text_Num");
            ASSERT_NE(count, nullptr);
            const auto& countRect = *count->gameObject().GetComponent<engine::RectTransform>();
            const auto c = countRect.GetWorldCorners();
            const auto onScreen = [](engine::Vector3 p) {
                return engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), p);
            };
            const float drawn = (onScreen(c[1]).y - onScreen(c[0]).y) / countRect.rect().height *
                                static_cast<float>(count->gameObject().GetComponent<engine::Text>()->fontSize());
            // Three lines keep the counts at the smallest size a text reads at on the phone's screen
            // (16 px, less half a pixel); a fourth, from seven rewards, draws them smaller.
            if (lines <= 3) {
                EXPECT_GE(drawn, 15.5f) << path << " cell " << k + 1;
            }
        }
    }
}

TEST_F(ActivityWindows, TheSpinButtonsAskForEnoughSpinsAndOnlyTheirOwnRewardTurnsTheWheel) {
    Slots();
    Wheel(3, 6, 9);
    Show(4001);
    auto* wheel = dynamic_cast<Window_WheelSurfScript*>(UITwoManager::GetWindow(4001));
    ASSERT_NE(wheel, nullptr);
    wheel->Spin(1);
    EXPECT_EQ(Sent("msg.CSLuckyWheel"), 0);
    EXPECT_EQ(LastErrorTip(), "turntable_ui_desc");
    // A state push alone announces the wheel: the counts refresh, the needle stays.
    Wheel(3, 6, 9);
    NotificationManager::Instance().Update();
    Frame(0.05);
    EXPECT_EQ(wheel->CurStatus(), Window_WheelSurfScript::RotaryStatus::None);
    wheel->Spin(0);
    EXPECT_EQ(Sent("msg.CSLuckyWheel"), 1);
    wheel->Spin(0);
    EXPECT_EQ(Sent("msg.CSLuckyWheel"), 1) << "a second press while the spin is asked for";
    // The reward of the spin: with the skip toggle on the needle stands on the slot at once.
    At(4001, "Rect_Rotary/JumpIsOn/Toggle")->GetComponent<engine::Toggle>()->SetIsOnWithoutNotify(true);
    msg::SCLuckyWheelReward reward;
    reward.set_result(true), reward.set_wheeltype(0), reward.set_lastsn(23004);
    *reward.add_dropinfo() = DaysGrid(1, {1}, 1).dropinfo();
    WheelModel::Instance().OnScLuckyWheelReward(reward);
    NotificationManager::Instance().Update();
    Frame(0.05);
    EXPECT_FLOAT_EQ(wheel->endAngle, -7335.0f);
    EXPECT_EQ(wheel->targetObject, At(4001, "Rect_Rotary/Rotary/AwardList/Slot4"));
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(2105));
    Wheel(0, 0, 0);
    Window_DriftMessageScript::clickTime = -100.0f;
    wheel->Spin(0);
    EXPECT_EQ(LastErrorTip(), "turntable_ui_desc2");
    EXPECT_EQ(Sent("msg.CSLuckyWheel"), 1);
}

TEST_F(ActivityWindows, TheWheelDrawsItsSlotsAndItsSpinButtons) {
    Slots();
    Wheel(1, 0, 5);
    Show(4001);
    Check("slot 1's panel", At(4001, "Rect_Rotary/Rotary/AwardList/Slot1"), {68, 68}, {0.32f, 0.24f, 0.5f, 1});
    Check("the single spin", At(4001, "Rect_Rotary/StartButon"), {-110, 40}, {0.27f, 0.62f, 0.27f, 1});
    EXPECT_FALSE(Shown(4001, "endTime")) << "a free spin waits";
}

TEST_F(ActivityWindows, APickedDayStaysAcrossARefreshAndTheCloseButtonReturnsToToday) {
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1003, kNowMs + 86'400'000, kNowMs - 86'400'000,
                                                   {DaysGrid(11011, {1}, 5), DaysGrid(11012, {2}, 4), DaysGrid(11013, {3}, 2),
                                                    DaysGrid(11014, {4}, 1), DaysGrid(11015, {5, 6}, 1)});
    Show(2516);
    auto* calendar = dynamic_cast<Window_CalendarGift*>(UITwoManager::GetWindow(2516));
    ASSERT_NE(calendar, nullptr);
    // The sample days place two decorations each, at their row's positions; the other four hide.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(Shown(2516, "DecorateList/Decorate" + std::to_string(i)), i <= 2) << i;
    const engine::Vector3 second = At(2516, "DecorateList/Decorate2")->transform().localPosition();
    EXPECT_EQ(std::vector<float>({second.x, second.y}), std::vector<float>({300, 420}));
    // Only today's cell (the third) glows.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(At(2516, "CalendarPosList")->transform().GetChild(i)->Find("EffectObj")->childCount(), i == 2 ? 1 : 0) << i;
    EXPECT_TRUE(At(2516, "CalendarPosList")->transform().GetChild(2)->Find("EffectObj")->GetChild(0)->gameObject().activeSelf())
        << "the pool's first copy is made inactive; the cell shows it";
    // Today (free, open): the buy button shows and is enabled.
    EXPECT_TRUE(Shown(2516, "GameButton_Buy"));
    EXPECT_TRUE(calendar->Cell(5) && calendar->Cell(6));
    EXPECT_EQ(calendar->Cell(6)->giftsn, 11015);
    calendar->UpdateSelectGift(11012, 2);
    EXPECT_TRUE(Shown(2516, "GameButton_DiamondBuy")) << "day 2 is sold for gems";
    EXPECT_TRUE(At(2516, "CalendarPosList")->transform().GetChild(1)->Find("FrameSelect")->gameObject().activeSelf());
    EXPECT_FALSE(At(2516, "CalendarPosList")->transform().GetChild(2)->Find("FrameSelect")->gameObject().activeSelf());
    // A refresh keeps the pick for the header, the price and the buy.
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_RefreshChristmasGift");
    EXPECT_TRUE(Shown(2516, "GameButton_DiamondBuy"));
    EXPECT_EQ(calendar->selectGiftSn, 11012);
    PlayerModel::Instance().Gem = 1000;
    calendar->PayEvent();
    ASSERT_EQ(Sent("msg.CSBuyNoRechargeGift"), 1);
    calendar->CloseUI();
    for (int i = 0; i < 6; ++i) Frame(0.1);
    Show(2516);
    EXPECT_EQ(calendar->selectGiftSn, 0);
    EXPECT_TRUE(Shown(2516, "GameButton_Buy"));
    Check("today's free claim", At(2516, "GameButton_Buy"), {-140, 35}, {0.27f, 0.62f, 0.27f, 1});
}

// Each day cell takes the look of its day's state; a day without a row of its own is drawn with
// today's row; the title names the picked day, else today.
TEST_F(ActivityWindows, CalendarCellsTakeTheLookOfTheirStateAndTheTitleNamesTheShownDay) {
    const NamedIcons icons;
    const LanguageTexts texts([](const std::string& key, const std::vector<engine::FormatArg>& args) {
        return key == "gift_calendar_day_title" ? engine::FormatArgs("Day {0}", args) : key;
    });
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1003, kNowMs + 86'400'000, kNowMs - 86'400'000,
                                                   {DaysGrid(11011, {1}, 0), DaysGrid(11012, {2}, 1), DaysGrid(11013, {3}, 2),
                                                    DaysGrid(99999, {4}, 5)});
    Show(2516);
    const ConfSell& row = *ConfSell::Get(11011);
    const engine::Color dateColour = CommonUtil::GetColorFromHtml(row.dalyDateColor);
    const auto cell = [this](int i, const char* path) { return At(2516, "CalendarPosList")->transform().GetChild(i)->Find(path); };
    const auto icon = [&](int i) { return cell(i, "Image_Icon")->gameObject().GetComponent<engine::Image>(); };
    // A past day: neither background nor icon, its number in the row's date colour.
    EXPECT_FALSE(cell(0, "BgGo")->gameObject().activeSelf());
    EXPECT_FALSE(cell(0, "Image_Icon")->gameObject().activeSelf());
    EXPECT_EQ(cell(0, "Text_Grid")->gameObject().GetComponent<engine::Text>()->color(), dateColour);
    // A coming day's icon is faded; today's is not.
    EXPECT_FLOAT_EQ(icon(1)->color().a, 180.0f / 255.0f);
    EXPECT_EQ(NamedIcons::Of(icon(1)), "36:" + std::string(row.dalyNormalImage));
    EXPECT_TRUE(cell(2, "Image_Icon")->gameObject().activeSelf());
    EXPECT_EQ(NamedIcons::Of(icon(2)), "36:" + std::string(row.dalyNormalImage));
    EXPECT_EQ(cell(2, "Text_Grid")->gameObject().GetComponent<engine::Text>()->color(), (engine::Color{1, 1, 1, 1}));
    // The day without a row is drawn with today's: its number and the taken look.
    EXPECT_EQ(cell(3, "Text_Grid")->gameObject().GetComponent<engine::Text>()->text(), "4");
    EXPECT_EQ(cell(3, "Text_Grid")->gameObject().GetComponent<engine::Text>()->color(), dateColour);
    EXPECT_EQ(NamedIcons::Of(icon(3)), "36:" + std::string(row.dalyOpenImage));

    EXPECT_EQ(TextAt(2516, "Text_Title"), "Day 3") << "today is the third day";
    auto* calendar = dynamic_cast<Window_CalendarGift*>(UITwoManager::GetWindow(2516));
    ASSERT_NE(calendar, nullptr);
    calendar->UpdateSelectGift(11012, 2);
    EXPECT_EQ(TextAt(2516, "Text_Title"), "Day 2");
}

// A pick shows its day's stock in the colour the opening gave the line; its rewards show the
// single block's gem parts and effect only with gems, and move the block aside without them.
TEST_F(ActivityWindows, APickKeepsTheStockColourAndTheRewardBlockShowsItsGemPartsOnlyWithGems) {
    const auto day = [](std::int32_t sn, int num, int status, int gems, int bonuses) {
        msg::DDailyGrid g = DaysGrid(sn, {num}, status);
        g.mutable_dropinfo()->set_diamond(gems);
        for (int i = 1; i < bonuses; ++i) *g.mutable_dropinfo()->add_bonus() = g.dropinfo().bonus(0);
        return g;
    };
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1003, kNowMs + 86'400'000, kNowMs - 86'400'000,
                                                   {day(11011, 1, 5, 50, 1), day(11012, 2, 4, 0, 1), day(11013, 3, 2, 50, 3)});
    Show(2516);
    auto* calendar = dynamic_cast<Window_CalendarGift*>(UITwoManager::GetWindow(2516));
    ASSERT_NE(calendar, nullptr);
    auto* stock = At(2516, "Stock_text")->GetComponent<engine::Text>();
    const engine::Color marked{0.9f, 0.1f, 0.1f, 1};
    stock->set_color(marked);
    struct Case {
        std::int32_t sn;
        int num;
        const char* layout;
        bool gems;
    };
    const Case cases[] = {
        {11011, 1, "RewardBg/AwardList1", true},   // gems and one more: the block
        {11012, 2, "RewardBg/AwardList2", false},  // no gems: a short list
        {11013, 3, "RewardBg/AwardList3", true},   // gems and three more: the long list
    };
    for (const Case& c : cases) {
        calendar->UpdateSelectGift(c.sn, c.num);
        for (const char* layout : {"RewardBg/AwardList1", "RewardBg/AwardList2", "RewardBg/AwardList3"})
            EXPECT_EQ(Shown(2516, layout), std::string(layout) == c.layout) << c.sn << " " << layout;
        EXPECT_EQ(At(2516, "RewardBg/AwardList1/Diamond")->activeSelf(), c.gems) << c.sn;
        EXPECT_EQ(At(2516, "RewardBg/AwardList1/Rect_Effect")->activeSelf(), c.gems) << c.sn;
        EXPECT_EQ(At(2516, "RewardBg/AwardList1")->GetComponent<engine::RectTransform>()->anchoredPosition().x, c.gems ? 0.0f : -220.0f)
            << c.sn;
        EXPECT_EQ(stock->text(), Lang().GetLanguageText("sell_panel_in_stock_txt_001", 2)) << c.sn;
        EXPECT_EQ(stock->color(), marked) << c.sn << ": a pick keeps the line's colour";
    }
}

// A flight visits t = 0 to 1 in 31 frames and ends on the next; only frames of 0.04 s or longer
// take more than one step.
TEST_F(ActivityWindows, FlyingIconsTakeTheirStepsAtEveryFrameRateAndOnlyTheLastRunsTheAction) {
    EXPECT_EQ(CommonFlyItem::StepsOf(1.0f / 120), 1);
    EXPECT_EQ(CommonFlyItem::StepsOf(1.0f / 30), 1);
    EXPECT_EQ(CommonFlyItem::StepsOf(0.05f), 2);
    const engine::Vector3 mid = CommonFlyItem::Bezier({0, 0, 0}, {2, 1, 0}, {4, 0, 0}, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 2.0f);
    EXPECT_FLOAT_EQ(mid.y, 0.5f);
    for (double fps : {30.0, 120.0}) {
        int arrived = 0;
        CommonFlyManager::Instance().Play({0, 0, 0}, {1, 1, 0}, 2, 1, 5, 3, [&arrived] { ++arrived; });
        ASSERT_EQ(CommonFlyManager::Instance().flyItemList.size(), 3u) << fps;
        // Wait out the third icon's 0.3 s, then count the frames of its flight.
        const float start = engine::Time::realtimeSinceStartup() + 0.3f;
        while (engine::Time::realtimeSinceStartup() < start) Frame(1.0 / fps);
        int frames = 0;
        while (!arrived && frames < 200) {
            Frame(1.0 / fps);
            ++frames;
        }
        EXPECT_EQ(arrived, 1) << fps;
        EXPECT_NEAR(frames, 32, 1) << fps;
        EXPECT_TRUE(CommonFlyManager::Instance().flyItemList.empty()) << fps;
    }
    // A clear pools the icons in flight and runs no action.
    bool ran = false;
    CommonFlyManager::Instance().Play({0, 0, 0}, {1, 1, 0}, 2, 1, 5, 2, [&ran] { ran = true; });
    CommonFlyManager::Instance().Clear();
    for (int i = 0; i < 60; ++i) Frame(1.0 / 60);
    EXPECT_FALSE(ran);
    CommonFlyManager::Instance().Play({0, 0, 0}, {1, 1, 0}, 2, 1, 5, 0, [&ran] { ran = true; });
    for (int i = 0; i < 60; ++i) Frame(1.0 / 60);
    EXPECT_FALSE(ran);
    // A last arrival whose action clears the flights (a window closing on it) pools its icon once:
    // the next flight's icons are all different ones.
    CommonFlyManager::Instance().Play({0, 0, 0}, {1, 1, 0}, 2, 1, 5, 1, [] { CommonFlyManager::Instance().Clear(); });
    for (int i = 0; i < 60; ++i) Frame(1.0 / 60);
    CommonFlyManager::Instance().Play({0, 0, 0}, {1, 1, 0}, 2, 1, 5, 3, nullptr);
    auto icons = CommonFlyManager::Instance().flyItemList;
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(std::unique(icons.begin(), icons.end()), icons.end());
    CommonFlyManager::Instance().Clear();
}

// The sample fund: seven rows, the first of chapter 1, the milestones of chapters 2, 4, 5, 6, 7 and
// one that names none.
TEST_F(ActivityWindows, TheFundsRowsFollowTheTableAndOpeningMarksThePassedMilestone) {
    msg::SCGiftInit init;
    for (const auto& [sn, bought] : std::vector<std::pair<int, int>>{{22000, 1}, {22001, 1}, {22002, 0}, {22004, 0}}) {
        msg::DGiftInfo& g = *init.add_giftinfos();
        g.set_sn(sn), g.set_buyedamount(bought), g.set_dispeartime(kNowMs + 86'400'000);
    }
    GiftModel::Instance().OnSCGiftInit(init);
    chapter = 4;
    Show(1523);
    auto* fund = dynamic_cast<Window_GrowthFundScript*>(UITwoManager::GetWindow(1523));
    ASSERT_NE(fund, nullptr);
    ASSERT_EQ(fund->Rows().size(), 7u);
    engine::Transform& content = At(1523, "Scroll_MoneyFrame/Content")->transform();
    ASSERT_GE(content.childCount(), 4);
    const auto shown = [&](int row, const char* part) { return content.GetChild(row)->Find(part)->gameObject().activeSelf(); };
    EXPECT_TRUE(shown(0, "Done")) << "claimed";
    EXPECT_TRUE(shown(1, "GetButton")) << "to claim";
    EXPECT_FALSE(shown(2, "GetButton")) << "no pack for the row: as it was";
    EXPECT_TRUE(shown(3, "NotImage")) << "chapter 5 not passed";
    EXPECT_FALSE(Shown(1523, "GameButton_Buy")) << "the fund is bought";
    EXPECT_FALSE(Shown(1523, "Image_InfoBar/GameButton_Buy")) << "no price for a bought fund";
    EXPECT_EQ(engine::SettingsStore::GetInt("42growthFund"), 2);  // chapter 2, the milestone passed
    fund->Claim(1, &content.GetChild(1)->gameObject());
    EXPECT_EQ(Sent("msg.CSBuyNoRechargeGift"), 1);
    Check("the claim button", &content.GetChild(1)->Find("GetButton")->gameObject(), {-70, 30}, {0.27f, 0.62f, 0.27f, 1});
    // The rows' fade leaves each reward's tip area invisible over its icon, whatever the row's alpha.
    for (int row = 0; row < 4; ++row) {
        engine::Transform* rewards = content.GetChild(row)->Find("ScrollView_Rewards/Rect_Reward");
        ASSERT_TRUE(rewards && rewards->childCount() > 0) << row;
        auto* tips = rewards->GetChild(0)->Find("GameButton_Tips")->gameObject().GetComponent<engine::Image>();
        EXPECT_EQ(tips->color().a, 0.0f) << "row " << row;
    }
}

// The header sells today's offer of the calendar the grid shows, the winter one beside a running
// daily calendar.
TEST_F(ActivityWindows, TheWinterCalendarFramesAMultiDayOfferOverItsDaysAndClosesWithoutToday) {
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1003, kNowMs + 86'400'000, kNowMs - 86'400'000, {DaysGrid(11013, {1}, 2)});
    std::vector<msg::DDailyGrid> winter;
    for (int d = 1; d <= 7; ++d) winter.push_back(DaysGrid(80100 + d, {d}, d == 3 ? 2 : d < 3 ? 5 : 1));
    winter.push_back(DaysGrid(80108, {8, 9, 10}, 1));
    ActivityModel::Instance().OnSCCalendarGiftInit(2, 1001, kNowMs + 86'400'000, kNowMs - 86'400'000, winter);
    Show(2511);
    EXPECT_EQ(At(2511, "Text_Title3/Text_Title1")->GetComponent<engine::Text>()->text(),
              LanguageManager::Instance().GetLanguageText("gift_winter_name"));
    auto* window = dynamic_cast<Window_ChristmasGift*>(UITwoManager::GetWindow(2511));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->shareGiftStartPos, 8);
    EXPECT_EQ(window->shareGiftCount, 3);
    engine::SceneObject* frame = At(2511, "CalendarFrameBg");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->activeSelf());
    engine::Transform* eighth = At(2511, "CalendarPosList")->transform().GetChild(7);
    const engine::Vector3 cell = window->ViewRoot()->transform().InverseTransformPoint(eighth->position());
    EXPECT_FLOAT_EQ(frame->transform().localPosition().x, cell.x - 64);
    EXPECT_FLOAT_EQ(frame->transform().localPosition().y, cell.y - 65);
    EXPECT_FLOAT_EQ(frame->GetComponent<engine::RectTransform>()->sizeDelta().x, 404.0f);
    // Positions 8 to 10 show their own day numbers, without their own background.
    EXPECT_EQ(eighth->Find("Text_Grid")->gameObject().GetComponent<engine::Text>()->text(), "8");
    EXPECT_FALSE(eighth->Find("BgGo")->gameObject().activeSelf());
    Window_ChristmasGift::OffDayTip(1);
    EXPECT_EQ(LastErrorTip(), "Winter_calender_offer_future");
    // Today's offer taken away: the next due frame closes the window.
    msg::DDailyGrid gone = DaysGrid(80103, {3}, 5);
    ActivityModel::Instance().OnSCCalendarGiftUpdate({gone});
    NotificationManager::Instance().Update();
    for (int i = 0; i < 40; ++i) Frame(1.0 / 60);
    EXPECT_FALSE(UITwoManager::IsOpen(2511));
}

// Twenty days are four rows of the calendar's five, twice what its grid's area holds.
TEST_F(ActivityWindows, ACalendarOfMoreDaysThanItsGridHoldsScrollsToItsLastDay) {
    std::vector<msg::DDailyGrid> days;
    for (int d = 1; d <= 20; ++d) days.push_back(DaysGrid(11010 + d, {d}, d == 3 ? 2 : d < 3 ? 5 : 1));
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1003, kNowMs + 86'400'000, kNowMs - 86'400'000, days);
    Show(2516);
    ASSERT_EQ(At(2516, "CalendarPosList")->childCount(), 20);
    list_scroll::ExpectScrollsToItsLastRow(*At(2516, "CalendarPosList"), *At(2516, "CalendarPosView"), [this] { Frame(0.05); });
}

// Thirty-five days are five rows of the winter calendar's seven, its grid's area two: the block
// over days 8 to 10 follows them down the scroll, and leaves the view with them.
TEST_F(ActivityWindows, AWinterCalendarOfMoreDaysThanItsGridHoldsScrollsAndItsBlockFollowsItsDays) {
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1003, kNowMs + 86'400'000, kNowMs - 86'400'000, {DaysGrid(11013, {1}, 2)});
    std::vector<msg::DDailyGrid> winter;
    for (int d = 1; d <= 35; ++d)
        if (d < 8 || d > 10) winter.push_back(DaysGrid(80100 + d, {d}, d == 3 ? 2 : d < 3 ? 5 : 1));
        else if (d == 8) winter.push_back(DaysGrid(80108, {8, 9, 10}, 1));
    ActivityModel::Instance().OnSCCalendarGiftInit(2, 1001, kNowMs + 86'400'000, kNowMs - 86'400'000, winter);
    Show(2511);
    auto* window = dynamic_cast<Window_ChristmasGift*>(UITwoManager::GetWindow(2511));
    ASSERT_NE(window, nullptr);
    engine::SceneObject* grid = At(2511, "CalendarPosList");
    engine::SceneObject* frame = At(2511, "CalendarFrameBg");
    ASSERT_EQ(grid->childCount(), 35);
    ASSERT_TRUE(frame->activeSelf());
    const auto overItsDays = [&] {
        const engine::Vector3 cell = window->ViewRoot()->transform().InverseTransformPoint(grid->transform().GetChild(7)->position());
        EXPECT_FLOAT_EQ(frame->transform().localPosition().x, cell.x - 64);
        EXPECT_FLOAT_EQ(frame->transform().localPosition().y, cell.y - 65);
        EXPECT_FLOAT_EQ(frame->GetComponent<engine::RectTransform>()->sizeDelta().x, 404.0f);
    };
    overItsDays();
    const float before = frame->transform().localPosition().y;
    const engine::Transform& icon = At(2511, "CalendarFrameBg/Image_Icon")->transform();
    EXPECT_TRUE(event_tap::IsPartOf(event_tap::TopHit(event_tap::CentreOf(icon)), icon));
    list_scroll::ExpectScrollsToItsLastRow(*grid, *At(2511, "CalendarPosView"), [this] { Frame(0.05); });
    EXPECT_GT(frame->transform().localPosition().y, before) << "the block went up with its days";
    overItsDays();
    EXPECT_FALSE(event_tap::IsPartOf(event_tap::TopHit(event_tap::CentreOf(icon)), icon)) << "scrolled away with its days";
}

TEST_F(ActivityWindows, ASevenDayClaimStopsAtAFullStoreAndTodaysRowAloneIsOpen) {
    std::vector<msg::DDailyGrid> days{DaysGrid(16011, {1}, 5), DaysGrid(16012, {2}, 2)};
    days[1].mutable_dropinfo()->set_food(5000);
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1005, kNowMs + 86'400'000, kNowMs - 86'400'000, days);
    Show(2519);
    auto* window = dynamic_cast<Window_SevenDaysGift*>(UITwoManager::GetWindow(2519));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Rows().size(), 2u);
    engine::SceneObject* taken = window->Rows()[0].root;
    engine::SceneObject* today = window->Rows()[1].root;
    EXPECT_TRUE(taken->transform().Find("IsRewardBtn")->gameObject().activeSelf());
    EXPECT_FALSE(taken->transform().Find("NotRewardBtn")->gameObject().activeSelf());
    EXPECT_TRUE(today->transform().Find("NotRewardBtn")->gameObject().activeSelf());
    // Today's row alone holds the pooled glow.
    EXPECT_EQ(today->transform().Find("EffectParent")->childCount(), 1);
    EXPECT_EQ(taken->transform().Find("EffectParent")->childCount(), 0);
    // The food store has less room than the day's 5,000.
    PlayerModel::Instance().SetFood(PlayerModel::Instance().GetTokMax("Food") - 4000);
    window->PayEvent(1);
    EXPECT_EQ(Sent("msg.CSBuyNoRechargeGift"), 0);
    EXPECT_EQ(LastErrorTip(), "collect_food_full_tips");
    Check("today's claim", &today->transform().Find("NotRewardBtn")->gameObject(), {-80, 35}, {0.27f, 0.62f, 0.27f, 1});
}

// A store past 2^31 is full for any day's food or iron: read through its low 32 bits, 3,000,000,000
// would be a debt and 2^32 + 100 a hundred, and the claim would be sent into a full store.
TEST_F(ActivityWindows, ASevenDayClaimReadsTheStoresWhole) {
    PlayerModel& player = PlayerModel::Instance();
    const std::int64_t foodCap = player.Max_Food(), ironCap = player.Max_Mineral();
    ASSERT_GT(foodCap, 5);
    ASSERT_GT(ironCap, 5);
    struct Case {
        std::int64_t food, iron;
        std::int32_t dropFood, dropIron;
        std::optional<std::string> tip;
    };
    const Case cases[] = {
        {3'000'000'000LL, 0, 1, 0, "collect_food_full_tips"},
        {(1LL << 32) + 100, 0, 1, 0, "collect_food_full_tips"},
        {0, 3'000'000'000LL, 0, 1, "collect_iron_full_tips"},
        {0, (1LL << 32) + 100, 0, 1, "collect_iron_full_tips"},
        {foodCap - 5, ironCap - 5, 5, 5, std::nullopt},  // exactly the room left
        {foodCap - 4, 0, 5, 0, "collect_food_full_tips"},
        {3'000'000'000LL, 3'000'000'000LL, 0, 0, std::nullopt},  // nothing to store
    };
    for (const Case& c : cases) {
        player.Food = c.food;
        player.Mineral = c.iron;
        msg::DDropInfo drop;
        drop.set_food(c.dropFood);
        drop.set_iron(c.dropIron);
        EXPECT_EQ(Window_SevenDaysGift::StoreRefusal(drop), c.tip) << c.food << " " << c.iron;
    }
}

TEST(TarotTurnTest, TheSoundFollowsTheItemsStarsAndFoodAndIronFlyAsFiveIcons) {
    EXPECT_EQ(Window_TarotDrawCard::TurnSound(2, 3), 2014);
    EXPECT_EQ(Window_TarotDrawCard::TurnSound(2, 4), 2015);
    EXPECT_EQ(Window_TarotDrawCard::TurnSound(2, 5), 2004);
    EXPECT_EQ(Window_TarotDrawCard::TurnSound(3, 4), 2004);
    EXPECT_EQ(Window_TarotDrawCard::FlyIcons(1, 2), 5);
    EXPECT_EQ(Window_TarotDrawCard::FlyIcons(1, 3), 5);
    EXPECT_EQ(Window_TarotDrawCard::FlyIcons(1, 1), 1);
    EXPECT_EQ(Window_TarotDrawCard::FlyIcons(2, 2), 1);
    EXPECT_FLOAT_EQ(Window_TarotDrawCard::Fill(500, 0), 0.0f);
    EXPECT_FLOAT_EQ(Window_TarotDrawCard::Fill(500, 1000), 0.5f);
}

// A started tarot cycle of nine face-down cards, each costing `price`, with the pool rows already
// in `conf`; returns the table's record for the test to turn cards on.
msg::DActivityTarot StartTarot(msg::DActivityTarotConf& conf, std::int32_t price) {
    ActivityModel& model = ActivityModel::Instance();
    model.tarotEndTime = kNowMs + 86'400'000;
    conf.set_tarotsn(1), conf.set_tarotresetnum(1);
    auto& row = *conf.add_priceconfs();
    row.set_sn(1), row.set_reqtype(1), row.set_price1(price), row.set_price2(price), row.set_price3(price), row.set_price4(price),
        row.set_price5(price);
    model.SetTarotConf(&conf);
    msg::DActivityTarot state;
    state.set_resetnum(0), state.set_isstart(1), state.add_selectsns(101);
    for (int i = 0; i < 9; ++i) state.add_opensns(0);
    model.SetTarotInfo(&state);
    return state;
}

// The turn of a card on the virtual clock: blocked from the reply, the reward shown half-way
// through, the food counter growing with each icon and snapping to the real count at the last.
TEST_F(ActivityWindows, ATurnedCardShowsItsRewardHalfWayAndItsFoodArrivesPieceByPiece) {
    ActivityModel& model = ActivityModel::Instance();
    msg::DActivityTarotConf conf;
    auto& food = *conf.add_poolconfs();
    food.set_sn(101), food.set_group(1), food.set_bonustype(1), food.set_bonussn(2), food.set_bonusamount(1000), food.set_blink(0);
    msg::DActivityTarot state = StartTarot(conf, 0);
    PlayerModel::Instance().Food = 100;
    Show(3002);
    auto* table = dynamic_cast<Window_TarotDrawCard*>(UITwoManager::GetWindow(3002));
    ASSERT_NE(table, nullptr);
    engine::Transform* card = At(3002, "Rect_Middle/ItemParent/item1")->transform().GetChild(1);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Find("Reverse")->gameObject().activeSelf());
    EXPECT_TRUE(card->Find("Reverse/Free")->gameObject().activeSelf()) << "a price of 0 is free";
    // The server turned the card: its record first, then the reply's notification.
    state.set_opensns(0, 101);
    model.SetTarotInfo(&state);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_TarotOpen", 1);
    EXPECT_TRUE(table->Locked());
    EXPECT_TRUE(card->Find("Reverse")->gameObject().activeSelf()) << "still turning";
    for (int i = 0; i < 20; ++i) Frame(1.0 / 60);  // past half the turn
    EXPECT_FALSE(card->Find("Reverse")->gameObject().activeSelf());
    EXPECT_FALSE(card->Find("Front/Claimed")->gameObject().activeSelf());
    for (int i = 0; i < 30; ++i) Frame(1.0 / 60);  // past the turn
    EXPECT_TRUE(table->Locked()) << "until the last icon lands";
    const std::int64_t start = table->foodCount;
    for (int i = 0; i < 4; ++i) NotificationManager::Instance().NotifyImmediate("ApplicationCMD_HarvestResAnimCallback", 2, 200, false);
    EXPECT_EQ(table->foodCount, std::min<std::int64_t>(start + 800, PlayerModel::Instance().Max_Food()));
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_HarvestResAnimCallback", 2, 200, true);
    EXPECT_FALSE(table->Locked());
    EXPECT_TRUE(card->Find("Front/Claimed")->gameObject().activeSelf());
    // A reward the pool does not know flies nothing: the turn's end frees the table itself.
    state.set_opensns(1, 999);
    model.SetTarotInfo(&state);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_TarotOpen", 2);
    EXPECT_TRUE(table->Locked());
    for (int i = 0; i < 50; ++i) Frame(1.0 / 60);
    EXPECT_FALSE(table->Locked());
}

// A face-down card's price is in gems: the number stands beside the gem icon, so "40" never reads
// as a bare number.
TEST_F(ActivityWindows, AFaceDownCardsPriceShowsTheGemIcon) {
    msg::DActivityTarotConf conf;
    StartTarot(conf, 40);
    Show(3002);
    CompleteLoads();
    engine::Transform* card = At(3002, "Rect_Middle/ItemParent/item2")->transform().GetChild(1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Find("Reverse/Text_Cost")->gameObject().GetComponent<engine::Text>()->text(), "40");
    engine::Transform* gem = card->Find("Reverse/Text_Cost/Image_Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_TRUE(gem->gameObject().activeInHierarchy() && gem->gameObject().GetComponent<engine::Image>());
}

// The shuffle plays its clip with the input blocked for the clip's length, then the table rests on
// the clip's first frame with its controller off; an opening rests it the same way.
TEST_F(ActivityWindows, TheShuffleBlocksTheTableForItsClipThenRestsAtItsStart) {
    ActivityModel::Instance().tarotEndTime = kNowMs + 86'400'000;
    Show(3002);
    auto* table = dynamic_cast<Window_TarotDrawCard*>(UITwoManager::GetWindow(3002));
    ASSERT_NE(table, nullptr);
    auto* anim = At(3002, "Rect_Middle")->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->enabled()) << "rested at opening";
    EXPECT_EQ(table->ShuffleSeconds(), 4.6f);
    auto controller = std::make_shared<engine::AnimatorController>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = Window_TarotDrawCard::AnimName;
    clip->length = 2.0f;
    controller->states.emplace_back(clip->name, clip);
    anim->set_runtimeAnimatorController(controller);
    EXPECT_EQ(table->ShuffleSeconds(), 2.0f);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_TarotShuffle");
    EXPECT_TRUE(table->Locked());
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, Window_TarotDrawCard::AnimName);
    for (int i = 0; i < 19; ++i) Frame(0.1);
    EXPECT_TRUE(table->Locked()) << "the clip still plays";
    for (int i = 0; i < 3; ++i) Frame(0.1);
    EXPECT_FALSE(table->Locked());
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST(TarotRecordTest, TheTurnedRewardsComeFirstThenThePicksNoCardHolds) {
    using E = Window_TarotRewardsRecord::Entry;
    const std::vector<std::int32_t> picks{309, 308, 307, 306, 305, 304, 303, 302, 301};
    std::map<std::int32_t, std::int32_t> opened;
    for (int p = 1; p <= 9; ++p) opened[p] = 0;
    opened[2] = 303, opened[5] = 308, opened[7] = 301, opened[9] = 305;
    const auto entries = Window_TarotRewardsRecord::Entries(opened, picks);
    EXPECT_EQ(entries, (std::vector<E>{{308, true}, {305, true}, {303, true}, {301, true}, {309, false}, {307, false}, {306, false},
                                       {304, false}, {302, false}}));
    EXPECT_TRUE(Window_TarotRewardsRecord::Entries({}, picks).empty());
}

TEST_F(ActivityWindows, TheFirstRechargeOpensOnTodaysTabAndAHeroDayShowsItsStarsInPlaceOfTheList) {
    std::vector<msg::DDailyGrid> days{DaysGrid(17001, {1}, 5), DaysGrid(17002, {2}, 5), DaysGrid(17003, {3}, 2)};
    msg::DBonus& hero = *days[2].mutable_dropinfo()->add_bonus();
    hero.set_type(3), hero.set_amounttype(10005), hero.set_amount(1);
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1007, kNowMs + 86'400'000, kNowMs - 86'400'000, days);
    Show(2524);
    auto* window = dynamic_cast<Window_FirstRechargeGift*>(UITwoManager::GetWindow(2524));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ShownSn(), 17003);
    EXPECT_FALSE(Shown(2524, "RewardBg/Toggle_Group_Top/Toggle_ThreeDay/Label"));
    EXPECT_TRUE(Shown(2524, "RewardBg/Toggle_Group_Top/Toggle_FirstDay/Label"));
    EXPECT_TRUE(Shown(2524, "RewardBg/Image_Body")) << "the last reward is a hero";
    const int stars = ConfHero::Get(10005)->star;
    EXPECT_TRUE(Shown(2524, "RewardBg/Image_Body/StarPanel/Star" + std::to_string(stars)));
    if (stars < 5) {
        EXPECT_FALSE(Shown(2524, "RewardBg/Image_Body/StarPanel/Star" + std::to_string(stars + 1)));
    }
    window->Claim();
    EXPECT_EQ(Sent("msg.CSBuyNoRechargeGift"), 1) << "a free claim whatever the sell type";
    // A taken day shows its claim button disabled with the claimed text.
    window->ShowDay(0, true);
    EXPECT_EQ(TextAt(2524, "GameButton_Ok/Claim"), "rewards_Claimed");
    // The first day's tip tells of its hero: a first day without one offers none, one with one does.
    EXPECT_FALSE(Shown(2524, "GameButton_Tips"));
    msg::DBonus& first = *days[0].mutable_dropinfo()->add_bonus();
    first.set_type(3), first.set_amounttype(10005), first.set_amount(1);
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1007, kNowMs + 86'400'000, kNowMs - 86'400'000, days);
    window->ShowDay(0, true);
    EXPECT_TRUE(Shown(2524, "GameButton_Tips"));
}

// Seven login days: taken, missed, today, then coming days; the last is the big row.
TEST_F(ActivityWindows, TheNewLoginDaysShowTheirStateClaimTodayAndMakeUpAMissedDayAfterAConfirmation) {
    const std::int32_t states[] = {3, 4, 2, 1, 1, 1, 1};
    std::vector<msg::DDailyGrid> days;
    for (int i = 0; i < 7; ++i) days.push_back(DaysGrid(10601 + i, {i + 1}, states[i]));
    days[2].mutable_dropinfo()->set_diamond(100);
    days[2].mutable_dropinfo()->set_food(2000);
    ActivityModel::Instance().OnSCCalendarGiftInit(1, 1006, kNowMs + 86'400'000, kNowMs - 86'400'000, days);
    Show(2522);
    auto* window = dynamic_cast<Window_NewLoginGift*>(UITwoManager::GetWindow(2522));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Rows().size(), 7u);
    engine::Transform* small = &At(2522, "RewardItems/RewardSmallItems")->transform();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(window->Rows()[i]->gameObject().transform().parent(), small) << i;
    EXPECT_EQ(window->Rows()[6]->gameObject().transform().parent(), &At(2522, "RewardItems")->transform());
    EXPECT_EQ(TextAt(2522, "BgKuangImage/GiftTiltle"), "newlogin_gift_name");

    const auto part = [&](int row, const char* name) { return reward_view::Named(window->Rows()[row]->gameObject(), name); };
    const auto active = [](const std::vector<AwardItemScript1*>& cells) {
        int n = 0;
        for (AwardItemScript1* c : cells) n += c->gameObject().activeSelf();
        return n;
    };
    // Today: gems, food, then the bonus, each in its own cell; the taken day's single bonus leaves
    // the reused cells hidden.
    EXPECT_EQ(active(window->Rows()[2]->AwardItems()), 3);
    EXPECT_EQ(active(window->Rows()[0]->AwardItems()), 1);
    EXPECT_EQ(window->Rows()[2]->Sell(), NewLoginGiftItem::SellType::CanBuy);
    EXPECT_TRUE(part(2, "Obj_Effect")->activeSelf());
    EXPECT_TRUE(part(2, "GetRewardBtn")->activeSelf());
    EXPECT_FALSE(part(3, "GetRewardBtn")->activeSelf());
    EXPECT_EQ(part(3, "Text_soon")->GetComponent<engine::Text>()->text(), "newlogin_gift_ribbon");
    EXPECT_TRUE(part(0, "Img_Received")->activeSelf());
    EXPECT_EQ(window->Rows()[0]->Sell(), NewLoginGiftItem::SellType::NotlimitNum);
    EXPECT_EQ(part(0, "Text_psat")->GetComponent<engine::Text>()->text(), "rewards_Claimed");
    Check("today's claim button", part(2, "GetRewardBtn"), {-60, 0}, {0.27f, 0.62f, 0.27f, 1});
    Check("the taken day's mark", part(0, "Img_Received"), {-50, 20}, {0.85f, 0.65f, 0.2f, 1});
    Check("a coming day's ribbon", part(3, "Img_dayTip"), {-120, 15}, {1, 1, 1, 1});
    // Today's three cells, the copied ones too, stand side by side inside their day's box.
    engine::Canvas::ForceUpdateCanvases();
    const auto box = part(2, "Img_itemBg")->GetComponent<engine::RectTransform>()->GetWorldCorners();
    float lastRight = box[0].x;
    for (AwardItemScript1* cell : window->Rows()[2]->AwardItems()) {
        if (!cell->gameObject().activeSelf()) continue;
        const auto drawn = reward_view::Named<engine::RectTransform>(cell->gameObject(), "Rect_Item")->GetWorldCorners();
        EXPECT_GE(drawn[0].x, lastRight) << "a cell over its neighbour or the box's left edge";
        EXPECT_GE(drawn[0].y, box[0].y);
        EXPECT_LE(drawn[2].y, box[2].y);
        lastRight = drawn[2].x;
    }
    EXPECT_LE(lastRight, box[2].x) << "the last cell beyond the box";

    // The missed day is named by its day, and its button says the claim is a make-up at the price
    // its confirmation asks; today's free claim says only "Claim".
    EXPECT_EQ(part(1, "Text_psat")->GetComponent<engine::Text>()->text(), "newlogin_gift_ribbon");
    engine::SceneObject* makeUp = hero_view::Find(part(1, "GetRewardBtn"), "MakeUp");
    ASSERT_NE(makeUp, nullptr);
    EXPECT_TRUE(makeUp->activeSelf());
    EXPECT_FALSE(hero_view::Find(part(1, "GetRewardBtn"), "Text")->activeSelf());
    EXPECT_EQ(hero_view::Find<engine::Text>(makeUp, "Text")->text(), "7login_makeup_signBTN");
    const auto price = ConfSignPackage::Get(2);
    ASSERT_TRUE(price);
    EXPECT_EQ(hero_view::Find<engine::Text>(makeUp, "Num")->text(), NumHelper::ToNumberString(price->redeemValue));
    EXPECT_FALSE(hero_view::Find(part(2, "GetRewardBtn"), "MakeUp")->activeSelf());
    EXPECT_TRUE(hero_view::Find(part(2, "GetRewardBtn"), "Text")->activeSelf());

    // Each day's box shows the image of its state: a taken or coming day the normal one, today the
    // open one with its reward title, a missed day its own.
    {
        const NamedIcons icons;
        NotificationManager::Instance().NotifyImmediate("ApplicationCMD_MAIN_UI_GIFT_UPDATE");
        const ConfSell& sell = *ConfSell::Get(10601);
        const std::pair<int, std::string> boxes[] = {
            {0, sell.dalyNormalImage}, {1, sell.dalyExImage}, {2, sell.dalyOpenImage}, {3, sell.dalyNormalImage}};
        for (const auto& [row, image] : boxes)
            EXPECT_EQ(NamedIcons::Of(part(row, "Img_itemBg")->GetComponent<engine::Image>()), "36:" + image) << row;
        EXPECT_EQ(part(2, "Text_psat")->GetComponent<engine::Text>()->text(), Lang().GetLanguageText(std::string(sell.dalyRewardTitle)));
    }

    // Today's gift is free: its claim is sent at once.
    Press(hero_view::Find<GameButton>(&window->Rows()[2]->gameObject(), "GetRewardBtn"));
    EXPECT_EQ(Sent("msg.CSBuyNoRechargeGift"), 1);
    // The missed day asks first: nothing is sent before the confirmation.
    EXPECT_EQ(window->Rows()[1]->Sell(), NewLoginGiftItem::SellType::CanBuyWhitRecharge);
    Press(hero_view::Find<GameButton>(&window->Rows()[1]->gameObject(), "GetRewardBtn"));
    Frame(0.05);
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1117));
    EXPECT_EQ(Sent("msg.CSBuyNoRechargeGift"), 1);
    window->Rows()[1]->BuySell();
    EXPECT_EQ(Sent("msg.CSBuyNoRechargeGift"), 2);

    // Hidden, it no longer follows the gift pushes.
    UITwoManager::HideWindow(2522);
    Frame(0.05);
    days[3].set_status(2);
    ActivityModel::Instance().OnSCCalendarGiftUpdate({days[3]});
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_MAIN_UI_GIFT_UPDATE");
    EXPECT_FALSE(part(3, "GetRewardBtn")->activeSelf());
}

// Groups 1 to 3 of four items each, three picks a group; group 3's last reward is food.
void TarotPool(std::int64_t foodAmount) {
    msg::DActivityTarotConf conf;
    conf.set_tarotsn(1), conf.set_tarotresetnum(1);
    for (int g = 1; g <= 3; ++g) {
        auto& group = *conf.add_groupconfs();
        group.set_sn(g), group.set_name(g == 3 ? "<b>rare" : "group_" + std::to_string(g)), group.set_icon("icon"), group.set_count(3);
        for (int k = 1; k <= 4; ++k) {
            auto& row = *conf.add_poolconfs();
            row.set_sn(g * 100 + k), row.set_group(g), row.set_bonustype(2), row.set_bonussn(1), row.set_bonusamount(k), row.set_blink(0);
            if (g == 3 && k == 4) row.set_bonustype(1), row.set_bonussn(2), row.set_bonusamount(static_cast<std::int32_t>(foodAmount));
        }
    }
    ActivityModel::Instance().SetTarotConf(&conf);
    ActivityModel::Instance().tarotEndTime = kNowMs + 86'400'000;
}

// Three groups in their places, the picks read from the store (a stale one too), a full group's
// refusal, and the generate button that counts the whole list and sends it as it stands.
TEST_F(ActivityWindows, ThePickWindowPlacesItsGroupsKeepsItsMarksInThePickListAndSendsAllNineAtOnce) {
    TarotPool(1);
    ActivityModel& model = ActivityModel::Instance();
    model.SetSelectRewardList(1, 101);
    model.SetSelectRewardList(1, 999);  // no longer in the pool: it stays and is sent
    Show(3001);
    auto* window = dynamic_cast<Window_TarotSelect*>(UITwoManager::GetWindow(3001));
    ASSERT_NE(window, nullptr);
    for (int g = 1; g <= 3; ++g) {
        TarotSelectGroupItem* group = window->Group(g);
        ASSERT_NE(group, nullptr);
        EXPECT_FLOAT_EQ(group->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y, -38.0f - 530.0f * (g - 1));
    }
    auto* content = At(3001, "ScrollView/Viewport/Content")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 1638.0f);
    TarotSelectGroupItem& first = *window->Group(1);
    EXPECT_EQ(first.SelectedList(), std::vector<std::int32_t>{101});
    Check("a picked reward's mark", hero_view::Find(&first.Item(101)->gameObject(), "Selected/Check"), {0, -20}, {0.3f, 0.85f, 0.25f, 1});
    EXPECT_FALSE(first.Item(102)->Selected());
    EXPECT_EQ(hero_view::Find<engine::Text>(&window->Group(3)->gameObject(), "Text_GroupName")->text().rfind(RichTextEscape::Escape("<b>rare"), 0), 0u)
        << "a name the key table lacks shows as the server sent it, not as markup";

    const auto pick = [&](std::int32_t sn) { Press(hero_view::Find<GameButton>(&window->Group(sn / 100)->Item(sn)->gameObject(), "GameButton_Select")); };
    for (std::int32_t sn : {102, 103}) pick(sn);
    pick(104);
    EXPECT_EQ(first.SelectedList().size(), 3u) << "a full group takes no fourth";
    EXPECT_NE(LastErrorTip().find("tarot_suit_over_selected_msg"), std::string::npos) << LastErrorTip();
    pick(101);
    EXPECT_FALSE(first.Item(101)->Selected()) << "a second click unmarks";
    for (std::int32_t sn : {101, 201, 202, 203, 302}) pick(sn);
    auto* generate = Find<GameButton>(3001, "Rect_Bottom/GameButton");
    ASSERT_EQ(model.GetSelectRewardList().size(), 8u);
    EXPECT_FALSE(generate->IsButtonEnable);
    pick(301);
    EXPECT_TRUE(generate->IsButtonEnable) << "nine picks, however they are spread";
    Press(generate);
    EXPECT_EQ(sentPicks, (std::vector<std::int32_t>{999, 102, 103, 101, 201, 202, 203, 302, 301}));
}

// Food beyond the storage asks first and only the action bound to the mark marks it; food within
// the storage gets the one-button notice, whose OK marks.
TEST_F(ActivityWindows, APickedFoodRewardMarksOnlyThroughTheStorageNoticesMarkAction) {
    const std::int64_t storage = PlayerModel::Instance().Max_Food();
    for (const bool over : {true, false}) {
        SCOPED_TRACE(over ? "above the storage" : "within the storage");
        ActivityModel::Instance().ClearSelectRewardList();
        TarotPool(over ? storage + 1 : storage);
        Show(3001);
        auto* window = dynamic_cast<Window_TarotSelect*>(UITwoManager::GetWindow(3001));
        ASSERT_NE(window, nullptr);
        TarotSelectItem* food = window->Group(3)->Item(304);
        Press(hero_view::Find<GameButton>(&food->gameObject(), "GameButton_Select"));
        const auto* shown = UITwoManager::GetWindowData(1114);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(std::any_cast<Window_TwiceNotarizeScript::Param>(&shown->Data), nullptr);
        // A copy: each answer hides the notice, which drops its record.
        const auto notice = *std::any_cast<Window_TwiceNotarizeScript::Param>(&shown->Data);
        const auto* dialog = &notice;
        EXPECT_FALSE(food->Selected()) << "nothing is marked before the answer";
        if (over) {
            EXPECT_EQ(dialog->OpenType, OpenTwiceNotarizeType::TwoButton_Ok_Cancel);
            dialog->NotarizeAc();
            EXPECT_FALSE(food->Selected());
            dialog->CancelAc();
        } else {
            EXPECT_EQ(dialog->OpenType, OpenTwiceNotarizeType::OneOK);
            dialog->OK();
        }
        EXPECT_TRUE(food->Selected());
        EXPECT_EQ(ActivityModel::Instance().GetSelectRewardList(), std::vector<std::int32_t>{304});
        UITwoManager::HideWindow(3001);
        for (int i = 0; i < 4; ++i) Frame(0.1);
    }
}

}  // namespace
