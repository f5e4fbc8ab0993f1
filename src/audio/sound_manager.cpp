// The sound manager: the single instance, sounds by name through the one load slot, music
// fades, the automatic pause and the persistent switches.
#include "audio/sound_manager.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace hm {

namespace {

// The handle keeps its default IsValid of false, which turns the chained operations into no-ops.
// Accepted sounds start here as well and become valid in AddSoundSource.
std::shared_ptr<SMSound> RefusedSound(std::string name) {
    auto sound = std::make_shared<SMSound>();
    sound->Name = std::move(name);
    return sound;
}

// Settings as a fresh install has them, for the getters when there is no manager.
const SoundManagerSettings& DefaultSettings() {
    static const SoundManagerSettings settings;
    return settings;
}

} // namespace

// ---- the instance ----

void SoundManager::UseEngine(Engine* engine) {
    // All static state is reset together, so a new engine gets its own manager even after the
    // previous one set the quitting flag. With a null engine, Instance has nothing to create a
    // manager from.
    _instance.Reset();
    _inited = false;
    applicationIsQuitting = false;
    _engineAudio = engine ? &AudioSystem::Of(*engine) : nullptr;
}

// Creates the manager on first use, in the persistent scene. Once the quitting flag is set no new
// one is made, so callers must be ready for null.
SoundManager* SoundManager::Instance() {
    if (!_inited && !applicationIsQuitting) {
        if (AudioSystem* audio = _engineAudio.Get()) {
            Engine& engine = audio->GetEngine();
            GameObject& holder = engine.PersistentScene().CreateObject(std::string(OBJECT_NAME));
            SoundManager& manager = holder.AddComponent<SoundManager>();
            // Claimed here as well as in Awake: inside a scene build Awake comes later, and a
            // second call in between must not make a second manager.
            _instance = &manager;
            _inited = true;
        }
    }
    return _instance.Get();
}

// Tells only whether the manager has been destroyed under this engine; it neither creates one nor
// checks that one exists.
bool SoundManager::IsValid() {
    return !applicationIsQuitting;
}

void SoundManager::Awake() {
    // When Awake runs inside AddComponent, _inited is still false and this object claims the place
    // itself. When it runs later, Instance has already claimed this same object. Any other manager
    // is a duplicate and destroys its own object.
    if (_inited && _instance.Get() != this) {
        GetEngine().Destroy(GetGameObject());
        return;
    }
    _inited = true;
    _instance = this;
    Engine& engine = GetEngine();
    engine.DontDestroyOnLoad(GetGameObject());

    AudioSystem& audio = Audio();
    if (std::optional<SoundManagerSettings> asset =
            SoundManagerSettings::LoadAsset(audio.GetResources(), audio)) {
        _settings = std::move(*asset);
    } else {
        // A damaged asset has had its own error; saying it is missing as well would send the
        // reader after the wrong fault.
        if (!SoundManagerSettings::HasAsset(audio.GetResources()))
            Log::Warning("SoundManagerSettings not foundin resources. Using default settings");
        _settings = SoundManagerSettings();
    }
    // The stored values are read after the asset or the defaults are in place, and before the
    // volumes and mutes are applied from them.
    _settings.LoadSettings(engine.Store());
    ApplySoundVolume();
    ApplyMusicVolume();
    ApplySoundMuted();
    ApplyMusicMuted();
}

void SoundManager::OnDestroy() {
    // A duplicate removed by Awake is not the instance, so its end does not block the real
    // manager.
    if (_instance.Get() == this)
        applicationIsQuitting = true;
}

AudioSystem& SoundManager::Audio() {
    return AudioSystem::Of(GetEngine());
}

// ---- static operations ----

std::shared_ptr<SMSound> SoundManager::PlaySound(std::string_view name) {
    SoundManager* manager = Instance();
    return manager ? manager->PlaySoundNamed(name, true) : RefusedSound(std::string(name));
}

std::shared_ptr<SMSound> SoundManager::PlaySoundUI(std::string_view name) {
    SoundManager* manager = Instance();
    return manager ? manager->PlaySoundNamed(name, false) : RefusedSound(std::string(name));
}

std::shared_ptr<SMSound> SoundManager::PlaySound(AudioClipPtr clip) {
    SoundManager* manager = Instance();
    return manager ? manager->PlaySoundClip(std::move(clip), true) : RefusedSound({});
}

std::shared_ptr<SMSound> SoundManager::PlaySoundUI(AudioClipPtr clip) {
    SoundManager* manager = Instance();
    return manager ? manager->PlaySoundClip(std::move(clip), false) : RefusedSound({});
}

// Returns no handle, so the caller cannot stop the sound while it waits. The name is copied into a
// string because the view may not outlive the call.
void SoundManager::PlaySoundWithDelay(std::string_view name, float delay, bool pausable) {
    if (SoundManager* manager = Instance())
        manager->StartRoutine(manager->PlayDelayed(std::string(name), delay, pausable));
}

std::shared_ptr<SoundManager::SMMusic> SoundManager::PlayMusic(std::string_view name) {
    SoundManager* manager = Instance();
    return manager ? manager->PlayMusicNamed(name) : nullptr;
}

void SoundManager::StopMusic() {
    if (SoundManager* manager = Instance())
        manager->StopCurrentMusic();
}

// Does nothing while AutoPause is on: Update then derives the pause from the time scale and would
// override a manual one.
void SoundManager::Pause() {
    if (SoundManager* manager = Instance(); manager && !manager->_settings.AutoPause)
        manager->SetListenerPause(true);
}

void SoundManager::UnPause() {
    if (SoundManager* manager = Instance(); manager && !manager->_settings.AutoPause)
        manager->SetListenerPause(false);
}

void SoundManager::StopAllPausableSounds() {
    if (SoundManager* manager = Instance())
        manager->StopPausableSounds();
}

void SoundManager::SetMusicVolume(float volume) {
    if (SoundManager* manager = Instance()) {
        // The setters share one order: change the setting, store it, then bring the existing
        // sources in line.
        manager->_settings.SetMusicVolume(volume);
        manager->SaveSettings();
        manager->ApplyMusicVolume();
    }
}

float SoundManager::GetMusicVolume() {
    SoundManager* manager = Instance();
    // The fallback is a static object, so both branches are references and no settings are copied.
    return (manager ? manager->_settings : DefaultSettings()).GetMusicVolume();
}

void SoundManager::SetSoundVolume(float volume) {
    if (SoundManager* manager = Instance()) {
        manager->_settings.SetSoundVolume(volume);
        manager->SaveSettings();
        manager->ApplySoundVolume();
    }
}

float SoundManager::GetSoundVolume() {
    SoundManager* manager = Instance();
    return (manager ? manager->_settings : DefaultSettings()).GetSoundVolume();
}

void SoundManager::SetMusicMuted(bool muted) {
    if (SoundManager* manager = Instance()) {
        manager->_settings.SetMusicMuted(muted);
        manager->SaveSettings();
        manager->ApplyMusicMuted();
    }
}

bool SoundManager::GetMusicMuted() {
    SoundManager* manager = Instance();
    return (manager ? manager->_settings : DefaultSettings()).GetMusicMuted();
}

void SoundManager::SetSoundMuted(bool muted) {
    if (SoundManager* manager = Instance()) {
        manager->_settings.SetSoundMuted(muted);
        manager->SaveSettings();
        manager->ApplySoundMuted();
    }
}

bool SoundManager::GetSoundMuted() {
    SoundManager* manager = Instance();
    return (manager ? manager->_settings : DefaultSettings()).GetSoundMuted();
}

// ---- sounds ----

AudioSource* SoundManager::AddSoundSource(SMSound& sound, bool pausable) {
    // A manager that is not awake yet (made inside a scene build) cannot run the load routine.
    if (!IsActiveAndEnabled() || _sounds.size() >= static_cast<std::size_t>(MAX_SOUNDS))
        return nullptr;
    // The limits are checked before this point, so a refused sound leaves no object behind. The
    // holder is a child of the manager.
    GameObject& holder =
        GetScene().CreateObject(std::string(SOUND_OBJECT_PREFIX) + sound.Name, &GetTransform());
    AudioSource& source = holder.AddComponent<AudioSource>();
    source.SetOutputGroup(_settings.SoundAudioMixerGroup);
    source.SetPriority(SOUND_PRIORITY);
    source.SetMuted(_settings.GetSoundMuted());
    source.SetVolume(_settings.GetSoundVolume() * _settings.SoundVolumeCorrection);
    // This flag is also how StopPausableSounds later recognises the sounds it must leave alone.
    source.SetIgnoreListenerPause(!pausable);
    sound.Source = &source;
    sound._manager = this;
    // From here on the handle's operations take effect. The caller still has to put the sound in
    // _sounds, or it would never be freed or follow volume changes.
    sound.IsValid = true;
    return &source;
}

std::shared_ptr<SMSound> SoundManager::PlaySoundNamed(std::string_view name, bool pausable) {
    std::shared_ptr<SMSound> sound = RefusedSound(std::string(name));
    if (name.empty())
        return sound;
    // Sounds still loading count as well, as do finished ones not yet freed, so a burst of calls
    // for one name is cut off at the limit.
    const auto sameName = std::count_if(_sounds.begin(), _sounds.end(),
                                        [&](const auto& s) { return s->Name == name; });
    if (sameName >= MAX_SOUNDS_OF_ONE_NAME)
        return sound;
    if (AddSoundSource(*sound, pausable) == nullptr)
        return sound;
    // The sound is listed before its routine starts, and its IsLoading flag keeps
    // FreeOneFinishedSound from removing it while it has no clip.
    _sounds.push_back(sound);
    sound->LoadingRoutine = StartRoutine(LoadSound(sound));
    return sound;
}

std::shared_ptr<SMSound> SoundManager::PlaySoundClip(AudioClipPtr clip, bool pausable) {
    if (!clip)
        return RefusedSound({});
    // The name must be read before the clip is moved into the source below. A clip sound skips the
    // load slot, so IsLoading is cleared at once; left set, it would keep the sound from ever
    // being freed.
    std::shared_ptr<SMSound> sound = RefusedSound(clip->Name());
    sound->IsLoading = false;
    AudioSource* source = AddSoundSource(*sound, pausable);
    if (source == nullptr)
        return sound;
    _sounds.push_back(sound);
    source->SetClip(std::move(clip));
    source->Play();
    return sound;
}

// Waits its turn for the single load slot, loads the clip over several frames, then starts it. The
// shared pointer keeps the handle alive meanwhile.
Routine SoundManager::LoadSound(std::shared_ptr<SMSound> sound) {
    while (_loadingInProgress)
        co_await NextFrame{};
    _loadingInProgress = true;
    // Marks this sound as the owner of the slot, so that Stop knows whether cancelling the routine
    // must also release it.
    sound->IsPossessedLoading = true;
    const std::shared_ptr<AudioLoadRequest> request =
        Audio().LoadClipAsync(std::string(SOUNDS_FOLDER) + sound->Name);
    while (!request->IsDone())
        co_await NextFrame{};
    _loadingInProgress = false;
    sound->IsPossessedLoading = false;
    sound->IsLoading = false;
    // The source may have been destroyed during the wait; the slot has been released by then
    // either way.
    if (AudioSource* source = sound->Source.Get()) {
        source->SetClip(request->Clip());
        source->Play();
    }
}

Routine SoundManager::PlayDelayed(std::string name, float delay, bool pausable) {
    float remaining = delay;
    while (remaining > 0.0f) {
        co_await NextFrame{};
        const Time& time = GetTime();
        // A pausable delay runs on scaled time and stands still at time scale 0; the other kind
        // keeps counting. With a delay of 0.5 and frames of 0.2, the rest goes 0.3, 0.1, -0.1, and
        // the sound is requested on the third frame.
        remaining -= pausable ? time.deltaTime : time.unscaledDeltaTime;
    }
    PlaySoundNamed(name, pausable);
}

// A loading sound has its routine cancelled, a loaded one has its source stopped. Neither path
// removes it from _sounds: FreeOneFinishedSound does that in a later pass, so StopPausableSounds
// can call this while it walks the list.
void SoundManager::Stop(SMSound& sound) {
    if (sound.IsLoading) {
        StopRoutine(sound.LoadingRoutine);
        sound.LoadingRoutine = {};
        if (sound.IsPossessedLoading) {
            // The cancelled routine will not reach its own release, and without this one the
            // sounds waiting in LoadSound would wait forever.
            _loadingInProgress = false;
            sound.IsPossessedLoading = false;
        }
        sound.IsLoading = false;
    } else if (AudioSource* source = sound.Source.Get()) {
        source->Stop();
    }
}

void SoundManager::StopPausableSounds() {
    for (const auto& sound : _sounds) {
        const AudioSource* source = sound->Source.Get();
        if (source && !source->IsIgnoringListenerPause())
            Stop(*sound);
    }
}

void SoundManager::SetListenerPause(bool paused) {
    Audio().SetListenerPaused(paused);
}

// ---- music ----

std::shared_ptr<SoundManager::SMMusic> SoundManager::PlayMusicNamed(std::string_view name) {
    // Asking for the current track again returns its handle without restarting it. An empty name
    // also leaves the music as it is, and the result is null if none plays.
    if (name.empty() || name == _currentMusicName)
        return _music;
    // The old track moves to the fade-out list before the new one is set up, so the two overlap
    // during the change.
    StopCurrentMusic();
    _currentMusicName = std::string(name);
    AudioClipPtr clip = Audio().LoadClip(std::string(MUSIC_FOLDER) + _currentMusicName);

    GameObject& holder = GetScene().CreateObject(
        std::string(MUSIC_OBJECT_PREFIX) + _currentMusicName, &GetTransform());
    AudioSource& source = holder.AddComponent<AudioSource>();
    source.SetOutputGroup(_settings.MusicAudioMixerGroup);
    source.SetLooping(true);
    source.SetPriority(MUSIC_PRIORITY);
    source.SetMuted(_settings.GetMusicMuted());
    // Music plays on through a listener pause, and its fades match that by using unscaled time.
    source.SetIgnoreListenerPause(true);
    source.SetClip(std::move(clip));
    // Playback starts silent, and UpdateFadingIn raises the volume from there.
    source.SetVolume(0.0f);
    source.Play();

    _music = std::make_shared<SMMusic>(_currentMusicName, Ref<AudioSource>(source));
    _music->FadingIn = true;
    _music->Timer = 0.0f;
    _music->FadingTime = _settings.MusicFadeTime;
    _music->TargetVolume = _settings.GetMusicVolume() * _settings.MusicVolumeCorrection;
    return _music;
}

void SoundManager::StopCurrentMusic() {
    // The name is cleared so that the same track can be started again while its old source is
    // still fading out.
    _currentMusicName.clear();
    if (_music) {
        if (AudioSource* source = _music->Source.Get()) {
            SMMusicFadingOut fading(_music->Name(), Ref<AudioSource>(source));
            fading.Timer = 0.0f;
            fading.FadingTime = _settings.MusicFadeTime;
            // The fade starts from the volume reached so far. A track stopped halfway through its
            // fade-in to 0.8 starts at 0.4, with no jump up to the full level.
            fading.StartVolume = source->Volume();
            _musicFadingsOut.push_back(std::move(fading));
        }
    }
    _music.reset();
}

// ---- volumes and mutes ----

void SoundManager::SaveSettings() {
    _settings.SaveSettings(GetEngine().Store());
}

void SoundManager::ApplyMusicVolume() {
    if (!_music)
        return;
    if (AudioSource* source = _music->Source.Get()) {
        // Ends a running fade-in, which would otherwise overwrite the new volume on the next
        // frame. Tracks already fading out keep their own course.
        _music->FadingIn = false;
        _music->TargetVolume = _settings.GetMusicVolume() * _settings.MusicVolumeCorrection;
        source->SetVolume(_music->TargetVolume);
    }
}

void SoundManager::ApplySoundVolume() {
    const float volume = _settings.GetSoundVolume() * _settings.SoundVolumeCorrection;
    for (const auto& sound : _sounds) {
        // The sound's own volume is multiplied in again: with SelfVolume 0.5 and a common volume
        // of 0.8 the source gets 0.4.
        if (AudioSource* source = sound->Source.Get())
            source->SetVolume(sound->SelfVolume * volume);
    }
}

void SoundManager::ApplyMusicMuted() {
    if (!_music)
        return;
    if (AudioSource* source = _music->Source.Get())
        source->SetMuted(_settings.GetMusicMuted());
}

void SoundManager::ApplySoundMuted() {
    for (const auto& sound : _sounds) {
        if (AudioSource* source = sound->Source.Get())
            source->SetMuted(_settings.GetSoundMuted());
    }
}

// ---- the frame ----

void SoundManager::Update() {
    const Time& time = GetTime();
    FreeOneFinishedSound();
    if (_settings.AutoPause) {
        // The pause follows the time scale in both directions, and the listener is touched only
        // when the state differs.
        const bool paused = time.timeScale < AUTO_PAUSE_TIME_SCALE;
        if (Audio().IsListenerPaused() != paused)
            SetListenerPause(paused);
    }
    UpdateFadingOut(time.unscaledDeltaTime);
    UpdateFadingIn(time.unscaledDeltaTime);
}

// Frees at most one sound per call, the first in the list that is neither loading nor playing.
// Several that finish together go over successive frames and count against the limits until then.
void SoundManager::FreeOneFinishedSound() {
    for (auto it = _sounds.begin(); it != _sounds.end(); ++it) {
        SMSound& sound = **it;
        AudioSource* source = sound.Source.Get();
        if (sound.IsLoading || (source && source->IsPlaying()))
            continue;
        // Callers may still hold the handle, so it is made inert before its source goes.
        sound.IsValid = false;
        if (source)
            GetEngine().Destroy(source->GetGameObject());
        // This may drop the last reference to the sound and invalidates the iterator, hence the
        // return straight after.
        _sounds.erase(it);
        return;
    }
}

void SoundManager::UpdateFadingOut(float realDeltaTime) {
    std::erase_if(_musicFadingsOut, [&](SMMusicFadingOut& fading) {
        AudioSource* source = fading.Source.Get();
        // A source that is already gone only needs its entry dropped.
        if (source == nullptr)
            return true;
        fading.Timer += realDeltaTime;
        // Being tested before the division, this also covers a fade time of 0, which ends at once.
        // With a start volume of 0.4 and a fade time of 2, the source is at 0.3 after 0.5 seconds.
        if (fading.Timer >= fading.FadingTime) {
            GetEngine().Destroy(source->GetGameObject());
            return true;
        }
        source->SetVolume(fading.StartVolume * (1.0f - fading.Timer / fading.FadingTime));
        return false;
    });
}

void SoundManager::UpdateFadingIn(float realDeltaTime) {
    if (!_music || !_music->FadingIn)
        return;
    AudioSource* source = _music->Source.Get();
    if (source == nullptr)
        return;
    _music->Timer += realDeltaTime;
    // The last step sets the exact target, since the timer usually overshoots. A fade time of 0
    // ends here too and never reaches the division below.
    if (_music->Timer >= _music->FadingTime) {
        source->SetVolume(_music->TargetVolume);
        _music->FadingIn = false;
    } else {
        source->SetVolume(_music->TargetVolume * _music->Timer / _music->FadingTime);
    }
}

// Copies the position of each attached sound's target every frame. If the target is gone, the
// sound stays where it was last heard.
void SoundManager::LateUpdate() {
    for (const auto& sound : _sounds) {
        if (!sound->IsAttachedToTransform)
            continue;
        const GameObject* target = sound->Attach.Get();
        AudioSource* source = sound->Source.Get();
        if (target && source)
            source->GetTransform().SetPosition(target->GetTransform().Position());
    }
}

} // namespace hm
