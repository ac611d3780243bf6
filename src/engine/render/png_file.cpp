/*
 * Saves RGBA images as PNG through libpng's row-based writer and loads them through its simplified
 * reader. A save goes into a sibling ".part" file, which takes the target's name only after
 * encoding and flushing have succeeded. The two libpng interfaces report trouble differently: the
 * writer jumps back to a setjmp point, while the reader returns zero and leaves a message in its
 * own struct. Both paths end in the same helper, which throws an EngineError naming the file.
 */
#include "engine/render/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/log.h"

namespace engine {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& why) {
  throw EngineError("PNG file " + path.string() + ": " + why);
}

}  // namespace

void writePng(const std::filesystem::path& path, const PixelImage& image) {
  // The row pointers built below index straight into the buffer, so its length must match exactly:
  // a 2x3 image needs 24 bytes. Widening to size_t first keeps the product from overflowing int.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    fail(path, "the image is empty or its pixel buffer does not match its size");
  // Write beside the target and rename, so a failed write never leaves half a photo.
  auto temp = path;
  temp += ".part";
  {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(temp.c_str(), "wb"));
    if (!file) fail(path, std::string("cannot be created: ") + std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
      png_destroy_write_struct(&png, nullptr);
      fail(path, "out of memory");
    }
    std::vector<png_bytep> rows(image.height);
    for (int y = 0; y < image.height; ++y)
      rows[y] = const_cast<png_bytep>(&image.rgba[static_cast<size_t>(y) * image.width * 4]);
    // An error in any libpng call below lands here. The row table is built before this point, so
    // the jump does not skip its construction or destruction.
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      file.reset();
      std::filesystem::remove(temp);
      fail(path, "libpng could not write it (disk full?)");
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // stdio may still hold the last bytes, so a full disk can first show up here, before the
    // rename.
    if (std::fflush(file.get()) != 0) {
      file.reset();
      std::filesystem::remove(temp);
      fail(path, std::string("cannot be written: ") + std::strerror(errno));
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp);
    fail(path, "cannot be put in place: " + ec.message());
  }
}

PixelImage readPng(const std::filesystem::path& path) {
  png_image img;
  // libpng requires the struct to be zeroed and its version set before reading begins.
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str()))
    fail(path, std::string("is not a readable PNG: ") + img.message);
  img.format = PNG_FORMAT_RGBA;
  PixelImage out;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    std::string why = img.message;
    png_image_free(&img);
    fail(path, "is damaged: " + why);
  }
  return out;
}

}  // namespace engine
