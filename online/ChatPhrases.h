#pragma once

#include <string>
#include <vector>

// The only things players of an online match can say to each other: sixteen emoji and fifty-one template
// texts, kept as one table. Peers send the texts themselves, so they stay exactly as they are.
class ChatPhrases {
  public:
    static constexpr int kEmojiCount = 16;
    static constexpr int kTemplateCount = 51;
    // The longest text that still counts as an emoji when it arrives (U+23F3 is 3 bytes, the rest 4).
    static constexpr std::size_t kEmojiMaxBytes = 4;

    // The emoji, in the panel's order.
    static const std::vector<std::string>& emoji();
    // The templates as the panel's rows read them: an empty entry, the 51 texts at 1 to 51, an empty entry.
    static const std::vector<std::string>& templateTable();
};
