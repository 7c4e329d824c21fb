#include "kits/Kits.h"

#include <cassert>

namespace kits {

namespace {
Kits::Set& current() {
    static Kits::Set set;
    return set;
}

template <typename Kit>
Kit& required(Kit* kit) {
    // Using a kit before the host installed it is a start-up ordering fault, not a run-time condition.
    assert(kit && "the kits are used before the host installed them");
    return *kit;
}
}  // namespace

void Kits::install(const Set& set) {
    current() = set;
}

bool Kits::installed() {
    const Set& set = current();
    return set.ads && set.social && set.gamesServices && set.analytics && set.share;
}

AdsKit& Kits::ads() {
    return required(current().ads);
}
SocialKit& Kits::social() {
    return required(current().social);
}
GamesServicesKit& Kits::gamesServices() {
    return required(current().gamesServices);
}
AnalyticsKit& Kits::analytics() {
    return required(current().analytics);
}
ShareKit& Kits::share() {
    return required(current().share);
}

}  // namespace kits
