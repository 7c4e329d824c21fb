/*
 * Tells the kinds of stored avatar name apart by plain text comparison, so an unrecognised name
 * resolves to the placeholder.
 */
#include "app/AvatarName.h"

std::string AvatarName::bundledPicture(int number) {
    return "usr" + std::to_string(number) + ".png";
}

bool AvatarName::isBundled(const std::string& picture) {
    if (picture == kPlaceholder) return true;
    for (int number = 1; number <= kBundledCount; ++number) {
        if (picture == bundledPicture(number)) return true;
    }
    return false;
}

bool AvatarName::isWebPicture(const std::string& picture) {
    return picture.starts_with("https://");
}

std::string AvatarName::localPicture(const std::string& stored) {
    return isBundled(stored) ? stored : kPlaceholder;
}
