/*
 * Picks a camera once in Start, the player's first and the main one as fallback, then turns the
 * object to it in each LateUpdate. Without a camera the object keeps its rotation.
 */
#include "Game/Checkout/BillBoardEffect.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Render/Camera.h"
#include "Game/Player/PlayerManager.h"

PIZZERIA_COMPONENT(BillBoardEffect);

void BillBoardEffect::Start() {
    if (PlayerManager* pm = PlayerManager::instance()) mainCamera = pm->playerCamera;
    if (!mainCamera)
        if (engine::Camera* cam = engine::Camera::main()) mainCamera = cam->gameObject();
}

void BillBoardEffect::LateUpdate() {
    engine::GameObject* cam = mainCamera.get();
    if (!cam) return;
    const engine::Vector3 to = cam->transform()->position() - transform()->position();
    // Closer than 0.0001 units there is no usable direction to look along.
    if (glm::dot(to, to) < 1e-8f) return;
    transform()->LookAt(cam->transform()->position());
    // LookAt points one side at the camera; the half turn brings the opposite side round.
    transform()->Rotate(engine::Vector3(0.f, 180.f, 0.f));
}
