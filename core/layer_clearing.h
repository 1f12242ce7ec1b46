// After a lock: full layers are scored, vanish and are removed; moved blocks settle; the well
// content may be revealed again cell by cell.
#pragma once

void check_layers();
void vanish_and_remove();
void settle_blocks();
void slow_reveal();
