#include "engine/SceneRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <optional>
#include <cmath>
#include <vector>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawCalls.h"
#include "engine/DrawnSurvey.h"
#include "engine/Graphic.h"
#include "engine/Gui.h"
#include "engine/Mask.h"
#include "engine/Material.h"
#include "engine/MissingSprite.h"
#include "engine/RenderTarget.h"
#include "engine/SceneObject.h"
#include "engine/Swirl.h"
#include "engine/TextGradient.h"
#include "engine/TextLayout.h"
#include "engine/LineRenderer.h"
#include "engine/Tilemap.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/UiPlacement.h"

namespace engine {

namespace {

RenderTarget*& ScreenTarget() {
    static RenderTarget* screen = nullptr;
    return screen;
}

struct Clip {
    bool on = false;
    Rect rect;  // world (screen) space
};

Clip Intersect(const Clip& clip, const Rect& r) {
    if (!clip.on) return {true, r};
    float x0 = std::max(clip.rect.xMin(), r.xMin()), y0 = std::max(clip.rect.yMin(), r.yMin());
    float x1 = std::min(clip.rect.xMax(), r.xMax()), y1 = std::min(clip.rect.yMax(), r.yMax());
    return {true, Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1))};
}

struct Item {
    const Graphic* graphic;  // null for a skeletal animation drawn without one
    const SceneObject* object;
    UiPlacement placement;
    Clip clip;
    float groupAlpha;
    int layer;
    int order;
    int depth;
    bool skeletal = false;  // a skeleton graphic, or a skeletal animation without a graphic
    const SkeletalAnimation* skeleton = nullptr;
    const TrailRenderer* trail = nullptr;
    const LineRenderer* line = nullptr;
    const Tilemap* tilemap = nullptr;
};

// Which root canvases a walk draws.
struct CanvasFilter {
    enum class Mode { All, Overlay, Camera } mode;
    int cullingMask = -1;
    const Camera* camera = nullptr;  // the one drawing, in camera mode

    bool Accepts(const Canvas& canvas, const SceneObject& o) const {
        if (mode == Mode::All) return true;
        bool overlay = canvas.renderMode == RenderMode::ScreenSpaceOverlay;
        if (mode == Mode::Overlay) return overlay;
        // A canvas given its own camera is that camera's alone.
        const Camera* own = canvas.rootCamera();
        return !overlay && (!own || own == camera) && (cullingMask & (1 << (o.layer() & 31))) != 0;
    }
};

struct Collector {
    CanvasFilter filter;
    std::vector<Item>& items;
    int depth = 0;

    void Visit(const SceneObject& o, const UiPlacement& parent, int layer, int order, bool inCanvas, float alpha,
               Clip clip) {
        if (!o.activeSelf()) return;
        const Transform& t = o.transform();
        UiPlacement here = parent.Child(t, dynamic_cast<const RectTransform*>(&t));
        const Graphic* graphic = nullptr;
        const SkeletalAnimation* skeleton = nullptr;
        const TrailRenderer* trail = nullptr;
        const LineRenderer* line = nullptr;
        const Tilemap* tilemap = nullptr;
        bool masks = false, hidesGraphic = false;
        const RectTransform* clipArea = nullptr;
        for (int i = 1; i < o.componentCount(); ++i) {
            const Component* c = o.GetComponentAt(i);
            if (!c->enabled()) continue;
            if (auto* canvas = dynamic_cast<const Canvas*>(c)) {
                if (!inCanvas && !filter.Accepts(*canvas, o)) return;
                // Everything below a root canvas is drawn where its camera shows it on the screen.
                if (!inCanvas) here = canvas->ScreenPlacement(here);
                if (canvas->overrideSorting() || !inCanvas) {
                    layer = canvas->sortingLayerID();
                    order = canvas->sortingOrder();
                }
                inCanvas = true;
            } else if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
                alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
            } else if (auto* g = dynamic_cast<const Graphic*>(c)) {
                graphic = g;
            } else if (auto* a = dynamic_cast<const SkeletalAnimation*>(c)) {
                skeleton = a;
            } else if (auto* tr = dynamic_cast<const TrailRenderer*>(c)) {
                trail = tr;
            } else if (auto* lr = dynamic_cast<const LineRenderer*>(c)) {
                line = lr;
            } else if (auto* tm = dynamic_cast<const Tilemap*>(c)) {
                tilemap = tm;
            } else if (auto* mask = dynamic_cast<const Mask*>(c)) {
                masks = true;
                hidesGraphic = !mask->showMaskGraphic;
            } else if (dynamic_cast<const RectMask2D*>(c)) {
                masks = true;
            } else if (auto* clipTo = dynamic_cast<const ClipTo*>(c)) {
                clipArea = clipTo->area();
            }
        }
        if (masks) clip = Intersect(clip, here.WorldBounds());
        if (clipArea) clip = Intersect(clip, parent.Child(*clipArea, clipArea).WorldBounds());
        if (DrawnSurvey* survey = DrawnSurvey::recording(); survey && inCanvas) survey->placed[&o] = here.WorldBounds();
        // A skeletal animation draws through its skeleton graphic, or alone when it has no graphic.
        const bool skeletal = dynamic_cast<const SkeletonGraphic*>(graphic) || (!graphic && skeleton);
        if ((graphic || skeleton) && inCanvas && !hidesGraphic)
            items.push_back({graphic, &o, here, clip, alpha, layer, order, depth++, skeletal, skeleton});
        if (trail && inCanvas) items.push_back({nullptr, &o, here, clip, alpha, layer, order, depth++, false, nullptr, trail});
        if (line && inCanvas) items.push_back({nullptr, &o, here, clip, alpha, layer, order, depth++, false, nullptr, nullptr, line});
        if (tilemap && inCanvas)
            items.push_back({nullptr, &o, here, clip, alpha, layer, order, depth++, false, nullptr, nullptr, nullptr, tilemap});
        for (int i = 0; i < o.childCount(); ++i) Visit(*o.GetChild(i), here, layer, order, inCanvas, alpha, clip);
    }
};

Uint8 Byte(float v) { return RenderTarget::ColorByte(v); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The draws of a screen's frame that replace every pixel of a rectangle whatever lies under it,
// each with its place in the frame's order: what is drawn before one of them inside it is never
// seen, so the target may leave it out. Known only where the target's pixels are exactly those
// its fills and copies are computed to cover (in memory, unscaled) and the frame is not listed.
struct Covers {
    std::vector<SDL_Rect> areas;
    std::vector<std::size_t> by;  // the draw each area is replaced by, in the frame's order
    std::size_t next = 0;         // the first area replaced after the draw under way

    void Add(const SDL_Rect& area, std::size_t draw) {
        if (area.w <= 0 || area.h <= 0) return;
        areas.push_back(area);
        by.push_back(draw);
    }
    // The draw `draw` of the frame is next: the target leaves what later ones replace.
    void Before(RenderTarget& target, std::size_t draw) {
        while (next < by.size() && by[next] <= draw) ++next;
        target.SetCovered(areas.data() + next, areas.size() - next);
    }
    bool Any() const { return next < by.size(); }
};

class Painter {
public:
    explicit Painter(RenderTarget& target, Covers* covers = nullptr)
        : target_(target), r_(target.renderer()), h_(static_cast<float>(target.height())), covers_(covers) {
        SDL_RenderGetScale(r_, &scaleX_, &scaleY_);
        if (scaleX_ <= 0.0f || scaleY_ <= 0.0f) scaleX_ = scaleY_ = 1.0f;
    }

    // `draw` is the item's place in the frame's order, for the parts later draws replace.
    void Draw(const Item& item, std::size_t draw = 0) {
        if (covers_) covers_->Before(target_, draw);
        SetClip(item.clip);
        if (item.trail) return DrawStrip(item.trail->Strip(item.placement), item);
        if (item.line) return DrawLine(*item.line, item);
        if (item.tilemap) return DrawTilemap(*item.tilemap, item);
        Color color = Look(item);
        if (color.a <= 0.0f) return;
        if (item.skeletal) return DrawSkeleton(item.skeleton, item.placement, color);
        const Graphic& g = *item.graphic;
        // Labels keep their ink: shader effects are never put on them.
        if (auto* text = dynamic_cast<const Text*>(&g)) DrawText(*text, item, color);
        else if (auto* image = dynamic_cast<const Image*>(&g)) DrawImage(*image, item, color);
        else if (auto* raw = dynamic_cast<const RawImage*>(&g)) DrawRaw(*raw, item.placement, color);
        else if (OwnShape(g)) DrawMesh(g.mesh(), item.placement, Looked(nullptr, color));
        else Quad(nullptr, {}, item.placement, item.placement.rect, Looked(nullptr, color));
    }

    // A graphic of its own kind that builds a mesh other than its rectangle's quad (a mask with a
    // hole cut round its target) is drawn as that mesh: filling its rectangle would cover the hole.
    static bool OwnShape(const Graphic& g) { return g.mesh().currentVertCount() > 4 && g.mesh().currentIndexCount() >= 3; }

    void DrawMesh(const VertexHelper& mesh, const UiPlacement& p, Color color) {
        const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
        std::vector<SDL_Vertex> v;
        v.reserve(mesh.vertices().size());
        for (const UIVertex& vertex : mesh.vertices()) {
            const Vector3 w = p.ToWorld({vertex.position.x, vertex.position.y});
            v.push_back({{w.x, h_ - w.y}, c, {0, 0}});
        }
        const std::vector<int>& idx = mesh.indices();
        Geometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    }

    // One primitive of the immediate-mode pass, in screen pixels from the top, over everything.
    void DrawGui(const GuiElement& e) {
        if (e.clipped) {
            const SDL_Rect c{static_cast<int>(std::floor(e.clip.x)), static_cast<int>(std::floor(e.clip.y)),
                             static_cast<int>(std::ceil(e.clip.width)), static_cast<int>(std::ceil(e.clip.height))};
            if (c.w <= 0 || c.h <= 0) return;
            clip_ = c;
            ClipTo(&clip_);
            clipped_ = true;
        } else if (clipped_) {
            ClipTo(nullptr);
            clipped_ = false;
        }
        const GuiRect& r = e.rect;
        if (e.style.background.a > 0.0f) FillRect({r.x, r.y, r.width, r.height}, e.style.background);
        if (e.kind == GuiElement::Kind::Toggle) {
            // The tick box: a frame, filled while the toggle is on.
            const GuiRect t = e.TickBox();
            FillRect({t.x, t.y, t.width, t.height}, {0.85f, 0.85f, 0.85f, 1.0f});
            FillRect({t.x + 2, t.y + 2, t.width - 4, t.height - 4}, e.on ? Color{0.2f, 0.6f, 1.0f, 1.0f} : Color{0.15f, 0.15f, 0.15f, 1.0f});
        }
        GuiText(e.text, e.style, e.TextArea());
    }

    void GuiText(const std::string& text, const GuiStyle& style, const GuiRect& area) {
        if (text.empty() || !FontLibrary::IsOpen()) return;
        const TextBlock& block = TextLayout::Layout(text, false, style.fontSize, FontStyle::Normal, 1.0f, style.wordWrap ? std::max(1.0f, area.width) : 0.0f);
        const int anchor = static_cast<int>(style.alignment);
        const int row = anchor / 3, column = anchor % 3;
        float y = row == 0 ? area.y : row == 1 ? area.y + (area.height - block.height) * 0.5f : area.y + area.height - block.height;
        for (const TextLine& line : block.lines) {
            const float x = column == 0 ? area.x : column == 1 ? area.x + (area.width - line.width) * 0.5f : area.x + area.width - line.width;
            for (const TextRun& run : line.runs) {
                const TextTexture tt = target_.TextOf(run.font, run.text);
                if (!tt.texture) continue;
                const float top = y + line.ascent - static_cast<float>(TTF_FontAscent(run.font));
                const SDL_Rect src{0, 0, tt.width, tt.height};
                Copy(tt.texture, src, {std::floor(x + run.x), std::floor(top), static_cast<float>(tt.width), static_cast<float>(tt.height)}, style.textColor);
            }
            y += line.height;
        }
    }

    void EndGui() {
        if (clipped_) ClipTo(nullptr);
        clipped_ = false;
    }

    // The pixels the item replaces whatever lies under them: those of an unturned, untextured
    // fill at full alpha, which the target writes without blending, truncated and clipped as it
    // does, or those showing a plain picture's opaque middle. Empty for every other item.
    SDL_Rect Replaced(const Item& item) {
        if (item.trail || item.line || item.tilemap || item.skeletal || !item.graphic || item.placement.rotated) return {};
        const Graphic& g = *item.graphic;
        const Image* image = dynamic_cast<const Image*>(&g);
        const SpritePtr* sprite = image ? &image->overrideSprite() : nullptr;
        if (image) {
            if (*sprite && (*sprite)->texture) return ReplacedBySprite(*image, item);
            if (*sprite && image->preserveAspect) return {};
            if (image->type == Image::Type::Filled) return {};
        } else if (dynamic_cast<const Text*>(&g) || dynamic_cast<const RawImage*>(&g) || OwnShape(g)) {
            return {};
        }
        const Color color = Look(item);
        if (color.a <= 0.0f || Byte(Looked(nullptr, color).a) != 255) return {};
        const Rect& r = item.placement.rect;
        if (r.width <= 0 || r.height <= 0) return {};
        const SDL_FRect dst = ToScreen(item.placement.WorldBounds());
        SDL_Rect area{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.w), 1),
                      std::max(static_cast<int>(dst.h), 1)};
        return InClip(area, item.clip);
    }

private:
    // A plain picture (one copy of its sprite over the whole rectangle, no shader look) at full
    // alpha replaces the pixels showing its sprite's opaque middle, as the target places them.
    SDL_Rect ReplacedBySprite(const Image& image, const Item& item) {
        const bool whole = image.type == Image::Type::Simple || (image.type == Image::Type::Sliced && image.overrideSprite()->border.empty());
        if (!whole || image.preserveAspect) return {};
        Color color = Look(item);
        if (!look_.plain() || swirl_ || color.a <= 0.0f) return {};
        const Source src = SourceOf(image.overrideSprite(), color);
        const Rect& r = item.placement.rect;
        if (!src.tex || r.width <= 0 || r.height <= 0) return {};
        const SDL_Rect s{static_cast<int>(src.rect.x), static_cast<int>(src.rect.y), static_cast<int>(src.rect.w), static_cast<int>(src.rect.h)};
        const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
        if (c.a != 255) return {};
        const SDL_FRect dst = ToScreen(item.placement.WorldBounds());
        SDL_FRect snapped{};
        int w = 0, h = 0;
        const bool sampled = Sampled(s, dst, c, snapped, w, h);
        return InClip(target_.ReplacedBy(src.tex, s, sampled ? w : s.w, sampled ? h : s.h, sampled ? snapped : dst, sampled), item.clip);
    }

    // The part of `area` the item's clip and the target let it draw.
    SDL_Rect InClip(SDL_Rect area, const Clip& clip) const {
        SDL_Rect bounds{0, 0, target_.width(), target_.height()};
        if (clip.on) {
            const SDL_Rect rect = ClipOf(clip);
            if (!SDL_IntersectRect(&bounds, &rect, &bounds)) return {};
        }
        if (area.w <= 0 || area.h <= 0 || !SDL_IntersectRect(&area, &bounds, &area)) return {};
        return area;
    }

    // Whether a copy of `s` to `dst` tinted `c` is drawn through its prepared copy (or sampled as
    // that copy would be drawn): scaled or tinted. Then the copy's size and where it is drawn.
    bool Sampled(const SDL_Rect& s, const SDL_FRect& dst, SDL_Color c, SDL_FRect& snapped, int& w, int& h) const {
        // The pixels the renderer covers: it scales the rectangle to the output and truncates.
        const int x = static_cast<int>(dst.x * scaleX_), y = static_cast<int>(dst.y * scaleY_);
        w = static_cast<int>(dst.w * scaleX_), h = static_cast<int>(dst.h * scaleY_);
        if (w == s.w && h == s.h && c.r == 255 && c.g == 255 && c.b == 255) return false;
        snapped = {(static_cast<float>(x) + 0.5f) / scaleX_, (static_cast<float>(y) + 0.5f) / scaleY_,
                   (static_cast<float>(w) + 0.5f) / scaleX_, (static_cast<float>(h) + 0.5f) / scaleY_};
        return true;
    }

    // The item's colour, with the look and twist of its material set for drawing it.
    Color Look(const Item& item) {
        Color color = Color::white();
        look_ = {};
        swirl_.reset();
        if (item.graphic) {
            const Graphic& g = *item.graphic;
            color = Multiply(g.color(), g.tint());
            if (g.hasCustomMaterial()) {
                color = Multiply(color, g.material()->GetColor("_Color"));
                look_ = ShaderLook::Of(g.material().get());
                swirl_ = Swirl::Of(g.material().get());
            }
        }
        color.a *= item.groupAlpha;
        return color;
    }

    // Whether all a draw inside the screen box from (x0, y0) to (x1, y1) could write (a pixel round
    // it, for the renderer's own rounding of a scaled, turned or shaped draw) is replaced later.
    bool Hidden(float x0, float y0, float x1, float y1) const {
        if (!covers_ || !covers_->Any()) return false;
        SDL_Rect box{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, 0, 0};
        box.w = static_cast<int>(std::ceil(x1)) + 1 - box.x;
        box.h = static_cast<int>(std::ceil(y1)) + 1 - box.y;
        SDL_Rect bounds{0, 0, target_.width(), target_.height()};
        if (clipped_ && !SDL_IntersectRect(&bounds, &clip_, &bounds)) return true;
        if (!SDL_IntersectRect(&box, &bounds, &box)) return true;
        return target_.Covered(box);
    }

    // Every call to SDL goes through these, so that a recording sees the frame as SDL does.
    static DrawCall Call(DrawCall::Kind kind, SDL_Texture* tex, SDL_Color color, SDL_FRect dst = {}, SDL_Rect src = {}) {
        DrawCall call;
        call.kind = kind;
        call.texture = tex;
        call.color = color;
        call.destination = dst;
        call.source = src;
        if (tex) SDL_GetTextureBlendMode(tex, &call.blend);
        return call;
    }
    static void Keep(DrawCall call) {
        if (std::vector<DrawCall>* calls = DrawCalls::recording()) calls->push_back(std::move(call));
    }
    void ClipTo(const SDL_Rect* rect) {
        if (!DrawCalls::dry()) SDL_RenderSetClipRect(r_, rect);
        if (!DrawCalls::recording()) return;
        DrawCall call = Call(rect ? DrawCall::Kind::Clip : DrawCall::Kind::Unclip, nullptr, {});
        if (rect) call.clip = *rect;
        Keep(std::move(call));
    }
    // An opaque fill or copy replaces what lies under it: drawn without blending it is the same
    // picture at a fraction of the cost.
    void FillRect(const SDL_FRect& dst, Color color) {
        const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
        if (!DrawCalls::dry()) {
            SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
            if (c.a == 255 ? !target_.ReplaceFill(dst, c) : !target_.BlendFill(dst, c)) {
                if (c.a == 255) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(r_, &dst);
                if (c.a == 255) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
            }
        }
        if (!DrawCalls::recording()) return;
        DrawCall call = Call(DrawCall::Kind::Fill, nullptr, c, dst);
        call.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        Keep(std::move(call));
    }
    // A scaled or tinted copy draws the target's prepared copy of that part at that size and tint
    // unscaled: the same pixels, without sampling and modulating each of them every frame.
    void Copy(SDL_Texture* tex, const SDL_Rect& s, const SDL_FRect& dst, Color color) {
        if (Hidden(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h)) return;
        SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
        SDL_Rect from = s;
        SDL_FRect to = dst;
        bool opaque = target_.IsOpaque(tex);
        SDL_FRect snapped{};
        int w = 0, h = 0;
        if (Sampled(s, dst, c, snapped, w, h)) {
            // A size asked for once (each frame of a tween that scales a window asks for a new one)
            // is drawn as its prepared copy would be, without making the copy; a recorded frame
            // names the copy it drew, so it makes it.
            if (!DrawCalls::dry() && !DrawCalls::recording() && target_.SampledCopy(tex, s, w, h, c, snapped)) return;
            if (SDL_Texture* ready = target_.PreparedOf(tex, s, w, h, c, opaque)) {
                tex = ready;
                from = {0, 0, w, h};
                to = snapped;
                c = {255, 255, 255, c.a};
            }
        }
        const bool blend = c.a != 255 || !opaque;
        SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        if (!DrawCalls::dry() && !target_.DirectCopy(tex, from, to, c, blend)) SDL_RenderCopyF(r_, tex, &from, &to);
        if (DrawCalls::recording()) Keep(Call(DrawCall::Kind::Copy, tex, c, to, from));
    }
    void CopyEx(SDL_Texture* tex, const SDL_Rect& s, const SDL_FRect& dst, Color color, double angle, SDL_RendererFlip flip) {
        const float reach = std::hypot(dst.w, dst.h) * 0.5f + 1.0f, cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
        if (Hidden(cx - reach, cy - reach, cx + reach, cy + reach)) return;
        const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
        // A turned copy leaves transparent corners: it always blends.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        if (!DrawCalls::dry()) SDL_RenderCopyExF(r_, tex, &s, &dst, angle, nullptr, flip);
        if (!DrawCalls::recording()) return;
        DrawCall call = Call(DrawCall::Kind::CopyEx, tex, c, dst, s);
        call.angle = angle;
        call.flip = flip;
        Keep(std::move(call));
    }
    void Geometry(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* idx, int indices) {
        if (covers_ && covers_->Any() && count > 0) {
            float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
            for (int i = 1; i < count; ++i) {
                x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
                y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
            }
            if (Hidden(x0, y0, x1, y1)) return;
        }
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        if (!DrawCalls::dry()) SDL_RenderGeometry(r_, tex, v, count, idx, indices);
        if (!DrawCalls::recording()) return;
        DrawCall call = Call(DrawCall::Kind::Geometry, tex, {255, 255, 255, 255});
        call.vertices.assign(v, v + count);
        call.indices.assign(idx, idx + indices);
        Keep(std::move(call));
    }

    SDL_Rect ClipOf(const Clip& clip) const {
        SDL_Rect c{static_cast<int>(std::floor(clip.rect.x)), static_cast<int>(std::floor(h_ - clip.rect.yMax())),
                   static_cast<int>(std::ceil(clip.rect.width)), static_cast<int>(std::ceil(clip.rect.height))};
        // An empty clip still clips everything: SDL reads a zero-sized rectangle as none.
        if (c.w <= 0 || c.h <= 0) c = {-10, -10, 1, 1};
        return c;
    }

    void SetClip(const Clip& clip) {
        if (!clip.on) {
            if (clipped_) ClipTo(nullptr);
            clipped_ = false;
            return;
        }
        clip_ = ClipOf(clip);
        ClipTo(&clip_);
        clipped_ = true;
    }

    SDL_FRect ToScreen(const Rect& world) const { return {world.x, h_ - world.yMax(), world.width, world.height}; }

    // A part of the node's rectangle (`local`, in its own space) showing `src` of the texture.
    void Quad(SDL_Texture* tex, SDL_FRect src, const UiPlacement& p, const Rect& local, Color color) {
        if (local.width <= 0 || local.height <= 0) return;
        if (p.rotated && tex && TurnedInPlane(tex, src, p, local, color)) return;
        if (p.rotated) {
            Vector3 c[4] = {p.ToWorld(local.min()), p.ToWorld({local.x, local.yMax()}), p.ToWorld(local.max()),
                            p.ToWorld({local.xMax(), local.y})};
            Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            SDL_Vertex v[4];
            int tw = 1, th = 1;
            if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            for (int i = 0; i < 4; ++i) {
                float u = tex ? (src.x + uv[i].x * src.w) / static_cast<float>(tw) : 0.0f;
                float vv = tex ? (src.y + uv[i].y * src.h) / static_cast<float>(th) : 0.0f;
                v[i] = {{c[i].x, h_ - c[i].y}, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}, {u, vv}};
            }
            const int idx[6] = {0, 1, 2, 2, 3, 0};
            Geometry(tex, v, 4, idx, 6);
            return;
        }
        UiPlacement flat = p;
        flat.rect = local;
        SDL_FRect dst = ToScreen(flat.WorldBounds());
        if (!tex) {
            FillRect(dst, color);
            return;
        }
        SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
        Copy(tex, s, dst, color);
    }

    // A textured part turned about the screen's normal only (a UI node's z rotation), drawn as a
    // rotated copy. SDL's software renderer takes a textured quad whose corners line up with the
    // axes for a plain copy and drops its texture's turn, so a quarter turn would draw unturned.
    bool TurnedInPlane(SDL_Texture* tex, SDL_FRect src, const UiPlacement& p, const Rect& local, Color color) {
        Vector3 normal = p.rotation * Vector3{0, 0, 1};
        if (std::fabs(normal.x) > 1e-4f || std::fabs(normal.y) > 1e-4f) return false;
        Vector3 across = p.rotation * Vector3{1, 0, 0};
        // Mirrored by the rotation itself (a half turn about x or y): left to the geometry.
        if (normal.z < 0) return false;
        float degrees = std::atan2(across.y, across.x) * 180.0f / 3.14159265f;
        Vector3 centre = p.ToWorld(local.center());
        float w = local.width * std::fabs(p.scale.x), hgt = local.height * std::fabs(p.scale.y);
        SDL_FRect dst{centre.x - w * 0.5f, h_ - centre.y - hgt * 0.5f, w, hgt};
        int flip = (p.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (p.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
        // The world turns counter-clockwise with y up; SDL turns clockwise with y down.
        CopyEx(tex, s, dst, color, -degrees, static_cast<SDL_RendererFlip>(flip));
        return true;
    }

    struct Source {
        SDL_Texture* tex = nullptr;
        SDL_FRect rect{};  // in the texture's top-down pixels
    };

    // The drawable copy of a texture under the graphic's look. A look's copy has the colour worked
    // into its pixels, so `color` keeps only its alpha; without a texture the look changes `color`.
    SDL_Texture* TextureOf(const std::shared_ptr<Texture2D>& source, Color& color) {
        const std::shared_ptr<Texture2D> texture = swirl_ ? swirl_->CopyOf(source) : source;
        if (look_.plain()) return target_.TextureOf(texture);
        SDL_Texture* tex = target_.TextureOf(texture, look_, color);
        color = Looked(tex, color);
        return tex;
    }

    Color Looked(SDL_Texture* tex, Color color) const {
        if (look_.plain()) return color;
        return tex ? Color{1, 1, 1, color.a} : look_.Apply(Color::white(), color);
    }

    Source SourceOf(const SpritePtr& sprite, Color& color) {
        if (!sprite || !sprite->texture) {
            color = Looked(nullptr, color);
            return {};
        }
        SDL_Texture* tex = TextureOf(sprite->texture, color);
        float th = static_cast<float>(sprite->texture->height());
        return {tex, {sprite->rect.x, th - sprite->rect.yMax(), sprite->rect.width, sprite->rect.height}};
    }

    static std::string MissingName(const Image& image) {
        const auto* missing = image.gameObject().GetComponent<MissingSprite>();
        return missing ? missing->name : std::string();
    }

    void DrawImage(const Image& image, const Item& item, Color color) {
        DrawnSurvey* survey = DrawnSurvey::recording();
        if (!survey) return DrawPicture(image, item, color);
        const UiPlacement& p = item.placement;
        const SpritePtr& sprite = image.overrideSprite();
        const Rect world = p.WorldBounds();
        const Rect visible = item.clip.on ? Intersect(item.clip, world).rect : world;
        // Icons and marks are small; a backdrop's pixels are not read.
        constexpr float kIconSized = 400.0f;
        const bool small = std::max(world.width, world.height) <= kIconSized;
        const float m = DrawnImage::kAround;
        PixelGrid before = small ? Grid(visible) : PixelGrid{};
        PixelGrid around = small ? Grid({visible.x - m, visible.y - m, visible.width + 2 * m, visible.height + 2 * m}) : PixelGrid{};
        DrawPicture(image, item, color);
        PixelGrid after = small ? Grid(visible) : PixelGrid{};
        survey->images.push_back({&image.gameObject(), survey->Next(), world, visible, sprite != nullptr, sprite && sprite->texture,
                                  sprite ? sprite->name : MissingName(image), color, std::move(before), std::move(after),
                                  std::move(around)});
    }

    // The target's pixels on a grid over `world`; none where the target's pixels are not the
    // world's one for one.
    PixelGrid Grid(const Rect& world) const {
        PixelGrid g = PixelGrid::Over(world);
        if (g.columns == 0 || scaleX_ != 1.0f || scaleY_ != 1.0f || std::fabs(h_ - static_cast<float>(target_.height())) > 0.5f ||
            g.x >= target_.width() || g.y >= target_.height() || g.x + g.width <= 0 || g.y + g.height <= 0)
            return g;
        const std::vector<Color32> pixels = target_.ReadPixels(g.x, g.y, g.width, g.height);
        const std::size_t points = static_cast<std::size_t>(g.columns * g.rows);
        g.pixels.reserve(points);
        for (std::size_t k = 0; k < points; ++k) g.pixels.push_back(pixels[static_cast<std::size_t>(g.Row(k) * g.width + g.Column(k))]);
        return g;
    }

    void DrawPicture(const Image& image, const Item& item, Color color) {
        const UiPlacement& p = item.placement;
        const SpritePtr& sprite = image.overrideSprite();
        Source src = SourceOf(sprite, color);
        Rect r = p.rect;
        if (image.preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 &&
            image.type != Image::Type::Sliced) {
            float aspect = sprite->rect.width / sprite->rect.height;
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
            } else {
                float hgt = r.width / aspect;
                r = {r.x, r.y + (r.height - hgt) * 0.5f, r.width, hgt};
            }
        }
        if (image.type == Image::Type::Sliced && src.tex && !sprite->border.empty()) return Sliced(src, *sprite, p, color);
        if (image.type == Image::Type::Tiled && src.tex) return Tiled(image, src, *sprite, p, color);
        if (image.type == Image::Type::Filled) return Filled(image, src, p, r, color);
        Quad(src.tex, src.rect, p, r, color);
    }

    void DrawRaw(const RawImage& raw, const UiPlacement& p, Color color) {
        SDL_Texture* tex = TextureOf(raw.texture(), color);
        if (!tex) return Quad(nullptr, {}, p, p.rect, color);
        float tw = static_cast<float>(raw.texture()->width()), th = static_cast<float>(raw.texture()->height());
        const Rect& uv = raw.uvRect;
        Quad(tex, {uv.x * tw, (1.0f - uv.yMax()) * th, uv.width * tw, uv.height * th}, p, p.rect, color);
    }

    // Nine parts: corners unstretched, edges stretched along one axis, the middle along both.
    void Sliced(const Source& src, const Sprite& sprite, const UiPlacement& p, Color color) {
        const Rect& r = p.rect;
        SpriteBorder b = sprite.border;
        // Borders wider than the rectangle shrink in proportion.
        float sx = b.left + b.right > r.width ? r.width / (b.left + b.right) : 1.0f;
        float sy = b.bottom + b.top > r.height ? r.height / (b.bottom + b.top) : 1.0f;
        float dx[4] = {r.x, r.x + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
        float dy[4] = {r.y, r.y + b.bottom * sy, r.yMax() - b.top * sy, r.yMax()};
        const SDL_FRect& s = src.rect;
        float ux[4] = {s.x, s.x + b.left, s.x + s.w - b.right, s.x + s.w};
        // Source rows run from the top: the sprite's bottom edge is at the largest row.
        float uy[4] = {s.y + s.h, s.y + s.h - b.bottom, s.y + b.top, s.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                Quad(src.tex, {ux[i], uy[j + 1], ux[i + 1] - ux[i], uy[j] - uy[j + 1]}, p,
                     Rect::MinMax(dx[i], dy[j], dx[i + 1], dy[j + 1]), color);
    }

    // Repeats `part` of the texture over `area` from its lower-left corner in tiles of `tile`
    // units; the last column and row show only the part of a tile that fits.
    void Tile(const Source& src, const SDL_FRect& part, const UiPlacement& p, const Rect& area, Vector2 tile, Color color) {
        if (area.width <= 0 || area.height <= 0 || tile.x <= 0 || tile.y <= 0) return;
        // A tile far smaller than the area would cost a draw per pixel; past this many it stretches.
        const float maxTiles = 4096.0f;
        if ((area.width / tile.x) * (area.height / tile.y) > maxTiles) return Quad(src.tex, part, p, area, color);
        for (float y = area.y; y < area.yMax() - 1e-3f; y += tile.y) {
            float h = std::min(tile.y, area.yMax() - y);
            // Source rows run from the top: a cut tile keeps its bottom rows.
            float sh = part.h * h / tile.y;
            for (float x = area.x; x < area.xMax() - 1e-3f; x += tile.x) {
                float w = std::min(tile.x, area.xMax() - x);
                SDL_FRect s{part.x, part.y + part.h - sh, part.w * w / tile.x, sh};
                Quad(src.tex, s, p, {x, y, w, h}, color);
            }
        }
    }

    // The sprite at its native size, repeated over the rectangle; a sprite with borders keeps its
    // corners, tiles its edges along their length and its middle both ways.
    void Tiled(const Image& image, const Source& src, const Sprite& sprite, const UiPlacement& p, Color color) {
        const Rect& r = p.rect;
        const Canvas* canvas = image.canvas();
        float ppu = sprite.pixelsPerUnit / (canvas ? canvas->referencePixelsPerUnit : 100.0f);
        if (ppu <= 0.0f) ppu = 1.0f;
        const SDL_FRect& s = src.rect;
        if (sprite.border.empty()) return Tile(src, s, p, r, {s.w / ppu, s.h / ppu}, color);
        const SpriteBorder& b = sprite.border;
        float dx[4] = {r.x, r.x + b.left / ppu, r.xMax() - b.right / ppu, r.xMax()};
        float dy[4] = {r.y, r.y + b.bottom / ppu, r.yMax() - b.top / ppu, r.yMax()};
        if (dx[1] > dx[2] || dy[1] > dy[2]) return Sliced(src, sprite, p, color);
        float ux[4] = {s.x, s.x + b.left, s.x + s.w - b.right, s.x + s.w};
        float uy[4] = {s.y + s.h, s.y + s.h - b.bottom, s.y + b.top, s.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                SDL_FRect part{ux[i], uy[j + 1], ux[i + 1] - ux[i], uy[j] - uy[j + 1]};
                Rect area = Rect::MinMax(dx[i], dy[j], dx[i + 1], dy[j + 1]);
                Vector2 tile{i == 1 ? part.w / ppu : area.width, j == 1 ? part.h / ppu : area.height};
                if (i != 1 && j != 1) Quad(src.tex, part, p, area, color);
                else Tile(src, part, p, area, tile, color);
            }
    }

    void Filled(const Image& image, const Source& src, const UiPlacement& p, const Rect& r, Color color) {
        float amount = image.fillAmount();
        if (amount <= 0.0f) return;
        SDL_FRect s = src.rect;
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            float w = r.width * amount;
            bool fromRight = image.fillOrigin == 1;
            Rect part{fromRight ? r.xMax() - w : r.x, r.y, w, r.height};
            SDL_FRect sp{fromRight ? s.x + s.w * (1 - amount) : s.x, s.y, s.w * amount, s.h};
            return Quad(src.tex, sp, p, part, color);
        }
        if (image.fillMethod == Image::FillMethod::Vertical) {
            float hgt = r.height * amount;
            bool fromTop = image.fillOrigin == 1;
            Rect part{r.x, fromTop ? r.yMax() - hgt : r.y, r.width, hgt};
            SDL_FRect sp{s.x, fromTop ? s.y : s.y + s.h * (1 - amount), s.w, s.h * amount};
            return Quad(src.tex, sp, p, part, color);
        }
        Radial(image, src, p, r, color);
    }

    // A fan from the fill's centre over the swept part of the unit square, exact at its corners.
    void Radial(const Image& image, const Source& src, const UiPlacement& p, const Rect& r, Color color) {
        const float pi = 3.14159265f;
        Vector2 centre;
        float start, range;
        int o = image.fillOrigin & 3;
        switch (image.fillMethod) {
            case Image::FillMethod::Radial90: {
                const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                centre = corners[o];
                start = (o * -90.0f + 90.0f) * pi / 180.0f;
                range = pi / 2;
                if (!image.fillClockwise) start -= range;
                break;
            }
            case Image::FillMethod::Radial180: {
                const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
                centre = edges[o];
                const float starts[4] = {pi, pi / 2, 0, -pi / 2};
                start = starts[o];
                range = pi;
                if (!image.fillClockwise) start -= range;
                break;
            }
            default: {
                centre = {0.5f, 0.5f};
                const float starts[4] = {-pi / 2, 0, pi / 2, pi};
                start = starts[o];
                range = 2 * pi;
                break;
            }
        }
        float dir = image.fillClockwise ? -1.0f : 1.0f;
        if (image.fillMethod != Image::FillMethod::Radial360 && !image.fillClockwise) dir = 1.0f;
        float sweep = range * image.fillAmount();
        std::vector<float> steps{0.0f, sweep};
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (const auto& c : corners) {
            if (c.x == centre.x && c.y == centre.y) continue;
            float a = std::atan2(c.y - centre.y, c.x - centre.x);
            float rel = std::fmod(dir * (a - start) + 4 * pi, 2 * pi);
            if (rel > 0 && rel < sweep) steps.push_back(rel);
        }
        std::sort(steps.begin(), steps.end());
        auto boundary = [&](float rel) {
            float a = start + dir * rel;
            float cx = std::cos(a), cy = std::sin(a);
            float t = 1e9f;
            if (cx > 1e-6f) t = std::min(t, (1 - centre.x) / cx);
            if (cx < -1e-6f) t = std::min(t, -centre.x / cx);
            if (cy > 1e-6f) t = std::min(t, (1 - centre.y) / cy);
            if (cy < -1e-6f) t = std::min(t, -centre.y / cy);
            return Vector2{std::clamp(centre.x + cx * t, 0.0f, 1.0f), std::clamp(centre.y + cy * t, 0.0f, 1.0f)};
        };
        int tw = 1, th = 1;
        if (src.tex) SDL_QueryTexture(src.tex, nullptr, nullptr, &tw, &th);
        SDL_Color col{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
        auto vertex = [&](Vector2 n) {
            Vector3 w = p.ToWorld({r.x + n.x * r.width, r.y + n.y * r.height});
            float u = src.tex ? (src.rect.x + n.x * src.rect.w) / static_cast<float>(tw) : 0.0f;
            float v = src.tex ? (src.rect.y + (1 - n.y) * src.rect.h) / static_cast<float>(th) : 0.0f;
            return SDL_Vertex{{w.x, h_ - w.y}, col, {u, v}};
        };
        std::vector<SDL_Vertex> verts{vertex(centre)};
        for (float s : steps) verts.push_back(vertex(boundary(s)));
        std::vector<int> idx;
        for (std::size_t i = 1; i + 1 < verts.size(); ++i) idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        if (!idx.empty())
            Geometry(src.tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
    }

    // The skeleton as posed: each slot's attachment, in slot order, its picture placed by its bone's
    // world transform and tinted by the skeleton's colour, the slot's and `color` (the graphic's),
    // under the graphic's look. A skeleton without bones, and a picture no icon set holds, draw nothing.
    void DrawSkeleton(const SkeletalAnimation* skeleton, const UiPlacement& p, Color color) {
        const SkeletonDataPtr data = skeleton ? skeleton->skeletonData() : nullptr;
        if (!data || !data->drawable()) return;
        const SkeletonPose& pose = skeleton->pose();
        color = Multiply(color, skeleton->color);
        const std::size_t slots = std::min(data->slots.size(), pose.slots().size());
        for (std::size_t i = 0; i < slots; ++i) {
            const SkeletonPose::Slot& slot = pose.slots()[i];
            const AttachmentData* attachment = slot.attachment.empty() ? nullptr : data->FindAttachment(slot.attachment);
            const auto bone = static_cast<std::size_t>(data->slots[i].bone);
            if (!attachment || bone >= pose.bones().size()) continue;
            const SpritePtr sprite = SpriteRegistry::Instance().FindByPath(attachment->picture);
            if (!sprite || !sprite->texture) continue;
            Color c = Multiply(color, slot.color);
            if (c.a <= 0.0f) continue;
            const Source src = SourceOf(sprite, c);
            if (!src.tex) continue;
            const Affine2 m = pose.bones()[bone].world * Affine2::Of(attachment->x, attachment->y, attachment->rotation, 1, 1);
            const float hw = attachment->width * 0.5f, hh = attachment->height * 0.5f;
            // Lower left, upper left, upper right, lower right of the picture.
            const Vector3 corners[4] = {p.ToWorld(m.Apply({-hw, -hh})), p.ToWorld(m.Apply({-hw, hh})),
                                        p.ToWorld(m.Apply({hw, hh})), p.ToWorld(m.Apply({hw, -hh}))};
            Picture(src, corners, c);
        }
    }

    // A trail or a line as one untextured strip, two triangles between each point and the next.
    void DrawStrip(const std::vector<StripVertex>& strip, const Item& item) {
        std::vector<SDL_Vertex> verts;
        verts.reserve(strip.size());
        for (const auto& v : strip) {
            const Color c{v.color.r, v.color.g, v.color.b, v.color.a * item.groupAlpha};
            verts.push_back({{v.position.x, h_ - v.position.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}, {0, 0}});
        }
        std::vector<int> idx;
        for (int i = 0; i + 3 < static_cast<int>(verts.size()); i += 2) idx.insert(idx.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
        if (!idx.empty())
            Geometry(nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
    }

    void DrawLine(const LineRenderer& line, const Item& item) {
        const std::vector<StripVertex> strip = line.Strip(item.placement);
        SDL_Texture* tex = target_.TextureOf(line.ScrolledTexture());
        if (!tex) return DrawStrip(strip, item);
        DrawScrolledStrip(strip, item, tex, line.ScrollAt(Time::time()));
    }

    // The strip with its texture repeated along the way, one tile as long as the strip is wide,
    // moved `offset` tiles toward the end. Each tile is its own quads with coordinates inside the
    // texture, so the picture never depends on how the renderer wraps coordinates past its edge.
    void DrawScrolledStrip(const std::vector<StripVertex>& strip, const Item& item, SDL_Texture* tex, float offset) {
        const std::size_t points = strip.size() / 2;
        if (points < 2) return;
        auto screen = [&](std::size_t i) { return Vector2{strip[i].position.x, h_ - strip[i].position.y}; };
        auto lerp = [](Vector2 a, Vector2 b, float t) { return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
        const Vector2 a = screen(0), b = screen(1);
        const float tile = std::hypot(a.x - b.x, a.y - b.y);
        if (tile <= 0.0f) return;
        std::vector<SDL_Vertex> verts;
        std::vector<int> idx;
        auto vertex = [&](Vector2 p, std::size_t from, float u, float v) {
            const Color& c = strip[from].color;
            verts.push_back({{p.x, p.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * item.groupAlpha)}, {u, v}});
        };
        float along = 0.0f;
        for (std::size_t i = 0; i + 1 < points; ++i) {
            const Vector2 l0 = screen(2 * i), r0 = screen(2 * i + 1), l1 = screen(2 * i + 2), r1 = screen(2 * i + 3);
            const Vector2 c0 = lerp(l0, r0, 0.5f), c1 = lerp(l1, r1, 0.5f);
            const float length = std::hypot(c1.x - c0.x, c1.y - c0.y);
            const float u0 = along / tile - offset, u1 = (along + length) / tile - offset;
            along += length;
            if (length <= 0.0f) continue;
            for (float n = std::floor(u0); n < u1; n += 1.0f) {
                const float ta = std::max(0.0f, (n - u0) / (u1 - u0)), tb = std::min(1.0f, (n + 1.0f - u0) / (u1 - u0));
                if (tb <= ta) continue;
                const float ua = std::clamp(u0 + (u1 - u0) * ta - n, 0.0f, 1.0f), ub = std::clamp(u0 + (u1 - u0) * tb - n, 0.0f, 1.0f);
                const int first = static_cast<int>(verts.size());
                // Corner after corner round the quad, split across one diagonal: SDL's software
                // renderer takes such a pair lined up with the axes for one plain copy.
                vertex(lerp(l0, l1, ta), 2 * i, ua, 0.0f);
                vertex(lerp(r0, r1, ta), 2 * i + 1, ua, 1.0f);
                vertex(lerp(r0, r1, tb), 2 * i + 3, ub, 1.0f);
                vertex(lerp(l0, l1, tb), 2 * i + 2, ub, 0.0f);
                idx.insert(idx.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
            }
        }
        if (!idx.empty()) Geometry(tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
    }

    // Each tile over its cell's box, back to front, tinted by its own colour and the map's.
    void DrawTilemap(const Tilemap& map, const Item& item) {
        look_ = {};
        swirl_.reset();
        for (const Tilemap::Drawn& d : map.DrawOrder()) {
            Color color = Multiply(d.tile->color, map.color);
            color.a *= item.groupAlpha;
            if (color.a <= 0.0f) continue;
            const Source src = SourceOf(d.tile->sprite, color);
            Quad(src.tex, src.rect, item.placement, d.rect, color);
        }
    }

    // A picture onto four world corners (lower left, upper left, upper right, lower right). A
    // rectangle, however turned or mirrored, is a rotated copy (SDL's software renderer drops the
    // turn of a textured quad whose corners line up with the axes); a skewed one is geometry.
    void Picture(const Source& src, const Vector3 (&c)[4], Color color) {
        const float ux = c[3].x - c[0].x, uy = c[3].y - c[0].y;  // along the width
        const float vx = c[1].x - c[0].x, vy = c[1].y - c[0].y;  // along the height
        const float w = std::hypot(ux, uy), hgt = std::hypot(vx, vy);
        if (w <= 0.0f || hgt <= 0.0f) return;
        SDL_Rect s{static_cast<int>(src.rect.x), static_cast<int>(src.rect.y), static_cast<int>(src.rect.w),
                   static_cast<int>(src.rect.h)};
        if (std::fabs(ux * vx + uy * vy) <= 1e-3f * w * hgt) {
            const float cx = (c[0].x + c[2].x) * 0.5f, cy = (c[0].y + c[2].y) * 0.5f;
            const SDL_FRect dst{cx - w * 0.5f, h_ - cy - hgt * 0.5f, w, hgt};
            const float degrees = std::atan2(uy, ux) * 180.0f / 3.14159265f;
            // Mirrored: the height runs clockwise from the width.
            const bool mirrored = ux * vy - uy * vx < 0.0f;
            // The world turns counter-clockwise with y up; SDL turns clockwise with y down.
            CopyEx(src.tex, s, dst, color, -degrees, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            return;
        }
        int tw = 1, th = 1;
        SDL_QueryTexture(src.tex, nullptr, nullptr, &tw, &th);
        const Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        const SDL_Color col{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = {{c[i].x, h_ - c[i].y}, col,
                    {(src.rect.x + uv[i].x * src.rect.w) / static_cast<float>(tw), (src.rect.y + uv[i].y * src.rect.h) / static_cast<float>(th)}};
        const int idx[6] = {0, 1, 2, 2, 3, 0};
        Geometry(src.tex, v, 4, idx, 6);
    }

    void DrawText(const Text& text, const Item& item, Color color) {
        // Texts draw once the app has opened the fonts; opening them here would change every
        // later measurement of the run behind the layout's back.
        if (!FontLibrary::IsOpen()) return;
        const UiPlacement& p = item.placement;
        const Rect& r = p.rect;
        float wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : 0.0f;
        TextBlock fitted;
        if (text.resizeTextForBestFit) fitted = BestFit(text, r, wrap);
        const TextBlock& block = text.resizeTextForBestFit ? fitted : TextLayout::Layout(text, wrap);
        // Lines that do not fit the rectangle's height are left out when it truncates.
        std::size_t shown = block.lines.size();
        float height = block.height;
        if (text.verticalOverflow == VerticalWrapMode::Truncate) {
            float used = 0;
            shown = 0;
            while (shown < block.lines.size() && used + block.lines[shown].height <= r.height + 0.5f) used += block.lines[shown++].height;
            height = used;
        }
        int anchor = static_cast<int>(text.alignment);
        int row = anchor / 3, column = anchor % 3;
        float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + height * 0.5f : r.y + height;
        std::vector<const Shadow*> effects;
        const TextGradient* gradient = nullptr;
        for (int i = 1; i < item.object->componentCount(); ++i) {
            const Component* part = item.object->GetComponentAt(i);
            if (auto* s = dynamic_cast<const Shadow*>(part); s && s->enabled()) effects.push_back(s);
            if (auto* g = dynamic_cast<const TextGradient*>(part); g && g->enabled()) gradient = g;
        }
        // A text shown smaller than it is set is set again at the size it is shown: its own
        // pixels shrunk would lose the strokes thinner than a step between them.
        const float shrink = !p.rotated && !gradient && p.scale.x > 0.0f && p.scale.x < 0.99f && std::fabs(p.scale.y - p.scale.x) < 0.01f ? p.scale.x : 1.0f;
        DrawnText* drawn = Survey(text, item, block, shown);
        if (drawn) SurveyInks(*drawn, block, shown, color, effects, gradient);
        float y = top;
        for (std::size_t l = 0; l < shown; ++l) {
            const TextLine& line = block.lines[l];
            float x = column == 0 ? r.x : column == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width;
            if (drawn) {
                SurveyLine(*drawn, item, line, Rect{x, y - line.height, line.width, line.height});
                DrawnText::Line& surveyed = drawn->lines.back();
                if (!surveyed.text.empty()) surveyed.behind = Grid(surveyed.visible);
            }
            for (const TextRun& run : line.runs) {
                if (run.sprite >= 0) {
                    DrawTextSprite(run, line, {x + run.x, y}, p, color.a);
                    continue;
                }
                if (shrink < 1.0f && DrawShrunk(run, line, {x + run.x, y}, p, shrink, run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * color.a} : color, color.a, effects)) continue;
                TextTexture tt = target_.TextOf(run.font, run.text);
                if (!tt.texture) continue;
                float baselineShift = line.ascent - static_cast<float>(TTF_FontAscent(run.font));
                Rect local{x + run.x, y - baselineShift - static_cast<float>(tt.height), static_cast<float>(tt.width),
                           static_cast<float>(tt.height)};
                Color c = color;
                if (run.hasColor) c = {run.color.r, run.color.g, run.color.b, run.color.a * color.a};
                Effects(tt, p, local, color.a, effects);
                if (gradient) Banded(tt, p, local, c, *gradient);
                else Quad(tt.texture, Full(tt), p, local, c);
            }
            y -= line.height;
        }
    }

    // A sprite tag's picture, square, centred on its line's letters (the line's top left at `at`), in
    // its own colours and the text's alpha.
    void DrawTextSprite(const TextRun& run, const TextLine& line, Vector2 at, const UiPlacement& p, float alpha) {
        Color color{1, 1, 1, alpha};
        const Source src = SourceOf(TextSprites::Find(run.sprite), color);
        if (!src.tex) return;
        const float side = run.width, top = at.y - std::max(0.0f, (line.height - side) * 0.5f);
        Quad(src.tex, src.rect, p, Rect{at.x, top - side, side, side}, color);
    }

    // A run set at `shrink` of its size where it is shown, its line's top left at `at` in the
    // text's own space; false where its face has no other size.
    bool DrawShrunk(const TextRun& run, const TextLine& line, Vector2 at, const UiPlacement& p, float shrink, Color c, float alpha,
                    const std::vector<const Shadow*>& effects) {
        const int size = static_cast<int>(std::lround(static_cast<float>(run.size) * shrink));
        if (size < 1) return true;
        TTF_Font* font = FontLibrary::Resized(run.font, size);
        if (!font) return false;
        const TextTexture tt = target_.TextOf(font, run.text);
        if (!tt.texture) return true;
        // Placed by its baseline, on whole pixels, as the run set at its size would be.
        const Vector3 baseline = p.ToWorld({at.x, at.y - line.ascent});
        const float w = static_cast<float>(tt.width), h = static_cast<float>(tt.height);
        const Rect world{std::round(baseline.x), std::round(baseline.y + static_cast<float>(TTF_FontAscent(font))) - h, w, h};
        const UiPlacement flat;
        Effects(tt, flat, world, alpha, effects, shrink);
        Quad(tt.texture, Full(tt), flat, world, c);
        return true;
    }

    // A run's shadows and outlines under it at `local`, their distances at `shrink` of their own
    // on whole pixels.
    void Effects(const TextTexture& tt, const UiPlacement& p, const Rect& local, float alpha, const std::vector<const Shadow*>& effects,
                 float shrink = 1.0f) {
        for (const Shadow* s : effects) {
            Color e = s->effectColor;
            if (s->useGraphicAlpha) e.a *= alpha;
            Vector2 d = s->effectDistance;
            if (shrink != 1.0f) {
                // An outline shown shrunk still stands a pixel clear of its run.
                const auto shown = [shrink](float v) { return v == 0.0f ? 0.0f : std::copysign(std::max(1.0f, std::round(std::fabs(v) * shrink)), v); };
                d = {shown(d.x), shown(d.y)};
            }
            if (dynamic_cast<const Outline*>(s)) {
                const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
                for (const auto& o : offsets) Quad(tt.texture, Full(tt), p, Offset(local, o), e);
            } else {
                Quad(tt.texture, Full(tt), p, Offset(local, d), e);
            }
        }
    }

    // The text's entry in the survey being recorded, if any: its box and the lines it was set in.
    static DrawnText* Survey(const Text& text, const Item& item, const TextBlock& block, std::size_t shown) {
        DrawnSurvey* survey = DrawnSurvey::recording();
        if (!survey) return nullptr;
        DrawnText d;
        d.object = item.object;
        d.order = survey->Next();
        d.text = text.text();
        d.richText = text.supportRichText;
        d.fontSize = text.fontSize();
        if (text.resizeTextForBestFit)
            for (const TextLine& line : block.lines)
                if (!line.runs.empty()) {
                    d.fontSize = line.runs.front().size;
                    break;
                }
        d.box = item.placement.WorldBounds();
        d.boxWidth = item.placement.rect.width;
        d.boxHeight = item.placement.rect.height;
        d.linesSet = static_cast<int>(block.lines.size());
        if (shown < block.lines.size()) d.droppedHeight = block.lines[shown].height;
        d.rawTags = block.rawTags;
        survey->texts.push_back(std::move(d));
        return &survey->texts.back();
    }

    // The colours the glyphs and their edge are drawn in, as DrawText tints them.
    static void SurveyInks(DrawnText& drawn, const TextBlock& block, std::size_t shown, Color color,
                           const std::vector<const Shadow*>& effects, const TextGradient* gradient) {
        const auto add = [&drawn](Color c) {
            if (std::find(drawn.inks.begin(), drawn.inks.end(), c) == drawn.inks.end()) drawn.inks.push_back(c);
        };
        for (std::size_t l = 0; l < shown; ++l)
            for (const TextRun& run : block.lines[l].runs) {
                if (run.text.empty()) continue;
                const Color c = run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * color.a} : color;
                if (!gradient) add(c);
                else
                    for (int i = 0; i < kBands; ++i) add(Multiply(c, gradient->At((static_cast<float>(i) + 0.5f) / kBands)));
            }
        for (const Shadow* s : effects) {
            Color e = s->effectColor;
            if (s->useGraphicAlpha) e.a *= color.a;
            const bool outline = dynamic_cast<const Outline*>(s) != nullptr;
            // An outline rings the glyphs and is what they are read against; a shadow only lines one side.
            if (outline || drawn.edge == DrawnText::Edge::None) {
                drawn.edge = outline ? DrawnText::Edge::Outline : DrawnText::Edge::Shadow;
                drawn.edgeColor = e;
            }
        }
    }

    static void SurveyLine(DrawnText& drawn, const Item& item, const TextLine& line, const Rect& local) {
        UiPlacement at = item.placement;
        at.rect = local;
        DrawnText::Line l;
        l.rect = at.WorldBounds();
        l.visible = item.clip.on ? Intersect(item.clip, l.rect).rect : l.rect;
        for (const TextRun& run : line.runs) l.text += run.text;
        drawn.lines.push_back(std::move(l));
    }

    // The largest size from the text's best-fit range whose lines fit the rectangle (the
    // smallest when none does). Fitting only grows as the size shrinks, so the search halves.
    static TextBlock BestFit(const Text& text, const Rect& r, float wrap) {
        int low = std::max(1, text.resizeTextMinSize), high = std::max(low, text.resizeTextMaxSize);
        auto layout = [&](int size) {
            return TextLayout::Layout(text.text(), text.supportRichText, size, text.fontStyle, text.lineSpacing, wrap);
        };
        auto fits = [&](const TextBlock& b) { return b.height <= r.height + 0.5f && b.width <= r.width + 0.5f; };
        TextBlock best = layout(low);
        if (!fits(best)) return best;
        while (low < high) {
            int mid = low + (high - low + 1) / 2;
            TextBlock b = layout(mid);
            if (fits(b)) {
                low = mid;
                best = std::move(b);
            } else {
                high = mid - 1;
            }
        }
        return best;
    }

    // The glyphs in horizontal bands, each shaded with the gradient's colour at its height.
    static constexpr int kBands = 8;
    void Banded(const TextTexture& tt, const UiPlacement& p, const Rect& local, Color c, const TextGradient& gradient) {
        const float h = static_cast<float>(tt.height) / kBands;
        for (int i = 0; i < kBands; ++i) {
            const SDL_FRect src{0, h * static_cast<float>(i), static_cast<float>(tt.width), h};
            const Rect dst{local.x, local.y + local.height - h * static_cast<float>(i + 1), local.width, h};
            Quad(tt.texture, src, p, dst, Multiply(c, gradient.At((static_cast<float>(i) + 0.5f) / kBands)));
        }
    }

    static SDL_FRect Full(const TextTexture& t) { return {0, 0, static_cast<float>(t.width), static_cast<float>(t.height)}; }
    static Rect Offset(Rect r, Vector2 d) { return {r.x + d.x, r.y + d.y, r.width, r.height}; }

    RenderTarget& target_;
    SDL_Renderer* r_;
    float h_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    bool clipped_ = false;
    SDL_Rect clip_{};
    Covers* covers_;
    ShaderLook look_;  // the graphic being drawn's
    std::optional<Swirl> swirl_;  // the graphic being drawn's twist, when its shader is the swirl
};

std::vector<Item> Collect(CanvasFilter filter) {
    std::vector<Item> items;
    Collector collect{filter, items};
    for (SceneObject* root : SceneObject::GetRootObjects()) collect.Visit(*root, UiPlacement{}, 0, 0, false, 1.0f, {});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Sorting layer ids are their places in the drawing order.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.depth < b.depth;
    });
    return items;
}

// The items in order; the first is draw `first` of the frame whose covers are given.
void Paint(RenderTarget& target, const std::vector<Item>& items, Covers* covers = nullptr, std::size_t first = 0) {
    if (!covers) target.SetCovered(nullptr, 0);
    RenderTarget* before = RenderTarget::active();
    RenderTarget::SetActive(&target);
    if (DrawnSurvey* survey = DrawnSurvey::recording())
        survey->screen = {0, 0, static_cast<float>(target.width()), static_cast<float>(target.height())};
    Painter painter(target, covers);
    for (std::size_t i = 0; i < items.size(); ++i) painter.Draw(items[i], first + i);
    if (!DrawCalls::dry()) SDL_RenderSetClipRect(target.renderer(), nullptr);
    if (std::vector<DrawCall>* calls = DrawCalls::recording()) {
        DrawCall unclip;
        unclip.kind = DrawCall::Kind::Unclip;
        calls->push_back(std::move(unclip));
    }
    RenderTarget::SetActive(before);
}

void Draw(RenderTarget& target, CanvasFilter filter) { Paint(target, Collect(filter)); }

// A clear covers the whole target, whatever the camera's viewport and the clip.
bool Clears(const Camera& camera) {
    return camera.clearFlags == Camera::ClearFlags::SolidColor || camera.clearFlags == Camera::ClearFlags::Skybox;
}

// A screen's frame walked before any of it is drawn, so that each draw knows what later ones
// replace: the passes of its cameras (null for the overlay canvases), each with its clear and items.
struct Frame {
    struct Pass {
        const Camera* camera = nullptr;
        std::size_t first = 0;  // the place of the pass's clear, or of its first item, in the frame
        std::vector<Item> items;
    };
    RenderTarget* target = nullptr;
    std::vector<Pass> passes;
    std::size_t pass = 0;
    Covers covers;

    // The pass the frame draws next when it is the one asked for.
    Pass* Next(const RenderTarget& on, const Camera* camera) {
        if (&on != target || pass >= passes.size() || passes[pass].camera != camera) return nullptr;
        return &passes[pass++];
    }
};

Frame*& Planned() {
    static Frame* frame = nullptr;
    return frame;
}

}  // namespace

RenderTarget* SceneRenderer::screen() { return ScreenTarget(); }
void SceneRenderer::SetScreen(RenderTarget* target) { ScreenTarget() = target; }

void SceneRenderer::DrawCanvases(RenderTarget& target, bool all) {
    if (Frame* frame = Planned())
        if (Frame::Pass* pass = frame->Next(target, nullptr)) return Paint(target, pass->items, &frame->covers, pass->first);
    Draw(target, {all ? CanvasFilter::Mode::All : CanvasFilter::Mode::Overlay});
}

void SceneRenderer::RenderCamera(Camera& camera, RenderTarget& target) {
    if (Frame* frame = Planned())
        if (Frame::Pass* pass = frame->Next(target, &camera)) {
            std::size_t first = pass->first;
            if (Clears(camera)) {
                frame->covers.Before(target, first++);
                target.Clear(camera.backgroundColor);
            }
            return Paint(target, pass->items, &frame->covers, first);
        }
    target.SetCovered(nullptr, 0);
    if (Clears(camera)) target.Clear(camera.backgroundColor);
    Draw(target, {CanvasFilter::Mode::Camera, camera.cullingMask, &camera});
}

void SceneRenderer::RenderScreen(RenderTarget& target) {
    target.StartFrame();
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // A first camera that clears sets every pixel of the screen itself: a black clear under it
    // would be a second full-screen fill each frame, never seen.
    const auto first = std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
    // A frame drawn straight into pixels in memory is walked whole first. A listed frame is not:
    // its list is issued as it stands, to a window whose pixels may round otherwise.
    std::optional<Frame> frame;
    if (!DrawCalls::recording() && !DrawCalls::dry() && target.DrawsDirect()) {
        frame.emplace();
        frame->target = &target;
        // The copies are placed as the target places them unclipped; the frame's clear unclips it
        // before anything is drawn in any case.
        SDL_RenderSetClipRect(target.renderer(), nullptr);
        Painter planner(target);
        std::size_t draw = 1;  // after the frame's black clear, if it has one
        const auto plan = [&](const Camera* camera, bool clears, CanvasFilter filter) {
            Frame::Pass pass{camera, draw, Collect(filter)};
            if (clears) frame->covers.Add({0, 0, target.width(), target.height()}, draw++);
            for (const Item& item : pass.items) frame->covers.Add(planner.Replaced(item), draw++);
            frame->passes.push_back(std::move(pass));
        };
        for (Camera* camera : cameras)
            if (!camera->targetTexture) plan(camera, Clears(*camera), {CanvasFilter::Mode::Camera, camera->cullingMask, camera});
        plan(nullptr, false, {cameras.empty() ? CanvasFilter::Mode::All : CanvasFilter::Mode::Overlay});
        frame->covers.Before(target, 0);
    }
    Frame* outer = Planned();
    Planned() = frame ? &*frame : nullptr;
    if (first == cameras.end() || !Clears(**first)) target.Clear(Color::black());
    for (Camera* camera : cameras) {
        // A camera with a target texture draws there, not on the screen.
        if (camera->targetTexture) continue;
        camera->RenderInto(target);
    }
    DrawCanvases(target, cameras.empty());
    Planned() = outer;
    target.SetCovered(nullptr, 0);
    if (Gui::Any()) {
        Painter overlay(target);
        for (const GuiElement& e : Gui::Paint()) overlay.DrawGui(e);
        overlay.EndGui();
    }
}

}  // namespace engine
