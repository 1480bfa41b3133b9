/*
 * Turns the model's opened positions and picks into one ordered list of rewards and lays it out on
 * the numbered card places. Entries does the ordering from its arguments alone, while OnOpen reads
 * the model afresh at each opening. Cards are kept by place, so a reopening refills those already
 * made.
 */
#include "features/gifts/Window_TarotRewardsRecord.h"

#include <algorithm>

#include "features/gifts/ActivityModel.h"
#include "features/gifts/Window_TarotDrawCard.h"
#include "features/viewparts/ViewElements.h"
#include "ui/GameButton.h"
#include "ui/UITwoManager.h"

std::vector<Window_TarotRewardsRecord::Entry> Window_TarotRewardsRecord::Entries(const std::map<std::int32_t, std::int32_t>& opened,
                                                                                 const std::vector<std::int32_t>& picks) {
    std::vector<std::int32_t> turned;
    for (const auto& [pos, sn] : opened) turned.push_back(sn);
    // Descending order puts positions holding 0 behind the turned ones. With opened {1:0, 2:105,
    // 3:0} and picks 101, 105, 103 the entries are 105 claimed, then 101 and 103 unclaimed.
    std::stable_sort(turned.begin(), turned.end(), std::greater<>());
    std::vector<std::int32_t> rest = picks;
    std::vector<Entry> entries;
    std::int32_t sn = 0;
    for (std::int32_t t : turned) {
        bool claimed = true;
        sn = t;
        if (t < 1) {
            claimed = false;
            // Picks are used up from the front and those already turned are skipped. Once they run
            // out, the entry keeps its value below 1.
            while (!rest.empty()) {
                const std::int32_t next = rest.front();
                rest.erase(rest.begin());
                if (std::find(turned.begin(), turned.end(), next) == turned.end()) {
                    sn = next;
                    break;
                }
            }
        }
        entries.push_back({sn, claimed});
    }
    return entries;
}

void Window_TarotRewardsRecord::OnInit() { OnClick(Bind<GameButton>("Image_Bg/GameButton_Close"), [] { UITwoManager::HideWindow(Id); }); }

void Window_TarotRewardsRecord::OnOpen() {
    const ActivityModel& model = ActivityModel::Instance();
    const auto entries = Entries(model.tarotOpenDict, model.selectSns);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::int32_t place = static_cast<std::int32_t>(i) + 1;
        engine::SceneObject*& card = drawCardItemDict[place];
        if (!card) {
            // A place whose card could not be made stays null and is tried again at the next
            // opening.
            card = Window_TarotDrawCard::GetItem(Bind("ItemParent/item" + std::to_string(place)));
            // A record's card is turned for good: only its reward answers a tap, with the reward's tip.
            if (auto* turn = card ? card->GetComponent<GameButton>() : nullptr) turn->SetEnabled(false);
        }
        if (!card) continue;
        Window_TarotDrawCard::SetFrontSide(card, entries[i].sn, 0);
        hero_view::Show(hero_view::Find(card, "Front/Claimed"), entries[i].claimed);
    }
    DialogWindow::OnOpen();
}
