/*
 * Plays short sounds through SDL_mixer and hands out ids that callers use to stop or query them. A
 * play fetches the decoded chunk from a cache, loading it at first use, and takes a resampled copy
 * from a second cache when the pitch differs from normal. Each mixer channel has a slot holding
 * the id of the sound last started on it, which is how an id is traced back to its channel.
 * Nothing sounds until open succeeds, yet play and the stop, pause and resume calls are journalled
 * regardless.
 */
#include "engine/services/SoundEffects.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Resources.h"
#include "engine/services/AudioDriverQuiet.h"
#include "engine/services/Journal.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

void freeChunk(Mix_Chunk* chunk) {
    if (chunk) Mix_FreeChunk(chunk);
}

}  // namespace

SoundEffects::SoundEffects(Journal* journal) : journal_(journal) {}

SoundEffects::~SoundEffects() {
    close();
}

bool SoundEffects::open() {
    if (open_) return true;
    AudioDriverQuiet::install();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("sound is off: no audio (%s)", SDL_GetError());
        return false;
    }
    // Missing MP3 support does not stop the opening, since other formats can still play.
    mp3_ = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        log("sound is off: no sound device can be opened (%s)", Mix_GetError());
        // A failed opening undoes the steps before it in reverse order, so open can be called
        // again later.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Sized by the number of channels the mixer really allocated; 0 marks a slot that has played
    // nothing.
    voiceIds_.assign(static_cast<size_t>(Mix_AllocateChannels(kVoices)), 0);
    if (!mp3_) log("sound: this mixer cannot decode MP3");
    open_ = true;
    return true;
}

void SoundEffects::close() {
    if (!open_) return;
    // Voices are halted before their chunks are freed, and the chunks go before the mixer closes.
    // nextId_ is not reset, so ids go on counting after a reopening.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) freeChunk(chunk);
    for (auto& [key, chunk] : pitched_) freeChunk(chunk);
    chunks_.clear();
    pitched_.clear();
    voiceIds_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

bool SoundEffects::preload(const std::string& name) {
    // Loads the sound at normal pitch only; a pitched copy is made when it is first played.
    return open_ && chunkFor(name, 1.0f) != nullptr;
}

void SoundEffects::unload(const std::string& name) {
    if (!open_) return;
    auto found = chunks_.find(name);
    if (found == chunks_.end()) return;
    // A chunk must not be freed while a voice still reads it.
    for (int voice = 0; voice < static_cast<int>(voiceIds_.size()); ++voice) {
        Mix_Chunk* playing = Mix_GetChunk(voice);
        // A voice may be playing the original or any pitched copy made from it, so both caches are
        // compared. Only pointers are compared here, no chunk is read.
        if (playing == found->second || std::any_of(pitched_.begin(), pitched_.end(), [&](const auto& entry) {
                return entry.first.first == name && entry.second == playing;
            })) {
            Mix_HaltChannel(voice);
        }
    }
    freeChunk(found->second);
    chunks_.erase(found);
    for (auto it = pitched_.begin(); it != pitched_.end();) {
        if (it->first.first == name) {
            freeChunk(it->second);
            it = pitched_.erase(it);
        } else {
            ++it;
        }
    }
}

unsigned SoundEffects::play(const std::string& name, bool loop, float pitch, float pan, float gain) {
    // Recorded before the checks, so the journal shows the request even when no sound comes out.
    record("sound", name);
    if (!open_) return 0;
    Mix_Chunk* chunk = chunkFor(name, std::clamp(pitch, kMinPitch, kMaxPitch));
    if (!chunk) return 0;
    // Channel -1 asks for the first free one; a loop count of -1 repeats until halted and 0 plays
    // once.
    const int voice = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (voice < 0 || voice >= static_cast<int>(voiceIds_.size())) {
        logDebug("sound: no free voice for %s", name.c_str());
        return 0;
    }
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Pan only lowers the far side: 0 gives 255 on both, 0.5 gives 128 left and 255 right, and -1
    // gives 255 left and 0 right.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(voice, left, right);
    // The volume belongs to the channel and outlasts a sound, so it is set at each play. A gain of
    // 0.5 becomes 64 of 128.
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const unsigned id = nextId_++;
    // Replaces the id of the sound that used this channel before, so the older id no longer finds
    // a voice.
    voiceIds_[static_cast<size_t>(voice)] = id;
    return id;
}

void SoundEffects::stop(unsigned id) {
    if (journal_) journal_->record("sound.stop", {static_cast<long long>(id)});
    // An id whose sound has ended gives -1, so a late stop cannot cut off a newer sound on the
    // same channel.
    const int voice = voiceOf(id);
    if (voice >= 0) Mix_HaltChannel(voice);
}

void SoundEffects::stopAll() {
    record("sound.stopAll", {});
    if (open_) Mix_HaltChannel(-1);
}

void SoundEffects::pauseAll() {
    record("sound.pauseAll", {});
    if (open_) Mix_Pause(-1);
}

void SoundEffects::resumeAll() {
    record("sound.resumeAll", {});
    if (open_) Mix_Resume(-1);
}

bool SoundEffects::isPlaying(unsigned id) const {
    return voiceOf(id) >= 0;
}

int SoundEffects::voiceOf(unsigned id) const {
    if (!open_ || id == 0) return -1;
    for (size_t voice = 0; voice < voiceIds_.size(); ++voice) {
        // The slot keeps its id after the sound ends, so the channel must also be active.
        // Mix_Playing counts a paused channel as playing.
        if (voiceIds_[voice] == id && Mix_Playing(static_cast<int>(voice))) return static_cast<int>(voice);
    }
    return -1;
}

Mix_Chunk* SoundEffects::chunkFor(const std::string& name, float pitch) {
    auto found = chunks_.find(name);
    Mix_Chunk* chunk = found != chunks_.end() ? found->second : load(name);
    // Within half a percent of normal pitch the original is used and no copy is made.
    if (!chunk || std::fabs(pitch - 1.0f) < 0.005f) return chunk;
    // Pitches are cached in whole hundredths: 1.25 and 1.254 both give 125 and share the copy made
    // first.
    const std::pair<std::string, int> key{name, static_cast<int>(std::lround(pitch * 100.0f))};
    auto pitchedFound = pitched_.find(key);
    if (pitchedFound != pitched_.end()) return pitchedFound->second;
    Mix_Chunk* changed = resampled(chunk, pitch);
    // A failed resampling is not cached; the sound plays at normal pitch and the next play tries
    // again.
    if (changed) pitched_[key] = changed;
    return changed ? changed : chunk;
}

Mix_Chunk* SoundEffects::load(const std::string& name) {
    const std::optional<std::string> path = Resources::fullPath(name);
    if (!path) {
        log("sound: no such sound %s", name.c_str());
        return nullptr;
    }
    // Mix_LoadWAV converts to the format of the open mixer, so callers check open_ first, and
    // resampled can rely on that format.
    Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
    if (!chunk) {
        log("sound: cannot decode %s: %s", name.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[name] = chunk;
    return chunk;
}

// The mixer plays every chunk at its own rate, so a pitch is a copy of the samples read faster or
// slower (linear interpolation between neighbouring frames).
Mix_Chunk* SoundEffects::resampled(Mix_Chunk* source, float pitch) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may run in another sample format, which the 16-bit arithmetic below cannot read.
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels <= 0)
        return nullptr;
    const size_t frameSamples = static_cast<size_t>(channels);
    const size_t sourceFrames = source->alen / (sizeof(std::int16_t) * frameSamples);
    // Interpolation needs a frame and its neighbour.
    if (sourceFrames < 2) return nullptr;
    // At pitch 2, 1000 source frames become 500; at pitch 0.5 they become 2000.
    const size_t frames = static_cast<size_t>(static_cast<double>(sourceFrames) / pitch);
    std::vector<std::int16_t> in(sourceFrames * frameSamples);
    std::memcpy(in.data(), source->abuf, in.size() * sizeof(std::int16_t));
    const size_t bytes = frames * frameSamples * sizeof(std::int16_t);
    // Mix_FreeChunk releases the samples with SDL's own free, so they must come from SDL_malloc.
    auto* out = static_cast<std::int16_t*>(SDL_malloc(bytes));
    if (!out) return nullptr;
    for (size_t frame = 0; frame < frames; ++frame) {
        const double at = static_cast<double>(frame) * pitch;
        // Stopping at the last but one frame keeps first + 1 inside the source. With 1000 frames
        // at pitch 0.5, output frame 1999 lies at 999.5, so first is 998 and the weight is capped
        // at 1, giving the last sample.
        const size_t first = std::min(static_cast<size_t>(at), sourceFrames - 2);
        const double weight = std::min(1.0, at - static_cast<double>(first));
        for (size_t c = 0; c < frameSamples; ++c) {
            const double a = in[first * frameSamples + c];
            const double b = in[(first + 1) * frameSamples + c];
            // The result lies between its two neighbours, so it always fits 16 bits.
            out[frame * frameSamples + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    // Mix_QuickLoad_RAW does not take ownership; the chunk is marked allocated so Mix_FreeChunk frees it.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(bytes));
    if (!chunk) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;
    return chunk;
}

void SoundEffects::record(const std::string& what, const std::string& name) {
    if (!journal_) return;
    // Calls that pass {} arrive here with an empty name and are recorded without an argument.
    if (name.empty()) {
        journal_->record(what);
    } else {
        journal_->record(what, {name});
    }
}

}  // namespace engine
