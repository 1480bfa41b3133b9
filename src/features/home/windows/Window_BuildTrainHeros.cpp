/*
 * Presents heroes in two stages: first an info window for each distinct hero, then a scrolling row
 * with a card for every hero received. Opening rebuilds the list and the queue and hides the
 * content. From there ShowHeroInfo and OnHeroInfoOK take turns, one queue entry per OK, until the
 * empty queue brings up the card list. During the guide, the first OK ends the presentation
 * instead.
 */
#include "features/home/windows/Window_BuildTrainHeros.h"

#include <algorithm>

#include "config/tables/ConfRelation.h"
#include "engine/RectTransform.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/home/windows/HomeWindowParts.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "ui/AppEngine.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"

void BuildTrainHeroItemScript::SetData(const std::shared_ptr<HeroData>& hero) {
    // The card draws from the hero's table row alone, so the HeroData itself isn't kept.
    m_HeroData = hero ? hero->ConfHero : nullptr;
    UpdateView();
    gameObject().SetActive(true);
}

void BuildTrainHeroItemScript::UpdateView() {
    if (!m_HeroData) return;
    engine::SceneObject* card = &gameObject();
    const auto& element = ConfRelation::Get(m_HeroData->relation);
    // Without a relation row the frame, type and quality parts are skipped, while name, stars and
    // icon are still drawn.
    if (element) {
        DialogServices::SetIcon(home_scene::Child(card, "Image_Bg"), IconType::HeroFrame, std::string(element->cardFrameImage));
        DialogServices::SetIcon(home_scene::Child(card, "Image_AvatarBg"), IconType::HeroFrame, std::string(element->avatarBg));
        DialogServices::SetIcon(home_scene::Child(card, "Image_Type"), IconType::HeroTypeIcon, std::string(element->heroCardRelation));
        if (auto* quality = home_scene::Get<engine::Image>(card, "Image_Quality")) quality->set_color(CommonUtil::GetColorFromHtml(element->cardFrameColor));
    }
    DialogWindow::SetText(home_scene::Get<engine::Text>(card, "Text_Name"), home_windows::Lang(m_HeroData->name));
    // A star count above the card's images shows them all.
    if (engine::SceneObject* stars = home_scene::Child(card, "Image_Stars"))
        for (int i = 0; i < stars->transform().childCount(); ++i) stars->transform().GetChild(i)->gameObject().SetActive(i < m_HeroData->star);
    DialogServices::SetIcon(home_scene::Child(card, "Image_Icon"), IconType::YXIcon, std::string(m_HeroData->icon));
}

void Window_BuildTrainHeros::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    scrollView = Bind<ScrollViewLoop>("Content/ScrollViewLoop");
    // Must be read before fitList first narrows the list. Read later, the width fitted to two
    // cards would become the cap, and a longer list could not widen again.
    if (auto* list = Bind<engine::RectTransform>("Content/ScrollViewLoop")) m_ListWidth = list->sizeDelta().x;
    OnClick(Bind<GameButton>("Content/GameButton_Confirm"), [] { UITwoManager::HideWindow(Id); });
}

// Each opening, a re-opening of the open window included, starts the presentation afresh; on a
// first load the opening comes before the data.
void Window_BuildTrainHeros::rebuild() {
    Param param;
    ReadParam(param);
    m_HeroDatas.clear();
    m_HeroIds.clear();
    m_HeroDataQueue.clear();
    for (std::int32_t id : param.HeroIds) {
        auto hero = std::make_shared<HeroData>();
        hero->InitDataBySn(id, 1, 1);
        m_HeroDatas.push_back(hero);
        // The list takes repeats, the queue doesn't: ids 7, 7, 9 give three cards but two info
        // windows. Both hold the same HeroData object for a queued hero.
        if (std::find(m_HeroIds.begin(), m_HeroIds.end(), id) == m_HeroIds.end()) {
            m_HeroIds.push_back(id);
            m_HeroDataQueue.push_back(hero);
        }
    }
}

void Window_BuildTrainHeros::OnOpen() {
    DialogWindow::OnOpen();
    if (auto* confirm = Bind<GameButton>("Content/GameButton_Confirm")) confirm->SetMusicIndex(2);
    rebuild();
    // Stays hidden behind the info windows until ShowHeroInfo finds the queue empty.
    home_scene::SetActive(Bind("Content"), false);
    home_scene::SetActive(Bind("Content/ScrollViewLoop/Item"), false);
    if (scrollView && scrollView->content()) {
        scrollView->LoopState = true;
        scrollView->Spacing = kCardSpacing;
        scrollView->ChildSize = {kCardWidth, 710};
        scrollView->MaxCount = static_cast<int>(m_HeroDatas.size());
        engine::SceneObject& content = scrollView->content()->gameObject();
        engine::SceneObject* item = Bind("Content/ScrollViewLoop/Item");
        const int wanted = std::min(static_cast<int>(m_HeroDatas.size()), kRowObjects);
        // Counting from the children already there lets a later opening add just the rows it
        // lacks: after 3 heroes, an opening with 10 adds 4 to reach kRowObjects. The scroll view
        // then reuses those rows for all entries.
        for (int i = content.transform().childCount(); i < wanted && item; ++i) {
            engine::SceneObject* row = UGUIHelper::AddChild(&content, item, true);
            if (!row->GetComponent<BuildTrainHeroItemScript>()) row->AddComponent<BuildTrainHeroItemScript>();
        }
        scrollView->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateHeroItemInfo(index, row); };
    }
    ShowHeroInfo();
}

void Window_BuildTrainHeros::ShowHeroInfo() {
    if (m_HeroDataQueue.empty()) {
        home_scene::SetActive(Bind("Content"), true);
        fitList();
        if (scrollView) scrollView->InitScrollView(0, true, false);
        return;
    }
    auto hero = m_HeroDataQueue.front();
    // Taken off before its window opens, so waiting() counts the heroes still to come.
    m_HeroDataQueue.pop_front();
    WindowParams::HeroInfo info;
    info.HeroData = hero;
    info.OK = [this] { OnHeroInfoOK(); };
    UITwoManager::ShowWindow(kHeroInfoWindow, std::any(info));
    if (home_scene::IsGuide()) home_scene::GuideNext();
}

// The list lays its cards out from its left edge: cards that all fit narrow it to their width, so
// they stand centred under the title instead of leaving the panel's right side empty.
void Window_BuildTrainHeros::fitList() {
    auto* list = Bind<engine::RectTransform>("Content/ScrollViewLoop");
    if (!list || m_ListWidth <= 0) return;
    const float cards = static_cast<float>(m_HeroDatas.size());
    // Three cards use 3 * 320 + 2 * 5 = 970. The max keeps an empty list at 0 rather than at minus
    // one spacing.
    const float used = cards * kCardWidth + std::max(0.0f, cards - 1) * kCardSpacing;
    list->SetSizeDelta({std::min(m_ListWidth, used), list->sizeDelta().y});
}

void Window_BuildTrainHeros::OnHeroInfoOK() {
    // In the guide both windows close here and heroes still queued are not presented; the next
    // opening clears the queue.
    if (home_scene::IsGuide()) {
        UITwoManager::HideWindow(Id);
        UITwoManager::HideWindow(kCampWindow);
        home_scene::GuideNext();
        return;
    }
    // The next hero uses the same info window, so it is requested at the end of the frame rather
    // than from inside that window's own OK callback. With no AppEngine to run the coroutine, it
    // follows directly.
    if (AppEngine* engine = AppEngine::Instance()) engine->StartCoroutine(nextAfterFrame());
    else ShowHeroInfo();
}

engine::Routine Window_BuildTrainHeros::nextAfterFrame() {
    co_await engine::WaitForEndOfFrame{};
    ShowHeroInfo();
}

void Window_BuildTrainHeros::UpdateHeroItemInfo(int index, engine::SceneObject* row) {
    if (!row) return;
    // Rows are reused, so one given an index outside the list is switched off here and must be
    // switched on again below when it gets a valid one.
    if (index < 0 || index >= static_cast<int>(m_HeroDatas.size())) {
        row->SetActive(false);
        return;
    }
    row->SetActive(true);
    if (auto* card = row->GetComponent<BuildTrainHeroItemScript>()) card->SetData(m_HeroDatas[static_cast<std::size_t>(index)]);
}
