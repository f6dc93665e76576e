/*
 * Draws the game scene in a real window and saves the picture as a PNG, once with a carried rack's
 * preview and once with a rack outlined under the crosshair. The first picture is judged by the
 * colour of its pixels, the second by the outline reference and by whether the file can be read
 * back.
 */
#include "../Player/WindowedPlayerWorld.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include <cstdlib>

// The player carrying the heated rack, its preview on the sales floor, drawn in a real window.
class HandsScreenshotTest : public WindowedPlayerWorld<640, 360> {
protected:
};

TEST_F(HandsScreenshotTest, CarriedRackShowsItsPlaceablePreview) {
    EconomyData::Instance().stopReplacingStorages = false;
    PlayerHands* hands = PlayerHands::instance();
    MovableStorage_Customers* rack = nullptr;
    for (auto* m : engine::SceneManager::activeScene()->FindObjectsOfType<MovableStorage_Customers>())
        if (m->Furniture == FurnitureType::HeatedRack) rack = m;
    ASSERT_TRUE(hands && rack);
    // Called directly, which skips the aim and the hold on the button; furniture has to be
    // unlocked first.
    hands->PickUpFurniture(rack);
    body->setPosition({3.f, 0.f, 5.f});
    engine::Transform* target = Marker("Spot", {3.f, 0.01f, 2.f});
    pm->RotatePlayer(0.f, target, 0.f);
    Frame(10);
    // The button must be there before the picture is taken, as the tint looked for below belongs
    // to a placeable spot.
    ASSERT_TRUE(engine::UISystem::Find("HandsControls/PlaceButton")->activeInHierarchy());

    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    renderer_->Render(w, h);
    const std::string path = rendertest::TempPng("carry");
    ASSERT_TRUE(renderer_->WriteScreenshot(path));
    if (const char* keep = std::getenv("PIZZERIA_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    auto img = rendertest::ReadPng(path);
    ASSERT_TRUE(img);
    // The placeable tint covers the middle of the view, where the preview stands.
    int greenish = 0;
    // Samples the middle third both ways at every fourth pixel. An image of 640 by 360 gives x
    // from 213 to 425 and y from 120 to 236, or 54 by 30 = 1620 samples.
    for (int y = img->height / 3; y < img->height * 2 / 3; y += 4)
        for (int x = img->width / 3; x < img->width * 2 / 3; x += 4) {
            const glm::ivec3 c = img->At(x, y);
            // Green must lead both other channels by more than 30: (90, 130, 90) counts, (100,
            // 120, 100) does not.
            if (c.g > c.r + 30 && c.g > c.b + 30) ++greenish;
        }
    EXPECT_GT(greenish, 20);
}

TEST_F(HandsScreenshotTest, AimedFurnitureIsOutlined) {
    // The default heated rack, aimed at from the sales floor: its hover outline is drawn.
    body->setPosition({4.23f, 0.f, -3.0f});
    engine::Transform* target = Marker("Rack", {4.23f, 1.0f, -5.6f});
    pm->RotatePlayer(0.f, target, 0.f);
    Frame(10);
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    renderer_->Render(w, h);
    const std::string path = rendertest::TempPng("hover");
    ASSERT_TRUE(renderer_->WriteScreenshot(path));
    if (const char* keep = std::getenv("PIZZERIA_KEEP_HOVER_SCREENSHOT"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(PlayerHands::instance()->currentInteractable_Outline);
    EXPECT_TRUE(rendertest::ReadPng(path).has_value());
}
