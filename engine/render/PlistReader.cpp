#include "engine/render/PlistReader.h"

#include <tinyxml2.h>

#include <cstring>

#include "engine/core/Resources.h"

namespace engine {
namespace {

// Sheets nest a few levels; anything far deeper is not a sheet and must not exhaust the stack.
constexpr int kMaxDepth = 64;

std::optional<PlistValue> readValue(const tinyxml2::XMLElement& element, int depth);

std::optional<PlistValue> readDictionary(const tinyxml2::XMLElement& element, int depth) {
    PlistValue::Dictionary entries;
    for (const auto* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), "key") != 0) continue;
        const auto* valueElement = child->NextSiblingElement();
        if (valueElement == nullptr) break;
        auto value = readValue(*valueElement, depth + 1);
        if (!value) return std::nullopt;
        entries[child->GetText() ? child->GetText() : ""] = std::move(*value);
        child = valueElement;
    }
    return PlistValue(std::move(entries));
}

std::optional<PlistValue> readArray(const tinyxml2::XMLElement& element, int depth) {
    PlistValue::Array items;
    for (const auto* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        auto value = readValue(*child, depth + 1);
        if (!value) return std::nullopt;
        items.push_back(std::move(*value));
    }
    return PlistValue(std::move(items));
}

std::optional<PlistValue> readValue(const tinyxml2::XMLElement& element, int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    std::string_view name = element.Name();
    const char* text = element.GetText() ? element.GetText() : "";
    if (name == "dict") return readDictionary(element, depth);
    if (name == "array") return readArray(element, depth);
    if (name == "string" || name == "date" || name == "data") return PlistValue(std::string(text));
    if (name == "integer" || name == "real") return PlistValue(PlistValue(std::string(text)).number());
    if (name == "true") return PlistValue(true);
    if (name == "false") return PlistValue(false);
    return PlistValue();
}

}  // namespace

std::optional<PlistValue> PlistReader::parse(std::string_view xml, std::string* error) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        if (error) *error = document.ErrorStr() ? document.ErrorStr() : "not XML";
        return std::nullopt;
    }
    const auto* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), "plist") != 0 || root->FirstChildElement() == nullptr) {
        if (error) *error = "not a property list";
        return std::nullopt;
    }
    auto value = readValue(*root->FirstChildElement(), 0);
    if (!value && error) *error = "property list nested too deeply";
    return value;
}

std::optional<PlistValue> PlistReader::parseResource(std::string_view name, std::string* error) {
    auto xml = Resources::read(name);
    if (!xml) {
        if (error) *error = "cannot read " + std::string(name);
        return std::nullopt;
    }
    return parse(*xml, error);
}

}  // namespace engine
