// The helpers' heap: the ordinary C heap, so blocks are interchangeable with malloc/free.
//
// Kept alone in its own object file: a test program that defines ptAlloc and ptFree itself (a counting
// heap) links instead of this file and sees every block the helpers allocate and free.
#include <stdlib.h>

#include <ptgrid/helpers.h>

void* ptAlloc(size_t bytes) { return calloc(1, bytes ? bytes : 1); }

void ptFree(void* block) { free(block); }
