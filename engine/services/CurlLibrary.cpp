#include "engine/services/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <utility>

#include "engine/services/Log.h"

namespace engine {

namespace {

struct ProcessLibrary {
    std::once_flag once;
    std::mutex fileMutex;  // file and started, which a test may reach before the first request
    std::string file = CurlLibrary::kFile;
    bool started = false;
    std::unique_ptr<CurlLibrary> library;
    std::string error;
};

ProcessLibrary& processLibrary() {
    // Never destroyed: a client kept in a static (the shared one) is destroyed at exit, after this would
    // be, and still calls through the table then.
    static ProcessLibrary* process = new ProcessLibrary;
    return *process;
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
        std::lock_guard lock(process.fileMutex);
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
    std::lock_guard lock(process.fileMutex);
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
    bool complete = true;
#define PAWNLOOM_RESOLVE_CURL_FUNCTION(name) \
    complete = complete && resolve(handle, "curl_" #name, library->name, file, error);
    PAWNLOOM_CURL_FUNCTIONS(PAWNLOOM_RESOLVE_CURL_FUNCTION)
#undef PAWNLOOM_RESOLVE_CURL_FUNCTION
    if (!complete) {
        dlclose(handle);
        return nullptr;
    }
    return library;
}

}  // namespace engine
