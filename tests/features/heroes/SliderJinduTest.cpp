// The level-up windows' experience bar on the virtual clock: the level walk shown step by step,
// one bar a level, rolled back for a smaller pick, and the cap text at the cap.
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "engine/Tweens.h"
#include "features/viewparts/SliderJinduScript.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "ui/DialogFixture.h"

class SliderJindu : public DialogTest {
protected:
    SliderJindu() {
        // The forward steps wait on the persistent root: a fresh one for this run.
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        root = engine::SceneObject::Create("ExpBar");
        auto part = [this](const char* name) {
            engine::SceneObject* o = engine::SceneObject::Create(name);
            o->transform().SetParent(&root->transform(), false);
            o->AddComponent<engine::RectTransform>();
            return o;
        };
        bar = part("Slider")->AddComponent<engine::Slider>();
        preview = part("Slider_qian")->AddComponent<engine::Slider>();
        exp = part("Text_Slider")->AddComponent<engine::Text>();
        level = part("Text_Level")->AddComponent<engine::Text>();
        slider = root->AddComponent<SliderJinduScript>();
        slider->Slider = bar;
        slider->Slider_qian = preview;
        slider->SliderFill = part("SliderFill");
        slider->Text_Slider = exp;
        slider->Text_Level = level;
    }
    ~SliderJindu() override { engine::Object::DestroyImmediate(root); }

    // Runs frames of 1/60 s for the given time, noting each new level text.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Frame(1.0 / 60);
            if (levels.empty() || levels.back() != level->text()) levels.push_back(level->text());
        }
    }

    engine::SceneObject* root = nullptr;
    engine::Slider *bar = nullptr, *preview = nullptr;
    engine::Text *exp = nullptr, *level = nullptr;
    SliderJinduScript* slider = nullptr;
    std::vector<std::string> levels;
};

TEST_F(SliderJindu, TwoLevelsRunTwoFullBarsThenTheRemainder) {
    bar->set_value(0.4f);
    level->set_text("5");
    slider->Init();
    EXPECT_FLOAT_EQ(preview->value(), 0.4f);
    slider->BoFangXinDongHua(2, 40, 100, 30, 200, 5, {100, 150}, false);
    EXPECT_FLOAT_EQ(slider->oneAnimTime, 0.7f / 3);
    EXPECT_EQ(slider->fenmuShown(), 100);
    Run(3);
    EXPECT_EQ(levels, (std::vector<std::string>{"5", "6", "7"}));
    EXPECT_NEAR(preview->value(), 0.15f, 1e-4);
    EXPECT_EQ(exp->text(), "30/200");
    EXPECT_EQ(slider->curChangedLevel(), 2);
}

TEST_F(SliderJindu, ASmallerPickRollsTheBarBackALevelAtATime) {
    slider->Init();
    slider->BoFangXinDongHua(3, 0, 100, 20, 200, 1, {100, 100, 100}, false);
    Run(3);
    ASSERT_EQ(level->text(), "4");
    levels.clear();
    // From three levels to one: the bar empties once (two above), then one above with the rest.
    slider->BoFangXinDongHua(1, 0, 100, 50, 100, 1, {100}, false);
    EXPECT_FLOAT_EQ(slider->oneAnimTime, 0.7f / 3);
    Run(3);
    EXPECT_EQ(levels, (std::vector<std::string>{"4", "3", "2"}));
    EXPECT_NEAR(preview->value(), 0.5f, 1e-4);
}

TEST_F(SliderJindu, AtTheCapTheTextSaysSoAndASecondCapCallDoesNothing) {
    slider->Init();
    slider->BoFangXinDongHua(1, 50, 100, 0, 300, 9, {100}, true);
    Run(3);
    EXPECT_EQ(level->text(), "10");
    EXPECT_EQ(exp->text(), "UI_Window_HeroLevelUp_13");
    const float shown = preview->value();
    slider->BoFangXinDongHua(2, 0, 100, 0, 300, 9, {100, 100}, true);
    Run(1);
    EXPECT_EQ(level->text(), "10");
    EXPECT_FLOAT_EQ(preview->value(), shown);
}

TEST_F(SliderJindu, NoLevelGainedRunsOneStepFromWhereTheBarStands) {
    bar->set_value(0.25f);
    slider->Init();
    slider->BoFangXinDongHua(0, 25, 100, 60, 100, 3, {}, false);
    EXPECT_EQ(slider->endValues().size(), 1u);
    Run(2);
    EXPECT_NEAR(preview->value(), 0.6f, 1e-4);
    EXPECT_EQ(exp->text(), "60/100");
}

// Stopping the bar ends its own tweens and spares another element's, mid-way as it is.
TEST_F(SliderJindu, StoppingTheBarSparesAnotherElementsTween) {
    slider->Init();
    slider->BoFangXinDongHua(1, 40, 100, 30, 200, 5, {100}, false);
    engine::SceneObject* other = engine::SceneObject::Create("Other");
    engine::Tweens::Scale(other->transform(), 2.0f, 1.0f);
    Run(0.1);
    const float stoppedAt = preview->value();
    slider->StopDongHua();
    Run(1.5);
    EXPECT_FLOAT_EQ(preview->value(), stoppedAt);
    EXPECT_FLOAT_EQ(other->transform().localScale().x, 2.0f);
    engine::Object::DestroyImmediate(other);
}
