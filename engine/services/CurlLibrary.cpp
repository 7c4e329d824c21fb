#include "engine/services/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <utility>

#include "engine/services/Log.h"

namespace engine {

namespace {

struct ProcessLibrary {
    std::once_flag once;
    std::string file = CurlLibrary::kFile;
    bool started = false;
    std::unique_ptr<CurlLibrary> library;
    std::string error;
};

ProcessLibrary& processLibrary() {
    static ProcessLibrary* process = new ProcessLibrary;  // lives as long as the library it holds
    return *process;
}

std::mutex& fileMutex() {
    static std::mutex mutex;
    return mutex;
}

template <typename Function>
bool resolve(void* handle, const char* name, Function& function, const std::string& file,
             std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function) return true;
    error = file + " lacks " + name;
    return false;
}

void loadProcessLibrary(ProcessLibrary& process) {
    std::string file;
    {
        std::lock_guard lock(fileMutex());
        process.started = true;
        file = process.file;
    }
    std::string error;
    std::unique_ptr<CurlLibrary> library = CurlLibrary::open(file, error);
    if (library) {
        const CURLcode code = library->global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            error = file + " failed to initialise: " + library->easy_strerror(code);
            library.reset();  // its functions are never called again; the file stays open
        }
    }
    if (!library) {
        process.error = "HTTP is unavailable: " + error;
        log("http: %s; every download fails", process.error.c_str());
        return;
    }
    process.library = std::move(library);
}

}  // namespace

const CurlLibrary* CurlLibrary::instance() {
    ProcessLibrary& process = processLibrary();
    std::call_once(process.once, [&] { loadProcessLibrary(process); });
    return process.library.get();
}

const std::string& CurlLibrary::loadError() {
    instance();
    return processLibrary().error;
}

bool CurlLibrary::useFileForTests(std::string file) {
    ProcessLibrary& process = processLibrary();
    std::lock_guard lock(fileMutex());
    if (process.started) return false;
    process.file = std::move(file);
    return true;
}

std::unique_ptr<CurlLibrary> CurlLibrary::open(const std::string& file, std::string& error) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = file + " could not be loaded: " + (reason ? reason : "unknown reason");
        return nullptr;
    }
    auto library = std::make_unique<CurlLibrary>();
    const bool complete =
        resolve(handle, "curl_global_init", library->global_init, file, error) &&
        resolve(handle, "curl_easy_init", library->easy_init, file, error) &&
        resolve(handle, "curl_easy_setopt", library->easy_setopt, file, error) &&
        resolve(handle, "curl_easy_getinfo", library->easy_getinfo, file, error) &&
        resolve(handle, "curl_easy_strerror", library->easy_strerror, file, error) &&
        resolve(handle, "curl_easy_cleanup", library->easy_cleanup, file, error) &&
        resolve(handle, "curl_multi_init", library->multi_init, file, error) &&
        resolve(handle, "curl_multi_add_handle", library->multi_add_handle, file, error) &&
        resolve(handle, "curl_multi_remove_handle", library->multi_remove_handle, file, error) &&
        resolve(handle, "curl_multi_perform", library->multi_perform, file, error) &&
        resolve(handle, "curl_multi_poll", library->multi_poll, file, error) &&
        resolve(handle, "curl_multi_wakeup", library->multi_wakeup, file, error) &&
        resolve(handle, "curl_multi_info_read", library->multi_info_read, file, error) &&
        resolve(handle, "curl_multi_cleanup", library->multi_cleanup, file, error);
    if (!complete) {
        dlclose(handle);
        return nullptr;
    }
    return library;
}

}  // namespace engine
