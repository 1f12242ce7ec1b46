// The keys the program names, by their DirectInput scan codes: the codes of the keyboard
// snapshot, of the key slots in the settings file and of the headless runner's scripts.
#pragma once

#include <cstdint>

constexpr int32_t scan_escape = 1;
constexpr int32_t scan_backspace = 14;
constexpr int32_t scan_tab = 15;
constexpr int32_t scan_q = 16, scan_w = 17, scan_e = 18, scan_r = 19;
constexpr int32_t scan_t = 20, scan_u = 22, scan_p = 25;
constexpr int32_t scan_h = 35;
constexpr int32_t scan_enter = 28;
constexpr int32_t scan_left_ctrl = 29;
constexpr int32_t scan_a = 30, scan_s = 31, scan_d = 32;
constexpr int32_t scan_l = 38;
constexpr int32_t scan_left_shift = 42;
constexpr int32_t scan_z = 44, scan_c = 46;
constexpr int32_t scan_right_shift = 54;
constexpr int32_t scan_kp_multiply = 55;
constexpr int32_t scan_space = 57;
constexpr int32_t scan_f1 = 59, scan_f2 = 60, scan_f3 = 61, scan_f4 = 62, scan_f5 = 63, scan_f6 = 64;
constexpr int32_t scan_kp_minus = 74;
constexpr int32_t scan_kp_plus = 78;
constexpr int32_t scan_print_screen = 183;
constexpr int32_t scan_right_alt = 184;
constexpr int32_t scan_home = 199, scan_up = 200, scan_page_up = 201;
constexpr int32_t scan_left = 203;
constexpr int32_t scan_right = 205;
constexpr int32_t scan_end = 207, scan_down = 208, scan_page_down = 209;
