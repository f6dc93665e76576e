#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Render/UIDrawList.h"
#include <string_view>

namespace engine {

class Button;
class Canvas;

// Lays out the registered canvases, routes touches to widgets and builds the draw list.
//
// Layout runs only when something changed: a UI component enabled, disabled or destroyed, an object
// activated, added or moved in a canvas's tree, a RectTransform, canvas group, layout or mask setting
// edited, or the screen resized. The draw list is rebuilt only when layout ran, a graphic's look
// changed (colour, text, fill, sprite) or the glyph atlas moved.
//
// Routing: a touch that goes down over a raycast-target graphic is claimed by the UI
// (Touch::claimedByUI) and goes to that widget only, for its whole life; touches that went down
// elsewhere are left to the world. Every finger is routed on its own. Routing runs in the Input
// phase, so game code in the same frame already sees the claim; drawing runs in the UI phase.
class UISystem {
public:
    // Adds the system to the player loop (Input and UI phases). Calling again re-installs once.
    static void Install();
    static void Uninstall();
    // Forgets routed pointers and the last draw list.
    static void Reset();

    static void ProcessInput();
    static void BuildDrawList();
    // Lays out now whatever changed (layout groups and size fitters included), for code that reads
    // rectangles before this frame's UI phase.
    static void UpdateLayout();

    // Canvases register themselves while enabled.
    static void RegisterCanvas(Canvas* canvas);
    static void UnregisterCanvas(Canvas* canvas);
    // A UI component appeared, went or was switched: walk every canvas again.
    static void MarkHierarchyChanged();

    struct PassStats {
        uint64_t layouts = 0;        // passes that laid out one or more canvases
        uint64_t drawListBuilds = 0; // draw list rebuilds
    };
    static const PassStats& passStats();
    // Draw list of the last UI phase, screen pixels with the origin top-left.
    static const UIDrawList* drawList();

    // Topmost raycast-target widget object under a screen point (origin bottom-left), or null.
    static GameObject* Raycast(const Vector2& screenPoint);
    static bool IsPointOverUI(const Vector2& screenPoint) { return Raycast(screenPoint) != nullptr; }
    // Pixels a finger moves before a press turns into a drag.
    static void SetDragThreshold(float pixels);
    static float dragThreshold();

    // Object by root-relative path ("Canvas/Panel/BuyButton") in the active scene, else the persistent one.
    static GameObject* Find(std::string_view path);
    template <class T> static T* Find(std::string_view path) {
        GameObject* g = Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
    static Button* FindButton(std::string_view path);
    // First object with this name anywhere in the loaded scenes (active objects first).
    static GameObject* FindByName(std::string_view name);
    template <class T> static T* FindByName(std::string_view name) {
        GameObject* g = FindByName(name);
        return g ? g->GetComponent<T>() : nullptr;
    }

    // A tap on the object delivered as a touch landing on it would be: pointer down, up and click,
    // through the same handlers. Inactive objects and objects under a group that lets touches pass
    // are not reached. Returns whether the tap reached an interactable button (for Press(Button*)) or
    // any handler (for Press(GameObject*)).
    static bool Press(GameObject* target);
    static bool Press(Button* button);
    static bool Press(std::string_view path);
    // Centre of an object's rectangle in screen pixels (origin bottom-left): where to inject a touch.
    static Vector2 ScreenPointOf(const GameObject* obj);
};

} // namespace engine
