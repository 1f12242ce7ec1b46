// Message boxes of the game window, shown with SDL.
#pragma once

// Routes show_message_box to SDL's modal message box.
void use_sdl_message_boxes();
