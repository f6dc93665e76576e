/*
 * Carries the display and payment steps that licence and growth rows have in common. A derived row
 * reads its links, fills in the fixed texts with SetupCommon, and calls ShowState whenever its
 * standing changes. On a purchase, Pay either takes the whole price or reports false, so the row
 * should grant its step only after true.
 */
#include "Game/Store/LadderRow.h"
#include "Engine/Platform/Debug.h"
#include "Game/DataSaving/EconomyData.h"
#include "Game/HUD/Money.h"
#include "Game/HUD/UIManager.h"
#include "Game/Store/StoreFeedback.h"
#include "Game/Store/StoreManager.h"
#include "Game/Store/StorePrice.h"
#include "Game/Store/StoreRowFields.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
} // namespace

void LadderRow::ReadLadderFields(StoreRowFields& r) {
    r.Link("name_Text", name_Text);
    r.Link("price_Text", price_Text);
    r.Link("requiredStoreLevel_Text", requiredStoreLevel_Text);
    r.Link("icon_Image", icon_Image);
    r.Link("purchase_Button", purchase_Button);
    r.LinkObject("requirementBlock", requirementBlock);
    r.LinkObject("purchaseButtonObject", purchaseButtonObject);
    r.LinkObject("purchaseText", purchaseText);
    r.LinkObject("ownedText", ownedText);
}

void LadderRow::SetupCommon(const std::string& icon, int requiredStoreLevel, int price) {
    if (icon_Image) icon_Image->setSprite(icon);
    StoreRowFields::SetText(requiredStoreLevel_Text, std::to_string(requiredStoreLevel));
    // Prices come in whole dollars and are formatted from cents, so 250 becomes 25000. The
    // widening to 64 bits happens before the multiplication, which keeps a large price from
    // overflowing int.
    StoreRowFields::SetText(price_Text, StorePrice::Format(static_cast<int64_t>(price) * 100));
    StoreRowFields::Bind(purchase_Button, purchaseClick_, [this] { OnPurchaseButton(); });
}

void LadderRow::ShowState(LadderRules::State s) {
    state_ = s;
    const bool owned = s == LadderRules::State::Owned;
    const bool buyable = s == LadderRules::State::Buyable;
    SetShown(ownedText, owned);
    SetShown(requirementBlock, s == LadderRules::State::Locked);
    // A locked row keeps its button visible but not pressable, in the locked colour and without
    // the purchase text; an owned row hides the button altogether.
    SetShown(purchaseButtonObject, !owned);
    SetShown(purchaseText, buyable);
    StoreRowFields::SetInteractable(purchase_Button, buyable);
    if (purchase_Button && !owned)
        if (auto* image = purchase_Button->GetComponent<engine::Image>())
            image->color = buyable ? UnlockedSprite : LockedSprite;
}

bool LadderRow::Pay(int price) {
    const money::Cents cost{static_cast<int64_t>(price) * 100};
    auto& eco = EconomyData::Instance();
    // Both sides are whole cents, so cash exactly equal to the price is enough.
    if (money::ToCents(eco.cash) < cost.value) {
        StoreFeedback::Refuse(StoreManager::ToastLangCash());
        return false;
    }
    // A free step needs neither the HUD nor a booking and succeeds straight away.
    if (cost.value > 0) {
        UIManager* hud = UIManager::instance();
        if (!hud) {
            engine::Debug::LogError("Ladder step without the HUD: nothing was paid");
            return false;
        }
        if (!hud->TrySpendCash(cost)) return false;
        // Booked only after the HUD has taken the cash, so a failed payment leaves no cost in the
        // books.
        eco.BookSupplyCost(cost);
    }
    return true;
}

void LadderRow::UnlockedFeedback() {
    StoreFeedback::Sound(ClipType::ItemUnlocked);
    StoreFeedback::Light();
}
