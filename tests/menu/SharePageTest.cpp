// Sharing the menu: the JPEG copy in the host's folder, the share sheet's contents, and every way the
// share stops short.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/SettingsCatalogue.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "menu/MenuConfiguration.h"
#include "tests/menu/support/PagesFixture.h"
#include "tests/support/JpegHeader.h"

namespace keys = app::keys;

namespace {

// Follows a share from the captured picture to the host's share sheet. Most tests skip the real
// capture: they write a small PNG and hand its path to afterCaptured, which copies it as
// snapshot.jpg into the folder the host names and then calls share. The outcome is read from the
// journal and from the disk. The last test goes through the button instead, to cover the listener
// and a menu that disappears while the capture is pending.
class MenuShare : public PagesFixture {
  protected:
    MenuShare() { capture = (std::filesystem::path(snapshots) / "Screenshot.png").string(); }

    // The picture is half transparent, so the JPEG copy has an alpha channel to lose, and its
    // sides differ, so swapped width and height would show.
    void writeCapture() { ASSERT_TRUE(engine::Image(48, 32, {200, 40, 40, 128}).saveToFile(capture)); }
    // Reads the host's folder at the time of the call, so the result changes with
    // pagesHost.appDir. The name is appended directly, which is why the folder has to end with a
    // slash.
    std::string sharedCopy() const { return pagesHost.appDir + "snapshot.jpg"; }

    std::string capture;
};

TEST_F(MenuShare, TheCaptureIsCopiedAsAnRgbJpegAndSharedWithTheFixedTexts) {
    showMainMenu();
    writeCapture();
    menu()->afterCaptured(true, capture);

    ASSERT_TRUE(std::filesystem::exists(sharedCopy()));
    // Three components mean colour without alpha; a grey JPEG would have one.
    EXPECT_EQ(jpegComponents(sharedCopy()), 3);
    const auto copy = engine::Image::fromFile(sharedCopy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 48);
    EXPECT_EQ(copy->height(), 32);

    const auto shares = journal.entriesFor("share.share");
    // Has to hold before the arguments are read, since shares[0] on an empty list is undefined.
    ASSERT_EQ(shares.size(), 1u);
    const auto& args = shares[0].args;
    EXPECT_EQ(std::get<std::string>(args[0]), "Ludo Fernquill - Multiplayer Game ");
    EXPECT_EQ(std::get<std::string>(args[1]), "Ludo Tamberlit");
    EXPECT_EQ(std::get<std::string>(args[2]), sharedCopy());
    EXPECT_EQ(std::get<std::string>(args[3]), std::string("PlayStore Link ") + menuconfig::kStorePage +
                                                  " & AppStore Link " + menuconfig::kIosStorePage);
    EXPECT_EQ(std::get<bool>(args[4]), true);
    EXPECT_EQ(std::get<long long>(args[5]), 3);
    EXPECT_EQ(menu()->sharedPicturePath, sharedCopy());
    EXPECT_EQ(menu()->capturedPicturePath, capture);

    // The sheet's answer changes nothing in the menu.
    driver.advanceFrames(3);
    EXPECT_EQ(number(keys::availablechips), 25000);
}

// Each case breaks one step and leaves the others intact, so no other failure can hide the one
// being tested.
TEST_F(MenuShare, NothingIsSharedWhenAStepFails) {
    struct Case {
        const char* name;
        bool captured;
        bool writeCaptureFile;
        const char* captureContent;  // written over the capture when not null
        bool hostNamesFolder;
        bool folderWritable;
    };
    for (const Case c : {Case{"capture failed", false, true, nullptr, true, true},
                         Case{"no folder yet", true, true, nullptr, false, true},
                         Case{"capture missing", true, false, nullptr, true, true},
                         Case{"capture not a picture", true, true, "<html>oops</html>", true, true},
                         Case{"folder gone", true, true, nullptr, true, false}}) {
        SCOPED_TRACE(c.name);
        // A menu remembers the folder of an earlier share, so the "no folder yet" case needs one
        // that has not shared.
        showMainMenu();
        journal.clear();
        // Clears what an earlier case left behind; removing a file that does not exist is no
        // error.
        std::filesystem::remove(capture);
        std::filesystem::remove(sharedCopy());
        if (c.writeCaptureFile) writeCapture();
        // Replaces the PNG's content. The temporary stream closes at the end of the statement, so
        // the text is on disk before the menu reads the file.
        if (c.captureContent) std::ofstream(capture) << c.captureContent;
        const std::string folder = pagesHost.appDir;
        if (!c.hostNamesFolder) pagesHost.appDir.clear();
        if (!c.folderWritable) pagesHost.appDir = folder + "missing/";

        menu()->afterCaptured(c.captured, capture);
        EXPECT_TRUE(journal.entriesFor("share.share").empty());
        EXPECT_FALSE(std::filesystem::exists(sharedCopy()));
        // Restored for the next case, which builds its paths from this folder.
        pagesHost.appDir = folder;
    }
}

TEST_F(MenuShare, AHostWithoutAnAnswerLeavesTheFolderOfTheEarlierShare) {
    showMainMenu();
    writeCapture();
    menu()->afterCaptured(true, capture);
    const std::string folder = pagesHost.appDir;
    // With the first copy deleted, the file can exist at the end only if the second share wrote it
    // again.
    std::filesystem::remove(sharedCopy());
    // From here sharedCopy() no longer gives the full path, so the checks use the folder saved
    // above.
    pagesHost.appDir.clear();

    menu()->afterCaptured(true, capture);
    EXPECT_EQ(journal.entriesFor("share.share").size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(folder + "snapshot.jpg"));
    EXPECT_EQ(menu()->shareDirectory, folder);
}

TEST_F(MenuShare, TheButtonCapturesListensAndAMenuGoneBeforeTheAnswerIsLeftAlone) {
    showMainMenu();
    ASSERT_NE(menu()->shareButton.get(), nullptr);
    journal.clear();
    // Without drawing the capture fails on the next frame, so the press ends there.
    ASSERT_TRUE(tap(menu()->shareButton.get()));
    // The second press comes before any frame has run, and it too clicks and sets the listener,
    // hence two of each.
    ASSERT_TRUE(tap(menu()->shareButton.get()));
    EXPECT_EQ(clicks(), (std::vector<std::string>{"click2.mp3", "click2.mp3"}));
    EXPECT_EQ(journalled("share.setListener"), 2u);
    driver.advanceFrames(2);
    EXPECT_TRUE(journal.entriesFor("share.share").empty());
    // A failed capture ends the share before the host is asked for its folder.
    EXPECT_EQ(pagesHost.appDirQuestions, 0);

    ASSERT_TRUE(tap(menu()->shareButton.get()));
    // The scene is replaced before the next frame, so the capture's answer arrives when its menu
    // is gone. The frames that follow must pass without touching it, and the listener is removed
    // once, however often it was set.
    stage.replaceScene(engine::Scene::create());
    driver.advanceFrames(3);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(journalled("share.removeListener"), 1u);
}

}  // namespace
