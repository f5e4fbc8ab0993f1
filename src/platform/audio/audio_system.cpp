// The audio system: finding it, loading clips, and turning sources into mixer voices.
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/null_audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hm {

namespace {

// Only the part after the last slash counts, so a dot in a folder name is no extension: "v1.2/tap"
// gives false, "v1.2/tap.wav" gives true.
bool HasExtension(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name.find('.') != std::string_view::npos;
}

// Linear fall-off between the near and far distances.
float DistanceGain(float distance, float nearDistance, float farDistance) {
    // The two early returns leave only distances strictly between near and far, so the divisor
    // below is positive even when a caller passes equal distances. With 2 and 40, a distance of 21
    // gives 1 - 19/38 = 0.5.
    if (distance <= nearDistance)
        return 1.0f;
    if (distance >= farDistance)
        return 0.0f;
    return 1.0f - (distance - nearDistance) / (farDistance - nearDistance);
}

} // namespace

AudioSystem& AudioSystem::Of(Engine& engine) {
    // Awake registers the component, which is how later calls find it here instead of adding a
    // second one.
    if (AudioSystem* system = engine.System<AudioSystem>())
        return *system;
    GameObject& holder = engine.PersistentScene().CreateObject(std::string(OBJECT_NAME));
    return holder.AddComponent<AudioSystem>();
}

AudioSystem& AudioSystem::Install(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    AudioSystem& system = Of(engine);
    system.SetBackend(std::move(backend));
    return system;
}

AudioSystem::AudioSystem()
    : _backend(std::make_unique<NullAudioBackend>()), _resources(Resources::Default()) {
    _groups.push_back(std::make_shared<AudioMixerGroup>(std::string(SOUND_GROUP)));
    _groups.push_back(std::make_shared<AudioMixerGroup>(std::string(MUSIC_GROUP)));
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::OnDestroy() {
    GetEngine().UnregisterSystem<AudioSystem>(*this);
}

void AudioSystem::Awake() {
    Engine& engine = GetEngine();
    engine.RegisterSystem<AudioSystem>(*this);
    _inputPhase = Subscription(engine.Phase(FramePhase::Input),
                               [this](const Time& time) { CompleteLoads(time); });
    _audioPhase =
        Subscription(engine.Phase(FramePhase::Audio), [this](const Time& time) { Mix(time); });
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Mix and Backend() dereference the pointer unchecked, so it must never be null. No voices are
    // carried over here: the next Mix hands the new backend the whole list.
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::SetResources(Resources resources) {
    _resources = std::move(resources);
    // Remembered misses go too, so a path that failed before is looked up again. Sources still
    // holding an old clip keep it alive through their shared pointer.
    _clips.clear();
}

std::shared_ptr<AudioMixerGroup> AudioSystem::Group(std::string_view name) const {
    for (const auto& group : _groups) {
        if (group->Name() == name)
            return group;
    }
    return nullptr;
}

AudioClipPtr AudioSystem::LoadClip(std::string_view path) {
    // The key is the path as the caller wrote it, before the extension is added, so "tap" and
    // "tap.wav" are separate entries.
    if (auto cached = _clips.find(path); cached != _clips.end())
        return cached->second;
    std::string file(path);
    if (!HasExtension(path))
        file += CLIP_EXTENSION;
    AudioClipPtr clip;
    // When no bytes come back, the clip stays null and nothing is logged here; only a failed
    // decode reports an error.
    if (std::optional<std::vector<std::uint8_t>> bytes = _resources.ReadBytes(file)) {
        WavDecodeResult decoded = DecodeWav(bytes->data(), bytes->size());
        if (decoded.IsOk()) {
            const std::size_t slash = path.rfind('/');
            std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
            clip = std::make_shared<const AudioClip>(std::move(name), std::move(decoded.Pcm));
        } else {
            const auto where = _resources.Resolve(file);
            Log::Error("Audio clip \"" + std::string(path) + "\" (" +
                       (where ? where->string() : file) + ") cannot be played: " + decoded.Error);
        }
    }
    // Misses are cached too, so a missing sound played every frame costs no file lookups.
    _clips.emplace(std::string(path), clip);
    return clip;
}

std::shared_ptr<AudioLoadRequest> AudioSystem::LoadClipAsync(std::string_view path) {
    const std::uint64_t frame = GetEngine().GetTime().frameCount;
    auto request = std::make_shared<AudioLoadRequest>(std::string(path), frame);
    // The queue shares ownership, so a load still completes if the caller drops its request.
    _pendingLoads.push_back(request);
    return request;
}

void AudioSystem::CompleteLoads(const Time& time) {
    if (_pendingLoads.empty())
        return;
    std::vector<std::shared_ptr<AudioLoadRequest>> pending;
    // Requests that must wait are pushed back onto _pendingLoads inside the loop, so the loop
    // walks a separate vector. Their order is kept.
    pending.swap(_pendingLoads);
    for (auto& request : pending) {
        // A request made in frame 10 is put back while the count is still 10 and completes at 11
        // or later.
        if (request->_frame >= time.frameCount) {
            _pendingLoads.push_back(std::move(request));
            continue;
        }
        // A failed load also ends as done, with a null clip, so a waiting routine is not stuck.
        request->_clip = LoadClip(request->_path);
        request->_isDone = true;
    }
}

void AudioSystem::Register(AudioSource& source) {
    source._system = this;
    // Ids start at 1 and only grow, and entries are appended, so _entries stays sorted by id.
    // AudioMixer::SetVoices and the status walk in Mix both depend on that order.
    source._voiceId = ++_lastId;
    _entries.push_back({source._voiceId, Ref<AudioSource>(source)});
}

std::size_t AudioSystem::SourceCount() const {
    // Entries of destroyed sources linger until the next Mix, so they are left out of the count.
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [](const Entry& e) { return !e.Source.IsEmpty(); }));
}

MixVoice AudioSystem::VoiceOf(const AudioSource& source, std::uint64_t id) const {
    MixVoice voice;
    voice.Id = id;
    voice.Clip = source._clip;
    voice.PlaySerial = source._playSerial;
    voice.IsLooping = source._isLooping;
    voice.Priority = source._priority;
    const bool isHeld = _isListenerPaused && !source._isIgnoringListenerPause;
    // A paused or held source still yields a voice, just not a running one: the mixer forgets the
    // cursor of any voice missing from the list.
    voice.IsRunning = source._isPlaying && !source._isPaused && !isHeld;

    // Muting only zeroes the gain; the voice keeps running, so its position moves on.
    float gain = source._isMuted ? 0.0f : source._volume;
    if (source._outputGroup)
        gain *= source._outputGroup->Gain();
    float left = gain;
    float right = gain;
    const AudioListener* listener = _listener.Get();
    // Without a listener, a placed source plays at its plain gain on both sides.
    if (source._spatialBlend > 0.0f && listener != nullptr) {
        const Transform& ears = listener->GetTransform();
        const Vec3 offset = source.Position() - ears.Position();
        const float distance = glm::length(offset);
        const float attenuation = DistanceGain(distance, source._minDistance, source._maxDistance);
        // -1 is fully left, +1 fully right; the near channel stays at full level.
        const float pan = distance > 1e-4f ? glm::dot(offset / distance, ears.Right()) : 0.0f;
        const float blend = source._spatialBlend;
        // With gain 1, blend 1, attenuation 0.5 and pan 0.6, left is 0.5 * 0.4 = 0.2 and right is
        // 0.5 * 1 = 0.5. At blend 0.5 half the plain gain is mixed in, giving 0.6 and 0.75.
        left = gain * ((1.0f - blend) + blend * attenuation * std::min(1.0f, 1.0f - pan));
        right = gain * ((1.0f - blend) + blend * attenuation * std::min(1.0f, 1.0f + pan));
    }
    voice.GainLeft = left;
    voice.GainRight = right;
    return voice;
}

void AudioSystem::Mix(const Time& time) {
    // Has to come first, because the loop below dereferences each source unchecked. Erasing keeps
    // the id order.
    std::erase_if(_entries, [](const Entry& e) { return e.Source.IsEmpty(); });
    _voices.clear();
    for (const Entry& entry : _entries) {
        const AudioSource& source = *entry.Source;
        // A stopped source keeps its entry and id but sends no voice.
        if (source._isPlaying)
            _voices.push_back(VoiceOf(source, entry.Id));
    }
    _backend->Update(_voices, time.unscaledDeltaTime, _status);
    // The status comes in voice order, and voices in entry order: walk both together.
    std::size_t e = 0;
    for (const VoiceStatus& status : _status) {
        // Entries without a voice are passed over: with entries 1, 2, 3 and statuses for 1 and 3,
        // entry 2 is skipped. The index never moves back, so the walk is linear.
        while (e < _entries.size() && _entries[e].Id < status.Id)
            ++e;
        // A status whose id matches no entry is ignored.
        if (e < _entries.size() && _entries[e].Id == status.Id)
            _entries[e].Source->ApplyStatus(status);
    }
}

} // namespace hm
