#include "TourCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Mask.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "ui/UIEventListener.h"

namespace {

using engine::DrawnImage;
using engine::DrawnText;
using engine::Rect;
using engine::SceneObject;

constexpr std::string_view kClone = "(Clone)";
constexpr std::string_view kHud = "Windows_";

// A screen's scene is larger than the screen and dragged about: what lies past the edge is reached
// by panning.
bool Pans(const std::string& view) { return view.rfind("Screen", 0) == 0; }

// The home scene's timers, balloons and harvest marks stand in a layer of their own above the
// screens, each over its building: they pan with the scene, so a building at the edge takes its
// mark past it.
bool FollowsTheScene(const SceneObject& o) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (at->name() == "ScreenContainer") return true;
    return false;
}

// The views findings are named by: the windows and screens, and the HUD over them.
bool NamesView(const std::string& objectName) {
    return !TourCheck::ViewName(objectName).empty() || objectName.rfind(kHud, 0) == 0;
}

std::string TemplateName(std::string name) {
    if (name.size() > kClone.size() && name.compare(name.size() - kClone.size(), kClone.size(), kClone) == 0)
        name.resize(name.size() - kClone.size());
    return name;
}

struct Located {
    std::string view;  // the view's name, or the root's when the object lies in no view
    std::string path;
};

// `chain` runs from the root down to the object; the nearest view above it names it.
Located Locate(const std::vector<std::string>& chain, std::string_view below = {}) {
    std::size_t view = 0;
    for (std::size_t i = chain.size(); i-- > 0;)
        if (NamesView(chain[i])) {
            view = i;
            break;
        }
    Located at;
    at.view = chain.empty() ? std::string() : TemplateName(chain[view]);
    for (std::size_t i = view + 1; i < chain.size(); ++i) at.path += (at.path.empty() ? "" : "/") + TemplateName(chain[i]);
    if (!below.empty()) at.path += (at.path.empty() ? "" : "/") + std::string(below);
    if (at.path.empty()) at.path = at.view;
    return at;
}

std::vector<std::string> Chain(const engine::SceneObject& o) {
    std::vector<std::string> chain;
    for (const engine::SceneObject* at = &o; at; at = at->parent()) chain.push_back(at->name());
    std::reverse(chain.begin(), chain.end());
    return chain;
}

const engine::ScrollRect* ListAbove(const engine::SceneObject& o) {
    for (const engine::SceneObject* at = o.parent(); at; at = at->parent())
        if (const auto* list = at->GetComponent<engine::ScrollRect>()) return list;
    return nullptr;
}

// Effects ("tx_…") draw their lights, beams and foam as plain quads of colour.
bool InEffect(const engine::SceneObject& o) {
    for (const engine::SceneObject* at = &o; at; at = at->parent())
        if (at->name().rfind("tx_", 0) == 0) return true;
    return false;
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

// Relative luminance of an sRGB colour, as the accessibility guidelines define it.
float Luminance(const engine::Color& c) {
    const auto linear = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The lighter luminance against the darker, from 1:1 to 21:1.
float LuminanceRatio(float la, float lb) { return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f); }
float ContrastRatio(const engine::Color& a, const engine::Color& b) { return LuminanceRatio(Luminance(a), Luminance(b)); }

bool Blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool HasArea(const Rect& r) { return r.width > 0.5f && r.height > 0.5f; }

// The part of a line its glyphs cover: the advance less the room above and below the letters.
Rect Ink(const Rect& line) {
    const float inset = line.height * 0.2f;
    return {line.x, line.y + inset, line.width, std::max(0.0f, line.height - 2 * inset)};
}

Rect Overlap(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

std::string Quoted(const std::string& s) {
    constexpr std::size_t kLongest = 24;
    return "\"" + (s.size() > kLongest ? s.substr(0, kLongest) + "..." : s) + "\"";
}

std::string Size(const Rect& r) { return std::to_string(Round(r.width)) + "x" + std::to_string(Round(r.height)); }

std::string Span(const Rect& r) {
    return "x " + std::to_string(Round(r.x)) + "-" + std::to_string(Round(r.xMax())) + ", y " + std::to_string(Round(r.y)) + "-" +
           std::to_string(Round(r.yMax()));
}

Rect Union(const Rect& a, const Rect& b) {
    if (!HasArea(a)) return b;
    if (!HasArea(b)) return a;
    return Rect::MinMax(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                        std::max(a.yMax(), b.yMax()));
}

bool Inside(const Rect& part, const Rect& whole) {
    constexpr float kEdge = 1.0f;
    return part.xMin() >= whole.xMin() - kEdge && part.yMin() >= whole.yMin() - kEdge && part.xMax() <= whole.xMax() + kEdge &&
           part.yMax() <= whole.yMax() + kEdge;
}

bool Within(const SceneObject& o, const SceneObject* ancestor) {
    for (const SceneObject* at = &o; at; at = at->parent())
        if (at == ancestor) return true;
    return false;
}

// The sibling a holder is clipped to, when it is.
const engine::RectTransform* ClipArea(const SceneObject& o) {
    const auto* clip = o.GetComponent<engine::ClipTo>();
    return clip && clip->enabled() ? clip->area() : nullptr;
}

bool Masks(const SceneObject& o) {
    const auto* mask = o.GetComponent<engine::Mask>();
    const auto* rect = o.GetComponent<engine::RectMask2D>();
    return (mask && mask->enabled()) || (rect && rect->enabled()) || ClipArea(o);
}

// A button or toggle takes the taps over what lies under it, whatever its look.
bool IsControl(const SceneObject& o) {
    const auto* control = o.GetComponent<engine::Selectable>();
    return control && control->enabled();
}

// Lists the tour leaves as they are: rows their code places itself (a list it moves to the row it
// opens at, a row it grows for its cells), rows whose count is bounded so that they fit, and
// recycling lists, which make only the rows their viewport holds, however long the list. Each by
// its view's id and the end of its path; a path ending in "/" names the lists directly below it.
constexpr struct {
    std::string_view view, path, why;
} kPlacedOrCountedLists[] = {
    {"7", "Rect_Log/Scroll View/Viewport/Content", "the war map's log recycles its rows"},
    {"7", "Rect_Down/Chat_Content/Viewport/Content", "the war map's chat recycles its rows"},
    {"8", "Rect_Levels/Scroll View/Viewport/Content", "the maze's mode list recycles its rows"},
    {"1129", "Rect_Rewards", "the mission reward's fixed row, which holds three rewards at most: a fourth sends them all to its scroll list"},
    {"1140", "Image_HeadBg/Rect_Head", "the avatar picker's six head cells, the second to the seventh head photo"},
    {"1145", "Rect_TeamItemPos", "the team's four battle item slots"},
    {"1146", "Rect_HeroTroop/HeroTroopGroup", "the team's five slot rows"},
    {"1147", "Rect_HeroTroop/HeroTroopGroup", "the team's five slot rows"},
    {"1209", "Image_Bottom/item_rect/Rect_BttleItems", "the team's four battle item slots"},
    {"1220", "Rect_HeroTroop/HeroTroopGroup", "the team's five slot rows"},
    {"1220", "Rect_TeamItem/Rect_Item/BattleItemGroup", "the team's four battle item cells"},
    {"1220", "Rect_Condition/ConditionGroup", "a special attack's four condition columns at most"},
    {"1221", "Rect_HeroTroop/HeroTroopGroup", "the team's five slot rows"},
    {"1320", "Rect_Content/Rect_Awards", "a level row's three reward cells: rewards past the third are not shown"},
    {"1322", "Rect_AwardContent", "an award row's cells, seven to a line: its code makes the row 136 taller for each line more"},
    {"1505", "Image_Bg1/Rect_Storage", "a store's one value row, its capacity"},
    {"1505", "Image_Bg1/Rect_TokOutPut", "a producer's two value rows, its capacity and its hourly output"},
    {"1505", "Image_Bg1/Rect_DoubleTok", "the watchtower's two value rows, its capacities and its hourly rates"},
    {"1602", "Rect_Cost/Items", "the camp's cost: two resources, the training's and the trainees"},
    {"1604", "Rect_Cost/Items", "the camp's cost: two resources, the training's and the trainees"},
    {"1702", "Rect_Cost/Items", "the forge's cost: one resource"},
    {"1704", "Rect_Cost/Items", "the forge's cost: one resource"},
    {"1817", "Rect_Content/Rect_Team/ScrollViewLoop", "the war member's team: five hero cards, Item1 to Item5"},
    {"1818", "Rect_AttackHistory/Scroll View/Viewport/Content", "the war's attack log recycles its rows"},
    {"1818", "Rect_TopAttackers/Scroll View/Viewport/Content", "the war's ranking recycles its rows"},
    {"1845", "Rect_EquipProperty", "one stat row for each stat the piece has: six at most"},
    {"1900", "Rect_Player/scrollViewLoop_HeroLoopList", "the player card's team, whose heroes are five at most"},
    {"1901", "Rect_Enemy/Content/HeroList", "the opponent's team: five hero cells"},
    {"1901", "Rect_Player/HeroPages/", "a team page: five hero cells"},
    {"1902", "player_list_bg/scrollViewLoop_TeamHeroLoopList", "the other player's team, whose heroes are five at most"},
    {"1902", "player_list_bg/scrollViewLoop_TeamHeroLoopList/Content", "the other player's team, whose heroes are five at most"},
    {"1904", "floor/Rect_Token/Rect_LayoutToken", "the raid's loot: food and iron"},
    {"1906", "content/ScrollView",
     "the box preview sets its content to start at the player's own rank, past where a scroll area's bounds would let it stand"},
    {"1906", "content/ScrollView/Content", "the box preview's rows, one a rank, stand where its code moves its content"},
    {"1990", "Rect_PointsStore/RewardSmallItems", "the goods numbered 1 to 6: two lines of three at most"},
    {"1990", "ScrollView_IntegralRank/Viewport/Content", "the points ranking recycles its rows"},
    {"2301", "View/Rect_AwardThreeContent",
     "a gift bag row's three-cell container: it holds one to three awards, more go to the five, six and eight-cell ones"},
    {"2306", "Content/Scroll View/Viewport/Content",
     "the VIP packages: a recycling list with its scrolling off, which makes only the packages its viewport holds"},
    {"2306", "LoopListView/Viewport/Content", "a VIP package's reward lines: a recycling list that makes only the lines its viewport holds"},
    {"2307", "Rect_Rewards/Scroll View/Viewport/Content",
     "the bag's reward grid: the window gives it half the rewards' count as columns past four, so it keeps two rows and grows sideways"},
    {"2512", "ItemContent", "a New Year slot shows at most its own number of rewards, five in the last, within its two-column grid"},
    {"2522", "RewardItems/RewardSmallItems",
     "the new-login days but the last, one per row of the sign-package table: six small rows beside the last day's big one"},
    {"Windows_MainUI", "chat_content/Viewport/Content", "the HUD's chat preview recycles its rows"},
};
bool PlacedList(const std::string& view, const std::string& path) {
    const auto endsWith = [](std::string_view s, std::string_view tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    return std::any_of(std::begin(kPlacedOrCountedLists), std::end(kPlacedOrCountedLists), [&](const auto& l) {
        if (view != l.view) return false;
        if (l.path.empty() || l.path.back() != '/') return endsWith(path, l.path);
        const std::size_t cut = path.rfind('/');
        return cut != std::string::npos && endsWith(std::string_view(path).substr(0, cut + 1), l.path);
    });
}

// A part named a scroll view is a list the player drags through.
bool NamedScrollView(const SceneObject& o) {
    std::string name = TemplateName(o.name());
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.rfind("scrollview", 0) == 0;
}

// The colour an image draws at a point of the screen, as its sprite's pixels and its colour make
// it, its alpha how opaque it is there. Frames and rings are mostly clear: only their drawn parts
// hide what lies under them.
engine::Color ColourAt(const DrawnImage& d, float x, float y) {
    const Rect& r = d.rect;
    if (x < d.visible.xMin() || x > d.visible.xMax() || y < d.visible.yMin() || y > d.visible.yMax()) return {0, 0, 0, 0};
    const auto* image = d.object->GetComponent<engine::Image>();
    const engine::SpritePtr sprite = image ? image->overrideSprite() : nullptr;
    if (!sprite || !sprite->texture || sprite->texture->GetPixels32().empty() || !HasArea(sprite->rect) || !HasArea(r))
        return d.color;
    const auto* placed = dynamic_cast<const engine::RectTransform*>(&d.object->transform());
    const float local = placed && placed->width() > 0 ? placed->width() : r.width;
    const float perUnit = r.width / local;  // screen pixels per unit of the image's own rectangle
    const Rect& s = sprite->rect;
    // One axis of the picture: its sliced edges keep their size, the middle stretches.
    const auto axis = [&](float at, float from, float to, float lowEdge, float highEdge, float span) {
        if (image->type != engine::Image::Type::Sliced || lowEdge + highEdge <= 0)
            return image->type == engine::Image::Type::Tiled ? std::fmod((at - from) / perUnit, span)
                                                              : (at - from) / (to - from) * span;
        const float shrink = std::min(1.0f, (to - from) / perUnit / (lowEdge + highEdge));
        const float low = lowEdge * shrink * perUnit, high = highEdge * shrink * perUnit;
        if (at < from + low) return (at - from) / (shrink * perUnit);
        if (at > to - high) return span - (to - at) / (shrink * perUnit);
        const float middle = (to - high) - (from + low);
        return lowEdge + (middle > 0 ? (at - from - low) / middle : 0) * (span - lowEdge - highEdge);
    };
    const float px = axis(x, r.xMin(), r.xMax(), sprite->border.left, sprite->border.right, s.width);
    const float py = axis(y, r.yMin(), r.yMax(), sprite->border.bottom, sprite->border.top, s.height);
    const int tx = std::clamp(static_cast<int>(s.x + px), static_cast<int>(s.x), static_cast<int>(s.xMax()) - 1);
    const int ty = std::clamp(static_cast<int>(s.y + py), static_cast<int>(s.y), static_cast<int>(s.yMax()) - 1);
    const engine::Color32 texel = sprite->texture->GetPixel(tx, ty);
    return {d.color.r * static_cast<float>(texel.r) / 255.0f, d.color.g * static_cast<float>(texel.g) / 255.0f,
            d.color.b * static_cast<float>(texel.b) / 255.0f, d.color.a * static_cast<float>(texel.a) / 255.0f};
}

float AlphaAt(const DrawnImage& d, float x, float y) { return ColourAt(d, x, y).a; }

class Checker {
public:
    explicit Checker(const TourCheck::Scene& scene) : scene_(scene) {}

    std::vector<TourCheck::Finding> Run() {
        index();
        for (const auto& miss : scene_.misses) lookup(miss);
        for (const DrawnText& text : scene_.drawn.texts)
            if (!Blank(text.text)) this->text(text);
        for (const auto& image : scene_.drawn.images) this->image(image);
        overlaps();
        runTogetherWithMarks();
        badgesTogether();
        covers();
        frames();
        layoutGroups();
        blanks();
        contrasts();
        scrollViews();
        return std::move(found_);
    }

private:
    void add(TourCheck::Kind kind, const Located& at, std::string detail) {
        std::string id = scene_.viewId ? scene_.viewId(at.view) : std::string();
        TourCheck::Finding f{kind, id.empty() ? at.view : id, at.path, std::move(detail)};
        if (std::find(found_.begin(), found_.end(), f) == found_.end()) found_.push_back(std::move(f));
    }

    // A lookup outside every view (a layer of the UI root, a scene's own objects) is no window's part.
    void lookup(const engine::ChildLookups::Miss& miss) {
        const bool inView = std::any_of(miss.from.begin(), miss.from.end(),
                                        NamesView);
        if (inView) add(TourCheck::Kind::MissingChild, Locate(miss.from, miss.path), "not in the template");
    }

    void text(const DrawnText& t) {
        const Located at = Locate(Chain(*t.object));
        if (t.fontSize <= 0) add(TourCheck::Kind::TextNotDrawn, at, "font " + std::to_string(t.fontSize));
        tooSmall(t, at);
        if (t.droppedHeight > 0) {
            std::string detail = "font " + std::to_string(t.fontSize) + ", line " + std::to_string(Round(t.droppedHeight)) +
                                 ", box " + std::to_string(Round(t.boxHeight));
            if (!t.lines.empty()) detail += ", " + std::to_string(t.lines.size()) + " of " + std::to_string(t.linesSet) + " lines";
            add(TourCheck::Kind::TextNotDrawn, at, detail);
        }
        std::string shown;
        for (const DrawnText::Line& line : t.lines) {
            shown += line.text + " ";
            cut(t, line, at);
        }
        // Read in the text as set: a key wrapped or cut in its box is still the key.
        if (!Blank(shown)) keys(t.text, at);
        wordIntoNumber(t, at);
        if (t.richText && !t.rawTags.empty() && !t.lines.empty()) {
            std::string tags;
            for (const std::string& tag : t.rawTags) tags += (tags.empty() ? "" : " ") + tag;
            add(TourCheck::Kind::RawMarkup, at, "markup shown as text: " + tags);
        }
    }

    // A label joined to the number after it with no room between ("Ends in2d 23h"), or a count
    // to the name after it ("Crest*1Mage"), reads as one word, as two texts laid against each other
    // do. No word of the language tables runs small letters into a digit or a digit into a word;
    // a name ("World2"), a colour code ("#ff0000"), a one-letter mark before a number ("Lv3",
    // "x2") or a digit before a capital alone ("3D") is written so on purpose.
    void wordIntoNumber(const DrawnText& t, const Located& at) {
        const auto small = [](char c) { return c >= 'a' && c <= 'z'; };
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
        for (const DrawnText::Line& line : t.lines) {
            const std::string& s = line.text;
            const auto told = [&](std::size_t from) {
                std::size_t to = from;
                while (to < s.size() && alnum(s[to])) ++to;
                while (from > 0 && alnum(s[from - 1])) --from;
                add(TourCheck::Kind::RunTogether, at, Quoted(line.text) + ": \"" + s.substr(from, to - from) + "\" runs a word into a number");
            };
            for (std::size_t i = 0; i + 2 < s.size(); ++i)
                if (digit(s[i]) && s[i + 1] >= 'A' && s[i + 1] <= 'Z' && small(s[i + 2])) return told(i);
            for (std::size_t from = 0; from < s.size(); ++from) {
                if ((from > 0 && s[from - 1] != ' ') || !small(s[from])) continue;
                std::size_t end = from;
                while (end < s.size() && small(s[end])) ++end;
                if (end - from >= 2 && end < s.size() && digit(s[end])) return told(from);
            }
        }
    }

    // A line the masks hide whole is scrolled away; one they hide in part is cut.
    void cut(const DrawnText& t, const DrawnText::Line& line, const Located& at) {
        if (!HasArea(line.visible) || Blank(line.text)) return;
        const Rect ink = Ink(line.rect);
        const Rect seen = Overlap(ink, line.visible);
        const bool left = seen.x > ink.x + 1.0f, right = seen.xMax() < ink.xMax() - 1.0f;
        const bool bottom = seen.y > ink.y + 1.0f, top = seen.yMax() < ink.yMax() - 1.0f;
        // A list opens at its start: a row it cuts at its far end is one scrolled partly into view.
        const engine::ScrollRect* list = ListAbove(*t.object);
        const bool scrolledIn = list && !left && !top && (right || bottom) && (!right || list->horizontal) &&
                                (!bottom || list->vertical);
        if ((left || right || top || bottom) && !scrolledIn)
            add(TourCheck::Kind::TextNotDrawn, at,
                "font " + std::to_string(t.fontSize) + ", line " + Quoted(line.text) + " cut by its mask: " +
                    std::to_string(Round(seen.width)) + "x" + std::to_string(Round(seen.height)) + " of " +
                    std::to_string(Round(ink.width)) + "x" + std::to_string(Round(ink.height)));
        const Rect& screen = scene_.drawn.screen;
        if (!HasArea(screen) || Pans(at.view) || FollowsTheScene(*t.object)) return;
        const Rect onScreen = Overlap(seen, screen);
        // Panels step aside by sliding off the screen whole (the HUD's, a window's side panel); one
        // laid out more than a screen away is lost.
        const bool parked = !HasArea(onScreen) && seen.xMax() > -screen.width && seen.x < 2 * screen.width &&
                            seen.yMax() > -screen.height && seen.y < 2 * screen.height;
        if (parked) return;
        if (onScreen.width < seen.width - 1.0f || onScreen.height < seen.height - 1.0f)
            add(TourCheck::Kind::TextNotDrawn, at,
                "line " + Quoted(line.text) + " at x " + std::to_string(Round(seen.x)) + "-" +
                    std::to_string(Round(seen.xMax())) + ", y " + std::to_string(Round(seen.y)) + "-" +
                    std::to_string(Round(seen.yMax())) + ", off the screen " + std::to_string(Round(screen.width)) + "x" +
                    std::to_string(Round(screen.height)));
    }

    // The tour draws the phone's 1080x1920 screen: a font drawn under 16 of its pixels cannot be read.
    void tooSmall(const DrawnText& t, const Located& at) {
        constexpr float kSmallest = 16.0f;
        const bool seen = std::any_of(t.lines.begin(), t.lines.end(), [&](const DrawnText::Line& line) {
            return !Blank(line.text) && HasArea(line.visible) && OnScreen(line.visible);
        });
        if (!seen || t.fontSize <= 0) return;
        const float scale = t.boxHeight > 0 ? t.box.height / t.boxHeight : t.boxWidth > 0 ? t.box.width / t.boxWidth : 1.0f;
        const float drawn = static_cast<float>(t.fontSize) * scale;
        if (drawn < kSmallest - 0.5f)
            add(TourCheck::Kind::TooSmall, at,
                Quoted(t.text) + " font " + std::to_string(t.fontSize) + ", drawn " + std::to_string(Round(drawn)) + " px high");
    }

    // Keys are words of letters, digits and underscores with an underscore in them.
    void keys(const std::string& shown, const Located& at) {
        if (!scene_.hasLanguageRow) return;
        std::size_t i = 0;
        while (i < shown.size()) {
            const auto word = [&](std::size_t k) {
                const unsigned char c = static_cast<unsigned char>(shown[k]);
                return std::isalnum(c) || c == '_';
            };
            if (!word(i)) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < shown.size() && word(end)) ++end;
            const std::string token = shown.substr(i, end - i);
            i = end;
            if (token.size() < 4 || token.find('_') == std::string::npos || !std::isalpha(static_cast<unsigned char>(token[0])))
                continue;
            if (!scene_.hasLanguageRow(token)) add(TourCheck::Kind::NoLanguageRow, at, "key " + token + " has no row");
        }
    }

    // A picture's image draws as a flat square of its colour when it has no art: white, where the
    // template left the colour to the picture, or any colour when a sprite is named.
    void image(const engine::DrawnImage& image) {
        // A bar a few units thick is a rule or an underline, drawn in plain colour on purpose; a text
        // field's box is plain white by design.
        constexpr float kRule = 12.0f;
        if (image.color.a < 0.1f || std::min(image.rect.width, image.rect.height) < kRule || !HasArea(image.visible)) return;
        if (image.object->GetComponent<engine::InputField>() || InEffect(*image.object)) return;
        if (HasArea(scene_.drawn.screen) && !HasArea(Overlap(image.visible, scene_.drawn.screen))) return;
        // One hidden whole under an opaque image drawn after it (an empty row's placeholder over its
        // icon) shows nothing of itself.
        if (Covered(image.order, std::numeric_limits<int>::max(), image.visible)) return;
        const std::string size = Size(image.rect);
        const Located at = Locate(Chain(*image.object));
        if (image.hasSprite && !image.spriteHasArt)
            add(TourCheck::Kind::NoSprite, at, "sprite " + image.spriteName + " not in its icon set, a " + size + " square");
        const bool white = image.color.r >= 0.9f && image.color.g >= 0.9f && image.color.b >= 0.9f;
        if (!image.hasSprite && !image.spriteName.empty())
            add(TourCheck::Kind::NoSprite, at, "sprite " + image.spriteName + " not in the art, a flat " + size + " square");
        else if (!image.hasSprite && white)
            add(TourCheck::Kind::NoSprite, at, "no sprite, a white " + size + " square");
        else if (!image.hasSprite && IconRole(*image.object, image.rect))
            add(TourCheck::Kind::ArtMissing, at, "no sprite where its name asks for a picture, a flat " + size + " square");
        else if (image.spriteHasArt && !image.spriteName.empty() && IconRole(*image.object, image.rect))
            flatArt(image, at);
        if (image.spriteHasArt && scene_.letterTile && scene_.letterTile(image.spriteName))
            add(TourCheck::Kind::LetterTile, at, "sprite " + image.spriteName + " shows a letter of its name, a " + size + " tile");
    }

    // A picture's sprite that is a fill of one colour, or a mark of one colour stamped on a fill of
    // another, stands in for its art: the player sees a square or a letter where a star or a coin
    // belongs. A sprite made at run time with no name (a code, a snapshot) is no placeholder.
    void flatArt(const DrawnImage& d, const Located& at) {
        const auto* image = d.object->GetComponent<engine::Image>();
        const engine::SpritePtr sprite = image ? image->overrideSprite() : nullptr;
        if (!sprite || !sprite->texture || FrameSprite(d.spriteName)) return;
        const Palette p = paletteOf(*sprite);
        if (p.opaque == 0) return;
        const std::string of = "sprite " + d.spriteName + " ";
        if (p.first >= kOneColour)
            add(TourCheck::Kind::ArtMissing, at,
                of + std::to_string(Round(100 * p.first)) + "% one colour " + Hex(Rgb(p.main)) + ", a flat " + Size(d.rect) + " picture");
        else if (p.firstTwo >= kTwoColours)
            add(TourCheck::Kind::ArtMissing, at,
                of + "of two colours " + Hex(Rgb(p.main)) + " and " + Hex(Rgb(p.second)) + ", a mark stamped on a flat " +
                    Size(d.rect) + " picture");
    }

    // A sprite its set names as a frame, a plate, a cell or a slot is the ring or the ground a
    // picture stands on, whatever part shows it: its rim and its face are its two colours by design.
    static bool FrameSprite(const std::string& spriteName) {
        constexpr std::string_view kFrames[] = {"frame", "plate", "cell", "slot", "bg", "kuang", "panel"};
        const std::vector<std::string> words = Words(spriteName);
        return std::any_of(words.begin(), words.end(), [&](const std::string& w) {
            return std::find(std::begin(kFrames), std::end(kFrames), w) != std::end(kFrames);
        });
    }

    // How a sprite's own opaque pixels share out among its colours, taken as alike within a few
    // steps of each channel: the share of the one most used and of the two most used.
    struct Palette {
        int opaque = 0;
        float first = 0, firstTwo = 0;
        engine::Color32 main, second;
    };
    static constexpr float kOneColour = 0.9f, kTwoColours = 0.99f;
    const Palette& paletteOf(const engine::Sprite& sprite) {
        if (const auto it = palettes_.find(&sprite); it != palettes_.end()) return it->second;
        Palette& p = palettes_[&sprite];
        const engine::Texture2D& t = *sprite.texture;
        if (t.GetPixels32().empty() || !HasArea(sprite.rect)) return p;
        constexpr int kNear = 24;      // steps of a channel within which two colours look one
        constexpr int kMost = 32;      // colours past which a picture is drawn, not filled
        constexpr int kSamples = 96;   // along each side: a picture's colours, not every pixel's
        struct Share {
            engine::Color32 colour;
            int count;
        };
        std::vector<Share> shares;
        const int x0 = Round(sprite.rect.x), y0 = Round(sprite.rect.y);
        const int w = std::min(Round(sprite.rect.width), t.width() - x0), h = std::min(Round(sprite.rect.height), t.height() - y0);
        const int step = std::max(1, std::max(w, h) / kSamples);
        for (int y = 0; y < h; y += step)
            for (int x = 0; x < w; x += step) {
                const engine::Color32 c = t.GetPixel(x0 + x, y0 + y);
                if (c.a < 128) continue;
                ++p.opaque;
                const auto near = [&c](const Share& s) {
                    return std::abs(s.colour.r - c.r) <= kNear && std::abs(s.colour.g - c.g) <= kNear && std::abs(s.colour.b - c.b) <= kNear;
                };
                if (const auto it = std::find_if(shares.begin(), shares.end(), near); it != shares.end()) ++it->count;
                else if (shares.size() < kMost) shares.push_back({c, 1});
            }
        if (p.opaque == 0) return p;
        std::sort(shares.begin(), shares.end(), [](const Share& a, const Share& b) { return a.count > b.count; });
        const float all = static_cast<float>(p.opaque);
        p.main = shares[0].colour;
        p.first = static_cast<float>(shares[0].count) / all;
        p.second = shares.size() > 1 ? shares[1].colour : shares[0].colour;
        p.firstTwo = static_cast<float>(shares[0].count + (shares.size() > 1 ? shares[1].count : 0)) / all;
        return p;
    }

    // The words of a name, split at underscores and at each capital after a small letter; a
    // number after a word is a copy's ("Image_HeadBg1").
    static std::vector<std::string> Words(const std::string& name) {
        std::vector<std::string> words(1);
        for (std::size_t i = 0; i < name.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(name[i]);
            const bool cut = !std::isalnum(c) ||
                             (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])));
            if (cut && !words.back().empty()) words.emplace_back();
            if (std::isalpha(c)) words.back() += static_cast<char>(std::tolower(c));
        }
        if (words.back().empty()) words.pop_back();
        return words;
    }
    // Figures the templates draw of plain shapes on purpose, with no art to give them.
    struct Shapes {
        std::string_view within;  // the figure's object
        std::string_view why;
    };
    static constexpr Shapes kDrawnOfShapes[] = {
        {"HomePerson", "the home's walkers are a body, a head and a face of plain colour that walk and wave"},
        {"Image_Picture", "a titan's picture is its head and eyes of plain colour, hidden once its figure loads"},
    };
    // A picture's role, as its name gives it: what a flat square of colour cannot stand for. What
    // lies behind a picture (its plate, its mask, its list) is plain colour by design, and so is a
    // view's own backdrop; an icon is no wider than a card.
    static bool IconRole(const SceneObject& o, const Rect& r) {
        constexpr float kWidest = 400.0f;
        constexpr std::string_view kPictures[] = {"icon",     "head",  "flag",  "medal", "pin",    "sign",     "figure", "model",
                                                  "painting", "stone", "chest", "crest", "trophy", "portrait", "gem",    "diamond",
                                                  "clock",    "spinner", "emblem", "star",   "heart",    "badge",  "building",
                                                  "jewel",    "coin"};
        // What lies behind a picture, and the controls and holders that carry one.
        constexpr std::string_view kBehind[] = {"bg",     "back", "mask", "list", "kuang", "frame",  "black", "panel", "effect",
                                                "item",   "cell", "slot", "row",  "rect",  "toggle", "tab",   "btn",   "button"};
        if (!TourCheck::ViewName(o.name()).empty() || std::max(r.width, r.height) > kWidest) return false;
        // A board's cell is named for its place, and draws the jewel that lies there.
        if (TemplateName(o.name()) == "MatchItem") return true;
        for (const SceneObject* at = &o; at; at = at->parent())
            for (const auto& [within, why] : kDrawnOfShapes)
                if (TemplateName(at->name()) == within) return false;
        const std::vector<std::string> words = Words(TemplateName(o.name()));
        const auto any = [&words](const auto& list) {
            return std::any_of(words.begin(), words.end(), [&](const std::string& w) {
                return std::find(std::begin(list), std::end(list), w) != std::end(list);
            });
        };
        return any(kPictures) && !any(kBehind);
    }

    // Texts of one view whose glyphs cover each other.
    void overlaps() {
        std::map<std::string, std::vector<std::pair<const DrawnText*, Located>>> byView;
        for (const DrawnText& t : scene_.drawn.texts)
            if (!Blank(t.text) && !t.lines.empty()) {
                Located at = Locate(Chain(*t.object));
                byView[at.view].push_back({&t, std::move(at)});
            }
        for (const auto& [view, texts] : byView)
            for (std::size_t i = 0; i < texts.size(); ++i)
                for (std::size_t j = i + 1; j < texts.size(); ++j) overlap(texts[i], texts[j]);
    }

    void overlap(const std::pair<const DrawnText*, Located>& a, const std::pair<const DrawnText*, Located>& b) {
        const DrawnText& ta = *a.first;
        const DrawnText& tb = *b.first;
        if (ta.object == tb.object) return;
        // The same words twice are one label drawn in layers (a shadow, an outline, a glow).
        if (ta.text == tb.text) return;
        for (const DrawnText::Line& la : ta.lines)
            for (const DrawnText::Line& lb : tb.lines) {
                if (Blank(la.text) || Blank(lb.text)) continue;
                const Rect both = Overlap(Overlap(Ink(la.rect), la.visible), Overlap(Ink(lb.rect), lb.visible));
                // Glyphs that only graze each other read apart.
                const float lower = std::min(Ink(la.rect).height, Ink(lb.rect).height);
                if (both.width <= 2.0f || both.height <= std::max(2.0f, 0.2f * lower)) continue;
                if (Covered(std::min(ta.order, tb.order), std::max(ta.order, tb.order), both)) continue;
                add(TourCheck::Kind::TextsOverlap, a.second,
                    Quoted(la.text) + " over " + b.second.path + " " + Quoted(lb.text) + ": " + std::to_string(Round(both.width)) +
                        "x" + std::to_string(Round(both.height)));
                return;
            }
        for (const DrawnText::Line& la : ta.lines)
            for (const DrawnText::Line& lb : tb.lines) {
                if (Blank(la.text) || Blank(lb.text)) continue;
                const Rect ia = Overlap(Ink(la.rect), la.visible), ib = Overlap(Ink(lb.rect), lb.visible);
                if (!HasArea(ia) || !HasArea(ib) || !OneLine(ia, ib)) continue;
                const float gap = GapAlong(ia, ib);
                if (gap >= kApart || Covered(std::min(ta.order, tb.order), std::max(ta.order, tb.order), Union(ia, ib))) continue;
                add(TourCheck::Kind::RunTogether, a.second,
                    Quoted(la.text) + " and " + b.second.path + " " + Quoted(lb.text) + ": " + std::to_string(Round(gap)) +
                        " px apart on one line");
                return;
            }
    }

    // Boxes on one line share about a third of the lower one's height: a label that sinks into its
    // button's top still reads into its word.
    static bool OneLine(const Rect& a, const Rect& b) {
        const float shared = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
        return shared >= 0.3f * std::min(a.height, b.height);
    }
    // The room between two boxes along their line; below zero where they reach over each other.
    static float GapAlong(const Rect& a, const Rect& b) { return std::max(b.xMin() - a.xMax(), a.xMin() - b.xMax()); }
    static bool Spans(const Rect& outer, const Rect& inner) {
        return inner.xMin() >= outer.xMin() - 1.0f && inner.xMax() <= outer.xMax() + 1.0f;
    }
    // A badge is a count or a dot pinned on a button to call the player to it.
    static bool Badge(const SceneObject& o) {
        std::string name = TemplateName(o.name());
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return name.find("badge") != std::string::npos || name.find("reddot") != std::string::npos;
    }

    // Two badges on one button that touch read as one count ("1" and "2" as "12"); a dot pinned on
    // a plate many times its size is the plate's mark.
    void badgesTogether() {
        std::vector<const DrawnImage*> badges;
        for (const DrawnImage& d : scene_.drawn.images)
            if (const auto own = imageOf_.find(d.object); own != imageOf_.end() && own->second == &d && Badge(*d.object))
                badges.push_back(&d);
        for (std::size_t i = 0; i < badges.size(); ++i)
            for (std::size_t j = i + 1; j < badges.size(); ++j) {
                const DrawnImage& a = *badges[i];
                const DrawnImage& b = *badges[j];
                if (ViewOf(*a.object) != ViewOf(*b.object) || Within(*a.object, b.object) || Within(*b.object, a.object)) continue;
                const auto alike = [](float x, float y) { return std::max(x, y) <= 1.5f * std::min(x, y); };
                if (!alike(a.rect.width, b.rect.width) || !alike(a.rect.height, b.rect.height)) continue;
                if (!OneLine(a.visible, b.visible) || GapAlong(a.visible, b.visible) >= kApart) continue;
                add(TourCheck::Kind::RunTogether, Locate(Chain(*a.object)),
                    "badge against " + Named(*b.object, *a.object) + ": " + std::to_string(Round(GapAlong(a.visible, b.visible))) +
                        " px apart on one line");
            }
    }

    // A text against a button or a badge that is not its own, on its line: closer than a few
    // pixels, or reaching over its edge, the two read as one ("3000000000" into "+"). A label laid
    // across a button's face is its label, wherever it lies in the template.
    void runTogetherWithMarks() {
        for (const DrawnText& t : scene_.drawn.texts) {
            if (Blank(t.text)) continue;
            const SceneObject* view = ViewOf(*t.object);
            for (const DrawnText::Line& line : t.lines) {
                const Rect ink = Overlap(Ink(line.rect), line.visible);
                if (Blank(line.text) || !HasArea(ink)) continue;
                for (const DrawnImage& drawn : scene_.drawn.images) {
                    const SceneObject* object = drawn.object;
                    const auto own = imageOf_.find(object);
                    if (own == imageOf_.end() || own->second != &drawn) continue;
                    const DrawnImage* d = &drawn;
                    if (!(IsControl(*object) || Badge(*object)) || ViewOf(*object) != view) continue;
                    if (Within(*t.object, object) || Within(*object, t.object)) continue;
                    const Rect mark = d->visible;
                    if (!OneLine(ink, mark) || GapAlong(ink, mark) >= kApart || Spans(mark, ink) || Spans(ink, mark)) continue;
                    if (Covered(std::min(t.order, d->order), std::max(t.order, d->order), Union(ink, mark))) continue;
                    add(TourCheck::Kind::RunTogether, Locate(Chain(*t.object)),
                        Quoted(line.text) + " and " + Named(*object, *t.object) + ": " + std::to_string(Round(GapAlong(ink, mark))) +
                            " px apart on one line");
                    break;
                }
            }
        }
    }

    // An opaque image drawn between `after` and `before` over the whole of `where` hides what was
    // drawn at `after` there: a card's back over its face.
    bool Covered(int after, int before, const Rect& where) const {
        return std::any_of(scene_.drawn.images.begin(), scene_.drawn.images.end(), [&](const engine::DrawnImage& image) {
            if (image.order <= after || image.order >= before || image.color.a < 0.95f) return false;
            const Rect hidden = Overlap(image.visible, where);
            return hidden.width >= where.width - 0.5f && hidden.height >= where.height - 0.5f;
        });
    }

    // An opaque picture of another view, drawn later, over part of `where`: the HUD stands over
    // every view for good and cuts nothing away.
    bool CutByWindowOver(const DrawnText& t, const Rect& where) const {
        const SceneObject* view = ViewOf(*t.object);
        return std::any_of(scene_.drawn.images.begin(), scene_.drawn.images.end(), [&](const engine::DrawnImage& image) {
            if (image.order <= t.order || image.color.a < 0.95f || !HasArea(Overlap(image.visible, where))) return false;
            const SceneObject* over = ViewOf(*image.object);
            return over && over != view && over->name().rfind(kHud, 0) != 0;
        });
    }

    // What the checks below read the scene by: the images drawn (one per object), and every
    // object above something drawn.
    void index() {
        for (const DrawnImage& d : scene_.drawn.images)
            if (Draws(d) && imageOf_.emplace(d.object, &d).second) markDrawn(*d.object);
        for (const DrawnText& t : scene_.drawn.texts)
            if (!Blank(t.text) && !t.lines.empty()) markDrawn(*t.object);
    }
    void markDrawn(const SceneObject& o) {
        for (const SceneObject* at = &o; at && drawnUnder_.insert(at).second;) at = at->parent();
    }

    bool OnScreen(const Rect& r) const {
        return !HasArea(scene_.drawn.screen) || HasArea(Overlap(r, scene_.drawn.screen));
    }
    bool Draws(const DrawnImage& d) const {
        return d.color.a >= 0.1f && HasArea(d.visible) && OnScreen(d.visible) && !InEffect(*d.object);
    }

    static const SceneObject* ViewOf(const SceneObject& o) {
        for (const SceneObject* at = &o; at; at = at->parent())
            if (NamesView(at->name())) return at;
        return nullptr;
    }

    // The row, cell, slot or panel a part belongs to: the nearest object above it, within its
    // view, that draws a frame or masks.
    const SceneObject* FrameAbove(const SceneObject& o) const {
        for (const SceneObject* at = o.parent(); at && !NamesView(at->name()); at = at->parent())
            if (Frames(*at)) return at;
        return nullptr;
    }
    // A frame is a flat panel or a picture of a background, a frame or a cell; an icon or a
    // building's picture carries its labels and marks beside it.
    bool Frames(const SceneObject& o) const {
        if (Masks(o)) return true;
        const auto it = imageOf_.find(&o);
        if (it == imageOf_.end()) return false;
        if (!it->second->hasSprite) return true;
        std::string names = TemplateName(o.name()) + " " + it->second->spriteName;
        std::transform(names.begin(), names.end(), names.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        constexpr std::string_view kFrameWords[] = {"bg", "frame", "panel", "kuang", "board", "cell", "slot", "row", "item", "back"};
        return std::any_of(std::begin(kFrameWords), std::end(kFrameWords),
                           [&names](std::string_view w) { return names.find(w) != std::string::npos; });
    }
    Rect RectOf(const SceneObject& o) const {
        if (const auto it = imageOf_.find(&o); it != imageOf_.end()) return it->second->rect;
        const auto it = scene_.drawn.placed.find(&o);
        return it == scene_.drawn.placed.end() ? Rect{} : it->second;
    }

    // How `o` is named in a finding about another object: its path, after its view's id when
    // it lies in another view than `from`.
    std::string Named(const SceneObject& o, const SceneObject& from) const {
        const Located at = Locate(Chain(o));
        if (ViewOf(o) == ViewOf(from)) return at.path;
        std::string id = scene_.viewId ? scene_.viewId(at.view) : std::string();
        return (id.empty() ? at.view : id) + " " + at.path;
    }

    // Texts and pictures hidden in part under what is drawn after them. A view under a modal
    // shade is hidden on purpose, whole.
    void covers() {
        const Rect& screen = scene_.drawn.screen;
        for (const DrawnImage& d : scene_.drawn.images)
            if (Draws(d) && HasArea(screen) && d.color.a >= 0.3f && d.visible.xMin() <= screen.xMin() + 1 &&
                d.visible.yMin() <= screen.yMin() + 1 && d.visible.xMax() >= screen.xMax() - 1 &&
                d.visible.yMax() >= screen.yMax() - 1)
                shade_ = std::max(shade_, d.order);
        for (const DrawnText& t : scene_.drawn.texts) {
            std::vector<Rect> boxes;
            for (const DrawnText::Line& line : t.lines)
                if (!Blank(line.text)) boxes.push_back(OnScreenPart(Overlap(Ink(line.rect), line.visible)));
            if (!Blank(t.text)) covered(*t.object, t.order, boxes, Quoted(t.text), false);
        }
        for (const DrawnImage& d : scene_.drawn.images)
            if (d.hasSprite && d.spriteHasArt && imageOf_.count(d.object) && imageOf_.at(d.object) == &d && !Backdrop(d))
                covered(*d.object, d.order, {OnScreenPart(d.visible)}, "picture " + d.spriteName, true);
    }
    // A picture across the whole width of the screen is scenery, the ground and sky a view's parts
    // stand on: the heroes on the battle's road, the speaker before the guide's backdrop.
    bool Backdrop(const DrawnImage& d) const {
        const Rect& screen = scene_.drawn.screen;
        return HasArea(screen) && d.visible.xMin() <= screen.xMin() + 1 && d.visible.xMax() >= screen.xMax() - 1;
    }
    Rect OnScreenPart(const Rect& r) const { return HasArea(scene_.drawn.screen) ? Overlap(r, scene_.drawn.screen) : r; }

    // Reward icons flying to their counter pass over what lies on their way, and over each other,
    // for a moment; a flock crossing the home's sky passes under the HUD's panels at its ends.
    static bool InFlight(const SceneObject& o) {
        for (const SceneObject* at = &o; at; at = at->parent())
            if (at->name() == "ResourceHarveContainer" || at->name() == "BirdContainer") return true;
        return false;
    }
    // A board drawn by depth (the maze's pieces and its marker) puts the nearer piece over the
    // farther one on purpose: the two lie at different depths below the board they share.
    static bool DepthApart(const SceneObject& a, const SceneObject& b) {
        std::vector<const SceneObject*> pa, pb;
        for (const SceneObject* at = &a; at; at = at->parent()) pa.insert(pa.begin(), at);
        for (const SceneObject* at = &b; at; at = at->parent()) pb.insert(pb.begin(), at);
        std::size_t i = 0;
        while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
        if (i == 0 || i >= pa.size() || i >= pb.size()) return false;
        return std::abs(pa[i]->transform().localPosition().z - pb[i]->transform().localPosition().z) > 0.5f;
    }

    void covered(const SceneObject& target, int order, const std::vector<Rect>& boxes, const std::string& what, bool picture) {
        // More than about a tenth hidden loses a digit or a letter.
        constexpr float kHidden = 0.1f;
        if (order < shade_) return;
        // A picture turned off the right angles is drawn inside its box, whose corners it leaves
        // bare (the farm's winnower stands at a random angle): what lies over those corners hides
        // none of it, and the box alone cannot tell them from its art.
        if (picture) {
            const float turn = std::fmod(std::abs(target.transform().eulerAngles().z), 90.0f);
            if (turn > 0.5f && turn < 89.5f) return;
        }
        Rect all;
        for (const Rect& b : boxes) all = Union(all, b);
        if (!HasArea(all)) return;
        const SceneObject* view = ViewOf(target);
        // A cell's own parts lie on its picture on purpose: the badge, the count, the lock, the
        // icon over its background.
        const SceneObject* own = nullptr;
        if (picture) own = FrameAbove(target) ? FrameAbove(target) : target.parent();
        struct Cover {
            const DrawnImage* image;
            float opaque;  // the alpha from which it hides what lies under it
            int hidden = 0;
        };
        std::vector<Cover> over;
        for (auto it = scene_.drawn.images.rbegin(); it != scene_.drawn.images.rend() && it->order > order; ++it) {
            const DrawnImage& d = *it;
            if (!imageOf_.count(d.object) || !HasArea(Overlap(d.visible, all))) continue;
            if (InFlight(target) || InFlight(*d.object) || DepthApart(target, *d.object)) continue;
            // A part's own frame and background hold it; what its picture carries is its own.
            if (Within(target, d.object) || Within(*d.object, &target) || (own && Within(*d.object, own))) continue;
            // A backdrop (a plate or a glow behind an icon) is drawn to show round what is laid on it.
            if (picture && Frames(target) && Inside(d.rect, RectOf(target))) continue;
            // Windows and tips open over the screen and the HUD on purpose; the HUD stays over
            // every screen and window, so what it hides there is lost to the player.
            const SceneObject* coverView = ViewOf(*d.object);
            const bool hud = coverView != view && coverView && coverView->name().rfind(kHud, 0) == 0;
            if (coverView != view && !hud) continue;
            if (hud && TourCheck::OpenedOver(*d.object)) continue;
            // Except on the scene the player pans: the player drags it clear of the HUD.
            if (hud && scene_.panned && scene_.panned(target)) continue;
            // A control takes the taps meant for what it covers, and the HUD's panels hide the
            // labels under them, seen through or not.
            over.push_back({&d, hud || IsControl(*d.object) ? 0.3f : 0.9f});
        }
        if (over.empty()) return;
        int samples = 0, hidden = 0;
        for (const Rect& b : boxes) {
            if (!HasArea(b)) continue;
            const int nx = std::clamp(static_cast<int>(b.width / 3), 3, 40), ny = std::clamp(static_cast<int>(b.height / 3), 2, 12);
            for (int i = 0; i < nx; ++i)
                for (int j = 0; j < ny; ++j) {
                    const float x = b.x + (static_cast<float>(i) + 0.5f) * b.width / static_cast<float>(nx);
                    const float y = b.y + (static_cast<float>(j) + 0.5f) * b.height / static_cast<float>(ny);
                    ++samples;
                    for (Cover& c : over)
                        if (AlphaAt(*c.image, x, y) >= c.opaque) {
                            ++c.hidden;
                            ++hidden;
                            break;
                        }
                }
        }
        if (samples == 0 || static_cast<float>(hidden) <= kHidden * static_cast<float>(samples)) return;
        const Cover& most = *std::max_element(over.begin(), over.end(), [](const Cover& a, const Cover& b) { return a.hidden < b.hidden; });
        // Hidden whole under opaque parts of its own view is put away on purpose: a card's back
        // over its face, an empty row's placeholder over its icon.
        const bool ownParts = std::all_of(over.begin(), over.end(), [](const Cover& c) { return c.hidden == 0 || c.opaque > 0.5f; });
        if (50 * hidden >= 49 * samples && ownParts) return;
        add(TourCheck::Kind::Covered, Locate(Chain(target)),
            what + " " + std::to_string(Round(100.0f * static_cast<float>(hidden) / static_cast<float>(samples))) +
                "% hidden, under " + Named(*most.image->object, target));
    }

    // Parts drawn past the frame they belong to. Within a mask the part is cut, not outside: a
    // portrait cropped by its round mask, a row scrolled partly out of its list.
    void frames() {
        for (const DrawnText& t : scene_.drawn.texts) {
            Rect ink;
            for (const DrawnText::Line& line : t.lines)
                if (!Blank(line.text)) ink = Union(ink, Ink(line.rect));
            if (HasArea(ink)) outside(*t.object, ink);
        }
        for (const DrawnImage& d : scene_.drawn.images)
            if (imageOf_.count(d.object) && imageOf_.at(d.object) == &d) outside(*d.object, d.rect);
    }

    // How far `r` reaches past `frame`, in pixels.
    static float Past(const Rect& r, const Rect& frame) {
        return std::max({frame.xMin() - r.xMin(), r.xMax() - frame.xMax(), frame.yMin() - r.yMin(), r.yMax() - frame.yMax()});
    }

    // A badge is pinned on its frame's edge on purpose: a red dot, a level plate, a medal, a star.
    static bool Pinned(const Rect& part, const Rect& frame) {
        constexpr float kBadge = 0.4f;
        return HasArea(Overlap(part, frame)) && part.width <= kBadge * frame.width && part.height <= kBadge * frame.height;
    }
    // A glow or an outline drawn round its card reaches a little past it on every side.
    static bool Halo(const Rect& part, const Rect& frame) {
        const float left = frame.xMin() - part.xMin(), right = part.xMax() - frame.xMax();
        const float below = frame.yMin() - part.yMin(), above = part.yMax() - frame.yMax();
        const float margin = 0.1f * std::min(frame.width, frame.height);
        return std::min({left, right, below, above}) >= 0 && std::max({left, right, below, above}) <= margin;
    }
    // A window's panel may carry its main button hung below or beside it, on the shade: clear of
    // the panel, it hides nothing of it and is read as the window's own.
    static bool HungOff(const SceneObject& part, const Rect& r, const SceneObject& frame, const Rect& f) {
        return (IsControl(part) || part.GetComponent<engine::IPointerClickHandler>()) && frame.parent() && NamesView(frame.parent()->name()) && !HasArea(Overlap(r, f));
    }
    // A toggle's mark is the ring drawn round it when it is on.
    static bool Ring(const SceneObject& part) {
        const SceneObject* holder = part.parent();
        const auto* toggle = holder ? holder->GetComponent<engine::Toggle>() : nullptr;
        return toggle && toggle->graphic() && &toggle->graphic()->gameObject() == &part;
    }

    void outside(const SceneObject& part, const Rect& r) {
        const SceneObject* frame = FrameAbove(part);
        if (!frame || Masks(*frame)) return;
        const Rect f = RectOf(*frame);
        if (!HasArea(f) || Past(r, f) <= kFew || Pinned(r, f) || Halo(r, f) || Ring(part) || HungOff(part, r, *frame, f))
            return;
        // The part of the frame the fault lies in, told once for all it holds.
        const SceneObject* top = &part;
        while (top->parent() != frame) top = top->parent();
        if (!outsideTold_.insert(top).second) return;
        add(TourCheck::Kind::Outside, Locate(Chain(part)),
            std::to_string(Round(Past(r, f))) + " px outside " + Named(*frame, part) + ": " + Span(r) + " in " + Span(f));
    }

    // A row or column that sizes its rows shares its length out among them: past its room it
    // draws them at next to no size, and what each holds, kept at its own size, lies over the rest.
    static bool Squeezed(const engine::LayoutGroup& group, const Rect& row) {
        const auto* line = dynamic_cast<const engine::HorizontalOrVerticalLayoutGroup*>(&group);
        const bool across = dynamic_cast<const engine::HorizontalLayoutGroup*>(&group) != nullptr;
        if (!line) return false;
        return across ? line->childControlWidth && row.width < kFew : line->childControlHeight && row.height < kFew;
    }

    // A layout group places its children inside itself; one placed past it has run out of room.
    void layoutGroups() {
        std::vector<std::pair<std::string, const SceneObject*>> groups;
        for (const auto& [o, rect] : scene_.drawn.placed) {
            const auto* group = o->GetComponent<engine::LayoutGroup>();
            if (group && group->enabled() && drawnUnder_.count(o) && HasArea(rect)) groups.push_back({Locate(Chain(*o)).path, o});
        }
        std::sort(groups.begin(), groups.end());
        for (const auto& [path, group] : groups) {
            const Rect g = RoomOf(*group);
            const engine::LayoutGroup& layout = *group->GetComponent<engine::LayoutGroup>();
            for (int i = 0; i < group->childCount(); ++i) {
                const SceneObject& child = *group->GetChild(i);
                const auto* element = child.GetComponent<engine::LayoutElement>();
                if (!child.activeSelf() || !drawnUnder_.count(&child) || (element && element->enabled() && element->ignoreLayout))
                    continue;
                const Rect c = RectOf(child);
                if (Squeezed(layout, c) && outsideTold_.insert(&child).second) {
                    add(TourCheck::Kind::Outside, Locate(Chain(child)),
                        "squeezed to " + Size(c) + " by its layout group " + path + ", what it holds drawn over its neighbours: " + Span(g));
                    continue;
                }
                if (!HasArea(c) || Past(c, g) <= kFew || !outsideTold_.insert(&child).second) continue;
                add(TourCheck::Kind::Outside, Locate(Chain(child)),
                    std::to_string(Round(Past(c, g))) + " px outside its layout group " + path + ": " + Span(c) + " in " + Span(g));
            }
        }
    }

    // Where a group's children must stand. A holder seen through a rectangle beside it (the
    // viewport it scrolls in, the area it is clipped to) has that rectangle's room, unless it
    // scrolls in the very area it is clipped to: then the rows past it are scrolled to, not lost
    // or drawn over what lies beside the list.
    Rect RoomOf(const SceneObject& group) const {
        const Rect own = scene_.drawn.placed.at(&group);
        const auto* scroll = group.GetComponent<engine::ScrollRect>();
        const engine::RectTransform* viewport =
            scroll && scroll->content() == &group.transform() && scroll->viewport() != &group.transform() ? scroll->viewport() : nullptr;
        const engine::RectTransform* clip = ClipArea(group);
        const engine::RectTransform* through = clip ? clip : viewport;
        if (!through || (clip && clip == viewport)) return own;
        const auto it = scene_.drawn.placed.find(&through->gameObject());
        return it == scene_.drawn.placed.end() ? own : Overlap(own, it->second);
    }

    // A part named a scroll view is a list the player drags through; one with no scroll component
    // lays out every row it is given, past its area and over what lies below, however many come.
    void scrollViews() {
        std::vector<std::pair<std::string, const SceneObject*>> lists;
        for (const auto& [o, rect] : scene_.drawn.placed) {
            if (!NamedScrollView(*o) || !o->activeInHierarchy() || !drawnUnder_.count(o)) continue;
            if (Scrolls(*o)) continue;
            const Located at = Locate(Chain(*o));
            if (!PlacedByCode(at)) lists.push_back({at.path, o});
        }
        std::sort(lists.begin(), lists.end());
        for (const auto& [path, o] : lists) add(TourCheck::Kind::NoScroll, Locate(Chain(*o)), "named a scroll view, with no scroll component");
    }

    // A tip, a dialog or a panel shown with nothing in any of its texts tells the player nothing.
    void blanks() {
        std::map<const SceneObject*, std::pair<int, int>> texts;  // each holder's texts, and how many are blank
        std::vector<const SceneObject*> holders;
        for (const DrawnText& t : scene_.drawn.texts) {
            if (!OnScreen(t.box)) continue;
            for (const SceneObject* at = t.object->parent(); at; at = at->parent())
                if (Tells(*at)) {
                    auto [it, added] = texts.try_emplace(at, 0, 0);
                    if (added) holders.push_back(at);
                    ++it->second.first;
                    it->second.second += Blank(t.text) ? 1 : 0;
                }
        }
        for (const SceneObject* holder : holders)
            if (texts[holder].first == texts[holder].second)
                add(TourCheck::Kind::AllBlank, Locate(Chain(*holder)), std::to_string(texts[holder].first) + " texts, all empty");
    }
    // Windows and tips, and the panels within a view that are named as such.
    static bool Tells(const SceneObject& o) {
        const std::string view = TourCheck::ViewName(o.name());
        if (!view.empty()) return !Pans(view);
        if (!ViewOf(o) || o.GetComponent<engine::Text>()) return false;
        std::string name = TemplateName(o.name());
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return name.find("panel") != std::string::npos || name.find("tip") != std::string::npos || name.find("dialog") != std::string::npos;
    }

    // Texts, icons and marks read against what lies behind them, by the accessibility guidelines'
    // ratio of luminances: 4.5:1 for text, 3:1 for large text and for the pictures a player must
    // make out.
    void contrasts() {
        for (const DrawnText& t : scene_.drawn.texts)
            if (!Blank(t.text)) textContrast(t);
        for (const DrawnImage& d : scene_.drawn.images) markContrast(d);
    }

    static constexpr float kTextRatio = 4.5f, kLargeRatio = 3.0f, kLargeText = 24.0f;

    void textContrast(const DrawnText& t) {
        if (t.inks.empty()) return;
        const float scale = t.boxHeight > 0 ? t.box.height / t.boxHeight : t.boxWidth > 0 ? t.box.width / t.boxWidth : 1.0f;
        const float drawn = static_cast<float>(t.fontSize) * scale;
        const float needed = drawn >= kLargeText - 0.5f ? kLargeRatio : kTextRatio;
        Reading worst;
        std::string worstLine;
        for (const DrawnText::Line& line : t.lines) {
            if (Blank(line.text) || line.behind.pixels.empty() || !HasArea(line.visible) || !OnScreen(line.visible)) continue;
            // Under an opaque picture drawn later the line is hidden, not faint; cut by a window
            // opened over its own, it is a glimpse of what that window returns to, as a mark is.
            if (Covered(t.order, std::numeric_limits<int>::max(), line.visible) || CutByWindowOver(t, line.visible)) continue;
            for (const engine::Color& ink : t.inks) {
                if (ink.a < 0.05f) continue;
                const Reading r = TextRatio(ink, t, line.behind);
                if (r.ratio < worst.ratio) worst = r, worstLine = line.text;
            }
        }
        const Located at = Locate(Chain(*t.object));
        if (Excepted(at)) return;
        const std::string font = " (font drawn " + std::to_string(Round(drawn)) + " px)";
        if (worst.ratio < needed) {
            add(TourCheck::Kind::Contrast, at,
                Quoted(worstLine) + " " + Hex(worst.ink) + " on " + Hex(worst.back) + ": " + Ratio(worst.ratio) + ", under " +
                    Ratio(needed) + font);
            return;
        }
        overIcons(t, needed, at, font);
    }

    // A count printed over an icon loses the strokes that stand on the icon's pale rim or face,
    // however dark the rest of its backdrop: a rim is a thin band across the digits, which no
    // median of the backdrop or of its halves sees, and a grid of the backdrop steps over. So the
    // glyphs' own box is read pixel by pixel where an icon's opaque art lies under it, in the
    // colours the art draws there.
    static constexpr float kLostToIcon = 0.03f;  // of that box: a stroke's end run into the art
    static constexpr float kStroke = 0.1f;       // of a line's height
    void overIcons(const DrawnText& t, float needed, const Located& at, const std::string& font) {
        const auto isIcon = [](const DrawnImage& d) {
            return d.spriteHasArt && !FrameSprite(d.spriteName) && (Mark(*d.object) || IconRole(*d.object, d.rect));
        };
        if (std::none_of(scene_.drawn.images.begin(), scene_.drawn.images.end(), [&](const DrawnImage& d) {
                return d.order < t.order && Draws(d) && isIcon(d) && HasArea(Overlap(d.visible, t.box));
            }))
            return;
        for (const DrawnText::Line& line : t.lines) {
            if (Blank(line.text) || !HasArea(line.visible) || !OnScreen(line.visible)) continue;
            if (Covered(t.order, std::numeric_limits<int>::max(), line.visible)) continue;
            // The glyphs and what their strokes are read against about them: a stroke's width
            // past their box on each side.
            const Rect ink = Ink(line.rect);
            const float m = kStroke * line.rect.height;
            const Rect glyphs = Overlap({ink.x - m, ink.y - m, ink.width + 2 * m, ink.height + 2 * m}, line.visible);
            // What the glyphs are drawn on at each pixel of their box: the topmost opaque picture
            // there, read where it is an icon, with what was laid over it since (a shade, a
            // see-through plate) blended in; the latest first.
            std::vector<const DrawnImage*> below;
            Rect reach;
            for (const DrawnImage& d : scene_.drawn.images)
                if (d.order < t.order && Draws(d) && HasArea(Overlap(d.visible, glyphs))) {
                    below.push_back(&d);
                    if (isIcon(d)) reach = Union(reach, Overlap(d.visible, glyphs));
                }
            if (!HasArea(reach)) continue;
            std::sort(below.begin(), below.end(), [](const DrawnImage* a, const DrawnImage* b) { return a->order > b->order; });
            const auto centres = [](float from, float to) { return std::max(0.0f, std::ceil(to - 0.5f) - std::ceil(from - 0.5f)); };
            const float inBox = centres(glyphs.xMin(), glyphs.xMax()) * centres(glyphs.yMin(), glyphs.yMax());
            std::vector<std::pair<engine::Color, const DrawnImage*>> art;
            for (float y = std::ceil(reach.yMin() - 0.5f) + 0.5f; y < reach.yMax(); ++y)
                for (float x = std::ceil(reach.xMin() - 0.5f) + 0.5f; x < reach.xMax(); ++x)
                    for (auto d = below.begin(); d != below.end(); ++d) {
                        engine::Color c = ColourAt(**d, x, y);
                        if (c.a < 0.95f) continue;
                        if (!isIcon(**d)) break;
                        for (auto over = std::make_reverse_iterator(d); over != below.rend(); ++over)
                            if (const engine::Color o = ColourAt(**over, x, y); o.a > 0.0f) c = Over(o, c);
                        art.push_back({c, *d});
                        break;
                    }
            if (inBox < 1.0f || static_cast<float>(art.size()) < kLostToIcon * inBox) continue;
            for (const engine::Color& ink : t.inks) {
                if (ink.a < 0.05f) continue;
                std::vector<Reading> lost;
                const DrawnImage* under = nullptr;
                for (const auto& [colour, icon] : art)
                    if (const Reading r = Read(ink, t, colour); r.ratio < needed) lost.push_back(r), under = icon;
                if (static_cast<float>(lost.size()) < kLostToIcon * inBox) continue;
                const auto half = lost.begin() + static_cast<std::ptrdiff_t>(lost.size() / 2);
                std::nth_element(lost.begin(), half, lost.end(), [](const Reading& a, const Reading& b) { return a.ratio < b.ratio; });
                add(TourCheck::Kind::Contrast, at,
                    Quoted(line.text) + " " + Hex(half->ink) + " on " + Hex(half->back) + ": " + Ratio(half->ratio) + " over " +
                        std::to_string(Round(100.0f * static_cast<float>(lost.size()) / inBox)) + "% of its glyphs' box, where they stand on " +
                        Named(*under->object, *t.object) + ", under " + Ratio(needed) + font);
                return;
            }
        }
    }

    // Texts whose colours are given and reach the ratio against no one backdrop or outline.
    struct Exception {
        std::string_view view, path;  // the path's end
        std::string_view why;
    };
    static constexpr Exception kContrastExceptions[] = {
        {"1900", "rank_icon/top_bg/rank_name",
         "the other ranks' names are shaded from 150 down to 79 grey as given: an outline dark enough for the light end "
         "stands 1.1:1 at most from the dark end, and one light enough for the dark end would be lighter than white"},
        {"2310", "LayoutItemList/Item2/Desc",
         "the second perk's white words wear the orange edge #f3890c they are given: 2.5:1, and both colours are given"},
    };
    bool Excepted(const Located& at) const { return Listed(kContrastExceptions, at); }
    // A scroll area, or a drag its code reads on the list or its viewport: a recycling list or a
    // carousel moves its rows by the drag itself. A listener kept for taps alone reads no drag.
    static bool Scrolls(const SceneObject& list) {
        const auto dragged = [](const SceneObject& o) {
            for (engine::IDragHandler* handler : o.GetComponents<engine::IDragHandler>()) {
                const auto* listener = dynamic_cast<const UIEventListener*>(handler);
                if (!listener || listener->onDrag) return true;
            }
            return false;
        };
        const engine::Transform* viewport = list.transform().Find("Viewport");
        return dragged(list) || (viewport && dragged(viewport->gameObject()));
    }
    bool PlacedByCode(const Located& at) const {
        const std::string id = scene_.viewId ? scene_.viewId(at.view) : std::string();
        return PlacedList(id.empty() ? at.view : id, at.path);
    }
    template <std::size_t N>
    bool Listed(const Exception (&list)[N], const Located& at) const {
        const std::string id = scene_.viewId ? scene_.viewId(at.view) : std::string();
        const std::string& view = id.empty() ? at.view : id;
        return std::any_of(std::begin(list), std::end(list), [&](const Exception& e) {
            return !e.view.empty() && view == e.view && at.path.size() >= e.path.size() &&
                   at.path.compare(at.path.size() - e.path.size(), e.path.size(), e.path) == 0;
        });
    }

    // A ratio and the two colours it was read between.
    struct Reading {
        float ratio = std::numeric_limits<float>::max();
        engine::Color ink, back;
    };

    // The glyphs' ink against one point of their backdrop. An outline is what the glyphs meet on
    // every side; a shadow lines only one, so the better of it and the backdrop is read.
    static Reading Read(const engine::Color& ink, const DrawnText& t, const engine::Color& back) {
        Reading r{ContrastRatio(Over(ink, back), back), Over(ink, back), back};
        if (t.edge != DrawnText::Edge::None && t.edgeColor.a >= 0.05f) {
            const engine::Color edge = Over(t.edgeColor, back);
            const Reading onEdge{ContrastRatio(Over(ink, edge), edge), Over(ink, edge), edge};
            if (t.edge == DrawnText::Edge::Outline || onEdge.ratio > r.ratio) r = onEdge;
        }
        return r;
    }

    // The ratio the worst half of the glyphs' backdrop reaches at its median: letters over a
    // picture read where most of it lets them, but a pale rim behind the top of a count, or an
    // icon behind one end of it, loses those halves of its digits however dark the rest is.
    static Reading TextRatio(const engine::Color& ink, const DrawnText& t, const engine::PixelGrid& behind) {
        std::vector<Reading> readings;
        readings.reserve(behind.pixels.size());
        for (const engine::Color32& pixel : behind.pixels) readings.push_back(Read(ink, t, Rgb(pixel)));
        const auto median = [](std::vector<Reading> part) {
            if (part.empty()) return Reading{};
            const auto half = part.begin() + static_cast<std::ptrdiff_t>(part.size() / 2);
            std::nth_element(part.begin(), half, part.end(), [](const Reading& a, const Reading& b) { return a.ratio < b.ratio; });
            return *half;
        };
        Reading worst = median(readings);
        const auto columns = static_cast<std::size_t>(std::max(behind.columns, 1));
        const bool grid = readings.size() == columns * static_cast<std::size_t>(std::max(behind.rows, 1));
        if (!grid) return worst;
        const std::size_t rows = readings.size() / columns;
        // Lower, upper, left and right halves; a grid one cell across has no halves that way.
        for (int side = 0; side < 4; ++side) {
            const bool across = side >= 2;
            if ((across ? columns : rows) < 2) continue;
            std::vector<Reading> part;
            for (std::size_t k = 0; k < readings.size(); ++k) {
                const std::size_t at = across ? k % columns : k / columns, of = across ? columns : rows;
                if ((side % 2 == 0) == (2 * at < of)) part.push_back(readings[k]);
            }
            const Reading r = median(std::move(part));
            if (r.ratio < worst.ratio) worst = r;
        }
        return worst;
    }

    // An icon or a mark against what surrounds it: each point of its box where it is drawn, as the
    // picture shows it, against the margin about it before it was drawn.
    void markContrast(const DrawnImage& d) {
        if (d.before.pixels.empty() || d.before.pixels.size() != d.after.pixels.size() || !Draws(d) || !Mark(*d.object)) return;
        if (Picture(d.rect)) return;
        if (Sliver(d)) return;
        if (Covered(d.order, std::numeric_limits<int>::max(), d.visible)) return;
        // A point an opaque picture drawn later hides is none the player sees, and the renderer may
        // leave it undrawn: the margin there holds whatever the target held before, not the ground.
        const float m = engine::DrawnImage::kAround;
        const Rect reach{d.visible.x - m, d.visible.y - m, d.visible.width + 2 * m, d.visible.height + 2 * m};
        std::vector<const DrawnImage*> later;
        for (const DrawnImage& o : scene_.drawn.images)
            if (o.order > d.order && o.color.a >= 0.95f && HasArea(Overlap(o.visible, reach))) later.push_back(&o);
        const auto hiding = [&later](engine::Vector2 at) -> const DrawnImage* {
            const auto it = std::find_if(later.begin(), later.end(), [at](const DrawnImage* o) { return AlphaAt(*o, at.x, at.y) >= 0.95f; });
            return it == later.end() ? nullptr : *it;
        };
        const auto hidden = [&hiding](engine::Vector2 at) { return hiding(at) != nullptr; };
        const SceneObject* view = ViewOf(*d.object);
        std::vector<float> lights;  // of the margin
        const Rect& screen = scene_.drawn.screen;
        for (std::size_t k = 0; k < d.around.pixels.size(); ++k) {
            const engine::Vector2 at = d.around.Point(k);
            const bool onScreen = !HasArea(screen) || (at.x >= screen.xMin() && at.x < screen.xMax() && at.y >= screen.yMin() && at.y < screen.yMax());
            const bool outside = at.x < d.visible.xMin() || at.x > d.visible.xMax() || at.y < d.visible.yMin() || at.y > d.visible.yMax();
            if (onScreen && outside && !hidden(at)) lights.push_back(Luminance(Rgb(d.around.pixels[k])));
        }
        if (lights.empty()) return;
        const float ground = Quantile(lights, 0.5f);
        std::vector<float> ratios;
        std::size_t shown = 0, under = 0;
        for (std::size_t k = 0; k < d.after.pixels.size(); ++k) {
            const engine::Vector2 at = d.after.Point(k);
            if (AlphaAt(d, at.x, at.y) < 0.5f) continue;
            ++shown;
            if (const DrawnImage* over = hiding(at)) {
                // Cut by a window opened over its own, a mark is a glimpse of what that window
                // returns to: the player reads the window, and the mark whole once it closes.
                // The HUD stands over every view for good: what it leaves of a mark is what shows.
                const SceneObject* coverView = ViewOf(*over->object);
                if (coverView != view && coverView && coverView->name().rfind(kHud, 0) != 0) return;
                ++under;
                continue;
            }
            // A point the picture left as it was is one the renderer skipped under what covers it later.
            if (d.after.pixels[k] == d.before.pixels[k]) continue;
            ratios.push_back(LuminanceRatio(Luminance(Rgb(d.after.pixels[k])), ground));
        }
        // Mostly under what is drawn after it, a mark is not what the player reads there.
        if (2 * under > shown) return;
        // Its shape reads where a quarter of it stands out: an outline, a glyph on its face.
        if (ratios.size() < 4) return;
        const float ratio = Quantile(ratios, 0.75f);
        if (ratio >= kLargeRatio) return;
        add(TourCheck::Kind::Contrast, Locate(Chain(*d.object)),
            "a " + Size(d.rect) + " mark " + Ratio(ratio) + " against what surrounds it, under " + Ratio(kLargeRatio));
    }

    // A mark turned past 60 degrees from the screen, as a spinning one passes through, or cut by a
    // clip to a strip shows its rim and a narrow band of its face, not the mark: it reads whole as
    // it turns on or scrolls in. (At a third, the maze's spinning marks were judged on their rim in
    // one tour of two.)
    static bool Sliver(const DrawnImage& d) {
        constexpr float kLeast = 0.5f;  // of its face that must show for the mark to read
        float shown = HasArea(d.rect) ? d.visible.width * d.visible.height / (d.rect.width * d.rect.height) : 0.0f;
        if (const auto* placed = dynamic_cast<const engine::RectTransform*>(&d.object->transform())) {
            // The face's corners on the screen against the face itself: a turn out of the screen's
            // plane narrows the one, not the other.
            const auto c = placed->GetWorldCorners();
            const engine::Vector3 up = c[1] - c[0], across = c[3] - c[0];
            const float face = up.magnitude() * across.magnitude();
            if (face > 0) shown *= std::fabs(up.x * across.y - up.y * across.x) / face;
        }
        return shown < kLeast;
    }

    // A mark is a small shape the player picks out by its edge. Past this on both sides an image is a
    // picture read by what it shows (a hero's portrait on its card, a painting), however its
    // name calls it, and its frame is what sets it apart; a long thin strip is still a mark.
    static constexpr float kLargestMark = 160.0f;
    static bool Picture(const Rect& r) { return std::min(r.width, r.height) > kLargestMark; }

    // Icons and marks by their names: a badge, a dot, a marker. What lies behind a picture is no mark.
    static bool Mark(const SceneObject& o) {
        constexpr std::string_view kMarks[] = {"icon", "badge", "dot", "marker", "mark"};
        constexpr std::string_view kBehind[] = {"bg", "back", "mask", "frame", "kuang", "panel", "effect", "shadow", "glow", "light"};
        const std::vector<std::string> words = Words(TemplateName(o.name()));
        const auto any = [&words](const auto& list) {
            return std::any_of(words.begin(), words.end(), [&](const std::string& w) {
                return std::find(std::begin(list), std::end(list), w) != std::end(list);
            });
        };
        return any(kMarks) && !any(kBehind);
    }

    static engine::Color Rgb(const engine::Color32& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f}; }
    static engine::Color Over(const engine::Color& top, const engine::Color& under) {
        const float a = std::clamp(top.a, 0.0f, 1.0f);
        return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1.0f};
    }
    // The value `q` of the way up the sorted values.
    static float Quantile(std::vector<float> v, float q) {
        if (v.empty()) return std::numeric_limits<float>::max();
        const auto at = static_cast<std::size_t>(q * static_cast<float>(v.size() - 1) + 0.5f);
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
        return v[at];
    }
    static std::string Ratio(float r) { return engine::Format("{0:F2}:1", r); }
    static std::string Hex(const engine::Color& c) {
        return engine::Format("#{0:X2}{1:X2}{2:X2}", engine::RenderTarget::ColorByte(c.r), engine::RenderTarget::ColorByte(c.g),
                              engine::RenderTarget::ColorByte(c.b));
    }

    // A few pixels of a part past its frame are its outline or shadow.
    static constexpr float kFew = 6.0f;
    // Closer than this along their line, two words read as one.
    static constexpr float kApart = 4.0f;

    const TourCheck::Scene& scene_;
    std::vector<TourCheck::Finding> found_;
    std::unordered_map<const SceneObject*, const DrawnImage*> imageOf_;
    std::unordered_set<const SceneObject*> drawnUnder_;
    std::unordered_set<const SceneObject*> outsideTold_;
    std::unordered_map<const engine::Sprite*, Palette> palettes_;
    int shade_ = -1;  // the last image drawn over the whole screen
};

}  // namespace

namespace {

// The smallest tap area a fingertip hits for sure, and the size the toolkits ask of every control:
// 32 dp and 48 dp on the 1080 x 1920 screen read as a 420 dpi phone.
constexpr float kFingertip = 84.0f;
constexpr float kComfortable = 126.0f;
// Over more than this share of its tap area, the control above takes the taps meant for it.
constexpr float kMostlyUnder = 0.5f;

constexpr TourCheck::SmallTarget kSmallTargets[] = {
    {"", "", ""},
    {"1320", "Rect_Levels/Scroll View/Viewport/Content/Item/Rect_Content/Rect_Awards/AwardItem/GameButton_Item",
     "a level row fills its reward cells at 0.45 of a reward cell's size, and a cell's button covers the cell as drawn"},
};

float AreaOf(const Rect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

// Which of two controls a tap at `point` reaches: the one whose part the hit test meets first.
const SceneObject* TakesTapAt(engine::Vector2 point, const SceneObject& a, const SceneObject& b) {
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::current().RaycastAll(point);
    if (hits.empty()) return nullptr;
    const SceneObject* handler = engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hits.front().gameObject);
    return handler == &a ? &a : handler == &b ? &b : nullptr;
}

class TouchChecker {
public:
    explicit TouchChecker(const TourCheck::Touch& touch) : touch_(touch) {}

    TourCheck::TouchResult Run() {
        // A control a blocker or a backdrop above it shades takes no tap there, whatever its size:
        // a list under its confirm's tap-catcher is the list the confirm returns to.
        for (const TourCheck::TapTarget& t : touch_.targets)
            if (!t.blocker && HasArea(t.area) && !Hidden(t)) size(t);
        mostlyUnder();
        return std::move(result_);
    }

private:
    Located at(const SceneObject& o) const {
        Located l = Locate(Chain(o));
        if (const std::string id = touch_.viewId ? touch_.viewId(l.view) : std::string(); !id.empty()) l.view = id;
        return l;
    }
    static bool Excepted(const Located& l) {
        return std::any_of(std::begin(kSmallTargets), std::end(kSmallTargets),
                           [&l](const TourCheck::SmallTarget& s) { return !s.view.empty() && s.view == l.view && s.path == l.path; });
    }
    void add(const Located& l, std::string detail) {
        TourCheck::Finding f{TourCheck::Kind::TouchTarget, l.view, l.path, std::move(detail)};
        if (std::find(result_.findings.begin(), result_.findings.end(), f) == result_.findings.end())
            result_.findings.push_back(std::move(f));
    }

    void size(const TourCheck::TapTarget& t) {
        const Located l = at(*t.object);
        const float least = std::min(t.area.width, t.area.height);
        if (least < kComfortable - 0.5f) result_.underComfort.push_back(l.view + " " + l.path);
        if (least < kFingertip - 0.5f && !Excepted(l))
            add(l, "tap area " + Size(t.area) + ", under " + std::to_string(Round(kFingertip)) + " px");
    }

    // A control hidden where it lies: under a view's panel, or shaded by a blocker or a backdrop
    // not its own. It is judged where it shows; what covers it is no other control's tap area.
    bool Hidden(const TourCheck::TapTarget& t) const {
        for (const engine::RaycastResult& hit : engine::EventSystem::current().RaycastAll(t.shown.center())) {
            if (Within(*hit.gameObject, t.object)) return false;
            const SceneObject* handler = engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit.gameObject);
            if (!handler) return true;
            if (std::any_of(touch_.targets.begin(), touch_.targets.end(),
                            [&](const TourCheck::TapTarget& b) { return b.blocker && b.object == handler; }))
                return true;
        }
        return false;
    }

    // Two controls whose tap areas lie mostly one over the other: the lower one's taps go to the
    // upper one; and a control of one view laid mostly over another view's (a window's close over
    // a button of the screen it opens on) takes taps the player meant for that one. A part that
    // takes taps of its own within a control (a toggle's button) is the control's, and a control
    // on a cell's face is the cell's own. A screen's scene is dragged from under what stands over it.
    void mostlyUnder() {
        std::vector<const TourCheck::TapTarget*> open;
        for (const TourCheck::TapTarget& t : touch_.targets)
            if (!t.blocker && HasArea(t.shown) && !Hidden(t)) open.push_back(&t);
        for (std::size_t i = 0; i < open.size(); ++i)
            for (std::size_t j = i + 1; j < open.size(); ++j) {
                const TourCheck::TapTarget& a = *open[i];
                const TourCheck::TapTarget& b = *open[j];
                if (Within(*a.object, b.object) || Within(*b.object, a.object)) continue;
                const Rect both = Overlap(a.shown, b.shown);
                if (!HasArea(both)) continue;
                const SceneObject* top = TakesTapAt(both.center(), *a.object, *b.object);
                if (!top) continue;
                const TourCheck::TapTarget& lower = top == a.object ? b : a;
                const TourCheck::TapTarget& upper = top == a.object ? a : b;
                const Located l = at(*lower.object), u = at(*upper.object);
                if (Pans(Locate(Chain(*lower.object)).view)) continue;
                const float under = AreaOf(both) / AreaOf(lower.shown), over = AreaOf(both) / AreaOf(upper.shown);
                if (under > kMostlyUnder)
                    add(l, "tap area " + Size(lower.shown) + ", " + std::to_string(Round(100.0f * under)) + "% under " + Named(u, l));
                else if (over > kMostlyUnder && u.view != l.view)
                    add(u, "tap area " + Size(upper.shown) + ", " + std::to_string(Round(100.0f * over)) + "% over " + Named(l, u));
            }
    }
    static std::string Named(const Located& other, const Located& from) {
        return other.view == from.view ? other.path : other.view + " " + other.path;
    }

    const TourCheck::Touch& touch_;
    TourCheck::TouchResult result_;
};

}  // namespace

TourCheck::TouchResult TourCheck::CheckTouch(const Touch& touch) { return TouchChecker(touch).Run(); }

std::span<const TourCheck::SmallTarget> TourCheck::SmallTargets() { return std::span(kSmallTargets).subspan(1); }

namespace {

// Findings a fix under way may leave for a while, each with the view and the path it was found at
// (a path ending in "/" covers everything below it). A control its design sizes under a fingertip
// stands in the small targets' table, with its reason.
using KnownFinding = TourCheck::KnownFinding;
// Empty while no fix is under way; an entry takes the kind, the view, the path and the reason.
constexpr std::array<KnownFinding, 0> kKnown{};

}  // namespace

bool TourCheck::KnownFinding::Matches(const Finding& f) const {
    const bool below = !path.empty() && path.back() == '/' && f.path.rfind(path, 0) == 0;
    return kind == f.kind && f.view == view && (f.path == path || below);
}

std::span<const TourCheck::KnownFinding> TourCheck::KnownList() { return kKnown; }

bool TourCheck::Known(const Finding& f) {
    return std::any_of(std::begin(kKnown), std::end(kKnown), [&f](const KnownFinding& k) { return k.Matches(f); });
}

std::vector<TourCheck::KnownFinding> TourCheck::Stale(std::span<const KnownFinding> listed, const std::vector<Finding>& found) {
    std::vector<KnownFinding> stale;
    for (const KnownFinding& k : listed)
        if (!k.mayBeAway && std::none_of(found.begin(), found.end(), [&k](const Finding& f) { return k.Matches(f); })) stale.push_back(k);
    return stale;
}

namespace {

Rect WorldRect(const SceneObject& o) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&o.transform());
    if (!rect) return {};
    const auto c = rect->GetWorldCorners();
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// The rows of a list: its children laid out, every one a copy of one row template.
std::vector<SceneObject*> RowsOf(const SceneObject& list) {
    std::vector<SceneObject*> rows;
    for (int i = 0; i < list.childCount(); ++i) {
        SceneObject& child = *list.GetChild(i);
        const auto* element = child.GetComponent<engine::LayoutElement>();
        if (!child.activeSelf() || (element && element->enabled() && element->ignoreLayout)) continue;
        const std::string& n = child.name();
        const bool copy = n.size() > kClone.size() && n.compare(n.size() - kClone.size(), kClone.size(), kClone) == 0;
        if (!copy || (!rows.empty() && n != rows.front()->name())) return {};
        rows.push_back(&child);
    }
    return rows;
}

}  // namespace

std::vector<SceneObject*> TourCheck::Overfill(const std::function<std::string(const std::string&)>& viewId) {
    // More than a screen's height of small rows, and no more.
    constexpr int kMostRows = 40;
    std::vector<SceneObject*> added;
    for (engine::LayoutGroup* group : SceneObject::FindObjectsOfType<engine::LayoutGroup>()) {
        SceneObject& list = group->gameObject();
        auto* rect = dynamic_cast<engine::RectTransform*>(&list.transform());
        if (!group->enabled() || !rect) continue;
        const auto [view, path] = Place(list);
        const std::string id = view.empty() || !viewId ? std::string() : viewId(view);
        if (view.empty() || PlacedList(id.empty() ? view : id, path)) continue;
        const std::vector<SceneObject*> rows = RowsOf(list);
        const Rect area = WorldRect(list);
        if (rows.empty() || !HasArea(area)) continue;
        SceneObject* last = rows.back();
        // A holder that draws its rows smaller as they outgrow it keeps every row inside: it is
        // filled only until they no longer fit unscaled, short of shrinking them past reading.
        const auto* fitter = list.GetComponent<engine::ContentScaleFitter>();
        const auto outgrown = [fitter] { return fitter && fitter->enabled() && fitter->fitScale() < 1.0f; };
        for (int n = static_cast<int>(rows.size()); n < kMostRows && Inside(WorldRect(*last), area) && !outgrown(); ++n) {
            SceneObject* copy = SceneObject::Instantiate(*last, &list, false);
            copy->SetName(last->name());
            added.push_back(copy);
            last = copy;
            // A list laid out inside other layouts moves what follows it as it grows: each layout
            // above it is sized again from the one below, as its window's own rebuild after a fill.
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
            for (SceneObject* up = list.parent(); up; up = up->parent()) {
                auto* outer = dynamic_cast<engine::RectTransform*>(&up->transform());
                const auto* laid = up->GetComponent<engine::LayoutGroup>();
                if (!outer || !laid || !laid->enabled()) break;
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*outer);
            }
        }
    }
    if (!added.empty()) engine::Canvas::ForceUpdateCanvases();
    return added;
}

void TourCheck::Unfill(std::vector<SceneObject*>& rows) {
    for (SceneObject* row : rows) engine::Object::DestroyImmediate(row);
    if (!rows.empty()) engine::Canvas::ForceUpdateCanvases();
    rows.clear();
}

std::string TourCheck::Finding::Line() const { return view + " " + path + ": " + detail; }

std::vector<TourCheck::Finding> TourCheck::Check(const Scene& scene) { return Checker(scene).Run(); }

std::vector<TourCheck::Finding> TourCheck::CheckGui(const std::vector<engine::GuiElement>& painted, const std::string& view, float width,
                                                    float height) {
    using engine::Gui;
    using engine::GuiElement;
    using engine::GuiRect;
    std::vector<Finding> out;
    // A part is named by its kind and its text's first line.
    const auto named = [](const GuiElement& e) {
        static constexpr const char* kinds[] = {"Box", "Label", "Button", "Toggle"};
        return std::string(kinds[static_cast<int>(e.kind)]) + " \"" + e.text.substr(0, e.text.find('\n')) + "\"";
    };
    const auto overlap = [](const GuiRect& a, const GuiRect& b) {
        return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > 0.5f && std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > 0.5f;
    };
    for (std::size_t i = 0; i < painted.size(); ++i) {
        const GuiElement& e = painted[i];
        const GuiRect& r = e.rect;
        // A part a scroll view cuts may run past the screen: the view frames it, not the screen.
        const GuiRect frame = e.clipped ? e.clip : r;
        if (frame.x < -0.5f || frame.y < -0.5f || frame.x + frame.width > width + 0.5f || frame.y + frame.height > height + 0.5f)
            out.push_back({Kind::Outside, view, named(e), engine::Format("at {0},{1} size {2}x{3} on a {4}x{5} screen", r.x, r.y, r.width, r.height, width, height)});
        if (e.text.empty()) continue;
        const GuiRect area = e.TextArea();
        engine::GuiStyle bare = e.style;
        bare.padding = 0;
        const float needH = Gui::CalcHeight(bare, e.text, area.width), needW = e.style.wordWrap ? 0.0f : Gui::CalcWidth(bare, e.text);
        if (needH > area.height + 0.5f || needW > area.width + 0.5f)
            out.push_back({Kind::TextNotDrawn, view, named(e),
                           engine::Format("font {0}, text {1}x{2}, room {3}x{4}", e.style.fontSize, std::ceil(needW), std::ceil(needH), area.width, area.height)});
        if (e.kind == GuiElement::Kind::Box) continue;  // a box holds the controls drawn over it
        for (std::size_t j = i + 1; j < painted.size(); ++j) {
            const GuiElement& f = painted[j];
            if (f.kind != GuiElement::Kind::Box && !f.text.empty() && overlap(area, f.TextArea()))
                out.push_back({Kind::TextsOverlap, view, named(e) + " / " + named(f), "two controls' texts over each other"});
        }
    }
    return out;
}

const char* TourCheck::KindName(Kind kind) {
    switch (kind) {
        case Kind::MissingChild: return "child missing from its template";
        case Kind::TextNotDrawn: return "text not drawn or cut";
        case Kind::NoLanguageRow: return "key without a language row";
        case Kind::NoSprite: return "image without its picture";
        case Kind::TextsOverlap: return "texts over each other";
        case Kind::RawMarkup: return "markup shown raw";
        case Kind::Covered: return "covered";
        case Kind::Outside: return "outside its frame";
        case Kind::TooSmall: return "text too small";
        case Kind::AllBlank: return "every text empty";
        case Kind::RunTogether: return "run together";
        case Kind::ArtMissing: return "art missing";
        case Kind::Contrast: return "low contrast";
        case Kind::NoScroll: return "list without a scroll";
        case Kind::LetterTile: return "letter tile for a picture";
        case Kind::TouchTarget: return "touch target";
    }
    return "";
}

std::string TourCheck::ViewName(const std::string& objectName) {
    const std::string n = TemplateName(objectName);
    const auto endsWith = [&n](std::string_view tail) {
        return n.size() > tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
    };
    const bool view = n.rfind("Window_", 0) == 0 || n.rfind("Screen_", 0) == 0 || endsWith("Tips") || endsWith("Window");
    return view ? n : std::string();
}

// The HUD's chat preview unfolds over the screen when the player taps the chat button and folds at
// the next tap: what it hides there, the player chose to cover for a moment.
bool TourCheck::OpenedOver(const engine::SceneObject& o) {
    for (const engine::SceneObject* at = &o; at; at = at->parent())
        if (at->name() == "chat_content") return true;
    return false;
}

std::pair<std::string, std::string> TourCheck::Place(const engine::SceneObject& object) {
    Located at = Locate(Chain(object));
    return {std::move(at.view), std::move(at.path)};
}
