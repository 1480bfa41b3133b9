#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "config/rules/DiaoLuoZhushou.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "state/HeroWindowParams.h"

class HeroData;
class TroopData;
class UTweenAlpha;

namespace WindowParams {
// The troop info window (1112) as a result row opens it.
struct TroopInfo {
    static constexpr int FromBattleResult = 3;
    std::shared_ptr<const ::TroopData> TroopData;
    int OpenTroopInfoType = FromBattleResult;
};
}  // namespace WindowParams

// The rows of the battle result lists. Each is made from its own view template under a parent by
// its factory, then filled with InitUI; the window destroys and rebuilds rows instead of reusing
// them, and a row's object goes with the row. Main thread only.
class BattleResultRow {
public:
    virtual ~BattleResultRow();
    BattleResultRow(const BattleResultRow&) = delete;
    BattleResultRow& operator=(const BattleResultRow&) = delete;

    engine::SceneObject* Root() const { return root_.get(); }
    void Show(bool shown);
    // The straight step from a to b that the result window's count-ups and slides tween along.
    static float Lerp(const float& a, const float& b, float t) { return a + (b - a) * t; }

protected:
    BattleResultRow(engine::SceneObject* parent, const char* templateName);
    // The view part at a path below the row, or null.
    engine::SceneObject* Part(std::string_view path) const;
    template <class T>
    T* Part(std::string_view path) const {
        engine::SceneObject* o = Part(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The tip anchor: the row's world position moved up by `dy`.
    engine::Vector2 TipPoint(float dy) const;
    // The first `count` star marks of "Rect_Stars" shown, the others hidden.
    void ShowStars(int count) const;
    // A white flash over an icon that fades out in a second.
    void Flash(std::string_view path);
    // The row's fade-in and its animations: on and played, or off.
    void PlayFadeIn(std::initializer_list<std::string_view> animations);
    void StopFadeIn(std::initializer_list<std::string_view> animations);

    // Weak: at the application's end the scene may go before the window that holds the row.
    engine::WeakRef<engine::SceneObject> root_;
    // The row's count-up or flash; it goes with the row.
    engine::TweenPtr mScoreSequence;
};

// A resource token (exp, food, iron, recruits) counting up beside the player's storage bar.
class TokenForBattleResult : public BattleResultRow {
public:
    static constexpr const char* TemplateName = "Window_BattleResult/TokenForBattleResult";
    static constexpr engine::Color grayColor{126 / 255.0f, 126 / 255.0f, 126 / 255.0f, 1.0f};
    static constexpr engine::Color normalColor{249 / 255.0f, 235 / 255.0f, 170 / 255.0f, 1.0f};

    explicit TokenForBattleResult(engine::SceneObject* parent);
    static std::unique_ptr<TokenForBattleResult> GetTokenItem(engine::SceneObject* parent);

    void InitUI(const std::string& iconName, std::int32_t num, bool showEffect);
    // "Exp", "Food", "Mineral", "Recruit" or empty, from the icon name.
    std::string getTokenType() const;
    void onHandleTips();
    // The shown fill of the storage bar, 0 to 1.
    float BarValue() const;
    // The number is still counting up to its gain.
    bool Counting() const { return mScoreSequence && mScoreSequence->IsActive() && !mScoreSequence->IsComplete(); }

    UTweenAlpha* ut = nullptr;

private:
    void setSliderEffect(std::int32_t value);
    void setBar(double share);
    void changeWhite();
    void changeGray();
    // Current and maximum of the row's token type, the battle's gain included.
    std::pair<double, double> counts() const;

    std::string name;
    std::int32_t tokennum = 0;
};

// A drop: gems or another resource, an item, a piece of equipment or an avatar part.
class ItemForBattleResultScript : public BattleResultRow {
public:
    static constexpr const char* TemplateName = "Window_BattleResult/ItemForBattleResult";

    explicit ItemForBattleResultScript(engine::SceneObject* parent);
    static std::unique_ptr<ItemForBattleResultScript> GetItemForBattleResult(engine::SceneObject* parent);

    void InitUI(const QingQiuJiChuShuJu& entry, bool showEffect);
    void StartAnimation();
    void StopAnimation();
    void onHandleClick();

    QingQiuJiChuShuJu ReqBaseData;
};

// A hint row of the defeat panel: what the battle had gathered.
class ItemForDefeatBattleResultScript : public BattleResultRow {
public:
    static constexpr const char* TemplateName = "Window_BattleResult/ItemForDefeatBattleResult";

    explicit ItemForDefeatBattleResultScript(engine::SceneObject* parent);
    static std::unique_ptr<ItemForDefeatBattleResultScript> GetItemForDefeatBattleResult(engine::SceneObject* parent);

    void InitUI(const QingQiuJiChuShuJu& entry);
    void onHandleClick();

    QingQiuJiChuShuJu ReqBaseData;
};

// A gained hero (portrait in its element's frame) or troop (its card), with its name and stars.
class HeroOrTroopForBattleResult : public BattleResultRow {
public:
    static constexpr const char* TemplateName = "Window_BattleResult/HeroOrTroopForBattleResult";

    explicit HeroOrTroopForBattleResult(engine::SceneObject* parent);
    static std::unique_ptr<HeroOrTroopForBattleResult> GetheroOrTroopForBag(engine::SceneObject* parent);

    void InitUI(std::shared_ptr<const ::HeroData> hero, std::shared_ptr<const ::TroopData> troop, bool showEffect);
    void StartAnimation();
    void StopAnimation();
    void onHandleClickHero();
    void onHandleClickTroop();

    std::shared_ptr<const ::HeroData> HeroData;
    std::shared_ptr<const ::TroopData> TroopData;

private:
    void fillHero(bool showEffect);
    void fillTroop(bool showEffect);
};

// The title and text keys of a resource tip by a row's icon name; empty when the name has none.
struct ResultTipKeys {
    std::string title, content;
    static ResultTipKeys For(const std::string& iconName, bool withExp, bool withChest);
};
