// Pieces: turning and mirroring the cube array, the placement test with sideways nudges, drawing
// the next piece, outline edges and the piece copy.
#pragma once

#include "core/game_state.h"

// A cube array with its sizes and the pivot found by its mark.
struct TCubeArray {
    TGrid3<TPieceCube> cubes;
    int32_t size_x = 0, size_y = 0, size_z = 0;
    int32_t pivot_x = 0, pivot_y = 0, pivot_z = 0;
};

// Operations 1 .. 6 turn by a quarter (1/2 about x, 3/4 about y, 5/6 about z, each pair inverse);
// 7 .. 9 mirror along x, y, z.
TCubeArray transform_cubes(const TPiece& piece, int32_t operation);

// Up to three attempts at the piece's position, each nudging dx, dz by one cell away from the wall
// that the first offending cube crosses. With test_filled, a cube on a filled cell fails the
// attempt without a nudge. Cubes above the top layer need only stay within the width and depth.
bool find_placement(const TCubeArray& cubes, const TPiece& piece, bool test_filled, int32_t& dx, int32_t& dz);

// Makes cubes, sizes and pivot of the array the piece's own.
void take_cube_array(TPiece& piece, TCubeArray&& cubes);

// make 0: the next piece falls and a new next piece is drawn; 1 or 2: the next piece becomes a
// bomb or a big bomb.
void spawn_piece(int32_t make);
void compute_edges(TPiece& piece);
void copy_piece(const TPiece& source, TPiece& destination);
