#pragma once

namespace app {

// Parses the command line, wires engine, game and monetization, and runs the chosen loop.
int RunGame(int argc, char** argv);

} // namespace app
