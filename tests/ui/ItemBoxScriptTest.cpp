/*
 * Checks what an item box shows and what a press on it does: how the count is written and coloured
 * from the amounts held and needed, and which tip opens for which kind of item. Each test takes
 * boxes from the window layer, fills them with Init and then reads the label, the plate or
 * TipManager. The tip state lives in static functions and would outlast a test, so the fixture
 * resets it on both sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "DialogFixture.h"
#include "ui/ItemBoxScript.h"
#include "ui/TipManager.h"

namespace {

using Show = ItemBoxScript::ShowTextType;

class ItemBoxScriptTest : public DialogTest {
protected:
    ItemBoxScriptTest() { TipManager::ResetRun(); }
    ~ItemBoxScriptTest() override { TipManager::ResetRun(); }
    ItemBoxScript* Box() {
        ItemBoxScript* box = ItemBoxScript::GetItem(LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer));
        EXPECT_NE(box, nullptr);
        return box;
    }
    static engine::SceneObject& Plate(ItemBoxScript& box) {
        engine::Transform* plate = box.transform().Find("Image_NumsPlate");
        EXPECT_NE(plate, nullptr);
        // The fallback is the box's own object, so a missing plate is reported by the expectation
        // above and not by a null dereference.
        return plate ? plate->gameObject() : box.gameObject();
    }
};

TEST_F(ItemBoxScriptTest, TheCountIsColouredByWhetherTheHoldingCoversTheNeed) {
    // Holding exactly the need counts as covered: 5 of 5 is green, 3 of 5 orange. ShowNeed prints
    // the need but still takes its colour from the holding, and 250000 is shortened to 250K.
    const struct {
        int have, need;
        Show type;
        const char* text;
    } cases[] = {
        {3, 5, Show::ShowHaveAndNeed, "<color=#FF5C00>3</color>/5"},
        {5, 5, Show::ShowHaveAndNeed, "<color=#84FF32>5</color>/5"},
        {7, 5, Show::ShowHave, "<color=#84FF32>7</color>"},
        {0, 250000, Show::ShowNeed, "<color=#FF5C00>250K</color>"},
    };
    for (const auto& c : cases) {
        ItemBoxScript* box = Box();
        box->Init(QingQiuJiChuShuJu(1, c.need, QingQiuJiChuShuJu::Item, "icon", c.have), c.type);
        EXPECT_EQ(box->Text_Nums->text(), c.text) << c.have << "/" << c.need;
        EXPECT_EQ(box->transform().localPosition(), engine::Vector3(0, 0, 0));
        EXPECT_TRUE(Plate(*box).activeSelf()) << c.have << "/" << c.need;
    }
    // The dark plate under the count goes with it: a plate over an icon with nothing on it reads as a flaw.
    ItemBoxScript* hidden = Box();
    hidden->Init(QingQiuJiChuShuJu(1, 1, QingQiuJiChuShuJu::Item, "icon", 0), Show::Hide);
    EXPECT_FALSE(hidden->Text_Nums->gameObject().activeSelf());
    EXPECT_FALSE(Plate(*hidden).activeSelf());
}

TEST_F(ItemBoxScriptTest, APressOpensTheTipOfItsKind) {
    ItemBoxScript* token = Box();
    token->Init(QingQiuJiChuShuJu(2, 10, QingQiuJiChuShuJu::Token, "icon", 0), Show::ShowNeed);
    Press(token->GameButton_Tips.get());
    EXPECT_TRUE(TipManager::IsShowing(TipElement::CommonTips));
    EXPECT_FALSE(TipManager::IsShowing(TipElement::ItemTips));

    ItemBoxScript* item = Box();
    item->Init(QingQiuJiChuShuJu(1001, 1, QingQiuJiChuShuJu::Item, "icon", 0), Show::ShowNeed);
    Press(item->GameButton_Tips.get());
    EXPECT_TRUE(TipManager::IsShowing(TipElement::ItemTips));

    // Boxes of other kinds show nothing.
    TipManager::HideAllTips();
    // The item tip opened by the previous press has to be gone by now, or the last check would see
    // it and blame this box.
    ItemBoxScript* hero = Box();
    hero->Init(QingQiuJiChuShuJu(3, 1, QingQiuJiChuShuJu::HeroPhoto, "icon", 0), Show::ShowNeed);
    Press(hero->GameButton_Tips.get());
    EXPECT_FALSE(TipManager::IsShowing(TipElement::ItemTips) || TipManager::IsShowing(TipElement::CommonTips));
}

}  // namespace
