/*
 * Turns a captured screenshot into a file ready to share and passes it, with text and store links,
 * to the share kit. A caller runs saveSnapshot first and calls share with the snapshot's path only
 * when that returned true, since share does not look at the file itself.
 */
#include "app/SnapshotShare.h"

#include <optional>

#include "app/KitNames.h"
#include "engine/render/Image.h"
#include "engine/services/Log.h"
#include "kits/Kits.h"
#include "kits/ShareInfo.h"
#include "kits/ShareKit.h"

namespace app::snapshotshare {

std::string storeLinks() {
    return std::string("PlayStore Link ") + kStorePage + " & AppStore Link " + kIosStorePage;
}

bool saveSnapshot(const std::string& captured, const std::string& snapshot, const char* who) {
    const std::optional<engine::Image> picture = engine::Image::fromFile(captured);
    // An empty picture counts as a failed read and is caught before SNAPSHOT is touched.
    if (!picture || picture->empty()) {
        engine::log("%s: cannot read the capture %s; nothing is shared", who, captured.c_str());
        return false;
    }
    if (!picture->saveToFile(snapshot)) {
        engine::log("%s: cannot write %s; nothing is shared", who, snapshot.c_str());
        return false;
    }
    return true;
}

void share(const std::string& text, const std::string& title, const std::string& image) {
    kits::ShareInfo info;
    info.text = text;
    info.title = title;
    info.image = image;
    info.link = storeLinks();
    info.platform = kitnames::kSharePlatform;
    info.showDialog = kitnames::kShareShowsDialog;
    kits::Kits::share().share(info);
}

}  // namespace app::snapshotshare
