// Voice bookkeeping, silent advancing and the stereo mix.
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace hm {

namespace {
constexpr float SAMPLE_SCALE = 1.0f / 32768.0f;

// Moves a cursor on by `frames` clip frames; returns false when a one-shot clip ran out.
bool Step(double& cursor, double frames, double length, bool looping) {
    cursor += frames;
    if (cursor < length)
        return true;
    if (looping && length > 0.0) {
        cursor = std::fmod(cursor, length);
        return true;
    }
    cursor = length;
    return false;
}
} // namespace

AudioMixer::AudioMixer(int outputRate) : _outputRate(std::max(1, outputRate)) {}

void AudioMixer::SetVoices(const std::vector<MixVoice>& voices) {
    _spare.clear();
    _spare.reserve(voices.size());
    std::size_t old = 0;
    for (const MixVoice& params : voices) {
        while (old < _voices.size() && _voices[old].Params.Id < params.Id)
            ++old;
        Voice voice;
        if (old < _voices.size() && _voices[old].Params.Id == params.Id &&
            _voices[old].Params.PlaySerial == params.PlaySerial &&
            _voices[old].Params.Clip == params.Clip) {
            voice = _voices[old];
        } else {
            // A new start ramps in from the gains it is given, so it begins at once.
            voice.LastLeft = params.GainLeft;
            voice.LastRight = params.GainRight;
        }
        voice.Params = params;
        _spare.push_back(std::move(voice));
    }
    _voices.swap(_spare);
    _spare.clear();
    MarkAudible();
}

void AudioMixer::MarkAudible() {
    _order.clear();
    for (std::size_t i = 0; i < _voices.size(); ++i) {
        _voices[i].IsAudible = true;
        if (_voices[i].Params.IsRunning && !_voices[i].IsFinished)
            _order.push_back(i);
    }
    if (_order.size() <= static_cast<std::size_t>(MAX_AUDIBLE_VOICES))
        return;
    // Older voices win among equal priorities: the stable sort keeps Id order.
    std::stable_sort(_order.begin(), _order.end(), [this](std::size_t a, std::size_t b) {
        return _voices[a].Params.Priority < _voices[b].Params.Priority;
    });
    for (std::size_t k = MAX_AUDIBLE_VOICES; k < _order.size(); ++k)
        _voices[_order[k]].IsAudible = false;
}

void AudioMixer::Advance(double seconds) {
    if (seconds <= 0.0)
        return;
    for (Voice& voice : _voices) {
        const AudioClip* clip = voice.Params.Clip.get();
        if (!voice.Params.IsRunning || voice.IsFinished || clip == nullptr)
            continue;
        const double length = static_cast<double>(clip->FrameCount());
        if (!Step(voice.Cursor, seconds * clip->SampleRate(), length, voice.Params.IsLooping))
            voice.IsFinished = true;
    }
}

void AudioMixer::Render(float* stereo, int frames) {
    if (frames <= 0)
        return;
    std::fill(stereo, stereo + 2 * static_cast<std::size_t>(frames), 0.0f);
    for (Voice& voice : _voices) {
        const AudioClip* clip = voice.Params.Clip.get();
        if (!voice.Params.IsRunning || voice.IsFinished || clip == nullptr)
            continue;
        if (!voice.IsAudible) {
            const double clipFrames = static_cast<double>(frames) * clip->SampleRate() / _outputRate;
            if (!Step(voice.Cursor, clipFrames, static_cast<double>(clip->FrameCount()),
                      voice.Params.IsLooping))
                voice.IsFinished = true;
            continue;
        }
        RenderVoice(voice, stereo, frames);
    }
    for (int i = 0; i < 2 * frames; ++i)
        stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

void AudioMixer::RenderVoice(Voice& voice, float* stereo, int frames) const {
    const AudioClip& clip = *voice.Params.Clip;
    const std::int16_t* samples = clip.Samples().data();
    const std::size_t length = clip.FrameCount();
    const bool looping = voice.Params.IsLooping;
    const int channels = clip.Channels();
    const double step = static_cast<double>(clip.SampleRate()) / _outputRate;
    const float rampScale = 1.0f / static_cast<float>(frames);
    const float startLeft = voice.LastLeft;
    const float startRight = voice.LastRight;
    const float deltaLeft = (voice.Params.GainLeft - startLeft) * rampScale;
    const float deltaRight = (voice.Params.GainRight - startRight) * rampScale;
    voice.LastLeft = voice.Params.GainLeft;
    voice.LastRight = voice.Params.GainRight;
    if (length == 0) {
        voice.IsFinished = !looping;
        return;
    }

    double cursor = voice.Cursor;
    for (int i = 0; i < frames; ++i) {
        const auto index = static_cast<std::size_t>(cursor);
        const auto frac = static_cast<float>(cursor - static_cast<double>(index));
        std::size_t next = index + 1;
        const bool atEnd = next >= length;
        if (atEnd)
            next = 0;
        const float gainLeft = (startLeft + deltaLeft * static_cast<float>(i)) * SAMPLE_SCALE;
        const float gainRight = (startRight + deltaRight * static_cast<float>(i)) * SAMPLE_SCALE;
        if (channels == 1) {
            const float a = samples[index];
            const float b = (atEnd && !looping) ? 0.0f : static_cast<float>(samples[next]);
            const float s = a + (b - a) * frac;
            stereo[2 * i] += s * gainLeft;
            stereo[2 * i + 1] += s * gainRight;
        } else {
            const float al = samples[2 * index];
            const float ar = samples[2 * index + 1];
            const float bl = (atEnd && !looping) ? 0.0f : static_cast<float>(samples[2 * next]);
            const float br = (atEnd && !looping) ? 0.0f : static_cast<float>(samples[2 * next + 1]);
            stereo[2 * i] += (al + (bl - al) * frac) * gainLeft;
            stereo[2 * i + 1] += (ar + (br - ar) * frac) * gainRight;
        }
        cursor += step;
        if (cursor >= static_cast<double>(length)) {
            if (!looping) {
                cursor = static_cast<double>(length);
                voice.IsFinished = true;
                break;
            }
            // fmod, not one subtraction: a clip shorter than one step must still wrap inside.
            cursor = std::fmod(cursor, static_cast<double>(length));
        }
    }
    voice.Cursor = cursor;
}

void AudioMixer::ReadStatus(std::vector<VoiceStatus>& out) const {
    out.clear();
    out.reserve(_voices.size());
    for (const Voice& voice : _voices) {
        const AudioClip* clip = voice.Params.Clip.get();
        VoiceStatus status;
        status.Id = voice.Params.Id;
        status.PlaySerial = voice.Params.PlaySerial;
        status.CursorSeconds = clip ? voice.Cursor / clip->SampleRate() : 0.0;
        status.IsFinished = voice.IsFinished;
        out.push_back(status);
    }
}

} // namespace hm
