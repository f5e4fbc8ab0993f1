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
            const double clipFrames =
                static_cast<double>(frames) * clip->SampleRate() / _outputRate;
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

namespace {

// Interpolated frames while both neighbours lie inside the clip: the loop that takes almost
// all the time, so it has no end checks. The position runs in 32.32 fixed point and the
// interpolation in integers, which leaves one conversion to float per sample (converting
// floating cursors to indexes every sample costs several times more). Returns the cursor
// after `count` frames.
template <int CHANNELS>
double RenderRun(const std::int16_t* samples, double cursor, double step, int count, float* stereo,
                 float& gainLeftInOut, float& gainRightInOut, float deltaLeft, float deltaRight) {
    constexpr double FIXED_ONE = 4294967296.0;
    const auto start = static_cast<std::int64_t>(cursor * FIXED_ONE);
    const auto increment = static_cast<std::int64_t>(step * FIXED_ONE);
    // Locals: through the references the compiler would have to assume `stereo` aliases them.
    float gainLeft = gainLeftInOut;
    float gainRight = gainRightInOut;
    for (int i = 0; i < count; ++i) {
        const std::int64_t at = start + increment * i;
        const auto index = static_cast<std::size_t>(at >> 32);
        const auto frac = static_cast<std::int32_t>((at >> 17) & 0x7FFF);
        if constexpr (CHANNELS == 1) {
            const std::int32_t a = samples[index];
            const std::int32_t b = samples[index + 1];
            const auto s = static_cast<float>(a + (((b - a) * frac) >> 15));
            stereo[2 * i] += s * gainLeft;
            stereo[2 * i + 1] += s * gainRight;
        } else {
            const std::int32_t al = samples[2 * index];
            const std::int32_t ar = samples[2 * index + 1];
            const std::int32_t bl = samples[2 * index + 2];
            const std::int32_t br = samples[2 * index + 3];
            stereo[2 * i] += static_cast<float>(al + (((bl - al) * frac) >> 15)) * gainLeft;
            stereo[2 * i + 1] += static_cast<float>(ar + (((br - ar) * frac) >> 15)) * gainRight;
        }
        gainLeft += deltaLeft;
        gainRight += deltaRight;
    }
    gainLeftInOut = gainLeft;
    gainRightInOut = gainRight;
    return cursor + static_cast<double>(count) * step;
}

} // namespace

void AudioMixer::RenderVoice(Voice& voice, float* stereo, int frames) const {
    const AudioClip& clip = *voice.Params.Clip;
    const std::int16_t* samples = clip.Samples().data();
    const std::size_t length = clip.FrameCount();
    const auto lengthF = static_cast<double>(length);
    const bool looping = voice.Params.IsLooping;
    const int channels = clip.Channels();
    const double step = static_cast<double>(clip.SampleRate()) / _outputRate;
    // Gains carry the 16-bit scale, so the inner loop multiplies once per sample.
    const float rampScale = SAMPLE_SCALE / static_cast<float>(frames);
    float gainLeft = voice.LastLeft * SAMPLE_SCALE;
    float gainRight = voice.LastRight * SAMPLE_SCALE;
    const float deltaLeft = (voice.Params.GainLeft - voice.LastLeft) * rampScale;
    const float deltaRight = (voice.Params.GainRight - voice.LastRight) * rampScale;
    voice.LastLeft = voice.Params.GainLeft;
    voice.LastRight = voice.Params.GainRight;
    if (length == 0) {
        voice.IsFinished = !looping;
        return;
    }

    double cursor = voice.Cursor;
    int i = 0;
    while (i < frames) {
        // Frames whose right neighbour is still inside the clip (rounded down, so float error
        // can only leave work for the careful path below).
        const double room = (lengthF - 1.0 - cursor) / step;
        const int run =
            room > 0.0 ? static_cast<int>(std::min(room, static_cast<double>(frames - i))) : 0;
        if (run > 0) {
            cursor = channels == 1 ? RenderRun<1>(samples, cursor, step, run, stereo + 2 * i,
                                                  gainLeft, gainRight, deltaLeft, deltaRight)
                                   : RenderRun<2>(samples, cursor, step, run, stereo + 2 * i,
                                                  gainLeft, gainRight, deltaLeft, deltaRight);
            i += run;
            continue;
        }
        // The last frame of the clip: its neighbour is the loop's start, or silence.
        const auto index = std::min(static_cast<std::size_t>(cursor), length - 1);
        const auto frac = static_cast<float>(cursor - static_cast<double>(index));
        for (int c = 0; c < 2; ++c) {
            const std::size_t channel = channels == 1 ? 0 : static_cast<std::size_t>(c);
            const float a = samples[index * static_cast<std::size_t>(channels) + channel];
            const float b = looping ? static_cast<float>(samples[channel]) : 0.0f;
            stereo[2 * i + c] += (a + (b - a) * frac) * (c == 0 ? gainLeft : gainRight);
        }
        gainLeft += deltaLeft;
        gainRight += deltaRight;
        cursor += step;
        ++i;
        if (cursor >= lengthF) {
            if (!looping) {
                cursor = lengthF;
                voice.IsFinished = true;
                break;
            }
            // fmod, not one subtraction: a clip shorter than one step must still wrap inside.
            cursor = std::fmod(cursor, lengthF);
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
