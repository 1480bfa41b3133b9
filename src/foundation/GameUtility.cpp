/*
 * Collects stateless helpers for time texts, digits, angles, colours, transforms, target searches,
 * files and textures, together with one stateful part, the battle minion log. The log keeps its
 * records, their JSON text and the length last written to disk in step under minionLock_, so code
 * that touches one of them has to hold the lock and consider the other two. Target searches build
 * on each other: a circle query collects candidates, and an angle test narrows them. Both screen
 * captures render off-screen, read pixels back and hand them to SpriteOver.
 */
#include "foundation/GameUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/ImageConversion.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/Format.h"
#include "engine/Number.h"
#include "engine/Physics2D.h"
#include "engine/SceneObject.h"
#include "foundation/TimeHelper.h"

namespace {

// The search resumes behind the inserted text, so a replacement is never scanned again. The
// searched text must not be empty, or the loop would not end; the callers here pass two-letter
// placeholders.
void replaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Pads to at least two digits and never cuts: 5 gives "05" and 123 gives "123".
std::string two(int value) { return engine::Format("{0:D2}", value); }

}  // namespace

// From one day up, the text runs from "dd" to just before "ss", so seconds are dropped; below a
// day it starts at "hh". With "ddDhhHmmMssS", 93784 seconds give "01D02H03M" and 7384 give
// "02H03M04S". The format must contain "dd" for the first case and "hh" for the second, since
// substr throws when its start was not found.
std::string GameUtility::TimeFormatDD_HH_MM_SS(int second, const std::string& format) {
    const int d = second / 86400;
    const int h = second % 86400 / 3600;
    const int m = second % 3600 / 60;
    const int s = second % 60;
    std::string text;
    if (second >= 86400) {
        const std::size_t from = format.find("dd");
        text = format.substr(from, format.find("ss") - from);
    } else {
        text = format.substr(format.find("hh"));
    }
    replaceAll(text, "dd", two(d));
    replaceAll(text, "hh", two(h));
    replaceAll(text, "mm", two(m));
    replaceAll(text, "ss", two(s));
    return text;
}

// Hours are not padded, unlike minutes and seconds. With "hh:mm:ss", 93784 seconds give "26:03:04"
// when daytohour is set; otherwise the whole day is left out and the text is "2:03:04".
std::string GameUtility::TimeFormat_HH_MM_SS(int second, const std::string& format, bool daytohour) {
    int h = second % 86400 / 3600;
    if (daytohour) h += second / 86400 * 24;
    std::string text = format;
    replaceAll(text, "hh", std::to_string(h));
    replaceAll(text, "mm", two(second % 3600 / 60));
    replaceAll(text, "ss", two(second % 60));
    return text;
}

// Minutes are the total and do not wrap at an hour: 3725 seconds with "mm:ss" give "62:05".
std::string GameUtility::TimeFormat_MM_SS(int second, const std::string& format) {
    std::string text = format;
    replaceAll(text, "mm", two(second / 60));
    replaceAll(text, "ss", two(second % 60));
    return text;
}

std::int64_t GameUtility::GetLocalTimeTicksByTamp(std::int64_t timestamp) {
    // The marker -1 is handed back as it is, so it never turns into a date just before the epoch.
    if (timestamp == -1) return -1;
    // Through UTC, as every other local date-time of the client, so summer time is right.
    return TimeHelper::JavaLongTimeToDateTime(timestamp).Ticks();
}

// Widened to 64 bits first, because the magnitude of the smallest int does not fit an int. The
// sign is not counted: -120 has length 3, and 0 has length 1.
int GameUtility::getNumLength(int num) {
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(num));
    return static_cast<int>(std::to_string(magnitude).size());
}

// Digits come most significant first: 305 gives 3, 0, 5. Zero and negative numbers give an empty
// list, so for 0 the size differs from getNumLength, which answers 1.
std::vector<int> GameUtility::getNumGroup(int num) {
    std::vector<int> digits;
    if (num <= 0) return digits;
    for (char c : std::to_string(num)) digits.push_back(c - '0');
    return digits;
}

// Spreads the angles symmetrically around zero, in pairs from the inside out. Five angles at 30
// are 30, -30, 60, -60, 0, with the centre last; four at 30 are 15, -15, 45, -45, with no centre.
// A count of zero or less gives an empty list.
std::vector<float> GameUtility::GetAngleArrayByParm(int nums, int divideangle) {
    std::vector<float> angles;
    if (nums <= 0) return angles;
    // In 64 bits: a wide spread of many angles is still a list of angles, not an int that overflowed.
    const std::int64_t d = divideangle;
    if (nums % 2 == 1) {
        for (std::int64_t k = 1; k <= (nums - 1) / 2; ++k) {
            angles.push_back(static_cast<float>(k * d));
            angles.push_back(static_cast<float>(-k * d));
        }
        angles.push_back(0.0f);
    } else {
        // Integer half: a step of 25 gives 12, so the innermost pair is 24 apart while the further
        // steps stay 25.
        const std::int64_t h = d / 2;
        for (std::int64_t k = 0; k < nums / 2; ++k) {
            angles.push_back(static_cast<float>(h + k * d));
            angles.push_back(static_cast<float>(-(h + k * d)));
        }
    }
    return angles;
}

namespace {
// A channel past 0..1 (an over-bright tint, or not a number) has no two digits of its own: it is
// held at the nearest end rather than wrapped into another colour, or cast from a float no int holds.
int channel(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v * 255.0f, 0.0f, 255.0f)); }
}  // namespace

// The buffer holds exactly "#", six digits and the terminator, which fits because channel() keeps
// each value within 0 to 255. Fractions are cut, so (1, 0.5, 0) gives "#FF7F00". Alpha is not part
// of the text.
std::string GameUtility::GetStringColor(engine::Color color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

void GameUtility::SetLayer(engine::SceneObject& go, int layer) {
    go.ForEachInTree([layer](engine::SceneObject& o) { o.SetLayer(layer); });
}

void GameUtility::TransformInitialize(engine::Transform& transform) {
    transform.SetLocalPosition(engine::Vector3::zero());
    transform.SetLocalEulerAngles(engine::Vector3::zero());
    transform.SetLocalScale(engine::Vector3::one());
}

// The local values are read before the parent changes and written back afterwards. The son
// therefore keeps its placement relative to whichever parent it has, and its world position may
// jump.
void GameUtility::TransformChangeParent(engine::Transform& son, engine::Transform* parent) {
    const engine::Vector3 position = son.localPosition();
    const engine::Vector3 scale = son.localScale();
    const engine::Vector3 angles = son.localEulerAngles();
    son.SetParent(parent);
    son.SetLocalPosition(position);
    son.SetLocalScale(scale);
    son.SetLocalEulerAngles(angles);
}

// The circle lies in the x/y plane, as z is dropped from the centre. Despite its name, targetName
// is compared with the object's tag. Entries are added per collider and duplicates are not
// removed.
std::vector<engine::Transform*> GameUtility::getObjsByDisClrcle(const engine::Transform& searcher,
                                                               std::string_view targetName, float dis) {
    std::vector<engine::Transform*> found;
    const engine::Vector2 center = static_cast<engine::Vector2>(searcher.position());
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(center, dis))
        if (collider->gameObject().CompareTag(targetName)) found.push_back(&collider->transform());
    return found;
}

std::vector<engine::Transform*> GameUtility::getObjsByDisAndAngle(const engine::Transform& searcher,
                                                                 std::string_view targetName, float dis, float angle) {
    std::vector<engine::Transform*> found = getObjsByDisClrcle(searcher, targetName, dis);
    const engine::Vector3 from = searcher.position();
    const engine::Vector3 forward = searcher.forward();
    std::erase_if(found, [&](const engine::Transform* t) {
        // The angle is measured to either side of forward, so 45 keeps a cone 90 degrees wide, and
        // a target exactly on the edge is dropped. The negated comparison also drops a result that
        // is not a number.
        return !(engine::Vector3::Angle(forward, t->position() - from) < angle);
    });
    return found;
}

engine::Transform* GameUtility::getMinTransform(const engine::Transform& src, const std::vector<engine::Transform*>& searcher) {
    engine::Transform* nearest = nullptr;
    // Also acts as a limit: a target at this distance or beyond is never chosen, and the result is
    // null if no other is left. On equal distances the earlier entry wins.
    float best = 2147483648.0f;
    for (engine::Transform* t : searcher) {
        const float distance = engine::Vector3::Distance(src.position(), t->position());
        if (distance < best) {
            best = distance;
            nearest = t;
        }
    }
    return nearest;
}

// Averages the positions of the nearest GroupCenterNums targets and leaves the caller's list
// sorted by distance. With a setting of 3 and five targets the two farthest are ignored.
engine::Vector3 GameUtility::getCircleCenter(const engine::Transform& src, std::vector<engine::Transform*>& searcher) {
    if (searcher.empty()) return engine::Vector3::zero();
    const engine::Vector3 from = src.position();
    std::stable_sort(searcher.begin(), searcher.end(), [&](engine::Transform* a, engine::Transform* b) {
        return engine::Vector3::Distance(from, a->position()) < engine::Vector3::Distance(from, b->position());
    });
    // Held between 1 and the list size, so a setting of zero or less cannot cause a division by
    // zero.
    const std::size_t count = std::min<std::size_t>(searcher.size(), static_cast<std::size_t>(std::max(GroupCenterNums, 1)));
    engine::Vector3 sum;
    for (std::size_t i = 0; i < count; ++i) sum += searcher[i]->position();
    return sum / static_cast<float>(count);
}

// Copies the sprite's rectangle out of its sheet: for a rectangle starting at (128, 0), pixel (0,
// 0) of the result comes from (128, 0). A sprite without a texture still yields one of its size,
// with no pixels copied.
std::shared_ptr<engine::Texture2D> GameUtility::SpriteToTexture2D(const engine::Sprite& sprite) {
    const int width = static_cast<int>(sprite.rect.width);
    const int height = static_cast<int>(sprite.rect.height);
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    if (sprite.texture) {
        const int x0 = static_cast<int>(sprite.rect.x);
        const int y0 = static_cast<int>(sprite.rect.y);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) texture->SetPixel(x, y, sprite.texture->GetPixel(x0 + x, y0 + y));
    }
    texture->Apply();
    return texture;
}

// A file that cannot be opened gives an empty string, just like an empty file. Binary mode keeps
// line endings as stored.
std::string GameUtility::LoadTxtByIO(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The name may contain subfolders, which are created as needed. An existing file is emptied. The
// caller receives the open stream, and failure is thrown rather than returned.
std::fstream GameUtility::CreateLocalFile(const std::string& namePath) {
    const std::filesystem::path path = engine::Format("{0}/{1}", engine::Application::persistentDataPath(), namePath);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file) throw std::runtime_error("cannot create " + path.string());
    return file;
}

// The library escapes quotes and line breaks in the text, so the result can be spliced into the
// log's array as it stands.
std::string GameUtility::MinionJson(const BattleMinionDate& data) {
    return nlohmann::json{{"str", data.str}}.dump();
}

void GameUtility::SaveBattleMinionDataLocal(const BattleMinionDate& data) {
    std::lock_guard lock(minionLock_);
    minionResult_.battles.push_back(data);
    const std::filesystem::path path = engine::Application::persistentDataPath() + "/BattleMinionLog";
    if (minionResult_.battles.size() > BattleMinionLogCap) {
        // A long run would grow the log without end: past the cap the oldest record goes, and the
        // text and the file are written afresh.
        minionResult_.battles.erase(minionResult_.battles.begin());
        std::string json = "{\"battles\":[";
        for (std::size_t i = 0; i < minionResult_.battles.size(); ++i)
            json += (i > 0 ? "," : "") + MinionJson(minionResult_.battles[i]);
        minionJson_ = json + "]}";
        // Zero marks the file as not matching the text. It stays zero if the full write below
        // throws, and the recorded length is set only after that write succeeds.
        minionFileSize_ = 0;
    } else {
        // The text and the file grow by the new record alone: rewriting the whole log for every
        // minion would cost the square of a long battle's minions. The bytes stay those of the
        // whole record written as JSON.
        const std::string item = (minionResult_.battles.size() > 1 ? "," : "") + MinionJson(data) + "]}";
        // Relies on the text ending in "]}". With one record "a" it has 25 characters; cutting two
        // leaves 23, and the new item, with its leading comma and a fresh "]}", closes it again.
        minionJson_.resize(minionJson_.size() - 2);
        minionJson_ += item;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        // Appends only when the file is exactly as long as the last write left it. On the first
        // save, or if the file is gone or has another length, control falls through to the full
        // write.
        if (!ec && minionFileSize_ > 0 && size == minionFileSize_) {
            // Opening for both reading and writing keeps the existing content; output alone would
            // empty the file. The write then starts on the old "]}" and replaces it.
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(static_cast<std::streamoff>(size - 2));
            file << item;
            // Closed before the check, so that an error in flushing the buffered bytes is noticed
            // too.
            file.close();
            if (!file) throw std::runtime_error("cannot write " + path.string());
            minionFileSize_ = minionJson_.size();
            return;
        }
    }
    // The text already includes the new record, so this single write serves the capped, first and
    // mismatched cases alike.
    std::fstream file = CreateLocalFile("BattleMinionLog");
    file << minionJson_;
    file.close();
    if (!file) throw std::runtime_error("cannot write " + path.string());
    minionFileSize_ = minionJson_.size();
}

// Returns a copy made under the lock, so the caller can read it while other threads go on saving.
GameUtility::BattleMinionDate1 GameUtility::BattleMinionResult() {
    std::lock_guard lock(minionLock_);
    return minionResult_;
}

std::string GameUtility::battleMinionResultStr() {
    std::lock_guard lock(minionLock_);
    return minionJson_;
}

void GameUtility::ResetRun() {
    std::lock_guard lock(minionLock_);
    minionResult_.battles.clear();
    // The empty list must keep its closing "]}", which the next save cuts off. The file itself
    // stays on disk until that save, when the zero length forces a full rewrite.
    minionJson_ = "{\"battles\":[]}";
    minionFileSize_ = 0;
}

// Splits at "#" and needs exactly three parts: "1#2.5#3" gives (1, 2.5, 3), while "1#2" and
// "1#2#3#" have two and four parts and give the zero vector.
engine::Vector3 GameUtility::LoadVector3ByStr(const std::string& str) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = str.find('#', start)) != std::string::npos; start = at + 1) parts.push_back(str.substr(start, at - start));
    parts.push_back(str.substr(start));
    if (parts.size() != 3) return engine::Vector3::zero();
    return {engine::ParseFloat(parts[0]), engine::ParseFloat(parts[1]), engine::ParseFloat(parts[2])};
}

std::vector<std::uint8_t> GameUtility::ReadPNG(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Could not find file \"" + path + "\"");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A missing file and a failed decode both throw inside the try block and end as one logged error
// and a null result, so callers test for null.
std::shared_ptr<engine::Texture2D> GameUtility::LoadTextureByIO(const std::string& path) {
    try {
        auto bytes = GameUtility().ReadPNG(path);
        auto texture = std::make_shared<engine::Texture2D>(305, 406, std::string(), engine::TextureFormat::ARGB32);
        std::string error;
        if (!engine::ImageConversion::LoadImage(*texture, bytes, &error)) throw std::runtime_error(path + ": " + error);
        return texture;
    } catch (const std::exception& e) {
        engine::EngineLog::Error(e.what());
        return nullptr;
    }
}

// Works on a copy of the pixels, whose alpha is forced to 255 so that the picture is opaque
// whatever was rendered. The pivot is set to the (0, 0) corner.
engine::SpritePtr GameUtility::SpriteOver(const std::vector<engine::Color32>& pixels, int width, int height) {
    auto texture = std::make_shared<engine::Texture2D>(width, height, std::string(), engine::TextureFormat::RGB24);
    std::vector<engine::Color32> opaque = pixels;
    for (auto& p : opaque) p.a = 255;
    texture->SetPixels32(std::move(opaque));
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture);
    sprite->pivot = {0.0f, 0.0f};
    return sprite;
}

engine::SpritePtr GameUtility::CaptureCamera(engine::Camera* camera, engine::Rect rect) {
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    if (!camera || w <= 0 || h <= 0) {
        engine::EngineLog::Error("CaptureCamera: no camera or an empty rectangle");
        return nullptr;
    }
    engine::RenderTexture target(w, h);
    camera->targetTexture = &target;
    camera->Render();
    // The target is a local object, so neither the camera nor the active slot may still point to
    // it on return. The previous active target is remembered here and put back after the pixels
    // are read.
    engine::RenderTarget* before = engine::RenderTarget::active();
    engine::RenderTarget::SetActive(&target);
    auto pixels = target.ReadPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), w, h);
    camera->targetTexture = nullptr;
    engine::RenderTarget::SetActive(before);
    return SpriteOver(pixels, w, h);
}

// Renders the whole screen first and then cuts out the rectangle, so its x and y are offsets
// within the full screen picture. An empty rectangle or a screen without size is logged and gives
// null.
engine::SpritePtr GameUtility::CaptureScreenshot2(engine::Rect rect) {
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    if (w <= 0 || h <= 0 || engine::Screen::width() <= 0 || engine::Screen::height() <= 0) {
        engine::EngineLog::Error("CaptureScreenshot2: an empty rectangle");
        return nullptr;
    }
    // The screen's picture as the next frame would show it.
    engine::RenderTexture screen(engine::Screen::width(), engine::Screen::height());
    engine::SceneRenderer::RenderScreen(screen);
    return SpriteOver(screen.ReadPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), w, h), w, h);
}
