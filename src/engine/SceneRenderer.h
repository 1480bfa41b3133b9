#pragma once
// Draws the UI canvases as their data stands: images (sprite, colour, the
// material's colour and alpha, simple, sliced, filled; a fill or grey shader on
// the material tints or greys them, see ShaderLook), raw images, texts in
// the font (wrapped, aligned, rich-text colours and sizes, shadow and
// outline), each clipped by the masks and rect masks above it and faded by
// the canvas groups above it, in draw order (sorting layer, sorting order,
// then hierarchy). Drawing only reads the scene.
//
// The screen's picture is every camera from the lowest depth up, each with
// the canvases it renders (not overlay ones, on layers in its culling mask)
// and its post-render handlers, then the overlay canvases on top, and last the
// immediate-mode pass (Gui) over everything. With no
// camera in the scene every canvas is drawn as an overlay. Texts are drawn while
// the fonts are open (FontLibrary::Open).

namespace engine {

class Camera;
class RenderTarget;

class SceneRenderer {
public:
    static void RenderScreen(RenderTarget& target);
    // What the camera sees, into the target, without clearing the overlay canvases over it.
    static void RenderCamera(Camera& camera, RenderTarget& target);
    // Only the overlay canvases (every canvas when `all`), over what the target holds.
    static void DrawCanvases(RenderTarget& target, bool all = false);

    // The window's target while one is open; screen renders and captures read it.
    static RenderTarget* screen();
    static void SetScreen(RenderTarget* target);
};

}  // namespace engine
