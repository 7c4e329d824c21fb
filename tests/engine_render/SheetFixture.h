#pragma once

#include <string>

#include "FixtureFolder.h"
#include "engine/render/Image.h"

// A tiny sheet "tiles.plist" / "tiles.png" (12 x 4 pixels):
//   "red.png"     4x4 at (0,0), plain red;
//   "turned.png"  a 4 x 2 picture (top row green, bottom row blue, right column white) lying a quarter
//                 turn clockwise at (4,0) in a 2 x 4 part;
//   "trimmed.png" 2x2 yellow at (8,0), cut from a 4x4 picture whose lower-right quarter it is.
// and a plain picture file "red.png" that is all black, to tell frames from files.
namespace sheet_fixture {

inline const engine::Color4B kRed{255, 0, 0, 255};
inline const engine::Color4B kGreen{0, 255, 0, 255};
inline const engine::Color4B kBlue{0, 0, 255, 255};
inline const engine::Color4B kWhite{255, 255, 255, 255};
inline const engine::Color4B kYellow{255, 255, 0, 255};

// The upright picture of "turned.png": 4 wide, 2 tall.
inline engine::Image turnedPicture() {
    engine::Image picture(4, 2);
    for (int x = 0; x < 4; ++x) {
        picture.setPixel(x, 0, x == 3 ? kWhite : kGreen);
        picture.setPixel(x, 1, x == 3 ? kWhite : kBlue);
    }
    return picture;
}

inline engine::Image sheetPicture() {
    engine::Image sheet(12, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) sheet.setPixel(x, y, kRed);
    engine::Image upright = turnedPicture();
    // A quarter turn clockwise: the picture's pixel (x, y) lands at (height - 1 - y, x) of the part.
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width(); ++x)
            sheet.setPixel(4 + (upright.height() - 1 - y), x, upright.pixel(x, y));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) sheet.setPixel(8 + x, y, kYellow);
    return sheet;
}

inline const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>red.png</key>
        <dict>
            <key>frame</key><string>{{0,0},{4,4}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{4,4}</string>
        </dict>
        <key>turned.png</key>
        <dict>
            <key>frame</key><string>{{4,0},{4,2}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{4,2}</string>
        </dict>
        <key>trimmed.png</key>
        <dict>
            <key>frame</key><string>{{8,0},{2,2}}</string>
            <key>offset</key><string>{1,-1}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{4,4}</string>
        </dict>
        <key>outside.png</key>
        <dict>
            <key>frame</key><string>{{10,0},{4,4}}</string>
            <key>rotated</key><false/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>tiles.png</string>
        <key>size</key><string>{12,4}</string>
    </dict>
</dict>
</plist>
)";

inline void writeTo(const FixtureFolder& folder, const std::string& subfolder = "") {
    folder.writeImage(subfolder + "tiles.png", sheetPicture());
    folder.write(subfolder + "tiles.plist", kPlist);
    folder.writeImage(subfolder + "red.png", engine::Image(3, 3, {0, 0, 0, 255}));
}

}  // namespace sheet_fixture
