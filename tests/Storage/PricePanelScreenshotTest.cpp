/*
 * Photographs the default rack's price plates from close by, then opens the price panel over one
 * and checks that its card is drawn. The plates are filled first and given a frame, since aiming
 * needs their colliders, and the panel is opened through the plate itself.
 */
#include "../Player/WindowedPlayerWorld.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Slider.h"
#include "Game/Foundation/EnvInitializer.h"
#include "Game/Foundation/GameDataManager.h"
#include "Game/HUD/PricePanel.h"
#include "Game/Storage/HeatedRack.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableStorage_Customers.h"
#include "Game/Storage/PricePlate.h"
#include <cstdlib>

// The default rack's price plates seen up close, then the price panel opened over one of them.
class PricePanelScreenshot : public WindowedPlayerWorld<1280, 720> {};

TEST_F(PricePanelScreenshot, PlatesShowTheirPricesAndThePanelOpensOverThem) {
    this->SkipTutorial();
    MovableStorage_Customers* rack = EnvInitializer::Instance()->HeatedRacks.at(0)->storage();
    const GameDataManager* gdm = GameDataManager::instance();
    // A plate shows either a pizza or a side order, and the argument for the other one is null.
    rack->Portion(1)->EnablePricePlate(gdm->GetPizzaInfo(PizzaTypes::CheesePizza), nullptr);
    rack->Portion(2)->EnablePricePlate(nullptr, gdm->GetSideOrderInfo(SideOrderTypes::Fries));
    PricePlate* plate = rack->Portion(1)->pricePlate();
    Frame(); // the plates' colliders join the physics world
    const engine::Vector3 c = plate->GetComponent<engine::Collider>()->bounds().center();
    // The plate's readable side faces against its forward direction, so the viewer stands along
    // the negated vector, 1.3 m away.
    const engine::Vector3 front = -plate->transform()->forward();
    AimAt(engine::Vector3(c.x, 0.f, c.z) + front * 1.3f, c + engine::Vector3(0, -0.2f, 0));
    Frame(3);
    const auto plates = Shot("plates", "PIZZERIA_KEEP_PLATES_SCREENSHOT");
    ASSERT_TRUE(plates);
    ASSERT_TRUE(engine::UISystem::Find("PricePanel/PlateLabels")->transform()->childCount() >= 2);

    plate->Interact();
    PricePanel::instance()->slider->SetValue(5.5f);
    Frame(3);
    const auto shown = Shot("panel", "PIZZERIA_KEEP_PRICE_PANEL_SCREENSHOT");
    ASSERT_TRUE(shown);
    // The panel's card covers the middle of the window.
    const glm::ivec3 mid = shown->At(shown->width / 2, shown->height / 2 + shown->height / 8);
    // The expected colour is 59, 36, 24. A tolerance of 12 per channel accepts red from 47 to 71.
    EXPECT_NEAR(mid.r, 0x3b, 12);
    EXPECT_NEAR(mid.g, 0x24, 12);
    EXPECT_NEAR(mid.b, 0x18, 12);
}
