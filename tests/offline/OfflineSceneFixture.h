#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/SettingsCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/Random.h"
#include "offline/offlineGamePlayScene.h"
#include "tests/support/MatchStage.h"

// The offline match on the match stage.
class OfflineSceneTest : public MatchStageTest {
  protected:
    OfflineSceneTest() { settings.setBoolForKey(app::keys::sound, true); }

    // --- the hand-over keys, as the menu writes them
    void handOverLocal(int players, const std::string& colours, const std::string& names) {
        settings.setBoolForKey(app::keys::has2p, players == 2);
        settings.setBoolForKey(app::keys::has3P, players == 3);
        settings.setBoolForKey(app::keys::has4P, players == 4);
        if (players == 2) settings.setValueForKey(app::keys::TWO_PLAYER_SEQUENCE, colours);
        if (players == 3) settings.setValueForKey(app::keys::THREE_PLAYER_SEQUENCE, colours);
        const char* namesKey = players == 2   ? app::keys::TWOP_USERNAMESEQUENCE
                               : players == 3 ? app::keys::THRREP_USERNAMESEQUENCE
                                              : app::keys::FOURP_USERNAMESEQUENCE;
        settings.setValueForKey(namesKey, names);
    }
    void handOverComputer(int players, const std::string& colours, const std::string& userName = "Asha") {
        settings.setBoolForKey(app::keys::hasVirtualPlayer, true);
        settings.setIntegerForKey(app::keys::selected_player_count_vs_computer, players);
        settings.setValueForKey(app::keys::VIRTUAL_PLAYER_SEQUENCE, colours);
        settings.setValueForKey(app::keys::GET_USERNAME, userName);
    }

    // The match scene as the menu's play handler starts it: replacing the running scene.
    offlineGamePlayScene* start() {
        stage.runScene(engine::Scene::create());
        stage.replaceScene(offlineGamePlayScene::createScene());
        stage.advance(engine::Stage::kTestFrame);
        return runningOf<offlineGamePlayScene>();
    }

    // Seeds the game's dice so that its next draws of 1 to 6 are ROLLS.
    static void seedRolls(std::initializer_list<int> rolls) {
        for (std::uint32_t seed = 1; seed < 2000000; ++seed) {
            engine::Random probe(seed);
            if (std::all_of(rolls.begin(), rolls.end(),
                            [&](int roll) { return probe.between(1, 6) == roll; })) {
                engine::Random::shared().seed(seed);
                return;
            }
        }
        FAIL() << "no seed gives those rolls";
    }

    // Whether the dice of PLAYER is on screen and takes a tap.
    bool diceReady(offlineGamePlayScene* match, int player) const {
        engine::ui::Button* dice = match->diceOf(player);
        return dice && dice->isVisibleInTree() && dice->isTouchEnabled();
    }
    std::vector<int> touchableTokens(offlineGamePlayScene* match, int player) const {
        std::vector<int> tokens;
        for (int token = 0; token < 4; ++token) {
            engine::ui::Button* button = match->tokenButton(player, token);
            if (button && button->isTouchEnabled()) tokens.push_back(token);
        }
        return tokens;
    }

    // How long, from now, until CONDITION holds, looking every frame; a negative value when it does not
    // within LIMIT seconds.
    template <class Condition>
    double secondsUntil(Condition condition, double limit = 10) {
        const double started = stage.time();
        while (stage.time() - started < limit) {
            if (condition()) return stage.time() - started;
            stage.advance(engine::Stage::kTestFrame);
        }
        return condition() ? stage.time() - started : -1;
    }
};
