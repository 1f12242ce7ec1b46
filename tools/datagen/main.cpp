// quadrelon-datagen GAME_DIR BLOCK_SET_FOLDER
// Paints the textures, builds the models, synthesises the sounds into GAME_DIR/dane and compiles
// every block set source (*.txt) of BLOCK_SET_FOLDER into GAME_DIR/Klocki. Run by the build.
// quadrelon-datagen --icons THEME_DIR ID
// Paints the program's icon into THEME_DIR/NxN/apps/ID.png at each size of an icon theme.
#include "assets/block_set_source.h"
#include "base/exit_status.h"
#include "tools/datagen/font.h"
#include "tools/datagen/icons.h"
#include "tools/datagen/models.h"
#include "tools/datagen/sounds.h"
#include "tools/datagen/textures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Truncates any file of that name and writes in binary mode; good() turns false if the file could
// not be opened or a write failed, and either case is reported with the path, so callers need only
// the flag.
bool write_file(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file.good()) return true;
    std::fprintf(stderr, "quadrelon-datagen: cannot write %s\n", path.string().c_str());
    return false;
}

// Copies the text into bytes so the models share write_file's error report.
bool write_text(const fs::path& path, const std::string& text) {
    return write_file(path, {text.begin(), text.end()});
}

// One texture: the picture the paint function returns is saved as TGA with the given image type
// and bits per pixel, where 32 keeps alpha and 24 drops it.
struct TTextureJob {
    const char* file_name;
    int32_t type; // 2 uncompressed, 10 run-length encoded
    int32_t bits;
    std::function<TPicture()> paint;
};

bool write_textures(const fs::path& data) {
    // kratka1 to kratka8 take cube tiles 0 to 7, one below their number, and kratka0 takes tile 8;
    // only the font has 32 bits.
    const TTextureJob jobs[] = {
        {"font.tga", 10, 32, paint_font},
        {"kratka0.tga", 2, 24, [] { return paint_cube_tile(8); }},
        {"kratka1.tga", 2, 24, [] { return paint_cube_tile(0); }},
        {"kratka2.tga", 2, 24, [] { return paint_cube_tile(1); }},
        {"kratka3.tga", 2, 24, [] { return paint_cube_tile(2); }},
        {"kratka4.tga", 2, 24, [] { return paint_cube_tile(3); }},
        {"kratka5.tga", 2, 24, [] { return paint_cube_tile(4); }},
        {"kratka6.tga", 2, 24, [] { return paint_cube_tile(5); }},
        {"kratka7.tga", 2, 24, [] { return paint_cube_tile(6); }},
        {"kratka8.tga", 2, 24, [] { return paint_cube_tile(7); }},
        {"kratka.tga", 10, 24, paint_wall_grid},
        {"kratkalogo.tga", 2, 24, paint_logo_tile},
        {"scianatex.tga", 2, 24, paint_backdrop},
        {"syf.tga", 2, 24, paint_grime},
        {"ogien.tga", 10, 24, paint_fire},
        {"swiatlo.tga", 10, 24, paint_light},
        {"texbomba.tga", 2, 24, [] { return paint_bomb(false); }},
        {"texbomba2.tga", 2, 24, [] { return paint_bomb(true); }},
    };
    // Files are painted and written one at a time in table order; the first failure ends the loop
    // and leaves the files already written.
    for (const TTextureJob& job : jobs)
        if (!write_file(data / job.file_name, encode_tga(job.paint(), job.type, job.bits))) return false;
    return true;
}

bool write_models(const fs::path& data) {
    return write_text(data / "kl.obj", make_bevelled_cube_obj()) &&
           write_text(data / "klp.obj", make_plain_cube_obj()) &&
           write_text(data / "bomba.obj", make_bomb_obj()) && write_text(data / "logo.obj", make_logo_obj());
}

bool write_sounds(const fs::path& data) {
    const std::pair<const char*, std::function<TSound()>> jobs[] = {
        {"klocopad2.wav", make_knock}, {"bzium1.wav", make_buzz}, {"bum.wav", make_explosion},
        {"wyb.wav", make_tick},        {"pop.wav", make_pop},     {"obrot.wav", make_swish},
        {"spusc.wav", make_whoosh},    {"etap.wav", make_chime},  {"znik3.wav", make_shimmer},
    };
    // Each generated sound is encoded as WAV; the first failed write stops the rest.
    for (const auto& [file_name, make] : jobs)
        if (!write_file(data / file_name, encode_wav(make()))) return false;
    return true;
}

bool write_block_sets(const fs::path& sources, const fs::path& blocks) {
    std::vector<fs::path> files;
    // Only regular files ending in .txt count; each becomes a file of the same stem with the
    // .zkloc extension, so a.txt gives a.zkloc.
    for (const fs::directory_entry& entry : fs::directory_iterator(sources))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the compile and error order the same on
    // every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& source : files) {
        std::ifstream file(source, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const TBlockSetSource set = parse_block_set_source(text);
        // A parse error names the source file and stops before that set is written; sets compiled
        // earlier stay.
        if (!set.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", source.string().c_str(), set.error.c_str());
            return false;
        }
        if (!write_file(blocks / (source.stem().string() + ".zkloc"), encode_block_set(set.pieces)))
            return false;
    }
    return true;
}

bool write_icons(const fs::path& theme, const std::string& id) {
    for (const int32_t size : icon_sizes) {
        // For example size 48 goes into THEME_DIR/48x48/apps/ID.png.
        const fs::path folder = theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code error;
        fs::create_directories(folder, error);
        const std::vector<uint8_t> png = encode_png(paint_icon(size));
        // An empty PNG means libpng failed; the folder error is checked here, after painting, and
        // any of the three ends the loop.
        if (error || png.empty() || !write_file(folder / (id + ".png"), png)) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The icon mode is tested first and needs exactly three arguments; any other count but two is
    // a usage error.
    if (argc == 4 && std::string(argv[1]) == "--icons")
        return write_icons(argv[2], argv[3]) ? exit_ok : exit_bad_arguments;
    if (argc != 3) {
        std::fprintf(stderr, "usage: quadrelon-datagen GAME_DIR BLOCK_SET_FOLDER\n"
                             "       quadrelon-datagen --icons THEME_DIR ID\n");
        return exit_bad_arguments;
    }
    const fs::path game = argv[1], data = game / "dane", blocks = game / "Klocki";
    std::error_code error;
    fs::create_directories(data, error);
    fs::create_directories(blocks, error);
    if (error) {
        std::fprintf(stderr, "quadrelon-datagen: cannot make the folders in %s\n", game.string().c_str());
        return exit_bad_arguments;
    }
    // The && chain runs the steps in order and skips the rest once one fails; the failing step has
    // already printed its message.
    const bool done =
        write_textures(data) && write_models(data) && write_sounds(data) && write_block_sets(argv[2], blocks);
    return done ? exit_ok : exit_bad_arguments; // the folders it was given cannot take the files
}
