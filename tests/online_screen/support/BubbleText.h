#pragma once

#include <string>

#include "engine/render/Label.h"
#include "online/ChatBubbles.h"
#include "online/gamePlayScene.h"

// The text of the chat bubble the match shows, empty when none is up.
inline std::string bubbleText(const gamePlayScene* match) {
    const ChatBubbles* bubbles = match ? match->chatBubbles() : nullptr;
    engine::Node* bubble = bubbles ? bubbles->bubble() : nullptr;
    if (!bubble) return {};
    if (auto* label = dynamic_cast<engine::Label*>(bubble)) return label->string();
    for (engine::Node* child : bubble->children())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->string();
    return {};
}
