#pragma once
// Graphics of the UI canvas as data: what they would draw (colour, material,
// sprite, text, the mesh they would build) without drawing it. A graphic is
// what the pointer hits: raycastTarget graphics under a canvas with a
// GraphicRaycaster receive presses for their object.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/UiGeometry.h"

namespace engine {

class RectTransform;
class Canvas;

struct UIVertex {
    Vector3 position;
    Color color;
    Vector2 uv0;
};

// The mesh a graphic builds when the canvas rebuilds it.
class VertexHelper {
public:
    void Clear() { vertices_.clear(); indices_.clear(); }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(Vector3 position, Color color, Vector2 uv = {}) { vertices_.push_back({position, color, uv}); }
    void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

// Sizes a layout group asks of its children.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return 0.0f; }
    virtual float preferredWidth() const { return 0.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

// Asked by the raycaster before a graphic counts as hit; false lets the point through.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

class Graphic : public Component {
public:
    bool raycastTarget = true;

    Color color() const { return color_; }
    void set_color(Color c);
    // The colour with the alpha of the canvas groups above multiplied in.
    Color effectiveColor() const;
    // The material set on the graphic, else the default UI material.
    MaterialPtr material() const;
    void set_material(MaterialPtr material);
    bool hasCustomMaterial() const { return material_ != nullptr; }
    static MaterialPtr defaultMaterial();

    RectTransform& rectTransform() const;
    Canvas* canvas() const;
    // Drawn above every graphic with a lower depth on the same canvas.
    int depth() const { return depth_; }

    // The tint a selectable's colour transition puts over the graphic (its state colour).
    Color tint() const { return tint_; }
    void set_tint(Color c) { tint_ = c; }

    // Dirty marks are rebuilt in the canvas's late step, or at ForceUpdateCanvases.
    void SetAllDirty();
    void SetVerticesDirty();
    void SetMaterialDirty();
    void SetLayoutDirty();
    int rebuildCount() const { return rebuildCount_; }
    const VertexHelper& mesh() const { return mesh_; }
    // Builds the mesh now.
    void Rebuild();
    static void RebuildPending();

    // True when the screen point falls on this graphic and every filter on its object agrees.
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    Graphic();
    Graphic(const Graphic& other);
    void OnEnable() override { SetAllDirty(); }
    // The base fills the rectangle with one quad of the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    friend class GraphicRaycaster;
    friend class EventSystem;
    Color color_ = Color::white();
    Color tint_ = Color::white();
    MaterialPtr material_;
    VertexHelper mesh_;
    int rebuildCount_ = 0;
    bool dirty_ = false;
    int depth_ = 0;
};

// A graphic that masks clip.
class MaskableGraphic : public Graphic {
public:
    bool maskable = true;

protected:
    MaskableGraphic() = default;
    MaskableGraphic(const MaskableGraphic&) = default;
};

class Image : public Copyable<Image, MaskableGraphic>, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const SpritePtr& sprite() const { return sprite_; }
    void set_sprite(SpritePtr sprite);
    const SpritePtr& overrideSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
    void set_overrideSprite(SpritePtr sprite) { overrideSprite_ = std::move(sprite); SetAllDirty(); }
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float amount);
    // The rectangle takes the sprite's size in pixels (divided by the canvas's units).
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    SpritePtr sprite_;
    SpritePtr overrideSprite_;
    float fillAmount_ = 1.0f;
};

// A graphic showing a texture, such as one whose pixels are written at run time.
class RawImage : public Copyable<RawImage, MaskableGraphic> {
public:
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); SetMaterialDirty(); }
    Rect uvRect{0, 0, 1, 1};
    void SetNativeSize();

private:
    std::shared_ptr<Texture2D> texture_;
};

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A label. While a font is open (TextLayout) texts are measured by the font's
// own metrics, wrapped at the rectangle's width. Without one they are
// estimated: a character is half the font size wide, a wide (CJK, full-width)
// one the whole size, and rich-text tags take no room.
class Text : public Copyable<Text, MaskableGraphic>, public ILayoutElement {
public:
    std::string font = "Arial";
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    int fontSize() const { return fontSize_; }
    void set_fontSize(int size);

    // The text as shown: rich-text tags removed when rich text is on.
    std::string displayedText() const;
    float preferredWidth() const override;
    float preferredHeight() const override;

    static std::string StripRichText(const std::string& text);
    // Width of one line of plain text at a font size.
    static float MeasureLine(const std::string& line, int fontSize);

private:
    std::string text_;
    int fontSize_ = 14;
};

// Draws its graphic's text again under it, offset by the distance in the effect colour.
class Shadow : public Copyable<Shadow> {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;
};

// The shadow at the four diagonal offsets (plus and minus the distance on each axis): an outline.
class Outline : public Copyable<Outline, Shadow> {};

// A non-UI renderer's draw order and material.
class Renderer : public Component {
public:
    std::string sortingLayerName() const { return sortingLayerName_; }
    void set_sortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingLayerID() const;
    void set_sortingLayerID(int id);
    int sortingOrder = 0;

    // The first shared material; "material" makes it this renderer's own copy on first use, as assets do.
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void set_sharedMaterial(MaterialPtr material);
    MaterialPtr material();
    void set_material(MaterialPtr material) { set_sharedMaterial(std::move(material)); }
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void set_sharedMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); ownsFirst_ = false; }

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

private:
    std::string sortingLayerName_ = "Default";
    std::vector<MaterialPtr> materials_;
    bool ownsFirst_ = false;
};

class MeshRenderer : public Copyable<MeshRenderer, Renderer> {};

class SpriteRenderer : public Copyable<SpriteRenderer, Renderer> {
public:
    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
