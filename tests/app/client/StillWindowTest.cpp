// A window left alone shows the same picture: the window's present finds nothing to draw, so an
// untouched view costs its walk and not a core.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "AtHome.h"
#include "engine/DrawCalls.h"
#include "engine/SceneRenderer.h"
#include "ui/UITwoManager.h"

namespace {

using window_person::AtHome;
using window_person::Person;

// The first call where two frames' lists part, in words, for the failure message.
std::string FirstDifference(const std::vector<engine::DrawCall>& a, const std::vector<engine::DrawCall>& b) {
    // The size check comes first because the loop below indexes `b` by the positions of `a`.
    if (a.size() != b.size()) return "the lists hold " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " calls";
    for (std::size_t i = 0; i < a.size(); ++i) {
        // `Same` compares whole lists, so each pair of calls is wrapped in lists of one to find
        // the place where they part.
        std::vector<engine::DrawCall> one{a[i]}, other{b[i]};
        if (engine::DrawCalls::Same(one, other)) continue;
        char text[256];
        // The kind is printed from `a` alone, and calls that differ in something other than place,
        // size or texture print matching values here.
        std::snprintf(text, sizeof text, "call %zu kind %d: at %.4f,%.4f size %.4f,%.4f texture %p, then at %.4f,%.4f size %.4f,%.4f texture %p", i,
                      static_cast<int>(a[i].kind), a[i].destination.x, a[i].destination.y, a[i].destination.w, a[i].destination.h,
                      static_cast<void*>(a[i].texture), b[i].destination.x, b[i].destination.y, b[i].destination.w,
                      b[i].destination.h, static_cast<void*>(b[i].texture));
        return text;
    }
    return "the same calls";
}

TEST_F(AssembledClient, AtTheWindowTheAllianceWindowLeftAloneIsDrawnOnce) {
    AtHome(*loop, *clock, [](Person& person) {
        UITwoManager::ShowWindow(1802);
        person.Frames(240);
        ASSERT_TRUE(UITwoManager::IsActive(1802));
        engine::GameWindow& window = person.window();
        person.Frames(1);
        // Presents what the opening frames left, so that the counts read below start from a
        // picture already shown.
        window.Present();
        std::vector<engine::DrawCall> before, after;
        engine::DrawCalls::Record(&before, true);
        engine::SceneRenderer::RenderScreen(window);
        // Ends the recording, so the presents in the loop add nothing to `before`.
        engine::DrawCalls::Record(nullptr);
        const auto made = window.texturesMade();
        const auto shown = window.framesShown();
        // One present after each frame: a single redraw in the sixty is enough to move
        // `framesShown` off `shown`.
        for (int i = 0; i < 60; ++i) {
            person.Frames(1);
            window.Present();
        }
        engine::DrawCalls::Record(&after, true);
        engine::SceneRenderer::RenderScreen(window);
        engine::DrawCalls::Record(nullptr);
        // Only the frame count decides the test; a change that came and went within the loop fails
        // it with "the same calls".
        EXPECT_EQ(window.framesShown(), shown) << "textures made meanwhile: " << window.texturesMade() - made << "; "
                                               << FirstDifference(before, after);
    });
}

}  // namespace
