/*
 * Keeps one process-wide set of kit pointers and hands out a silent kit wherever one is null. The
 * choice is made per kit at each lookup, so a set with only ads filled in gives that kit and four
 * silent ones.
 */
#include "kits/Kits.h"

#include "kits/SilentKits.h"

namespace kits {

namespace {
Kits::Set& current() {
    static Kits::Set set;
    return set;
}

template <typename Kit>
Kit& orSilent(Kit* kit, Kit* silent) {
    return kit ? *kit : *silent;
}
}  // namespace

void Kits::install(const Set& set) {
    // Replaces the whole set without merging: a null member drops the kit installed before it.
    current() = set;
}

bool Kits::installed() {
    const Set& set = current();
    return set.ads && set.social && set.gamesServices && set.analytics && set.share;
}

AdsKit& Kits::ads() {
    return orSilent(current().ads, SilentKits::set().ads);
}
SocialKit& Kits::social() {
    return orSilent(current().social, SilentKits::set().social);
}
GamesServicesKit& Kits::gamesServices() {
    return orSilent(current().gamesServices, SilentKits::set().gamesServices);
}
AnalyticsKit& Kits::analytics() {
    return orSilent(current().analytics, SilentKits::set().analytics);
}
ShareKit& Kits::share() {
    return orSilent(current().share, SilentKits::set().share);
}

}  // namespace kits
