#pragma once
// ThreadSanitizer suppressions built into every program of a
// -DORV_SANITIZE=thread build (the test programs and the administrator
// itself, which tests start as a child), so they apply however the program
// is started (CTest, by hand, under a debugger, as a child of a test).
// Include this header in exactly one unit of a program: the one that holds
// its main, which is always linked.
//
// libssl/libcrypto are not instrumented: their lock-free double-checked
// caches (certificate extensions of the shared trust store and server
// certificate, read by concurrent handshakes on several service threads)
// show up as races on the memcmp/malloc calls they make.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions()
{
    return "called_from_lib:libcrypto.so.3\n"
           "called_from_lib:libssl.so.3\n"
           // The same caches race through the library's own memcmp/malloc
           // calls, which the interceptors see with libcrypto's frames in
           // the stack.
           "race:libcrypto.so.3\n"
           "race:libssl.so.3\n"
           "race:ASN1_STRING_*\n"
           // cpprestsdk (libcpprest) and libstdc++'s exception reference
           // counts are not instrumented either: the last release of a pplx
           // cancellation state, a request context, an HTTP exception or an
           // exception_ptr happens inside them, so the free on the library's
           // I/O thread looks unordered against our earlier release or read.
           // Only those deleting frames are named.
           "race:pplx::details::_CancellationTokenState::~_CancellationTokenState\n"
           "race:web::http::client::details::asio_context::~asio_context\n"
           "race:web::http::http_exception::~http_exception\n"
           "race:std::__exception_ptr::exception_ptr::_M_release\n"
           // The response headers that libcpprest's I/O thread writes and
           // HttpClient::Send reads once the exchange has completed: the
           // completion is signalled inside the uninstrumented library.
           "race:libcpprest.so.2.10\n"
           // Qt's own threads (the QML engine's loader thread, QThread's
           // start and finish, the event dispatcher's wake-ups) synchronise through Qt's futex-based mutex,
           // which lives inside the uninstrumented Qt libraries: the frees
           // and wait-condition teardown they make look unordered against
           // the main thread's set-up. Only calls made from inside Qt are
           // ignored; our own code's accesses are still checked. The same
           // holds for GLib, whose main loop runs Qt's event dispatch.
           "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Qml.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n"
           // glibc's time-zone set-up (localtime on one thread, a Qt thread's
           // time conversion on another) runs under a lock inside libc that
           // the sanitizer cannot see.
           "race:tzset_internal\n";
}
#endif
