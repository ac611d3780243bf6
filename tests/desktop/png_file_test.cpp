// PNG files for photos and screenshots.
#include "engine/render/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test runs going on at the same time apart. Calls within one run share the
// folder, so each test needs file names of its own.
fs::path tempDir() {
  fs::path d = fs::temp_directory_path() / ("mp_png_" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

TEST(PngFile, WhatIsWrittenReadsBackPixelForPixel) {
  engine::PixelImage img;
  img.width = 7;
  img.height = 3;
  // The largest values, 20 * 10 = 200 and 20 * 12 = 240, fit in a byte. Pixel 0 is fully clear yet
  // has green 255, so a writer that drops the colour under clear pixels would fail.
  for (int i = 0; i < 7 * 3; ++i)
    img.rgba.insert(img.rgba.end(), {uint8_t(i * 10), uint8_t(255 - i), 7, uint8_t(i * 12)});
  fs::path f = tempDir() / "round.png";
  engine::writePng(f, img);
  engine::PixelImage back = engine::readPng(f);
  EXPECT_EQ(back.width, 7);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.rgba, img.rgba);
  EXPECT_FALSE(fs::exists(f.string() + ".part"));
}

TEST(PngFile, BadImagesPlacesAndFilesAreClearErrors) {
  engine::PixelImage empty;
  EXPECT_THROW(engine::writePng(tempDir() / "empty.png", empty), engine::EngineError);
  engine::PixelImage one;
  one.width = one.height = 1;
  one.rgba = {1, 2, 3, 4};
  try {
    engine::writePng("/nonexistent-folder/x.png", one);
    ADD_FAILURE() << "wrote into a folder that does not exist";
  } catch (const engine::EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/x.png"), std::string::npos);
  }
  fs::path junk = tempDir() / "junk.png";
  // The unnamed stream closes at the end of this statement, so the text is in the file before
  // readPng opens it.
  std::ofstream(junk) << "not a picture";
  EXPECT_THROW(engine::readPng(junk), engine::EngineError);
  // A photo that could not be finished leaves the old file as it was.
  fs::path keep = tempDir() / "keep.png";
  engine::writePng(keep, one);
  engine::PixelImage bad = one;
  // Three bytes are left where a 1 by 1 image needs four, so the write must fail.
  bad.rgba.pop_back();
  EXPECT_THROW(engine::writePng(keep, bad), engine::EngineError);
  EXPECT_EQ(engine::readPng(keep).rgba, one.rgba);
}

}  // namespace
