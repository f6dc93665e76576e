/*
 * Shared helpers for tests that open a real window: they choose the video driver, name temporary
 * files and read screenshots back as pixels. DisplayGuard::Enter has to succeed before a window is
 * created.
 */
#pragma once
#include "Engine/Core/SceneManager.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Renderer.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <stb_image.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace rendertest {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    glm::ivec3 At(int x, int y) const { // origin top-left
        // Four bytes per pixel, rows from the top; x and y must lie inside the image, as nothing
        // checks them.
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

inline std::optional<Image> ReadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The flip setting is process-wide, so a texture load elsewhere could otherwise turn the rows
    // upside down.
    stbi_set_flip_vertically_on_load(0);
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!px) return std::nullopt;
    Image img{w, h, std::vector<unsigned char>(px, px + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(px);
    return img;
}

inline bool Near(const glm::ivec3& a, const glm::ivec3& b, int tol = 40) {
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
}

// ctest runs with SDL's dummy video driver; windows need the real one and a display.
class DisplayGuard {
public:
    bool Enter() {
        if (!std::getenv("DISPLAY")) return false;
        // Copied into a string, because setenv may invalidate the pointer from getenv.
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) saved_ = d;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        return true;
    }
    ~DisplayGuard() {
        if (saved_) setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
    }

private:
    std::optional<std::string> saved_;
};

inline std::filesystem::path TempDir() {
    // The process id keeps test processes running in parallel apart.
    return std::filesystem::temp_directory_path() / ("pizzeria-render-" + std::to_string(::getpid()));
}

inline void RemoveTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(TempDir(), ec);
}

inline std::string TempPng(const std::string& name) {
    auto dir = TempDir();
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

} // namespace rendertest
