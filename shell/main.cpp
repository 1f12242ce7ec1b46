// Entry of the game. Until the game window exists it does the part of the start-up that needs
// no window and says where the game stands.
#include "frontend/message_box.h"
#include "frontend/settings_file.h"
#include "shell/program_folder.h"
#include "shell/sdl_message_box.h"

#include <cstdio>

int main() {
    use_sdl_message_boxes();
    if (!enter_program_folder()) {
        show_message_box("Error!", "Cannot make the game folder the current folder.");
        return 1;
    }
    if (!wczytajkfg()) return 0;
    std::puts("Quadrelon: settings read. The game window is not built yet; quadrelon-sim runs the game logic "
              "headless in the meantime.");
    return 0;
}
