#pragma once
// What the renderer drew of each text and image, measured as it drew them. While a survey is being
// recorded the renderer adds an entry for every text and image it draws, so that a check of a
// picture against its scene reads what was drawn instead of guessing it from the pixels.
// Rectangles are in world (screen) space, y up; sizes of boxes and lines are in the node's units.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/UiGeometry.h"

namespace engine {

class SceneObject;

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
    };
    std::vector<Line> lines;  // the lines drawn
    int linesSet = 0;         // the lines the text was set in
    float droppedHeight = 0;  // the first line left out for not fitting the box
    std::vector<std::string> rawTags;  // markup the layout does not know, drawn as text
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
