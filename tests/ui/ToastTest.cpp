/*
 * Checks the life of toast messages: the cool-down that refuses them, their rise and fade, and the
 * clearing of the window after the newest one ends. The fixture holds a single window and steps
 * time by hand, so the expected states follow from adding up the frame lengths. Two tests on the
 * plain dialog fixture cover neighbouring layout rules, namely toast boxes that fit their text and
 * screen edges moved by the safe area insets.
 */
#include "DialogFixture.h"

#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/TextLayout.h"
#include "engine/Time.h"
#include "ui/DriftScreenHelper.h"
#include "ui/Window_DriftMessageScript.h"

namespace {

using Lines = std::vector<std::string>;

// The text toast as the tip manager keeps it: one window instance, shown and hidden.
class Toast : public DialogTest {
protected:
    // The time of the last toast and the interval are static and would carry over from the test
    // before, so both are set back. The clock is then moved to 10 s: with a last time of 0, a
    // first toast at time 0 would still be inside its 1 s interval.
    void SetUp() override {
        player.language = "English";
        Keys({{"full", "Energy is full"}});
        Window_DriftMessageScript::clickTime = 0;
        Window_DriftMessageScript::ClickIntervalTime = 1;
        Frame(10);  // the cool-down counts from the start of the run
        auto tmpl = ViewTemplateLoader::Load("Assets/TavoskAssets/GameUIPrefab/Window_DriftMessage/Window_DriftMessage");
        ASSERT_TRUE(tmpl);
        view = tmpl->Instantiate();
        toast = view->GetComponent<Window_DriftMessageScript>();
        ASSERT_NE(toast, nullptr);
    }
    void TearDown() override {
        if (view) engine::Object::DestroyImmediate(view.get());
    }

    // Activates the window first, because it switches itself off after its last toast. The order
    // of arguments differs from OnOpen's, so that tests can leave out the ones they don't need.
    void Show(const std::string& text, float interval = 1, bool isKey = true, float tipHeight = 0) {
        view->SetActive(true);
        toast->OnOpen(text, tipHeight, isKey, interval);
    }
    engine::SceneObject* Rows() const { return toast->MessageTra.Get(*toast); }
    // Texts of the rows now in the window, oldest first.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (int i = 0; i < Rows()->childCount(); ++i)
            out.push_back(Rows()->GetChild(i)->transform().Find("Text_MessageInfo")->gameObject().GetComponent<engine::Text>()->text());
        return out;
    }

    engine::WeakRef<engine::SceneObject> view;
    Window_DriftMessageScript* toast = nullptr;
};


TEST_F(Toast, CoolDownUsesTheIntervalOfTheRequestBeingTested) {
    Show("full");
    Frame(0.5);
    Show("second");
    EXPECT_EQ(Shown(), Lines{"Energy is full"}) << "0.5 s after a toast, inside the 1 s interval";
    // Now 1.2 s after "full" but only 0.7 s after the refused "second". That "third" passes shows
    // that a refused request does not restart the cool-down.
    Frame(0.7);
    Show("third", 1, false);
    EXPECT_EQ(Shown(), (Lines{"Energy is full", "third"})) << "1.2 s after the first shown one";
    Frame(0.5);
    // Only 0.5 s after "third", so the interval of 1 s used before would refuse it; the request's
    // own 0 counts. At 1.7 s the first row is past its 1.5 s of rising.
    Show("full", 0, false);
    EXPECT_EQ(Shown(), (Lines{"third", "full"})) << "interval 0 lets it through (not a key: unchanged); the first has risen and gone";
    EXPECT_EQ(Window_DriftMessageScript::ClickIntervalTime, 0.0f);
}

TEST_F(Toast, TheWindowClearsAFrameAfterItsNewestToastEnds) {
    Show("first", 0, false);
    Frame(0.5);
    Show("second", 0, false, 130);
    EXPECT_EQ(Rows()->transform().localPosition().y, 130.0f) << "the rows move with the latest height";

    Frame(1.1);  // the first has risen its 1.5 s
    EXPECT_EQ(Shown(), Lines{"second"}) << "an older row only removes itself";
    EXPECT_TRUE(view->activeSelf());
    // The second toast is 1.6 s old now, 1.1 + 0.5.
    Frame(0.5);  // the second ends
    EXPECT_TRUE(toast->itemList.empty());
    EXPECT_TRUE(view->activeSelf()) << "the window hides a frame later";
    Frame(0.1);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_EQ(Rows()->childCount(), 0);
}

// The rise and the fade are the row template's tweens, on the unscaled clock.
TEST_F(Toast, ARowRisesFromItsStartAndFadesAfterItsDelay) {
    // With the time scale at 0 a tween on the scaled clock would not move at all.
    engine::Time::SetTimeScale(0);
    Show("rising", 0, false);
    engine::SceneObject* row = Rows()->GetChild(0);
    auto* label = row->transform().Find("Text_MessageInfo")->gameObject().GetComponent<engine::Text>();
    Frame(0.75);
    // Half of the 1.5 s: -100 + 300 * 0.5 = 50.
    EXPECT_FLOAT_EQ(row->transform().localPosition().y, 50.0f) << "halfway from -100 to 200";
    EXPECT_FLOAT_EQ(label->color().a, 1.0f) << "the fade waits a second";
    Frame(0.5);
    // At 1.25 s the fade has run 0.25 s after its delay of 1 s and is half way, so it takes 0.5 s
    // and ends together with the rise.
    EXPECT_FLOAT_EQ(label->color().a, 0.5f);
    // The time scale is global and would freeze scaled time in later tests.
    engine::Time::SetTimeScale(1);
}

TEST_F(Toast, ClearTraRemovesFlyingToastsAtOnceWithoutTheirEndActions) {
    Show("first", 0, false);
    Show("second", 0, false);
    // No frame follows before the checks: the rows and the window must be gone when the call
    // returns.
    toast->ClearTra();
    EXPECT_EQ(Rows()->childCount(), 0);
    EXPECT_FALSE(view->activeSelf());
    // A toast after the clearing lives its normal life: it ends within 1.6 s and the window hides
    // one frame later.
    Show("after", 0, false);
    Frame(1.6);
    EXPECT_EQ(Rows()->childCount(), 0) << "the new toast ended on its own";
    Frame(0.1);
    EXPECT_FALSE(view->activeSelf());
}

// A toast row's box holds its text: a short text stays on one line, a long one wraps inside the
// box, and the box grows to its lines. The three row templates share the rule.
TEST_F(DialogTest, EveryToastRowHoldsItsWholeText) {
    // True only if this test opened the library, so that the end closes it only in that case and
    // leaves one opened elsewhere alone.
    const bool opened = !engine::FontLibrary::IsOpen() && engine::FontLibrary::Open();
    ASSERT_TRUE(engine::TextLayout::Available());
    const std::string sentence = "Pick an enemy and attack!";
    for (const char* path : {"Window_DriftMessage/Window_DriftMessage", "Window_DriftMessage/Window_DriftImageMessage", "Tips/WhiteTips"}) {
        auto tmpl = ViewTemplateLoader::Load(std::string("Assets/TavoskAssets/GameUIPrefab/") + path);
        ASSERT_TRUE(tmpl) << path;
        engine::WeakRef<engine::SceneObject> view = tmpl->Instantiate();
        engine::SceneObject* row = &view->transform().Find("Group_Message")->gameObject();
        // The row is the template that toasts are made from; it is switched on so that it takes
        // part in the layout.
        row->SetActive(true);
        auto* box = row->GetComponent<engine::RectTransform>();
        auto* label = row->transform().Find("Text_MessageInfo")->gameObject().GetComponent<engine::Text>();
        // Sets the text, lays the row out at once instead of waiting for a frame, checks that
        // label and box hold it, and returns the number of lines at the resulting width. The half
        // unit allows for rounding in the label's height.
        const auto lines = [&](const std::string& text) {
            label->set_text(text);
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*box);
            const float width = label->rectTransform().rect().width;
            EXPECT_LE(width, box->rect().width) << path;
            EXPECT_GE(label->rectTransform().rect().height + 0.5f, label->preferredHeight()) << path << ": " << text;
            EXPECT_GE(box->rect().height, label->rectTransform().rect().height) << path;
            return engine::TextLayout::Layout(*label, width).lines.size();
        };
        EXPECT_EQ(lines(sentence), 1u) << path;
        // Taken before the next call, which resizes the same box.
        const float oneLine = box->rect().height;
        EXPECT_GT(lines(sentence + " " + sentence + " " + sentence), 1u) << path;
        EXPECT_GT(box->rect().height, oneLine) << path;
        engine::Object::DestroyImmediate(view.get());
    }
    if (opened) engine::FontLibrary::Close();
}

TEST_F(DialogTest, SafeAreaInsetsMoveTheEdgesOrLeaveThemWhenMalformed) {
    struct Case {
        std::string insets;
        float top, bottom;
    };
    // The text gives the top and bottom insets around an ampersand: "80&40" pulls the top edge
    // down to -80 and raises the bottom to 40. The edges start at 5 and 7, values that differ from
    // 0, so a malformed text that reset them would be noticed. One bad half leaves both edges
    // alone.
    for (const Case& c : {Case{"80&40", -80, 40}, Case{"", 5, 7}, Case{"80&x", 5, 7}, Case{"80", 5, 7}}) {
        DialogServices::SDKManagerSafeArea.Install([&] { return c.insets; });
        engine::SceneObject* area = engine::SceneObject::Create("Area");
        area->AddComponent<engine::RectTransform>();
        // The object hands out its transform as the base type, while the offsets belong to the
        // rect version.
        auto* rect = dynamic_cast<engine::RectTransform*>(&area->transform());
        rect->SetOffsetMax({0, 5});
        rect->SetOffsetMin({0, 7});
        area->AddComponent<DriftScreenHelper>();
        Frame();
        EXPECT_EQ(rect->offsetMax().y, c.top) << c.insets;
        EXPECT_EQ(rect->offsetMin().y, c.bottom) << c.insets;
        engine::Object::DestroyImmediate(area);
    }
    DialogServices::SDKManagerSafeArea.Install([] { return std::string("80&40"); });
    engine::SceneObject* area = engine::SceneObject::Create("Area");
    area->AddComponent<engine::RectTransform>();
    auto* revert = area->AddComponent<DriftScreenRevertHelper>();
    // Called directly, without a frame. Only the top inset is used here, with the opposite sign to
    // the helper above: +80, and the bottom stays at 0 in spite of the 40.
    revert->UpdateDrift();
    auto* rect = dynamic_cast<engine::RectTransform*>(&area->transform());
    EXPECT_EQ(rect->offsetMax().y, 80.0f) << "the revert helper reaches out over the top inset";
    EXPECT_EQ(rect->offsetMin().y, 0.0f);
    engine::Object::DestroyImmediate(area);
    DialogServices::SDKManagerSafeArea.Install(nullptr);
}

}  // namespace
