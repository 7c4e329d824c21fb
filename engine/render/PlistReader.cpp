/*
 * Parses XML with tinyxml2, then walks the elements recursively into a tree of PlistValue.
 * readValue() chooses by element name and hands dictionaries and arrays to their own readers,
 * which call it back one level deeper for each value. A false result means excess depth alone and
 * travels up to parse(), which turns it into an error text.
 */
#include "engine/render/PlistReader.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Resources.h"

namespace engine {
namespace {

// Sheets nest a few levels; anything far deeper is not a sheet and must not exhaust the stack.
constexpr int kMaxDepth = 64;

bool readValue(const tinyxml2::XMLElement& element, int depth, PlistValue& out);

bool readDictionary(const tinyxml2::XMLElement& element, int depth, PlistValue& out) {
    PlistValue::Dictionary entries;
    for (const auto* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        // An element that is not a key where one is due is passed over.
        if (std::strcmp(child->Name(), "key") != 0) continue;
        const auto* valueElement = child->NextSiblingElement();
        if (valueElement == nullptr) break;
        // A repeated key finds its earlier entry, so the later value replaces it; an element of
        // unknown name leaves the entry as it was.
        PlistValue& slot = entries[child->GetText() ? child->GetText() : ""];
        if (!readValue(*valueElement, depth + 1, slot)) return false;
        // Steps onto the value so that the loop goes on after the pair; a value element itself
        // named "key" would otherwise start the next pair.
        child = valueElement;
    }
    out = PlistValue(std::move(entries));
    return true;
}

bool readArray(const tinyxml2::XMLElement& element, int depth, PlistValue& out) {
    PlistValue::Array items;
    for (const auto* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        // The item is added before it is read, so an unknown element still takes its place as an
        // empty value and later indices hold.
        items.emplace_back();
        if (!readValue(*child, depth + 1, items.back())) return false;
    }
    out = PlistValue(std::move(items));
    return true;
}

// False when the value nests too deeply.
bool readValue(const tinyxml2::XMLElement& element, int depth, PlistValue& out) {
    if (depth > kMaxDepth) return false;
    std::string_view name = element.Name();
    const char* text = element.GetText() ? element.GetText() : "";
    if (name == "dict") return readDictionary(element, depth, out);
    if (name == "array") return readArray(element, depth, out);
    if (name == "string" || name == "date" || name == "data") {
        // Dates and data stay as the text written, without decoding.
        out = PlistValue(std::string(text));
    } else if (name == "integer" || name == "real") {
        // Text that does not start with a number gives 0.
        out = PlistValue(std::strtod(text, nullptr));
    } else if (name == "true" || name == "false") {
        out = PlistValue(name == "true");
    }
    return true;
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
    PlistValue value;
    // The first element under the root is the value; any after it are ignored.
    if (!readValue(*root->FirstChildElement(), 0, value)) {
        if (error) *error = "property list nested too deeply";
        return std::nullopt;
    }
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
