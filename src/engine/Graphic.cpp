/*
 * Keeps UI meshes up to date lazily and supplies the sizes, hit tests and materials that go with
 * them. A setter that changes the look marks its graphic dirty and queues it; RebuildPending later
 * drains the queue, and Rebuild has OnPopulateMesh fill the mesh again. Changes that can alter a
 * preferred size also mark the layout. Images and texts report preferred sizes from their sprite
 * or measured text, while renderers share materials until one is asked for its own.
 */
#include "engine/Graphic.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/TextLayout.h"

namespace engine {

namespace {
// Weak references, so a graphic destroyed while queued is skipped at the drain.
std::vector<WeakRef<Graphic>>& PendingGraphics() {
    static std::vector<WeakRef<Graphic>> pending;
    return pending;
}
}  // namespace

Graphic::Graphic() = default;
// The mesh, dirty flag and rebuild count are left out: a raised flag carried over would keep
// SetVerticesDirty from ever queuing the copy.
Graphic::Graphic(const Graphic& other)
    : Component(other), raycastTarget(other.raycastTarget), color_(other.color_), tint_(other.tint_),
      material_(other.material_) {}

void Graphic::set_color(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

Color Graphic::effectiveColor() const {
    Color c = color_;
    // Goes into the vertices when the mesh is built, so a later change of group alpha needs
    // another rebuild to show there. A colour alpha of 0.8 in a group at 0.5 gives 0.4.
    c.a *= CanvasGroup::GroupAlpha(gameObject());
    return c;
}

MaterialPtr Graphic::defaultMaterial() {
    static MaterialPtr material = std::make_shared<Material>(
        std::make_shared<Shader>("UI/Default", std::vector<std::string>{"_Color", "_MainTex"}), "Default UI Material");
    return material;
}

// Graphics without a material share the one default instance, so editing it affects them all;
// setting null returns a graphic to it.
MaterialPtr Graphic::material() const { return material_ ? material_ : defaultMaterial(); }

void Graphic::set_material(MaterialPtr material) {
    material_ = std::move(material);
    SetMaterialDirty();
}

// Adds a rect transform when the object has none, so even this const call can change the object.
// The layout, mesh and raycast methods cast instead and do nothing without one.
RectTransform& Graphic::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
    // However many setters run before the drain, the raised flag keeps the graphic from being
    // queued twice.
    if (dirty_) return;
    dirty_ = true;
    PendingGraphics().emplace_back(this);
}

void Graphic::SetMaterialDirty() { SetVerticesDirty(); }

// A graphic without a rect transform has no layout to dirty; adding one from
// inside an enable hook would replace the transform mid-activation.
void Graphic::SetLayoutDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Graphic::Rebuild() {
    // Lowered before the mesh is filled, so a change made during OnPopulateMesh queues the graphic
    // again instead of being lost.
    dirty_ = false;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    ++rebuildCount_;
}

void Graphic::RebuildPending() {
    // The queue is emptied first because a rebuild may queue graphics, which would upset a loop
    // over the live vector; those wait for the next call.
    auto pending = std::move(PendingGraphics());
    PendingGraphics().clear();
    for (auto& ref : pending) {
        Graphic* g = ref.get();
        if (g && g->dirty_) g->Rebuild();
    }
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    Rect r = rt->rect();
    Color c = effectiveColor();
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {0, 0});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {0, 1});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {1, 1});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return false;
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    if (!rt || !Canvas::ContainsScreenPoint(*rt, screenPoint)) return false;
    // One enabled filter on the same object is enough to refuse the hit; disabled filters have no
    // say.
    for (int i = 0; i < gameObject().componentCount(); ++i) {
        auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(gameObject().GetComponentAt(i));
        if (!filter) continue;
        auto* component = gameObject().GetComponentAt(i);
        if (component->enabled() && !filter->IsRaycastLocationValid(screenPoint)) return false;
    }
    return true;
}

// ---- Image ----

void Image::set_sprite(SpritePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::set_fillAmount(float amount) {
    // Clamped before the comparison, so 1.5 on a full image is no change. The fill has no part in
    // the preferred size, so the layout is left alone.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

float Image::preferredWidth() const {
    const auto& s = overrideSprite();
    return s ? s->rect.width : 0.0f;
}

float Image::preferredHeight() const {
    const auto& s = overrideSprite();
    return s ? s->rect.height : 0.0f;
}

void Image::SetNativeSize() {
    const auto& s = overrideSprite();
    if (!s) return;
    Canvas* c = canvas();
    // A sprite 200 pixels wide at 200 pixels per unit, on a reference of 100, gives 2 and so a
    // width of 100. A ratio of zero or less falls back to 1 to keep the divisions below valid.
    float ppu = s->pixelsPerUnit / (c ? c->referencePixelsPerUnit : 100.0f);
    if (ppu <= 0.0f) ppu = 1.0f;
    auto& rt = rectTransform();
    // With both anchors at one point the size delta is the size itself, not an addition to a
    // stretched span.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta({s->rect.width / ppu, s->rect.height / ppu});
    SetAllDirty();
}

void RawImage::SetNativeSize() {
    if (!texture_) return;
    auto& rt = rectTransform();
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta({texture_->width() * uvRect.width, texture_->height() * uvRect.height});
}

// ---- Text ----

void Text::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetAllDirty();
}

void Text::set_fontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    SetAllDirty();
}

// Drops known tags, opening or closing, with any value after '=': "<size=20>Hi</size>" becomes
// "Hi". Only a plain "<br>" turns into a newline. Unknown tags and a '<' without a closing '>'
// stay as text.
std::string Text::StripRichText(const std::string& text) {
    static const char* const kTags[] = {"b", "i", "size", "color", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::size_t start = i + 1 + (i + 1 < text.size() && text[i + 1] == '/' ? 1 : 0);
                std::string name = text.substr(start, close - start);
                name = name.substr(0, name.find('='));
                if (name == "br" && start == i + 1 && close == i + 3) {
                    out += '\n';
                    i = close + 1;
                    continue;
                }
                if (std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

std::string Text::displayedText() const { return supportRichText ? StripRichText(text_) : text_; }

float Text::MeasureLine(const std::string& line, int fontSize) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size();) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        // The lead byte gives the length of the UTF-8 sequence. At size 20, one ASCII letter and
        // one three-byte character measure 10 + 20 = 30.
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Three-byte and longer sequences are the wide scripts and full-width forms.
        width += static_cast<float>(fontSize) * (len >= 3 ? 1.0f : 0.5f);
        i += static_cast<std::size_t>(len);
    }
    return width;
}

float Text::preferredWidth() const {
    // A wrap width of 0 asks for unwrapped lines. Without the layout engine, the widest
    // newline-separated line is estimated instead.
    if (TextLayout::Available()) return TextLayout::Layout(*this, 0.0f).width;
    std::string shown = displayedText();
    float widest = 0.0f;
    std::size_t start = 0;
    while (true) {
        std::size_t end = shown.find('\n', start);
        widest = std::max(widest, MeasureLine(shown.substr(start, end - start), fontSize_));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return widest;
}

float Text::preferredHeight() const {
    if (TextLayout::Available()) {
        auto* rt = dynamic_cast<const RectTransform*>(&transform());
        float wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : 0.0f;
        return TextLayout::Layout(*this, wrap).height;
    }
    std::string shown = displayedText();
    // Empty text still counts as one line, and wrapping is not estimated here: "a\nb" at size 20
    // and spacing 1 gives 40.
    int lines = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
    return static_cast<float>(lines) * static_cast<float>(fontSize_) * lineSpacing;
}

// ---- Renderer ----

Renderer::Renderer(const Renderer& other)
    : Component(other), sortingOrder(other.sortingOrder), sortingLayerName_(other.sortingLayerName_),
      materials_(other.materials_) {
    // A copied object shares the materials until it asks for its own.
    ownsFirst_ = false;
}

int Renderer::sortingLayerID() const { return SortingLayer::NameToID(sortingLayerName_); }

void Renderer::set_sortingLayerID(int id) {
    sortingLayerName_ = SortingLayer::IDToName(id);
}

void Renderer::set_sharedMaterial(MaterialPtr material) {
    if (materials_.empty()) materials_.push_back(std::move(material));
    else materials_[0] = std::move(material);
    // The slot holds a shared material again, so the next material() call must clone it before
    // handing it out.
    ownsFirst_ = false;
}

// The first call replaces the first slot with a private clone, so edits stay with this renderer;
// later calls return that same clone. Null when there is no first material.
MaterialPtr Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    if (!ownsFirst_) {
        materials_[0] = std::make_shared<Material>(*materials_[0]);
        materials_[0]->set_name(materials_[0]->name() + " (Instance)");
        ownsFirst_ = true;
    }
    return materials_[0];
}

}  // namespace engine
