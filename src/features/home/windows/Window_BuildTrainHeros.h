#pragma once
// The heroes just collected from a training camp (1605): each new kind once in the hero info
// window, one after the other, then a card per hero collected.
#include <deque>
#include <memory>
#include <vector>

#include "config/tables/ConfHero.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "features/home/models/HomeWindowParams.h"
#include "ui/DialogWindow.h"

class HeroData;
class ScrollViewLoop;

// One card of the list.
class BuildTrainHeroItemScript : public engine::Copyable<BuildTrainHeroItemScript> {
public:
    void SetData(const std::shared_ptr<HeroData>& hero);
    void UpdateView();

private:
    ConfHero::RowPtr m_HeroData;
};

class Window_BuildTrainHeros : public DialogWindow {
public:
    using Param = Window_BuildTrainHerosParam;
    static constexpr int Id = 1605;
    static constexpr int kHeroInfoWindow = 1204, kCampWindow = 1601;
    static constexpr int kRowObjects = 7;

    const std::vector<std::shared_ptr<HeroData>>& heroes() const { return m_HeroDatas; }
    std::size_t waiting() const { return m_HeroDataQueue.size(); }
    void OnHeroInfoOK();

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    void rebuild();
    void ShowHeroInfo();
    void UpdateHeroItemInfo(int index, engine::SceneObject* row);
    engine::Routine nextAfterFrame();
    void fitList();
    static constexpr float kCardWidth = 320, kCardSpacing = 5;
    float m_ListWidth = 0;  // the list's width in the template, the most it takes

    std::vector<std::shared_ptr<HeroData>> m_HeroDatas;
    std::vector<std::int32_t> m_HeroIds;
    std::deque<std::shared_ptr<HeroData>> m_HeroDataQueue;
    ScrollViewLoop* scrollView = nullptr;
};
