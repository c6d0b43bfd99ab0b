#pragma once
// Poisoning of pooled memory under AddressSanitizer (`BlockPool`,
// `CellPool`): a free block or cell, and a chunk's unused end, read as
// freed memory would; without the sanitizer nothing.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ORV_POOL_POISON(at, size) ASAN_POISON_MEMORY_REGION((at), (size))
#define ORV_POOL_UNPOISON(at, size) ASAN_UNPOISON_MEMORY_REGION((at), (size))
#else
#define ORV_POOL_POISON(at, size) ((void)(at), (void)(size))
#define ORV_POOL_UNPOISON(at, size) ((void)(at), (void)(size))
#endif
