#pragma once

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class Journal;

// Short sound effects through the mixer: preloaded by resource name, played on one of at least 32
// voices, each play known by an id that no other play of this object shares. The game has no music
// track; the background-music calls exist for the scenes that make them and play nothing.
class SoundEffects {
  public:
    static constexpr int kVoices = 32;

    explicit SoundEffects(Journal* journal = nullptr);
    ~SoundEffects();
    SoundEffects(const SoundEffects&) = delete;
    SoundEffects& operator=(const SoundEffects&) = delete;

    // Opens the audio device; false (and a log line) when there is none, after which every play is
    // silent but still journalled.
    bool open();
    void close();
    bool isOpen() const { return open_; }
    // Whether the mixer can decode MP3 files.
    bool decodesMp3() const { return mp3_; }

    // Loads a resource (a name below the resource root) so that its first play does not wait for the disk.
    bool preload(const std::string& name);
    void unload(const std::string& name);

    // Plays NAME; pitch 1 is the recorded speed, pan runs from -1 (left) to 1 (right), gain from 0 to 1.
    // Returns the play's id, or 0 when nothing could be played.
    unsigned play(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                  float gain = 1.0f);
    // Stops the play ID if it is still sounding; an id that has finished (whatever now uses its voice)
    // stops nothing.
    void stop(unsigned id);
    void stopAll();
    void pauseAll();
    void resumeAll();
    bool isPlaying(unsigned id) const;

    // With no track these only reach the journal, which is where a caller's intent can be seen.
    void playBackgroundMusic(const std::string&, bool) {}
    void stopBackgroundMusic() {}
    void pauseBackgroundMusic() { record("sound.pauseBackgroundMusic", ""); }
    void resumeBackgroundMusic() { record("sound.resumeBackgroundMusic", ""); }
    bool isBackgroundMusicPlaying() const { return false; }

  private:
    Mix_Chunk* chunkFor(const std::string& name, float pitch);
    Mix_Chunk* load(const std::string& name);
    Mix_Chunk* resampled(Mix_Chunk* source, float pitch);
    int voiceOf(unsigned id) const;
    void record(const std::string& what, const std::string& name);

    Journal* journal_;
    bool open_ = false;
    bool mp3_ = false;
    unsigned nextId_ = 1;
    std::vector<unsigned> voiceIds_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::pair<std::string, int>, Mix_Chunk*> pitched_;
};

}  // namespace engine
