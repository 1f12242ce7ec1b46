/*
 * Lists the picture file and filtering mode of each texture slot in slot order; only slot 0, the
 * font, uses mode 1.
 */
#include "assets/texture_slots.h"

const std::array<TTextureFile, texture_slot_count> texture_files = {{
    {"font.tga", 1},
    {"kratka1.tga", 0},
    {"syf.tga", 0},
    {"kratka0.tga", 0},
    {"scianatex.tga", 0},
    {"kratka2.tga", 0},
    {"kratka3.tga", 0},
    {"kratka4.tga", 0},
    {"kratka5.tga", 0},
    {"kratka6.tga", 0},
    {"ogien.tga", 0},
    {"swiatlo.tga", 0},
    {"kratkalogo.tga", 0},
    {"kratka7.tga", 0},
    {"kratka8.tga", 0},
    {"kratka.tga", 0},
    {"texbomba.tga", 0},
    {"texbomba2.tga", 0},
}};
