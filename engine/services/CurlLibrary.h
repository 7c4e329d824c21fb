#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

// Every function of the library the HTTP client calls, without its "curl_" prefix: the one list both the
// table's members and their resolution are made from.
#define PAWNLOOM_CURL_FUNCTIONS(X) \
    X(global_init)                 \
    X(easy_init)                   \
    X(easy_setopt)                 \
    X(easy_getinfo)                \
    X(easy_strerror)               \
    X(easy_cleanup)                \
    X(multi_init)                  \
    X(multi_add_handle)            \
    X(multi_remove_handle)         \
    X(multi_perform)               \
    X(multi_poll)                  \
    X(multi_wakeup)                \
    X(multi_info_read)             \
    X(multi_cleanup)

namespace engine {

// The HTTP transfer library, opened the first time the game fetches something rather than when the
// program starts: an offline run never maps it, nor the TLS, crypto and directory libraries it pulls in.
// The functions the HTTP client calls are resolved into this one table and called through it.
struct CurlLibrary {
    // The soname of the installed runtime library.
    static constexpr const char* kFile = "libcurl.so.4";

    // The process's library: opened and globally initialised once, on the first call, and never closed.
    // Null when that failed; loadError() then says why (the reason is also logged, once).
    static const CurlLibrary* instance();
    static const std::string& loadError();

    // Opens FILE in place of kFile for the process's library; only before the first instance() call, and
    // only for tests of what happens without the library. Returns false once the library is loaded.
    static bool useFileForTests(std::string file);

    // Opens FILE and resolves every function below. Null when the file cannot be opened or lacks one of
    // them, with the reason in ERROR; a library that is returned stays open for the process's life.
    static std::unique_ptr<CurlLibrary> open(const std::string& file, std::string& error);

#define PAWNLOOM_CURL_FUNCTION_MEMBER(name) decltype(&::curl_##name) name = nullptr;
    PAWNLOOM_CURL_FUNCTIONS(PAWNLOOM_CURL_FUNCTION_MEMBER)
#undef PAWNLOOM_CURL_FUNCTION_MEMBER
};

}  // namespace engine
