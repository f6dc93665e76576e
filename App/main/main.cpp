/*
 * Hands the process arguments to the game and returns its exit code.
 */
#include "App/GameApp.h"

int main(int argc, char** argv) {
    return app::RunGame(argc, argv);
}
