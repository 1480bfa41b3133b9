/*
 * Drives one level row of a quest's list. Of attaches the script to a row and binds its parts,
 * after which SetData hands over the quest, the level and the tap callback, and UpdateView draws
 * the marks, texts and awards. The level's state is worked out in SetData and stored; the drawing
 * and the tap check both use that stored value, so a changed state needs another SetData.
 */
#include "features/worldmap/questmap/QuestActiveLevelItemScript.h"

#include <utility>

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/worldmap/WorldMapServices.h"
#include "state/PlayerModel.h"
#include "ui/ShellConstants.h"

namespace {
// Without a type argument this finds the object itself; with one it finds that component on the
// object.
template <class T = engine::SceneObject>
engine::WeakRef<T> Named(engine::SceneObject& root, std::string_view path) {
    if constexpr (std::is_same_v<T, engine::SceneObject>) return hero_view::Find(&root, path);
    else return hero_view::Find<T>(&root, path);
}
}  // namespace

// Can be called again for the same row: the script is looked up before one is added, and bind
// returns early the second time. Binding here means the parts are in place before the caller's
// first SetData.
QuestActiveLevelItemScript& QuestActiveLevelItemScript::Of(engine::SceneObject& row) {
    auto* script = row.GetComponent<QuestActiveLevelItemScript>();
    if (!script) script = row.AddComponent<QuestActiveLevelItemScript>();
    script->bind();
    return *script;
}

std::string QuestActiveLevelItemScript::EnergyText(int energy, std::int64_t held) {
    // Holding exactly the cost counts as enough: a cost of 10 turns red with 9 held and stays
    // white with 10.
    return engine::Format(held < energy ? "<color=#F65356>{0}</color>" : "<color=#FFFFFF>{0}</color>", energy);
}

// The row's parts are found once, and its buttons and the language listener join at the same time.
void QuestActiveLevelItemScript::bind() {
    if (bound_) return;
    bound_ = true;
    engine::SceneObject& root = gameObject();
    Rect_Item = root.GetComponent<engine::RectTransform>();
    Rect_Content = Named<engine::RectTransform>(root, "Rect_Content");
    GameButton_Item = Named<GameButton>(root, "GameButton_Item");
    GameButton_Item1 = Named<GameButton>(root, "Rect_Content/Rect_Consume/GameButton_Item1");
    GameButton_Item2 = Named<GameButton>(root, "Rect_Content/Rect_Consume/GameButton_Item2");
    Rect_Points = Named(root, "Rect_Content/Rect_Points");
    Rect_Working = Named(root, "Rect_Content/Rect_Working");
    Rect_Pass = Named(root, "Rect_Content/Rect_Pass");
    Rect_Lock = Named(root, "Rect_Content/Rect_Lock");
    Rect_Consume = Named(root, "Rect_Content/Rect_Consume");
    Rect_Awards = Named(root, "Rect_Content/Rect_Awards");
    Rect_Difficulty = Named(root, "Rect_Content/Rect_Difficulty");
    Text_Index = Named<engine::Text>(root, "Rect_Content/Text_Index");
    Text_ItemNum1 = Named<engine::Text>(root, "Rect_Content/Rect_Consume/GameButton_Item1/Text_ItemNum1");
    Text_ItemNum2 = Named<engine::Text>(root, "Rect_Content/Rect_Consume/GameButton_Item2/Text_ItemNum2");
    Text_Difficulty = Named<engine::Text>(root, "Rect_Content/Rect_Difficulty/Text_Difficulty");
    // Children without an image are left out, so positions in Image_Points count images and not
    // children.
    if (Rect_Points)
        for (int i = 0; i < Rect_Points->transform().childCount(); ++i)
            if (auto* dot = Rect_Points->transform().GetChild(i)->gameObject().GetComponent<engine::Image>()) Image_Points.emplace_back(dot);
    // Cells that couldn't be made aren't stored, so the list's size is the number of cells that
    // really exist. SetAwardItems relies on that size.
    for (int i = 0; i < kAwardCells && Rect_Awards; ++i)
        if (AwardItemScript1* cell = AwardItemScript1::Create(Rect_Awards.get())) AwardItemScripts.emplace_back(cell);
    listen(true);
}

void QuestActiveLevelItemScript::OnDestroy() {
    if (bound_) listen(false);
}

// Joining and leaving share one table, so what is added in bind is what OnDestroy removes. The
// removal builds an equal handler from the same object and method.
void QuestActiveLevelItemScript::listen(bool on) {
    using Handler = engine::UIEvent<>::Handler;
    const std::pair<GameButton*, void (QuestActiveLevelItemScript::*)()> clicks[] = {
        {GameButton_Item.get(), &QuestActiveLevelItemScript::OnItemClick},
        {GameButton_Item1.get(), &QuestActiveLevelItemScript::OnConsumeItem1Click},
        {GameButton_Item2.get(), &QuestActiveLevelItemScript::OnConsumeItem2Click}};
    for (const auto& [button, handler] : clicks) {
        // The template may lack a button, or it may already be gone when the row is destroyed.
        if (!button) continue;
        if (on) button->onEnableClick().AddListener(Handler(this, handler));
        else button->onEnableClick().RemoveListener(Handler(this, handler));
    }
    if (on) NotificationManager::Instance().Add(ApplicationCMD::SETTING_LANGUAGE_CHANGE, onLanguage_);
    else NotificationManager::Instance().Remove(ApplicationCMD::SETTING_LANGUAGE_CHANGE, onLanguage_);
}

void QuestActiveLevelItemScript::SetData(std::shared_ptr<QuestInfo> quest, const QuestLevelInfo* level, bool isLast, bool,
                                         std::function<void()> callback) {
    m_QuestInfo = std::move(quest);
    m_QuestLevelInfo = level;
    m_IsLast = isLast;
    m_ItemClick = std::move(callback);
    // Both the quest and the level are needed to work out a state. With either missing it is None,
    // which also turns the row's button off.
    m_QuestLevelState = m_QuestInfo && level ? level->GetLevelState(*m_QuestInfo) : QuestLevelState::None;
    // Only a playable row starts its level: a locked or passed one, its marks saying which, takes no tap.
    if (GameButton_Item) GameButton_Item->SetEnabled(m_QuestLevelState == QuestLevelState::Unlock);
    UpdateView();
}

void QuestActiveLevelItemScript::SetSizeDelta(engine::Vector2 size, int type) {
    if (Rect_Item) Rect_Item->SetSizeDelta(size);
    // Type 1 keeps the content at the anchor, and any other type shifts it by -140 vertically.
    if (Rect_Content) Rect_Content->SetAnchoredPosition({0, type == 1 ? 0.0f : -140.0f});
}

void QuestActiveLevelItemScript::SetPoint(int num) {
    // Shows the first num dots: 3 lights dots 0, 1 and 2. Zero or less hides them all, and a
    // number above the count shows them all.
    for (std::size_t i = 0; i < Image_Points.size(); ++i) hero_view::Show(Image_Points[i].get(), num >= static_cast<int>(i) + 1);
}

void QuestActiveLevelItemScript::OnItemClick() {
    // The state is tested here too, so a call that doesn't come through the disabled button still
    // can't start a locked or passed level.
    if (m_QuestLevelState == QuestLevelState::Unlock && m_ItemClick) m_ItemClick();
}

void QuestActiveLevelItemScript::OnConsumeItem1Click() {
    if (GameButton_Item1)
        WorldMapServices::TipAt(&GameButton_Item1->gameObject(), 0.2f, 0.9f, "ui_tips_title_WorldEnergy", "ui_tips_content_WorldEnergy");
}

void QuestActiveLevelItemScript::OnConsumeItem2Click() {
    if (GameButton_Item2)
        WorldMapServices::TipAt(&GameButton_Item2->gameObject(), 0.2f, 0.9f, "quest_team_power_tips_title_001",
                                "quest_team_power_tips_desc_001");
}

void QuestActiveLevelItemScript::OnSettingLanguageChange() {
    // Only the level's name is written again. An empty name keeps the text already shown.
    if (m_QuestLevelInfo && !m_QuestLevelInfo->Name().empty()) hero_view::SetText(Text_Difficulty.get(), m_QuestLevelInfo->Name());
}

void QuestActiveLevelItemScript::UpdateView() {
    if (!m_QuestLevelInfo) return;
    SetPoints();
    SetState();
    const QuestLevelInfo& level = *m_QuestLevelInfo;
    hero_view::SetText(Text_Index.get(), engine::Format("{0}", level.Index()));
    // The colour reflects the energy held at this moment; spending or gaining energy later doesn't
    // repaint the row until it is drawn again.
    hero_view::SetText(Text_ItemNum1.get(), EnergyText(level.Energy(), PlayerModel::Instance().PveEnergy));
    hero_view::SetText(Text_ItemNum2.get(), engine::Format("{0}", level.Power()));
    hero_view::SetText(Text_Difficulty.get(), level.Name());
    SetAwardItems();
}

void QuestActiveLevelItemScript::SetPoints() {
    const bool open = m_QuestLevelState == QuestLevelState::Lock || m_QuestLevelState == QuestLevelState::Unlock;
    // Locked and playable levels share one dot icon and a passed level has the other. Any other
    // state keeps the icons as they are.
    if (open || m_QuestLevelState == QuestLevelState::Pass)
        for (const auto& dot : Image_Points)
            if (dot) hero_view::SetIcon(&dot->gameObject(), IconType::WorldMap, open ? "UI_mission_004" : "UI_mission_005");
    // The last row hides the whole group of dots, whatever the single dots were set to.
    hero_view::Show(Rect_Points.get(), !m_IsLast);
}

void QuestActiveLevelItemScript::SetState() {
    // Without a state the marks and blocks stay as they were.
    if (m_QuestLevelState == QuestLevelState::None) return;
    const bool pass = m_QuestLevelState == QuestLevelState::Pass;
    hero_view::Show(Rect_Working.get(), m_QuestLevelState == QuestLevelState::Unlock);
    hero_view::Show(Rect_Pass.get(), pass);
    hero_view::Show(Rect_Lock.get(), m_QuestLevelState == QuestLevelState::Lock);
    // A passed row drops its cost, awards and difficulty. The blocks are set both ways, so a row
    // given a new level after a passed one gets them back.
    for (const auto& block : {Rect_Consume, Rect_Awards, Rect_Difficulty}) hero_view::Show(block.get(), !pass);
}

void QuestActiveLevelItemScript::SetAwardItems() {
    // One slot is asked for per cell, and the loop below reads them by the same index, so the
    // preview must return at least that many entries, empty ones included.
    const auto slots = m_QuestLevelInfo->ConfActiveInfo().RewardPreview(AwardItemScripts.size());
    for (std::size_t i = 0; i < AwardItemScripts.size(); ++i) {
        AwardItemScript1* cell = AwardItemScripts[i].get();
        if (!cell) continue;
        // Hidden first, so a cell whose slot is empty doesn't keep showing the award of the level
        // the row held before.
        cell->Hide();
        if (const auto& slot = slots[i]) cell->SetData(slot->type, slot->id, slot->count, 1000, 0.45f, 1);
    }
}
