/*
 * Generates its own audio files in a scratch folder and plays them through SoundEffects, checking
 * ids, voices, pitch, failures and journal entries. The fixture makes that folder the resource
 * root before it opens the mixer and puts the old root back after closing it, so tests name sounds
 * relative to the folder. Plays run in real time: tests that wait for an end poll with a time
 * limit, and checks that a sound still plays use a three-second tone. The last test skips the
 * fixture and never opens the mixer.
 */
#include "engine/services/SoundEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/Resources.h"
#include "engine/services/Journal.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Puts the low byte first whatever the machine's byte order, as RIFF files require: 22050 (0x5622)
// goes out as 22 56.
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit tone of SECONDS length.
void writeWav(const std::string& path, double seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes of WAVE, 24 of fmt chunk and 8 of
    // data chunk header make 36, plus two bytes a sample.
    put32(out, 36 + samples * 2);
    out << "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out << "data";
    put32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The signed cast comes first because converting a negative double straight to an unsigned
        // type is undefined; the second cast keeps the bits.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))));
    }
}

// Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, mono): a header, zero side information (no
// coded samples) and zero padding, which every decoder reads as silence.
void writeSilentMp3(const std::string& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    // A frame takes 144 * 128000 / 44100 = 417.96 bytes, cut to 417 because the padding bit is
    // clear, and the next header has to start right there.
    std::string frame(417, '\0');
    frame[0] = '\xff';
    frame[1] = '\xfb';
    frame[2] = '\x90';
    frame[3] = '\xc0';
    for (int i = 0; i < frames; ++i) out << frame;
}

class SoundEffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The suite runs on the dummy driver; set it here too so the tests behave the same when started
        // by hand on a machine without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        previousRoot_ = Resources::root();
        Resources::setRoot(dir_.path());
        writeWav(dir_.file("long.wav"), 3.0);
        writeWav(dir_.file("blip.wav"), 0.05);
        ASSERT_TRUE(sounds_.open()) << "the dummy audio driver should always open";
    }
    void TearDown() override {
        sounds_.close();
        Resources::setRoot(previousRoot_);
    }

    // Polls every 5 ms for about 3 s at most. False means the time ran out, so a stalled mixer
    // fails the test instead of hanging it.
    static bool waitUntil(const std::function<bool()>& condition) {
        const auto until = std::chrono::steady_clock::now() + 3s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    ScratchDir dir_;
    std::string previousRoot_;
    // Declared before sounds_, which is given its address: members are destroyed in reverse order,
    // so the journal goes last.
    Journal journal_;
    SoundEffects sounds_{&journal_};
};

TEST_F(SoundEffectsTest, EveryPlayHasItsOwnIdOnAtLeast32Voices) {
    ASSERT_TRUE(sounds_.preload("long.wav"));
    std::set<unsigned> ids;
    for (int i = 0; i < SoundEffects::kVoices; ++i) {
        const unsigned id = sounds_.play("long.wav");
        EXPECT_NE(id, 0u) << "play " << i;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(SoundEffects::kVoices));
    for (unsigned id : ids) EXPECT_TRUE(sounds_.isPlaying(id));
}

TEST_F(SoundEffectsTest, StopByIdStopsThatPlayOnly) {
    const unsigned first = sounds_.play("long.wav");
    const unsigned second = sounds_.play("long.wav", true);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    sounds_.stop(first);
    EXPECT_FALSE(sounds_.isPlaying(first));
    EXPECT_TRUE(sounds_.isPlaying(second));
}

TEST_F(SoundEffectsTest, StaleIdDoesNotStopTheSoundThatReusedItsVoice) {
    const unsigned finished = sounds_.play("blip.wav");
    ASSERT_NE(finished, 0u);
    ASSERT_TRUE(waitUntil([&] { return !sounds_.isPlaying(finished); }));
    std::vector<unsigned> later;
    // Starts as many plays as there are voices, so the voice the blip used is taken again. If an
    // id named only the voice, stop(finished) would now cut off one of these.
    for (int i = 0; i < SoundEffects::kVoices; ++i) later.push_back(sounds_.play("long.wav"));
    sounds_.stop(finished);
    for (unsigned id : later) EXPECT_TRUE(sounds_.isPlaying(id));
}

TEST_F(SoundEffectsTest, PauseAndResumeAllKeepPlaysAlive) {
    const unsigned id = sounds_.play("long.wav", false, 1.0f, -1.0f, 0.5f);
    sounds_.pauseAll();
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(sounds_.isPlaying(id));
    sounds_.resumeAll();
    EXPECT_TRUE(sounds_.isPlaying(id));
}

TEST_F(SoundEffectsTest, PitchChangesHowLongAPlayLasts) {
    writeWav(dir_.file("short.wav"), 0.4);
    const auto lasts = [&](float pitch) {
        const auto started = std::chrono::steady_clock::now();
        const unsigned id = sounds_.play("short.wav", false, pitch);
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(waitUntil([&] { return !sounds_.isPlaying(id); }));
        return std::chrono::steady_clock::now() - started;
    };
    // A play lasts at least its length and a loaded machine only adds to that: the quickest of a few
    // double-pitch plays stands for it.
    const auto normal = lasts(1.0f);
    // Normal pitch takes about 0.4 s and double pitch about 0.2 s, against a limit of 0.3 s. Up to
    // four more plays follow, only while the quickest so far misses the limit.
    auto fast = lasts(2.0f);
    for (int attempt = 0; attempt < 4 && fast >= normal * 3 / 4; ++attempt)
        fast = std::min(fast, lasts(2.0f));
    EXPECT_LT(fast, normal * 3 / 4);
}

TEST_F(SoundEffectsTest, MissingOrUndecodableSoundGivesNoId) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // play() looks for it.
    std::ofstream(dir_.file("broken.wav")) << "RIFF but not really";
    EXPECT_EQ(sounds_.play("nothing-here.mp3"), 0u);
    EXPECT_EQ(sounds_.play("broken.wav"), 0u);
    EXPECT_EQ(sounds_.play("../outside.wav"), 0u);
    EXPECT_FALSE(sounds_.preload("nothing-here.mp3"));
}

TEST_F(SoundEffectsTest, PlaysAreJournalledByName) {
    sounds_.play("long.wav");
    sounds_.play("nothing-here.mp3");
    const auto plays = journal_.entriesFor("sound");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(std::get<std::string>(plays[0].args.at(0)), "long.wav");
    EXPECT_EQ(std::get<std::string>(plays[1].args.at(0)), "nothing-here.mp3");
}

TEST_F(SoundEffectsTest, UnloadWhilePlayingIsSafe) {
    const unsigned id = sounds_.play("long.wav", false, 1.5f);
    ASSERT_NE(id, 0u);
    sounds_.unload("long.wav");
    // At pitch 1.5 the tone would still last 2 s, so it is unload() that ended the play.
    EXPECT_FALSE(sounds_.isPlaying(id));
    EXPECT_NE(sounds_.play("long.wav"), 0u);
}

TEST_F(SoundEffectsTest, Mp3DecodesThroughTheMixer) {
    if (!sounds_.decodesMp3()) GTEST_SKIP() << "this SDL_mixer build has no MP3 decoder";
    writeSilentMp3(dir_.file("diceSound.mp3"), 40);
    EXPECT_TRUE(sounds_.preload("diceSound.mp3"));
    EXPECT_NE(sounds_.play("diceSound.mp3"), 0u);
}

// Without open(), play() gives 0 but still writes its journal entry, and isPlaying() and stop()
// accept an id that was never given out.
TEST(SoundEffectsClosed, PlaysAreSilentButJournalled) {
    Journal journal;
    SoundEffects sounds(&journal);
    EXPECT_EQ(sounds.play("click2.mp3"), 0u);
    EXPECT_FALSE(sounds.isPlaying(1));
    sounds.stop(1);
    EXPECT_EQ(journal.entriesFor("sound").size(), 1u);
}

}  // namespace
}  // namespace engine
