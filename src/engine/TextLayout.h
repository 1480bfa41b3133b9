#pragma once
// Text set in a real font: rich-text runs (bold, italic, size, colour) broken
// into lines at a width by the font's own advances. One font family serves
// every text (DejaVu Sans from Debian, or the folder the app names); while no
// font is open, texts are measured by the estimate in Text.

#include <functional>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/UiGeometry.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    // Opens the family from `folder` (the Debian font folder when empty); false, with the
    // reason in the engine log, when the regular face cannot be read.
    static bool Open(const std::string& folder = {});
    static void Close();
    static bool IsOpen();
    // The face of that pixel size and style, opened on first use; null when closed.
    static TTF_Font* Get(int size, FontStyle style);
    // The face that draws the wide characters (Chinese, Japanese, Korean) the family lacks, at
    // that size; null when closed or where the machine has no such font.
    static TTF_Font* Fallback(int size);
    // The face `font` is, at another pixel size; null when `font` is none of the library's.
    static TTF_Font* Resized(TTF_Font* font, int size);
};

// The pictures a rich text's sprite tags ("<sprite=N>") stand for, by index. The game fills it; a
// text sets the tag's room whether or not a picture is there yet, and draws what is there when it
// is drawn.
class TextSprites {
public:
    using Source = std::function<SpritePtr(int index)>;
    static void Set(Source source);
    // Null for an index with no picture, or while nothing fills the asset.
    static SpritePtr Find(int index);
};

struct TextRun {
    std::string text;
    int sprite = -1;  // a sprite tag's picture in place of text, as wide as it is high
    TTF_Font* font = nullptr;
    int size = 0;
    bool hasColor = false;  // a colour tag's colour replaces the graphic's
    Color color;
    float x = 0;            // from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
    float height = 0;  // the line's advance, line spacing included
    float ascent = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // every line's advance
    // Markup of a rich text that the layout does not know ("<u>", a tag cut short), set as the
    // characters it is made of. A "<" not followed by a tag name is text, not markup.
    std::vector<std::string> rawTags;
};

class TextLayout {
public:
    static bool Available() { return FontLibrary::IsOpen(); }
    // Sets the text; `wrapWidth` <= 0 breaks lines only at newlines. A text is set once and kept:
    // the block stays valid until the next call (which may drop the kept ones) or the fonts close.
    static const TextBlock& Layout(const std::string& text, bool richText, int fontSize, FontStyle style,
                                   float lineSpacing, float wrapWidth);
    static const TextBlock& Layout(const Text& text, float wrapWidth) {
        return Layout(text.text(), text.supportRichText, text.fontSize(), text.fontStyle, text.lineSpacing, wrapWidth);
    }
    // Forgets the kept blocks (their runs name the faces of the fonts that set them).
    static void Forget();
};

}  // namespace engine
