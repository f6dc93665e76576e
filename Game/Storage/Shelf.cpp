/*
 * Gives a rack level its hover outline and passes the player's interaction on to its
 * ItemPlacement. Both hovering and interacting end in ShowFit, which turns the placement's answer
 * into one colour for the outline and the shared hover feedback.
 */
#include "Game/Storage/Shelf.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/JsonFields.h"
#include "Engine/Core/LoadContext.h"
#include "Engine/Render/Outline.h"
#include "Game/Storage/HoverFeedback.h"
#include "Game/Storage/ItemPlacement.h"

PIZZERIA_COMPONENT(Shelf);

void Shelf::Awake() {
    // Links read from the data win; a component on the same object only fills a gap.
    if (!itemPlacement) itemPlacement = GetComponent<ItemPlacement>();
    if (!outline) outline = GetComponent<engine::Outline>();
    if (outline) outline->setEnabled(false);
}

void Shelf::Deserialize(const nlohmann::json& f, engine::LoadContext& ctx) {
    std::string path;
    if (engine::fields::Read(f, "itemPlacement", path)) ctx.Link(itemPlacement, path);
    if (engine::fields::Read(f, "outline", path)) ctx.Link(outline, path);
}

void Shelf::ShowFit() {
    // A shelf without a placement counts as not fitting and shows red.
    const bool fits = itemPlacement && itemPlacement->AbleToPlaceIngredient(false);
    const engine::Vector4 c = fits ? HoverFeedback::Green : HoverFeedback::Red;
    if (outline) outline->outlineColor = c;
    HoverFeedback::SetColour(c);
}

void Shelf::Interact() {
    if (itemPlacement) itemPlacement->CheckItem();
    // Asked again because CheckItem may have changed what fits.
    ShowFit();
}

void Shelf::OnHoverEnter() {
    if (outline) outline->setEnabled(true);
    ShowFit();
    HoverFeedback::ShowButtonOutline(true);
}

void Shelf::OnHoverExit() {
    if (outline) outline->setEnabled(false);
    HoverFeedback::SetColour(HoverFeedback::Green);
    HoverFeedback::ShowButtonOutline(false);
}
