/*
 * Builds and fills the rows listed after a battle: resource tokens with a storage bar, drops,
 * defeat hints, and gained heroes or troops. The base constructor instantiates a row's view
 * template, the derived constructor hooks its clicks, and InitUI then stores the entry and writes
 * icons, texts and stars. Click handlers read that stored entry later to choose a tip or an info
 * window. View parts are looked up by path on demand and may be null, so the code tests many of
 * them before use. The base class holds one tween per row, a count-up for tokens or a flash for
 * the others, and its destructor kills it before the view goes.
 */
#include "battle/presentation/BattleResultRows.h"

#include <algorithm>
#include <cmath>

#include "assets/media/SoundManager.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfTroops.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfUiHelp.h"
#include "engine/Animation.h"
#include "engine/Format.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/ViewTemplate.h"
#include "foundation/TimeUtil.h"
#include "foundation/UTweener.h"
#include "state/HeroData.h"
#include "state/ItemData.h"
#include "state/StateHooks.h"
#include "state/TroopData.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/ItemTipsScript.h"
#include "ui/ResourcePath.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"

namespace {
// PlaySound and StopSound in the token count-up must name the same sound, so both use this
// constant.
constexpr int kExpCountSound = 2017;
const engine::Color kFullText{246 / 255.0f, 83 / 255.0f, 86 / 255.0f, 1.0f};

bool containsText(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }
// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative char values, which the bytes of non-ASCII UTF-8 text can be.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}
// Accepts null, so callers can pass the result of a part lookup directly.
void tint(engine::Graphic* g, engine::Color c) {
    if (g) g->set_color(c);
}
engine::Graphic* graphicOf(engine::SceneObject* o) { return o ? o->GetComponent<engine::Graphic>() : nullptr; }
// Finds the child by position, not by name, so reordering the children in a view template changes
// which graphic is returned.
engine::Graphic* childGraphic(engine::SceneObject* o, int index) {
    engine::Transform* t = o ? o->transform().GetChild(index) : nullptr;
    return t ? t->gameObject().GetComponent<engine::Graphic>() : nullptr;
}
// The set number is cast to IconType unchecked. Callers pass QingQiuJiChuShuJu constants as well
// as IconType values, so the two numberings have to agree for the icon sets used here.
void setIcon(engine::SceneObject* image, std::int32_t set, const std::string& name) {
    DialogServices::SetIcon(image, static_cast<IconType>(set), name);
}
// Navigator is tested first, so IsOpen is not asked while there is no navigator. A count-up tween
// can still be stepping at that time.
bool resultWindowOpen() { return UITwoManager::Navigator && UITwoManager::IsOpen(WindowType::Window_BattleResult); }
// An empty title means the icon name matched no known resource, and then no tip opens.
void showTip(const ResultTipKeys& keys, engine::Vector2 at) {
    if (keys.title.empty()) return;
    TipManager::Instance().ShowCommonTip(DialogWindow::Text(keys.title), DialogWindow::Text(keys.content), at, 0.5f);
}
}  // namespace

// The first match wins, so the order matters: a name holding both "chest" and "food" gives the
// chest tip when withChest is set and the food tip otherwise. The flags only enable the chest and
// exp checks; food, iron and human are tested for every caller.
ResultTipKeys ResultTipKeys::For(const std::string& iconName, bool withExp, bool withChest) {
    if (withChest && containsText(iconName, "chest")) return {"ui_tips_title_Chest", "ui_tips_content_Chest"};
    if (withExp && containsText(iconName, "exp")) return {"ui_tips_title_Experience", "ui_tips_content_Experience"};
    if (containsText(iconName, "food")) return {"ui_tips_title_Food", "ui_tips_content_tips_Food"};
    if (containsText(iconName, "iron")) return {"ui_tips_title_Iron", "ui_tips_content_tips_Iron"};
    if (containsText(iconName, "human")) return {"ui_tips_title_Recruits", "ui_tips_content_tips_Recruits"};
    return {};
}

BattleResultRow::BattleResultRow(engine::SceneObject* parent, const char* templateName)
{
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(templateName));
    root_ = UGUIHelper::AddChild(parent, view.get(), true);
}

// The tween goes first because its setter captures this and parts of the view, and a later step
// would touch a dead row. The view is destroyed at once rather than later, as its click handlers
// capture this too. root_ is weak and may already be empty if the scene went first.
BattleResultRow::~BattleResultRow() {
    if (mScoreSequence) mScoreSequence->Kill();
    if (root_) engine::Object::DestroyImmediate(root_.get());
}

void BattleResultRow::Show(bool shown) {
    if (root_) root_->SetActive(shown);
}

// Gives null both when the view is gone and when the template has no such path, so callers cannot
// tell the two apart.
engine::SceneObject* BattleResultRow::Part(std::string_view path) const {
    engine::Transform* t = root_ ? root_->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// Without a view the anchor falls back to the origin, still moved by dy.
engine::Vector2 BattleResultRow::TipPoint(float dy) const {
    const engine::Vector3 p = root_ ? root_->transform().position() : engine::Vector3{};
    return {p.x, p.y + dy};
}

// Walks the marks the template has, so a count above their number shows them all and 0 hides them
// all. With 3 of 5, indexes 0 to 2 are shown and 3 and 4 hidden.
void BattleResultRow::ShowStars(int count) const {
    engine::SceneObject* stars = Part("Rect_Stars");
    if (!stars) return;
    for (int i = 0; i < stars->transform().childCount(); ++i)
        stars->transform().GetChild(i)->gameObject().SetActive(i < count);
}

// The graphic is set to opaque white first, so the fade starts from full strength even if an
// earlier flash was part way through. That earlier tween is killed, otherwise two tweens would
// write the same colour.
void BattleResultRow::Flash(std::string_view path) {
    auto* flash = Part<engine::Graphic>(path);
    if (!flash) return;
    flash->set_color({1, 1, 1, 1});
    if (mScoreSequence) mScoreSequence->Kill();
    mScoreSequence = engine::Tweens::ColorTo(*flash, {1, 1, 1, 0}, 1.0f);
}

// The fade component is optional: a template without it still gets its animation parts shown. The
// paths differ per row type, which is why the caller passes them.
void BattleResultRow::PlayFadeIn(std::initializer_list<std::string_view> animations) {
    for (std::string_view path : animations) DialogWindow::SetShown(Part<engine::RectTransform>(path), true);
    if (auto* fade = root_ ? root_->GetComponent<UTweenAlpha>() : nullptr) {
        fade->SetEnabled(true);
        fade->Play();
    }
}

void BattleResultRow::StopFadeIn(std::initializer_list<std::string_view> animations) {
    for (std::string_view path : animations) DialogWindow::SetShown(Part<engine::RectTransform>(path), false);
    if (auto* fade = root_ ? root_->GetComponent<UTweenAlpha>() : nullptr) fade->SetEnabled(false);
}

// ---- token row

TokenForBattleResult::TokenForBattleResult(engine::SceneObject* parent) : BattleResultRow(parent, TemplateName) {
    // A raw pointer to a component of the row's own view, so it is valid only as long as root_ is.
    ut = root_ ? root_->GetComponent<UTweenAlpha>() : nullptr;
    if (ut) ut->onFinished += [this] { Show(true); };
    DialogWindow::OnClick(root_ ? root_->GetComponent<GameButton>() : nullptr, [this] { onHandleTips(); });
}

std::unique_ptr<TokenForBattleResult> TokenForBattleResult::GetTokenItem(engine::SceneObject* parent) {
    return std::make_unique<TokenForBattleResult>(parent);
}

// Derived from the icon name each time, so it is empty until InitUI has set the name. For example
// "icon_resource_exp" gives "Exp". The strings returned here are the ones compared in counts and
// setSliderEffect, so a renamed type must change in all of them.
std::string TokenForBattleResult::getTokenType() const {
    if (containsText(name, "exp")) return "Exp";
    if (containsText(name, "food")) return "Food";
    if (containsText(name, "iron")) return "Mineral";
    if (containsText(name, "human")) return "Recruit";
    return "";
}

// Returned as doubles so that the bar's divisions keep their fraction and the sums cannot overflow
// 32 bits. An unknown type gives 0 and 0, which callers must not divide without a check.
std::pair<double, double> TokenForBattleResult::counts() const {
    const PlayerModel& p = PlayerModel::Instance();
    const std::string type = getTokenType();
    if (type == "Mineral") return {double(p.Mineral), double(p.Max_Mineral())};
    if (type == "Food") return {double(p.Food), double(p.Max_Food())};
    if (type == "Recruit") return {double(p.PeopleNum), double(p.Max_PeopleNum())};
    if (type == "Exp") return {double(p.Exp), double(p.MaxExp)};
    return {0, 0};
}

void TokenForBattleResult::setBar(double share) {
    // The finite check comes before the clamp because clamp would pass a NaN through. A maximum of
    // 0 makes the share NaN or infinite, and the bar is then empty.
    if (auto* slider = Part<engine::Slider>("Slider_Tok"))
        slider->set_value(static_cast<float>(std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0)));
}

float TokenForBattleResult::BarValue() const {
    auto* slider = Part<engine::Slider>("Slider_Tok");
    return slider ? slider->value() : 0.0f;
}

// Also undoes changeGray, so a row filled again does not stay gray from a full storage. The number
// returns to its own normalColor, not to white.
void TokenForBattleResult::changeWhite() {
    tint(Part<engine::Graphic>("Image_Icon"), engine::Color::white());
    tint(Part<engine::Graphic>("Text_Nums"), normalColor);
}

void TokenForBattleResult::changeGray() {
    tint(Part<engine::Graphic>("Image_Icon"), grayColor);
    tint(Part<engine::Graphic>("Text_Nums"), grayColor);
}

// Draws the bar for a count that has reached `value` of the row's tokennum. It runs on each step
// of the count-up, so tokennum and name must be set before the tween starts.
void TokenForBattleResult::setSliderEffect(std::int32_t value) {
    const std::string type = getTokenType();
    const auto [current, maximum] = counts();
    if (type == "Mineral" || type == "Food" || type == "Recruit") {
        if (current < maximum) {
            // The player's amount already includes the gain, so the part not yet counted is taken
            // off again. With 500 of 1000 stored and a gain of 200, the bar starts at (500 + 0 -
            // 200) / 1000 = 0.3 and ends at 0.5.
            setBar((current + value - tokennum) / maximum);
        } else {
            // A storage that is full after the gain is marked full from the first step on, and the
            // bar is left as it was.
            DialogWindow::SetShown(Part<engine::RectTransform>("Rect_Full"), true);
            changeGray();
        }
    } else if (type == "Exp") {
        // The player's exp as it stood at this point of the count: the current exp less the part
        // of the gain not yet counted.
        const double x = double(value) + current - tokennum;
        if (x >= maximum) setBar(double(tokennum - value) / PlayerModel::Instance().NextMaxExp());
        else setBar(x / maximum);
    }
}

// Fills the row, either counting up from 0 with the bar following or showing the final number at
// once. The overlays are hidden and the colours reset first, because the full mark and the gray
// are only ever switched on further down.
void TokenForBattleResult::InitUI(const std::string& iconName, std::int32_t num, bool showEffect) {
    DialogWindow::SetShown(Part<engine::RectTransform>("Animation"), false);
    DialogWindow::SetShown(Part<engine::RectTransform>("Rect_Effect"), false);
    DialogWindow::SetShown(Part<engine::RectTransform>("Rect_Full"), false);
    tokennum = num;
    changeWhite();
    name = iconName;
    setIcon(Part("Image_Icon"), QingQiuJiChuShuJu::Token, name);
    auto* text = Part<engine::Text>("Text_Nums");
    if (showEffect) {
        if (mScoreSequence) mScoreSequence->Kill();
        // Shared by the tween's getter and setter, both of which outlive this call, so the value
        // cannot be a local variable.
        auto counted = std::make_shared<float>(0.0f);
        mScoreSequence = engine::MakeTween<float>([counted] { return *counted; },
                                         [this, counted, num, text](float v) {
                                             *counted = v;
                                             // The count ends on the amount itself: a float holds
                                             // it only to 24 bits, and past 2^31 not as an int.
                                             const bool reached = num >= 0 ? v >= float(num) : v <= float(num);
                                             // For a gain of 16777217 the tween ends at
                                             // 16777216.0, the nearest float, and taking num here
                                             // still shows the exact amount. Before the end the
                                             // value is rounded down, so a positive gain is not
                                             // shown too early.
                                             const auto n = reached ? num : static_cast<std::int32_t>(std::floor(v));
                                             DialogWindow::SetText(text, engine::Format("x{0}", n));
                                             setSliderEffect(n);
                                             SoundManager* sound = SoundManager::Instance();
                                             // While the window is open the step returns until the
                                             // count is reached, which leaves the exp sound
                                             // running. Once the window is closed, any further
                                             // step falls through to StopSound, so the sound does
                                             // not go on without its window.
                                             if (resultWindowOpen()) {
                                                 if (sound && name == "icon_resource_exp")
                                                     sound->PlaySound(kExpCountSound, SoundPlayType::Skip);
                                                 if (v < float(num)) return;
                                             }
                                             if (sound) sound->StopSound(kExpCountSound);
                                         },
                                         float(num), 2.0f, Lerp, root_.get());
        // Together with Lerp this makes the number grow evenly: halfway through the tween a gain
        // of 100 reads x50.
        mScoreSequence->SetEase(engine::Ease::Linear);
    } else {
        tint(graphicOf(Part("Rect_Full")), engine::Color::white());
        auto* slider = Part<engine::Slider>("Slider_Tok");
        if (slider && slider->fillRect()) tint(slider->fillRect()->gameObject().GetComponent<engine::Graphic>(), engine::Color::white());
        tint(childGraphic(slider ? &slider->gameObject() : nullptr, 0), engine::Color::white());
        // Child 1 of the full mark, like child 0 of the slider above, is picked by its place in
        // the template.
        tint(childGraphic(Part("Rect_Full"), 1), kFullText);
        DialogWindow::SetText(text, engine::Format("x{0}", num));
        const auto [current, maximum] = counts();
        // Unknown types are skipped because their maximum is 0. The player's amount already holds
        // the gain, so it is used without any correction here.
        if (!getTokenType().empty()) setBar(current / maximum);
        const std::string type = getTokenType();
        // Exp is left out: it has no storage limit to mark as full.
        if ((type == "Mineral" || type == "Food" || type == "Recruit") && current >= maximum) {
            DialogWindow::SetShown(Part<engine::RectTransform>("Rect_Full"), true);
            changeGray();
            return;
        }
    }
    // The light outlives the window: the level-up is the player's, not the row's.
    if (!showEffect || getTokenType() != "Exp") return;
    // The timer gets weak references to the two parts and not this, because the row may be
    // destroyed within the 0.3 seconds. Each part is tested on its own when the timer fires.
    engine::WeakRef<engine::SceneObject> anim = Part("Animation");
    engine::WeakRef<engine::SceneObject> light = Part("Rect_Effect");
    Framework::Util::TimeUtil::SetTimeOut(0.3f, [anim, light] {
        // Read when the timer fires rather than when it is set, so a level-up noted in between
        // still counts.
        if (!PlayerModel::Instance().IsLevelUp) return;
        if (anim) {
            anim->SetActive(true);
            if (auto* clip = anim->GetComponent<engine::Animation>()) clip->Play();
        }
        if (light) light->SetActive(true);
    });
}

void TokenForBattleResult::onHandleTips() { showTip(ResultTipKeys::For(name, true, false), TipPoint(-0.7f)); }

// ---- drop row

ItemForBattleResultScript::ItemForBattleResultScript(engine::SceneObject* parent) : BattleResultRow(parent, TemplateName) {
    DialogWindow::OnClick(Part<GameButton>("GameButton_Bg"), [this] { onHandleClick(); });
}

std::unique_ptr<ItemForBattleResultScript> ItemForBattleResultScript::GetItemForBattleResult(engine::SceneObject* parent) {
    return std::make_unique<ItemForBattleResultScript>(parent);
}

// Works in two passes: tokens and items first get their name, glow and stars, then the second
// chain sets the icon and handles avatar parts and equipment completely. Tokens and items reach
// that chain's last branch, where their type also serves as the icon set.
void ItemForBattleResultScript::InitUI(const QingQiuJiChuShuJu& entry, bool showEffect) {
    ReqBaseData = entry;
    if (auto* icon = Part<engine::Graphic>("Image_ItemIcon")) icon->set_material(nullptr);
    ShowStars(0);
    auto* glow = Part<engine::RectTransform>("Rect_Effect");
    auto* nameText = Part<engine::Text>("Text_Name");
    if (entry.IconType == QingQiuJiChuShuJu::Token) {
        DialogWindow::SetShown(glow, false);
        if (const auto& res = ConfGameResource::Get(entry.ListID))
            DialogWindow::SetText(nameText, upper(DialogWindow::Text(res->name)));
    } else if (entry.IconType == QingQiuJiChuShuJu::Item) {
        const auto& item = ConfItem::Get(entry.ListID);
        // An entry missing from the table counts as 0 stars, which hides the glow and all marks
        // and leaves the template's name text. The glow needs more than 2 stars, so a 3-star item
        // has it and a 2-star one does not.
        const int star = item ? item->star : 0;
        DialogWindow::SetShown(glow, star > 2);
        if (item) DialogWindow::SetText(nameText, upper(DialogWindow::Text(item->name)));
        ShowStars(star);
    }
    engine::SceneObject* icon = Part("Image_ItemIcon");
    const std::int32_t type = entry.IconType;
    // The three avatar types share one name and one icon, taken from the Item set, so the entry's
    // own IconName is not used for them.
    if (type == QingQiuJiChuShuJu::HeroPhoto || type == QingQiuJiChuShuJu::HeadBgIcon || type == QingQiuJiChuShuJu::HeadPinIcon) {
        DialogWindow::SetText(nameText, upper(DialogWindow::Text("avater_type_avatar_001")));
        DialogWindow::SetShown(glow, false);
        setIcon(icon, QingQiuJiChuShuJu::Item, "icon_item_avatar");
    } else if (type == QingQiuJiChuShuJu::Equip) {
        setIcon(icon, QingQiuJiChuShuJu::Equip, entry.IconName);
        const auto& equip = ConfEquip::Get(entry.ListID);
        const int star = equip ? equip->star : 0;
        if (equip) DialogWindow::SetText(nameText, upper(DialogWindow::Text(equip->name)));
        ShowStars(star);
        DialogWindow::SetShown(glow, star > 2);
    } else {
        setIcon(icon, type, entry.IconName);
    }
    DialogWindow::SetText(Part<engine::Text>("Text_Nums"), std::to_string(entry.NeedNum));
    if (showEffect) Flash("Image_ItemIcon1");
}

void ItemForBattleResultScript::StartAnimation() { PlayFadeIn({"Animation"}); }

void ItemForBattleResultScript::StopAnimation() { StopFadeIn({"Animation"}); }

// Depends on the entry stored by InitUI. The tip offsets differ by type, and a type without a case
// opens nothing.
void ItemForBattleResultScript::onHandleClick() {
    TipManager& tips = TipManager::Instance();
    switch (ReqBaseData.IconType) {
        case QingQiuJiChuShuJu::Item:
            tips.ShowItemTip(ConfItem::Get(ReqBaseData.ListID), TipPoint(0), 0, false, PageTipType::Common);
            break;
        case QingQiuJiChuShuJu::Token:
            // Two lookups in a row: the resource names its help entry through tipsId, and that
            // entry holds the tip's title and text. If either is missing, no tip opens.
            if (const auto& res = ConfGameResource::Get(ReqBaseData.ListID))
                if (const auto& help = ConfUiHelp::Get(std::string(res->tipsId)))
                    tips.ShowCommonTip(DialogWindow::Text(help->title), DialogWindow::Text(help->content), TipPoint(1.6f), 0.5f);
            break;
        case QingQiuJiChuShuJu::Equip:
            tips.ShowEquipTip(nullptr, TipPoint(-0.4f), ReqBaseData.ListID, false, PageTipType::Common);
            break;
        case QingQiuJiChuShuJu::HeroPhoto:
        case QingQiuJiChuShuJu::HeadBgIcon:
        case QingQiuJiChuShuJu::HeadPinIcon:
            tips.HeadItemTips(ReqBaseData.ListID, TipPoint(0.4f));
            break;
        default:
            break;
    }
}

// ---- defeat hint row

ItemForDefeatBattleResultScript::ItemForDefeatBattleResultScript(engine::SceneObject* parent)
    : BattleResultRow(parent, TemplateName) {
    DialogWindow::OnClick(Part<GameButton>("GameButton_Bg"), [this] { onHandleClick(); });
}

std::unique_ptr<ItemForDefeatBattleResultScript> ItemForDefeatBattleResultScript::GetItemForDefeatBattleResult(
    engine::SceneObject* parent) {
    return std::make_unique<ItemForDefeatBattleResultScript>(parent);
}

// The name comes from the resource table alone, so an entry whose ListID is not found there keeps
// the template's text. Icon and number are set either way.
void ItemForDefeatBattleResultScript::InitUI(const QingQiuJiChuShuJu& entry) {
    ReqBaseData = entry;
    if (const auto& res = ConfGameResource::Get(entry.ListID))
        DialogWindow::SetText(Part<engine::Text>("Text_Name"), DialogWindow::Text(res->name));
    setIcon(Part("Image_ItemIcon"), entry.IconType, entry.IconName);
    DialogWindow::SetText(Part<engine::Text>("Text_Nums"), std::to_string(entry.NeedNum));
}

void ItemForDefeatBattleResultScript::onHandleClick() {
    // Exp is switched off and chest on, the reverse of the token row, so an icon name with only
    // "exp" in it opens no tip here.
    showTip(ResultTipKeys::For(ReqBaseData.IconName, false, true), TipPoint(-0.7f));
}

// ---- hero or troop row

namespace {
constexpr int kWindowHeroInfo = 1204;
}  // namespace

HeroOrTroopForBattleResult::HeroOrTroopForBattleResult(engine::SceneObject* parent) : BattleResultRow(parent, TemplateName) {
    DialogWindow::OnClick(Part<GameButton>("Rect_HeroInfo"), [this] { onHandleClickHero(); });
    DialogWindow::OnClick(Part<GameButton>("Rect_TroopInfo"), [this] { onHandleClickTroop(); });
}

std::unique_ptr<HeroOrTroopForBattleResult> HeroOrTroopForBattleResult::GetheroOrTroopForBag(engine::SceneObject* parent) {
    return std::make_unique<HeroOrTroopForBattleResult>(parent);
}

// Takes a hero or a troop. If both are given, both parts are shown, but only the hero is filled
// in, since the name text and the star marks are shared. With neither, both parts are hidden and
// no stars show.
void HeroOrTroopForBattleResult::InitUI(std::shared_ptr<const ::HeroData> hero, std::shared_ptr<const ::TroopData> troop,
                                        bool showEffect) {
    HeroData = std::move(hero);
    TroopData = std::move(troop);
    ShowStars(0);
    if (engine::SceneObject* part = Part("Rect_HeroInfo")) part->SetActive(HeroData != nullptr);
    if (engine::SceneObject* part = Part("Rect_TroopInfo")) part->SetActive(TroopData != nullptr);
    if (HeroData) fillHero(showEffect);
    else if (TroopData) fillTroop(showEffect);
    for (const char* path : {"Rect_HeroInfo/Image_HeroIcon", "Rect_TroopInfo/Image_TroopIcon"})
        if (auto* icon = Part<engine::Graphic>(path)) icon->set_material(nullptr);
}

// Without a config entry the row keeps the template's name and the 0 stars set by InitUI. A
// missing relation only leaves the frame and background as they are; portrait, name and stars are
// still filled.
void HeroOrTroopForBattleResult::fillHero(bool showEffect) {
    const auto& conf = HeroData->ConfHero;
    if (!conf) return;
    ShowStars(conf->star);
    if (const auto& relation = ConfRelation::Get(conf->relation)) {
        setIcon(Part("Rect_HeroInfo/Image_Bg"), static_cast<std::int32_t>(IconType::HeroFrame), relation->cardFrameImage);
        setIcon(Part("Rect_HeroInfo/Image_AvatarBg"), static_cast<std::int32_t>(IconType::HeroFrame), relation->avatarBg);
    }
    setIcon(Part("Rect_HeroInfo/Image_HeroIcon"), static_cast<std::int32_t>(IconType::YXIcon), conf->icon);
    DialogWindow::SetText(Part<engine::Text>("Text_Name"), DialogWindow::Text(conf->name));
    if (showEffect) Flash("Rect_HeroInfo/Image_HeroIcon1");
}

// Called only when there is no hero, so it can write the shared name and stars freely. Without a
// config entry it changes nothing.
void HeroOrTroopForBattleResult::fillTroop(bool showEffect) {
    const auto& conf = TroopData->ConfTroops;
    if (!conf) return;
    ShowStars(conf->star);
    setIcon(Part("Rect_TroopInfo/Image_TroopIcon"), static_cast<std::int32_t>(IconType::TroopsIcon), conf->card);
    DialogWindow::SetText(Part<engine::Text>("Text_Name"), DialogWindow::Text(conf->name));
    if (showEffect) Flash("Rect_TroopInfo/Image_TroopIcon1");
}

void HeroOrTroopForBattleResult::StartAnimation() { PlayFadeIn({"Animation_Hero", "Animation_Troop"}); }

// Beyond the usual stop, the white overlays are set to alpha 0. Both are handled, whichever of
// hero or troop the row shows.
void HeroOrTroopForBattleResult::StopAnimation() {
    StopFadeIn({"Animation_Hero", "Animation_Troop"});
    for (const char* path : {"Rect_HeroInfo/Image_HeroIcon1", "Rect_TroopInfo/Image_TroopIcon1"})
        if (auto* flash = Part<engine::Graphic>(path)) flash->set_color({1, 1, 1, 0});
}

void HeroOrTroopForBattleResult::onHandleClickHero() {
    if (!HeroData) return;
    // The hero info shows the gained hero as it is; it changes nothing of it.
    WindowParams::HeroInfo info;
    // The cast is needed because the window's parameter takes a non-const pointer. Ownership is
    // shared, so the hero stays alive for the window even after the row is destroyed.
    info.HeroData = std::const_pointer_cast<::HeroData>(HeroData);
    info.OpenHeroInfoType = OpenHeroInfoType::FromBattleResult;
    StateHooks::ShowWindow(kWindowHeroInfo, std::move(info));
}

// Passes the const troop without a cast and leaves the open type at the struct's default,
// FromBattleResult.
void HeroOrTroopForBattleResult::onHandleClickTroop() {
    if (TroopData) StateHooks::ShowWindow(WindowType::Window_TroopInfo, WindowParams::TroopInfo{TroopData});
}
