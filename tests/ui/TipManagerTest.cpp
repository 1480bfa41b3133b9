/*
 * Drives TipManager through its Show and Hide calls and checks which elements exist, where they
 * sit and when the shared backdrop is up. Elements are found by TipElement id and kept after
 * hiding, so a later show reuses them. The fixture wraps the template source to count loads and to
 * let its own templates win over the engine's, and it records calls of the talent tip's close
 * hook. TipManager's state is static, so it is reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/EventSystem.h"
#include "engine/Selectable.h"
#include "ui/TipManager.h"
#include "ui/UIEventListener.h"
#include "ui/Window_Dialog.h"
#include "DialogFixture.h"

namespace {

class TipManagerTest : public DialogTest {
protected:
    TipManagerTest() {
        TipManager::ResetRun();
        // The feature tips' views belong to their features; the framework's come as the client ships them.
        for (const char* name : {"Tips/ChatTips", "Tips/TalentInfoTips"}) Template(name);
        ViewTemplateLoader::TemplateSource = [this](const std::string& path) -> ViewTemplateLoader::Template {
            // Counts requests, found or not, so the tests can show that an element's view was
            // fetched once.
            ++loads[path];
            auto it = templates.find(path);
            if (it == templates.end()) return ViewTemplateLoader::LoadFromEngine(path);
            return engine::ViewTemplate::FromText(it->second, path);
        };
        TipManager::Fill().TalentInfoTipsClose.Install([this](engine::SceneObject&) { filled.push_back("talent closed"); });
    }
    ~TipManagerTest() override {
        TipManager::ResetRun();
        // The hook outlives the fixture that its lambda captures, so it has to be emptied here.
        TipManager::Fill().TalentInfoTipsClose.Install({});
    }
    // The element must have been made by an earlier show; a missing one would be dereferenced as
    // null.
    static std::string Label(int id, const char* path) {
        return TipManager::GetElement(id)->transform().Find(path)->gameObject().GetComponent<engine::Text>()->text();
    }
    static engine::Transform* Layer(LayerType type) { return LayerManager::Instance().GetLayerContainer(type); }
    static bool Up(int id) { return TipManager::IsShowing(id); }
    static Window_Dialog* Box(int id) { return TipManager::GetElement(id)->GetComponent<Window_Dialog>(); }
    void Press(int id, const char* button) {
        // The base class name is needed: this overload hides DialogTest::Press, which takes the
        // button itself.
        DialogTest::Press(TipManager::GetElement(id)->transform().Find(button)->gameObject().GetComponent<GameButton>());
    }
    // The backdrop is null until a tip first needs it, hence the check before activeSelf.
    static bool BackdropUp() { return TipManager::TipBack() && TipManager::TipBack()->activeSelf(); }

    // Bound before the constructor body calls ResetRun, so it relies on ResetRun keeping the same
    // instance.
    TipManager& tips = TipManager::Instance();
    std::vector<std::string> filled;
};

TEST_F(TipManagerTest, ElementsAreMadeOnceAndReusedWithTheBackdropBeneathThem) {
    tips.ShowItemTip(nullptr, {1, 2}, 11, false, PageTipType::Common);
    engine::SceneObject* first = TipManager::GetElement(TipElement::ItemTips);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), Layer(LayerType::TipLayer));

    // The same element serves the title-and-text form; whichever ran last decides what it shows.
    tips.ShowBigCommonTip("title", "info", {0, 0});
    // Family tips are an element of their own, so this leaves the title of the item tip as it was.
    tips.ShowFamilyTip("family", "info", {0, 0});
    EXPECT_EQ(TipManager::GetElement(TipElement::ItemTips), first);
    EXPECT_EQ(Label(TipElement::ItemTips, "tipBgObj/Text_Name"), "title");
    EXPECT_EQ(Label(TipElement::FamilyTips, "tipBgObj/Text_Name"), "family");
    EXPECT_EQ(Loads("Tips/ItemTips"), 1);
    EXPECT_EQ(Loads("Tips/TipsPostEvent"), 1);

    // The backdrop, made after the first tip, still lies beneath every tip of the layer.
    EXPECT_EQ(TipManager::TipBack()->transform().GetSiblingIndex(), 0);
    EXPECT_TRUE(Up(TipElement::ItemTips) && Up(TipElement::FamilyTips) && BackdropUp());
}

TEST_F(TipManagerTest, ToastsDialogsAndOverlaysNeverRaiseTheBackdrop) {
    const std::vector<std::pair<const char*, std::function<void()>>> shows = {
        {"white", [&] { tips.ShowWhiteTips("t", 0, false); }},
        {"error", [&] { tips.ShowErrorTip("t", 0, false, 1); }},
        {"energy", [&] { tips.ShowRevertEnergyTip("t", "5", 0, false); }},
        {"dialog", [&] { tips.Dialog("t", "m", "b", nullptr, true); }},
        {"system", [&] { tips.SystemDialog("t", "m", "b", nullptr, true); }},
        {"wifi", [&] { tips.WifiTips(); }},
        {"wait", [&] { tips.WaitTips(); }},
    };
    // Nothing is hidden between shows, so the first name reported is the one that raised the
    // backdrop; later entries would fail along with it.
    for (const auto& [name, show] : shows) {
        show();
        EXPECT_FALSE(BackdropUp()) << name;
    }
    // The two message boxes are two views, both up in the top layer.
    engine::SceneObject* dialog = TipManager::GetElement(TipElement::Dialog);
    engine::SceneObject* system = TipManager::GetElement(TipElement::SystemDialog);
    ASSERT_TRUE(dialog && system);
    EXPECT_NE(dialog, system);
    EXPECT_EQ(dialog->transform().parent(), Layer(LayerType::TopLayer));
    EXPECT_EQ(system->transform().parent(), Layer(LayerType::TopLayer));
    EXPECT_TRUE(dialog->activeSelf() && system->activeSelf());
}

TEST_F(TipManagerTest, HideAllTipsTakesDownAllButANotCloseableMessageBox) {
    // The item tip raises the backdrop; the shows after it cover the other kinds: a feature tip
    // with a close hook, a toast, both message boxes and two overlays.
    tips.ShowItemTip({}, {0, 0}, 1, false, PageTipType::Common);
    tips.ShowTalentInfoTip({0, 0}, nullptr, {}, true, false, false);  // a feature's tip
    tips.ShowWhiteTips("t", 0, false);
    tips.SystemDialog("t", "m", "b", nullptr, true);
    tips.Dialog("retry", "m", "b", [] {}, false);  // a start-up retry: only its button moves on
    tips.WaitTips();
    tips.WifiTips();
    // Starts the record afresh, so what it holds afterwards came from the sweep.
    filled.clear();

    TipManager::HideAllTips();

    EXPECT_EQ(filled, std::vector<std::string>{"talent closed"});  // no other close operation runs
    for (int id : {TipElement::ItemTips, TipElement::TalentInfoTips, TipElement::WhiteTips, TipElement::SystemDialog,
                   TipElement::WaitTips, TipElement::WifiTips})
        EXPECT_FALSE(Up(id)) << id;
    EXPECT_TRUE(Up(TipElement::Dialog));
    // The sweep hides tips but leaves the backdrop up.
    EXPECT_TRUE(BackdropUp());

    // The owner's callback survives the sweep together with the box; HideDialog below drops it.
    ASSERT_TRUE(Box(TipElement::Dialog)->callback);

    // Its owner closes it, with its close operation; opened again as closeable, the sweep takes it.
    tips.HideDialog();
    EXPECT_FALSE(Up(TipElement::Dialog));
    EXPECT_FALSE(Box(TipElement::Dialog)->callback);
    tips.Dialog("notice", "m", "b", nullptr, true);
    TipManager::HideAllTips();
    EXPECT_FALSE(Up(TipElement::Dialog));
}

TEST_F(TipManagerTest, MessageBoxesCloseThemselvesThroughTheTipManager) {
    tips.Dialog("t", "m", "b", nullptr, false);
    // The same flag has two outcomes: a Dialog that is not closeable ignores its close button,
    // while the SystemDialog further down closes in spite of it.
    Press(TipElement::Dialog, "GameButton_Close");
    EXPECT_TRUE(Up(TipElement::Dialog));
    tips.Dialog("t", "m", "b", nullptr, true);  // a second opening replaces the first's close flag
    Press(TipElement::Dialog, "GameButton_Close");
    EXPECT_FALSE(Up(TipElement::Dialog));

    tips.SystemDialog("t", "m", "b", nullptr, false);
    Press(TipElement::SystemDialog, "GameButton_Close");
    EXPECT_FALSE(Up(TipElement::SystemDialog));
}

TEST_F(TipManagerTest, APressOnTheBackdropClosesThePopUpTipsAndTheReleaseHidesIt) {
    // Something of the window beneath still feels the press and the release.
    templates["Assets/TavoskAssets/GameUIPrefab/Beneath"] =
        R"({"name": "Beneath", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, {"type": "Image"}]})";
    // Anchors from 0 to 1 with no size offset stretch the view over its whole parent, so the press
    // at (5, 5) lands on it as well.
    engine::SceneObject* beneath = ViewTemplateLoader::Load("Assets/TavoskAssets/GameUIPrefab/Beneath")->Instantiate();
    LayerManager::Instance().AddToLayer(LayerType::WindowLayer, *beneath, false);
    std::vector<std::string> felt;
    UIEventListener::Get(*beneath)->onDown = [&](engine::SceneObject*) { felt.push_back("down"); };
    UIEventListener::Get(*beneath)->onUp = [&](engine::SceneObject*) { felt.push_back("up"); };

    tips.ShowCommonTip("t", "i", {0, 0}, 0.5f);
    tips.ShowItemTip(nullptr, {0, 0}, 11, false, PageTipType::Common);
    ASSERT_TRUE(BackdropUp());
    engine::EventSystem& events = engine::EventSystem::current();
    // The press closes both tips, but the backdrop stays until the release. The view beneath gets
    // both events, so the backdrop does not swallow them.
    events.PointerDown({5, 5});
    EXPECT_FALSE(Up(TipElement::CommonTips) || Up(TipElement::ItemTips));
    EXPECT_TRUE(BackdropUp());
    events.PointerUp({5, 5});
    EXPECT_FALSE(BackdropUp());
    EXPECT_EQ(felt, (std::vector<std::string>{"down", "up"}));
}

TEST_F(TipManagerTest, HidesOfElementsNeverMadeDoNothing) {
    tips.HideChatTip();
    tips.HideMissonBosTip();
    tips.HideTalentInfoTip();
    tips.HideDialog();
    TipManager::HideAllTips();
    // Hiding must not create an element as a side effect, and with no element the talent tip's
    // close hook is not run either.
    EXPECT_EQ(TipManager::GetElement(TipElement::ChatTips), nullptr);
    EXPECT_EQ(TipManager::TipBack(), nullptr);
    EXPECT_TRUE(filled.empty());

    // The mission box tip takes its backdrop down with it.
    tips.ShowMissionBoxTip("box", {0, 0}, nullptr, 0, 10);
    ASSERT_TRUE(BackdropUp());
    tips.HideMissonBosTip();
    EXPECT_FALSE(Up(TipElement::MissionBoxTips));
    EXPECT_FALSE(BackdropUp());
}

TEST_F(TipManagerTest, PointTipsTakeTheirVerticalPivot) {
    tips.ShowCommonTip("t", "i", {0, 0}, 0);
    // Fetched once: the second show reuses the element, so the same rect carries the new pivot.
    // The last argument sets y, and x stays 0.5.
    auto* rect = TipManager::GetElement(TipElement::CommonTips)->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->pivot(), engine::Vector2(0.5f, 0));
    tips.ShowCommonTip("t", "i", {0, 0}, 0.5f);
    EXPECT_EQ(rect->pivot(), engine::Vector2(0.5f, 0.5f));
}

}  // namespace
