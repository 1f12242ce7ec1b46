#pragma once

// The second half of the falling step: drop keys, the gravity step, landing and the lock.
void drop_and_fall();
