#pragma once

#include <string>

namespace kits {

// What the social network kit tells its one listener, on the main thread. Every callback does nothing
// unless overridden.
class SocialListener {
  public:
    virtual ~SocialListener() = default;

    virtual void onSharedSuccess(const std::string& /*message*/) {}
    virtual void onSharedFailed(const std::string& /*message*/) {}
    virtual void onSharedCancel() {}
    virtual void onApiResult(const std::string& /*key*/, const std::string& /*message*/) {}
    virtual void onPermission(const std::string& /*message*/) {}
    virtual void onFetchFriends(bool /*ok*/, const std::string& /*message*/) {}
    virtual void onRequestInvitableFriends(const std::string& /*friendsJson*/) {}
    virtual void onInviteFriendsWithInviteIdsResult(bool /*result*/, const std::string& /*message*/) {}
    virtual void onInviteFriendsResult(bool /*result*/, const std::string& /*message*/) {}
};

}  // namespace kits
