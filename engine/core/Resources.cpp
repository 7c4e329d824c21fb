/*
 * Turns resource names into paths under one process-wide root folder and loads whole files from
 * there. Lookups go through fullPath(), so the name check comes before any disk access.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string& rootFolder() {
#ifdef PAWNLOOM_DEFAULT_RESOURCES_DIR
    static std::string root = PAWNLOOM_DEFAULT_RESOURCES_DIR;
#else
    static std::string root = "resources";
#endif
    return root;
}

bool staysInsideRoot(std::string_view name) {
    if (name.empty()) return false;
    std::filesystem::path path{std::string(name)};
    if (path.is_absolute()) return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b.png" passes.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

void Resources::setRoot(std::string root) {
    rootFolder() = std::move(root);
}

const std::string& Resources::root() {
    return rootFolder();
}

std::optional<std::string> Resources::fullPath(std::string_view name) {
    if (!staysInsideRoot(name)) return std::nullopt;
    std::filesystem::path path = std::filesystem::path(rootFolder()) / std::string(name);
    // With an error_code the check returns false on a file system error instead of throwing, so
    // the caller gets nothing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path.string();
}

std::optional<std::string> Resources::read(std::string_view name) {
    auto path = fullPath(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

}  // namespace engine
