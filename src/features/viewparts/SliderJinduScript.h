#pragma once
// The experience bar of a level-up window while the player changes the material picked: the
// preview bar runs up one full bar per level the pick would gain, or rolls back through the
// levels a smaller pick no longer reaches, with the level text stepping and the experience text
// counting. The window works out the level walk; this only shows it.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class Animation;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

class SliderJinduScript : public engine::Copyable<SliderJinduScript> {
public:
    // Set by the window from its view.
    engine::WeakRef<engine::Slider> Slider, Slider_qian;
    engine::WeakRef<engine::SceneObject> SliderFill;
    engine::WeakRef<engine::Text> Text_Slider, Text_Level;
    engine::WeakRef<engine::Animation> Text_AddLevelAnim;

    float totalAnimTime = 0.7f;
    float oneAnimTime = 0;

    void Init();
    void BoFangXinDongHua(int curLevelChange, int startExp, int startTotalExp, int endExp, int endTotalExp, int curLevel,
                          const std::vector<int>& addListHeroConf, bool isMax);
    void StopDongHua();

    int curChangedLevel() const { return CurChangedLevel; }
    int fenmuShown() const { return fenmu; }
    const std::vector<float>& endValues() const { return SliderListEndValue; }

private:
    void StartChangguiBofang(bool isFirst);
    void forward(bool isFirst);
    void backward();
    void BoFangJinDuJieShu();
    void StartUITextDH(float start, float end);
    void setLevel(int level);
    void setBar(float value);
    void tweenBar(float to, std::function<void()> done);
    int steps() const { return static_cast<int>(SliderListEndValue.size()); }

    int CurLevelChange = 0, StartExp = 0, StartTotalExp = 0, EndExp = 0, EndTotalExp = 0, CurLevel = 0;
    std::vector<int> AddListHeroConf;
    int ChangeLevel = 0, LastChangeLevel = 0, CurChangedLevel = 0;
    std::vector<float> SliderListStartValue, SliderListEndValue;
    std::vector<int> StartTextList, EndTextList, OldEndTextList;
    bool IsMax = false, IsMaxLevel = false;
    int CurExp = 0;
    engine::TweenPtr tt;
    int fenmu = 0;
};
