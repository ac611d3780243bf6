// PNG files of pixel images (photos, screenshots) with libpng, usable headless.
#pragma once
#include <filesystem>

#include "engine/render/render_backend.h"

namespace engine {

// Writes the image as an 8-bit RGBA PNG; an EngineError names the file and the reason
// (an empty image, a folder that cannot be written).
void writePng(const std::filesystem::path& path, const PixelImage& image);
// Reads any PNG as RGBA, rows from the top; an EngineError names the file when it is not one.
PixelImage readPng(const std::filesystem::path& path);

}  // namespace engine
