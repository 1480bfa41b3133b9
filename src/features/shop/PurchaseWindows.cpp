#include "features/shop/PurchaseWindows.h"

#include <charconv>

#include "features/home/scene/ResourceHarvestManager.h"
#include "features/shop/Window_ShopScript.h"
#include "foundation/GlobalConstants.h"

#include "ui/DialogServices.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"

// ---- the wait window

void Window_PurchaseLoadingScript::OnOpen() {
    DialogWindow::OnOpen();
    // The delay runs on the window and belongs to this opening: a later opening is not closed
    // early by it.
    const std::uint32_t opening = ++opening_;
    SetTimeout([this, opening] {
        if (opening == opening_ && UITwoManager::IsOpen(Id)) UITwoManager::HideWindow(Id);
    }, SelfCloseSeconds);
}

void Window_PurchaseLoadingScript::OnClose() {
    ++opening_;
    DialogWindow::OnClose();
}

// ---- purchase completed

void Window_GetAwardScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Text_Title = Bind<engine::Text>("Rect_Top/Text_Title");
    Image_Icon = Bind("Image_Bg/Image_Icon");
    Text_Nums = Bind<engine::Text>("Image_Bg/Text_Nums");
    GameButton_Claim = Bind<GameButton>("GameButton_Claim");
    // Both buttons confirm: an opener's action decides when the window goes, else it goes at once.
    const auto confirm = [this] {
        if (param.Action_Confirm) Run(param.Action_Confirm);
        else Close();
    };
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), confirm);
    OnClick(GameButton_Claim, confirm);
}

void Window_GetAwardScript::OnData() { ReadParam(param); }

void Window_GetAwardScript::OnOpen() {
    DialogWindow::OnOpen();
    Fill();
}

void Window_GetAwardScript::Fill() {
    SetText(Text_Title, param.Title);
    DialogServices::SetIcon(Image_Icon, param.IconType, param.IconName);
    SetText(Text_Nums, "x" + param.Count);
}

// ---- gems received

void Window_GetDiamondScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    Text_Title = Bind<engine::Text>("Rect_Top/Text_Title");
    Image_Icon = Bind("Image_Bg/Image_Icon");
    Text_Nums = Bind<engine::Text>("Image_Bg/Text_Nums");
    GameButton_Claim = Bind<GameButton>("GameButton_Claim");
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { closeUI(); });
    OnClick(GameButton_Claim, [this] { OnClickClamEvent(); });
}

void Window_GetDiamondScript::OnOpen() {
    DialogWindow::OnOpen();
    flying_ = false;
    Fill();
    if (GameButton_Claim) GameButton_Claim->SetMusicIndex(1);
}

void Window_GetDiamondScript::OnClose() {
    // A flight still under way lands nowhere once the window is gone.
    ++flight_;
    flying_ = false;
    DialogWindow::OnClose();
}

void Window_GetDiamondScript::closeUI() {
    ResourceHarvestManager::Instance().Clear();
    Close();
}

// The gems fly to the shop's counter while the shop is open, else to the main screen's; each landing
// adds its share to the shop's counter, and the last one sets the exact amount and closes.
void Window_GetDiamondScript::OnClickClamEvent() {
    if (flying_) return;
    flying_ = true;
    const std::uint32_t flight = ++flight_;
    const bool shopOpen = UITwoManager::IsActive(Window_ShopScript::Id);
    const auto shop = [] { return dynamic_cast<Window_ShopScript*>(UITwoManager::GetWindow(Window_ShopScript::Id)); };
    const GlobalConstants::Position main = GlobalConstants::MainGemPos;
    engine::Vector3 target{main.x, main.y, main.z};
    if (shopOpen && shop()) target = shop()->GetDiamondPos();
    int total = 0;
    std::from_chars(param.Count.data(), param.Count.data() + param.Count.size(), total);
    auto landed = [this, flight, shopOpen, shop, total] {
        if (flight != flight_ || !shopOpen) return;
        if (Window_ShopScript* s = shop()) s->UpdateTokenText(FlightIcons, total);
    };
    auto last = [this, flight, shopOpen, shop] {
        if (flight != flight_) return;
        if (shopOpen)
            if (Window_ShopScript* s = shop()) s->refreshUI();
        closeUI();
    };
    const engine::Vector3 start = Image_Icon ? Image_Icon->transform().position() : engine::Vector3{};
    ResourceHarvestManager& flights = ResourceHarvestManager::Instance();
    const std::size_t before = flights.Flying();
    flights.Play(start, target, "icon_resource_gem", FlightIcons, landed, last);
    // Without the flying icon's template nothing flies: the gems land at once.
    if (flights.Flying() == before) last();
}

GrowthFundModel& GrowthFundModel::Instance() {
    static GrowthFundModel model;
    return model;
}
