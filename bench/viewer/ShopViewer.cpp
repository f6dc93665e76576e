// Development viewer: builds the shop and its camera rig, then runs the windowed loop.
//   shop_viewer [--view entrance|counter|street|kitchen|dining|top] [--width W --height H]
//               [--frames N | --seconds S] [--screenshot FILE] [--frame-stats] [--render-scale F]
//               [--fps N] [--no-vsync] [--outline OBJECT_PATH]
#include "Engine/Core/EngineContext.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Debug.h"
#include "Engine/Platform/WindowLoop.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Outline.h"
#include "Engine/Render/Renderer.h"
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace engine;

namespace {
// A starting pose for the camera; main writes both fields to the "Main Camera" transform. In
// euler, x tilts and y turns, so "top" sits 28 units up and looks steeply down with x at 70.
struct View {
    Vector3 position;
    Vector3 euler;
};
// The map is a function-local static: it is built on the first call, and later calls return the
// same object. Its keys are also the accepted values of --view.
const std::map<std::string, View>& Views() {
    static const std::map<std::string, View> v = {
        {"entrance", {{1.6f, 1.6f, 6.2f}, {8, 180, 0}}},  // just inside the door, facing the counter
        {"counter", {{-4.5f, 1.6f, -3.3f}, {12, 10, 0}}}, // behind the counter beside the till
        {"street", {{3.0f, 1.6f, 14.0f}, {4, 195, 0}}},   // across the road, facing the shop front
        {"kitchen", {{0.5f, 1.6f, -2.0f}, {14, 235, 0}}}, // from the floor into the kitchen corner
        {"dining", {{-1.0f, 1.6f, 1.0f}, {12, 100, 0}}},  // towards the dining corner and the racks
        {"top", {{0.0f, 28.0f, 6.0f}, {70, 180, 0}}},     // overview
    };
    return v;
}
int Usage() {
    std::fprintf(stderr,
                 "usage: shop_viewer [--view NAME] [--width W --height H] [--frames N | --seconds S]\n"
                 "                   [--screenshot FILE] [--frame-stats] [--render-scale F] [--fps N]\n"
                 "                   [--no-vsync] [--outline OBJECT_PATH]\n");
    return 2;
}
} // namespace

// Returns 2 for a bad command line, 1 when a template cannot be instantiated, and otherwise the
// code from RunWindowed.
int main(int argc, char** argv) {
    EngineContext context;
    context.MakeCurrent();
    RunOptions o;
    o.headless = false;
    o.maxFrames = 120;
    std::string view = "entrance", outline;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances i past the value, so the loop does not parse it again as an option. Returns
        // null when the option is the last argument.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        // The && calls next() only after the name matched a value option, so an unknown option
        // consumes nothing. A missing value makes v null, and the chain falls through to Usage().
        if (a == "--frame-stats")
            o.frameStats = true;
        else if (a == "--no-vsync")
            o.vsync = false;
        else if ((a == "--view" || a == "--outline" || a == "--screenshot" || a == "--width" ||
                  a == "--height" || a == "--frames" || a == "--seconds" || a == "--render-scale" ||
                  a == "--fps") &&
                 (v = next())) {
            // The frame and time limits each set the other to -1, so the last one given wins:
            // "--frames 10 --seconds 5" leaves maxFrames at -1 and maxSeconds at 5. Render scale
            // and frame rate go straight to the engine instead of into o.
            if (a == "--view")
                view = v;
            else if (a == "--outline")
                outline = v;
            else if (a == "--screenshot")
                o.screenshotPath = v;
            else if (a == "--width")
                o.width = std::atoi(v);
            else if (a == "--height")
                o.height = std::atoi(v);
            else if (a == "--frames")
                o.maxFrames = std::atoll(v), o.maxSeconds = -1;
            else if (a == "--seconds")
                o.maxSeconds = std::atof(v), o.maxFrames = -1;
            else if (a == "--render-scale")
                Renderer::SetRenderScale(static_cast<float>(std::atof(v)));
            else if (a == "--fps")
                Application::setTargetFrameRate(std::atoi(v));
        } else {
            return Usage();
        }
    }
    // atoi yields 0 for text that is not a number, so "--width abc" ends here. The count() check
    // also ensures that Views().at(view) below cannot throw.
    if (!Views().count(view) || o.width <= 0 || o.height <= 0) return Usage();

    Scene& scene = SceneManager::persistentScene();
    GameObject* shop = Instantiate(Resources::LoadTemplate("Shop/Shop"));
    GameObject* rig = Instantiate(Resources::LoadTemplate("Shop/ShopCamera"));
    if (!shop || !rig) {
        Debug::LogError("Shop templates are missing");
        return 1;
    }
    // A rig without a "Main Camera" child is not an error: the run goes on and the chosen view has
    // no effect.
    if (GameObject* cam = rig->transform()->Find("Main Camera")
                              ? rig->transform()->Find("Main Camera")->gameObject()
                              : nullptr) {
        cam->transform()->setPosition(Views().at(view).position);
        cam->transform()->setEulerAngles(Views().at(view).euler);
    }
    // The lookup comes after the templates are instantiated, so objects of the shop can be found.
    // An unknown path is only logged.
    if (!outline.empty()) {
        if (GameObject* g = scene.Find(outline))
            g->AddComponent<Outline>();
        else
            Debug::LogWarning("No object " + outline);
    }
    const int code = RunWindowed(o);
    // The scenes are shut down while context still exists, since locals of main are destroyed on
    // return.
    SceneManager::Shutdown();
    return code;
}
