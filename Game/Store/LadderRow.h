#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Math.h"
#include "Game/Store/LadderRules.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class StoreRowFields;

// What a licence row and a growth row share: name, icon, price, the required store level, and the
// four parts shown by the row's state (requirement block, purchase button, its text, owned text).
class LadderRow : public engine::Component {
public:
    engine::Ref<engine::Text> name_Text, price_Text, requiredStoreLevel_Text;
    engine::Ref<engine::Image> icon_Image;
    engine::Ref<engine::GameObject> requirementBlock, purchaseButtonObject, purchaseText, ownedText;
    engine::Ref<engine::Button> purchase_Button;
    // The purchase button's look when it can be pressed, and when it cannot.
    engine::Vector4 UnlockedSprite{0.23f, 0.65f, 0.36f, 1.f};
    engine::Vector4 LockedSprite{0.42f, 0.36f, 0.33f, 1.f};
    // The row's place in its list.
    int indexInGameData = 0;

    virtual void OnPurchaseButton() = 0;
    virtual void RefreshTexts() = 0;
    LadderRules::State state() const { return state_; }

protected:
    void ReadLadderFields(StoreRowFields& r);
    // Icon, required level and price; binds the purchase button (replacing an earlier binding).
    void SetupCommon(const std::string& icon, int requiredStoreLevel, int price);
    // Shows `s`: owned, buyable or locked.
    void ShowState(LadderRules::State s);
    // The cash check and payment of `price` dollars, booked as a supply cost; false (refused with
    // the cash toast) when the player cannot pay.
    static bool Pay(int price);
    // Sound and haptic of a step bought.
    static void UnlockedFeedback();

private:
    engine::Connection purchaseClick_;
    LadderRules::State state_ = LadderRules::State::Locked;
};
