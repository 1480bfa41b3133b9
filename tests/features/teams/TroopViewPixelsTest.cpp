// The troop list and the upgrade animation drawn offscreen: the card the list draws first is the
// first troop of its order, with as many stars as the troop has; the troop's animation draws its
// cards, not the equipment icon.
#include "TroopWindowFixture.h"

#include <algorithm>
#include "../PixelCheck.h"

#include "features/teams/TroopsItem_New.h"

class TroopListPixels : public PixelTest<TroopWindowTest> {
protected:
    static engine::SceneObject* Element(int id, const std::string& path) {
        auto* t = Find<engine::RectTransform>(id, path);
        return t ? &t->gameObject() : nullptr;
    }
    static engine::SceneObject* Child(engine::Component* row, const std::string& path) {
        engine::Transform* t = row ? row->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    template <class Row>
    static Row* RowOf(int windowId, std::int32_t troopId) {
        auto* w = UITwoManager::GetWindow(windowId);
        if (!w || !w->ViewRoot()) return nullptr;
        for (Row* row : w->ViewRoot()->template GetComponentsInChildren<Row>())
            if (row->troopData() && row->troopData()->ID == troopId) return row;
        return nullptr;
    }
    // The last star the troop has is drawn; the one after it, when there is one, is not.
    void StarsOf(const std::string& what, engine::Component* row, const std::string& stars, int star) {
        ASSERT_GE(star, 1) << what;
        Check(what + ": its last star", Child(row, stars + "/Star" + std::to_string(star - 1)), {0, 0}, kStar);
        if (star >= 5) return;
        engine::SceneObject* next = Child(row, stars + "/Star" + std::to_string(star));
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(Near(Drawn(*next, {0, 0}), Byte(kStar))) << what << ": a star beyond the troop's";
    }
    // A drawn element shows something else from what lies behind it.
    void Covers(const std::string& what, engine::SceneObject* element, engine::Vector2 local = {0, 0}) {
        ASSERT_NE(element, nullptr) << what;
        ASSERT_TRUE(element->activeInHierarchy()) << what;
        const engine::Color32 shown = Drawn(*element, local);
        element->SetActive(false);
        const engine::Color32 behind = Drawn(*element, local);
        element->SetActive(true);
        EXPECT_FALSE(Near(shown, behind)) << what << " is not drawn";
    }
};

TEST_F(TroopListPixels, TheTroopListDrawsTheFirstTroopOfEachOrderFirstWithItsStars) {
    Open(1124);
    Frame();
    auto* list = Opened<Window_TroopListScript>(1124);
    ASSERT_NE(list, nullptr);
    for (bool byElement : {false, true}) {
        SCOPED_TRACE(byElement ? "element" : "rarity");
        if (byElement) list->sortByElement();
        Frame();
        ASSERT_FALSE(list->troops().empty());
        const auto& first = list->troops().front();
        auto* row = RowOf<TroopsItem_New>(1124, first->ID);
        ASSERT_NE(row, nullptr);
        StarsOf("first card", row, "GameButton_Bg/Rect_Stars", first->Star);
    }
}

TEST_F(TroopListPixels, TheTroopsAnimationDrawsItsCardsAndNoEquipment) {
    WindowParams::EquipAnimation param;
    param.HeroData = Troop(100);
    param.HeroLevelEats = std::vector<std::shared_ptr<TroopData>>{Troop(101), Troop(102)};
    Open(11260, std::any(std::move(param)));
    Frame(0.01);
    auto* w = UITwoManager::GetWindow(11260);
    ASSERT_TRUE(w && w->ViewRoot());
    const std::string content = "ItemTroop/mContentRootObj/";
    for (int i = 1; i <= 4; ++i) Covers("troop card " + std::to_string(i), Element(11260, content + "troopImage" + std::to_string(i)));
    engine::SceneObject* equip = Element(11260, content + "Image_EquipIcon");
    ASSERT_NE(equip, nullptr);
    EXPECT_FALSE(equip->activeSelf()) << "a troop's animation shows no equipment";
    UITwoManager::HideWindow(11260);
    Frame();
}
