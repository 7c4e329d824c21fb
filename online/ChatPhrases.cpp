/*
 * Keeps all chat phrases in one compile-time table and turns it into the two lists the chat reads.
 * phrasesOf picks out one kind in table order; emoji() returns its result as it is, while
 * templateTable() adds an empty entry at each end. Both lists are built on the first call and then
 * shared, so callers get a reference that stays valid until the program shuts down.
 */
#include "online/ChatPhrases.h"

#include <string_view>

namespace {

// Tells the two lists apart inside the single table. It stays in this file: callers choose a list
// by calling emoji() or templateTable().
enum class Kind { Emoji, Template };

struct Phrase {
    Kind kind;
    // A view into a string literal, which lives as long as the program, so the table itself copies
    // no text.
    std::string_view text;
};

// Each emoji is the UTF-8 form of one code point: U+1F44A, U+1F601, U+1F602, U+1F60D, U+1F621, U+1F622,
// U+1F62D, U+1F631, U+1F646, U+1F64C, U+23F3, U+1F389, U+1F3B2, U+1F515, U+1F528, U+1F451.
constexpr Phrase kPhrases[] = {
    {Kind::Emoji, "\xF0\x9F\x91\x8A"},
    {Kind::Emoji, "\xF0\x9F\x98\x81"},
    {Kind::Emoji, "\xF0\x9F\x98\x82"},
    {Kind::Emoji, "\xF0\x9F\x98\x8D"},
    {Kind::Emoji, "\xF0\x9F\x98\xA1"},
    {Kind::Emoji, "\xF0\x9F\x98\xA2"},
    {Kind::Emoji, "\xF0\x9F\x98\xAD"},
    {Kind::Emoji, "\xF0\x9F\x98\xB1"},
    {Kind::Emoji, "\xF0\x9F\x99\x86"},
    {Kind::Emoji, "\xF0\x9F\x99\x8C"},
    {Kind::Emoji, "\xE2\x8F\xB3"},
    {Kind::Emoji, "\xF0\x9F\x8E\x89"},
    {Kind::Emoji, "\xF0\x9F\x8E\xB2"},
    {Kind::Emoji, "\xF0\x9F\x94\x95"},
    {Kind::Emoji, "\xF0\x9F\x94\xA8"},
    {Kind::Emoji, "\xF0\x9F\x91\x91"},
    {Kind::Template, "Hii!!"},
    {Kind::Template, "Hello!!"},
    {Kind::Template, "Nice move!"},
    {Kind::Template, "Well played!"},
    {Kind::Template, "Got Lucky!"},
    {Kind::Template, "Nice try!"},
    {Kind::Template, "Awesome!"},
    {Kind::Template, "Thanks!!"},
    {Kind::Template, "Cheers!!"},
    {Kind::Template, "Sorry!!"},
    {Kind::Template, "Let's play again!"},
    {Kind::Template, "Good Luck!"},
    {Kind::Template, "Play Fast!"},
    {Kind::Template, "Play like a Pro!"},
    {Kind::Template, "OMG!!"},
    {Kind::Template, "I was lucky!"},
    {Kind::Template, "Keep Quiet!!"},
    {Kind::Template, "No Please!"},
    {Kind::Template, "Let me win!"},
    {Kind::Template, "I'll be back!"},
    {Kind::Template, "Sure!!"},
    {Kind::Template, "Don't run away!"},
    {Kind::Template, "Hahahahaha!"},
    {Kind::Template, "Hehehehehe!"},
    {Kind::Template, "Epic Game!"},
    {Kind::Template, "Bad Luck!"},
    {Kind::Template, "Yeah!!"},
    {Kind::Template, "Nope!!"},
    {Kind::Template, "Me too!!"},
    {Kind::Template, "Of Course!!"},
    {Kind::Template, "Oopss!!"},
    {Kind::Template, "Great!!"},
    {Kind::Template, "Wow!!"},
    {Kind::Template, "Looser!!"},
    {Kind::Template, "LOL!!"},
    {Kind::Template, "I am boss!"},
    {Kind::Template, "Huh :("},
    {Kind::Template, "Now!!"},
    {Kind::Template, "Cheater!"},
    {Kind::Template, "Don't Kill me!"},
    {Kind::Template, "How are you?"},
    {Kind::Template, "i'm fine!"},
    {Kind::Template, "don't cheat!"},
    {Kind::Template, "All the best!"},
    {Kind::Template, "Good game!"},
    {Kind::Template, "I need to go!"},
    {Kind::Template, "Never give up!"},
    {Kind::Template, "**Hi-Fi**"},
    {Kind::Template, "ROFL!!"},
    {Kind::Template, "Boom Boom!!"},
    {Kind::Template, "Byee Byee"},
};

// Copies the matching texts in table order, so the order of the rows above is the order callers
// see. The kinds need not stand in separate blocks. emplace_back is needed because a string_view
// does not convert to std::string implicitly.
std::vector<std::string> phrasesOf(Kind kind) {
    std::vector<std::string> texts;
    for (const Phrase& phrase : kPhrases)
        if (phrase.kind == kind) texts.emplace_back(phrase.text);
    return texts;
}

}  // namespace

const std::vector<std::string>& ChatPhrases::emoji() {
    static const std::vector<std::string> emoji = phrasesOf(Kind::Emoji);
    return emoji;
}

const std::vector<std::string>& ChatPhrases::templateTable() {
    static const std::vector<std::string> table = [] {
        // The leading empty entry shifts the texts to start at 1: "Hii!!" is entry 1, "Byee Byee"
        // entry 51, and the closing empty entry is 52, which makes 53 entries.
        std::vector<std::string> texts{std::string()};
        // The vector returned by phrasesOf is a temporary that lives until the loop ends, so its
        // strings can be moved out.
        for (std::string& text : phrasesOf(Kind::Template)) texts.push_back(std::move(text));
        texts.emplace_back();
        return texts;
    }();
    return table;
}
