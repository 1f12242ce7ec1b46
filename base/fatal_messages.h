// Every message that ends the program, in one place: the caption and the first line of its box,
// the game's own words (Windows-1250). The line under it, naming the file and what to do, comes
// from the help functions of message_box.h; a box ends the program with exit_cannot_start
// (base/exit_status.h), in the window and in quadrelon-sim alike (which prints it on standard
// error).
#pragma once

struct TFatalMessage {
    const char* caption;
    const char* text;
};

namespace Fatal {
// Quadrelon.kfg missing, cut short or unreadable.
inline constexpr TFatalMessage no_settings_file{"Error!", "There is no config file! Run game configuration!"};
// The sound library does not start; its reason follows on the next line. The game then goes on
// without sound.
inline constexpr TFatalMessage sound_start{"Blad!", "Blad przy inicjalizacji dzwieku!"};
// A sample of dane/ cannot be loaded; the file's name and the library's reason follow. Only a
// missing file ends the program; one that is there but cannot be played is silent.
inline constexpr TFatalMessage sample{"Blad!", "Blad przy wczytywaniu dzieku "};
// No block set in Klocki/.
inline constexpr TFatalMessage no_block_set{"Error!", "There is no blocks set in game directory!"};
// A texture of dane/ cannot be opened (its path follows); a damaged one shows what the reader
// found under the same caption.
inline constexpr TFatalMessage texture{"ERROR", "Nie mozna otworzyc tekstury! "};
// A model of dane/ cannot be read (its path follows).
inline constexpr TFatalMessage model{"ERROR", "Nie wczytano obiektu! "};
// The window gets no OpenGL context, or not the one the game draws with.
inline constexpr TFatalMessage no_gl_context{"Error", "Can't Create A GL Rendering Context."};
inline constexpr TFatalMessage gl_not_current{"Error", "Can't activate GLRC."};
inline constexpr TFatalMessage unusable_pixel_format{"Error", "Can't Set The PixelFormat."};
inline constexpr TFatalMessage no_pixel_format{"Error", "Cant't Find A Suitable PixelFormat."};
// Full screen was refused and the player chose not to play in a window.
inline constexpr TFatalMessage no_display_mode{"ERROR", "Program will now close."};
// The game folder cannot be made the current folder.
inline constexpr TFatalMessage no_game_folder{"Error!", "Cannot make the game folder the current folder."};
} // namespace Fatal
