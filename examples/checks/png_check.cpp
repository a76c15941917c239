// Decodes a PNG file completely with libpng and checks its size, so that a
// test knows the picture an example wrote is whole and readable by others.
//   png_check FILE WIDTH HEIGHT
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
    return 1;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
    return 1;
  }
  const unsigned long w = std::strtoul(argv[2], nullptr, 10);
  const unsigned long h = std::strtoul(argv[3], nullptr, 10);
  if (image.width != w || image.height != h) {
    std::fprintf(stderr, "%s: %u x %u pixels, expected %lu x %lu\n", argv[1], image.width,
                 image.height, w, h);
    return 1;
  }
  return 0;
}
