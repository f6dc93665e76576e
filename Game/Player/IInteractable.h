#pragma once

// Something the player can aim at and use.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    // Use the object: pick it up, open its station, put an item into it.
    virtual void Interact() {}
    // Drop or throw the carried object.
    virtual void Throw() {}
    virtual void OpenContainer() {}
    virtual void CloseContainer() {}
    // Every physics step while aimed at.
    virtual void OnHover() {}
    virtual void OnHoverEnter() {}
    virtual void OnHoverExit() {}
    // Leave the object's station view.
    virtual void OnExit() {}
};
