#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/UiGeometry.h"

// Shared helpers of the features: pattern time texts, digits and angles, colour texts, scene-node
// operations, small files and the local battle-minion log.
class GameUtility {
public:
    static constexpr engine::Color NormalColor{0.29f, 0.23f, 0.22f, 1.0f};
    static constexpr engine::Color ColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color ColorGreen{0.50980395f, 0.79607844f, 0.52156866f, 1.0f};
    static constexpr engine::Color ColorGreenLight{0.5294118f, 1.0f, 0.49411765f, 1.0f};
    static constexpr engine::Color ColorRed{0.99607843f, 0.38039216f, 0.38039216f, 1.0f};
    static constexpr engine::Color ColorBlue{0.243f, 0.609f, 0.839f, 1.0f};
    static constexpr engine::Color ColorPurple{0.773f, 0.533f, 0.937f, 1.0f};
    static constexpr engine::Color ColorOrange{0.941f, 0.514f, 0.243f, 1.0f};
    static constexpr const char* ColorGreenLightStr = "#87FF7E";
    static constexpr const char* ColorGreenStr = "#82CB85";
    static constexpr const char* ColorRedStr = "#FE6161";
    static constexpr const char* ColorWhiteStr = "#FFFFFF";
    static constexpr const char* ColorNormalStr = "#474747";
    inline static int GroupCenterNums = 4;

    struct BattleMinionDate {
        explicit BattleMinionDate(std::string s) : str(std::move(s)) {}
        std::string str;
    };
    struct BattleMinionDate1 {
        std::vector<BattleMinionDate> battles;
    };

    // ---- time texts
    // From one day on the format from its first "dd" up to its first "ss"; under a day from its
    // first "hh". Every field is two digits.
    static std::string TimeFormatDD_HH_MM_SS(int second, const std::string& format);
    static std::string TimeFormat_HH_MM_SS(int second, const std::string& format, bool daytohour);
    static std::string TimeFormat_MM_SS(int second, const std::string& format);
    static std::int64_t GetLocalTimeTicksByTamp(std::int64_t timestamp);

    // ---- numbers and colours
    static int getNumLength(int num);
    static std::vector<int> getNumGroup(int num);
    static bool IsFloatNear(float one, float two) { return one - two < 0.001f && two - one < 0.001f; }
    static std::vector<float> GetAngleArrayByParm(int nums, int divideangle);
    static std::string GetStringColor(engine::Color color);

    // ---- scene nodes
    static void SetLayer(engine::SceneObject& go, int layer);
    static void TransformInitialize(engine::Transform& transform);
    static void TransformChangeParent(engine::Transform& son, engine::Transform* parent);
    // The transforms of the objects tagged targetName whose 2D colliders overlap the circle of
    // radius dis around the searcher, one per collider, in the order the overlap query answers.
    static std::vector<engine::Transform*> getObjsByDisClrcle(const engine::Transform& searcher,
                                                              std::string_view targetName, float dis);
    // The same, keeping the objects less than `angle` degrees off the searcher's forward direction.
    static std::vector<engine::Transform*> getObjsByDisAndAngle(const engine::Transform& searcher,
                                                                std::string_view targetName, float dis, float angle);
    static engine::Transform* getMinTransform(const engine::Transform& src, const std::vector<engine::Transform*>& searcher);
    // Sorts the list by distance, then averages the nearest GroupCenterNums; an empty list gives zero.
    static engine::Vector3 getCircleCenter(const engine::Transform& src, std::vector<engine::Transform*>& searcher);
    static void AutoEffectSize(engine::SceneObject* /*effectObj*/) {}

    // ---- images and files
    // The image file decoded into a new texture; a missing or undecodable file is logged as an
    // error and gives none.
    static std::shared_ptr<engine::Texture2D> LoadTextureByIO(const std::string& path);
    // What the camera renders into a target of the rectangle's size, read back over the rectangle
    // as an RGB texture; the sprite's pivot is its lower-left corner.
    static engine::SpritePtr CaptureCamera(engine::Camera* camera, engine::Rect rect);
    // The screen's pixels over the rectangle, as CaptureCamera returns them.
    static engine::SpritePtr CaptureScreenshot2(engine::Rect rect);
    static std::shared_ptr<engine::Texture2D> SpriteToTexture2D(const engine::Sprite& sprite);
    // The whole text, or the empty text when there is no such file.
    static std::string LoadTxtByIO(const std::string& path);
    // "<persistent data folder>/<namePath>", its folder made when missing, created or emptied.
    static std::fstream CreateLocalFile(const std::string& namePath);
    // Appends the record to the run's log and brings "BattleMinionLog" up to date. The log keeps
    // the newest BattleMinionLogCap records of the run.
    static void SaveBattleMinionDataLocal(const BattleMinionDate& data);
    static constexpr std::size_t BattleMinionLogCap = 1000;
    // Three numbers joined by "#"; any other count of parts gives zero, a part that is no number throws.
    static engine::Vector3 LoadVector3ByStr(const std::string& str);

    // The run's battle-minion record and its JSON text.
    static BattleMinionDate1 BattleMinionResult();
    static std::string battleMinionResultStr();
    static void ResetRun();

private:
    // Every byte of the file; a missing file throws.
    std::vector<std::uint8_t> ReadPNG(const std::string& path) const;
    void LoadFromFile(const std::string& /*path*/) {}
    static engine::SpritePtr SpriteOver(const std::vector<engine::Color32>& pixels, int width, int height);

    static std::string MinionJson(const BattleMinionDate& data);

    inline static std::mutex minionLock_;
    inline static BattleMinionDate1 minionResult_;
    inline static std::string minionJson_ = "{\"battles\":[]}";
    inline static std::uintmax_t minionFileSize_ = 0;
};
