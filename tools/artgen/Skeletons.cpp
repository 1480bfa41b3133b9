#include "artgen/Skeletons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "artgen/Letters.h"
#include "artgen/Paint.h"

namespace artgen {

namespace {

using Json = nlohmann::ordered_json;

struct Tone {
    float r, g, b;  // 0..1
};

Color32 Lit(Tone t, float light, std::uint8_t alpha = 255) {
    auto ch = [light](float v) {
        const float x = light >= 1.0f ? v + (1.0f - v) * (light - 1.0f) : v * light;
        return static_cast<std::uint8_t>(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {ch(t.r), ch(t.g), ch(t.b), alpha};
}

// A part picture: `shade` gives the colour at (u, v) in -1..1 across the picture (v up), or none
// where the part is clear.
Texture2D Part(int w, int h, const std::function<std::optional<Color32>(float u, float v)>& shade) {
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const std::optional<Color32> c =
            shade(x / static_cast<float>(w) * 2.0f - 1.0f, y / static_cast<float>(h) * 2.0f - 1.0f);
        if (c) out = *c;
        return c.has_value();
    });
}

// A blob lit from the upper left with a dark rim.
std::optional<Color32> Blob(Tone t, float u, float v) {
    const float d = u * u + v * v;
    if (d > 1.0f) return std::nullopt;
    if (d > 0.82f) return Lit(t, 0.45f);
    return Lit(t, 1.15f - 0.35f * d + 0.25f * (v - u) * 0.5f);
}

std::optional<Color32> HeadPoint(Tone t, float u, float v) {
    for (float side : {-0.35f, 0.35f}) {
        const float ex = u - side, ey = v - 0.1f;
        if (ex * ex + ey * ey < 0.03f) return Color32{20, 20, 28, 255};
        if (ex * ex + ey * ey < 0.07f) return Color32{250, 250, 245, 255};
    }
    if (v < -0.35f && v > -0.5f && std::fabs(u) < 0.35f) return Lit(t, 0.35f);  // mouth
    return Blob(t, u, v);
}

std::optional<Color32> ArmPoint(Tone t, float u, float v) {
    const float cy = std::max(std::fabs(v) - 0.5f, 0.0f) * 2.0f;
    const float d = u * u + cy * cy;
    if (d > 1.0f) return std::nullopt;
    return Lit(t, d > 0.6f ? 0.5f : 0.95f - 0.2f * u);
}

std::optional<Color32> HornsPoint(float u, float v) {
    const float x = std::fabs(u);
    // Two horns rising outward from the middle.
    const float centre = 0.45f + 0.45f * (v + 1.0f) * 0.5f;
    const float half = 0.22f * (1.0f - (v + 1.0f) * 0.5f) + 0.02f;
    if (std::fabs(x - centre) > half) return std::nullopt;
    return Lit({0.92f, 0.86f, 0.7f}, 1.0f - 0.3f * (1.0f - v) * 0.5f);
}

Texture2D Body(Tone t) { return Part(128, 128, [t](float u, float v) { return Blob(t, u, v); }); }
Texture2D Head(Tone t) { return Part(96, 96, [t](float u, float v) { return HeadPoint(t, u, v); }); }
Texture2D Arm(Tone t) { return Part(48, 96, [t](float u, float v) { return ArmPoint(t, u, v); }); }
Texture2D Horns() { return Part(128, 64, [](float u, float v) { return HornsPoint(u, v); }); }

// Where a monster's parts stand in its model, in the model's units from its origin: the bones'
// offsets added up with each attachment's own (see `Monster`), drawn back to front.
struct Placed {
    float x, y, w, h;
};
constexpr Placed kArmL{-48, -32, 24, 48}, kArmR{48, -32, 24, 48}, kBody{0, -25, 110, 100}, kHead{0, 42, 80, 80},
    kHorns{0, 80, 100, 50};

// A ribbon with folded ends carrying its word, centred at `wordAt` (-1..1 up the ribbon) so that
// the result window's titles keep the rest of the band; `broken` cuts it into a left and a right
// half, the word torn with it.
Texture2D Ribbon(Tone t, bool rightHalf, bool broken, std::string_view word, float wordAt) {
    return Part(broken ? 256 : 512, 160, [=](float u, float v) -> std::optional<Color32> {
        const float x = broken ? (rightHalf ? (u + 1.0f) * 0.5f : (u - 1.0f) * 0.5f) : u;  // -1..1 across the whole ribbon
        const float ax = std::fabs(x);
        // Forked tails past 0.8 of the width.
        if (ax > 0.8f && std::fabs(v) < (ax - 0.8f) * 3.0f) return std::nullopt;
        if (std::fabs(v) > 0.85f - (ax > 0.8f ? 0.25f : 0.0f)) return std::nullopt;
        // A jagged tear down the middle of a broken ribbon.
        if (broken && std::fabs(x + 0.06f * std::sin(v * 14.0f)) < 0.03f) return std::nullopt;
        if (std::fabs(v) > 0.68f - (ax > 0.8f ? 0.25f : 0.0f)) return Lit(t, 0.5f);
        // In the ribbon's pixels (512 by 160), whatever half of it this picture is.
        if (OnText(word, 256.0f, (wordAt + 1.0f) * 80.0f, 44.0f, (x + 1.0f) * 256.0f, (v + 1.0f) * 80.0f)) return Lit(t, 0.3f);
        return Lit(t, 1.1f + 0.25f * v);
    });
}

Texture2D Star(Tone t) {
    return Part(96, 96, [t](float u, float v) -> std::optional<Color32> {
        const float r = std::hypot(u, v);
        const float a = std::atan2(v, u) - 3.14159265f / 2.0f;
        // Five points: the edge's radius swings between 0.45 and 0.95 with the angle.
        const float edge = 0.45f + 0.5f * std::pow(std::fabs(std::cos(a * 2.5f)), 3.0f);
        if (r > edge) return std::nullopt;
        return Lit(t, r > edge - 0.1f ? 0.55f : 1.25f - 0.3f * r);
    });
}

struct Named {
    std::string name;
    Texture2D picture;
};

Json Bone(const std::string& name, const char* parent, float x, float y) {
    Json b{{"name", name}};
    if (parent) b["parent"] = parent;
    b["x"] = x;
    b["y"] = y;
    return b;
}

Json Attachment(const std::string& name, const std::string& picture, float x, float y, float w, float h) {
    return {{"name", name}, {"picture", "skeletons/" + picture}, {"x", x}, {"y", y}, {"width", w}, {"height", h}};
}

Json Slot(const std::string& name, const std::string& bone, const std::string& attachment) {
    return {{"name", name}, {"bone", bone}, {"attachment", attachment}};
}

Json Key(float time, const char* field, float value) { return {{"time", time}, {field, value}}; }
Json Key2(float time, float x, float y) { return {{"time", time}, {"x", x}, {"y", y}}; }
Json ColorKey(float time, float r, float g, float b, float a) { return {{"time", time}, {"color", {r, g, b, a}}}; }

Json Animation(const std::string& name, float duration, bool loop, Json bones, Json slots = Json::object()) {
    Json a{{"name", name}, {"duration", duration}, {"loop", loop}, {"bones", std::move(bones)}};
    if (!slots.empty()) a["slots"] = std::move(slots);
    return a;
}

// An enemy body: a root at the feet, the body on it and the head on the body (arms beside),
// in the units of the body's rectangle (the templates give 140 x 180). Its animations are the
// ones its template times: "animation" (the battle's idle loop), "idle", "attack" and "hurt".
Json Monster(int relation, bool boss) {
    const std::string c = std::to_string(relation);
    // The bones stand where `kBody`, `kHead` and the arms' places say, less each attachment's own offset.
    constexpr float kRoot = -80, kBodyBone = kRoot + 55, kHeadBone = kBodyBone + 55, kArmBone = kBodyBone + 5;
    Json bones = Json::array({Bone("root", nullptr, 0, kRoot), Bone("body", "root", 0, kBodyBone - kRoot),
                              Bone("head", "body", 0, kHeadBone - kBodyBone), Bone("armL", "body", kArmL.x, kArmBone - kBodyBone),
                              Bone("armR", "body", kArmR.x, kArmBone - kBodyBone)});
    Json attachments = Json::array({Attachment("body", "monster_body_" + c, 0, kBody.y - kBodyBone, kBody.w, kBody.h),
                                    Attachment("head", "monster_head_" + c, 0, kHead.y - kHeadBone, kHead.w, kHead.h),
                                    Attachment("arm", "monster_arm_" + c, 0, kArmL.y - kArmBone, kArmL.w, kArmL.h)});
    Json slots = Json::array({Slot("armL", "armL", "arm"), Slot("armR", "armR", "arm"), Slot("body", "body", "body"),
                              Slot("head", "head", "head")});
    if (boss) {
        attachments.push_back(Attachment("horns", "monster_horns", 0, kHorns.y - kHeadBone, kHorns.w, kHorns.h));
        slots.push_back(Slot("horns", "head", "horns"));
    }
    auto breathe = [](float duration, float lift, float sway) {
        const float half = duration * 0.5f;
        return Json{{"body", {{"scale", Json::array({Key2(0, 1, 1), Key2(half, 1.03f, 1 + lift), Key2(duration, 1, 1)})}}},
                    {"head", {{"rotate", Json::array({Key(0, "value", -sway), Key(half, "value", sway), Key(duration, "value", -sway)})}}},
                    {"armL", {{"rotate", Json::array({Key(0, "value", 0), Key(half, "value", -10), Key(duration, "value", 0)})}}},
                    {"armR", {{"rotate", Json::array({Key(0, "value", 0), Key(half, "value", 10), Key(duration, "value", 0)})}}}};
    };
    Json attack{{"root", {{"translate", Json::array({Key2(0, 0, 0), Key2(0.2f, 0, 12), Key2(0.35f, 0, -28), Key2(0.6f, 0, 0)})}}},
                {"armL", {{"rotate", Json::array({Key(0, "value", 0), Key(0.2f, "value", 60), Key(0.35f, "value", -30), Key(0.6f, "value", 0)})}}},
                {"armR", {{"rotate", Json::array({Key(0, "value", 0), Key(0.2f, "value", -60), Key(0.35f, "value", 30), Key(0.6f, "value", 0)})}}}};
    Json hurtBones{{"body", {{"rotate", Json::array({Key(0, "value", 0), Key(0.1f, "value", 8), Key(0.3f, "value", 0)})}}}};
    Json hurtSlots = Json::object();
    for (const char* slot : {"body", "head"})
        hurtSlots[slot] = {{"color", Json::array({ColorKey(0, 1, 1, 1, 1), ColorKey(0.1f, 1, 0.45f, 0.45f, 1), ColorKey(0.3f, 1, 1, 1, 1)})}};
    Json animations = Json::array({Animation("animation", 1.2f, true, breathe(1.2f, 0.05f, 4)),
                                   Animation("idle", 1.0f, true, breathe(1.0f, 0.03f, 2)),
                                   Animation("attack", 0.6f, false, attack),
                                   Animation("hurt", 0.3f, false, hurtBones, hurtSlots)});
    return {{"bones", bones}, {"attachments", attachments}, {"slots", slots}, {"animations", animations}};
}

// The VIP pet: the horned figure, with the start of its attack as its answer to a tap
// ("animation1"), played once before its loop comes back.
Json Pet(int relation) {
    Json pet = Monster(relation, true);
    Json tap = pet["animations"][2];
    tap["name"] = "animation1";
    pet["animations"].push_back(std::move(tap));
    return pet;
}

// The victory banner: a golden ribbon that springs open under a spinning star, in the units the
// result window scales by 70 (5.2 x 1.6 is about 364 x 112 pixels there).
Json Victory() {
    Json bones = Json::array({Bone("root", nullptr, 0, 0), Bone("ribbon", "root", 0, 0), Bone("star", "ribbon", 0, 1.1f)});
    Json attachments = Json::array({Attachment("ribbon", "banner_victory", 0, 0, 5.2f, 1.6f),
                                    Attachment("star", "banner_star", 0, 0, 1.3f, 1.3f)});
    Json slots = Json::array({Slot("ribbon", "ribbon", "ribbon"), Slot("star", "star", "star")});
    Json bonesKeys{{"ribbon", {{"scale", Json::array({Key2(0, 0.2f, 0.2f), Key2(0.3f, 1.12f, 1.12f), Key2(0.45f, 1, 1)})}}},
                   {"star", {{"scale", Json::array({Key2(0, 0, 0), Key2(0.25f, 0, 0), Key2(0.55f, 1.3f, 1.3f), Key2(0.7f, 1, 1)})},
                             {"rotate", Json::array({Key(0.25f, "value", -180), Key(0.7f, "value", 0)})}}}};
    Json slotKeys{{"ribbon", {{"color", Json::array({ColorKey(0, 1, 1, 1, 0), ColorKey(0.2f, 1, 1, 1, 1)})}}}};
    return {{"bones", bones}, {"attachments", attachments}, {"slots", slots},
            {"animations", Json::array({Animation("animation", 1.0f, false, bonesKeys, slotKeys)})}};
}

// The defeat banner: a grey ribbon torn in two whose halves sag apart, in the same units. The
// result window hangs it 121 pixels below the victory banner; its root stands that much higher, and
// as much again as the halves sag, so that once torn it covers the victory banner's place and the
// level's name below stays clear of it.
Json Defeat() {
    constexpr float kSag = 0.25f, kLift = 121.0f / 70.0f + kSag;
    Json bones = Json::array({Bone("root", nullptr, 0, kLift), Bone("left", "root", -1.3f, 0), Bone("right", "root", 1.3f, 0)});
    Json attachments = Json::array({Attachment("left", "banner_defeat_left", 0, 0, 2.6f, 1.6f),
                                    Attachment("right", "banner_defeat_right", 0, 0, 2.6f, 1.6f)});
    Json slots = Json::array({Slot("left", "left", "left"), Slot("right", "right", "right")});
    auto half = [](float turn, float drift) {
        Json stepped = Key(0, "value", 0);
        stepped["curve"] = "stepped";
        Json moveHold = Key2(0, 0, 0);
        moveHold["curve"] = "stepped";
        return Json{{"rotate", Json::array({stepped, Key(0.35f, "value", 0), Key(0.8f, "value", turn)})},
                    {"translate", Json::array({moveHold, Key2(0.35f, 0, 0), Key2(0.8f, drift, -kSag)})}};
    };
    Json bonesKeys{{"left", half(5, -0.12f)}, {"right", half(-5, 0.12f)}};
    Json slotKeys = Json::object();
    for (const char* slot : {"left", "right"})
        slotKeys[slot] = {{"color", Json::array({ColorKey(0, 1, 1, 1, 0), ColorKey(0.25f, 1, 1, 1, 1)})}};
    return {{"bones", bones}, {"attachments", attachments}, {"slots", slots},
            {"animations", Json::array({Animation("animation", 1.0f, false, bonesKeys, slotKeys)})}};
}

bool SaveSkeleton(const Json& skeleton, const std::filesystem::path& file) {
    std::ofstream out(file);
    out << skeleton.dump(1) << "\n";
    if (out) return true;
    std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
    return false;
}

// The element colours, 1 to 5: red, green, blue, purple, gold.
const Tone kElements[] = {{0.84f, 0.22f, 0.2f}, {0.25f, 0.66f, 0.3f}, {0.2f, 0.42f, 0.9f}, {0.58f, 0.3f, 0.72f}, {0.93f, 0.72f, 0.16f}};

// The sample monsters' models with their element and whether they are bosses (their table rows).
const struct {
    int sn, relation;
    bool boss;
} kMonsters[] = {{20001, 1, false}, {20002, 2, false}, {20003, 3, false}, {20004, 4, false}, {20005, 5, false}, {20006, 1, false},
                 {20007, 2, false}, {20008, 3, false}, {20009, 4, false}, {20010, 5, false}, {20011, 1, true},  {20012, 2, true},
                 {20013, 3, true},  {20014, 4, true},  {20015, 5, true},  {20016, 3, false}};

// The painting's gentle breath: it grows 2 % taller half-way through and back.
Json Breathe(float duration) {
    const float half = duration * 0.5f;
    return Json{{"root", {{"scale", Json::array({Key2(0, 1, 1), Key2(half, 1.0f, 1.02f), Key2(duration, 1, 1)})}}}};
}

constexpr int kWavingHero = 5311;

// A hero's painting (already a picture of its icon set) on one bone, in the 280 x 360 its
// templates give, playing the given clips.
Json Painting(int sn, Json animations) {
    Json bones = Json::array({Bone("root", nullptr, 0, 0)});
    Json attachments = Json::array({{{"name", "card"}, {"picture", "HeroPainting/hero_painting_" + std::to_string(sn)},
                                     {"x", 0}, {"y", 0}, {"width", 280}, {"height", 360}}});
    Json slots = Json::array({Slot("card", "root", "card")});
    return {{"bones", bones}, {"attachments", attachments}, {"slots", slots}, {"animations", std::move(animations)}};
}

// A hero's card in the hero windows: the painting breathing, so a slot that has swapped its small
// image for the animation still shows who stands there.
Json HeroCard(int sn) {
    Json clips = Json::array({Animation("animation", 1.6f, true, Breathe(1.6f)), Animation("idle", 1.6f, true, Breathe(1.6f))});
    // The invitation windows' figure greets the player: its card also has the wave they loop.
    if (sn == kWavingHero) {
        Json wave{{"root", {{"rotate", Json::array({Key(0, "value", 0), Key(0.4f, "value", 4), Key(0.8f, "value", -4), Key(1.2f, "value", 0)})}}}};
        clips.push_back(Animation("animation2", 1.2f, true, wave));
    }
    return Painting(sn, std::move(clips));
}

// A hero's model, the figure the gift pop-ups put up as their art and a duel preloads: the same
// painting with the clips its template times ("idle", "attack", "hurt").
Json HeroModel(int sn) {
    Json attack{{"root", {{"translate", Json::array({Key2(0, 0, 0), Key2(0.2f, 0, 10), Key2(0.35f, 0, -20), Key2(0.6f, 0, 0)})}}}};
    Json hurt{{"root", {{"rotate", Json::array({Key(0, "value", 0), Key(0.1f, "value", 5), Key(0.3f, "value", 0)})}}}};
    return Painting(sn, Json::array({Animation("idle", 1.0f, true, Breathe(1.0f)), Animation("attack", 0.6f, false, attack),
                                     Animation("hurt", 0.3f, false, hurt)}));
}

}  // namespace

std::optional<MonsterLook> SampleMonster(int sn) {
    for (const auto& m : kMonsters)
        if (m.sn == sn) return MonsterLook{m.relation, m.boss};
    return std::nullopt;
}

Texture2D MonsterFigure(int relation, bool boss, int w, int h) {
    // Stone grey for a figure that stands for no monster in particular.
    const Tone t = relation >= 1 && relation <= 5 ? kElements[relation - 1] : Tone{0.52f, 0.5f, 0.48f};
    // The model's outline: the arms' outer edges, the feet and the horns' tips.
    constexpr float kLeft = -62, kRight = 62, kFoot = -77, kTop = 107;
    const float scale = std::min(static_cast<float>(w) / (kRight - kLeft), static_cast<float>(h) / (kTop - kFoot));
    const float midX = static_cast<float>(w) / 2, midY = static_cast<float>(h) / 2;
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float mx = (x - midX) / scale, my = (y - midY) / scale + (kTop + kFoot) / 2;
        const auto at = [mx, my](const Placed& p, float& u, float& v) {
            u = (mx - p.x) / (p.w / 2);
            v = (my - p.y) / (p.h / 2);
            return std::fabs(u) <= 1 && std::fabs(v) <= 1;
        };
        float u = 0, v = 0;
        std::optional<Color32> c;
        if (boss && at(kHorns, u, v)) c = HornsPoint(u, v);
        if (!c && at(kHead, u, v)) c = HeadPoint(t, u, v);
        if (!c && at(kBody, u, v)) c = Blob(t, u, v);
        if (!c && at(kArmL, u, v)) c = ArmPoint(t, u, v);
        if (!c && at(kArmR, u, v)) c = ArmPoint(t, u, v);
        if (c) out = *c;
        return c.has_value();
    });
}

bool WriteSkeletons(const std::filesystem::path& pictures, const std::filesystem::path& skeletons) {
    std::filesystem::create_directories(pictures);
    std::filesystem::create_directories(skeletons);
    std::vector<Named> parts;
    for (int i = 0; i < 5; ++i) {
        const std::string c = std::to_string(i + 1);
        parts.push_back({"monster_body_" + c, Body(kElements[i])});
        parts.push_back({"monster_head_" + c, Head(kElements[i])});
        parts.push_back({"monster_arm_" + c, Arm(kElements[i])});
    }
    parts.push_back({"monster_horns", Horns()});
    const Tone gold{0.95f, 0.74f, 0.2f}, slate{0.45f, 0.5f, 0.58f};
    // Both banners carry their word on the band's upper half: the chapter's title stands on its lower.
    parts.push_back({"banner_victory", Ribbon(gold, false, false, "VICTORY", 0.3f)});
    parts.push_back({"banner_star", Star({1.0f, 0.9f, 0.45f})});
    parts.push_back({"banner_defeat_left", Ribbon(slate, false, true, "DEFEAT", 0.3f)});
    parts.push_back({"banner_defeat_right", Ribbon(slate, true, true, "DEFEAT", 0.3f)});
    bool ok = true;
    for (const Named& p : parts) ok &= Save(p.picture, pictures / (p.name + ".png"));
    for (const auto& m : kMonsters)
        ok &= SaveSkeleton(Monster(m.relation, m.boss), skeletons / ("monster_model_" + std::to_string(m.sn) + ".json"));
    for (int sn : {10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10010, 4303, 2302, 5311}) {
        ok &= SaveSkeleton(HeroCard(sn), skeletons / ("hero_card_" + std::to_string(sn) + ".json"));
        ok &= SaveSkeleton(HeroModel(sn), skeletons / ("hero_model_" + std::to_string(sn) + ".json"));
    }
    // The VIP pop-ups' pet: a horned figure of the last element, breathing in its loop.
    ok &= SaveSkeleton(Pet(5), skeletons / "vip_chongwu_zhuti_long_2.json");
    // The VIP packages' pet and the shop's first-package pet: the same figure in the packages' blue.
    ok &= SaveSkeleton(Monster(3, true), skeletons / "Spine_VipPet.json");
    ok &= SaveSkeleton(Pet(3), skeletons / "vip_chongwu_zhuti_long_1.json");
    ok &= SaveSkeleton(Victory(), skeletons / "shengliSpine.json");
    ok &= SaveSkeleton(Defeat(), skeletons / "shibaiSpine.json");
    return ok;
}

}  // namespace artgen
