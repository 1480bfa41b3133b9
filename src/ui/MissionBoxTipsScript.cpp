#include "ui/MissionBoxTipsScript.h"

#include "config/tables/ConfHeadPhoto.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipPlacement.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

void MissionBoxTipsScript::Start() {
    if (auto* button = TipPlacement::Named<GameButton>(*this, "GameButton_Skip"))
        button->AddListener({this, &MissionBoxTipsScript::OnSkip});
}

void MissionBoxTipsScript::InitCommonTipUI(const std::string& titleID, engine::Vector3 position,
                                           std::function<void()> callAction, std::int32_t price) {
    engine::RectTransform* rect = TipPlacement::RectOf(*this);
    TipPlacement::PopIn(rect);
    if (auto* name = TipPlacement::Named<engine::Text>(*this, "Text_Name")) name->set_text(titleID);
    diamond = price;
    CallBack = std::move(callAction);
    if (auto* gems = TipPlacement::Named<engine::Text>(*this, "Text_Diamond")) gems->set_text(std::to_string(price));
    if (rect) rect->SetPosition(position);
    TipPlacement::RebuildLayout(rect);
    if (rect) TipPlacement::HoldInside(*rect);
}

void MissionBoxTipsScript::skip() {
    DialogServices::TipManagerHideMissonBosTip();
    if (DialogServices::PlayerModelGem() >= diamond) {
        std::function<void()> action = CallBack;
        UITwoManager::ShowWindow(WindowType::Window_TwiceTokenConfirm,
                                 Window_TwiceTokenConfirmScript::Param{nullptr, [action] { DialogWindow::Run(action); }, diamond});
        return;
    }
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, Window_TwiceNotarizeScript::NotEnoughGems([] {
                                 UITwoManager::ShowWindow(WindowType::Window_Shop, Window_ShopScriptParam{OpenShopType::Gems, {}, {}});
                             }));
}

void HeadItemTipsScript::InitTipUI(int sn, engine::Vector3 position) {
    engine::RectTransform* rect = TipPlacement::RectOf(*this);
    TipPlacement::PopIn(rect);
    auto* icon = TipPlacement::Named<engine::Image>(*this, "Image_Icon");
    auto* pin = TipPlacement::Named<engine::Image>(*this, "Image_Pin");
    if (icon) icon->set_sprite(DialogServices::PlayerAvatarModelHeadSprite());
    if (pin) DialogServices::CommonUtilSetPlayerPin(pin);
    if (const ConfHeadPhoto::RowPtr& row = ConfHeadPhoto::Get(sn)) {
        if (auto* name = TipPlacement::Named<engine::Text>(*this, "Text_Name"))
            name->set_text(LanguageManager::Instance().GetLanguageText(row->name));
        if (row->type == 2 && icon) {
            icon->gameObject().SetActive(true);
            icon->set_sprite(DialogServices::GetIconSprite(IconType::HeroPhoto, row->image));
        } else if (row->type == 3 && pin) {
            pin->gameObject().SetActive(true);
            pin->set_sprite(DialogServices::GetIconSprite(IconType::HeadPinIcon, row->image));
        }
    }
    TipPlacement::RebuildLayout(TipPlacement::Named<engine::RectTransform>(*this, "tipBgObj"));
    if (rect) TipPlacement::PlaceBeside(*rect, position, 300, 160, -600, 760);
}
