#include "IconSetArt.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Jewels.h"
#include "Letters.h"
#include "Paint.h"
#include "artgen/Skeletons.h"

namespace artgen {
namespace {

// ---- colours ---------------------------------------------------------------------------------

// The element colours of relations 1 to 5, as the relation table's card frames have them.
constexpr Rgb kElement[] = {{224, 64, 48}, {64, 176, 64}, {48, 112, 224}, {144, 64, 192}, {224, 176, 32}};

constexpr struct {
    std::string_view word;
    Rgb rgb;
} kColourWords[] = {{"red", kElement[0]},    {"green", kElement[1]}, {"blue", kElement[2]},
                    {"purple", kElement[3]}, {"gold", kElement[4]},  {"yellow", kElement[4]}};

// Colours for names that carry none: distinct from each other and from the white and dark greys
// the screens are made of.
constexpr Rgb kPalette[] = {{192, 57, 43},  {39, 174, 96},  {41, 128, 185}, {243, 156, 18},
                            {142, 68, 173}, {22, 160, 133}, {211, 84, 0},   {52, 73, 94}};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Has(std::string_view name, std::string_view word) { return Lower(name).find(word) != std::string::npos; }

// FNV-1a: the same colour for the same name on every run and machine.
std::uint32_t Hash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// The number a name ends with ("battle_card_frame_3", "hero_icon_10004"), if any.
std::optional<int> TrailingNumber(std::string_view name) {
    std::size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    if (start == name.size() || name.size() - start > 9) return std::nullopt;
    return std::stoi(std::string(name.substr(start)));
}

std::optional<Rgb> NamedColour(std::string_view name) {
    for (const auto& w : kColourWords)
        if (Has(name, w.word)) return w.rgb;
    return std::nullopt;
}

// A colour word first, else the element the trailing number names, else one the name picks.
Rgb ElementOrNamed(std::string_view name) {
    if (auto c = NamedColour(name)) return *c;
    if (auto n = TrailingNumber(name); n && *n >= 1 && *n <= 5) return kElement[*n - 1];
    return kPalette[Hash(name) % std::size(kPalette)];
}

Rgb Picked(std::string_view name) {
    if (auto c = NamedColour(name)) return *c;
    return kPalette[Hash(name) % std::size(kPalette)];
}

// A mark's colour on `c`: dark on light colours, light on dark ones.
Color32 Ink(Rgb c) { return c.r * 3 + c.g * 6 + c.b < 1100 ? Shade(c, 1.8f) : Shade(c, 0.22f); }

// ---- shapes ----------------------------------------------------------------------------------

// Distance past the edge of a rounded rectangle centred in a w by h picture (negative inside).
float RoundedBox(float x, float y, float w, float h, float inset, float radius) {
    const float qx = std::fabs(x - w / 2) - (w / 2 - inset - radius), qy = std::fabs(y - h / 2) - (h / 2 - inset - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// What a picture of a kind carries as its mark: the number its name ends with, else an initial.
std::string Mark(std::string_view name) {
    if (auto n = TrailingNumber(name)) return std::to_string(*n % 100);
    const std::size_t word = name.find_last_of('_');
    const std::string_view last = word == std::string_view::npos ? name : name.substr(word + 1);
    return last.empty() ? std::string("?") : std::string(1, last[0]);
}

// A badge's mark: the initial of what its name says after the words every badge shares
// ("icon_buff_def_down" D, "Icon_professional_red" R), or the number it ends with.
std::string BadgeMark(std::string_view name) {
    std::string_view rest = name;
    for (bool cut = true; cut;) {
        cut = false;
        for (std::string_view prefix : {"icon_", "buff_", "skill_", "professional_"})
            if (rest.size() > prefix.size() && Lower(rest.substr(0, prefix.size())) == prefix) {
                rest.remove_prefix(prefix.size());
                cut = true;
            }
    }
    return Mark(rest.substr(0, TrailingNumber(rest) ? rest.size() : rest.find('_')));
}

// A light edge round a dark ring along a shape's outline, by how far out a point lies (0 at the
// shape's centre, 1 on its outline): icons and marks sit on faces, plates and grounds of any tone,
// and whatever the tone one of the two rings stands apart from it. Each ring covers over a third
// of the shape, so either reads on its own even when the picture is drawn small; only the dark
// one stands apart from a mid-light ground.
std::optional<Color32> Rim(float reach, Rgb c, float light = 0.8f, float dark = 0.5f) {
    if (reach > light) return Shade({245, 245, 240}, 1.0f);
    if (reach > dark) return Shade(c, 0.18f);
    return std::nullopt;
}

// How far out a point of a w by h rectangle lies, as `Rim` reads it: its nearest edge's distance.
float BoxReach(float x, float y, float w, float h) {
    const float s = std::min(w, h) / 2;
    return 1.0f - std::min(std::min(x, w - x), std::min(y, h - y)) / s;
}

// How wide a hero card frame's band is, and how far its corners' studs reach in.
float CardFrameBand(int w, int h) { return static_cast<float>(std::min(w, h)) * 0.09f; }
int CardFrameCorner(int w, int h) { return static_cast<int>(std::ceil(CardFrameBand(w, h) * 1.8f)) + 1; }

// A hero card's frame: a bevelled ring in the element's colour with studs at the corners, open in
// the middle for the portrait under it, or for the face of a card laid on a plate. It is sliced
// at its studs, so that stretched round a tall card its band keeps its width and its corners their
// studs, and it reads as the card's frame rather than as a ring blown up.
Texture2D CardFrame(Rgb c, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), band = CardFrameBand(w, h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float inset = std::min(std::min(x, fw - x), std::min(y, fh - y));
        const bool stud = (x < band * 1.8f || x > fw - band * 1.8f) && (y < band * 1.8f || y > fh - band * 1.8f);
        if (inset >= band && !stud) return false;
        out = stud ? Shade(c, 1.45f) : Shade(c, inset < band * 0.35f ? 0.55f : 1.0f + 0.3f * y / fh);
        return true;
    });
}

// A hero card's name plate: a ribbon of the element's colour, deep enough for the light name with
// its dark outline to read on it, with a lit rim along the top, a dark one along the bottom and
// pointed ends that tell it from a plain bar.
Texture2D NamePlate(Rgb c, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), tail = fh * 0.45f;
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float fromEnd = std::min(x, fw - x), fromMiddle = std::fabs(y - fh / 2);
        if (fromEnd < tail * fromMiddle / (fh / 2)) return false;
        if (y > fh - fh * 0.14f) out = Shade(c, 1.5f);
        else if (y < fh * 0.14f) out = Shade(c, 0.3f);
        else out = Shade(c, 0.45f + 0.2f * y / fh);
        return true;
    });
}

// The ground behind a portrait: the element's colour in diagonal stripes.
Texture2D StripedTile(Rgb c, int w, int h, bool bands) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), stripe = std::max(fw, fh) / 8;
    return Draw(w, h, [&](float x, float y, Color32& out) {
        if (RoundedBox(x, y, fw, fh, 1, fw * 0.08f) > 0) return false;
        const float along = bands ? y : x + y;
        const bool light = static_cast<int>(along / stripe) % 2 == 0;
        out = Shade(c, (light ? 1.15f : 0.85f) + (bands ? 0.25f * y / fh : 0.0f));
        return true;
    });
}

// A hero's portrait: head and shoulders before the hero's colour. It bears no number: the
// windows print the level on their own plates, and a number of the picture's own stood under them.
// A head drawn as an icon wears a rim; a painting has a light streak across it and a narrower rim,
// a frame that leaves the figure whole and still parts it from the card or the stage it stands on.
Texture2D Portrait(Rgb c, int w, int h, bool painting) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh);
    const Rgb skin{228, 190, 150};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = x / s, v = y / s;
        const float hx = u - 0.5f, hy = v - 0.6f, sx = u - 0.5f, sy = v - 0.05f;
        const bool head = hx * hx + hy * hy < 0.19f * 0.19f;
        const bool shoulders = sx * sx / (0.4f * 0.4f) + sy * sy / (0.32f * 0.32f) < 1;
        const bool edge = std::min(std::min(x, fw - x), std::min(y, fh - y)) < s * 0.04f;
        const bool streak = painting && std::fabs(u - v + 0.2f) < 0.06f;
        if (const auto rim = painting ? Rim(BoxReach(x, y, fw, fh), c, 0.82f, 0.68f) : Rim(BoxReach(x, y, fw, fh), c)) out = *rim;
        else if (edge) out = Shade(c, 0.5f);
        else if (head) out = Shade(skin, 1.0f);
        else if (shoulders) out = Shade(c, 0.6f);
        // A painting's lower quarter lies in shade, as an icon's lower edge lies in its dark ring:
        // counts and names printed across a portrait's foot stand on a dark ground either way.
        else if (painting && v < 0.25f) out = Shade(c, 0.3f);
        else out = Shade(c, (streak ? 1.45f : 1.2f) - 0.25f * v);
        return true;
    });
}

// A hero's or a monster's colour by its number, not by the file's name: its icon, head, small
// image, painting, album picture, and the card and model drawn from the painting, all show one
// colour. Heroes' hues step round the wheel by the golden angle, so neighbouring numbers differ;
// a monster takes its element's, as its model does.
Rgb FigureColour(std::string_view name) {
    const auto n = TrailingNumber(name);
    if (!n) return Picked(name);
    if (Has(name, "monster_")) {
        const auto look = SampleMonster(*n);
        return look ? kElement[look->relation - 1] : Picked(name);
    }
    return HeroColour(*n);
}

}  // namespace

Rgb HeroColour(int sn) {
    const float hue = std::fmod(static_cast<float>(sn) * 0.618034f, 1.0f) * 6.0f;
    const float f = hue - std::floor(hue), hi = 0.78f, lo = 0.26f;
    const float up = lo + (hi - lo) * f, down = hi - (hi - lo) * f;
    const float rgb[6][3] = {{hi, up, lo}, {down, hi, lo}, {lo, hi, up}, {lo, down, hi}, {up, lo, hi}, {hi, lo, down}};
    const auto& c = rgb[static_cast<int>(hue) % 6];
    return {static_cast<int>(c[0] * 255), static_cast<int>(c[1] * 255), static_cast<int>(c[2] * 255)};
}

namespace {

// An item or a token: a rounded tile (a diamond for a cut stone) with a light disc and its mark, in a rim
// where it stands as an icon of its own; a button's or a frame's face has none.
Texture2D Tile(Rgb c, const std::string& mark, int w, int h, bool diamond, float markHeight = 0.36f, bool rimmed = true,
               float rimLight = 0.8f, float rimDark = 0.5f) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float dx = x - fw / 2, dy = y - fh / 2;
        // How far out the point lies, 0 at the centre and 1 on the outline.
        const float past = diamond ? (std::fabs(dx) + std::fabs(dy)) / (s * 0.48f)
                                   : 1.0f + RoundedBox(x, y, fw, fh, s * 0.04f, s * 0.14f) / (s * 0.46f);
        if (past > 1) return false;
        if (OnText(mark, fw / 2, fh / 2, s * markHeight, x, y)) out = Shade(c, 0.25f);
        else if (const auto rim = rimmed ? Rim(past, c, rimLight, rimDark) : std::nullopt) out = *rim;
        else out = dx * dx + dy * dy < s * s * (rimmed ? 0.04f : 0.09f) ? Shade(c, 1.5f) : Shade(c, 0.9f + 0.2f * y / fh);
        return true;
    });
}

// A picture drawn about its centre: `paint` gets the point in units of just under half the
// picture's shorter side, y up, so a shape's outline lies near 1 whatever the picture's size.
template <typename Paint>
Texture2D DrawCentred(int w, int h, Paint paint) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh) * 0.48f;
    return Draw(w, h, [&](float x, float y, Color32& out) { return paint((x - fw / 2) / s, (y - fh / 2) / s, out); });
}

// A round picture drawn about its centre: `paint` gets the point's offset from the centre in
// pixels, y up, its distance from it, and the disc's radius, `share` of the shorter side.
template <typename Paint>
Texture2D DrawDisc(int w, int h, float share, Paint paint) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), r = std::min(fw, fh) * share;
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float dx = x - fw / 2, dy = y - fh / 2;
        return paint(dx, dy, std::sqrt(dx * dx + dy * dy), r, out);
    });
}

// A round badge in the light edge and dark ring of `c` past `dark` of its radius; `face` colours the
// rest from the point's offset from the centre and its distance, in units of the radius, y up.
template <typename Face>
Texture2D RimmedDisc(Rgb c, float light, float dark, int w, int h, Face face) {
    return DrawDisc(w, h, 0.47f, [&](float dx, float dy, float d, float r, Color32& out) {
        if (d > r) return false;
        if (const auto rim = Rim(d / r, c, light, dark)) out = *rim;
        else out = face(dx / r, dy / r, d / r);
        return true;
    });
}

// The angle between two of twelve spokes, one at each hour of a clock's face, and how far the
// direction (dx, dy) lies off the nearest one.
constexpr float kHour = 3.14159265f / 6;
float OffHour(float dx, float dy) {
    const float angle = std::atan2(dy, dx);
    return std::fabs(angle - kHour * std::round(angle / kHour));
}

// The gem, the one picture of the currency wherever it shows (counters, prices, rewards, packs):
// a cut stone seen from the side, its flat table and crown above the girdle and its pavilion
// narrowing to a point below, each facet lit from the upper left, in the light edge and dark ring
// every icon wears. No mark: the cut itself says what it is. One stone about (0, 0), in the units
// `DrawCentred` gives, so that a heap of them can be drawn as well as one alone.
bool GemFacet(Rgb c, float u, float v, Color32& out) {
    // Heights from the centre, in units of s, y up: the table, the girdle, the point.
    constexpr float kTable = 0.62f, kGirdle = 0.2f, kPoint = -0.9f, kTableHalf = 0.55f;
    if (v > kTable || v < kPoint) return false;
    const bool crown = v >= kGirdle;
    const float half = crown ? kTableHalf + (1.0f - kTableHalf) * (kTable - v) / (kTable - kGirdle) : (v - kPoint) / (kGirdle - kPoint);
    if (std::fabs(u) > half) return false;
    const float reach = std::max({std::fabs(u) / std::max(half, 1e-3f), v / kTable, v / kPoint});
    if (const auto rim = Rim(reach, c)) {
        out = *rim;
        return true;
    }
    float light;
    if (crown) {
        // The table in the middle, the bezel facets either side of it.
        light = std::fabs(u) < kTableHalf * (v - kGirdle) / (kTable - kGirdle) + 0.15f ? 1.55f : u < 0 ? 1.3f : 0.95f;
    } else {
        // The pavilion's main facets meet along the middle and at half its width.
        const bool outer = std::fabs(u) > half * 0.5f;
        light = u < 0 ? (outer ? 1.2f : 1.05f) : (outer ? 0.7f : 0.85f);
    }
    // A glint on the table's upper left.
    const float gx = u + 0.2f, gy = v - 0.25f;
    if (gx * gx + gy * gy < 0.012f) light = 2.2f;
    out = Shade(c, light);
    return true;
}

constexpr Rgb kGemCyan{0, 170, 200};

// The same cut in any colour: the stone a pop-up's frame is set with.
Texture2D CutStone(Rgb c, int w, int h) {
    return DrawCentred(w, h, [c](float u, float v, Color32& out) { return GemFacet(c, u, v, out); });
}
Texture2D Gem(int w, int h) { return CutStone(kGemCyan, w, h); }

// Whether (u, v) lies inside the polygon of `n` corners.
template <std::size_t n>
bool InPolygon(const std::array<std::pair<float, float>, n>& p, float u, float v) {
    bool in = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        if ((p[i].second > v) != (p[j].second > v) &&
            u < (p[j].first - p[i].first) * (v - p[i].second) / (p[j].second - p[i].second) + p[i].first)
            in = !in;
    return in;
}

// An energy: a lightning bolt on a rimmed disc of its colour, so the battle, raid and titan
// energies read as energy and apart from each other by their colour.
Texture2D Energy(Rgb c, int w, int h) {
    static constexpr std::array<std::pair<float, float>, 6> kBolt{
        {{0.2f, 0.72f}, {-0.34f, -0.06f}, {-0.02f, -0.06f}, {-0.2f, -0.72f}, {0.36f, 0.1f}, {0.04f, 0.1f}}};
    return DrawDisc(w, h, 0.47f, [&](float dx, float dy, float d, float r, Color32& out) {
        if (d > r) return false;
        if (InPolygon(kBolt, dx / r, dy / r)) out = Shade({255, 236, 120}, 1.0f);
        else if (const auto rim = Rim(d / r, c)) out = *rim;
        else out = Shade(c, 1.15f - 0.35f * d / r);
        return true;
    });
}

// A raid outpost: a stone tower with a pennant on a rimmed disc of dusk blue.
Texture2D Outpost(int w, int h) {
    constexpr Rgb kSky{60, 90, 150}, kStone{205, 200, 185};
    static constexpr std::array<std::pair<float, float>, 3> kPennant{{{0.03f, 0.8f}, {0.03f, 0.54f}, {0.44f, 0.67f}}};
    return DrawDisc(w, h, 0.47f, [&](float dx, float dy, float d, float r, Color32& out) {
        if (d > r) return false;
        const float u = dx / r, v = dy / r;
        const bool wall = std::fabs(u) < 0.32f && v > -0.66f && v < 0.2f;
        const bool merlon = std::fabs(u) < 0.32f && v >= 0.2f && v < 0.36f && static_cast<int>((u + 0.32f) / 0.128f) % 2 == 0;
        const bool door = std::fabs(u) < 0.1f && v < -0.36f;
        if (InPolygon(kPennant, u, v)) out = Shade({220, 60, 50}, 1.0f);
        else if (std::fabs(u) < 0.035f && v >= 0.36f && v < 0.8f) out = Shade({245, 245, 240}, 1.0f);
        else if (door && wall) out = Shade(kStone, 0.3f);
        else if (wall || merlon) out = Shade(kStone, u < 0 ? 1.05f : 0.8f);
        else if (const auto rim = Rim(d / r, kSky)) out = *rim;
        else out = Shade(kSky, 1.2f);
        return true;
    });
}

// A plain plate under a row's own texts and pictures: a rounded box shaded from top to bottom, with
// nothing in the middle that would read as an icon.
Texture2D Plate(Rgb c, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        if (RoundedBox(x, y, fw, fh, s * 0.04f, s * 0.14f) > 0) return false;
        out = Shade(c, 0.85f + 0.3f * y / fh);
        return true;
    });
}

// A buff or a skill: a disc with a light and a dark rim and its initial; one that lowers a value has an arrow down.
Texture2D Badge(Rgb c, const std::string& mark, int w, int h, bool down) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), r = std::min(fw, fh) * 0.47f;
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float dx = x - fw / 2, dy = y - fh / 2, d = std::sqrt(dx * dx + dy * dy);
        const float ax = x - fw * 0.78f, ay = y - fh * 0.24f;
        const bool arrow = down && ay > -fh * 0.16f && ay < fh * 0.12f && std::fabs(ax) < (ay + fh * 0.16f) * 0.6f;
        if (arrow) {
            out = Shade({200, 40, 40}, 1.0f);
            return true;
        }
        if (d > r) return false;
        if (OnText(mark, fw / 2, fh / 2, fh * 0.5f, x, y)) out = Ink(c);
        else if (const auto rim = Rim(d / r, c)) out = *rim;
        else out = Shade(c, 1.3f - 0.3f * d / r);
        return true;
    });
}

// A ranking row's place medal: a band of its metal round a deep face, with a light edge. The row
// prints the place on the face in the metal's own tint, which reads on the deep face and would melt
// into a face of the metal.
Texture2D PlaceMedal(Rgb c, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), r = std::min(fw, fh) * 0.47f;
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float dx = x - fw / 2, dy = y - fh / 2, d = std::sqrt(dx * dx + dy * dy) / r;
        if (d > 1) return false;
        if (d > 0.9f) out = Shade({245, 245, 240}, 1.0f);
        else if (d > 0.68f) out = Shade(c, dy > 0 ? 1.25f : 0.85f);  // lit from above
        else if (d > 0.62f) out = Shade(c, 0.5f);
        else out = Shade(c, 0.22f + 0.08f * y / fh);
        return true;
    });
}

// A day's ribbon on the calendars: a pale band with forked ends and a lit and a dark hem, for the
// day's dark words that stand on it.
Texture2D DayRibbon(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), fork = fh * 0.4f;
    const Rgb cream{250, 230, 175};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float fromEnd = std::min(x, fw - x), fromMiddle = std::fabs(y - fh / 2);
        if (fromEnd < fork * (1.0f - fromMiddle / (fh / 2))) return false;
        if (y > fh * 0.86f) out = Shade(cream, 1.3f);
        else if (y < fh * 0.14f) out = Shade(cream, 0.7f);
        else out = Shade(cream, 0.96f + 0.06f * y / fh);
        return true;
    });
}

// A chat channel's mark: a speech bubble with its tail at the lower left and three dots on its
// face, in the two rings, for a mark a chat row shows small over rows of any tone.
Texture2D ChatMark(Rgb c, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float bx = fw / 2, by = fh * 0.58f, rx = s * 0.46f, ry = s * 0.36f;
        const float ex = (x - bx) / rx, ey = (y - by) / ry, e = std::sqrt(ex * ex + ey * ey);
        // The tail: a wedge from under the bubble's left down to the picture's lower left corner.
        const float tx = (x - fw * 0.14f) / s, ty = (fh * 0.36f - y) / s;
        const bool tail = ty > 0 && ty < 0.3f && tx > -0.02f && tx < 0.26f - 0.8f * ty;
        if (e > 1 && !tail) return false;
        const float reach = e > 1 ? 0.95f : e;
        const bool dot = [&] {
            for (float k : {-1.0f, 0.0f, 1.0f}) {
                const float ddx = x - bx - k * s * 0.2f, ddy = y - by;
                if (ddx * ddx + ddy * ddy < s * s * 0.0055f) return true;
            }
            return false;
        }();
        if (dot) out = Shade(c, 0.2f);
        else if (const auto rim = Rim(reach, c, 0.84f, 0.66f)) out = *rim;
        else out = Shade(c, 1.25f - 0.2f * y / fh);
        return true;
    });
}

// A troop or a banner: a rimmed shield in its colour with a light stripe down the middle.
Texture2D Shield(Rgb c, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = x / fw - 0.5f, v = y / fh;
        const float halfWidth = v > 0.45f ? 0.44f : 0.44f * std::sqrt(std::max(v, 0.0f) / 0.45f);
        if (std::fabs(u) > halfWidth || v > 0.95f || v < 0.03f) return false;
        const float reach = std::max(std::fabs(u) / halfWidth, (v - 0.45f) / 0.5f);
        // The light edge is wider than a disc's: a banner drawn a few pixels wide, read at a few
        // points, still shows it.
        if (const auto rim = Rim(reach, c, 0.7f, 0.4f)) out = *rim;
        else out = Shade(c, std::fabs(u) < 0.08f ? 1.5f : 1.3f);
        return true;
    });
}

// The troop pool's picture: three troop shields of the first three elements side by side, the
// middle one in front and larger, for troops of every element.
Texture2D TroopBand(int w, int h) {
    const Texture2D side = Shield(kElement[1], w * 23 / 50, h * 7 / 10), back = Shield(kElement[2], w * 23 / 50, h * 7 / 10);
    const Texture2D front = Shield(kElement[0], w * 12 / 25, h * 41 / 50);
    const auto at = [](const Texture2D& t, int x, int y, Color32& out) {
        if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) return false;
        const Color32 c = t.GetPixel(x, y);
        if (c.a == 0) return false;
        out = c;
        return true;
    };
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        if (at(front, ix - (w - front.width()) / 2, iy, out)) return true;
        if (at(side, ix, iy - h * 11 / 50, out)) return true;
        return at(back, ix - (w - back.width()), iy - h * 11 / 50, out);
    });
}

// The ring that marks an enemy a colour hits well: a ring with a cross through it.
Texture2D Marker(Rgb c, int w, int h) {
    return DrawDisc(w, h, 0.46f, [&](float dx, float dy, float d, float r, Color32& out) {
        const bool ring = d < r && d > r * 0.72f;
        const bool cross = d < r * 0.6f && (std::fabs(dx) < r * 0.08f || std::fabs(dy) < r * 0.08f);
        if (!ring && !cross) return false;
        out = Shade(c, ring ? 1.1f : 1.4f);
        return true;
    });
}

// A way mark repeated along a path: a chevron pointing along the picture's width (the way the
// path runs), on a clear ground so the ground between the marks shows.
Texture2D Chevron(Rgb c, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float across = std::fabs(y - fh / 2) / fh, along = x / fw;
        const float edge = 0.62f - across;  // the chevron's point at the right
        if (along > edge || along < edge - 0.3f || across > 0.42f) return false;
        out = Shade(c, 1.0f + 0.4f * (1.0f - across));
        return true;
    });
}

// A letter for the mail list: a sealed envelope, its flap's two edges meeting in the middle, or an
// opened one with its flap folded up and a sheet standing out of it.
Texture2D Envelope(bool opened, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rgb paper{236, 226, 200}, edge{150, 110, 70}, seal{200, 50, 50};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = x / fw, v = 1.0f - y / fh;  // v from the top
        const bool body = u > 0.1f && u < 0.9f && v > 0.35f && v < 0.85f;
        const float flapEdge = std::fabs(u - 0.5f) * 0.9f;  // the flap's line down to its point
        if (opened) {
            // Back to front: the flap folded up behind, the letter standing out of the pocket, the
            // pocket's front with its two folds meeting in the middle; each edged like the sealed one.
            const float apex = 0.06f + flapEdge * 0.75f;  // the flap's slanted edge at this column
            const bool flap = v <= 0.35f && v > apex && u > 0.1f && u < 0.9f;
            const bool sheet = u > 0.2f && u < 0.8f && v > 0.14f && v < 0.6f;
            if (body) {
                const float fold = 0.85f - (0.4f - flapEdge / 0.9f) * 0.6f;  // the folds, up to the middle
                const bool rim = u < 0.13f || u > 0.87f || v < 0.38f || v > 0.82f || (std::fabs(v - fold) < 0.025f && v > 0.55f);
                out = rim ? Shade(edge, 1.0f) : Shade(paper, v < fold ? 0.92f : 1.02f);
            } else if (sheet) {
                const bool rim = u < 0.225f || u > 0.775f || v < 0.165f;
                const bool line = v > 0.22f && std::fmod(v * 20.0f, 2.0f) < 0.4f && u > 0.28f && u < 0.72f;
                out = rim || line ? Shade(edge, 1.0f) : Shade({250, 250, 245}, 1.0f);
            } else if (flap) {
                out = v - apex < 0.03f || u < 0.13f || u > 0.87f ? Shade(edge, 1.0f) : Shade(paper, 0.75f);
            } else {
                return false;
            }
            return true;
        }
        if (!body) return false;
        const float fold = 0.35f + (0.4f - flapEdge) * 0.6f;  // the flap's lower edge at this column
        const bool rim = u < 0.13f || u > 0.87f || v < 0.38f || v > 0.82f || std::fabs(v - fold) < 0.025f;
        const float sx = u - 0.5f, sy = v - 0.57f;
        if (sx * sx + sy * sy < 0.006f) out = Shade(seal, 1.0f);
        else out = rim ? Shade(edge, 1.0f) : Shade(paper, v < fold ? 1.05f : 0.95f);
        return true;
    });
}

// A figure of several parts in the icons' light edge and dark ring: `inside` says which part of
// the figure a point (in picture sizes, y upwards) lies in, 0 for none; a point near the figure's
// outline is its dark ring, one just outside it the light edge, and the rest takes `fill`.
Texture2D Outlined(int w, int h, float ring, const std::function<int(float u, float v)>& inside,
                   const std::function<Color32(int part, float u, float v)>& fill) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh);
    const float du = ring * s / fw, dv = ring * s / fh;
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = x / fw, v = y / fh;
        const int part = inside(u, v);
        int near = 0;
        for (const auto& [a, b] : {std::pair{du, 0.0f}, {-du, 0.0f}, {0.0f, dv}, {0.0f, -dv}}) near += inside(u + a, v + b) != 0;
        if (part && near == 4) out = fill(part, u, v);
        else if (part) out = Shade({24, 20, 16}, 1.0f);
        else if (near) out = Shade({245, 245, 240}, 1.0f);
        else return false;
        return true;
    });
}

// Inside a five-pointed star of outer radius `r` centred at (cx, cy), one point up.
bool InStar(float u, float v, float cx, float cy, float r) {
    const float dx = u - cx, dy = v - cy, d = std::sqrt(dx * dx + dy * dy);
    if (d >= r) return false;
    const float turn = std::atan2(dy, dx) - 1.5707963f;
    // 0 on a point's line, 1 half-way to the next point, where the star dips to its inner radius.
    const float t = std::fabs(std::fmod(turn * 5.0f / 6.2831853f + 100.5f, 1.0f) - 0.5f) * 2.0f;
    return d < r - (r - r * 0.42f) * t;
}

// A raid tier's medal: a disc of its metal with a star struck in it, hanging from a two-tailed
// ribbon, lit from the upper left.
Texture2D TierMedal(Rgb metal, int w, int h) {
    const Rgb ribbon{196, 48, 60};
    return Outlined(w, h, 0.06f,
        [](float u, float v) {
            const float dx = u - 0.5f, dy = v - 0.4f;
            if (dx * dx + dy * dy < 0.33f * 0.33f) return 1;
            // The ribbon's tails, from the picture's top corners down to the disc.
            if (v > 0.6f && v < 0.96f && (std::fabs(u - 0.5f + (v - 0.6f) * 0.5f) < 0.11f || std::fabs(u - 0.5f - (v - 0.6f) * 0.5f) < 0.11f)) return 2;
            return 0;
        },
        [&](int part, float u, float v) {
            if (part == 2) return Shade(ribbon, u < 0.5f ? 1.0f : 0.8f);
            if (InStar(u, v, 0.5f, 0.4f, 0.2f)) return Shade(metal, 0.7f);
            const float light = 1.0f + 0.35f * ((0.5f - u) + (v - 0.4f));
            return Shade(metal, std::fabs(std::hypot(u - 0.5f, v - 0.4f) - 0.27f) < 0.02f ? 0.75f : light);
        });
}

// Lays `mark` over the middle of `base`, its painted pixels replacing the base's.
void StampCentred(Texture2D& base, const Texture2D& mark) {
    const int x0 = (base.width() - mark.width()) / 2, y0 = (base.height() - mark.height()) / 2;
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x)
            if (const Color32 c = mark.GetPixel(x, y); c.a > 0 && x0 + x >= 0 && y0 + y >= 0 && x0 + x < base.width() && y0 + y < base.height())
                base.SetPixel(x0 + x, y0 + y, c);
}

// A trophy: a cup of its metal with two handles on a stem and a foot, a shine down its bowl.
Texture2D Trophy(Rgb metal, int w, int h) {
    return Outlined(w, h, 0.05f,
        [](float u, float v) {
            const float dx = u - 0.5f;
            const float bx = dx / 0.27f, by = (v - 0.9f) / 0.5f;
            if (v <= 0.9f && v > 0.4f && bx * bx + by * by < 1) return 1;                 // the bowl
            for (float side : {-1.0f, 1.0f}) {                                             // the handles
                const float hx = u - 0.5f - side * 0.27f, hy = v - 0.74f, d = std::sqrt(hx * hx + hy * hy);
                if (d < 0.13f && d > 0.07f && hx * side > 0) return 1;
            }
            if (v > 0.2f && v <= 0.42f && std::fabs(dx) < 0.05f + (v < 0.26f ? 0.26f - v : 0.0f)) return 1;  // the stem
            if (v > 0.06f && v <= 0.2f && std::fabs(dx) < 0.26f) return 2;                 // the foot
            return 0;
        },
        [&](int part, float u, float v) {
            if (part == 2) return Shade({110, 70, 40}, v > 0.13f ? 1.1f : 0.85f);
            const float shine = std::fabs(u - 0.4f) < 0.05f && v > 0.5f ? 1.5f : 1.0f;
            return Shade(metal, shine * (0.85f + 0.3f * (v - 0.4f)));
        });
}

// An arrow pointing the way a change goes: from what was, on the left, to what it becomes. Pale,
// so the tint its image is given shows.
Texture2D Arrow(int w, int h) {
    return Outlined(w, h, 0.07f,
        [](float u, float v) {
            const float across = std::fabs(v - 0.5f);
            if (u > 0.08f && u <= 0.52f && across < 0.13f) return 1;
            if (u > 0.5f && u < 0.92f && across < 0.42f * (0.92f - u) / 0.42f) return 1;
            return 0;
        },
        [](int, float, float v) { return Shade({250, 246, 236}, 0.85f + 0.15f * v); });
}

// The guide's arrow, pointing down at what the player is told to press: its group turns it to
// any side of the target, and its tip is the picture's lower edge, which stands on the target's.
Texture2D GuideArrow(int w, int h) {
    return Outlined(w, h, 0.07f,
        [](float u, float v) {
            const float across = std::fabs(u - 0.5f);
            if (v >= 0.45f && v < 0.94f && across < 0.15f) return 1;
            if (v > 0.04f && v < 0.5f && across < 0.44f * (v - 0.04f) / 0.46f) return 1;
            return 0;
        },
        [](int, float u, float) { return Shade({250, 246, 236}, 1.0f - 0.3f * std::fabs(u - 0.5f)); });
}

// The guide's hand on the jewel a board step asks to swipe: a finger pointing up from a fist, its
// tip the picture's upper edge, which stands on the jewel, so the jewel itself stays in sight.
Texture2D GuideHand(int w, int h) {
    return Outlined(w, h, 0.07f,
        [](float u, float v) {
            if (v >= 0.48f && v < 0.95f && std::fabs(u - 0.42f) < 0.11f) return 1;  // the finger
            const float du = (u - 0.52f) / 0.34f, dv = (v - 0.3f) / 0.26f;
            if (du * du + dv * dv < 1.0f) return 1;  // the fist
            if (v > 0.3f && v < 0.5f && u > 0.66f && u < 0.9f) return 1;  // the thumb along it
            return 0;
        },
        [](int, float u, float v) { return Shade({244, 206, 166}, 0.85f + 0.15f * v - 0.1f * std::fabs(u - 0.5f)); });
}

// The guide's story backdrop: an open sky over a far coast, lighter towards the horizon, with the
// sea below it. The speakers and their bubbles stand before it, so it keeps to soft, even tones.
Texture2D GuideScene(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float v = y / fh, u = x / fw;
        const float coast = 0.42f + 0.03f * std::sin(u * 9.0f) + 0.02f * std::sin(u * 23.0f + 1.0f);
        if (v < 0.36f) out = Shade({40, 96, 150}, 0.75f + 0.5f * v);
        else if (v < coast) out = Shade({86, 120, 96}, 0.85f + 0.3f * (v - 0.36f) / 0.09f);
        else {
            bool cloud = false;
            for (int i = 0; i < 3; ++i) {
                const float dx = (u - (0.2f + 0.3f * static_cast<float>(i))) / 0.12f, dy = (v - (0.7f + 0.08f * static_cast<float>(i % 2))) / 0.025f;
                cloud = cloud || dx * dx + dy * dy < 1;
            }
            out = cloud ? Shade({236, 240, 246}, 0.95f) : Shade({98, 150, 205}, 1.3f - 0.5f * v);
        }
        return true;
    });
}

// The backdrop's top layer: the near shore along the screen's foot that the speakers stand on,
// sand rising to a grassy lip, clear above its line so the backdrop shows over it.
Texture2D GuideShore(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = x / fw, v = y / fh;
        const float lip = 0.62f + 0.1f * std::sin(u * 5.0f + 0.6f) + 0.04f * std::sin(u * 17.0f);
        if (v > lip) return false;
        out = v > lip - 0.06f ? Shade({92, 150, 70}, 1.0f - 2.0f * (lip - v)) : Shade({214, 188, 132}, 0.7f + 0.35f * v / lip);
        return true;
    });
}

// A speaker of the story who is no hero: the ship's captain at half length, in a dark blue coat
// with gold buttons and a peaked cap, clear round the figure so the backdrop shows about them.
Texture2D Speaker(int w, int h) {
    const Rgb coat{36, 54, 102}, skin{228, 190, 150}, gold{236, 190, 70};
    return Outlined(w, h, 0.025f,
        [](float u, float v) {
            const float x = u - 0.5f;
            const float hx = x / 0.17f, hy = (v - 0.66f) / 0.13f;
            if (v > 0.76f && v < 0.9f && std::fabs(x) < 0.2f - (v - 0.76f) * 0.4f) return v < 0.795f ? 4 : 3;  // cap, gold band
            if (v > 0.745f && v <= 0.78f && std::fabs(x) < 0.24f) return 3;                                  // the peak
            for (float side : {-0.06f, 0.06f}) {
                const float ex = (x - side) / 0.022f, ey = (v - 0.675f) / 0.017f;
                if (ex * ex + ey * ey < 1) return 5;  // eyes
            }
            if (v > 0.6f && v < 0.615f && std::fabs(x) < 0.05f) return 5;                                      // mouth
            if (hx * hx + hy * hy < 1) return 2;                                                              // head
            // The coat ends at the knees over legs and boots that stand above the picture's foot, so
            // the speaker shows whole and not cut off by the frame.
            if (v >= 0.26f && v < 0.55f && std::fabs(x) < 0.14f + (0.55f - v) * 0.55f) {                     // coat
                if (std::fabs(x) < 0.02f && std::fmod(v, 0.1f) < 0.03f && v > 0.3f) return 4;                // buttons
                return 1;
            }
            for (float side : {-0.08f, 0.08f}) {
                if (v >= 0.1f && v < 0.26f && std::fabs(x - side) < 0.055f) return 6;                           // legs
                if (v >= 0.04f && v < 0.1f && std::fabs(x - side * 1.15f) < 0.075f) return 5;                   // boots
            }
            if (v >= 0.55f && v < 0.6f && std::fabs(x) < 0.07f) return 2;  // neck
            return 0;
        },
        [=](int part, float u, float v) {
            const float light = 1.05f - 0.3f * std::fabs(u - 0.45f);
            switch (part) {
                case 2: return Shade(skin, light);
                case 3: return Shade(coat, 0.7f * light);
                case 4: return Shade(gold, light);
                case 5: return Shade({40, 28, 24}, 1.0f);
                case 6: return Shade({200, 196, 184}, light);
                default: return Shade(coat, light * (0.85f + 0.3f * v));
            }
        });
}

// A rank star: a five-pointed star bevelled into lit and shaded halves of each point, in a broad
// dark outline and on a clear ground, pale so the tint its image is given shows. Drawn small in a
// row of cells that touch, its outline and the gaps between its points keep each star apart.
Texture2D RankStar(int w, int h, Rgb fill = {250, 248, 236}) {
    constexpr float kPoint = 6.2831853f / 5, kLight = 2.356f;  // light from the upper left
    return DrawCentred(w, h, [&](float u, float v, Color32& out) {
        if (!InStar(u, v, 0.0f, -0.09f, 1.0f)) return false;
        if (!InStar(u, v, 0.0f, -0.12f, 0.72f)) {
            out = Shade({40, 30, 20}, 1.0f);
            return true;
        }
        // The point the direction falls under, and which half of it.
        const float angle = std::atan2(v, u), axis = 1.5707963f + kPoint * std::round((angle - 1.5707963f) / kPoint);
        const float facet = axis + (angle > axis ? 0.5f : -0.5f);
        const float light = 0.88f + 0.22f * std::cos(facet - kLight);
        out = Shade(fill, light);
        return true;
    });
}

// A heart: two lobes over a point, pale and lit from the upper left in a dark outline, so the tint
// its image is given shows and a row of hearts reads as hearts rather than squares.
// Inside a heart: two discs for the lobes and the wedge below them, in units of its half size.
bool InHeart(float u, float v, float grow = 0.0f) {
    const float r = 0.5f + grow;
    for (float side : {-0.48f, 0.48f}) {
        const float dx = u - side, dy = v - 0.32f;
        if (dx * dx + dy * dy < r * r) return true;
    }
    return v < 0.36f && v > -0.92f - grow * 1.4f && std::fabs(u) < (v + 0.92f + grow * 1.4f) * 0.78f;
}

Texture2D Heart(int w, int h) {
    const auto inside = [](float u, float v, float grow) { return InHeart(u, v, grow); };
    return DrawCentred(w, h, [&](float u, float v, Color32& out) {
        if (!inside(u, v, 0.0f)) return false;
        if (!inside(u, v, -0.14f)) {
            out = Shade({40, 24, 28}, 1.0f);
            return true;
        }
        const float gx = u + 0.45f, gy = v - 0.45f;
        if (gx * gx + gy * gy < 0.03f) out = Shade({255, 255, 255}, 1.0f);
        else out = Shade({250, 246, 240}, 0.95f + 0.12f * (v - u) * 0.5f - (u > 0.2f && v < 0.0f ? 0.12f : 0.0f));
        return true;
    });
}

// The raids' mark: two swords crossed on a rimmed disc of deep red, the blades' steel lit along
// their edge, their guards gold.
Texture2D RaidMark(int w, int h) {
    constexpr Rgb kGround{150, 40, 40}, kSteel{200, 206, 220}, kGuard{230, 180, 50}, kHilt{110, 70, 35};
    return DrawDisc(w, h, 0.47f, [&](float dx, float dy, float d, float r, Color32& out) {
        if (d > r) return false;
        const float u = dx / r, v = dy / r;
        for (const float side : {1.0f, -1.0f}) {
            // Along this sword (from its hilt at the lower corner to its point) and across it.
            const float a = (side * u + v) * 0.7071f, b = std::fabs(v - side * u) * 0.7071f;
            if (a > -0.3f && a < 0.7f && b < 0.09f * std::min(1.0f, (0.7f - a) / 0.16f)) {
                out = Shade(kSteel, b < 0.025f ? 1.25f : side > 0 ? 0.95f : 0.8f);
                return true;
            }
            if (a > -0.38f && a <= -0.3f && b < 0.24f) {
                out = Shade(kGuard, 1.0f);
                return true;
            }
            if (a > -0.7f && a <= -0.38f && b < 0.06f) {
                out = Shade(kHilt, 1.0f);
                return true;
            }
        }
        if (const auto rim = Rim(d / r, kGround)) out = *rim;
        else out = Shade(kGround, 1.2f - 0.3f * d / r);
        return true;
    });
}

// A special skill's mark: a four-pointed spark of pale gold on a rimmed violet disc.
Texture2D SpecialMark(int w, int h) {
    constexpr Rgb kGround{130, 70, 190}, kSpark{255, 225, 120};
    return DrawDisc(w, h, 0.47f, [&](float dx, float dy, float d, float r, Color32& out) {
        if (d > r) return false;
        const float spark = std::sqrt(std::fabs(dx / r)) + std::sqrt(std::fabs(dy / r));
        if (spark < 0.82f) out = Shade(kSpark, 1.15f - 0.4f * spark);
        else if (const auto rim = Rim(d / r, kGround)) out = *rim;
        else out = Shade(kGround, 1.25f - 0.35f * d / r);
        return true;
    });
}

// A wheel's hub: a domed boss lit from the upper left with a ring of rivets, pale so the hub's
// tint shows, in a dark outline that parts it from the wheel's face.
Texture2D WheelHub(int w, int h) {
    return DrawDisc(w, h, 0.47f, [](float dx, float dy, float d, float r, Color32& out) {
        if (d > r) return false;
        const float t = d / r;
        if (t > 0.88f) out = Shade({50, 40, 30}, 1.0f);
        else if (t > 0.56f && t < 0.76f && OffHour(dx, dy) * t < 0.07f) out = Shade({70, 60, 50}, 1.0f);  // the rivets
        else if (t > 0.52f && t < 0.58f) out = Shade({200, 195, 185}, 1.0f);
        else out = Shade({245, 242, 232}, 1.05f - 0.25f * t + 0.15f * (dy - dx) / r);
        return true;
    });
}

// A wheel's pointer: a long arrow pointing up the picture, its shaft lit down one side, pale so
// the pointer's tint shows, in a dark outline.
Texture2D WheelNeedle(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const auto inside = [&](float x, float y, float grow) {
        const float u = std::fabs(x - fw / 2) / (fw / 2), v = y / fh;  // u 0 on the middle, 1 at the sides
        if (v > 0.98f + grow * 0.02f) return false;
        if (v > 0.78f) return u < (0.98f - v) / 0.2f + grow;  // the point
        return v > 0.02f - grow * 0.02f && u < 0.45f + grow;   // the shaft
    };
    return Draw(w, h, [&](float x, float y, Color32& out) {
        if (!inside(x, y, 0.0f)) return false;
        if (!inside(x, y, -0.22f)) out = Shade({45, 30, 30}, 1.0f);
        else out = Shade({250, 246, 240}, x < fw / 2 ? 1.05f : 0.82f);
        return true;
    });
}

// A chapter's place on the world map: a walled keep with a gate on a round hill, in pale stone
// and turf lit from the upper left, so the tint the place is given (open, locked) shows.
Texture2D MapPlace(int w, int h) {
    return Outlined(w, h, 0.035f,
        [](float u, float v) {
            const float hx = (u - 0.5f) / 0.46f, hy = (v - 0.18f) / 0.2f;
            if (v < 0.3f && hx * hx + hy * hy < 1) return 1;                                  // the hill
            if (std::fabs(u - 0.5f) < 0.3f && v >= 0.24f && v < 0.56f) return 2;              // the wall
            if (std::fabs(u - 0.5f) < 0.14f && v >= 0.24f && v < 0.8f) return 3;              // the keep
            for (const float cx : {0.26f, 0.5f, 0.74f})                                       // the battlements
                if (std::fabs(u - cx) < 0.05f && v >= 0.56f && v < 0.62f && std::fabs(cx - 0.5f) > 0.1f) return 2;
            if (std::fabs(u - 0.5f) < 0.1f && v >= 0.8f && v < 0.92f) return 4;                // the roof
            return 0;
        },
        [](int part, float u, float v) {
            if (part == 1) return Shade({225, 235, 205}, 0.8f + 0.6f * (v - 0.02f) + 0.15f * (0.5f - u));
            if (part == 4) return Shade({250, 245, 235}, u < 0.5f ? 0.95f : 0.75f);
            const bool gate = std::fabs(u - 0.5f) < 0.07f && v < 0.42f;
            const bool window = part == 3 && std::fabs(u - 0.5f) < 0.035f && v > 0.62f && v < 0.72f;
            if (gate || window) return Shade({60, 50, 45}, 1.0f);
            return Shade({250, 248, 240}, (part == 3 ? 1.0f : 0.88f) - (u > 0.5f ? 0.12f : 0.0f));
        });
}

// A map coin: a round coin with a raised rim and a star struck in its face, pale so the coin's
// tint shows, lit from the upper left.
Texture2D MapCoin(int w, int h) {
    return DrawDisc(w, h, 0.47f, [](float dx, float dy, float d, float r, Color32& out) {
        if (d > r) return false;
        const float t = d / r, lit = (dy - dx) / r;
        if (t > 0.86f) out = Shade({60, 50, 30}, 1.0f);
        else if (t > 0.7f) out = Shade({250, 246, 230}, 0.95f + 0.2f * lit);
        else if (InStar(dx / r, dy / r, 0.0f, -0.04f, 0.52f)) out = Shade({250, 246, 230}, 1.0f + 0.12f * lit);
        else out = Shade({250, 246, 230}, 0.75f + 0.1f * lit);
        return true;
    });
}

// A titan's plinth on the world map: a round stone pedestal seen from above the front, its top
// lit and its side in shade, pale so the plinth's tint shows.
Texture2D MapPlinth(int w, int h) {
    return Outlined(w, h, 0.035f,
        [](float u, float v) {
            const float tx = (u - 0.5f) / 0.44f, ty = (v - 0.55f) / 0.16f;
            if (tx * tx + ty * ty < 1) return 1;                                                // the top
            const float bx = (u - 0.5f) / 0.44f, by = (v - 0.25f) / 0.16f;
            if (std::fabs(u - 0.5f) < 0.44f && v >= 0.25f && v < 0.55f) return 2;              // the side
            if (bx * bx + by * by < 1) return 2;
            return 0;
        },
        [](int part, float u, float v) {
            if (part == 1) return Shade({250, 248, 244}, 1.0f - 0.2f * std::fabs(u - 0.4f) + 0.1f * (v - 0.55f));
            const bool seam = std::fabs(v - 0.4f) < 0.015f;
            return Shade({235, 232, 226}, (seam ? 0.55f : 0.8f) - 0.35f * std::fabs(u - 0.35f));
        });
}

// A level's battle-ground picture: a sky over rolling hills of the terrain's colour, with a road
// winding to the horizon and a few trees, so the level reads as a place.
Texture2D MissionScene(Rgb ground, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    constexpr Rgb kSky{110, 165, 225}, kRoad{205, 180, 130}, kTree{40, 100, 50}, kTrunk{100, 70, 40};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = x / fw, v = y / fh;
        const float far = 0.62f + 0.06f * std::sin(u * 9.0f), near = 0.4f + 0.08f * std::sin(u * 5.0f + 1.0f);
        if (v > far) {
            out = Shade(kSky, 1.35f - 0.45f * (v - far) / (1.0f - far));
            return true;
        }
        // Trees: a few dark crowns on trunks standing on the near hills.
        for (const float tx : {0.12f, 0.3f, 0.71f, 0.88f}) {
            const float base = 0.4f + 0.08f * std::sin(tx * 5.0f + 1.0f);
            const float cx = (u - tx) * fw / fh, cy = v - base - 0.2f;
            if (cx * cx + cy * cy < 0.012f) {
                out = Shade(kTree, 0.9f + 1.5f * (cy - cx));
                return true;
            }
            if (std::fabs(cx) < 0.015f && v > base && v <= base + 0.12f) {
                out = Shade(kTrunk, 1.0f);
                return true;
            }
        }
        // The road narrows towards the far hills.
        const float roadMid = 0.5f + 0.12f * std::sin(v * 7.0f), roadHalf = 0.12f * (1.0f - v / far) + 0.01f;
        if (std::fabs(u - roadMid) < roadHalf) {
            out = Shade(kRoad, 0.8f + 0.3f * (1.0f - v));
            return true;
        }
        out = Shade(ground, v > near ? 0.8f + 0.3f * (v - near) : 1.05f - 0.4f * (near - v));
        return true;
    });
}

// A monster's icon: the figure its model stands as, on a ground of its element in the rim every
// icon wears, so a titan met in a list is the one its battle and its hunt show.
Texture2D MonsterIcon(std::string_view name, int w, int h) {
    const auto look = SampleMonster(TrailingNumber(name).value_or(0));
    const int relation = look ? look->relation : 0;
    const Rgb c = FigureColour(name);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Texture2D icon = Draw(w, h, [&](float x, float y, Color32& out) {
        if (const auto rim = Rim(BoxReach(x, y, fw, fh), c, 0.9f, 0.8f)) out = *rim;
        else out = Shade(c, 0.35f + 0.3f * y / fh);
        return true;
    });
    StampCentred(icon, MonsterFigure(relation, look && look->boss, w * 3 / 4, h * 3 / 4));
    return icon;
}

// The mark before an offer's line: a bevelled plus, pale so its tint shows, in a dark outline.
Texture2D PlusMark(int w, int h) {
    return DrawCentred(w, h, [](float u, float v, Color32& out) {
        const float across = std::min(std::fabs(u), std::fabs(v)), along = std::max(std::fabs(u), std::fabs(v));
        if (along > 0.95f || across > 0.36f) return false;
        if (along > 0.75f || across > 0.2f) out = Shade({40, 32, 20}, 1.0f);
        else out = Shade({250, 248, 236}, u + v > 0 ? 1.0f : 0.78f);
        return true;
    });
}

// A battle potion: a round flask of its draught with a neck and a cork, a shine on the glass.
Texture2D Potion(Rgb draught, int w, int h) {
    return Outlined(w, h, 0.06f,
        [](float u, float v) {
            const float dx = u - 0.5f, dy = v - 0.36f;
            if (dx * dx + dy * dy < 0.3f * 0.3f) return 1;                               // the flask
            if (std::fabs(dx) < 0.1f && v >= 0.6f && v < 0.78f) return 2;                 // the neck
            if (std::fabs(dx) < 0.13f && v >= 0.78f && v < 0.9f) return 3;                // the cork
            return 0;
        },
        [&](int part, float u, float v) {
            if (part == 3) return Shade({150, 100, 60}, v > 0.84f ? 1.15f : 0.85f);
            const float gx = u - 0.4f, gy = v - 0.45f;
            if (gx * gx + gy * gy < 0.005f) return Shade({255, 255, 255}, 1.0f);
            // Glass above the draught's level, the draught below it, darker towards the bottom right.
            if (part == 2 || v > 0.44f) return Shade({200, 225, 235}, 0.9f + 0.2f * (0.5f - u));
            return Shade(draught, 0.75f + 0.5f * (v - 0.06f) + 0.3f * (0.5f - u));
        });
}

// A battle bomb: a dark iron ball with a lit shine, its fuse curling up to a spark.
Texture2D Bomb(int w, int h) {
    return Outlined(w, h, 0.06f,
        [](float u, float v) {
            const float dx = u - 0.45f, dy = v - 0.4f;
            if (dx * dx + dy * dy < 0.32f * 0.32f) return 1;                              // the ball
            if (u > 0.58f && u < 0.74f && v > 0.62f && v < 0.78f) return 2;              // the collar
            const float fx = u - 0.8f, fy = v - 0.78f, f = std::sqrt(fx * fx + fy * fy);
            if (f < 0.15f && f > 0.09f && fx < 0.02f && fy > -0.02f) return 3;             // the fuse
            const float sx = u - 0.83f, sy = v - 0.86f;
            if (std::fabs(sx) + std::fabs(sy) < 0.08f) return 4;                          // the spark
            return 0;
        },
        [](int part, float u, float v) {
            if (part == 4) return Shade({255, 200, 40}, std::fabs(u - 0.83f) + std::fabs(v - 0.86f) < 0.04f ? 1.6f : 1.0f);
            if (part == 3) return Shade({200, 170, 120}, 1.0f);
            if (part == 2) return Shade({120, 120, 135}, 1.0f);
            const float gx = u - 0.34f, gy = v - 0.52f;
            if (gx * gx + gy * gy < 0.006f) return Shade({230, 230, 240}, 1.0f);
            return Shade({70, 72, 90}, 1.0f + 0.5f * ((0.45f - u) + (v - 0.4f)));
        });
}

// A feather: a curved vane of its colour either side of a pale quill, from the lower left up.
Texture2D Feather(Rgb c, int w, int h) {
    return Outlined(w, h, 0.06f,
        [](float u, float v) {
            // Along the quill (t, 0 at the lower left, 1 at the tip) and across it (a).
            const float t = (u + v - 0.2f) / 1.5f, a = (v - u) * 0.7071f - 0.12f * std::sin(t * 3.14159f);
            if (t < 0 || t > 1) return 0;
            if (std::fabs(a) < 0.02f) return 2;
            const float width = t < 0.2f ? 0.0f : 0.26f * std::sin((t - 0.2f) / 0.8f * 3.14159f);
            return std::fabs(a) < width ? 1 : std::fabs(a) < 0.03f ? 2 : 0;
        },
        [&](int part, float u, float v) {
            if (part == 2) return Shade({245, 235, 210}, 1.0f);
            // Barbs: light and dark bands slanting off the quill.
            const bool barb = static_cast<int>((u * 0.7071f + v * 0.7071f + std::fabs(v - u)) * 22.0f) % 2 == 0;
            return Shade(c, (v > u ? 1.2f : 0.85f) + (barb ? 0.12f : -0.05f));
        });
}

// A white bird of the home's sky seen from below, wings raised in a shallow "M" either side of its
// body and head, so that against the sky or a panel it reads as a bird and not as a block.
Texture2D SkyBird(int w, int h) {
    return Outlined(w, h, 0.07f,
        [](float u, float v) {
            const float bx = (u - 0.5f) / 0.1f, by = (v - 0.38f) / 0.26f;
            if (bx * bx + by * by < 1) return 1;
            const float hx = (u - 0.5f) / 0.08f, hy = (v - 0.66f) / 0.16f;
            if (hx * hx + hy * hy < 1) return 2;
            // Each wing a crescent from the shoulder up and out to its tip.
            const float t = std::fabs(u - 0.5f) / 0.46f;
            if (t > 1) return 0;
            const float rise = 0.42f + 0.46f * std::sqrt(t), thick = 0.22f * (1.0f - t) + 0.06f;
            return v > rise - thick && v < rise + 0.04f ? 1 : 0;
        },
        [](int part, float, float v) { return part == 2 ? Shade({250, 250, 246}, 1.0f) : Shade({236, 236, 230}, 0.9f + 0.15f * v); });
}

// A class's crest, the item that ascends heroes of that class: a shield of its colour bearing its
// emblem, a blade for the warrior (0), a star for the mage (1), a cross for the support (2).
Texture2D Crest(int kind, int w, int h) {
    const Rgb colours[] = {{200, 60, 50}, {70, 100, 210}, {50, 160, 90}};
    const Rgb field = colours[kind % 3];
    return Outlined(w, h, 0.05f,
        [kind](float u, float v) {
            const float dx = std::fabs(u - 0.5f);
            // The shield: straight sides down to a curve meeting in a point at the bottom.
            const float half = v > 0.45f ? 0.4f : 0.4f * std::sqrt(std::max(v - 0.06f, 0.0f) / 0.39f);
            if (dx >= half || v > 0.92f || v < 0.06f) return 0;
            const bool blade = (dx < 0.06f && v > 0.2f && v < 0.82f) || (dx < 0.2f && std::fabs(v - 0.66f) < 0.04f);
            const bool star = InStar(u, v, 0.5f, 0.52f, 0.26f);
            const bool cross = (dx < 0.07f && v > 0.26f && v < 0.8f) || (dx < 0.22f && std::fabs(v - 0.56f) < 0.07f);
            return (kind == 0 ? blade : kind == 1 ? star : cross) ? 2 : 1;
        },
        [&](int part, float u, float v) {
            if (part == 2) return Shade({245, 225, 150}, 0.9f + 0.2f * v);
            return Shade(field, 0.8f + 0.35f * v + (u < 0.5f ? 0.1f : 0.0f));
        });
}

// A chest of loot: a wooden box under a rounded lid, bound in gold bands with a lock at the seam.
Texture2D Chest(int w, int h) {
    const Rgb wood{150, 90, 45}, gold{235, 185, 55};
    return Outlined(w, h, 0.05f,
        [](float u, float v) {
            const float dx = std::fabs(u - 0.5f);
            const bool lock = dx < 0.08f && v > 0.42f && v < 0.6f;
            if (lock) return 3;
            if (dx < 0.42f && v > 0.1f && v <= 0.5f) return std::fabs(dx - 0.25f) < 0.05f ? 3 : 1;  // the box
            const float lx = dx / 0.42f, ly = (v - 0.5f) / 0.36f;
            if (v > 0.5f && lx * lx + ly * ly < 1) return std::fabs(dx - 0.25f) < 0.05f ? 3 : 2;     // the lid
            return 0;
        },
        [&](int part, float u, float v) {
            if (part == 3) return Shade(gold, 0.9f + 0.3f * v);
            const bool plank = part == 1 && std::fabs(v - 0.3f) < 0.012f;
            return Shade(wood, plank ? 0.6f : (part == 2 ? 1.15f : 0.9f) + 0.2f * v - (u > 0.5f ? 0.1f : 0.0f));
        });
}

// The watchtower's takings waiting to be fetched: a tied sack of grain with an iron ingot against
// its foot, the two resources its raids bring home.
Texture2D LootHeap(int w, int h) {
    // Dark enough to read on the balloon's white face.
    const Rgb sack{140, 92, 48}, iron{96, 106, 124}, grain{236, 196, 80};
    return Outlined(w, h, 0.05f,
        [](float u, float v) {
            // The ingot: a trapezoid across the lower right.
            if (v > 0.08f && v < 0.3f && u > 0.42f + 0.1f * (v - 0.08f) / 0.22f && u < 0.92f - 0.1f * (v - 0.08f) / 0.22f) return 3;
            const float bx = (u - 0.44f) / 0.34f, by = (v - 0.4f) / 0.32f;
            if (bx * bx + by * by < 1) return 1;  // the sack's belly
            if (std::fabs(u - 0.44f) < 0.08f && v >= 0.66f && v < 0.78f) return 2;  // its tied neck
            const float tx = (u - 0.44f) / 0.16f, ty = (v - 0.84f) / 0.09f;
            if (tx * tx + ty * ty < 1) return 4;  // grain spilling from the top
            return 0;
        },
        [&](int part, float u, float v) {
            if (part == 3) return Shade(iron, 0.85f + 0.5f * v);
            if (part == 4) return Shade(grain, 0.95f + 0.2f * u);
            return Shade(sack, (part == 2 ? 0.7f : 0.85f) + 0.3f * v - (u > 0.55f ? 0.1f : 0.0f));
        });
}

// The maze's altar: a stepped stone plinth with a slab on top and a crystal glowing over it, the
// buff it grants; a word would not fit a tile this small.
Texture2D Altar(Rgb crystal, int w, int h) {
    const Rgb stone{150, 140, 128};
    return Outlined(w, h, 0.05f,
        [](float u, float v) {
            const float dx = std::fabs(u - 0.5f);
            if (v > 0.06f && v <= 0.18f && dx < 0.42f) return 1;   // the lower step
            if (v > 0.18f && v <= 0.4f && dx < 0.3f) return 1;     // the plinth
            if (v > 0.4f && v <= 0.5f && dx < 0.38f) return 1;     // the slab
            if (v > 0.52f && v < 0.94f && dx < 0.2f * (1.0f - std::fabs(v - 0.73f) / 0.21f)) return 2;  // the crystal
            return 0;
        },
        [&](int part, float u, float v) {
            if (part == 2) return Shade(crystal, u < 0.5f ? 1.5f : 1.05f);
            const bool joint = std::fabs(v - 0.29f) < 0.012f || std::fabs(u - 0.5f) < 0.01f;
            return Shade(stone, joint ? 0.7f : 0.85f + 0.4f * v);
        });
}

// An offer the player can no longer take: a rimmed grey disc struck through with a red bar.
Texture2D SoldOut(int w, int h) {
    return DrawDisc(w, h, 0.46f, [&](float dx, float dy, float d, float r, Color32& out) {
        if (d > r) return false;
        const bool bar = std::fabs(dx + dy) / std::sqrt(2.0f) < r * 0.14f && d < r * 0.8f;
        if (bar) out = Shade({210, 60, 50}, 1.0f);
        else if (const auto rim = Rim(d / r, {210, 60, 50})) out = *rim;
        else out = Shade({120, 120, 128}, 1.0f);
        return true;
    });
}

// A padlock: a gold body with a keyhole under a steel shackle, closed or lifted open on one leg.
// The body wears the light edge and dark ring, so it reads on the gold face of the locked button
// as on the dark one of the open lock.
Texture2D Padlock(bool open, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh);
    const Rgb gold{224, 176, 32}, steel{176, 182, 196};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = (x - fw / 2) / s, v = (y - fh / 2) / s;
        const float reach = std::max(std::fabs(u) / 0.34f, std::fabs(v + 0.2f) / 0.24f);
        if (reach <= 1) {
            const float kx = u, ky = v + 0.14f;
            const bool keyhole = kx * kx + ky * ky < 0.055f * 0.055f || (std::fabs(u) < 0.025f && v > -0.32f && v < -0.14f);
            if (const auto rim = Rim(reach, gold, 0.9f, 0.78f)) out = *rim;
            else out = keyhole ? Shade(gold, 0.18f) : Shade(gold, 0.85f + 0.5f * (v + 0.44f));
            return true;
        }
        const float cy = open ? 0.17f : 0.05f, d = std::sqrt(u * u + (v - cy) * (v - cy));
        const float legLow = open ? cy - 0.05f : 0.04f;
        const bool arch = v >= cy && std::fabs(d - 0.2f) < 0.06f;
        const bool rightLeg = v < cy && v >= 0.04f && std::fabs(u - 0.2f) < 0.06f;
        const bool leftLeg = v < cy && v >= legLow && std::fabs(u + 0.2f) < 0.06f;
        if (!arch && !rightLeg && !leftLeg) return false;
        const float across = arch ? std::fabs(d - 0.2f) : std::fabs(std::fabs(u) - 0.2f);
        out = across > 0.04f ? Shade(steel, 0.25f) : Shade(steel, across < 0.015f ? 1.3f : 1.0f);
        return true;
    });
}

// The mark that takes a card out of its slot: a rimmed red disc with a broad white bar across it.
Texture2D RemoveMark(int w, int h) {
    const Rgb red{214, 58, 50};
    return DrawDisc(w, h, 0.46f, [&](float dx, float dy, float d, float r, Color32& out) {
        if (d > r) return false;
        if (std::fabs(dy) < r * 0.16f && std::fabs(dx) < r * 0.55f) out = Shade({250, 250, 248}, 1.0f);
        else if (const auto rim = Rim(d / r, red, 0.88f, 0.76f)) out = *rim;
        else out = Shade(red, 0.9f + 0.25f * dy / r);
        return true;
    });
}

// A magnifying glass: a rimmed lens with a light glint and a plus in it, its brown handle down to
// the lower right.
Texture2D Magnifier(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh);
    const Rgb glass{150, 200, 235}, metal{176, 182, 196}, wood{150, 96, 40};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = (x - fw / 2) / s + 0.08f, v = (y - fh / 2) / s - 0.08f;
        const float d = std::sqrt(u * u + v * v);
        if (d < 0.3f) {
            const bool plus = (std::fabs(u) < 0.03f && std::fabs(v) < 0.14f) || (std::fabs(v) < 0.03f && std::fabs(u) < 0.14f);
            const float gx = u + 0.12f, gy = v - 0.12f;
            if (d > 0.23f) out = d > 0.28f ? Shade(metal, 0.25f) : Shade(metal, 1.0f + 0.3f * v);
            else if (plus) out = Shade(glass, 0.2f);
            else out = gx * gx + gy * gy < 0.05f * 0.05f ? Shade(glass, 1.8f) : Shade(glass, 1.0f + 0.4f * v);
            return true;
        }
        // Along the handle from the lens's rim and across it.
        const float a = (u - v) * 0.7071f, b = std::fabs(u + v) * 0.7071f;
        if (a < 0.3f || a > 0.56f || b > 0.07f) return false;
        out = b > 0.05f || a > 0.54f ? Shade(wood, 0.3f) : Shade(wood, b < 0.02f ? 1.3f : 1.0f);
        return true;
    });
}

// A short sword across a picture, point up and to the right: which part a point (in picture sizes
// from the centre) lies on, 0 for none, 1 the blade, 2 the guard, 3 the hilt, 4 the pommel; `across`
// is how far across the blade from its middle the point lies.
int SwordPart(float dx, float dy, float& across) {
    const float a = (dx + dy) * 0.7071f, b = std::fabs(dy - dx) * 0.7071f;
    across = b;
    if (a >= -0.2f && a <= 0.62f && b < 0.075f * std::min(1.0f, (0.62f - a) / 0.14f)) return 1;
    if (a >= -0.27f && a < -0.2f && b < 0.2f) return 2;
    if (a >= -0.5f && a < -0.27f && b < 0.045f) return 3;
    const float pa = a + 0.55f;
    return pa * pa + b * b < 0.065f * 0.065f ? 4 : 0;
}

Color32 SwordColour(int part, float across) {
    const Rgb steel{150, 160, 178}, hilt{150, 96, 40}, guard{224, 176, 32};
    switch (part) {
        case 1: return Shade(steel, across < 0.02f ? 1.3f : across > 0.055f ? 0.7f : 1.0f);
        case 2: return Shade(guard, 1.0f);
        case 3: return Shade(hilt, 1.0f);
        default: return Shade(guard, 0.85f);
    }
}

// The attack mark beside an enemy's count-down: a short sword across the picture, its blade steel
// grey (never white, so the tint the view gives it shows).
Texture2D Sword(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        float across = 0;
        const int part = SwordPart((x - fw / 2) / s, (y - fh / 2) / s, across);
        if (part) out = SwordColour(part, across);
        return part != 0;
    });
}

// The maze's sword stands on the floor tiles and spins about its upright: it wears the icons' dark
// ring and light edge, so its thin blade keeps its outline on the green floor while it turns.
Texture2D RingedSword(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh);
    const auto at = [&](float u, float v, float& across) { return SwordPart((u - 0.5f) * fw / s, (v - 0.5f) * fh / s, across); };
    return Outlined(
        w, h, 0.035f,
        [&](float u, float v) {
            float across = 0;
            return at(u, v, across);
        },
        [&](int part, float u, float v) {
            float across = 0;
            at(u, v, across);
            return SwordColour(part, across);
        });
}

// A piece of equipment as what it is worn as, its trim in its tier's colour (2 blue, 3 purple,
// higher gold): a sword, a mail shirt, gloves, boots, a helm, an amulet. Each is its metal or
// leather lit from above, so two pieces of one tier are told apart by their shape.
std::optional<Texture2D> EquipPiece(std::string_view name, int w, int h) {
    const int tier = TrailingNumber(name).value_or(2);
    const Rgb trim = tier <= 2 ? Rgb{70, 140, 230} : tier == 3 ? Rgb{160, 80, 210} : Rgb{230, 180, 50};
    const Rgb steel{160, 168, 186}, leather{150, 96, 52};
    // Whether a point (u across, v up, both 0 to 1) lies on the piece, and in which part.
    enum class Part { None, Body, Trim, Chain };
    std::function<Part(float, float)> shape;
    Rgb body = steel;
    const auto inBox = [](float u, float v, float x0, float y0, float x1, float y1) { return u >= x0 && u <= x1 && v >= y0 && v <= y1; };
    if (Has(name, "sword")) {
        // Point up and to the right: along the blade a, across it b.
        shape = [&](float u, float v) {
            const float a = (u + v - 1.0f) * 0.7071f, b = std::fabs(v - u) * 0.7071f;
            if (a >= -0.19f && a <= 0.6f && b < 0.12f * std::min(1.0f, (0.6f - a) / 0.14f)) return Part::Body;
            if ((a >= -0.31f && a < -0.19f && b < 0.22f) || (a >= -0.52f && a < -0.31f && b < 0.09f)) return Part::Trim;
            return Part::None;
        };
    } else if (Has(name, "mail")) {
        shape = [&](float u, float v) {
            const float half = v > 0.62f ? 0.42f : 0.28f;  // shoulders over a narrower waist
            if (v < 0.1f || v > 0.88f || std::fabs(u - 0.5f) > half) return Part::None;
            if (v > 0.74f && std::fabs(u - 0.5f) < 0.1f) return Part::None;  // the neck
            return v < 0.2f || std::fabs(u - 0.5f) < 0.03f ? Part::Trim : Part::Body;
        };
    } else if (Has(name, "gloves")) {
        body = leather;
        shape = [&](float u, float v) {
            const float tu = u - 0.26f, tv = v - 0.5f;
            if (inBox(u, v, 0.36f, 0.12f, 0.8f, 0.82f) || tu * tu + tv * tv < 0.12f * 0.12f)
                return v < 0.26f ? Part::Trim : Part::Body;
            return Part::None;
        };
    } else if (Has(name, "boots")) {
        body = leather;
        shape = [&](float u, float v) {
            if (inBox(u, v, 0.3f, 0.1f, 0.62f, 0.88f) || inBox(u, v, 0.3f, 0.1f, 0.86f, 0.3f))
                return v > 0.76f ? Part::Trim : Part::Body;
            return Part::None;
        };
    } else if (Has(name, "helm")) {
        shape = [&](float u, float v) {
            const float du = u - 0.5f, dv = v - 0.42f;
            const bool dome = dv >= 0 && du * du + dv * dv < 0.38f * 0.38f;
            const bool cheeks = inBox(u, v, 0.14f, 0.14f, 0.86f, 0.42f) && !inBox(u, v, 0.34f, 0.1f, 0.66f, 0.36f);
            if (!dome && !cheeks) return Part::None;
            if (inBox(u, v, 0.22f, 0.38f, 0.78f, 0.46f)) return Part::Trim;  // the brow band
            return Part::Body;
        };
    } else if (Has(name, "amulet")) {
        body = {225, 185, 70};
        shape = [&](float u, float v) {
            const float du = u - 0.5f, gem = (v - 0.34f) * (v - 0.34f) + du * du, chain = std::sqrt(du * du + (v - 0.62f) * (v - 0.62f));
            if (gem < 0.16f * 0.16f) return Part::Trim;
            if (gem < 0.22f * 0.22f) return Part::Body;
            if (v > 0.5f && std::fabs(chain - 0.3f) < 0.05f) return Part::Chain;
            return Part::None;
        };
    } else {
        return std::nullopt;
    }
    // The light edge and the dark ring inside it, as every icon wears them, each broad enough to
    // cover a third of the piece: on the bag's dark cells the edge reads, on a light frame the ring.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), edge = 0.05f, ring = 0.1f;
    const auto near = [&](float u, float v, float d) {
        constexpr float kDiagonal = 0.7071f;
        const float e = d * kDiagonal;
        return shape(u - d, v) == Part::None || shape(u + d, v) == Part::None || shape(u, v - d) == Part::None ||
               shape(u, v + d) == Part::None || shape(u - e, v - e) == Part::None || shape(u + e, v + e) == Part::None ||
               shape(u - e, v + e) == Part::None || shape(u + e, v - e) == Part::None;
    };
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = x / fw, v = y / fh;
        const Part part = shape(u, v);
        if (part == Part::None) return false;
        const Rgb c = part == Part::Trim ? trim : body;
        // A chain is too thin for both rings at their width: a light line either side of a dark one.
        if (part == Part::Chain) out = near(u, v, 0.4f * edge) ? Shade({245, 245, 240}, 1.0f) : Shade(body, 0.18f);
        else if (near(u, v, edge)) out = Shade({245, 245, 240}, 1.0f);
        else if (near(u, v, ring)) out = Shade(c, 0.18f);
        else out = Shade(c, 0.85f + 0.4f * v);
        return true;
    });
}

// A count-down's clock: a cream face with twelve ticks and two dark hands in a light edge and a
// dark ring, so it reads on the dark panels and the light plates alike.
Texture2D Clock(int w, int h) {
    const Rgb face{246, 238, 214}, ink{40, 36, 44};
    return DrawDisc(w, h, 0.47f, [&](float dx, float dy, float d, float r, Color32& out) {
        if (d > r) return false;
        if (const auto rim = Rim(d / r, {200, 130, 40}, 0.9f, 0.76f)) {
            out = *rim;
            return true;
        }
        const float nearTick = OffHour(dx, dy) * d;
        const bool tick = d > r * 0.6f && d < r * 0.72f && nearTick < r * 0.045f;
        // The minute hand points up, the hour hand to the right: ten to three, a clock at a glance.
        const bool minute = std::fabs(dx) < r * 0.06f && dy > -r * 0.08f && dy < r * 0.62f;
        const bool hour = std::fabs(dy) < r * 0.07f && dx > -r * 0.08f && dx < r * 0.45f;
        if (tick || minute || hour || d < r * 0.1f) out = Shade(ink, 1.0f);
        else out = Shade(face, 1.05f - 0.15f * d / r);
        return true;
    });
}

// The lucky wheel: eight segments in turn of warm and cool colours round a gold hub, in a light
// edge and a dark ring, with the red pointer standing over the top segment.
Texture2D Wheel(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), r = std::min(fw, fh) * 0.44f;
    const float cx = fw / 2, cy = fh / 2 - std::min(fw, fh) * 0.03f;
    constexpr Rgb kSegments[] = {{224, 64, 48}, {250, 232, 150}, {48, 112, 224}, {250, 232, 150}};
    const Rgb hub{235, 185, 55}, pointer{217, 31, 31};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
        // The pointer: a downward wedge above the rim, dark-edged so it reads on the light edge.
        const float tip = cy + r * 0.78f, top = cy + r * 1.12f, along = (y - tip) / (top - tip);
        if (along >= 0 && along <= 1 && std::fabs(dx) < r * 0.2f * along) {
            out = Shade(pointer, std::fabs(dx) > r * 0.2f * along - r * 0.05f || along > 0.92f ? 0.3f : 1.1f);
            return true;
        }
        if (d > r) return false;
        if (const auto rim = Rim(d / r, {120, 72, 36}, 0.9f, 0.8f)) {
            out = *rim;
            return true;
        }
        if (d < r * 0.2f) {
            out = d > r * 0.15f ? Shade({40, 36, 44}, 1.0f) : Shade(hub, 1.15f - d / r);
            return true;
        }
        const float step = 3.14159265f / 4, angle = std::atan2(dy, dx) + 3.14159265f;
        const float offset = std::fmod(angle, step), nearSpoke = std::min(offset, step - offset) * d;
        if (nearSpoke < r * 0.025f) {
            out = Shade({40, 36, 44}, 1.0f);
            return true;
        }
        const int segment = static_cast<int>(angle / step) % 4;
        out = Shade(kSegments[segment], 1.05f - 0.2f * d / r);
        return true;
    });
}

// The sign that something is on its way: an hourglass, two glass bulbs between dark wooden caps,
// the sand run half through to the lower bulb.
Texture2D Hourglass(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rgb wood{120, 72, 36}, glass{200, 228, 240}, sand{240, 184, 60};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = (x - fw / 2) / (fw / 2), v = (y - fh / 2) / (fh / 2);  // -1..1, v up
        const float av = std::fabs(v);
        if (av > 0.78f && av <= 0.94f && std::fabs(u) < 0.72f) {
            out = Shade(wood, av > 0.9f || std::fabs(u) > 0.66f ? 0.55f : 1.0f + 0.3f * (0.94f - av));
            return true;
        }
        // The glass narrows from the caps to a neck in the middle.
        const float half = 0.09f + 0.5f * av / 0.78f;
        if (av > 0.78f || std::fabs(u) > half) return false;
        if (std::fabs(u) > half - 0.08f) out = Shade({40, 48, 60}, 1.0f);
        else if (v < 0 && av > 0.3f) out = Shade(sand, 1.0f - 0.2f * (av - 0.3f));     // the heap below
        else if (v > 0 && av < 0.45f && av > 0.12f) out = Shade(sand, 1.1f);          // what is left above
        else if (std::fabs(u) < 0.04f && av <= 0.3f) out = Shade(sand, 0.9f);          // the running thread
        else out = Shade(glass, u < -0.1f ? 1.25f : 1.0f);
        return true;
    });
}

// A calendar's ornament: a wrapped present in its colour, a light ribbon across it both ways and a
// bow on the lid, in a dark outline.
Texture2D Present(Rgb c, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rgb ribbon{250, 232, 150}, ink{30, 24, 30};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = x / fw, v = y / fh;  // v up
        const bool box = u > 0.14f && u < 0.86f && v > 0.06f && v < 0.56f;
        const bool lid = u > 0.08f && u < 0.92f && v >= 0.56f && v < 0.72f;
        // The bow: two loops leaning out from the knot above the lid.
        const float lx = (std::fabs(u - 0.5f) - 0.15f) / 0.14f, ly = (v - 0.82f) / 0.1f;
        const bool loop = lx * lx + ly * ly < 1.0f;
        const bool knot = std::fabs(u - 0.5f) < 0.06f && v >= 0.72f && v < 0.86f;
        if (!box && !lid && !loop && !knot) return false;
        const bool outline = (box && (u < 0.18f || u > 0.82f || v < 0.1f)) || (lid && (u < 0.12f || u > 0.88f || v > 0.68f || v < 0.59f)) ||
                             (loop && lx * lx + ly * ly > 0.55f);
        if (outline) out = Shade(ink, 1.0f);
        else if (loop || knot || std::fabs(u - 0.5f) < 0.07f || (box && std::fabs(v - 0.33f) < 0.05f)) out = Shade(ribbon, 1.0f);
        else out = Shade(c, lid ? 1.15f : 0.95f + 0.2f * v);
        return true;
    });
}

// The back of a fortune card: a deep violet field crossed by a fine gold lattice in a gold border
// with a dark line inside it, the same for every card so that none gives its reward away.
Texture2D CardBack(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh);
    const Rgb field{70, 34, 96}, gold{224, 180, 80};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float round = RoundedBox(x, y, fw, fh, 1, s * 0.07f);
        if (round > 0) return false;
        const float inset = -round;
        if (inset < s * 0.025f) out = Shade(gold, 0.6f);
        else if (inset < s * 0.06f) out = Shade(gold, 1.1f);
        else if (inset < s * 0.075f) out = Shade({30, 14, 40}, 1.0f);
        else {
            const float cell = s * 0.16f;
            const float a = std::fmod(x + y, cell), b = std::fmod(x - y + 4 * fh, cell);
            const bool line = a < s * 0.012f || b < s * 0.012f;
            out = line ? Shade(gold, 0.55f) : Shade(field, 1.0f + 0.15f * y / fh);
        }
        return true;
    });
}

// The seal on a card's back: a gold sun, a disc with a ring and twelve rays, in a dark outline.
Texture2D SunEmblem(int w, int h) {
    const Rgb gold{236, 190, 70};
    return DrawDisc(w, h, 0.48f, [&](float dx, float dy, float d, float r, Color32& out) {
        const float reach = r * (0.62f + 0.38f * std::max(0.0f, 1.0f - OffHour(dx, dy) / (kHour * 0.35f)));
        if (d > reach) return false;
        if (d > reach - r * 0.07f) out = Shade({40, 20, 10}, 1.0f);
        else if (d < r * 0.5f && d > r * 0.42f) out = Shade(gold, 0.5f);
        else out = Shade(gold, d < r * 0.42f ? 1.2f - 0.3f * d / r : 0.95f);
        return true;
    });
}

// A resource the player gathers and spends, drawn as the thing itself so that it reads without a
// letter, and food tells apart from recruits: food a joint of meat on its bone, recruits a figure
// in a tunic, iron an ingot lit on its top. A dark outline and a light edge round the shape set it
// off plates and grounds of any tone, as the rims of the other icons do. Experience is a
// four-pointed star of light.
enum class Resource { Food, Recruit, Iron, Exp };

std::optional<Resource> ResourceOf(std::string_view name) {
    if (Has(name, "food")) return Resource::Food;
    if (Has(name, "human") || Has(name, "farmer")) return Resource::Recruit;
    if (Has(name, "iron")) return Resource::Iron;
    if (Has(name, "_exp")) return Resource::Exp;
    return std::nullopt;
}

Texture2D ResourcePicture(Resource kind, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh);
    // The colour of the shape at (u, v) (picture sizes from the centre, v up) grown by `grow`, if it
    // lies inside; the outline is the shape grown a little, the light edge grown a little more.
    const auto inside = [kind](float u, float v, float grow) -> std::optional<Color32> {
        const auto disc = [grow](float x, float y, float r) { return x * x + y * y < (r + grow) * (r + grow); };
        switch (kind) {
            case Resource::Food: {
                // The bone runs to the lower right, out of the meat's narrow end.
                const float a = (u - v) * 0.7071f, b = (u + v) * 0.7071f;  // along the bone, across it
                const float ma = a + 0.1f, mb = b - 0.04f;
                const float meat = ma * ma / ((0.3f + grow) * (0.3f + grow)) + mb * mb / ((0.22f + grow) * (0.22f + grow));
                if (meat < 1) {
                    const bool shine = (ma + 0.1f) * (ma + 0.1f) + (mb - 0.08f) * (mb - 0.08f) < 0.07f * 0.07f;
                    return Shade({178, 76, 44}, shine ? 1.6f : 0.85f + 0.35f * (mb + 0.22f) / 0.44f);
                }
                const bool shaft = a > 0.12f && a < 0.36f && std::fabs(b) < 0.045f + grow;
                const bool knobs = disc(a - 0.38f, b - 0.06f, 0.06f) || disc(a - 0.38f, b + 0.06f, 0.06f);
                if (shaft || knobs) return Shade({242, 232, 212}, 1.0f);
                return std::nullopt;
            }
            case Resource::Recruit: {
                if (disc(u, v - 0.17f, 0.13f)) return Shade({236, 200, 160}, 1.0f);
                // Shoulders and body: the top half of an ellipse standing on the picture's lower edge.
                const float bu = u / (0.31f + grow), bv = (v + 0.36f) / (0.34f + grow);
                if (bu * bu + bv * bv < 1 && v > -0.38f - grow) {
                    const bool belt = std::fabs(v + 0.24f) < 0.025f;
                    return belt ? Shade({110, 70, 30}, 1.0f) : Shade({52, 110, 206}, 0.9f + 0.4f * (v + 0.38f) / 0.36f);
                }
                return std::nullopt;
            }
            case Resource::Iron: {
                // A front face, wider at its foot, under a lit top face that narrows away from the eye.
                if (v > -0.2f - grow && v < 0.04f && std::fabs(u) < 0.38f - (v + 0.2f) * 0.25f + grow)
                    return Shade({132, 142, 160}, 0.9f + 0.3f * (v + 0.2f) / 0.24f);
                if (v >= 0.04f && v < 0.16f + grow && std::fabs(u) < 0.32f - (v - 0.04f) * 0.8f + grow)
                    return Shade({150, 160, 178}, 1.45f);
                return std::nullopt;
            }
            case Resource::Exp: {
                // Four points on the axes: the curve |u|^0.5 + |v|^0.5 = r^0.5, lit towards its heart.
                const float r = 0.4f + grow;
                const float reach = std::sqrt(std::fabs(u)) + std::sqrt(std::fabs(v));
                if (reach >= std::sqrt(r)) return std::nullopt;
                return Shade({80, 190, 90}, 1.0f + 0.6f * (1.0f - reach / std::sqrt(r)));
            }
        }
        return std::nullopt;
    };
    // The shapes are drawn a little smaller than the picture, so that both rims fit inside it; each
    // rim is wide enough to read on its own where the icon is drawn small.
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = (x - fw / 2) / s * 1.3f, v = (y - fh / 2) / s * 1.3f;
        if (const auto c = inside(u, v, 0)) out = *c;
        else if (inside(u, v, 0.1f)) out = Shade({40, 34, 30}, 1.0f);
        else if (inside(u, v, 0.17f)) out = Shade({245, 245, 240}, 1.0f);
        else return false;
        return true;
    });
}

// A ring on the ground, near white so that the colour the image is given shows through.
Texture2D Ring(int w, int h, Rgb c = {235, 235, 235}) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float dx = (x - fw / 2) / (fw / 2), dy = (y - fh / 2) / (fh / 2), d = std::sqrt(dx * dx + dy * dy);
        if (d > 0.98f || d < 0.7f) return false;
        out = Shade(c, d > 0.9f ? 0.8f : 1.0f);
        return true;
    });
}

// A light behind or over a picture: near white at its centre, fading to clear at its rim, so that
// the colour and the fade its image is given show as a soft light and not as a square.
Texture2D Glow(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float dx = (x - fw / 2) / (fw / 2), dy = (y - fh / 2) / (fh / 2), d = std::sqrt(dx * dx + dy * dy);
        if (d >= 1.0f) return false;
        out = Shade({250, 250, 245}, 1.0f, static_cast<std::uint8_t>(255.0f * (1.0f - d) * (1.0f - d)));
        return true;
    });
}

// A pop-up's frame: a band along the edges, clear inside, light so that its tint shows.
Texture2D EdgeFrame(int w, int h, Rgb c) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float inset = std::min(std::min(x, fw - x), std::min(y, fh - y));
        if (inset > 6) return false;
        out = Shade(c, inset < 2 ? 0.7f : 1.0f);
        return true;
    });
}

// A war map member's card: a dark fill of its camp's colour inside a bright band, so the rows of
// the two sides, the player's own and an incomplete team tell apart at a glance.
Texture2D WarFrame(Rgb c, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float inset = std::min(std::min(x, fw - x), std::min(y, fh - y));
        out = Shade(c, inset > 7 ? 0.35f : 1.0f);
        return true;
    });
}

std::optional<Rgb> WarFrameColour(std::string_view name) {
    if (!Has(name, "war_frame_")) return std::nullopt;
    if (Has(name, "_005")) return Rgb{236, 196, 70};   // the player's own
    if (Has(name, "_006") || Has(name, "_015")) return Rgb{214, 74, 64};  // the enemy
    if (Has(name, "_007")) return Rgb{240, 140, 40};   // an incomplete team in preparation
    if (Has(name, "_008") || Has(name, "_014")) return Rgb{70, 120, 220};  // the own side
    if (Has(name, "_023")) return Rgb{80, 200, 90};    // online
    return Rgb{120, 120, 128};                         // offline, fallen
}

Rgb Terrain(std::string_view name) {
    if (Has(name, "desert") || Has(name, "pyramid")) return {206, 172, 110};
    if (Has(name, "arena")) return {150, 140, 128};
    return {86, 142, 62};
}

// A battle map's ground: its terrain's colour in bands, darker to the front, with tufts on a grid.
Texture2D Ground(Rgb c, int w, int h) {
    const float fh = static_cast<float>(h), cell = std::max(16.0f, fh / 12);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const int row = static_cast<int>(y / cell), col = static_cast<int>(x / cell);
        const float fx = x - (static_cast<float>(col) + 0.5f) * cell, fy = y - (static_cast<float>(row) + 0.5f) * cell;
        const bool tuft = (row + col) % 3 == 0 && fx * fx + fy * fy < cell * cell * 0.06f;
        out = Shade(c, (tuft ? 0.7f : row % 2 ? 0.95f : 1.05f) * (0.75f + 0.35f * y / fh));
        return true;
    });
}

// A battle map's sky: lighter towards the horizon at the bottom, with a few clouds.
Texture2D Sky(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rgb blue{74, 134, 210};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        bool cloud = false;
        for (int i = 0; i < 4; ++i) {
            const float cx = fw * (0.15f + 0.24f * static_cast<float>(i)), cy = fh * (0.35f + 0.15f * static_cast<float>(i % 2));
            const float dx = (x - cx) / (fw * 0.09f), dy = (y - cy) / (fh * 0.05f);
            cloud = cloud || dx * dx + dy * dy < 1;
        }
        out = cloud ? Shade({236, 242, 250}, 0.97f) : Shade(blue, 1.35f - 0.4f * y / fh);
        return true;
    });
}

// What a set falls back to for a name it lacks: a grey checker with a question mark, plain enough
// to stand out as missing art and never white.
Texture2D Missing(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), cell = std::min(fw, fh) / 4;
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const bool dark = (static_cast<int>(x / cell) + static_cast<int>(y / cell)) % 2 != 0;
        if (OnText("?", fw / 2, fh / 2, std::min(fw, fh) * 0.6f, x, y)) out = Color32{40, 40, 48, 255};
        else out = dark ? Color32{120, 120, 134, 255} : Color32{160, 160, 172, 255};
        return true;
    });
}

// A language's flag, one look wherever the language is offered or shown: a red cross on white, three
// bands of black, red and gold, a gold star on red. Each is a cloth of its own, not a tint of one
// striped tile, so the three read apart at a glance.
enum class Flag { English, German, Chinese };

std::optional<Flag> FlagOf(std::string_view name) {
    if (Has(name, "flag_en")) return Flag::English;
    if (Has(name, "flag_de") || Has(name, "flag_german")) return Flag::German;
    if (Has(name, "flag_cn") || Has(name, "flag_chinese")) return Flag::Chinese;
    return std::nullopt;
}

Texture2D LanguageFlag(Flag flag, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        if (RoundedBox(x, y, fw, fh, 1, std::min(fw, fh) * 0.06f) > 0) return false;
        const float u = x / fw, v = y / fh;
        // A dark hem keeps the white cloth apart from the light panels it is shown on.
        if (std::min(std::min(x, fw - x), std::min(y, fh - y)) < std::max(2.0f, std::min(fw, fh) * 0.05f)) {
            out = Shade({30, 30, 40}, 1.0f);
            return true;
        }
        switch (flag) {
            case Flag::English:
                out = std::fabs(u - 0.5f) < 0.09f || std::fabs(v - 0.5f) < 0.1f ? Shade({200, 16, 46}, 1.0f) : Shade({250, 250, 250}, 1.0f);
                break;
            case Flag::German:
                out = v > 2.0f / 3 ? Shade({20, 20, 20}, 1.0f) : v > 1.0f / 3 ? Shade({221, 0, 0}, 1.0f) : Shade({255, 206, 0}, 1.0f);
                break;
            case Flag::Chinese:
                out = InStar(u * fw / fh, v, 0.3f * fw / fh, 0.68f, 0.22f) ? Shade({255, 222, 0}, 1.0f) : Shade({222, 41, 16}, 1.0f);
                break;
        }
        return true;
    });
}

// A chat emoji: a round yellow face whose eyes and mouth say its mood, each mood apart from the
// others even at the size of a line of chat.
Texture2D EmojiFace(std::string_view mood, int w, int h) {
    const Rgb skin{250, 204, 60}, ink{60, 36, 20};
    const bool cry = mood == "cry", angry = mood == "angry", cool = mood == "cool", love = mood == "love";
    return RimmedDisc({200, 140, 20}, 0.92f, 0.84f, w, h, [&](float x, float y, float d) {
        const float ex = std::fabs(x) - 0.34f, ey = y - 0.22f;
        bool mark = false;
        Rgb colour = ink;
        if (cool) {
            // Dark glasses across the eyes, joined by a bridge.
            mark = (ex * ex / 0.05f + ey * ey / 0.02f < 1) || (std::fabs(y - 0.26f) < 0.04f && std::fabs(x) < 0.4f);
        } else if (love) {
            mark = InHeart(ex / 0.22f, (ey + 0.02f) / 0.22f);
            colour = {220, 30, 60};
        } else if (angry) {
            // Brows slanting down to the nose over narrowed eyes.
            const float brow = y - (0.42f - 0.35f * (0.6f - std::fabs(x)));
            mark = (std::fabs(brow) < 0.05f && std::fabs(x) > 0.12f && std::fabs(x) < 0.58f) || (ex * ex + ey * ey * 4 < 0.012f);
        } else {
            mark = ex * ex + ey * ey < 0.012f;
        }
        if (mark) return Shade(colour, 1.0f);
        // A tear under each eye for the crying face, blue against the yellow.
        if (cry && std::fabs(ex) < 0.06f && y < 0.1f && y > -0.25f + 3 * ex * ex) return Shade({70, 150, 230}, 1.0f);
        const float my = y + 0.32f;
        // The mouth: a smile's arc, a frown's for crying and anger, an open grin for the others.
        const float arc = cry || angry ? my + 0.25f - 1.1f * x * x - 0.25f : my - 1.1f * x * x;
        const bool mouth = std::fabs(x) < 0.42f && std::fabs(cry || angry ? -arc : arc) < 0.05f;
        if (mouth) return Shade(ink, 1.0f);
        return Shade(skin, 1.1f - 0.2f * d + 0.1f * y);
    });
}

// The shapes a symbol badge can carry, so that the nodes of a tree, the skills of a hero or the
// classes of troops read apart by a figure and not by a number taken from their names.
enum class Figure { Star, Heart, Bolt, Shield, Drop, Crown, Sword, Moon, Diamond, Cross, Eye, Up, Count, Tick, Ex };

bool InFigure(Figure figure, float x, float y) {
    static constexpr std::array<std::pair<float, float>, 6> kBolt{
        {{0.2f, 0.72f}, {-0.34f, -0.06f}, {-0.02f, -0.06f}, {-0.2f, -0.72f}, {0.36f, 0.1f}, {0.04f, 0.1f}}};
    const float d = std::sqrt(x * x + y * y);
    switch (figure) {
        case Figure::Star: return InStar(x, y, 0, 0.02f, 0.7f);
        case Figure::Heart: return InHeart(x / 0.55f, y / 0.55f + 0.15f);
        case Figure::Bolt: return InPolygon(kBolt, x, y);
        case Figure::Shield: return std::fabs(x) < 0.48f && y < 0.5f && y > -0.62f + 2.0f * x * x;
        case Figure::Drop: {
            const float dy = y + 0.18f;
            return x * x + dy * dy < 0.4f * 0.4f || (y > -0.18f && y < 0.66f && std::fabs(x) < 0.4f * (0.66f - y) / 0.84f);
        }
        case Figure::Crown: {
            // A band under three points, each tipped with a ball, the gaps between them cut down to
            // the band: with shallow notches the crown read as a shield when drawn small.
            if (std::fabs(x) < 0.56f && y > -0.44f && y < -0.14f) return true;
            for (const float tip : {-0.4f, 0.0f, 0.4f}) {
                const float bx = x - tip, by = y - 0.44f;
                if (bx * bx + by * by < 0.1f * 0.1f) return true;
                if (y >= -0.14f && y < 0.4f && std::fabs(bx) < 0.17f * (0.4f - y) / 0.54f) return true;
            }
            return false;
        }
        case Figure::Sword:
            return (std::fabs(x) < 0.09f && y > -0.3f && y < 0.68f) || (std::fabs(y + 0.3f) < 0.07f && std::fabs(x) < 0.32f) ||
                   (std::fabs(x) < 0.06f && y > -0.66f && y < -0.3f);
        case Figure::Moon: {
            const float dx = x - 0.24f, dy = y - 0.12f;
            return d < 0.6f && dx * dx + dy * dy > 0.46f * 0.46f;
        }
        case Figure::Diamond: return std::fabs(x) * 1.3f + std::fabs(y) < 0.66f;
        case Figure::Cross: return (std::fabs(x) < 0.16f && std::fabs(y) < 0.58f) || (std::fabs(y) < 0.16f && std::fabs(x) < 0.58f);
        case Figure::Eye: return (d < 0.22f) || (std::fabs(y) < 0.42f * std::sqrt(std::max(0.0f, 1 - x * x / 0.42f)) && d > 0.32f && std::fabs(x) < 0.64f);
        case Figure::Up:
            return (y > 0.05f && y < 0.66f && std::fabs(x) < 0.5f * (0.66f - y) / 0.61f) || (std::fabs(x) < 0.15f && y > -0.6f && y <= 0.05f);
        case Figure::Tick: {
            // A short stroke down to the left and a long one up to the right, meeting below the centre.
            const float along = x + 0.18f;
            return along < 0 ? std::fabs(y + 0.28f + along) < 0.13f && along > -0.36f
                             : std::fabs(y + 0.28f - along * 1.2f) < 0.14f && along < 0.72f;
        }
        case Figure::Ex: return (std::fabs(x - y) < 0.2f || std::fabs(x + y) < 0.2f) && d < 0.62f;
        case Figure::Count: break;
    }
    return false;
}

Figure NthFigure(int n) {
    const int count = static_cast<int>(Figure::Count);
    return static_cast<Figure>(((n % count) + count) % count);
}

// A figure light on a rimmed disc of `c`. A `broad` rim, for a symbol laid on a ground of its own
// colour kind (a banner's symbol on its shield), keeps the disc's outline apart from what it lies on.
Texture2D Symbol(Figure figure, Rgb c, int w, int h, bool broad = false) {
    const float face = broad ? 0.6f : 1.0f;
    return RimmedDisc(c, broad ? 0.8f : 0.9f, broad ? 0.55f : 0.8f, w, h, [&](float x, float y, float d) {
        return InFigure(figure, x / face, y / face) ? Shade({252, 248, 236}, 1.0f) : Shade(c, 1.1f - 0.35f * d);
    });
}

// A symbol on a rimmed tile whose dark ring runs along its whole foot, for an icon a label is
// printed across: the label stands on the dark ring whatever its width.
Texture2D LabelledSymbol(Figure figure, Rgb c, int w, int h) {
    Texture2D tile = Tile(c, "", w, h, false);
    StampCentred(tile, Symbol(figure, c, w / 2, h / 2));
    return tile;
}

// What a kind of its own, with no look elsewhere, shows: a symbol each, set apart within its set by
// its figure and its colour.
std::optional<Texture2D> SymbolPicture(std::string_view set, std::string_view name, int w, int h) {
    const auto n = TrailingNumber(name);
    if (set == "Talent" && name.substr(0, 12) == "talent_icon_" && name.size() >= 15) {
        // talent_icon_<tree>_<node>: a colour for the tree, a figure for the node within it.
        const int tree = name[12] - '0';
        return Symbol(NthFigure(n.value_or(0) - 1), kElement[(tree + 4) % 5], w, h);
    }
    if (set == "HeroSkillIcon" && n) return Symbol(NthFigure(*n), kPalette[(*n / 1000) % std::size(kPalette)], w, h);
    if (set == "HeroTypeIcon" && n && *n >= 1 && *n <= 5) {
        constexpr Figure kClasses[] = {Figure::Sword, Figure::Shield, Figure::Bolt, Figure::Heart, Figure::Star};
        return Symbol(kClasses[*n - 1], kElement[*n - 1], w, h);
    }
    // The banners' symbols (2xx) and the alliance skills.
    if (set == "Alliance" && Has(name, "flag_2") && n) return Symbol(NthFigure(*n), Picked(name), w, h, true);
    if (set == "Alliance" && Has(name, "skill_storm")) return Symbol(Figure::Bolt, kElement[2], w, h);
    if (set == "Alliance" && Has(name, "skill_shield")) return Symbol(Figure::Shield, kElement[4], w, h);
    if (set == "Activity" && Has(name, "tarot_suit_")) {
        if (Has(name, "gold")) return Symbol(Figure::Star, kElement[4], w, h);
        if (Has(name, "blue")) return Symbol(Figure::Drop, kElement[2], w, h);
        return Symbol(Figure::Moon, kElement[3], w, h);
    }
    if (set == "TrainIcon") {
        const std::pair<std::string_view, Figure> kTrain[] = {
            {"elite", Figure::Crown}, {"mage", Figure::Star}, {"support", Figure::Heart}, {"warrior", Figure::Sword}};
        for (const auto& [word, figure] : kTrain)
            if (Has(name, word)) return Symbol(figure, Picked(name), w, h);
    }
    // A quest's icon on the map carries its tier's word across its foot.
    if (set == "MissionIcon" && Has(name, "goblin")) return LabelledSymbol(Figure::Sword, {110, 150, 60}, w, h);
    if (set == "MissionIcon" && n) return Symbol(NthFigure(*n), kPalette[*n % std::size(kPalette)], w, h);
    if (set == "HeadPinIcon" && n) return Symbol(*n == 1 ? Figure::Star : Figure::Heart, *n == 1 ? kElement[4] : kElement[0], w, h);
    if (set == "Item") {
        if (Has(name, "speed_")) return Hourglass(w, h);
        if (Has(name, "maze_time")) return Clock(w, h);
        if (Has(name, "maze_revive")) return Symbol(Figure::Heart, {60, 170, 90}, w, h);
        if (Has(name, "maze_ticket")) return Symbol(Figure::Diamond, {200, 120, 40}, w, h);
        if (Has(name, "points")) return Symbol(Figure::Star, kElement[3], w, h);
        if (n) return Symbol(NthFigure(*n), Picked(name), w, h);
    }
    if (set == "Token" && Has(name, "speed_card")) return Hourglass(w, h);
    if (set == "Token" && Has(name, "giftbag")) return Present({210, 50, 50}, w, h);
    if (set == "Shop" && Has(name, "team_cost")) return Symbol(Figure::Shield, kElement[2], w, h);
    if (set == "MainUI" && Has(name, "face_btn_events")) return Symbol(Figure::Star, kElement[4], w, h);
    if (set == "MainUI" && Has(name, "face_btn_alliances")) return Shield(kElement[2], w, h);
    if (Has(name, "icon_forum") || (set == "MainUI" && Has(name, "chat_frame_"))) return ChatMark(Picked(name), w, h);
    if (Has(name, "training_collect")) return Symbol(Figure::Sword, kElement[0], w, h);
    if (Has(name, "month_race_icon")) return Trophy({235, 185, 55}, w, h);
    if (Has(name, "reward_title_deco")) return RankStar(w, h, {250, 200, 60});
    // A level's dot on the map, locked or open: the level's label lies across it and is its mark.
    if (set == "WorldMap" && Has(name, "ui_mission_")) return Tile(Picked(name), "", w, h, false, 0.36f, false);
    // A quest's button on the map is the deep face its tier's word and name are printed on.
    if (set == "WorldMap" && Has(name, "quest_btn")) return Plate({70, 60, 96}, w, h);
    if (set == "HeadBgIcon" && n) return Ring(w, h, *n == 1 ? Rgb{235, 185, 55} : Rgb{150, 90, 220});
    return std::nullopt;
}

// A target of rings round a bull's eye: accuracy, whatever row lists it.
Texture2D Target(int w, int h) {
    return RimmedDisc({200, 40, 40}, 0.9f, 0.8f, w, h, [](float, float, float d) {
        return static_cast<int>(d / 0.2f) % 2 == 0 ? Shade({220, 40, 40}, 1.0f) : Shade({250, 246, 236}, 1.0f);
    });
}

// A film's play mark: a light triangle pointing right on a dark red disc, what a button that plays
// a video carries.
Texture2D PlayMark(int w, int h) {
    return RimmedDisc({200, 40, 40}, 0.9f, 0.8f, w, h, [](float x, float y, float) {
        const bool play = x > -0.3f && x < 0.42f && std::fabs(y) < 0.42f * (0.42f - x) / 0.72f;
        return play ? Shade({250, 246, 236}, 1.0f) : Shade({190, 40, 40}, 1.0f);
    });
}

// ---- home base ---------------------------------------------------------------------------------

// A building's roof colour, by the kind its name carries. No word is painted on the wall: the
// scene's level plate and work bar stand there, the windows name the building in the player's
// language, and a painted word would give it a second name.
Rgb RoofOf(std::string_view name) {
    static const std::pair<std::string_view, Rgb> kRoofs[] = {
        {"stronghold", {178, 34, 34}}, {"food_storage", {205, 133, 63}}, {"iron_storage", {90, 100, 120}},
        {"training_camp", {160, 82, 45}}, {"watchtower", {70, 90, 160}}, {"college", {120, 60, 160}},
        {"house", {200, 90, 60}},  {"forge", {60, 60, 60}},  {"farm", {220, 180, 40}},
        {"mine", {110, 110, 110}}, {"magic", {60, 150, 170}}, {"service", {130, 80, 160}}};
    for (const auto& [word, roof] : kRoofs)
        if (Has(name, word)) return roof;
    return Picked(name);
}

// What a building's sign shows of its work, one figure a kind, named by the words of its pictures'
// names; each kind is named in the comment as the key table names it.
enum class Sign { None, Crown, Person, Sheaf, Ingot, Anvil, Sprout, Pick, Swords, Eye, Sparkle, Book, Speech };

Sign SignOf(std::string_view name) {
    static const std::pair<std::string_view, Sign> kSigns[] = {
        {"stronghold", Sign::Crown},      // Stronghold: the seat of the realm
        {"food_storage", Sign::Sheaf},    // Granary: the harvest kept
        {"iron_storage", Sign::Ingot},    // Iron Store: bars of iron
        {"training_camp", Sign::Swords},  // Training Camp
        {"watchtower", Sign::Eye},        // Watchtower: the lookout
        {"college", Sign::Book},          // College
        {"house", Sign::Person},          // House: its people
        {"forge", Sign::Anvil},           // Forge
        {"farm", Sign::Sprout},           // Farm: the crop that grows
        {"mine", Sign::Pick},             // Mine
        {"magic", Sign::Sparkle},         // Magic Tower
        {"service", Sign::Speech}};       // the help desk's answers
    for (const auto& [word, sign] : kSigns)
        if (Has(name, word)) return sign;
    return Sign::None;
}

// Whether (x, y), about the sign's centre in units of its radius, y up, lies on its figure.
bool OnSign(Sign sign, float x, float y) {
    const auto rotated = [x, y](float turn, float& rx, float& ry) {
        const float c = std::cos(turn), s = std::sin(turn);
        rx = c * x + s * y;
        ry = -s * x + c * y;
    };
    switch (sign) {
        case Sign::Crown: return InFigure(Figure::Crown, x, y);
        case Sign::Eye: return InFigure(Figure::Eye, x, y);
        case Sign::Sparkle: return InStar(x, y, 0, 0.0f, 0.62f);
        case Sign::Person: {
            const float hy = y - 0.34f, sy = y + 0.62f;
            return x * x + hy * hy < 0.24f * 0.24f || (y < -0.02f && x * x / 0.45f + sy * sy / 0.36f < 1);
        }
        case Sign::Sheaf: {
            // Stalks gathered at a band and splayed below it, three ears of grain fanning out above.
            if (std::fabs(y + 0.28f) < 0.07f && std::fabs(x) < 0.26f) return true;
            if (y > -0.78f && y < -0.28f && std::fabs(x) < 0.1f + 0.55f * (-0.28f - y)) return true;
            if (y >= -0.28f && y < 0.1f && std::fabs(x) < 0.08f + 0.3f * (y + 0.28f)) return true;
            for (const float lean : {-0.62f, 0.0f, 0.62f}) {
                float ex = 0, ey = 0;
                rotated(lean, ex, ey);
                ey -= 0.5f;
                // Grain by grain: thin gaps across the ear.
                if ((ex / 0.18f) * (ex / 0.18f) + (ey / 0.32f) * (ey / 0.32f) < 1) return std::fabs(std::fmod(ey + 1.0f, 0.2f) - 0.1f) > 0.03f;
            }
            return false;
        }
        case Sign::Ingot: return y > -0.32f && y < 0.22f && std::fabs(x) < 0.68f - (y + 0.32f) * 0.55f;
        case Sign::Anvil: {
            if (y > 0.08f && y < 0.36f && x > -0.42f && x < 0.62f) return true;                      // the face
            if (x <= -0.42f && x > -0.82f && y < 0.36f && y > 0.36f - 0.28f * (x + 0.82f) / 0.4f) return true;  // the horn
            if (std::fabs(x - 0.1f) < 0.2f && y > -0.3f && y <= 0.08f) return true;                  // the waist
            return std::fabs(x - 0.1f) < 0.46f && y > -0.56f && y <= -0.3f;                           // the foot
        }
        case Sign::Sprout: {
            if (std::fabs(x) < 0.06f && y > -0.6f && y < 0.2f) return true;
            if (std::fabs(y + 0.62f) < 0.07f && std::fabs(x) < 0.46f) return true;
            const float lx = x + 0.28f, ly = y - 0.22f, rx = x - 0.28f;
            const float a = (lx - ly) / 0.36f, b = (lx + ly) / 0.18f, c = (rx + ly) / 0.36f, d = (rx - ly) / 0.18f;
            return a * a + b * b < 1 || c * c + d * d < 1;
        }
        case Sign::Pick: {
            // Slanted, as a pick is held: upright, its curved head over the haft read as an umbrella.
            float px = 0, py = 0;
            rotated(-0.6f, px, py);
            const float hy = py + 0.3f, r = std::sqrt(px * px + hy * hy);
            if (r > 0.64f && r < 0.86f && py > 0.12f) return true;   // the curved head
            return std::fabs(px) < 0.09f && py > -0.76f && py < 0.6f; // the haft
        }
        case Sign::Swords:
            for (const float turn : {0.785f, -0.785f}) {
                float bx = 0, by = 0;
                rotated(turn, bx, by);
                if (std::fabs(bx) < 0.11f && by > -0.3f && by < 0.8f) return true;
                if (std::fabs(by + 0.34f) < 0.08f && std::fabs(bx) < 0.3f) return true;
                if (std::fabs(bx) < 0.07f && by > -0.68f && by <= -0.3f) return true;
            }
            return false;
        case Sign::Book: {
            // An open book: two pages rising from the spine, ruled, in a cover.
            const float lift = y - 0.14f * std::fabs(x);
            if (std::fabs(x) > 0.8f || std::fabs(lift) > 0.46f) return false;
            const bool page = std::fabs(x) > 0.07f && std::fabs(x) < 0.7f && std::fabs(lift) < 0.36f;
            if (!page) return true;
            return std::fabs(x) > 0.18f && std::fabs(x) < 0.6f && std::fabs(std::fmod(lift + 1.0f, 0.2f) - 0.1f) < 0.025f;
        }
        case Sign::Speech: {
            const float ey = (y - 0.12f) / 0.42f, ex = x / 0.64f;
            if (ex * ex + ey * ey < 1) return true;
            // The tail, narrowing down to the left.
            const float t = (-0.18f - y) / 0.42f;
            return t >= 0 && t <= 1 && x > -0.4f - 0.1f * t && x < -0.05f - 0.45f * t;
        }
        case Sign::None: break;
    }
    return false;
}

// A building: stone walls under a roof of its kind's colour, with its kind's sign on a round
// plaque hung in place of the right window, the one spot of the wall that the level's mark (left of
// it, reaching the middle of the wall on the small buildings), the bar a working building's timer
// lays across the lower wall and the farm's winnower (over the roof's right) all leave clear; the
// busy picture is the same house in scaffolding. The roof and the footing are dark: the
// pale walls alone melt into the mid-tone grass the home is laid on, and the level's mark or the
// farm's winnower hides part of the roof.
Texture2D BuildingPicture(std::string_view name, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const bool busy = Has(name, "upgrade");
    const Rgb roof = busy ? Rgb{230, 140, 30} : RoofOf(name);
    const Sign sign = busy ? Sign::None : SignOf(name);
    // No level on the picture: a picture serves a range of levels, and the scene's own mark shows the level.
    const Rgb wall{225, 214, 190};
    // The plaque: right of two thirds across and between two fifths and three fifths up.
    const float plaqueX = 0.765f * fw, plaqueY = 0.495f * fh, plaqueR = std::min(0.105f * fw, 0.104f * fh);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = x / fw, v = y / fh;
        const bool inWall = u > 0.12f && u < 0.88f && v > 0.06f && v < 0.55f;
        const bool inRoof = v >= 0.5f && v < 0.92f && std::fabs(u - 0.5f) < 0.46f * (0.92f - v) / 0.42f;
        if (!inWall && !inRoof) return false;
        const float px = (x - plaqueX) / plaqueR, py = (y - plaqueY) / plaqueR, pd = px * px + py * py;
        if (sign != Sign::None && pd < 1) {
            // A dark sign on a light plaque in a dark ring: it reads on the pale wall and apart from the roof.
            if (pd > 0.84f) out = Shade(roof, 0.35f);
            else out = OnSign(sign, px / 0.88f, py / 0.88f) ? Shade({40, 34, 30}, 1.0f) : Shade({250, 244, 226}, 1.0f);
            return true;
        }
        if (busy && inWall && static_cast<int>((x + y) / (fw * 0.08f)) % 2 == 0) out = Shade(roof, 1.0f);
        else if (inRoof) out = Shade(roof, 0.3f + 0.05f * (v - 0.5f) / 0.42f);
        else if (u > 0.44f && u < 0.56f && v < 0.24f) out = Shade({90, 60, 30}, 1.0f);  // the door
        else if ((std::fabs(u - 0.27f) < 0.06f || (sign == Sign::None && std::fabs(u - 0.73f) < 0.06f)) && v > 0.3f && v < 0.42f)
            out = Shade({250, 214, 110}, 1.0f);                                          // the windows
        else if (v < 0.2f) out = Shade({70, 64, 58}, 1.0f);                             // the stone footing
        else out = Shade(wall, std::fabs(u - 0.12f) < 0.02f || std::fabs(u - 0.88f) < 0.02f ? 0.7f : 1.0f);
        return true;
    });
}

// The building panels' picture, one for every kind of building: a house on a green mound, its walls
// pale between a dark roof and a stone footing, with two lit windows and a door, all in a dark
// outline. The upgrade panel's has a gold arrow up beside the roof and a dark ribbon along the
// bottom for the caption it carries.
Texture2D BuildingCard(bool upgrade, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Rgb wall{230, 220, 196}, roof{150, 44, 40}, grass{70, 150, 70}, ink{30, 26, 30}, gold{244, 196, 60};
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = x / fw, v = y / fh;  // v up
        if (upgrade && v > 0.03f && v < 0.24f && u > 0.03f && u < 0.97f) {
            out = Shade({22, 26, 40}, v < 0.05f || v > 0.22f || u < 0.05f || u > 0.95f ? 1.8f : 1.0f);
            return true;
        }
        // The arrow: a head over a shaft, beside the roof on the right.
        const float ax = u - 0.82f, ay = v - 0.74f;
        const float headHalf = 0.13f * (0.16f - ay) / 0.16f;
        const bool head = ay >= 0.0f && ay < 0.16f && std::fabs(ax) < headHalf;
        const bool shaft = ay > -0.14f && ay < 0.0f && std::fabs(ax) < 0.045f;
        const bool headRim = ay >= -0.02f && ay < 0.18f && std::fabs(ax) < headHalf + 0.025f;
        const bool shaftRim = ay > -0.16f && ay < 0.0f && std::fabs(ax) < 0.07f;
        if (upgrade && (head || shaft)) {
            out = Shade(gold, 1.1f - 0.6f * std::fabs(ax));
            return true;
        }
        if (upgrade && (headRim || shaftRim)) {
            out = Shade(ink, 1.0f);
            return true;
        }
        const float base = upgrade ? 0.26f : 0.06f;
        const float mx = (u - 0.5f) / 0.46f, my = (v - base) / 0.1f;
        const bool mound = v >= base && mx * mx + my * my < 1.0f;
        const bool walls = u > 0.2f && u < 0.8f && v >= base + 0.04f && v < base + 0.36f;
        const float roofTop = base + 0.66f, eave = base + 0.34f;
        const bool roofed = v >= eave && v < roofTop && std::fabs(u - 0.5f) < 0.38f * (roofTop - v) / (roofTop - eave);
        if (!mound && !walls && !roofed) return false;
        if (roofed) {
            const bool outline = v < eave + 0.025f || std::fabs(u - 0.5f) > 0.38f * (roofTop - v) / (roofTop - eave) - 0.03f;
            out = outline ? Shade(ink, 1.0f) : Shade(roof, std::fmod(v * 24.0f, 1.0f) < 0.2f ? 0.7f : 0.9f);
            return true;
        }
        if (walls) {
            const bool outline = u < 0.225f || u > 0.775f;
            const bool door = std::fabs(u - 0.5f) < 0.07f && v < base + 0.2f;
            const bool window = (std::fabs(u - 0.32f) < 0.06f || std::fabs(u - 0.68f) < 0.06f) && v > base + 0.16f && v < base + 0.28f;
            if (outline) out = Shade(ink, 1.0f);
            else if (door) out = Shade({100, 64, 32}, 1.0f);
            else if (window) out = Shade({250, 214, 110}, 1.0f);
            else if (v < base + 0.09f) out = Shade({96, 90, 84}, 1.0f);  // the stone footing
            else out = Shade(wall, 1.0f);
            return true;
        }
        out = Shade(grass, mx * mx + my * my > 0.8f ? 0.6f : 1.0f + 0.3f * my);
        return true;
    });
}

// The farm's winnower: four blades (or their shadow) round a hub.
Texture2D Winnower(bool shadow, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float dx = x - fw / 2, dy = y - fh / 2;
        const bool blade = (std::fabs(dx) < fw * 0.06f || std::fabs(dy) < fh * 0.06f) && dx * dx + dy * dy < fw * fw * 0.22f;
        if (!blade) return false;
        out = shadow ? Color32{0, 0, 0, 90} : Shade({240, 230, 200}, 1.0f);
        return true;
    });
}

// A balloon's bubble: a round tag with a pointed foot, grey when normal, red when the store is full.
Texture2D Bubble(Rgb c, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), r = std::min(fw, fh * 0.8f) * 0.48f;
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float dx = x - fw / 2, dy = y - (fh - r - 1);
        const bool disc = dx * dx + dy * dy < r * r;
        const bool foot = y < fh - 2 * r + fh * 0.02f && std::fabs(dx) < (y - fh * 0.02f) * 0.5f;
        if (!disc && !foot) return false;
        out = dx * dx + dy * dy > (r - 3) * (r - 3) && disc ? Shade(c, 0.55f) : Shade(c, 1.0f);
        return true;
    });
}


// A maze floor tile seen from above at an angle: a diamond with a darker rim.
Texture2D FloorTile(Rgb c, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float d = std::fabs(x - fw / 2) / (fw / 2) + std::fabs(y - fh / 2) / (fh / 2);
        if (d > 1) return false;
        out = Shade(c, d > 0.85f ? 0.6f : 1.05f - 0.2f * d);
        return true;
    });
}

// A soft shadow under a maze icon.
Texture2D Shadow(int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float dx = (x - fw / 2) / (fw / 2), dy = (y - fh / 2) / (fh / 2), d = dx * dx + dy * dy;
        if (d > 1) return false;
        out = Color32{0, 0, 0, static_cast<std::uint8_t>(120 * (1 - d))};
        return true;
    });
}

// The maze's pictures: floor tiles, cell icons (a sword for battles, a chest, a question mark),
// the altar and the portal, the token and the next-cell marker, the path's dots.
std::optional<Texture2D> MazePicture(std::string_view name, int w, int h) {
    if (Has(name, "tile_liang")) return FloorTile({240, 200, 90}, w, h);
    if (Has(name, "tile_an")) return FloorTile({96, 128, 112}, w, h);
    if (Has(name, "icon_26")) return RingedSword(w, h);
    if (Has(name, "icon_06")) return Tile({230, 170, 40}, "BOX", w, h, false);
    if (Has(name, "icon_03")) return Badge({150, 80, 200}, "?", w, h, false);
    if (Has(name, "icon_18") || Has(name, "icon_19")) return Shadow(w, h);
    if (Has(name, "guidepost")) return Chevron({250, 240, 200}, w, h);
    if (Has(name, "jitan")) return Altar({60, 190, 210}, w, h);
    if (Has(name, "chuansongmen")) return Ring(w, h, {170, 90, 240});
    if (Has(name, "player")) return Marker({230, 80, 50}, w, h);
    if (Has(name, "next")) return Ring(w, h, {250, 250, 120});
    return std::nullopt;
}

// The month race's row frames: the player's own row and the tier reward stand out from the rest.
std::optional<Rgb> RaceRowColour(std::string_view set, std::string_view name) {
    if (set == "Public" && name == "Ui_rank_frame_001") return Rgb{230, 180, 60};
    if (set == "Public" && name == "Ui_raids_frame_019") return Rgb{110, 120, 150};
    // The leaderboards' rows: the player's own and everyone else's. Their names lie across them,
    // so they bear no mark.
    if (set == "Public" && name == "Ui_raids_frame_019two") return Rgb{230, 180, 60};
    if (set == "Public" && name == "Ui_raids_frame_019three") return Rgb{110, 120, 150};
    if (set == "Monthly" && name == "Ui_Monthly-contest_frame_013") return Rgb{230, 180, 60};
    if (set == "Monthly" && name == "Ui_Monthly-contest_frame_014") return Rgb{150, 90, 210};
    if (set == "Monthly" && name == "Ui_Monthly-contest_frame_006") return Rgb{150, 120, 90};
    return std::nullopt;
}

// ---- shop packs, gift offers and the battle's colour-counter button ------------------------------

// A pack of gems: a heap of the currency's stones, the larger pack a taller heap, so a pack reads as
// gems and the two packs apart by their size. The lower stones lie in front.
Texture2D GemHeap(bool large, int w, int h) {
    struct Stone {
        float x, y, scale;
    };
    static constexpr std::array<Stone, 3> kSmall{{{-0.36f, -0.3f, 0.6f}, {0.36f, -0.3f, 0.6f}, {0.0f, 0.25f, 0.6f}}};
    static constexpr std::array<Stone, 6> kLarge{{{-0.52f, -0.45f, 0.48f},
                                                   {0.0f, -0.45f, 0.48f},
                                                   {0.52f, -0.45f, 0.48f},
                                                   {-0.27f, 0.04f, 0.48f},
                                                   {0.27f, 0.04f, 0.48f},
                                                   {0.0f, 0.5f, 0.45f}}};
    const auto heap = [](const auto& stones, float u, float v, Color32& out) {
        for (const Stone& s : stones)
            if (GemFacet(kGemCyan, (u - s.x) / s.scale, (v - s.y) / s.scale, out)) return true;
        return false;
    };
    return DrawCentred(w, h, [&](float u, float v, Color32& out) { return large ? heap(kLarge, u, v, out) : heap(kSmall, u, v, out); });
}

// The hero bag, whose purchase makes room for more heroes: a leather satchel under a handle, its
// flap shut with a gold buckle, a hero's head and shoulders on a blue badge on its front.
Texture2D HeroBag(int w, int h) {
    const Rgb leather{150, 95, 50}, gold{235, 185, 55}, badge{48, 112, 224}, skin{235, 200, 160};
    return Outlined(w, h, 0.045f,
        [](float u, float v) {
            const float bx = (u - 0.5f) / 0.3f, by = (v - 0.24f) / 0.3f;
            const float hx = u - 0.5f, hy = v - 0.27f;
            if (hx * hx + hy * hy < 0.05f * 0.05f) return 6;                                   // the head
            if (std::fabs(u - 0.5f) < 0.075f && v > 0.16f && v < 0.22f) return 6;              // the shoulders
            if (bx * bx + by * by < 0.13f) return 5;                                            // the badge
            if (std::fabs(u - 0.5f) < 0.07f && std::fabs(v - 0.47f) < 0.06f) return 3;         // the buckle
            const float ex = (u - 0.5f) / 0.4f, ey = (v - 0.4f) / 0.33f;
            const bool body = ex * ex * ex * ex + ey * ey * ey * ey < 1;
            if (body && v > 0.67f - 0.22f * (1 - std::fabs(u - 0.5f) / 0.4f)) return 2;       // the flap
            if (body) return 1;
            const float lx = (u - 0.5f) / 0.2f, ly = (v - 0.72f) / 0.2f, loop = lx * lx + ly * ly;
            if (v > 0.72f && loop < 1 && loop > 0.45f) return 4;                                // the handle
            return 0;
        },
        [&](int part, float u, float v) {
            switch (part) {
                case 2: return Shade(leather, 0.75f + 0.3f * v - (u > 0.5f ? 0.08f : 0.0f));
                case 3: return Shade(gold, 0.85f + 0.5f * (v - 0.41f) / 0.12f);
                case 4: return Shade(leather, 0.55f);
                case 5: return Shade(badge, 0.9f + 0.6f * v);
                case 6: return Shade(skin, v > 0.22f ? 1.0f : 0.8f);
                default: return Shade(leather, 0.95f + 0.4f * v - (u > 0.5f ? 0.12f : 0.0f));
            }
        });
}

// A calendar's page: a red band with two rings along its top over a pale page of days, or the
// number of days it counts printed large across the page.
Texture2D CalendarPage(const std::string& days, int w, int h) {
    const Rgb band{200, 50, 45}, page{245, 240, 226}, ink{40, 36, 44};
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return Outlined(w, h, 0.045f,
        [](float u, float v) {
            if ((std::fabs(u - 0.32f) < 0.04f || std::fabs(u - 0.68f) < 0.04f) && v > 0.7f && v < 0.92f) return 3;  // the rings
            if (u < 0.12f || u > 0.88f || v < 0.1f || v > 0.84f) return 0;
            return v > 0.64f ? 1 : 2;
        },
        [&](int part, float u, float v) {
            if (part == 3) return Shade({190, 195, 205}, 0.8f + 0.4f * (u < 0.5f ? u / 0.36f : (u - 0.64f) / 0.08f));
            if (part == 1) return Shade(band, 0.85f + 0.5f * (v - 0.64f) / 0.2f);
            if (!days.empty()) return OnText(days, fw / 2, fh * 0.37f, fh * 0.4f, u * fw, v * fh) ? Shade(ink, 1.0f) : Shade(page, 0.92f + 0.1f * v);
            // A grid of days, four across and three down, one of them ringed in red.
            const float cu = (u - 0.16f) / 0.68f * 4, cv = (v - 0.14f) / 0.46f * 3;
            const bool cell = cu > 0 && cu < 4 && cv > 0 && cv < 3 && std::fabs(cu - std::floor(cu) - 0.5f) < 0.3f &&
                              std::fabs(cv - std::floor(cv) - 0.5f) < 0.28f;
            if (cell && std::floor(cu) == 2 && std::floor(cv) == 1) return Shade(band, 1.0f);
            return cell ? Shade({150, 140, 130}, 1.0f) : Shade(page, 0.92f + 0.1f * v);
        });
}

// The spring offer: a five-petalled blossom of pale pink round a gold heart, on a rimmed green disc.
Texture2D Blossom(int w, int h) {
    const Rgb leaf{64, 150, 80}, petal{245, 170, 200}, heart{240, 190, 60};
    return RimmedDisc(leaf, 0.9f, 0.82f, w, h, [&](float x, float y, float t) {
        // Five petals: the outline swells to 0.78 along each petal's line and dips between them.
        const float turn = std::atan2(y, x) - 1.5707963f;
        const float off = std::fabs(std::fmod(turn * 5.0f / 6.2831853f + 100.5f, 1.0f) - 0.5f) * 2.0f;
        const float edge = 0.78f - 0.38f * off * off;
        if (t < 0.18f) return Shade(heart, 1.2f - t);
        if (t < edge - 0.06f) return Shade(petal, 1.15f - 0.4f * t / edge + (x < 0 ? 0.05f : -0.05f));
        if (t < edge) return Shade(petal, 0.45f);
        return Shade(leaf, 1.1f - 0.3f * t);
    });
}

// The winter offer: a white snowflake of six arms with side twigs on a rimmed ice-blue disc.
Texture2D Snowflake(int w, int h) {
    const Rgb ice{60, 130, 210};
    return RimmedDisc(ice, 0.9f, 0.8f, w, h, [&](float x, float y, float t) {
        const float sixth = 3.14159265f / 3;
        const float angle = std::atan2(y, x), a = angle - sixth * std::round(angle / sixth);
        // Along the nearest arm and across it.
        const float along = t * std::cos(a), across = std::fabs(t * std::sin(a));
        const bool arm = along < 0.68f && across < 0.055f;
        const float twig = along - 0.42f;
        const bool twigs = twig > 0 && twig < 0.2f && std::fabs(across - twig * 0.9f) < 0.05f;
        return arm || twigs || t < 0.1f ? Shade({250, 252, 255}, 1.0f) : Shade(ice, 1.25f - 0.45f * t);
    });
}

// The battle's colour-counter button: the five colours round a ring on a dark disc, an arrow on the
// ring between each two, so the button says it shows which colour beats which.
Texture2D CounterCycle(int w, int h) {
    const Rgb face{46, 40, 78};
    return RimmedDisc(face, 0.9f, 0.82f, w, h, [&](float x, float y, float t) {
        const float step = 6.2831853f / 5;
        // Clockwise from the top: the turn from the top, and where it lies between two colours.
        float turn = std::atan2(x, y);
        if (turn < 0) turn += 6.2831853f;
        const int nearest = static_cast<int>(std::round(turn / step)) % 5;
        const float off = turn - step * std::round(turn / step);
        const float px = x - std::sin(step * static_cast<float>(nearest)) * 0.56f, py = y - std::cos(step * static_cast<float>(nearest)) * 0.56f;
        const float dot = std::sqrt(px * px + py * py);
        // An arrow's head between two colours, its base half-way and its point on round the ring.
        const float along = (step / 2 - std::fabs(off)) * 0.56f;
        const bool head = off < 0 && along < 0.13f && along > -0.02f && std::fabs(t - 0.56f) < 0.11f * (0.13f - along) / 0.15f;
        if (dot < 0.2f) return dot > 0.15f ? Shade(kElement[nearest], 0.4f) : Shade(kElement[nearest], 1.25f - dot * 2);
        if (head || std::fabs(t - 0.56f) < 0.035f) return Shade({240, 232, 210}, 1.0f);
        return Shade(face, 1.2f - 0.4f * t);
    });
}

// The fortune cards' activity: two cards fanned, the one in front showing the cards' gold sun on
// its violet field inside a gold border, each card in a dark line and a light edge.
Texture2D TarotFan(int w, int h) {
    const Rgb field{92, 48, 130}, gold{235, 190, 80}, ink{28, 16, 36};
    struct Card {
        float x, y, turn;
        float light;
    };
    static constexpr Card kCards[] = {{0.2f, -0.06f, -0.17f, 1.0f}, {-0.24f, 0.04f, 0.3f, 0.78f}};
    constexpr float kHalfWidth = 0.44f, kHalfHeight = 0.7f, kEdge = 0.07f;
    return DrawCentred(w, h, [&](float u, float v, Color32& out) {
        for (const Card& card : kCards) {
            const float c = std::cos(card.turn), sn = std::sin(card.turn);
            const float lx = (u - card.x) * c + (v - card.y) * sn, ly = -(u - card.x) * sn + (v - card.y) * c;
            const float inset = std::min(kHalfWidth - std::fabs(lx), kHalfHeight - std::fabs(ly));
            if (inset < -kEdge) continue;
            if (inset < 0) out = Shade({245, 245, 240}, 1.0f);
            else if (inset < 0.05f) out = Shade(ink, 1.0f);
            else if (inset < 0.12f) out = Shade(gold, card.light * (0.9f + 0.25f * ly));
            else {
                const float d = std::sqrt(lx * lx + ly * ly), spoke = std::fabs(std::sin(std::atan2(ly, lx) * 4));
                const bool sun = d < 0.15f || (d < 0.27f && spoke < 0.35f);
                out = sun && card.light == 1.0f ? Shade(gold, 1.15f - d) : Shade(field, card.light * (1.0f + 0.2f * ly));
            }
            return true;
        }
        return false;
    });
}

// The pictures of the shop's packs and offers and of the HUD's gift and activity buttons, each what
// it sells or opens.
std::optional<Texture2D> OfferPicture(std::string_view set, std::string_view name, int w, int h) {
    if (set == "Shop" && name.substr(0, 14) == "icon_recharge_") {
        const int pack = TrailingNumber(name).value_or(0);
        if (pack / 100 == 1) return GemHeap(pack % 100 > 1, w, h);
    }
    if (Has(name, "hero_bag") || Has(name, "herobag")) return HeroBag(w, h);
    // The campaign's and the raids' energy sold as items: the same bolts the energy counters show.
    if (set == "Item" && name == "icon_item_energy") return Energy({230, 150, 30}, w, h);
    if (set == "Item" && name == "icon_item_raid_energy") return Energy({200, 60, 50}, w, h);
    if (set == "BattleUI" && Has(name, "colour_counter")) return CounterCycle(w, h);
    if (set == "Activity" && name == "icon_activity_tarot") return TarotFan(w, h);
    if (set != "Gift" || name.substr(0, 10) != "icon_gift_") return std::nullopt;
    const std::string_view kind = name.substr(10);
    if (kind == "diamond") return Gem(w, h);
    if (kind == "calendar") return CalendarPage("", w, h);
    if (kind == "sevenday") return CalendarPage("7", w, h);
    if (kind == "spring") return Blossom(w, h);
    if (kind == "winter") return Snowflake(w, h);
    if (kind == "newbie") return Present({64, 176, 64}, w, h);
    if (kind == "newyear") return Present({210, 50, 50}, w, h);
    if (kind == "hero") return Present({144, 64, 192}, w, h);
    return std::nullopt;
}

// ---- kinds -----------------------------------------------------------------------------------

bool In(std::string_view set, std::initializer_list<std::string_view> sets) {
    for (std::string_view s : sets)
        if (set == s) return true;
    return false;
}

// `lettered` is set when the picture says what it is only by a letter or digit taken from its name:
// the placeholder of a kind with no look of its own yet, listed beside the art so the tour can tell
// a player meets one.
Texture2D Picture(std::string_view set, std::string_view name, int w, int h, bool& lettered) {
    const std::string mark = Mark(name);
    const auto byLetter = [&lettered](Texture2D t) {
        lettered = true;
        return t;
    };
    // The board's jewels, named by colour and level ("3_2"); the plain ones are the elements' icons too.
    if (set == "BattleUIMatch" && name.size() == 3 && name[1] == '_' && name[0] >= '1' && name[0] <= '5' && std::isdigit(static_cast<unsigned char>(name[2])))
        return CutJewel(name[0] - '0', name[2] - '0', w, h);
    // Before the mail list's envelopes: a mail shirt is armour.
    if (set == "Equip")
        if (auto piece = EquipPiece(name, w, h)) return *piece;
    if (set == "BuildingIcon" && Has(name, "building_card")) return BuildingCard(Has(name, "upgrade"), w, h);
    if (set == "BuildingIcon" && Has(name, "building_farm_00")) return Winnower(Has(name, "006"), w, h);
    if (set == "BuildingIcon" && name == "home_bird") return SkyBird(w, h);
    if (set == "BuildingIcon") return BuildingPicture(name, w, h);
    if (set == "BuildingFunction" && Has(name, "btn_res"))
        return Bubble(Has(name, "full") ? Rgb{220, 70, 60} : Has(name, "side") ? Rgb{150, 110, 200} : Rgb{235, 235, 235}, w, h);
    if (name.size() > 7 && name.substr(name.size() - 7) == "_common") return Missing(w, h);
    // Looks a template gives its own pictures whatever their set, named by how they end: a light,
    // a light plate under texts, and a rim around what another picture shows.
    const auto endsWith = [name](std::string_view tail) {
        return name.size() > tail.size() && name.substr(name.size() - tail.size()) == tail;
    };
    if (endsWith("_glow")) return Glow(w, h);
    // A story backdrop's set holds the backdrop under its own name and its top layer under "_1".
    if (Has(set, "guide_scene_step") && name == set) return GuideScene(w, h);
    if (Has(set, "guide_scene_step") && name == std::string(set) + "_1") return GuideShore(w, h);
    // A letter that carries rewards: a wrapped present rather than an envelope, pale so the row's
    // tint shows.
    if (Has(name, "icon_mail_gift")) return Present({235, 235, 235}, w, h);
    if (Has(name, "icon_mail_")) return Envelope(Has(name, "_open"), w, h);
    // A red dot that tells something waits behind a button: the buttons it sits on come in every
    // tone, and a red face alone melts into the warm and mid ones.
    if (Has(name, "red_dot")) return Badge({217, 31, 31}, "", w, h, false);
    // A word's badge on a button (the quest button's race): the button prints the word on it, so
    // the badge bears no mark of its own, only the rim that sets it off the ground.
    if (Has(name, "word_badge")) return Tile(NamedColour(name).value_or(Rgb{235, 235, 235}), "", w, h, false);
    if (Has(name, "sold_out")) return SoldOut(w, h);
    if (auto offer = OfferPicture(set, name, w, h)) return *offer;
    if (Has(name, "icon_lock_")) return Padlock(Has(name, "_open"), w, h);
    if (Has(name, "icon_magnify")) return Magnifier(w, h);
    if (Has(name, "icon_remove")) return RemoveMark(w, h);
    // The HUD's row markers: a round dot, near white so the dark markers' tint shows as their colour.
    if (Has(name, "page_dot")) return Badge({235, 235, 235}, "", w, h, false);
    if (Has(name, "icon_countdown")) return Clock(w, h);
    if (Has(name, "icon_waiting")) return Hourglass(w, h);
    if (Has(name, "lucky_wheel")) return Wheel(w, h);
    if (Has(name, "reward_chest") || Has(name, "resource_chest") || Has(name, "icon_box_")) return Chest(w, h);
    if (Has(name, "card_back")) return CardBack(w, h);
    if (Has(name, "calendar_deco")) return Present(Picked(name), w, h);
    if (Has(name, "card_emblem")) return SunEmblem(w, h);
    // The cut stone set in a pop-up's frame, pale so the element's tint the window gives it shows.
    if (Has(name, "ornament_stone")) return CutStone({225, 225, 225}, w, h);
    // The battle items, drawn as what they are rather than by an initial.
    if (set == "Item" && Has(name, "potion"))
        return Potion(Has(name, "energy") ? Rgb{240, 190, 40} : Rgb{210, 40, 50}, w, h);
    if (set == "Item" && Has(name, "bomb")) return Bomb(w, h);
    if (set == "Item" && Has(name, "feather")) return Feather({90, 170, 230}, w, h);
    // The class crests of the sample's items.
    if (set == "Item")
        if (const auto n = TrailingNumber(name); n && *n >= 1021 && *n <= 1023) return Crest(*n - 1021, w, h);
    // The raid tiers' medals and the trophies they are won by, in the tier's metal.
    if (Has(name, "medal_") || Has(name, "trophy")) {
        const std::pair<std::string_view, Rgb> metals[] = {{"bronze", {200, 130, 70}}, {"silver", {200, 205, 215}}, {"gold", {235, 185, 55}},
                                                           {"platinum", {140, 215, 215}}, {"diamond", {130, 190, 250}}};
        Rgb metal{235, 185, 55};
        for (const auto& [word, colour] : metals)
            if (Has(name, word)) metal = colour;
        return Has(name, "trophy") ? Trophy(metal, w, h) : TierMedal(metal, w, h);
    }
    if (Has(name, "arrow_next") || Has(name, "btn_menu_arrow")) return Arrow(w, h);
    if (set == "Chat" && name.substr(0, 6) == "emoji_") return EmojiFace(name.substr(6), w, h);
    // Chests: a day's box of the missions and the daily points' boxes, the map's boxes and the raids' tier boxes.
    if (Has(name, "mission_day_box") || (set == "Public" && Has(name, "ui_task_frame_00")) || (set == "WorldMap" && Has(name, "ui_box_")) ||
        Has(name, "raid_box_"))
        return Chest(w, h);
    // The missions' star stands on rows of any tone: a gold star on a rimmed disc keeps its outline.
    if (Has(name, "icon_mission_star")) return Symbol(Figure::Star, {230, 170, 40}, w, h);
    if (Has(name, "icon_common_mingzhong")) return Target(w, h);
    if (Has(name, "common_icon_clock")) return Clock(w, h);
    if (Has(name, "icon_video")) return PlayMark(w, h);
    if (Has(name, "common_icon_rotator")) return Ring(w, h);
    if (Has(name, "guide_arrow")) return GuideArrow(w, h);
    if (Has(name, "guide_hand")) return GuideHand(w, h);
    if (Has(name, "common_star")) return RankStar(w, h);
    // The mission star that flies to its counter: gold of its own, no tint over it.
    if (set == "Token" && name == "token_xin") return RankStar(w, h, {250, 200, 60});
    // A hero card's class badge: a band of the element's colour round a deep face, for the class
    // icon laid on it and the counts printed over the card's corner.
    if (set == "Talent" && Has(name, "class_bg_")) return PlaceMedal(ElementOrNamed(name), w, h);
    if (Has(name, "common_heart")) return Heart(w, h);
    if (Has(name, "icon_special")) return SpecialMark(w, h);
    // A titan's stand-in until its model has loaded: the titans' figure, in no titan's colour.
    if (Has(name, "titan_figure")) return MonsterFigure(0, true, w, h);
    if (Has(name, "plus_mark")) return PlusMark(w, h);
    if (Has(name, "wheel_hub")) return WheelHub(w, h);
    if (Has(name, "wheel_needle")) return WheelNeedle(w, h);
    if (set == "WorldMap" && Has(name, "map_place")) return MapPlace(w, h);
    if (set == "WorldMap" && Has(name, "map_coin")) return MapCoin(w, h);
    if (set == "WorldMap" && Has(name, "map_plinth")) return MapPlinth(w, h);
    if (set == "MainUI" && Has(name, "face_btn_raid")) return RaidMark(w, h);
    // A score the player beat their best with: a gold plate that says so.
    if (Has(name, "new_record")) return Tile({240, 190, 60}, "NEW", w, h, false, 0.5f);
    if (endsWith("_plate")) return Plate(NamedColour(name).value_or(Rgb{228, 228, 234}), w, h);
    if (endsWith("_rim")) return EdgeFrame(w, h, NamedColour(name).value_or(Rgb{235, 235, 235}));
    if (set == "HeroFrame") {
        if (Has(name, "card_frame")) return CardFrame(ElementOrNamed(name), w, h);
        if (Has(name, "frame_namebg")) return NamePlate(ElementOrNamed(name), w, h);
        return StripedTile(ElementOrNamed(name), w, h, Has(name, "handbook"));
    }
    if (set == "MonsterIcon") return MonsterIcon(name, w, h);
    if (In(set, {"YXIcon", "HeroPhoto", "HeroSmallImage"})) return Portrait(FigureColour(name), w, h, false);
    if (set == "HeroPainting" && name.substr(0, 5) == "role_") return Speaker(w, h);
    if (In(set, {"HeroSmallPainting", "HeroPainting", "HeroAlbum"})) return Portrait(FigureColour(name), w, h, true);
    if (set == "Talent" && Has(name, "ui_talent_frame_")) {
        // Node frames (lit 1, dark 2) and the tree's lines (locked 3 and 4, open 5, learnt 6).
        const char last = name.back();
        // The dark frame is deep enough that the rim of a locked talent's icon, greyed with it,
        // still stands apart from it.
        if (last == '1' || last == '2') return Ring(w, h, last == '1' ? Rgb{240, 190, 70} : Rgb{88, 88, 98});
        const Rgb line = last == '6' ? Rgb{240, 190, 70} : last == '5' ? Rgb{205, 205, 215} : Rgb{95, 95, 105};
        return Tile(line, "", w, h, false, 0.36f, false);
    }
    // The troop and equipment stats, in the colours and letters the stat rows share wherever a
    // stat is listed; the heal bonus reads R (restore), apart from health's H.
    if (In(set, {"Buff", "Public"}) && Has(name, "ui_icon_common_")) {
        constexpr struct {
            std::string_view word, mark;
            Rgb rgb;
        } kStats[] = {{"atk", "A", kElement[0]},      {"defense", "D", kElement[2]},   {"health", "H", kElement[1]},
                      {"heal", "R", {110, 200, 120}}, {"critical", "C", {230, 130, 40}}, {"mana", "M", kElement[3]}};
        for (const auto& stat : kStats)
            if (Has(name, stat.word)) return Badge(stat.rgb, std::string(stat.mark), w, h, false);
    }
    if (auto symbol = SymbolPicture(set, name, w, h)) return *symbol;
    if (In(set, {"Buff", "Talent", "HeroSkillIcon", "HeroTypeIcon"})) {
        Rgb c = Picked(name);
        if (Has(name, "atk")) c = kElement[0];
        else if (Has(name, "def")) c = kElement[2];
        else if (Has(name, "poison")) c = kElement[1];
        else if (Has(name, "family")) c = kElement[4];
        const std::string initial = BadgeMark(name);
        Texture2D badge = Badge(c, initial, w, h, Has(name, "down"));
        // An initial names a buff or a stat; a number tells one node or skill from the next by nothing a player can read.
        return std::isdigit(static_cast<unsigned char>(initial[0])) ? byLetter(std::move(badge)) : badge;
    }
    if (set == "Maze")
        if (auto picture = MazePicture(name, w, h)) return *picture;
    if (const auto row = RaceRowColour(set, name)) return WarFrame(*row, w, h);
    // A ranking row's place badge: the row prints the place on it, so the badge bears no mark of
    // its own. The first three places are gold, silver and bronze.
    if (set == "Public" && Has(name, "ui_rank_frame_00")) {
        const int place = TrailingNumber(name).value_or(2) - 2;
        const Rgb medal[] = {{90, 110, 150}, {230, 180, 60}, {190, 195, 210}, {190, 120, 70}};
        return PlaceMedal(place >= 0 && place <= 3 ? medal[place] : medal[0], w, h);
    }
    // A trophy rank's card on the raids' ladder: the rank's name and trophies stand on its face, and
    // the ranks the player has not reached are greyed, so it wears broad rings to keep its outline
    // on the dark ladder.
    if (set == "Raids" && Has(name, "raid_rank_bg_")) {
        Texture2D card = Tile(Picked(name), "", w, h, false, 0.36f, true, 0.8f, 0.6f);
        // The first rank's card goes without the badge the higher ranks lay on its disc, so its
        // medal is struck into the card itself, where their badge would stand.
        if (Has(name, "bronze")) StampCentred(card, TierMedal({200, 130, 70}, w * 11 / 24, w * 11 / 24));
        return card;
    }
    // A quest's frame is drawn over its icon: only its rim, or its mark would stand on the icon's.
    if (set == "WorldMap" && Has(name, "quest_frame_")) return EdgeFrame(w, h, {235, 235, 235});
    if (set == "TroopsIcon") return Shield(ElementOrNamed(name), w, h);
    if (set == "Alliance")
        if (const auto camp = WarFrameColour(name)) return WarFrame(*camp, w, h);
    // Alliance banners: backgrounds (1xx) as shields, symbols (2xx) as marked badges.
    if (set == "Alliance") return Has(name, "flag_1") ? Shield(Picked(name), w, h) : byLetter(Badge(Picked(name), mark, w, h, false));
    if (set == "CountryIcon")
        if (const auto flag = FlagOf(name)) return LanguageFlag(*flag, w, h);
    if (set == "CountryIcon") return StripedTile(Picked(name), w, h, true);
    // Named a frame of the battle's top bar, it is the picture the watchtower's balloon shows: the
    // takings, not a marker.
    if (set == "BattleUI" && Has(name, "loot_resources")) return LootHeap(w, h);
    if (set == "BattleUI" && Has(name, "ring")) return Ring(w, h);
    if (set == "BattleUI" && Has(name, "sword")) return Sword(w, h);
    if (set == "BattleUI") return Marker(ElementOrNamed(name), w, h);
    if ((set == "Token" || set == "Shop") && (Has(name, "gem") || Has(name, "diamond"))) return Gem(w, h);
    // The alliance war's energy, blue beside the campaign's, the raids' and the titans'.
    if (set == "Token" && Has(name, "war_frame_018")) return Energy({50, 120, 220}, w, h);
    if (set == "Token" && Has(name, "icon_token_p")) return Energy(Has(name, "pvp") ? Rgb{200, 60, 50} : Rgb{230, 150, 30}, w, h);
    if (set == "Token" && Has(name, "alliance_boss")) return Energy({140, 70, 190}, w, h);
    if (set == "Raids" && name == "icon_outpost") return Outpost(w, h);
    if (set == "Token" && name == "Food") return ResourcePicture(Resource::Food, w, h);
    if (set == "Token")
        if (const auto resource = ResourceOf(name)) return ResourcePicture(*resource, w, h);
    // A shop row's frame lies under its goods and price: no mark of its own.
    if (set == "Shop" && Has(name, "frame")) return Tile(Picked(name), "", w, h, false);
    if (set == "Token" || set == "Shop") return byLetter(Tile(Picked(name), mark, w, h, false));
    if (In(set, {"Gift", "Summon"}) && Has(name, "gift_frame")) return EdgeFrame(w, h, Rgb{235, 235, 235});
    // A pop-up's background lies under its title, art and offers: a plate with no mark on it.
    if (set == "Gift" && Has(name, "gift_bg_")) return Plate(Picked(name), w, h);
    if (set == "Gift" && Has(name, "day_ribbon")) return DayRibbon(w, h);
    // A day's box of the calendars: its number and rewards stand on it, so it is only a rim, pale in
    // its colour so it shows on the calendars' dark panels.
    if (set == "Gift" && (Has(name, "calendar_cell") || Has(name, "sellframe"))) {
        const Rgb c = Picked(name);
        return EdgeFrame(w, h, {c.r + (255 - c.r) * 3 / 5, c.g + (255 - c.g) * 3 / 5, c.b + (255 - c.b) * 3 / 5});
    }
    // A daily offer cell's state, by a mark that reads in every language: a tick for taken, a cross
    // for missed, a star for open. It stands on the calendar's cells and their pale frame, so it
    // wears the two rings.
    if (set == "Gift" && Has(name, "sell_frame_")) {
        const int state = TrailingNumber(name).value_or(0);
        if (state == 49) return Symbol(Figure::Tick, {60, 170, 80}, w, h);
        if (state == 50) return Symbol(Figure::Ex, {120, 120, 130}, w, h);
        return Symbol(Figure::Star, {230, 170, 40}, w, h);
    }
    if (set == "Summon") {
        if (Has(name, "ui_summon_troops")) return TroopBand(w, h);
        // A pool row's side is its coloured edge; its grounds and strips lie under its texts.
        if (Has(name, "ui_summon_side_")) return EdgeFrame(w, h, Picked(name));
        if (Has(name, "ui_summon_list_bg_") || Has(name, "ui_summon_feature_") || Has(name, "ui_summon_strip_")) return Plate(Picked(name), w, h);
        // The reveal stage's element icons, by the element's word.
        const std::pair<std::string_view, Rgb> words[] = {{"hong_", kElement[0]}, {"lv_", kElement[1]}, {"lan_", kElement[2]},
                                                          {"zi_", kElement[3]}, {"jin_", kElement[4]}};
        for (const auto& [word, colour] : words)
            if (name.substr(0, word.size()) == word) return Badge(colour, "", w, h, false);
    }
    if (set == "Chat" && Has(name, "ui_chat_frame_")) return ChatMark(Picked(name), w, h);
    if (set.substr(0, 3) == "bm_" && Has(name, "_mission")) return MissionScene(Terrain(name), w, h);
    if (set.substr(0, 3) == "bm_") return name.substr(0, 5) == "bm_s_" ? Sky(w, h) : Ground(Terrain(name), w, h);
    // A common button's or frame's face carries its own label: a mark drawn on it would show
    // through the label as a second one.
    if (set == "Public" && (Has(name, "ui_common_button_") || Has(name, "ui_common_frame_")))
        return Tile(Picked(name), "", w, h, false, 0.36f, false);
    // A ranking row's frame lies under its player's name, level and score all along.
    if (set == "Public" && Has(name, "ui_raids_frame_019")) return Plate(Picked(name), w, h);
    // A raid team's empty slot prints "empty" across its face.
    if (set == "Raids" && (Has(name, "ui_raids_frame_029") || Has(name, "ui_raids_frame_030")))
        return Tile(Picked(name), "", w, h, false, 0.36f, false);
    // A frame's or a background's face lies under what its window lays on it: a letter on it would
    // read as one more mark.
    if (Has(name, "frame") || Has(name, "bg_") || Has(name, "_bg")) return Tile(Picked(name), "", w, h, false, 0.36f, Has(name, "_box"));
    // Only what its name calls an icon or a box (a chest) stands alone; the rest lie under texts.
    return byLetter(Tile(Picked(name), mark, w, h, false, 0.36f, Has(name, "icon") || Has(name, "_box")));
}

struct Listed {
    std::string name;
    int width, height;
};

// The set's name and sprites as its template lists them; nothing for a template of another kind.
std::optional<std::pair<std::string, std::vector<Listed>>> ReadSet(const std::filesystem::path& file, bool& ok) {
    std::ifstream in(file);
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object()) {
        std::fprintf(stderr, "artgen: %s is no JSON object\n", file.string().c_str());
        ok = false;
        return std::nullopt;
    }
    for (const auto& component : root.value("components", nlohmann::json::array())) {
        if (!component.is_object() || component.value("type", std::string()) != "ObjectDictionary") continue;
        std::vector<Listed> sprites;
        for (const auto& o : component.value("Objects", nlohmann::json::array()))
            if (o.is_object())
                sprites.push_back({o.value("name", std::string()), o.value("width", 0), o.value("height", 0)});
        return std::make_pair(root.value("name", file.stem().string()), std::move(sprites));
    }
    return std::nullopt;
}

}  // namespace

bool DrawIconSets(const std::filesystem::path& templates, const std::filesystem::path& out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(templates, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".prefab") files.push_back(entry.path());
    if (ec) {
        std::fprintf(stderr, "artgen: cannot read %s: %s\n", templates.string().c_str(), ec.message().c_str());
        return false;
    }
    std::sort(files.begin(), files.end());
    bool ok = true;
    // "set/name" of every picture drawn by its letter, for the tour's check of what a player meets.
    std::vector<std::string> lettered;
    for (const auto& file : files) {
        const auto set = ReadSet(file, ok);
        if (!set) continue;
        const auto& [setName, sprites] = *set;
        fs::create_directories(out / setName, ec);
        // The sliced sprites' edges, as the icon set loader reads them beside the pictures.
        nlohmann::json slices = nlohmann::json::object();
        for (const Listed& s : sprites) {
            if (s.name.empty() || s.width <= 0 || s.height <= 0 || s.name.find_first_of("/\\") != std::string::npos) {
                std::fprintf(stderr, "artgen: %s lists a sprite without a usable name or size\n", file.string().c_str());
                ok = false;
                continue;
            }
            bool byLetter = false;
            ok &= Save(Picture(setName, s.name, s.width, s.height, byLetter), out / setName / (s.name + ".png"));
            if (byLetter) lettered.push_back(setName + "/" + s.name);
            if (setName == "HeroFrame" && Has(s.name, "card_frame") && !Has(s.name, "battle")) {
                const int corner = CardFrameCorner(s.width, s.height);
                slices[s.name] = {corner, corner, corner, corner};
            }
        }
        if (!slices.empty()) {
            std::ofstream borders(out / setName / "borders.json");
            borders << slices.dump() << "\n";
            ok &= static_cast<bool>(borders);
        }
    }
    std::ofstream list(out / kLetterTiles);
    for (const std::string& entry : lettered) list << entry << "\n";
    return ok && static_cast<bool>(list);
}

}  // namespace artgen
