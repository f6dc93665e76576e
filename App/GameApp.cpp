#include "App/GameApp.h"

namespace app {

int RunGame(int, char**) { return 0; }

} // namespace app
