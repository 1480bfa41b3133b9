// The first naming (1140) on its packaged template: the name rules on confirm, both requests with
// the pending avatar word, the head photo left to the server's answer, and the background picture.
#include <gtest/gtest.h>

#include <any>

#include "config/SampleGame.h"
#include "features/social/profile/NameRules.h"
#include "features/social/profile/Window_ChangeNameScript.h"
#include "features/social/profile/Window_SetNameScript.h"
#include "loginroad/LoginRoad.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "engine/InputField.h"
#include "engine/Sprite.h"
#include "ui/DialogServices.h"
#include "ui/DialogFixture.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"

class SetNameWindow : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    SetNameWindow() {
        UITwoManager::RegistWindow<Window_SetNameScript>(1140, "Window_SetNameAndHead/Window_SetName",
                                                         "Window_SetNameAndHead/Window_SetName", true, false, AlignType::Center,
                                                         false, 1);
        Window(1114, 3);
        PlayerModel::Instance().ImageId = 201;
        PlayerAvatarModel::Instance().SetAvatarInfo(std::int64_t{102} << 32);
        Functions::Net::SendWait.Add(onSend);
    }
    ~SetNameWindow() override {
        Functions::Net::SendWait.Remove(onSend);
        PlayerAvatarModel::Instance().SetAvatarInfo(0);
    }
    Window_SetNameScript* W() { return dynamic_cast<Window_SetNameScript*>(UITwoManager::GetWindow(1140)); }

    std::vector<std::string> sent;
    std::vector<msg::CSChangeName> names;
    std::vector<msg::CSChangeAvatar> avatars;
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) {
        sent.push_back(m.GetTypeName());
        if (auto* n = dynamic_cast<msg::CSChangeName*>(&m)) names.push_back(*n);
        if (auto* a = dynamic_cast<msg::CSChangeAvatar*>(&m)) avatars.push_back(*a);
    }};
};

TEST_F(SetNameWindow, ConfirmSendsTheTrimmedNameAndTheAvatarWordButKeepsTheHeadUntilTheServerSays) {
    Open(1140, std::any(Window_SetNameScript::Param{"  ab ", ""}));
    Frame();
    ASSERT_NE(W(), nullptr);
    EXPECT_EQ(W()->Cells().size(), static_cast<std::size_t>(Window_SetNameScript::Heads));
    EXPECT_EQ(Window_SetNameScript::SelctBgSn, 102);

    // The sample's minimum is 3: two letters are refused with the dialog and nothing is sent.
    W()->onHandleClickConFirm();
    CompleteLoads();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(UITwoManager::IsOpen(1114));
    EXPECT_EQ(Find<engine::InputField>(1140, "Rect_Name/InputField_Name")->text(), "ab");

    Find<engine::InputField>(1140, "Rect_Name/InputField_Name")->set_text(" Rowan ");
    Press(W()->Cells()[2]->GetComponent<GameButton>());
    const int chosen = Window_SetNameScript::SelctSn;
    W()->onHandleClickConFirm();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].name(), "Rowan");
    ASSERT_EQ(avatars.size(), 1u);
    EXPECT_EQ(avatars[0].avatarsn(), chosen);
    EXPECT_EQ(avatars[0].avatarinfo(), NameRules::PackAvatar(102, 0));
    EXPECT_EQ(PlayerModel::Instance().ImageId, 201) << "the head photo waits for the server's record";
}

// The rename window opens on the player's name: the sample player's fits the sample's limit, so
// the counter tells what is left to type.
TEST_F(SetNameWindow, TheRenameCounterCountsWhatTheSamplePlayersNameLeaves) {
    UITwoManager::RegistWindow<Window_ChangeNameScript>(Window_ChangeNameScript::Id, "Window_SetNameAndHead/Window_ChangeName",
                                                        "Window_SetNameAndHead/Window_ChangeName", false, false, AlignType::Center,
                                                        false, 2);
    const std::string name = loginroad::BuildSamplePlayer(0).character.human().name();
    PlayerModel::Instance().Name = name;
    Open(Window_ChangeNameScript::Id, std::any(Window_ChangeNameScript::Param{}));
    Frame();
    const int left = NameRules::GetLimits().max - static_cast<int>(name.size());
    ASSERT_GT(left, 0) << name;
    const std::string counted = LanguageManager::Instance().GetLanguageText("alliance_creat_panel_desc_001", left);
    EXPECT_EQ(Find<engine::Text>(Window_ChangeNameScript::Id, "Rect_Name/Text_Left")->text(), counted);
    // Shown as an edit shows it, at the first open and at the next alike: from 3 left down, and
    // hidden while 4 or more are left.
    const auto counterShown = [] {
        return Find<engine::Text>(Window_ChangeNameScript::Id, "Rect_Name/Text_Left")->gameObject().activeSelf();
    };
    EXPECT_EQ(counterShown(), left < 4) << "at the first open";
    UITwoManager::HideWindow(Window_ChangeNameScript::Id);
    Open(Window_ChangeNameScript::Id, std::any(Window_ChangeNameScript::Param{}));
    Frame();
    EXPECT_EQ(counterShown(), left < 4) << "at the next open";
    auto* field = Find<engine::InputField>(Window_ChangeNameScript::Id, "Rect_Name/InputField_Name");
    field->set_text("Rowan");
    Frame();
    EXPECT_FALSE(counterShown()) << "many left";
    field->set_text(name);
    Frame();
    EXPECT_EQ(counterShown(), left < 4) << "the name typed back";
    UITwoManager::HideWindow(Window_ChangeNameScript::Id);
    // The set-name window prefilled with the same name counts the same, not none.
    Open(1140, std::any(Window_SetNameScript::Param{name, ""}));
    Frame();
    EXPECT_EQ(Find<engine::Text>(1140, "Rect_Name/Text_Left")->text(), counted);
}

// The guide step's background stays dark until its icon set has come; a report of another set
// leaves it so, and the set's arrival shows the picture and its upper layer.
TEST_F(SetNameWindow, TheBackgroundShowsTheGuideStepsPictureOnceItsSetHasCome) {
    Open(1140, std::any(Window_SetNameScript::Param{"", "Gift"}));
    Frame();
    ASSERT_NE(W(), nullptr);
    auto* bg = Find<engine::Image>(1140, "BgImage");
    auto* top = Find<engine::Image>(1140, "BgImage/Top");
    ASSERT_TRUE(bg && top);
    EXPECT_EQ(bg->color(), engine::Color::black());
    EXPECT_EQ(top->color(), engine::Color::black());
    const auto picture = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, "Gift"));
    const auto upper = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, "Gift_1"));
    DialogServices::GetIconSprite.Install([&](IconType set, const std::string& name) {
        return set != IconType::Gift ? nullptr : name == "Gift" ? picture : name == "Gift_1" ? upper : nullptr;
    });
    W()->OnBackgroundLoaded(LoadedIconSet("Shop"));
    EXPECT_EQ(bg->color(), engine::Color::black()) << "another set";
    W()->OnBackgroundLoaded(LoadedIconSet("Gift"));
    DialogServices::GetIconSprite.Install(nullptr);
    EXPECT_EQ(bg->color(), engine::Color::white());
    EXPECT_EQ(top->color(), engine::Color::white());
    EXPECT_EQ(bg->sprite(), picture);
    EXPECT_EQ(top->sprite(), upper);
}
