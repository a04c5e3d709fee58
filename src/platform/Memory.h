// The process's heap, as the library asks it to give back what it holds free.
#pragma once

namespace zel::pivra::platform {

// Hands the heap's free pages back to the system. The C library keeps freed memory for later requests, and
// after a large block has come and gone it keeps up to twice that block's size free at the top of the
// heap: a body that lets a large document go before it reads the next calls this, so that the next one
// does not stand on top of the memory of the one before. Nothing happens where the library has no way.
void ReturnFreeMemory();

}  // namespace zel::pivra::platform
