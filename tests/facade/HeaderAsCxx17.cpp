// Built as C++17 with every warning: the public header must stay usable by C++17 callers.
#include <pivra/PDFProcessor.h>

static_assert(sizeof(long) == 8, "the interface's longs are 64 bits on this platform");
