/*
 * Sets text into lines of runs that a renderer can draw, and owns the fonts it measures with.
 * Layout looks for a kept block under a key made of its arguments, and on a miss has Set build
 * one. Set has Parse split the text into spans of one style, cuts these into words or wide
 * characters, picks a face for each and hands them to LineBuilder, which closes lines into the
 * block. Fonts open on demand and are kept by size. Runs hold raw font pointers, so the kept
 * blocks must go when the fonts are closed.
 */
#include "engine/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/EngineLog.h"
#include "engine/HtmlColor.h"

#ifndef GAME_DEFAULT_FONT_DIR
#define GAME_DEFAULT_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif
#ifndef GAME_FALLBACK_FONT
#define GAME_FALLBACK_FONT "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"
#endif

namespace engine {

namespace {

// Faces are kept by size and style, fallbacks by size alone. A null entry records a font that
// failed to open, so that it is not tried again.
struct Library {
    bool open = false;
    std::string folder;
    std::map<std::pair<int, int>, TTF_Font*> faces;
    std::map<int, TTF_Font*> fallbacks;
};

Library& Lib() {
    static Library lib;
    return lib;
}

const char* FaceFile(FontStyle style) {
    switch (style) {
        case FontStyle::Bold: return "DejaVuSans-Bold.ttf";
        case FontStyle::Italic: return "DejaVuSans-Oblique.ttf";
        case FontStyle::BoldAndItalic: return "DejaVuSans-BoldOblique.ttf";
        default: return "DejaVuSans.ttf";
    }
}

}  // namespace

// Once open, a further call returns true and ignores its folder; Close must come first to change
// it. A failed call leaves the library closed, so another folder can be tried.
bool FontLibrary::Open(const std::string& folder) {
    Library& lib = Lib();
    if (lib.open) return true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        EngineLog::Error(std::string("the font library could not start: ") + TTF_GetError());
        return false;
    }
    lib.folder = folder.empty() ? GAME_DEFAULT_FONT_DIR : folder;
    std::error_code ec;
    // The regular face is required because Get falls back to it when a styled one will not open.
    if (!std::filesystem::is_regular_file(std::filesystem::path(lib.folder) / FaceFile(FontStyle::Normal), ec)) {
        EngineLog::Error("no font in " + lib.folder);
        TTF_Quit();
        return false;
    }
    lib.open = true;
    return true;
}

void FontLibrary::Close() {
    Library& lib = Lib();
    if (!lib.open) return;
    // The kept blocks point at the faces closed below.
    TextLayout::Forget();
    for (auto& [key, face] : lib.faces) TTF_CloseFont(face);
    lib.faces.clear();
    for (auto& [size, face] : lib.fallbacks)
        if (face) TTF_CloseFont(face);
    lib.fallbacks.clear();
    lib.open = false;
    TTF_Quit();
}

bool FontLibrary::IsOpen() { return Lib().open; }

TTF_Font* FontLibrary::Get(int size, FontStyle style) {
    Library& lib = Lib();
    if (!lib.open) return nullptr;
    // Clamped before the key is made, so sizes 600 and 512 share one face.
    size = std::clamp(size, 1, 512);
    auto key = std::make_pair(size, static_cast<int>(style));
    if (auto it = lib.faces.find(key); it != lib.faces.end()) return it->second;
    std::string path = (std::filesystem::path(lib.folder) / FaceFile(style)).string();
    TTF_Font* face = TTF_OpenFont(path.c_str(), size);
    // A missing bold or italic face is replaced by the regular one of the same size.
    if (!face && style != FontStyle::Normal) return Get(size, FontStyle::Normal);
    if (!face) EngineLog::Error("font " + path + " could not be opened: " + TTF_GetError());
    // Stored even when null, so the error is logged once for a size.
    lib.faces[key] = face;
    return face;
}

TTF_Font* FontLibrary::Fallback(int size) {
    Library& lib = Lib();
    if (!lib.open) return nullptr;
    size = std::clamp(size, 1, 512);
    if (auto it = lib.fallbacks.find(size); it != lib.fallbacks.end()) return it->second;
    // Without the font the wide characters draw as the family's empty boxes, as they always did.
    TTF_Font* face = TTF_OpenFont(GAME_FALLBACK_FONT, size);
    // A null is kept too, and callers must expect it.
    lib.fallbacks[size] = face;
    return face;
}

// Finds which size and style a face was opened under by its pointer, then asks for the same style
// at the new size. A font that is not from this library gives null.
TTF_Font* FontLibrary::Resized(TTF_Font* font, int size) {
    // Without this test a null font could match the entry of a face that failed to open.
    if (!font) return nullptr;
    const Library& lib = Lib();
    for (const auto& [key, face] : lib.faces)
        if (face == font) return Get(size, static_cast<FontStyle>(key.second));
    for (const auto& [at, face] : lib.fallbacks)
        if (face == font) return Fallback(size);
    return nullptr;
}

namespace {

struct Style {
    int size;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;

    FontStyle fontStyle() const {
        return bold && italic ? FontStyle::BoldAndItalic : bold ? FontStyle::Bold : italic ? FontStyle::Italic : FontStyle::Normal;
    }
    // Decides where runs divide: text whose styles compare equal is joined into one span or run.
    bool operator==(const Style& o) const { return size == o.size && bold == o.bold && italic == o.italic && color == o.color; }
};

struct Span {
    std::string text;
    Style style;
    int sprite = -1;  // a sprite tag: no text, one picture
};

// "<sprite=N>" with N a whole number; -1 for any other tag.
int SpriteIndex(const std::string& name, const std::string& value, bool ending) {
    // At most six digits are taken, so the conversion cannot overflow. "<sprite=12>" gives 12,
    // while "<sprite=-1>" gives -1 here and stays in the text.
    if (name != "sprite" || ending || value.empty() || value.size() > 6 ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::atoi(value.c_str());
}

// Rich text as spans of one style each; tags the text system does not know stay as text.
bool StartsTag(const std::string& text, std::size_t i) {
    // Needs a letter after "<" or "</", so the sign in "a < b" does not count as a tag.
    std::size_t at = i + 1 < text.size() && text[i + 1] == '/' ? i + 2 : i + 1;
    return at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]));
}

// Copies the text byte by byte under the current style, which known tags change. Sizes and colours
// nest as stacks, bold and italic as counts. Tags that stay as text are also listed in rawTags.
std::vector<Span> Parse(const std::string& text, bool rich, const Style& base, std::vector<std::string>& rawTags) {
    std::vector<Span> spans;
    Style style = base;
    std::vector<int> sizes;
    std::vector<std::optional<Color>> colors;
    int bold = 0, italic = 0;
    auto put = [&](char c) {
        // A picture's span must stay without text, so characters after it start a new one.
        if (spans.empty() || !(spans.back().style == style) || spans.back().sprite >= 0) spans.push_back({{}, style});
        spans.back().text += c;
    };
    for (std::size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                bool ending = i + 1 < close && text[i + 1] == '/';
                // Leaves out the brackets and the slash: "</b>" gives "b", and "<color=red>" gives
                // "color=red", split below at the first "=".
                std::string body = text.substr(i + 1 + (ending ? 1 : 0), close - i - 1 - (ending ? 1 : 0));
                std::string name = body.substr(0, body.find('='));
                std::string value = body.find('=') == std::string::npos ? "" : body.substr(body.find('=') + 1);
                if (!value.empty() && value.front() == '"' && value.back() == '"' && value.size() >= 2)
                    value = value.substr(1, value.size() - 2);
                // A line break tag stands for the break itself.
                if (name == "br" && !ending && value.empty()) {
                    put('\n');
                    i = close + 1;
                    continue;
                }
                if (const int sprite = SpriteIndex(name, value, ending); sprite >= 0) {
                    spans.push_back({{}, style, sprite});
                    i = close + 1;
                    continue;
                }
                bool known = true;
                // A closing tag without an opening one leaves the count at zero, so a later "<b>"
                // still works.
                if (name == "b") bold += ending ? (bold > 0 ? -1 : 0) : 1;
                else if (name == "i") italic += ending ? (italic > 0 ? -1 : 0) : 1;
                else if (name == "size") {
                    // In "<size=20>a<size=30>b</size>c" the sizes are 20, 30 and 20 again. A value
                    // that does not start with a number reads as 0 and is raised to 1.
                    if (ending) { if (!sizes.empty()) sizes.pop_back(); }
                    else sizes.push_back(std::max(1, std::atoi(value.c_str())));
                } else if (name == "color") {
                    if (ending) { if (!colors.empty()) colors.pop_back(); }
                    else colors.push_back(HtmlColor::Parse(value));
                } else if (name != "material" && name != "quad") known = false;
                if (known) {
                    // Worked out afresh from the base after each tag, so closing "<b>" in a label
                    // that is bold by itself leaves it bold.
                    style.bold = base.bold || bold > 0;
                    style.italic = base.italic || italic > 0;
                    style.size = sizes.empty() ? base.size : sizes.back();
                    style.color = colors.empty() ? base.color : colors.back();
                    i = close + 1;
                    continue;
                }
            }
            // Notes the tag, or the rest of the text when it has no ">". The "<" itself is then
            // added below like other characters.
            if (StartsTag(text, i)) rawTags.push_back(text.substr(i, close == std::string::npos ? std::string::npos : close + 1 - i));
        }
        // Texts written on other systems end their lines with "\r\n" or a lone "\r": one break each.
        if (text[i] == '\r') {
            put('\n');
            i += i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        put(text[i++]);
    }
    return spans;
}

// The length of a UTF-8 character in bytes, told from its first byte.
std::size_t CharLength(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

// Wide scripts break between any two characters.
bool IsWide(const std::string& s, std::size_t i) {
    // Lead bytes below 0xE2 stay under U+2000, and those from 0xF0 start four-byte characters.
    // Between them the code point decides: E4 B8 AD is U+4E2D and wide, E2 82 AC is U+20AC and
    // not.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0xE2) return false;
    if (c >= 0xF0) return true;
    unsigned cp = (c & 0x0Fu) << 12;
    if (i + 2 < s.size()) cp |= (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6 | (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
    return cp >= 0x2E80;
}

// The face that draws one wide character: the family's own where it has the glyph, else the
// fallback's where that has it.
TTF_Font* WideFace(TTF_Font* font, int size, const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Four-byte characters, though wide, stay with the given font; the fallback is asked for
    // three-byte ones.
    if (!font || CharLength(c) != 3 || i + 2 >= s.size()) return font;
    const Uint32 cp = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6 |
                      (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
    if (TTF_GlyphIsProvided32(font, cp)) return font;
    TTF_Font* fallback = FontLibrary::Fallback(size);
    return fallback && TTF_GlyphIsProvided32(fallback, cp) ? fallback : font;
}

float Measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!font || s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

// Gathers runs into one open line and moves it into the block on Break. Positions run from the
// line's start, and the block's width is that of its widest line.
class LineBuilder {
public:
    LineBuilder(TextBlock& block, float lineSpacing, int baseSize, FontStyle baseStyle)
        : block_(block), spacing_(lineSpacing), baseSize_(baseSize), baseStyle_(baseStyle) {}

    float width() const { return width_; }
    bool empty() const { return line_.runs.empty(); }

    void Add(const std::string& piece, const Style& style, TTF_Font* font, float pieceWidth) {
        // A run has one style and one font, so a fallback character amid a word's own font starts
        // a new run, as does text after a picture.
        if (line_.runs.empty() || !(lastStyle_ == style) || line_.runs.back().font != font || line_.runs.back().sprite >= 0) {
            line_.runs.push_back({{}, -1, font, style.size, style.color.has_value(), style.color.value_or(Color::white()), width_, 0});
            lastStyle_ = style;
        }
        TextRun& run = line_.runs.back();
        run.text += piece;
        // The whole run is measured again, since kerning can make joined text narrower or wider
        // than the sum of its pieces.
        run.width = Measure(font, run.text);
        width_ = run.x + run.width;
        maxSize_ = std::max(maxSize_, style.size);
    }

    void AddSprite(int sprite, const Style& style, TTF_Font* font, float side) {
        line_.runs.push_back({{}, sprite, font, style.size, false, Color::white(), width_, side});
        width_ += side;
        maxSize_ = std::max(maxSize_, style.size);
    }

    void Break() {
        // Trailing spaces take no room at a line's end.
        if (!line_.runs.empty()) {
            TextRun& last = line_.runs.back();
            // For "ab" with two spaces, end is 1 and the text is cut at 2. With nothing but spaces
            // end is npos, end + 1 wraps to 0, and the run is emptied.
            std::size_t end = last.text.find_last_not_of(' ');
            if (last.sprite < 0 && end + 1 != last.text.size()) {
                last.text.erase(end == std::string::npos ? 0 : end + 1);
                last.width = Measure(last.font, last.text);
            }
            line_.width = last.x + last.width;
        }
        // The largest size on the line sets its height, so one 30 among 20s spaces it as 30. An
        // empty line has no size of its own and takes the base size, which keeps blank lines as
        // high as others.
        TTF_Font* tallest = FontLibrary::Get(maxSize_ ? maxSize_ : baseSize_, baseStyle_);
        line_.ascent = tallest ? static_cast<float>(TTF_FontAscent(tallest)) : 0.0f;
        line_.height = (tallest ? static_cast<float>(TTF_FontLineSkip(tallest)) : 0.0f) * spacing_;
        block_.width = std::max(block_.width, line_.width);
        block_.height += line_.height;
        block_.lines.push_back(std::move(line_));
        line_ = {};
        width_ = 0;
        maxSize_ = 0;
    }

private:
    TextBlock& block_;
    float spacing_;
    int baseSize_;
    FontStyle baseStyle_;
    TextLine line_;
    Style lastStyle_{0, false, false, std::nullopt};
    float width_ = 0;
    int maxSize_ = 0;
};

}  // namespace

namespace {

// A screen sets the same few hundred texts every frame; past this many kept blocks (a counter
// that changes every frame, say) they are dropped and set again.
constexpr std::size_t kKeptBlocks = 4096;

std::unordered_map<std::string, TextBlock>& Kept() {
    static std::unordered_map<std::string, TextBlock> kept;
    return kept;
}

template <class T>
void AppendBytes(std::string& key, T value) {
    // Raw bytes have a fixed length, so the settings at the front of a key cannot run into the
    // text after them.
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

TextBlock Set(const std::string& text, bool richText, int fontSize, FontStyle style, float lineSpacing, float wrapWidth);

}  // namespace

void TextLayout::Forget() { Kept().clear(); }

namespace {
TextSprites::Source& SpriteSource() {
    static TextSprites::Source source;
    return source;
}
}  // namespace

// Kept blocks hold a picture's index and not the picture, so a new source needs no new layout.
void TextSprites::Set(Source source) { SpriteSource() = std::move(source); }

SpritePtr TextSprites::Find(int index) { return SpriteSource() ? SpriteSource()(index) : nullptr; }

// The reference points into the cache. It survives later insertions, but not a Forget or the
// emptying below, so it should be used at once and not stored.
const TextBlock& TextLayout::Layout(const std::string& text, bool richText, int fontSize, FontStyle style,
                                    float lineSpacing, float wrapWidth) {
    static const TextBlock none;
    if (!Available()) return none;
    std::string key;
    key.reserve(text.size() + 16);
    AppendBytes(key, fontSize);
    // Style and the rich flag share one number, with the flag in the lowest bit.
    AppendBytes(key, static_cast<int>(style) * 2 + (richText ? 1 : 0));
    AppendBytes(key, lineSpacing);
    AppendBytes(key, wrapWidth);
    key += text;
    auto& kept = Kept();
    if (auto it = kept.find(key); it != kept.end()) return it->second;
    if (kept.size() >= kKeptBlocks) kept.clear();
    return kept.emplace(std::move(key), Set(text, richText, fontSize, style, lineSpacing, wrapWidth)).first->second;
}

namespace {

TextBlock Set(const std::string& text, bool richText, int fontSize, FontStyle style, float lineSpacing, float wrapWidth) {
    TextBlock block;
    Style base{fontSize, style == FontStyle::Bold || style == FontStyle::BoldAndItalic,
               style == FontStyle::Italic || style == FontStyle::BoldAndItalic, std::nullopt};
    LineBuilder line(block, lineSpacing, fontSize, style);
    for (const Span& span : Parse(text, richText, base, block.rawTags)) {
        TTF_Font* font = FontLibrary::Get(span.style.size, span.style.fontStyle());
        if (span.sprite >= 0) {
            // The picture is as high as the line's letters and as wide, so it reads as a character.
            const float side = font ? static_cast<float>(TTF_FontHeight(font)) : static_cast<float>(span.style.size);
            // A picture wider than the wrap width still goes on an empty line, as breaking again
            // would gain nothing.
            if (wrapWidth > 0 && !line.empty() && line.width() + side > wrapWidth) line.Break();
            line.AddSprite(span.sprite, span.style, font, side);
            continue;
        }
        const std::string& s = span.text;
        for (std::size_t i = 0; i < s.size();) {
            if (s[i] == '\n') {
                line.Break();
                ++i;
                continue;
            }
            // A piece is a word with the spaces after it, or one wide character.
            std::size_t end = i;
            if (IsWide(s, i)) end += CharLength(static_cast<unsigned char>(s[i]));
            else {
                while (end < s.size() && s[end] != ' ' && s[end] != '\n' && !IsWide(s, end))
                    end += CharLength(static_cast<unsigned char>(s[end]));
            }
            while (end < s.size() && s[end] == ' ') ++end;
            // A character cut short at the end of the text can carry the end past the string.
            end = std::min(end, s.size());
            std::string piece = s.substr(i, end - i);
            // Wrapping counts the word without its trailing spaces. At 60 of 100, a word of 40
            // that is 45 with its space still fits; Break drops the space if the line ends there.
            // A piece of spaces alone gives an empty word of width 0.
            std::string word = piece.substr(0, piece.find_last_not_of(' ') + 1);
            TTF_Font* face = IsWide(s, i) ? WideFace(font, span.style.size, s, i) : font;
            float wordWidth = Measure(face, word);
            if (wrapWidth > 0 && !line.empty() && line.width() + wordWidth > wrapWidth) line.Break();
            if (wrapWidth > 0 && line.empty() && wordWidth > wrapWidth) {
                // A word wider than the line breaks between characters.
                std::size_t k = 0;
                while (k < piece.size()) {
                    std::size_t len = CharLength(static_cast<unsigned char>(piece[k]));
                    std::string ch = piece.substr(k, len);
                    float w = Measure(face, ch);
                    // The first character is placed even when it is too wide, so each step moves
                    // on. A space does not start a new line.
                    if (!line.empty() && line.width() + w > wrapWidth && ch != " ") line.Break();
                    line.Add(ch, span.style, face, w);
                    k += len;
                }
            } else {
                line.Add(piece, span.style, face, Measure(face, piece));
            }
            i = end;
        }
    }
    // Closes the last line, so empty text still gives one line of base height, and a text ending
    // in a line break gets an empty line after it.
    line.Break();
    return block;
}

}  // namespace

}  // namespace engine
