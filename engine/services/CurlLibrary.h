#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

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

    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
};

}  // namespace engine
