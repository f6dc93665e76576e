#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include "PlayerFixture.h"
#include <algorithm>

using engine::Input;
using engine::Vector2;
using engine::Vector3;

class CarriedItemsTest : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        EconomyData::Instance().isTutorial = false;
        for (auto* b : engine::SceneManager::activeScene()->FindObjectsOfType<ItemsContainer>())
            if (b->ItemInformationScript &&
                b->ItemInformationScript->selectedFurnitureType == FurnitureType::OvenCheese)
                box = b;
        ASSERT_TRUE(box);
        PickUp();
    }
    void PickUp() {
        const Vector3 at = box->transform()->position();
        AimAt({at.x, 0, at.z - 1.4f}, at + Vector3(0, 0.15f, 0));
        ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
        Frame(30); // the pick-up tween has settled
        ASSERT_TRUE(PlayerHands::instance()->isCarryingItem_Container);
    }
    // The box's place as the eyes see it.
    Vector3 InView() const { return eyes->InverseTransformPoint(box->transform()->position()); }
    // Screen rectangle (pixels, origin bottom-left) of everything the box draws: min x, min y, max x, max y.
    glm::vec4 ScreenRect() const {
        const engine::Camera* cam = pm->playerCameraComponent.get();
        glm::vec4 rect(1e9f, 1e9f, -1e9f, -1e9f);
        std::vector<engine::MeshRenderer*> rs;
        box->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(rs);
        for (const engine::MeshRenderer* r : rs) {
            const engine::Mesh* mesh = r->mesh().get();
            if (!mesh) continue;
            const engine::Matrix4 m = r->transform()->localToWorldMatrix();
            for (const auto& v : mesh->vertices) {
                const Vector3 s = cam->WorldToScreenPoint(Vector3(m * engine::Vector4(v.position, 1.f)));
                EXPECT_GT(s.z, cam->nearClipPlane) << "in front of the near plane";
                rect = {std::min(rect.x, s.x), std::min(rect.y, s.y), std::max(rect.z, s.x),
                        std::max(rect.w, s.y)};
            }
        }
        return rect;
    }
    ItemsContainer* box = nullptr;
};

// The carried box rides low on the right: the crosshair and the upper two thirds of the view stay free,
// on a wide or a narrow screen and whichever way the player looks.
TEST_F(CarriedItemsTest, CarriedBoxLeavesTheAimAndTheUpperViewFree) {
    struct Case {
        Vector2 screen;
        float pitch;
    } cases[] = {{{1280, 720}, 0.f},
                 {{1280, 720}, 50.f},
                 {{1280, 720}, -40.f},
                 {{960, 720}, 0.f},
                 {{2400, 1080}, 20.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " pitch " << c.pitch);
        Input::SetScreenSize(c.screen);
        fpc->setEnabled(false);
        eyes->setLocalEulerAngles({c.pitch, 0.f, 0.f});
        fpc->setEnabled(true);
        Frame(2);
        const glm::vec4 r = ScreenRect();
        EXPECT_LT(r.w, c.screen.y / 3.f) << "top edge below the lower third";
        EXPECT_GT(r.x, c.screen.x * 0.5f) << "right of the crosshair";
        EXPECT_GT(r.z, c.screen.x * 0.75f) << "still in view at the right";
        EXPECT_LT(r.y, c.screen.y * 0.1f) << "reaching the bottom edge";
    }
}

// Looking round, the carried box leans with the sway holder and settles back when the look stops.
TEST_F(CarriedItemsTest, CarriedBoxSwaysWithTheLookAndSettles) {
    const Vector3 rest = InView();
    for (Vector2 look : {Vector2(4.f, 0.f), Vector2(-4.f, 0.f), Vector2(0.f, 4.f), Vector2(0.f, -4.f)}) {
        SCOPED_TRACE(testing::Message() << "look " << look.x << ", " << look.y);
        float moved = 0.f;
        for (int i = 0; i < 6; ++i) {
            Look(look.x, look.y);
            moved = std::max(moved, glm::length(InView() - rest));
        }
        EXPECT_GT(moved, 0.005f) << "leans";
        EXPECT_LT(moved, 0.1f) << "a lean, not a swing";
        Frame(90);
        EXPECT_LT(glm::length(InView() - rest), 1e-3f) << "settles back";
    }
    // Box and holder turn together: the lean is the holder's rotation.
    ASSERT_TRUE(pm->itemHolderTransform());
    EXPECT_TRUE(box->transform()->IsChildOf(pm->itemHolderTransform()));
}

// Thrown with the face to a wall the carried box reaches through, the box lands on the player's side.
TEST_F(CarriedItemsTest, ThrownAgainstAWallTheBoxStaysInTheShop) {
    for (float pitch : {-30.f, 0.f, 20.f}) {
        SCOPED_TRACE(testing::Message() << "pitch " << pitch);
        fpc->setEnabled(false);
        body->setPosition({-6.69f, 0.f, 2.f});
        body->setEulerAngles({0.f, 270.f, 0.f});
        eyes->setLocalEulerAngles({pitch, 0.f, 0.f});
        fpc->setEnabled(true);
        Frame(5);
        ASSERT_LT(box->transform()->position().x, -7.f) << "the carried box reaches through the wall";
        ASSERT_TRUE(engine::UISystem::Press("HandsControls/ThrowButton"));
        for (int i = 0; i < 600 && box->dataFlag; ++i)
            Frame();
        const Vector3 p = box->transform()->position();
        EXPECT_GT(p.x, -7.f) << "inside the west wall";
        EXPECT_LT(p.x, -5.f);
        EXPECT_NEAR(p.z, 2.f, 1.5f);
        EXPECT_GT(p.y, -0.05f) << "on the floor, or on the player";
        EXPECT_LT(p.y, 2.f);
        EXPECT_LT(glm::length(PlayerHands::instance()->transform()->localPosition()), 1e-6f) << "hands back";
        PickUp();
    }
}
