#include "TourCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/InputField.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"

namespace {

using engine::DrawnText;
using engine::Rect;

constexpr std::string_view kClone = "(Clone)";
constexpr std::string_view kHud = "Windows_";

// A screen's scene is larger than the screen and dragged about: what lies past the edge is reached
// by panning.
bool Pans(const std::string& view) { return view.rfind("Screen", 0) == 0; }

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

class Checker {
public:
    explicit Checker(const TourCheck::Scene& scene) : scene_(scene) {}

    std::vector<TourCheck::Finding> Run() {
        for (const auto& miss : scene_.misses) lookup(miss);
        for (const DrawnText& text : scene_.drawn.texts)
            if (!Blank(text.text)) this->text(text);
        for (const auto& image : scene_.drawn.images) this->image(image);
        overlaps();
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
        if (t.richText && !t.rawTags.empty() && !t.lines.empty()) {
            std::string tags;
            for (const std::string& tag : t.rawTags) tags += (tags.empty() ? "" : " ") + tag;
            add(TourCheck::Kind::RawMarkup, at, "markup shown as text: " + tags);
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
        if (!HasArea(screen) || Pans(at.view)) return;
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
        const std::string size = std::to_string(Round(image.rect.width)) + "x" + std::to_string(Round(image.rect.height));
        const Located at = Locate(Chain(*image.object));
        if (image.hasSprite && !image.spriteHasArt)
            add(TourCheck::Kind::NoSprite, at, "sprite " + image.spriteName + " not in its icon set, a " + size + " square");
        const bool white = image.color.r >= 0.9f && image.color.g >= 0.9f && image.color.b >= 0.9f;
        if (!image.hasSprite && white) add(TourCheck::Kind::NoSprite, at, "no sprite, a white " + size + " square");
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

    const TourCheck::Scene& scene_;
    std::vector<TourCheck::Finding> found_;
};

}  // namespace

std::string TourCheck::Finding::Line() const { return view + " " + path + ": " + detail; }

std::vector<TourCheck::Finding> TourCheck::Check(const Scene& scene) { return Checker(scene).Run(); }

const char* TourCheck::KindName(Kind kind) {
    switch (kind) {
        case Kind::MissingChild: return "child missing from its template";
        case Kind::TextNotDrawn: return "text not drawn or cut";
        case Kind::NoLanguageRow: return "key without a language row";
        case Kind::NoSprite: return "image without its picture";
        case Kind::TextsOverlap: return "texts over each other";
        case Kind::RawMarkup: return "markup shown raw";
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
