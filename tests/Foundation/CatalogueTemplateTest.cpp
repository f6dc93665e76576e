/*
 * Checks how catalogue entries load and cache their templates, using a temporary content folder
 * that the tests fill as they go. Template() is called on entries built by hand, with only a name
 * and a path, so no manager or catalogue file is involved. A success is kept in templateCache,
 * while a failure yields null, leaves the cache empty and may be tried again later.
 */
#include "Engine/Core/Resources.h"
#include "Engine/Platform/Application.h"
#include "Game/Foundation/FurnitureInfoX.h"
#include "Game/Foundation/PizzaInfo.h"
#include "Game/Foundation/SideOrderInfo.h"
#include "LogCapture.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using engine::Debug;
namespace sfs = std::filesystem;

namespace {

// A content folder of its own, so templates can appear and vanish.
class CatalogueTemplateLoad : public ::testing::Test {
protected:
    // The old path is saved before it is replaced, and the Furniture folder is made up front
    // because opening an output file doesn't create missing directories.
    void SetUp() override {
        oldContent = engine::Application::contentPath();
        dir = sfs::temp_directory_path() / ("catalogue-template-" + std::to_string(::getpid()));
        sfs::create_directories(dir / "Resources" / "Furniture");
        engine::Application::SetContentPath(dir.string());
        engine::Resources::ClearCache();
    }
    // Path and cache are global to the process, so both are put back here; otherwise later tests
    // would look in a deleted folder or get templates from it.
    void TearDown() override {
        engine::Application::SetContentPath(oldContent);
        engine::Resources::ClearCache();
        sfs::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / "Resources" / rel) << text;
    }

    std::string oldContent;
    sfs::path dir;
};

} // namespace

// Two calls give two messages, which shows that a failure is not remembered. Once the file has
// been written, the same entry loads without any cache being cleared by hand.
TEST_F(CatalogueTemplateLoad, MissingTemplateYieldsNothingAndIsRetried) {
    FurnitureInfoX f;
    f.Name = "Fridge";
    f.templatePath = "Furniture/Fridge";
    {
        LogCapture log;
        EXPECT_EQ(f.Template(), nullptr);
        EXPECT_EQ(f.Template(), nullptr);
        EXPECT_EQ(f.templateCache, nullptr);
        // Each call with an empty cache says so, naming the entry first.
        int missing = 0;
        for (auto& l : log.lines)
            missing += l.text.rfind("Fridge template is missing", 0) == 0;
        EXPECT_EQ(missing, 2);
    }
    Write("Furniture/Fridge.json", R"({"name": "Fridge", "components": []})");
    auto t = f.Template();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->root().value("name", ""), "Fridge");
    EXPECT_EQ(f.templateCache, t);
    // A second capture starts empty, so it sees only what the call on the filled cache logs.
    LogCapture log;
    EXPECT_EQ(f.Template(), t);
    EXPECT_TRUE(log.lines.empty()) << "a filled cache logs nothing";
}

// Covers valid JSON that is not an object, JSON cut off in the middle, an empty path and a path
// that climbs out with "..". Each must give null rather than a half-usable template.
TEST_F(CatalogueTemplateLoad, ResourcesThatAreNotTemplatesYieldNothing) {
    Write("Furniture/List.json", "[1, 2, 3]");
    Write("Furniture/Broken.json", "{\"name\": ");
    for (const char* path : {"Furniture/List", "Furniture/Broken", "", "../Configurations/Catalogue"}) {
        PizzaInfo p;
        p.Name = "Odd";
        p.templatePath = path;
        EXPECT_EQ(p.Template(), nullptr) << path;
    }
}

// The first load fills the cache, then the path is changed. Returning the cached Rack here would
// show the wrong object, so the failed load must also reset templateCache.
TEST_F(CatalogueTemplateLoad, AFailedLoadClearsAStaleCache) {
    Write("Furniture/Rack.json", R"({"name": "Rack"})");
    SideOrderInfo s;
    s.Name = "Rack";
    s.templatePath = "Furniture/Rack";
    ASSERT_NE(s.Template(), nullptr);
    s.templatePath = "Furniture/Gone";
    EXPECT_EQ(s.Template(), nullptr);
    EXPECT_EQ(s.templateCache, nullptr);
}
