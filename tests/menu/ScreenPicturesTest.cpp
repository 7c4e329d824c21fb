// Every screen a player reaches offline, in the real program drawn offscreen at the game's content scale:
// the boxes of what the control mode's tree shows must not overlap or spill, and each frame is kept as an
// artifact with a contact sheet of them all, for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "menu/ColourPage.h"
#include "menu/CountryPicker.h"
#include "menu/InitialScene.h"
#include "menu/PlayerCountPage.h"
#include "offline/offlineGamePlayScene.h"
#include "tests/menu/support/PagesSession.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TextContrast.h"

namespace {

using Node = TreeNode;
using Nodes = std::vector<Node>;

// A box a little smaller than the node's, so that edges that merely touch are no overlap.
constexpr double kSlack = 1.0;
constexpr unsigned kSeed = 7;

struct Box {
    double left, bottom, right, top;
};

Box boxOf(const Node& node) {
    return {node.x, node.y, node.x + node.w, node.y + node.h};
}

bool overlap(const Box& a, const Box& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kSlack &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > kSlack;
}

bool inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
           inner.bottom >= outer.bottom - kSlack && inner.top <= outer.top + kSlack;
}

std::string describe(const Node& node) {
    std::ostringstream out;
    out << node.kind << " #" << node.id << " \"" << node.text << "\" " << node.picture << " at (" << node.x
        << ", " << node.y << ") " << node.w << "x" << node.h;
    return out.str();
}

const Node* parentOf(const Node& node, const Nodes& nodes) {
    return node.parent >= 0 && node.parent < static_cast<int>(nodes.size())
               ? &nodes[static_cast<size_t>(node.parent)]
               : nullptr;
}

bool clips(const Node& node) {
    return node.kind == "ListView" || node.kind == "ScrollView";
}

// Shown: the node and every node above it are visible, and it has an area. A list's rows count while they
// lie wholly in the list: a row scrolled half out is cut off by the list as it should be.
bool shown(const Node& node, const Nodes& nodes) {
    if (node.w <= 0 || node.h <= 0) return false;
    for (const Node* at = &node; at; at = parentOf(*at, nodes)) {
        if (!at->visible) return false;
        if (at != &node && clips(*at) && !inside(boxOf(node), boxOf(*at))) return false;
    }
    return true;
}

bool isLabel(const Node& node) {
    return node.kind == "Label" && !node.text.empty();
}
bool isPicture(const Node& node) {
    return !node.picture.empty() && node.kind != "Label";
}

// What the player looks at: when a page or dialog is open, the screen under it is dimmed or covered by the
// page's own background, and the page is whatever is drawn from the last such layer on (its children, or its
// later siblings); else the scene.
int pageRoot(const Nodes& nodes, int pageTag) {
    if (pageTag >= 0)
        for (const Node& node : nodes)
            if (node.tag == pageTag && shown(node, nodes)) return node.id;
    const Box screen = boxOf(nodes.front());
    int root = 0;
    for (const Node& node : nodes) {
        // A page of the menu is its own dimming layer.
        const bool dims = node.kind == "LayerColor" || node.kind.ends_with("Page");
        const bool covers = inside(screen, boxOf(node)) && (dims || isPicture(node));
        if (covers && shown(node, nodes)) root = node.id;
    }
    return root;
}

bool within(const Node& node, int root) {
    return node.id >= root;
}

// The faults of one screen, one line each.
std::vector<std::string> faultsOf(const Nodes& nodes, int pageTag) {
    std::vector<std::string> faults;
    if (nodes.empty()) return {"no tree"};
    const Box screen = boxOf(nodes.front());
    const int root = pageRoot(nodes, pageTag);
    std::vector<const Node*> labels;
    std::vector<const Node*> pictures;
    std::vector<const Node*> buttons;
    for (const Node& node : nodes) {
        if (!shown(node, nodes)) continue;
        if (isPicture(node) && !inside(boxOf(node), screen))
            faults.push_back("off-screen: " + describe(node));
        if (!within(node, root)) continue;
        if (isLabel(node)) labels.push_back(&node);
        if (isPicture(node)) pictures.push_back(&node);
        if (node.kind == "Button" && isPicture(node)) buttons.push_back(&node);
    }
    for (const Node* label : labels) {
        const Box box = boxOf(*label);
        // A label stays inside the button it belongs to.
        for (const Node* up = parentOf(*label, nodes); up; up = parentOf(*up, nodes)) {
            if (up->kind != "Button") continue;
            if (isPicture(*up) && !inside(box, boxOf(*up)))
                faults.push_back("out of its button: " + describe(*label) + " in " + describe(*up));
            break;
        }
        // And inside the smallest panel its middle lies on.
        const double cx = label->x + label->w / 2, cy = label->y + label->h / 2;
        const Node* panel = nullptr;
        for (const Node* picture : pictures) {
            const Box p = boxOf(*picture);
            if (cx < p.left || cx > p.right || cy < p.bottom || cy > p.top) continue;
            if (!panel || picture->w * picture->h < panel->w * panel->h) panel = picture;
        }
        if (panel && !inside(box, boxOf(*panel)))
            faults.push_back("out of its panel: " + describe(*label) + " on " + describe(*panel));
    }
    // Two labels of one text on one box (a button's title and the word laid over it) read as one.
    const auto same = [](const Node& a, const Node& b) {
        return a.text == b.text && std::abs(a.x - b.x) < kSlack && std::abs(a.y - b.y) < kSlack &&
               std::abs(a.w - b.w) < kSlack && std::abs(a.h - b.h) < kSlack;
    };
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (overlap(boxOf(*labels[i]), boxOf(*labels[j])) && !same(*labels[i], *labels[j]))
                faults.push_back("labels overlap: " + describe(*labels[i]) + " and " + describe(*labels[j]));
    const auto above = [&](const Node& upper, const Node& lower) {
        for (const Node* at = parentOf(lower, nodes); at; at = parentOf(*at, nodes))
            if (at == &upper) return true;
        return false;
    };
    // Buttons side by side, or one on the other as a part of it (an icon on a row), never half on another.
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const Box a = boxOf(*buttons[i]), b = boxOf(*buttons[j]);
            if (!above(*buttons[i], *buttons[j]) && overlap(a, b) && !inside(a, b) && !inside(b, a))
                faults.push_back("buttons overlap: " + describe(*buttons[i]) + " and " +
                                 describe(*buttons[j]));
        }
    // Nothing drawn later covers a label, in part or whole.
    for (const Node* label : labels)
        for (const Node* picture : pictures)
            if (picture->id > label->id && !above(*picture, *label) && !above(*label, *picture) &&
                overlap(boxOf(*label), boxOf(*picture)))
                faults.push_back("drawn over a label: " + describe(*picture) + " over " + describe(*label));
    return faults;
}

// The winner panel's Back and Replay: drawn over the dim layer, touchable where they are drawn, and clear
// of every seat panel and every label the panel dims, so no name under them is cut in two.
std::vector<std::string> winnerButtonFaults(const Nodes& nodes) {
    const auto panel = std::find_if(nodes.begin(), nodes.end(), [&](const Node& node) {
        return node.tag == offlineGamePlayScene::kWinnerPanelTag && shown(node, nodes);
    });
    if (panel == nodes.end()) return {"no winner panel"};
    const Node* dim = parentOf(*panel, nodes);
    std::vector<std::string> faults;
    for (const int tag : {offlineGamePlayScene::kWinnerBackTag, offlineGamePlayScene::kWinnerReplayTag}) {
        const auto button = std::find_if(nodes.begin(), nodes.end(), [&](const Node& node) {
            return node.tag == tag && node.kind == "Button" && node.parent == panel->id;
        });
        if (button == nodes.end()) {
            faults.push_back("no button tagged " + std::to_string(tag));
            continue;
        }
        if (!dim || dim->kind != "LayerColor" || button->id < dim->id)
            faults.push_back("not over the dim layer: " + describe(*button));
        if (!button->touchable) faults.push_back("not touchable where it is drawn: " + describe(*button));
        for (const Node& node : nodes) {
            if (!shown(node, nodes) || TreeNode::hasAncestorTagged(node, nodes, panel->tag)) continue;
            const bool seatPanel = node.tag == offlineGamePlayScene::kPanelBackgroundTag;
            if ((seatPanel || isLabel(node)) && overlap(boxOf(*button), boxOf(node)))
                faults.push_back(describe(*button) + " over " + describe(node));
        }
    }
    return faults;
}

// The frame's pixels under NODE's box (design points, from the bottom) of a screen of DESIGN size.
PixelBox pixelsOf(const Node& node, const Node& design, const engine::Image& frame) {
    const double sx = frame.width() / design.w, sy = frame.height() / design.h;
    return {static_cast<int>(std::floor(node.x * sx)),
            static_cast<int>(std::floor((design.h - node.y - node.h) * sy)),
            static_cast<int>(std::ceil((node.x + node.w) * sx)),
            static_cast<int>(std::ceil((design.h - node.y) * sy))};
}

// Words that must read where they stand: a contrast of 4.5, what ordinary text needs, and at least this
// share of their box in their own colour (a label faded into its backdrop has hardly any).
constexpr double kReadableContrast = 4.5;
constexpr double kLeastFill = 0.04;

std::vector<std::string> readingFaults(const Node& label, const Nodes& nodes, const engine::Image& frame,
                                       engine::Color4B fill, double least = kReadableContrast) {
    const TextReading reading = readText(frame, pixelsOf(label, nodes.front(), frame), fill);
    std::ostringstream out;
    out << describe(label) << ": contrast " << reading.contrast << ", " << reading.fillShare * 100
        << "% in its colour";
    if (reading.fillShare >= kLeastFill && reading.contrast >= least) return {};
    return {"hard to read: " + out.str()};
}

// Every name on a seat panel of the match (a panel holds a coloured background tagged 231) lies on that
// background and reads on its colour.
std::vector<std::string> seatNameFaults(const Nodes& nodes, const engine::Image& frame) {
    std::vector<std::string> faults;
    const int root = pageRoot(nodes, -1);
    for (const Node& label : nodes) {
        if (!isLabel(label) || !shown(label, nodes) || !within(label, root)) continue;
        const auto background = std::find_if(nodes.begin(), nodes.end(), [&](const Node& node) {
            return node.parent == label.parent && node.tag == offlineGamePlayScene::kPanelBackgroundTag &&
                   shown(node, nodes);
        });
        if (background == nodes.end()) continue;
        if (!inside(boxOf(label), boxOf(*background)))
            faults.push_back("off its seat panel: " + describe(label) + " on " + describe(*background));
        for (const std::string& fault : readingFaults(label, nodes, frame, {255, 255, 255, 255}))
            faults.push_back(fault);
    }
    return faults;
}

// --- how a player reaches each screen

using Step = std::function<void(PagesSession&)>;

Step command(const std::string& line) {
    return [line](PagesSession& game) { game.run(line); };
}

Step tapTag(int tag) {
    return [tag](PagesSession& game) {
        ASSERT_TRUE(game.tap([tag](const Node& node, const Nodes& nodes) {
            return node.tag == tag && node.touchable && shown(node, nodes);
        })) << "no button tagged "
            << tag;
        game.run("advance 0.6");
    };
}

Step tapText(const std::string& text) {
    return [text](PagesSession& game) {
        ASSERT_TRUE(game.tapText(text)) << "no button \"" << text << "\"";
        game.run("advance 0.6");
    };
}

// Types NAME into the first name field on the screen, as a player does.
Step typeName(const std::string& name) {
    return [name](PagesSession& game) {
        ASSERT_TRUE(game.tap([](const Node& node, const Nodes& nodes) {
            return node.kind == "TextField" && node.touchable && shown(node, nodes);
        })) << "no name field";
        game.run("type " + name);
        game.run("key enter");
        game.run("advance 0.6");
    };
}

// Types NAMES into the name fields on the screen, the first field first.
Step typeNames(std::vector<std::string> names) {
    return [names](PagesSession& game) {
        for (size_t field = 0; field < names.size(); ++field) {
            int seen = 0;
            ASSERT_TRUE(game.tap([&](const Node& node, const Nodes& nodes) {
                return node.kind == "TextField" && node.touchable && shown(node, nodes) &&
                       seen++ == static_cast<int>(field);
            })) << "no name field "
                << field;
            game.run("type " + names[field]);
            game.run("key enter");
            game.run("advance 0.3");
        }
    };
}

// Opens the country picker and picks country NUMBER, scrolling down to it a drag at a time.
Step pickCountry(int number) {
    return [number](PagesSession& game) {
        ASSERT_TRUE(game.tapText("India"));
        ASSERT_NO_FATAL_FAILURE(game.scrollToCountry(number, 30));
        ASSERT_TRUE(game.tap(PagesSession::countryRow(number))) << "no country " << number;
        game.run("advance 0.6");
    };
}

// The game's first start has run (profile stored, today's bonus taken): the main menu opens.
std::vector<Step> atTheMenu() {
    return {command("clock 2024-06-15 12:00:00"),         command("set isLogin bool true"),
            command("set isFirstLaunch bool true"),       command("set GET_USERNAME text Player"),
            command("set isSetDailyBonusData bool true"), command("set dailyBonustime int 166"),
            command("set dailyBonusyear int 2024"),       command("advance 1.2")};
}

std::vector<Step> then(std::vector<Step> steps, std::initializer_list<Step> more) {
    steps.insert(steps.end(), more);
    return steps;
}

// Plays the player's turns (the dice, then any token that may move) until the winner panel shows.
Step playToTheEnd() {
    return [](PagesSession& game) {
        for (int turn = 0; turn < 4000; ++turn) {
            const Nodes nodes = game.tree();
            const auto panel = std::find_if(nodes.begin(), nodes.end(), [&](const Node& node) {
                return node.tag == offlineGamePlayScene::kWinnerPanelTag && shown(node, nodes);
            });
            if (panel != nodes.end()) {
                game.run("advance 1");
                return;
            }
            const auto movable = [&](const Node& node, bool dice) {
                return node.kind == "Button" && node.touchable && shown(node, nodes) &&
                       node.tag != InitialScene::kTagCloseButton && node.picture.starts_with("dice") == dice;
            };
            auto pick =
                std::find_if(nodes.begin(), nodes.end(), [&](const Node& n) { return movable(n, true); });
            if (pick == nodes.end())
                pick = std::find_if(nodes.begin(), nodes.end(),
                                    [&](const Node& n) { return movable(n, false); });
            if (pick != nodes.end()) game.run("tap " + std::to_string(pick->id));
            game.run("advance 0.5");
        }
        FAIL() << "the match did not end";
    };
}

struct Screen {
    std::string name;
    std::vector<Step> steps;
    std::vector<std::string> words{};  // texts the screen must show
    int pageTag = -1;                  // a page that neither dims nor covers the screen under it
    // A card picture, the pictures and texts that must lie wholly on it, and those on its middle line.
    std::string card{};
    std::vector<std::string> onCard{};
    std::vector<std::string> centredOnCard{};
    // Texts that must read where they stand, each with the colour its words are drawn in and the contrast
    // it needs (large bold words read from 3).
    struct Readable {
        std::string text;
        engine::Color4B colour;
        double contrast;
    };
    std::vector<Readable> readable{};
};

std::vector<std::string> cardFaults(const Screen& screen, const Nodes& nodes) {
    if (screen.card.empty()) return {};
    const auto card = std::find_if(nodes.begin(), nodes.end(), [&](const Node& node) {
        return node.picture == screen.card && shown(node, nodes);
    });
    if (card == nodes.end()) return {"no card " + screen.card};
    std::vector<std::string> faults;
    for (const std::string& wanted : screen.onCard) {
        int found = 0;
        for (const Node& node : nodes) {
            if (!shown(node, nodes) || (node.picture != wanted && !(isLabel(node) && node.text == wanted)))
                continue;
            ++found;
            if (!inside(boxOf(node), boxOf(*card))) faults.push_back("off the card: " + describe(node));
        }
        if (found == 0) faults.push_back("not shown: " + wanted);
    }
    constexpr double kCentred = 5;
    const double middle = card->x + card->w / 2;
    for (const std::string& wanted : screen.centredOnCard)
        for (const Node& node : nodes)
            if (shown(node, nodes) && (node.picture == wanted || (isLabel(node) && node.text == wanted)) &&
                std::abs(node.x + node.w / 2 - middle) > kCentred)
                faults.push_back("off the card's middle: " + describe(node));
    return faults;
}

std::vector<std::string> readableFaults(const Screen& screen, const Nodes& nodes,
                                        const engine::Image& frame) {
    std::vector<std::string> faults;
    for (const auto& [text, colour, contrast] : screen.readable) {
        const auto label = std::find_if(nodes.begin(), nodes.end(), [&](const Node& node) {
            return isLabel(node) && node.text == text && shown(node, nodes);
        });
        if (label == nodes.end()) {
            faults.push_back("not shown: " + text);
            continue;
        }
        for (const std::string& fault : readingFaults(*label, nodes, frame, colour, contrast))
            faults.push_back(fault);
    }
    return faults;
}

std::vector<Screen> screens() {
    const std::vector<Step> menu = atTheMenu();
    const std::vector<Step> computer = then(menu, {tapTag(InitialScene::kTagComputer)});
    const std::vector<Step> local = then(menu, {tapTag(InitialScene::kTagLocal)});
    const Step startLocal = tapTag(7001);
    // One against the computer, the player named "Bartholomew" on colour COLOUR.
    const auto duel = [&](int colour) {
        return then(computer,
                    {command("set GET_USERNAME text Bartholomew"), tapTag(menu::PlayerCountPage::kTagPlay),
                     tapTag(menu::ColourPage::kTagFirstColour + colour), tapTag(menu::ColourPage::kTagPlay),
                     command("advance 3")});
    };
    return {
        {"splash", {}},
        {"login", {command("advance 1.2")}},
        {"profile", {command("advance 1.2"), tapText("Guest Login")}},
        {"profile-empty-name", {command("advance 1.2"), tapText("Guest Login"), tapText("GO")}},
        {"profile-long-country",
         {command("advance 1.2"), tapText("Guest Login"), pickCountry(22)},
         {"Bosnia-And- Herzegovina"}},
        {"country-picker",
         {command("advance 1.2"), tapText("Guest Login"), tapText("India")},
         {"Afghanistan"},
         menu::CountryPicker::kTag},
        {"main-menu", menu},
        {"menu-quit-dialog", then(menu, {tapTag(InitialScene::kTagCloseButton)}), {"YES", "NO"}},
        {"settings", then(menu, {tapTag(InitialScene::kTagSettings)})},
        {"help", then(menu, {tapTag(InitialScene::kTagHelp)})},
        {"player-count", computer},
        {"colour-page", then(computer, {tapTag(menu::PlayerCountPage::kTagPlay)})},
        {"local-2p", local},
        {"local-3p", then(local, {tapText("3P")})},
        {"local-4p", then(local, {tapText("4P")})},
        {"match-vs-computer-2p", then(computer, {tapTag(menu::PlayerCountPage::kTagPlay),
                                                 tapTag(menu::ColourPage::kTagPlay), command("advance 3")})},
        {"match-vs-computer-4p", then(computer, {tapTag(menu::PlayerCountPage::kTagFourPlayerRadio),
                                                 tapTag(menu::PlayerCountPage::kTagPlay),
                                                 tapTag(menu::ColourPage::kTagPlay), command("advance 3")})},
        {"match-local-4p", then(local, {tapText("4P"), startLocal, command("advance 3")})},
        {"match-local-long-name",
         then(local, {tapText("4P"), typeName("Fifteen_Letters"), startLocal, command("advance 3")}),
         {"Fifteen_Letters"}},
        {"match-quit-dialog",
         then(computer, {tapTag(menu::PlayerCountPage::kTagPlay), tapTag(menu::ColourPage::kTagPlay),
                         command("advance 3"), command("back"), command("advance 0.6")})},
        {"free-coins",
         then(menu, {tapText("FREE\nCOINS")}),
         {"FREE COINS", "VIEW AD!", "OR"},
         -1,
         "freecoin_bg.png",
         {"blue_round_btn.png", "coin 2.png", "Get reward with \n  1000 coins", "OR", "VIEW AD!",
          "FB POST \n GET 2K"},
         {"coin 2.png", "Get reward with \n  1000 coins", "OR"},
         {{"OR", {255, 255, 255, 255}, kReadableContrast},
          {"Get reward with \n  1000 coins", {255, 0, 0, 255}, 3}}},
        {"free-coins-not-enough",
         then(menu, {command("set availablechips int 300"), tapTag(InitialScene::kTagOnline),
                     tapTag(menu::ColourPage::kTagPlay)}),
         {"FREE COINS", "Not enough coins to play!"},
         -1,
         "freecoin_bg.png",
         {"blue_round_btn.png", "coin 2.png", "Not enough coins to play!", "Get reward with \n  1000 coins"},
         {"Not enough coins to play!"}},
        {"private-room", then(menu, {tapTag(InitialScene::kTagFriend)}), {"PRIVATE ROOM"}},
        // The seat panels with long names on every seat colour: the four corners, then the duel panel in
        // each colour the player may choose.
        {"match-local-4p-long-names",
         then(local,
              {tapText("4P"), typeNames({"Bartholomew_1", "Maximiliano_2", "Wolfgang_333", "Gwendolyn_44"}),
               startLocal, command("advance 3")}),
         {"Bartholomew_1", "Maximiliano_2", "Wolfgang_333", "Gwendolyn_44"}},
        {"match-vs-computer-blue-long-name", duel(0), {"Bartho.."}},
        {"match-vs-computer-red-long-name", duel(1), {"Bartho.."}},
        {"match-vs-computer-green-long-name", duel(2), {"Bartho.."}},
        {"match-vs-computer-yellow-long-name", duel(3), {"Bartho.."}},
        {"winner-vs-computer", then(computer, {tapTag(menu::PlayerCountPage::kTagPlay),
                                               tapTag(menu::ColourPage::kTagPlay), playToTheEnd()})},
        {"winner-local", then(local, {startLocal, playToTheEnd()})},
    };
}

// Every frame scaled down side by side, four to a row, so that one picture shows them all.
void writeContactSheet(const std::vector<std::string>& frames, const std::string& path) {
    constexpr int kColumns = 4;
    constexpr int kShrink = 3;
    std::vector<engine::Image> images;
    for (const std::string& frame : frames)
        if (auto image = engine::Image::fromFile(frame)) images.push_back(std::move(*image));
    ASSERT_FALSE(images.empty());
    const int cellW = images.front().width() / kShrink, cellH = images.front().height() / kShrink;
    const int rows = (static_cast<int>(images.size()) + kColumns - 1) / kColumns;
    engine::Image sheet(cellW * kColumns, cellH * rows, {40, 40, 40, 255});
    for (size_t i = 0; i < images.size(); ++i) {
        engine::Image cell(cellW, cellH);
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x) cell.setPixel(x, y, images[i].pixel(x * kShrink, y * kShrink));
        sheet.blit(cell, static_cast<int>(i % kColumns) * cellW, static_cast<int>(i / kColumns) * cellH);
    }
    EXPECT_TRUE(sheet.saveToFile(path));
}

TEST(ScreenPictures, NothingOverlapsSpillsOrLeavesTheScreenOnAnyOfflineScreen) {
    const std::filesystem::path artifacts = std::filesystem::path(PAWNLOOM_ARTIFACTS_DIR) / "screens";
    std::filesystem::create_directories(artifacts);
    std::vector<std::string> frames;
    for (const Screen& screen : screens()) {
        SCOPED_TRACE(screen.name);
        ScratchDir data;
        // One seed for every screen: the matches that play to their winner panels draw the same dice on
        // every run, so a change that moves nothing leaves every frame and tree as it was.
        PagesSession game(data.path(), true, kSeed);
        ASSERT_TRUE(game.started());
        for (const Step& step : screen.steps) {
            step(game);
            if (testing::Test::HasFatalFailure()) break;
        }
        if (testing::Test::HasFatalFailure()) continue;
        const std::string frame = (artifacts / (screen.name + ".png")).string();
        game.run("shot " + frame);
        frames.push_back(frame);
        std::ofstream tree(artifacts / (screen.name + ".tree"));  // what the checks below read, for a person
        for (const std::string& line : game.run("tree")) tree << line << "\n";
        for (const std::string& word : screen.words)
            EXPECT_TRUE(game.shows(word)) << screen.name << ": " << word;
        for (const std::string& fault : faultsOf(game.tree(), screen.pageTag))
            ADD_FAILURE() << screen.name << ": " << fault;
        const auto image = engine::Image::fromFile(frame);
        ASSERT_TRUE(image) << frame;
        const Nodes nodes = game.tree();
        std::vector<std::string> faults = seatNameFaults(nodes, *image);
        for (auto more : {cardFaults(screen, nodes), readableFaults(screen, nodes, *image)})
            faults.insert(faults.end(), more.begin(), more.end());
        for (const std::string& fault : faults) ADD_FAILURE() << screen.name << ": " << fault;
        // On the way the player was told nothing but that no signing key is set: the trace lines wait for
        // --verbose.
        std::istringstream logged(data.read("stderr.txt"));
        for (std::string line; std::getline(logged, line);)
            EXPECT_TRUE(line.starts_with("pawnloom: no login signing key is set"))
                << screen.name << ": " << line;
        if (screen.name.starts_with("winner"))
            for (const std::string& fault : winnerButtonFaults(game.tree()))
                ADD_FAILURE() << screen.name << ": " << fault;
    }
    writeContactSheet(frames, (artifacts / "contact-sheet.png").string());
}

}  // namespace
