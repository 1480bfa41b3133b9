/*
 * Builds reward cells from a template, fills them from the config tables and answers touches on
 * them. A cell is initialised once, which copies the template, binds its children and registers a
 * touch handler; it can then be filled repeatedly. Filling stores the reward's id in the cell
 * before looking up its table row, and the touch handler later reads that stored id to open the
 * matching tip or info window. Cell kinds with a highlight share the base class's fade, while the
 * icon-only cell at the end stands apart and picks table and window by a type number.
 */
#include "features/viewparts/UIItem.h"

#include <algorithm>
#include <cctype>

#include "config/tables/ConfEquip.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfTroops.h"
#include "engine/Tweens.h"
#include "features/viewparts/RewardView.h"
#include "features/FeatureText.h"
#include "foundation/UTweener.h"
#include "ui/DialogServices.h"
#include "ui/ItemTipsScript.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"

namespace {

constexpr int kTroopInfoFromBattleResult = 3;

std::string countText(int num) {
    return LanguageManager::Instance().GetLanguageText("raids_rank_panel_desc_007", std::vector<std::string>{std::to_string(num)});
}
// Children are looked up by name and may be absent from a template, so this setter and the next
// one skip an empty reference instead of failing.
void setText(const engine::WeakRef<engine::Text>& label, const std::string& value) {
    if (label) label->set_text(value);
}
void setIcon(const engine::WeakRef<engine::Image>& image, IconType set, const std::string& name) {
    if (image) DialogServices::SetIcon(&image->gameObject(), set, name);
}

// Touch handlers by cell kind, each reading the cell it was given.
void touchToken(UIItem& cell);
void touchMaterial(UIItem& cell);
void touchEquip(UIItem& cell);
void touchTroop(UIItem& cell);
void touchHero(UIItem& cell);
void touchAvatar(UIItem& cell);

}  // namespace

// ---- the shared cell

UIItem::~UIItem() {
    // A cell released in the middle of its fade ends the tween with it.
    if (mScoreSequence) mScoreSequence->Kill();
}

// This has to run before any other binding, because Child searches under Go and returns null while
// Go is empty.
void UIItem::Init(engine::SceneObject* parent, const engine::SceneObject* prefab) {
    Go = UGUIHelper::AddChild(parent, prefab, true);
    Go->SetActive(true);
    Image_ItemIcon1 = Child<engine::Image>("Image_ItemIcon1");
    Animation = Child<engine::Animation>("Rect_Efeect1");
    UTweenAlpha = Child<::UTweenAlpha>("Rect_Efeect2");
}

void UIItem::FillData() {
    if (!Image_ItemIcon1) return;
    Image_ItemIcon1->set_color({1, 1, 1, 1});
    // The previous fade is killed first. Without that, a cell refilled half a second into its fade
    // would have two tweens writing the same colour, the older one pulling it towards clear too
    // early.
    if (mScoreSequence) mScoreSequence->Kill();
    mScoreSequence = engine::Tweens::ColorTo(*Image_ItemIcon1, {1, 1, 1, 0}, 1.0f);
}

// Either effect part may be missing from the template, so each is switched on its own.
void UIItem::StartAnimation() {
    if (Animation) Animation->SetEnabled(true);
    if (UTweenAlpha) {
        UTweenAlpha->SetEnabled(true);
        UTweenAlpha->Play(true);
    }
}

void UIItem::StopAnimation() {
    if (Animation) Animation->SetEnabled(false);
    if (UTweenAlpha) UTweenAlpha->SetEnabled(false);
}

// The listener owns the cell through the captured pointer, so the cell stays alive as long as the
// button keeps the listener. Without a button nothing is registered, and the pointer passed in is
// released on return. The handler is a plain function that casts the cell to its own kind, so it
// must be paired with the class that registers it.
void UIItem::Listen(engine::WeakRef<GameButton> button, std::shared_ptr<UIItem> self, void (*touch)(UIItem&)) {
    if (!button) return;
    button->AddListener(GameButton::MsgListener([self = std::move(self), touch](GameButton*) { touch(*self); }));
}

// Star children are named from 1 while the array counts from 0: index 0 binds Image_Star1 and
// index 4 binds Image_Star5.
void UIItem::BindStars(std::array<engine::WeakRef<engine::Image>, 5>& stars) const {
    for (std::size_t i = 0; i < stars.size(); ++i) stars[i] = Child<engine::Image>("Image_Star" + std::to_string(i + 1));
}

// Sets every bound star both ways, so a refill with fewer stars also hides the surplus. A count of
// 3 shows indexes 0 to 2 and hides 3 and 4; zero hides them all, and a count above 5 shows all
// five.
void UIItem::ShowStars(const std::array<engine::WeakRef<engine::Image>, 5>& stars, int count) const {
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->gameObject().SetActive(static_cast<int>(i) < count);
}

void UIItem::SetShown(bool shown) const {
    if (Go) Go->SetActive(shown);
}

// ---- the cells by kind

void TokenUIItem::Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self) {
    UIItem::Init(parent, prefab);
    Image_Icon = Child<engine::Image>("Image_Icon");
    Text_Num = Child<engine::Text>("Text_Num");
    Text_Name = Child<engine::Text>("Text_Name");
    GameButton_Bg = Child<GameButton>("GameButton_Bg");
    Listen(GameButton_Bg, std::move(self), touchToken);
}

// The base FillData is called by its qualified name because this overload hides it. A token
// without a row hides the cell and stops before anything reads the row; a later fill with a known
// token shows it again.
void TokenUIItem::FillData(int tokenId, int num, bool showEffect) {
    if (showEffect) UIItem::FillData();
    TokenId = tokenId;
    Num = num;
    const auto& row = ConfGameResource::Get(tokenId);
    SetShown(row != nullptr);
    if (!row) return;
    // A resource no help text describes is looked at, not pressed: its cell takes no tap.
    if (GameButton_Bg) GameButton_Bg->SetEnabled(reward_view::HasResourceTip(tokenId));
    setIcon(Image_Icon, IconType::Token, row->resIcon);
    setText(Text_Name, feature_text::Lang(row->name));
    setText(Text_Num, countText(num));
}

// Shared setup for the starred kinds, which differ here only in the touch handler they pass. That
// handler must match the derived class, since it casts the cell back to it.
void StarredUIItem::Bind(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self,
                         void (*touch)(UIItem&)) {
    UIItem::Init(parent, prefab);
    Image_Icon = Child<engine::Image>("Image_Icon");
    BindStars(Image_Stars);
    Text_Num = Child<engine::Text>("Text_Num");
    Text_Name = Child<engine::Text>("Text_Name");
    GameButton_Bg = Child<GameButton>("GameButton_Bg");
    Rect_Effect = Go ? FindChild("Rect_Effect", Go.get()) : nullptr;
    Listen(GameButton_Bg, std::move(self), touch);
}

// The caller resolves its own table row and passes plain values, so this code stays independent of
// the table. When hasRow is false the other arguments are placeholders and are not used.
void StarredUIItem::Fill(bool hasRow, IconType set, const std::string& icon, const std::string& name, int num, int star) {
    SetShown(hasRow);
    if (!hasRow) return;
    setIcon(Image_Icon, set, icon);
    setText(Text_Name, feature_text::Lang(name));
    setText(Text_Num, countText(num));
    ShowStars(Image_Stars, star);
    if (Rect_Effect) Rect_Effect->SetActive(star >= 3);
}

void MatetialUIItem::Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self) {
    Bind(parent, prefab, std::move(self), touchMaterial);
}

void MatetialUIItem::FillData(int itemId, int num, bool showEffect) {
    if (showEffect) UIItem::FillData();
    ItemId = itemId;
    Num = num;
    const auto& row = ConfItem::Get(itemId);
    // Each field is guarded because the arguments are evaluated before Fill can check hasRow;
    // reading a missing row here would fail first.
    Fill(row != nullptr, IconType::Item, row ? row->icon : "", row ? row->name : "", num, row ? row->star : 0);
}

void EquipUIItem::Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self) {
    Bind(parent, prefab, std::move(self), touchEquip);
}

void EquipUIItem::FillData(int equipId, int num, bool showEffect) {
    if (showEffect) UIItem::FillData();
    EquipId = equipId;
    Num = num;
    const auto& row = ConfEquip::Get(equipId);
    Fill(row != nullptr, IconType::Equip, row ? row->icon : "", row ? row->name : "", num, row ? row->star : 0);
}

void TroopUIItem::Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self) {
    UIItem::Init(parent, prefab);
    Image_Icon = Child<engine::Image>("Image_Icon");
    BindStars(Image_Stars);
    Text_Name = Child<engine::Text>("Text_Name");
    GameButton_Bg = Child<GameButton>("GameButton_Bg");
    Listen(GameButton_Bg, std::move(self), touchTroop);
}

// Troop cells show no count, so the fill takes only the id, and the name and stars come from the
// row.
void TroopUIItem::FillData(int troopId, bool showEffect) {
    if (showEffect) UIItem::FillData();
    TroopId = troopId;
    const auto& row = ConfTroops::Get(troopId);
    SetShown(row != nullptr);
    if (!row) return;
    setIcon(Image_Icon, IconType::TroopsIcon, row->card);
    setText(Text_Name, feature_text::Lang(row->name));
    ShowStars(Image_Stars, row->star);
}

void HeroUIItem::Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self) {
    UIItem::Init(parent, prefab);
    Image_Head = Child<engine::Image>("Image_Head");
    Image_Relation = Child<engine::Image>("Image_Relation");
    BindStars(Image_Stars);
    Text_Name = Child<engine::Text>("Text_Name");
    GameButton_Bg = Child<GameButton>("GameButton_Bg");
    Listen(GameButton_Bg, std::move(self), touchHero);
}

void HeroUIItem::FillData(int heroId, bool showEffect) {
    if (showEffect) UIItem::FillData();
    HeroId = heroId;
    const auto& row = ConfHero::Get(heroId);
    // A hero without its row still shows its cell, empty, so the list's places stay as counted.
    SetShown(true);
    if (!row) return;
    // Level and title are kept from the row because touchHero passes them on to the hero window.
    heroLevel = row->level;
    heroRank = row->title;
    setIcon(Image_Head, IconType::YXIcon, row->icon);
    // The frame takes two lookups: the hero's row names a relation, and that relation's row names
    // the frame image. If the relation has no row, the frame image is left as it was.
    if (const auto& relation = ConfRelation::Get(row->relation)) setIcon(Image_Relation, IconType::HeroFrame, relation->cardFrameImage);
    setText(Text_Name, feature_text::Lang(row->name));
    ShowStars(Image_Stars, row->star);
}

void AvatarUIItem::Init(engine::SceneObject* parent, const engine::SceneObject* prefab, std::shared_ptr<UIItem> self) {
    UIItem::Init(parent, prefab);
    Image_Icon = Child<engine::Image>("Image_Icon");
    Text_Num = Child<engine::Text>("Text_Num");
    Text_Name = Child<engine::Text>("Text_Name");
    GameButton_Bg = Child<GameButton>("GameButton_Bg");
    Listen(GameButton_Bg, std::move(self), touchAvatar);
}

// No table is consulted: every avatar shows the same icon and the same upper-cased name, and only
// the count differs. The id matters later, when a touch asks for that avatar's tip.
void AvatarUIItem::FillData(int avatarId, int num, bool showEffect) {
    if (showEffect) UIItem::FillData();
    AvatarId = avatarId;
    Num = num;
    SetShown(true);
    setIcon(Image_Icon, IconType::Item, "icon_item_avatar");
    setText(Text_Name, feature_text::Upper(feature_text::Lang("avater_type_avatar_001")));
    setText(Text_Num, countText(num));
}

namespace {

// The position is read at the touch, not at the fill, so the tip follows a cell that has since
// moved. A cell at (1, 2) puts its tip at (1.2, 2.9).
void touchToken(UIItem& cell) {
    auto& token = static_cast<TokenUIItem&>(cell);
    const engine::Vector3 p = token.Go ? token.Go->transform().position() : engine::Vector3{};
    reward_view::ShowResourceTip(token.TokenId, {p.x + 0.2f, p.y + 0.9f});
}

// Gives a tip position straight above or below the cell: with dy of -0.4, a cell at (1, 2) yields
// (1, 1.6). If the cell's object is gone, the offset is taken from the origin.
engine::Vector2 at(const UIItem& cell, float dy) {
    const engine::Vector3 p = cell.Go ? cell.Go->transform().position() : engine::Vector3{};
    return {p.x, p.y + dy};
}

void touchMaterial(UIItem& cell) {
    auto& item = static_cast<MatetialUIItem&>(cell);
    TipManager::Instance().ShowItemTip(ConfItem::Get(item.ItemId), at(cell, -0.4f), 0, false, PageTipType::Common);
}

void touchEquip(UIItem& cell) {
    auto& equip = static_cast<EquipUIItem&>(cell);
    TipManager::Instance().ShowEquipTip(ConfEquip::Get(equip.EquipId), at(cell, -0.4f), equip.EquipId, false,
                                        PageTipType::Common);
}

void touchTroop(UIItem& cell) {
    reward_view::ShowTroopInfo(static_cast<TroopUIItem&>(cell).TroopId, 1, kTroopInfoFromBattleResult);
}

void touchHero(UIItem& cell) {
    auto& hero = static_cast<HeroUIItem&>(cell);
    reward_view::ShowHeroInfo(hero.HeroId, hero.heroLevel, hero.heroRank, OpenHeroInfoType::FromBattleResult);
}

void touchAvatar(UIItem& cell) {
    TipManager::Instance().HeadItemTips(static_cast<AvatarUIItem&>(cell).AvatarId, at(cell, 0.4f));
}

}  // namespace

// ---- the icon-only cell

std::shared_ptr<RewardUIItem> RewardUIItem::Make(engine::SceneObject* parent, const engine::SceneObject* prefab) {
    // The cell must be owned by a shared pointer from the start, since the listener added below
    // takes a copy and keeps the cell alive after the caller lets go.
    auto cell = std::make_shared<RewardUIItem>();
    cell->Go = UGUIHelper::AddChild(parent, prefab, true);
    cell->Go->SetActive(true);
    // Both the icon and the button sit on this one child, so a template without it gives a cell
    // with no picture and no touch.
    if (engine::SceneObject* item = cell->FindChild("item", cell->Go.get())) {
        cell->Image_Icon = item->GetComponent<engine::Image>();
        cell->GameButton_Bg = item->GetComponent<GameButton>();
    }
    if (cell->GameButton_Bg)
        cell->GameButton_Bg->AddListener(GameButton::MsgListener([cell](GameButton*) { cell->onTouch(); }));
    return cell;
}

// Type chooses the table and the icon set, and amountType is the row id within that table: type 2
// with 15 looks up item 15. Both are stored first because onTouch repeats the choice from them.
void RewardUIItem::FillData(int type, int amountType) {
    Type = type;
    AmountType = amountType;
    auto show = [this](IconType set, const std::string& name) {
        // Turns the cell back on, since an earlier fill with an unknown resource may have hidden
        // it.
        if (Go) Go->SetActive(true);
        setIcon(Image_Icon, set, name);
    };
    switch (type) {
        case 1:
            if (const auto& row = ConfGameResource::Get(amountType)) show(IconType::Token, row->resIcon);
            else if (Go) Go->SetActive(false);
            break;
        case 2:
            if (const auto& row = ConfItem::Get(amountType)) show(IconType::Item, row->icon);
            break;
        case 3:
            if (const auto& row = ConfHero::Get(amountType)) show(IconType::YXIcon, row->icon);
            break;
        case 4:
            if (const auto& row = ConfTroops::Get(amountType)) show(IconType::TroopsIcon, row->card);
            break;
        case 7:
            if (const auto& row = ConfEquip::Get(amountType)) show(IconType::Equip, row->icon);
            break;
        default:
            break;
    }
}

// The cell keeps only a type and an id, so the hero window is opened with level 1 and rank 1,
// where HeroUIItem passes the values from its row. A type without a case here opens nothing.
void RewardUIItem::onTouch() {
    const engine::Vector3 p = Go ? Go->transform().position() : engine::Vector3{};
    switch (Type) {
        case 1:
            reward_view::ShowResourceTip(AmountType, {p.x + 0.2f, p.y + 0.9f});
            break;
        case 2:
            TipManager::Instance().ShowItemTip(ConfItem::Get(AmountType), {p.x, p.y - 0.1f}, 0, false, PageTipType::Common);
            break;
        case 3:
            reward_view::ShowHeroInfo(AmountType, 1, 1, OpenHeroInfoType::FromBattleResult);
            break;
        case 4:
            reward_view::ShowTroopInfo(AmountType, 1, kTroopInfoFromBattleResult);
            break;
        default:
            break;
    }
}
