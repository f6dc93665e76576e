/*
 * Opens a stocked shop with enough level, energy and cash for staff tests, and offers helpers that
 * unlock a service, hire its applicant and read the hiring panel. OpenShop has to run first: it
 * asserts that the managers and the panel exist, and the other helpers use them without checking.
 */
#pragma once
#include "../Customers/CustomersWorld.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UISystem.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/Staff/CashierController.h"
#include "Game/Staff/CashierManager.h"
#include "Game/Staff/CleanerController.h"
#include "Game/Staff/CleanerManager.h"
#include "Game/Staff/ServicesBtn.h"
#include "Game/Staff/StaffHirePanel.h"

// The open, stocked shop with the staff's services ready to unlock.
class StaffWorld : public CustomersWorld {
protected:
    void OpenShop(uint64_t seed, std::array<bool, 3> stocked = {true, true, true}) {
        OpenStockedShop(seed, 8, stocked);
        // A failed ASSERT in OpenStockedShop returns only from that function, so without this
        // check the set-up would go on in a shop that did not open.
        if (HasFatalFailure()) return;
        auto& eco = EconomyData::Instance();
        eco.CurrentStoreLevel = 6;
        eco.energy = 100;
        eco.cash = 200;
        ASSERT_NE(CashierManager::instance(), nullptr);
        ASSERT_NE(CleanerManager::Instance(), nullptr);
        ASSERT_NE(StaffHirePanel::instance(), nullptr);
    }
    static CashierController* Cashier() { return CashierManager::instance()->cashierController.get(); }
    static CleanerController* Cleaner() { return CleanerManager::Instance()->cleanerController.get(); }
    static ServicesBtn* Entry(ServiceType type) {
        for (ServicesBtn* b : engine::SceneManager::activeScene()->FindObjectsOfType<ServicesBtn>(true))
            if (b->serviceType == type) return b;
        return nullptr;
    }
    static constexpr const char* kHireButton = "StaffCanvas/Panel/Card/HireButton";
    static std::string PanelText(const char* row) {
        auto* t =
            engine::UISystem::Find<engine::Text>(std::string("StaffCanvas/Panel/Card/") + row + "/Value");
        return t ? t->text : "<none>";
    }
    // Unlocks the service on its entry, waits for the applicant and hires it at the salary it offers.
    void UnlockAndHire(ServiceType type, StaffMember& member) {
        ServicesBtn* entry = Entry(type);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->BuyItem());
        // The applicant need not be there at once after the purchase, so the wait allows up to 3
        // seconds before interacting.
        ASSERT_TRUE(RunUntil([&] { return member.gameObject()->activeInHierarchy(); }, 3.0));
        Frames(2);
        member.Interact();
        ASSERT_TRUE(StaffHirePanel::instance()->isOpen());
        ASSERT_TRUE(engine::UISystem::Press(kHireButton));
        // Pressing the button is not proof of a hire. The panel closing is what shows that the
        // offer went through.
        ASSERT_FALSE(StaffHirePanel::instance()->isOpen());
    }
    // Distance on the ground only, with height ignored: (0, 0, 0) and (3, 5, 4) are 5 apart.
    static float Flat(const engine::Vector3& a, const engine::Vector3& b) {
        return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
    }
};
