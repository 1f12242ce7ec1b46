// A TGA picture as the game reads its textures at start-up.
#include "assets/tga_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    TTgaImage image;
    if (!read_tga(image, write_fuzz_file("dane/fuzz.tga", data, size))) {
        if (!image.data.empty()) fuzz_fault("a refused picture keeps pixels");
        return 0;
    }
    // Bytes per pixel is bits_per_pixel / 8 in whole numbers: 64 by 32 at 24 bits expects 64 * 32
    // * 3 = 6144 bytes. Computing in int64_t keeps large dimensions from overflowing.
    const int64_t expected = int64_t{image.width} * image.height * (image.bits_per_pixel / 8);
    if (expected <= 0 || static_cast<int64_t>(image.data.size()) != expected)
        fuzz_fault("pixel memory does not match the picture's size");
    return 0;
}
