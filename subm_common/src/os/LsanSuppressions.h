#pragma once
// LeakSanitizer suppressions built into every program of a
// -DORV_SANITIZE=address build (the test programs and the administrator
// itself), so they apply however the program is started. Include this
// header in exactly one unit of a program: the one that holds its main.
//
// cpprestsdk runs its TLS connections on a pool of threads of its own that
// lives until the process ends; it is never joined. OpenSSL keeps state per
// thread (the error queue, first made by the ERR_clear_error that asio's TLS
// engine calls before every SSL call, and the thread's two random
// generators with their ciphers) and frees it when the thread ends. The pool
// threads never end, so at exit their state is reported as lost, with the
// objects only it refers to as indirect leaks. It does not grow with the
// number of clients or requests (one set per pool thread) and no client of
// ours holds it: destroying every client leaves it as it is.
//
// libcrypto is built without frame pointers, so the default (fast) unwinder
// of the allocation stacks stops at OpenSSL's allocator: the frames that
// show where the state was made (asio's TLS engine in libcpprest, on the
// pool's threads) are only seen with fast_unwind_on_malloc=0. The patterns
// therefore name OpenSSL's own allocation functions: only what libcrypto
// allocates itself is ignored. A client, connection or request we fail to
// free (our objects and cpprestsdk's, made by operator new outside
// libcrypto) is still reported.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:CRYPTO_malloc\n"
           "leak:CRYPTO_zalloc\n"
           "leak:CRYPTO_strdup\n"
           "leak:CRYPTO_strndup\n"
           "leak:ERR_vset_error\n";
}
#endif
