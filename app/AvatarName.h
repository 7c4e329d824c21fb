#pragma once

#include <string>

// What a stored avatar ("user_img_name") stands for: one of the pictures that come with the game, or a
// web picture. Anything else, a name from an older version or a damaged store, shows the placeholder.
class AvatarName {
  public:
    static constexpr const char* kPlaceholder = "user.png";
    static constexpr int kBundledCount = 16;

    // "usr1.png" to "usr16.png".
    static std::string bundledPicture(int number);
    static bool isBundled(const std::string& picture);
    // A web picture is an https address; only those are ever fetched.
    static bool isWebPicture(const std::string& picture);
    // The local picture to show for a stored avatar that is not a web picture.
    static std::string localPicture(const std::string& stored);
};
