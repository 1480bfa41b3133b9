// Image files, captures and the camera look-up of the shared helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Camera.h"
#include "engine/ImageConversion.h"
#include "engine/SceneObject.h"
#include "foundation/FoundationFixture.h"
#include "foundation/GameUtility.h"
#include "foundation/GlobalConstants.h"
#include "foundation/LogCapture.h"
#include "foundation/OrbexUtil.h"

namespace {


// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class ImagesAndCamerasTest : public FoundationTest {};

TEST_F(ImagesAndCamerasTest, LoadTextureByIOTakesTheImagesSizeAndLogsWhatFails) {
    const auto dir = std::filesystem::path(GAME_TEST_PERSISTENT_DIR) / "images";
    std::filesystem::create_directories(dir);
    engine::Texture2D source(3, 5);
    // The far corner of a 3 by 5 image: swapped sides or flipped rows would put the colour
    // elsewhere.
    source.SetPixel(2, 4, {10, 20, 30, 255});
    ASSERT_TRUE(engine::ImageConversion::WritePNG(source, (dir / "icon.png").string()));
    {
        // The inner block closes the stream, so the text is on disk before the file is loaded.
        std::ofstream junk(dir / "junk.png");
        junk << "not an image";
    }
    auto texture = GameUtility::LoadTextureByIO((dir / "icon.png").string());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 5);
    EXPECT_EQ(texture->GetPixel(2, 4), (engine::Color32{10, 20, 30, 255}));

    // A file that is missing and one that can't be decoded both give null with one message each,
    // hence two in all.
    LogCapture log;
    EXPECT_EQ(GameUtility::LoadTextureByIO((dir / "missing.png").string()), nullptr);
    EXPECT_EQ(GameUtility::LoadTextureByIO((dir / "junk.png").string()), nullptr);
    EXPECT_EQ(log.Messages().size(), 2u);
    std::filesystem::remove_all(dir);

    // The texture lives in memory, so it remains usable after its directory is removed. The sprite
    // covers all of it, with the pivot as a fraction of the size: 0.5, 0.5 is the middle.
    auto sprite = OrbexUtil::Texture2DToSprite(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 3, 5}));
    EXPECT_EQ(sprite->pivot, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    EXPECT_EQ(OrbexUtil::Texture2DToSprite(nullptr), nullptr);
}

TEST_F(ImagesAndCamerasTest, GetCameraMatchesNameAndTagAmongEnabledCameras) {
    auto make = [](const char* name, const char* tag) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetTag(tag);
        return o->AddComponent<engine::Camera>();
    };
    engine::Camera* world = make("Main Camera", "MainCamera");
    engine::Camera* ui = make("UICamera", "Untagged");
    EXPECT_EQ(OrbexUtil::GetCamera("", ""), world);
    EXPECT_EQ(OrbexUtil::GetCamera("UICamera", ""), ui);
    EXPECT_EQ(OrbexUtil::GetCamera("", "MainCamera"), world);
    // Name and tag must fit the same camera. Each of these fits one, but no camera has both, so
    // the result is null.
    EXPECT_EQ(OrbexUtil::GetCamera("UICamera", "MainCamera"), nullptr);
    EXPECT_EQ(GlobalConstants::UICamera(), ui);
    // A disabled camera drops out of the search, which leaves the UI camera as the match.
    world->SetEnabled(false);
    EXPECT_EQ(OrbexUtil::GetCamera("", ""), ui);
    // A destroyed UI camera is looked up again.
    engine::Object::DestroyImmediate(&ui->gameObject());
    EXPECT_EQ(GlobalConstants::UICamera(), nullptr);
    engine::Camera* again = make("UICamera", "Untagged");
    EXPECT_EQ(GlobalConstants::UICamera(), again);
}

TEST_F(ImagesAndCamerasTest, CapturesReadTheRectangleAsAnOpaqueSpritePivotedAtItsCorner) {
    engine::SceneObject* o = engine::SceneObject::Create("Main Camera");
    auto* camera = o->AddComponent<engine::Camera>();
    // The background has alpha 0, but the capture is RGB24 without an alpha channel, so its pixels
    // read back as 255.
    camera->backgroundColor = {0, 0, 1, 0};
    auto sprite = GameUtility::CaptureCamera(camera, {0, 0, 8, 6});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->format(), engine::TextureFormat::RGB24);
    // The last pixel of the 8 by 6 area, which shows that the capture fills the whole rectangle.
    EXPECT_EQ(sprite->texture->GetPixel(7, 5), (engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(sprite->pivot, (engine::Vector2{0, 0}));
    // A capture must not leave the camera drawing into its texture, or later frames would miss the
    // screen.
    EXPECT_EQ(camera->targetTexture, nullptr);
    LogCapture log;
    // Without a camera the result is null and one message is logged.
    EXPECT_EQ(GameUtility::CaptureCamera(nullptr, {0, 0, 8, 6}), nullptr);
    EXPECT_EQ(log.Messages().size(), 1u);
    auto screen = GameUtility::CaptureScreenshot2({0, 0, 4, 4});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->rect.size(), (engine::Vector2{4, 4}));
}

}  // namespace
