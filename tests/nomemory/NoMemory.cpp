// This program's replaced non-throwing operator new (tests/support/NoMemory.h).
#include "tests/support/NoMemoryReplace.inc"
