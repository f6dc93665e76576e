#include "Engine/Core/EngineContext.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // One engine for the whole test process; tests that need another make their own.
    engine::EngineContext context;
    context.MakeCurrent();
    return RUN_ALL_TESTS();
}
