// Depth without colour: the number of its layer on the top of every settled cube that shows it.
#pragma once

// In the well's space (shaken with it), after the cubes; nothing unless layer_marks is on.
void draw_layer_marks();
