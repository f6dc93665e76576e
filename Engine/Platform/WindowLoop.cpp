#include "Engine/Platform/Debug.h"
#include "Engine/Platform/WindowLoop.h"

namespace engine {

int RunWindowed(const RunOptions& o) {
    Debug::LogWarning("No renderer in this build yet: running headless");
    return RunHeadless(o);
}

} // namespace engine
