#pragma once

#include <string>

#include "engine/core/Geometry.h"

class Utilities;

namespace engine {
class Node;
}

// What every page of the menu asks of the menu it opens over: the builder and the visible area it lays
// itself out in, the menu's sounds and music (which follow the stored "sound"), and the touch of the
// menu's own buttons, which a page switches off while it is open and on again as it closes.
class PageHost {
  public:
    // What a page's button plays as it acts (through playPageSound).
    static constexpr const char* kClickSound = "click2.mp3";

    virtual Utilities& pageBuilder() = 0;
    virtual engine::Size pageVisibleSize() const = 0;
    virtual engine::Vec2 pageVisibleOrigin() const = 0;
    // The node that outlives every page: steps that must run even when a page has gone run on it.
    virtual engine::Node& menuNode() = 0;

    virtual void playPageSound(const std::string& file) = 0;
    virtual void pausePageMusic() = 0;
    virtual void resumePageMusic() = 0;
    virtual void setMenuButtonsTouch(bool enabled) = 0;
    // The menu buttons the help page takes away while it is open: all but the winners, help and share
    // buttons, which keep their touch.
    virtual void setButtonsUnderHelpTouch(bool enabled) = 0;
    // The menu's bottom bar shows again, as a set-up page closes.
    virtual void showBottomBar() = 0;

  protected:
    ~PageHost() = default;
};
