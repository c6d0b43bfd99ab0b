#pragma once
// LeakSanitizer suppressions built into every program of a
// -DORV_SANITIZE=address build (the test programs and the administrator
// itself), so they apply however the program is started. Include this
// header in exactly one unit of a program: the one that holds its main.
//
// What they cover: cpprestsdk runs its TLS connections on a pool of threads
// of its own that lives until the process ends; it is never joined. OpenSSL
// keeps state per thread (the error queue, made by the first ERR_ call on the
// thread, which is the ERR_clear_error that asio's TLS engine calls before
// every SSL call, and the thread's two random generators, with the primary
// generator, the fetched ciphers and the provider they hold) and frees it
// when the thread ends. The pool threads never end, and LeakSanitizer does
// not see what a thread keeps through pthread_setspecific, so at exit that
// state is reported as lost. One set per pool thread: it does not grow with
// the number of clients or requests, and destroying every client leaves it
// as it is. Nothing of ours holds it.
//
// How they name it: by OpenSSL's own functions that make the per-thread
// state, so that an OpenSSL object of ours left undestroyed (a TLS context or
// session of the network code, a client's trust store) is still reported.
// Those frames are only in the allocation stacks with
// ASAN_OPTIONS=fast_unwind_on_malloc=0: libcrypto is built without frame
// pointers, and the default (fast) unwinder stops at OpenSSL's allocator.
// With the default unwinder every OpenSSL allocation has the same two
// frames, ours and the library's alike, and only OpenSSL's allocation
// functions tell them from the rest: that run ignores everything libcrypto
// allocates itself (our objects and cpprestsdk's, made by operator new, are
// still reported). Leak checks of our OpenSSL objects therefore run with
// full stacks (tests/orvanel_common/rest_client/TlsLeakCheckTest.cpp).
#if defined(__SANITIZE_ADDRESS__)
#include <cstdlib>
#include <cstring>

namespace os
{
// True when ASAN_OPTIONS turns the fast unwinder off for allocations (its
// last setting counts, as for the sanitizer's own parser).
inline bool LsanFullAllocationStacks()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    if (options == nullptr)
        return false;
    static const char kName[] = "fast_unwind_on_malloc=";
    bool full = false;
    for (const char* at = std::strstr(options, kName); at != nullptr; at = std::strstr(at + 1, kName))
    {
        if (at != options && std::strchr(" ,:\t\n\r", at[-1]) == nullptr)
            continue;
        const char* value = at + sizeof(kName) - 1;
        full = value[0] == '0' || std::strncmp(value, "false", 5) == 0 || std::strncmp(value, "no", 2) == 0;
    }
    return full;
}
} // namespace os

extern "C" const char* __lsan_default_suppressions()
{
    if (os::LsanFullAllocationStacks())
        return
            // A thread's public random generator, made on its first use; freed
            // when the thread ends, so kept by cpprestsdk's pool threads until exit.
            "leak:RAND_get0_public\n"
            // The same for the thread's private random generator.
            "leak:RAND_get0_private\n"
            // A thread's error queue and the texts it holds, made by the first
            // ERR_ call on the thread; freed when the thread ends, so kept by
            // cpprestsdk's pool threads until exit.
            "leak:^ERR_\n";
    // Default unwinder: OpenSSL's allocation functions are the only frames.
    return "leak:CRYPTO_malloc\n"
           "leak:CRYPTO_zalloc\n"
           "leak:CRYPTO_strdup\n"
           "leak:CRYPTO_strndup\n"
           "leak:ERR_vset_error\n";
}
#endif
