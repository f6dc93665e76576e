/*
 * Counts the shop's empty delivery boxes and, on request, bins them for an energy price equal to
 * that count. Open and OnEnable lead to Refresh, which stores the count in avaialbleAmount and
 * writes it to both texts. TrashAllBoxes refreshes again, checks hands and energy, takes payment
 * and then walks the store's box list. The count and the removal share one test for an empty box,
 * so what is priced is also what may be removed.
 */
#include "Game/Storage/RemoveAllBoxes.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/HUD/UIManager.h"
#include "Game/Player/Hands/PlayerHands.h"
#include "Game/Presentation/Messages/DisposalMessages.h"
#include "Game/Store/ItemInformation.h"
#include "Game/Store/ItemsContainer.h"
#include "Game/Store/StoreFeedback.h"
#include "Game/Store/StoreManager.h"

PIZZERIA_COMPONENT(RemoveAllBoxes);

namespace {
// The reference is tested first, so a box already destroyed is skipped. A box that is inactive,
// itself or through a parent, is neither counted nor charged for.
bool IsEmptyBox(const engine::Ref<ItemInformation>& box) {
    return box && box->remainingAmount <= 0 && box->gameObject()->activeInHierarchy();
}
} // namespace

void RemoveAllBoxes::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string path;
    if (engine::fields::Read(f, "BoxesAvaialableObject", path)) ctx.LinkObject(BoxesAvaialableObject, path);
    if (engine::fields::Read(f, "EnergyText", path)) ctx.Link(EnergyText, path);
    if (engine::fields::Read(f, "AvailableText", path)) ctx.Link(AvailableText, path);
    if (engine::fields::Read(f, "openButton", path)) ctx.Link(openButton, path);
    if (engine::fields::Read(f, "clearButton", path)) ctx.Link(clearButton, path);
    if (engine::fields::Read(f, "closeButton", path)) ctx.Link(closeButton, path);
}

void RemoveAllBoxes::Start() {
    if (openButton) clicks_ += openButton->onClick.Subscribe([this] { Open(); });
    if (clearButton) clicks_ += clearButton->onClick.Subscribe([this] { TrashAllBoxes(); });
    if (closeButton) clicks_ += closeButton->onClick.Subscribe([this] { Close(); });
}

void RemoveAllBoxes::Open() {
    StoreFeedback::Sound(ClipType::ButtonClick);
    if (BoxesAvaialableObject) BoxesAvaialableObject->SetActive(true);
    Refresh();
}

void RemoveAllBoxes::Close() {
    StoreFeedback::Sound(ClipType::ButtonClick);
    if (BoxesAvaialableObject) BoxesAvaialableObject->SetActive(false);
}

std::string RemoveAllBoxes::GetLocalError() {
    return Messages::ThrowContainerFirstLang();
}

// Without a store the count is 0, which makes TrashAllBoxes stop before it charges anything.
int RemoveAllBoxes::CountEmptyBoxes() {
    StoreManager* store = StoreManager::instance();
    if (!store) return 0;
    int n = 0;
    for (auto& box : store->InstantiatedBoxes)
        if (IsEmptyBox(box)) ++n;
    return n;
}

void RemoveAllBoxes::Refresh() {
    avaialbleAmount = CountEmptyBoxes();
    const std::string count = std::to_string(avaialbleAmount);
    if (EnergyText) EnergyText->text = count;
    if (AvailableText) AvailableText->text = count;
}

void RemoveAllBoxes::OnEnable() {
    // On the canvas, which is always enabled, the panel opens from its HUD button instead.
    if (!openButton && BoxesAvaialableObject) BoxesAvaialableObject->SetActive(true);
    Refresh();
}

void RemoveAllBoxes::TrashAllBoxes() {
    PlayerHands* hands = PlayerHands::instance();
    if (hands && hands->isCarryingItem_Container) {
        StoreFeedback::Refuse(GetLocalError());
        return;
    }
    // Counted now: boxes binned or emptied since the panel opened change the price.
    Refresh();
    if (avaialbleAmount <= 0) return;
    // The whole count must be affordable: with 3 empty boxes and 2 energy the request is refused,
    // and no box is removed.
    if (EconomyData::Instance().energy < avaialbleAmount) {
        StoreFeedback::Refuse(StoreManager::ToastLangEnergy());
        return;
    }
    UIManager* hud = UIManager::instance();
    StoreFeedback::Sound(ClipType::ButtonClick);
    // Payment comes before removal, so a missing HUD or a failed spend leaves every box in place.
    if (!hud || !hud->TrySpendEnergy(avaialbleAmount)) return;
    StoreManager* store = StoreManager::instance();
    // Binning takes each box off the store's list: walk a copy.
    const std::vector<engine::Ref<ItemInformation>> boxes =
        store ? store->InstantiatedBoxes : std::vector<engine::Ref<ItemInformation>>{};
    // Limits removal to the number paid for. With 3 paid, a box whose SaveBoxAsTrash returns false
    // does not use up a place, and the walk goes on to the next empty one.
    int left = avaialbleAmount;
    for (const auto& box : boxes) {
        if (left <= 0) break;
        if (!IsEmptyBox(box)) continue;
        if (auto* c = box->GetComponent<ItemsContainer>(); c && c->SaveBoxAsTrash(true)) --left;
    }
    // Brings the shown number down to what is left after the removal.
    Refresh();
}
