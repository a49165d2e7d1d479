#pragma once
// The engine's audio: every enabled source, the listener and one backend. Once a frame, in the
// Late phase after the cameras have moved, playing sources advance by the unscaled frame time
// times their pitch (a non-looping clip that reaches its end stops), then every voice gets its
// gain and direction and the backend moves on by the same time. Voices are few: a source that
// finds none free takes the one of the least important playing source (by priority) or plays
// on silently until one frees up. Steady frames allocate nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace rd {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioModule final : public EngineModule {
public:
    static constexpr int kOrder = 1000;

    /// Starts with the null backend.
    explicit AudioModule(Engine& engine);
    ~AudioModule() override;
    /// The module of the running engine, or null.
    static AudioModule* Find() { return Engine::I() ? Engine::I()->FindModule<AudioModule>() : nullptr; }
    static AudioModule& I() { return Engine::I()->GetModule<AudioModule>(); }

    /// Replaces the backend; playing sources move over to the new one.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }
    /// Ends the backend's output (see AudioBackend::Close) and goes on with the null backend.
    bool CloseBackend(std::string& error);

    /// Uploads a clip ahead of its first play.
    void Prepare(const AudioClip& clip) { m_backend->Prepare(clip); }
    /// Recomputes and hands over every voice's gain and direction now (mixer changes).
    void RefreshVoices();
    /// One frame of audio; the engine calls it with the unscaled frame time.
    void Update(double seconds);

    size_t sourceCount() const { return m_sources.size(); }
    AudioListener* listener() const;

private:
    friend class AudioSource;
    friend class AudioListener;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void StartVoice(AudioSource& source);
    void ReleaseVoice(AudioSource& source);
    void SeekVoice(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    int FreeVoice();
    VoiceParams Compute(const AudioSource& source) const;
    void Apply(AudioSource& source);

    Engine& m_engine;
    int m_systemId = 0;
    std::unique_ptr<AudioBackend> m_backend;
    std::vector<AudioSource*> m_sources;
    std::vector<AudioSource*> m_voiceOwner;  ///< by voice; null = free
    std::vector<Ref<AudioListener>> m_listeners;
    Vector3 m_listenerPosition{0};
    Quaternion m_listenerRotation{1, 0, 0, 0};
};

}  // namespace rd
