// The passes of one frame in their order.
#pragma once

void draw_scene();
