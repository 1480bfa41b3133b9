/*
 * Fills lists of head photos, frames and pins, previews each pick and sends the result as one
 * message. The pending choice lives in the statics of Window_SetNameScript: OnData seeds them, a
 * tap on a cell changes them, and Done and the trip to the shop read them. A tap also runs a
 * preview here, which can pass the sn on to the opener through param_.ac. Done and the back action
 * slide the panel out, and finish closes the window when the tween ends, or at once if there is no
 * tween.
 */
#include "features/social/profile/Window_SetHeadScript.h"

#include <any>
#include <string>

#include "assets/managers/IconType.h"
#include "config/tables/ConfHeadPhoto.h"
#include "engine/EngineLog.h"
#include "engine/Screen.h"
#include "engine/ScrollRect.h"
#include "features/social/SocialViews.h"
#include "features/social/profile/HeadItemScript.h"
#include "features/social/profile/NameRules.h"
#include "features/social/profile/Window_SetNameAndHeadScript.h"
#include "features/social/profile/Window_SetNameScript.h"
#include "foundation/UTweener.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "state/ApplicationModel.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/HongDianManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

using namespace social_views;

namespace {
constexpr int kAvatarShop = 2311;
constexpr const char* kNow = "Rect_Top/Rect_Head/Rect_NowHead/";
constexpr const char* kPanel = "Rect_Bottom/UT";
const char* ListPath(Window_SetHeadScript::Menu menu) {
    switch (menu) {
        case Window_SetHeadScript::Frames: return "Rect_Bottom/UT/scrollViewLoop_HeadBgList";
        case Window_SetHeadScript::Heads: return "Rect_Bottom/UT/scrollViewLoop_HeadList";
        case Window_SetHeadScript::Pins: return "Rect_Bottom/UT/scrollViewLoop_HeadPinList";
    }
    return "";
}
// Takes an int because its callers loop over plain ints. The items do not follow the enum's order:
// Heads is Item1 and Frames is Item2. Any other value falls through to the pins' item, so SetMenu
// turns unknown values away before asking for a path.
const char* MenuPath(int menu) {
    return menu == Window_SetHeadScript::Frames ? "Rect_Bottom/UT/Toggle_Menu/Content/Item2"
           : menu == Window_SetHeadScript::Heads ? "Rect_Bottom/UT/Toggle_Menu/Content/Item1"
                                                 : "Rect_Bottom/UT/Toggle_Menu/Content/Item3";
}
}  // namespace

// The digit in each member's name is both the Menu value and the type OnData asks the avatar model
// for: 1 frames, 2 head photos, 3 pins.
const Window_SetHeadScript::Rows& Window_SetHeadScript::Listed(Menu menu) const {
    return menu == Frames ? m_ConfHeadPhoto1s : menu == Heads ? m_ConfHeadPhoto2s : m_ConfHeadPhoto3s;
}

// Empty when the scroll view or its content is missing. Otherwise it holds the content's children
// as they stand, so pair them with Listed by index and check both sizes.
std::vector<engine::SceneObject*> Window_SetHeadScript::Cells(Menu menu) const {
    std::vector<engine::SceneObject*> cells;
    auto* scroll = Bind<engine::ScrollRect>(ListPath(menu));
    if (engine::RectTransform* content = scroll ? scroll->content() : nullptr)
        for (int i = 0; i < content->childCount(); ++i) cells.push_back(&content->GetChild(i)->gameObject());
    return cells;
}

void Window_SetHeadScript::OnInit() {
    UIWindow::OnInit();
    // This view's own Change button is given no click handler here, so it is disabled.
    if (auto* change = Bind<GameButton>("Rect_Top/Rect_Head/GameButton_Change")) change->SetButtonEnable(false);
    const std::pair<Menu, int> menuBadges[] = {{Heads, HeadBadge}, {Frames, FrameBadge}, {Pins, PinBadge}};
    for (const auto& [menu, badge] : menuBadges)
        if (auto* dot = Bind<HongDian>(std::string(MenuPath(menu)) + "/RedDotItem")) HongDianManager::Instance().AddDian(badge, dot);
    OnClick(Bind<GameButton>("Rect_Bottom/UT/GameButton_GetMore"), [this] { onHandleClickGetMore(); });
    OnClick(Bind<GameButton>("Rect_Bottom/UT/GameButton_Done"), [this] { onHandleClickDone(); });
    // The menu is captured by value, so each tab keeps its own number after the loop has moved on.
    for (int menu : {Heads, Frames, Pins})
        OnClick(Bind<GameButton>(std::string(MenuPath(menu)) + "/Background"), [this, menu] { SetMenu(menu); });
}

void Window_SetHeadScript::OnData() {
    param_ = {};
    ReadParam(param_);
    const PlayerAvatarModel& avatar = PlayerAvatarModel::Instance();
    m_ConfHeadPhoto1s = avatar.GetConfHeadPhotos(1);
    m_ConfHeadPhoto2s = avatar.GetConfHeadPhotos(2);
    m_ConfHeadPhoto3s = avatar.GetConfHeadPhotos(3);
    // The no-pin choice goes last, and only if there is a pin to take off: two pins give three
    // rows, while no pins leave the list empty, which lets SetMenu show its empty-list text.
    if (!m_ConfHeadPhoto3s.empty()) m_ConfHeadPhoto3s.push_back(nullptr);
    SetMenu(Heads);
    // The worn avatar is the starting point, and a kept pick then replaces all three values. This
    // has to be done before OnOpen fills the lists, because the cells mark the pending choice as
    // they are set up.
    Window_SetNameScript::SelctSn = PlayerModel::Instance().ImageId;
    Window_SetNameScript::SelctBgSn = static_cast<int>(avatar.GetAcatarBgId());
    Window_SetNameScript::SelctPinSn = static_cast<int>(avatar.GetAcatarPinId());
    if (param_.kept) {
        Window_SetNameScript::SelctSn = (*param_.kept)[0];
        Window_SetNameScript::SelctBgSn = (*param_.kept)[1];
        Window_SetNameScript::SelctPinSn = (*param_.kept)[2];
    }
}

void Window_SetHeadScript::OnOpen() {
    UIWindow::OnOpen();
    // All three lists are filled up front, so SetMenu only has to switch which one is visible.
    for (Menu menu : {Heads, Frames, Pins}) fill(menu);
    if (auto* tween = Bind<UTweenPosition>(kPanel)) {
        const int h = engine::Screen::height();
        // The slide starts below its resting place, at a distance that grows with the screen. The
        // divisions are whole-number ones: a height of 1920 gives -960 - 730 = -1690.
        tween->from = {0, static_cast<float>(-h / 2 - (h - 459) / 2), 0};
        tween->PlayForward();
    }
    Window_SetNameAndHeadScript::ShowLevelInfo(ViewRoot());
    Window_SetNameAndHeadScript::ShowAvatar(ViewRoot());
    // Comes after ShowAvatar, which draws the worn avatar and would otherwise paint over the kept
    // pick.
    if (param_.kept) previewKept();
}

// A pick brought back from the shop shows as it did when the player left for it, here and on the
// opener's preview.
void Window_SetHeadScript::previewKept() {
    // The pin list can end in a null row, hence the check before reading sn. A pick that is not
    // listed gives null: for a head photo or a frame the worn image then stays, while previewPin
    // takes the null and hides the pin.
    const auto find = [](const Rows& rows, int sn) -> const ConfHeadPhoto* {
        for (const auto& row : rows)
            if (row && row->sn == sn) return row.get();
        return nullptr;
    };
    if (const ConfHeadPhoto* head = find(m_ConfHeadPhoto2s, Window_SetNameScript::SelctSn)) previewHead(*head);
    if (const ConfHeadPhoto* frame = find(m_ConfHeadPhoto1s, Window_SetNameScript::SelctBgSn)) previewFrame(*frame);
    previewPin(find(m_ConfHeadPhoto3s, Window_SetNameScript::SelctPinSn));
}

// Going back is not a cancel: it sends a changed pick just as Done does.
void Window_SetHeadScript::OnBack() {
    UIWindow::OnBack();
    onHandleClickDone();
}

void Window_SetHeadScript::OnClose() {
    UIWindow::OnClose();
    // Run on each close, not only after Done; the opener uses it to enable its Change button
    // again.
    Run(param_.ac2);
    // A close from elsewhere can come before the slide has ended, and finish would then still be
    // registered on the tween.
    if (auto* tween = Bind<UTweenPosition>(kPanel)) tween->onFinished.Remove({this, &Window_SetHeadScript::finish});
    HongDianManager& badges = HongDianManager::Instance();
    for (int badge : {FrameBadge, HeadBadge, PinBadge}) badges.SetDianShu(badge, 0, 0);
}

// The tabs are all switched off first, so an unknown number leaves none lit and the lists as they
// were.
void Window_SetHeadScript::SetMenu(int menu) {
    for (int m : {Frames, Heads, Pins})
        if (auto* toggle = Bind<engine::Toggle>(MenuPath(m))) toggle->set_isOn(false);
    if (menu != Frames && menu != Heads && menu != Pins) return;
    if (auto* toggle = Bind<engine::Toggle>(MenuPath(menu))) toggle->set_isOn(true);
    for (Menu m : {Frames, Heads, Pins}) SetOn(Bind(ListPath(m)), m == menu);
    SetOn(Bind("Rect_Bottom/UT/Text_Dest"), Listed(static_cast<Menu>(menu)).empty());
}

// Cells are reused in order; a click redraws the whole list so that only the chosen one is marked.
void Window_SetHeadScript::fill(Menu menu) {
    auto* scroll = Bind<engine::ScrollRect>(ListPath(menu));
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    const Rows& rows = Listed(menu);
    const auto redraw = [this, menu] { fill(menu); };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A cell that exists is used again and a new one is made only past the end: with 3 cells
        // and 5 rows, rows 0 to 2 reuse theirs and rows 3 and 4 create one each.
        engine::SceneObject* cell = static_cast<int>(i) < content->childCount() ? &content->GetChild(static_cast<int>(i))->gameObject()
                                    : menu == Pins ? HeadPinItemScript::GetHeadPinItemScript(&content->gameObject())
                                                   : HeadItemScript::GetHeadItemScript(&content->gameObject());
        if (!cell) continue;
        cell->SetActive(true);
        // The callbacks hold a copy of the shared pointer, so the row stays alive for a later tap
        // even if the list has been replaced meanwhile.
        const std::shared_ptr<const ConfHeadPhoto> row = rows[i];
        if (menu == Pins)
            HeadPinItemScript::InitUI(cell, row.get(), [this, row] { previewPin(row.get()); }, redraw);
        else if (row)
            HeadItemScript::InitUI(cell, *row, [this, row, menu] { menu == Heads ? previewHead(*row) : previewFrame(*row); }, redraw);
    }
}

void Window_SetHeadScript::previewHead(const ConfHeadPhoto& row) {
    if (auto* image = Bind<engine::Image>(std::string(kNow) + "Image_NowHead"))
        image->set_sprite(DialogServices::GetIconSprite(IconType::HeroPhoto, row.image));
    if (param_.ac) param_.ac(row.sn);
}

void Window_SetHeadScript::previewFrame(const ConfHeadPhoto& row) {
    if (auto* image = Bind<engine::Image>(std::string(kNow) + "Image_NowHeadBg")) {
        // Hidden first and shown again only once a sprite is found, so a row without an icon shows
        // no frame at all instead of the previous one.
        SetShown(image, false);
        auto sprite = DialogServices::GetIconSprite(IconType::HeadBgIcon, row.image);
        image->set_sprite(sprite);
        if (sprite) SetShown(image, true);
    }
    if (param_.ac) param_.ac(row.sn);
}

void Window_SetHeadScript::previewPin(const ConfHeadPhoto* row) {
    auto* image = Bind<engine::Image>(std::string(kNow) + "Image_NowHeadPin");
    SetShown(image, false);
    // A null row is the no-pin choice, and the hidden image is all it needs.
    if (!row) return;
    auto sprite = DialogServices::GetIconSprite(IconType::HeadPinIcon, row->image);
    if (image) image->set_sprite(sprite);
    if (sprite) SetShown(image, true);
    if (param_.ac) param_.ac(row->sn);
}

void Window_SetHeadScript::onHandleClickGetMore() {
    // Only the exact value "1" opens the shop; anything else leads to the closed notice.
    if (ApplicationModel::Instance().GetSwitch("avatar_shop_func_open") != "1") {
        Window_TwiceNotarizeScript::Param closed;
        closed.TitleID = Text("Function_close_title");
        closed.InfoID = Text("Function_close_text_tips");
        closed.OKID = "UI_Window_HeroLevelUpResult_04";
        closed.OpenType = OpenTwiceNotarizeType::OneOK;
        UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(closed));
        return;
    }
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Featured;
    // A copy of the parameter keeps the opener's callbacks for the reopened picker, and only the
    // kept pick is replaced. The close callback captures this copy, so it does not need the
    // present window.
    Param again = param_;
    again.kept = {Window_SetNameScript::SelctSn, Window_SetNameScript::SelctBgSn, Window_SetNameScript::SelctPinSn};
    shop.CloseCallBack = [again] {
        // The opener comes first, so that the picker opens after it and the kept pick has a
        // preview to show on.
        UITwoManager::ShowWindow(Window_SetNameAndHeadScript::Id);
        UITwoManager::ShowWindow(Id, std::any(again));
    };
    UITwoManager::ShowWindow(WindowType::Window_Shop, std::any(shop));
    UITwoManager::ShowWindow(kAvatarShop);
}

void Window_SetHeadScript::onHandleClickDone() {
    auto* tween = Bind<UTweenPosition>(kPanel);
    if (tween) {
        tween->PlayBackward();
        // Registered only now, so the end of the opening slide does not close the window.
        tween->onFinished.Add({this, &Window_SetHeadScript::finish});
    }
    // Frame and pin travel in one word, so a change of either makes it differ from the stored one.
    // Frame 3 with pin 5 gives 3 * 2^32 + 5 * 2^48 = 1407387768455168. The message carries the
    // head photo as well, even if only the pin changed.
    const std::int64_t word = NameRules::PackAvatar(Window_SetNameScript::SelctBgSn, Window_SetNameScript::SelctPinSn);
    if (Window_SetNameScript::SelctSn != PlayerModel::Instance().ImageId || word != PlayerAvatarModel::Instance().AvatarInfo()) {
        engine::EngineLog::Log("avatar word " + std::to_string(word) + " pin " + std::to_string(Window_SetNameScript::SelctPinSn) +
                               " frame " + std::to_string(Window_SetNameScript::SelctBgSn));
        msg::CSChangeAvatar avatar;
        avatar.set_avatarsn(Window_SetNameScript::SelctSn);
        avatar.set_avatarinfo(word);
        Functions::Net::Send(avatar, true);
    }
    // Without a tween no end event will come, so the window is closed directly.
    if (!tween) finish();
}

void Window_SetHeadScript::finish() {
    if (auto* tween = Bind<UTweenPosition>(kPanel)) tween->onFinished.Remove({this, &Window_SetHeadScript::finish});
    Close();
}
