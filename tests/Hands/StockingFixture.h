#pragma once
// The real shop with the player's hands: shelf levels to aim at and use, boxes to carry, the toast.
#include "../Player/PlayerFixture.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/HUD/PricePanel.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Storage/ItemPlacement.h"
#include "Game/Storage/MovableFurniture.h"
#include "Game/Storage/PizzaShelf.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"

class StockingWorldBase : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        hands = PlayerHands::instance();
    }
    // Starts the scene again on the current data folder.
    void Reload() {
        engine::SceneManager::LoadSceneNow("Gameplay");
        Frame(10);
        pm = PlayerManager::instance();
        body = pm->transform();
        hands = PlayerHands::instance();
    }
    // The first level `level` of a storage of that kind.
    static PizzaShelf* Level(ShelfTypes kind, int level) {
        for (auto* s : engine::SceneManager::activeScene()->FindObjectsOfType<PizzaShelf>())
            if (s->itemPlacement && s->itemPlacement->GetPortionIndex() == level &&
                s->itemPlacement->PlacementType == kind)
                return s;
        return nullptr;
    }
    // Aims at the level from `standOffsetZ` metres in front of it and presses the interact button.
    void UseLevel(ShelfTypes kind, int level, float standOffsetZ) {
        PizzaShelf* shelf = Level(kind, level);
        ASSERT_TRUE(shelf);
        engine::Vector3 c = shelf->transform()->position();
        if (auto* col = shelf->GetComponent<engine::Collider>()) c = col->bounds().center();
        AimAt({c.x, 0, c.z + standOffsetZ}, c);
        ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
        Frame(30);
    }
    // Picks the box up from its -Z side and opens it.
    void CarryOpen(ItemsContainer* box) {
        ASSERT_TRUE(box);
        const engine::Vector3 at = box->transform()->position();
        AimAt({at.x, 0, at.z - 1.3f}, at + engine::Vector3(0, 0.15f, 0));
        ASSERT_TRUE(engine::UISystem::Press("HandsControls/InteractButton"));
        Frame(15);
        ASSERT_TRUE(hands->isCarryingItem_Container);
        ASSERT_TRUE(engine::UISystem::Press("HandsControls/OpenBoxButton"));
        Frame(2);
    }
    // A kind's first time on display opens its price plate by itself; confirming closes it.
    void ConfirmPricePopup() {
        PricePanel* panel = PricePanel::instance();
        ASSERT_TRUE(panel && panel->isOpen());
        ASSERT_TRUE(engine::UISystem::Press(panel->okayButton.get()));
        Frame(2);
    }
    static std::string Toast() {
        auto* t = engine::UISystem::Find<engine::Text>("HUD/Toast/Label");
        return t ? t->text : "";
    }
    PlayerHands* hands = nullptr;
};
