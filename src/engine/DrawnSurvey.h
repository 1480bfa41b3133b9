#pragma once
// What the renderer drew of each text and image, measured as it drew them. While a survey is being
// recorded the renderer adds an entry for every text and image it draws, so that a check of a
// picture against its scene reads what was drawn instead of guessing it from the pixels.
// Rectangles are in world (screen) space, y up; sizes of boxes and lines are in the node's units.

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Sprite.h"
#include "engine/UiGeometry.h"

namespace engine {

class SceneObject;

// A rectangle's pixels read on an even grid: the points at the centres of `columns` x `rows`
// cells of its whole pixels, left to right from the bottom row.
struct PixelGrid {
    int x = 0, y = 0, width = 0, height = 0;  // the whole pixels the rectangle touches
    int columns = 0, rows = 0;
    std::vector<Color32> pixels;  // empty where nothing was read

    static PixelGrid Over(const Rect& world) {
        constexpr int kColumns = 48, kRows = 12, kEvery = 3;
        PixelGrid g;
        // A rectangle off any picture (not finite, or past what an int pixel holds) reads nothing.
        constexpr float kFar = 1.0e7f;
        if (!(world.width >= 1.0f && world.height >= 1.0f)) return g;
        if (!(std::fabs(world.x) < kFar && std::fabs(world.y) < kFar && world.width < kFar && world.height < kFar)) return g;
        g.x = static_cast<int>(std::floor(world.x));
        g.y = static_cast<int>(std::floor(world.y));
        g.width = static_cast<int>(std::ceil(world.xMax())) - g.x;
        g.height = static_cast<int>(std::ceil(world.yMax())) - g.y;
        g.columns = std::clamp(g.width / kEvery, 1, kColumns);
        g.rows = std::clamp(g.height / kEvery, 1, kRows);
        return g;
    }
    // Point k, in pixels from the rectangle's lower-left pixel.
    int Column(std::size_t k) const { return (2 * static_cast<int>(k % static_cast<std::size_t>(columns)) + 1) * width / (2 * columns); }
    int Row(std::size_t k) const { return (2 * static_cast<int>(k / static_cast<std::size_t>(columns)) + 1) * height / (2 * rows); }
    // Its place on the screen: the centre of its pixel.
    Vector2 Point(std::size_t k) const {
        return {static_cast<float>(x + Column(k)) + 0.5f, static_cast<float>(y + Row(k)) + 0.5f};
    }
};

struct DrawnText {
    const SceneObject* object = nullptr;
    int order = 0;  // its place among everything the survey holds, in the order drawn
    std::string text;
    bool richText = false;
    int fontSize = 0;       // as set, or as fitted for a best-fit text
    Rect box;               // the text's rectangle on the screen
    float boxWidth = 0, boxHeight = 0;
    struct Line {
        Rect rect;          // the line's advance, as wide as its glyphs
        Rect visible;       // what the masks above it leave; empty when they hide it all
        std::string text;
        // The target's pixels under the line's glyphs just before they were drawn, on an even
        // grid over what the masks leave of them: what the reader sees the letters against.
        PixelGrid behind;
    };
    std::vector<Line> lines;  // the lines drawn
    int linesSet = 0;         // the lines the text was set in
    float droppedHeight = 0;  // the first line left out for not fitting the box
    std::vector<std::string> rawTags;  // markup the layout does not know, drawn as text
    // Each colour the glyphs were drawn in, faded by the groups: the text's own, its runs' and
    // its gradient's bands.
    std::vector<Color> inks;
    // A shadow or an outline the renderer draws under the glyphs, and its colour as drawn.
    enum class Edge { None, Shadow, Outline };
    Edge edge = Edge::None;
    Color edgeColor;
};

struct DrawnImage {
    const SceneObject* object = nullptr;
    int order = 0;
    Rect rect;
    Rect visible;  // what the masks above it leave
    bool hasSprite = false;
    bool spriteHasArt = false;  // a sprite whose set lacks its picture draws as a flat square
    std::string spriteName;     // the sprite's, or the one its template named and no set holds
    Color color;  // as drawn: its own, tinted and faded by its groups
    // For a picture no larger than an icon, the target's pixels over one grid of its box just
    // before and just after it was drawn, and over its box and a margin about it just before:
    // the picture against what surrounds it. Under an opaque picture the renderer may leave
    // what lies beneath undrawn, so only the margin tells what it lies on.
    PixelGrid before, after, around;
    static constexpr float kAround = 6.0f;
};

struct DrawnSurvey {
    Rect screen;
    std::vector<DrawnText> texts;
    std::vector<DrawnImage> images;
    // Where every object on a drawn canvas was laid out, drawn or not: the frames, masks and
    // layout groups that what was drawn is read against.
    std::unordered_map<const SceneObject*, Rect> placed;

    int Next() const { return static_cast<int>(texts.size() + images.size()); }

    // Starts (a survey) or stops (null) recording what the renderer draws.
    static void Record(DrawnSurvey* survey) { recording() = survey; }
    static DrawnSurvey*& recording() {
        static DrawnSurvey* survey = nullptr;
        return survey;
    }
};

}  // namespace engine
