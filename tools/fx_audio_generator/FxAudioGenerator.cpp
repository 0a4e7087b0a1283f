// Writes the embedded audio of the FX effects into a folder:
//   ir1.wav, MLSoundIR.wav, guitar_amp.wav    mono amplifier-cabinet responses
//   Tape 48kHz Short.wav                     stereo cassette-deck response
//   M205 Tape Hiss[ 96000| 192000].wav       stereo 10 s tape-hiss loops
// Everything is derived from fixed seeds and formulas, so every build embeds the same
// bytes on every machine.
//
// usage: qor_fx_audio_generator <output-folder>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

/** xorshift64*: tiny, fast and identical everywhere (unlike std distributions). */
class Random
{
public:
    explicit Random (std::uint64_t seed)
        : state (seed * 0x9E3779B97F4A7C15ull + 1)
    {
    }

    double uniform() // [-1, 1)
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        const auto r = state * 0x2545F4914F6CDD1Dull;
        return static_cast<double> (r >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

    /** Roughly Gaussian (sum of four uniforms), unit variance. */
    double gaussian() { return (uniform() + uniform() + uniform() + uniform()) * 0.8660254; }

private:
    std::uint64_t state;
};

/** Direct-form-I biquad with the usual cookbook designs, in double precision. */
struct Biquad
{
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    static Biquad make (double b0, double b1, double b2, double a0, double a1, double a2)
    {
        Biquad f;
        f.b0 = b0 / a0;
        f.b1 = b1 / a0;
        f.b2 = b2 / a0;
        f.a1 = a1 / a0;
        f.a2 = a2 / a0;
        return f;
    }

    static Biquad lowPass (double fs, double f, double q)
    {
        const double w = 2 * pi * f / fs, c = std::cos (w), al = std::sin (w) / (2 * q);
        return make ((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
    }

    static Biquad highPass (double fs, double f, double q)
    {
        const double w = 2 * pi * f / fs, c = std::cos (w), al = std::sin (w) / (2 * q);
        return make ((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
    }

    static Biquad peak (double fs, double f, double q, double gainDb)
    {
        const double A = std::pow (10.0, gainDb / 40), w = 2 * pi * f / fs, c = std::cos (w),
                     al = std::sin (w) / (2 * q);
        return make (1 + al * A, -2 * c, 1 - al * A, 1 + al / A, -2 * c, 1 - al / A);
    }

    static Biquad highShelf (double fs, double f, double gainDb)
    {
        const double A = std::pow (10.0, gainDb / 40), w = 2 * pi * f / fs, c = std::cos (w),
                     al = std::sin (w) / 2 * std::sqrt (2.0);
        const double s = 2 * std::sqrt (A) * al;
        return make (A * ((A + 1) + (A - 1) * c + s), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - s),
                     (A + 1) - (A - 1) * c + s, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - s);
    }

    double process (double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct Chain
{
    std::vector<Biquad> stages;
    double process (double x)
    {
        for (auto& s : stages)
            x = s.process (x);
        return x;
    }
};

using Channel = std::vector<double>;

void normalisePeak (std::vector<Channel>& channels, double target)
{
    double peak = 0;
    for (auto& c : channels)
        for (auto v : c)
            peak = std::max (peak, std::abs (v));
    if (peak > 0)
        for (auto& c : channels)
            for (auto& v : c)
                v *= target / peak;
}

void put (std::vector<unsigned char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back (static_cast<unsigned char> ((value >> (8 * i)) & 0xff));
}

bool writeWav (const std::string& path, const std::vector<Channel>& channels, int sampleRate, int bitsPerSample)
{
    const auto numChannels = static_cast<std::uint32_t> (channels.size());
    const auto frames = static_cast<std::uint32_t> (channels[0].size());
    const auto bytesPerSample = static_cast<std::uint32_t> (bitsPerSample / 8);
    const auto dataBytes = frames * numChannels * bytesPerSample;

    std::vector<unsigned char> out;
    out.reserve (44 + dataBytes);
    out.insert (out.end(), {'R', 'I', 'F', 'F'});
    put (out, 36 + dataBytes, 4);
    out.insert (out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put (out, 16, 4);
    put (out, 1, 2); // PCM
    put (out, numChannels, 2);
    put (out, static_cast<std::uint32_t> (sampleRate), 4);
    put (out, static_cast<std::uint32_t> (sampleRate) * numChannels * bytesPerSample, 4);
    put (out, numChannels * bytesPerSample, 2);
    put (out, static_cast<std::uint32_t> (bitsPerSample), 2);
    out.insert (out.end(), {'d', 'a', 't', 'a'});
    put (out, dataBytes, 4);

    const double fullScale = std::pow (2.0, bitsPerSample - 1) - 1;
    for (std::uint32_t i = 0; i < frames; ++i)
        for (std::uint32_t c = 0; c < numChannels; ++c)
        {
            const double v = std::max (-1.0, std::min (1.0, channels[c][i]));
            const auto q = static_cast<std::int32_t> (std::lround (v * fullScale));
            put (out, static_cast<std::uint32_t> (q), static_cast<int> (bytesPerSample));
        }

    FILE* f = std::fopen (path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite (out.data(), 1, out.size(), f) == out.size();
    return std::fclose (f) == 0 && ok;
}

//==============================================================================
/** A closed-back speaker cabinet: a decaying noise burst (the cone's dense modes)
    plus a few ringing resonances, band-limited like a guitar speaker (steep low end
    below the box resonance, presence bump, nothing much above 5-6 kHz). */
struct CabinetModel
{
    double sampleRate;
    int frames;
    std::uint64_t seed;
    double decayMs;        // time constant of the dense part
    double boxResonanceHz; // low-end bump
    double presenceHz;     // cone break-up region
    double notchHz;        // the typical "boxy" dip
    double rollOffHz;      // upper limit of the speaker
};

Channel makeCabinet (const CabinetModel& m)
{
    Random random (m.seed);
    Channel raw (static_cast<size_t> (m.frames), 0.0);
    const double tau = m.decayMs * 0.001 * m.sampleRate;

    for (int i = 0; i < m.frames; ++i)
    {
        const double envelope = std::exp (-i / tau);
        raw[static_cast<size_t> (i)] = random.gaussian() * envelope;
    }
    raw[0] += 4.0; // the direct sound dominates the first sample

    Chain chain;
    chain.stages.push_back (Biquad::highPass (m.sampleRate, m.boxResonanceHz * 0.7, 0.7071));
    chain.stages.push_back (Biquad::highPass (m.sampleRate, m.boxResonanceHz * 0.6, 0.5412));
    chain.stages.push_back (Biquad::peak (m.sampleRate, m.boxResonanceHz, 1.8, 6.0));
    chain.stages.push_back (Biquad::peak (m.sampleRate, m.notchHz, 1.2, -5.0));
    chain.stages.push_back (Biquad::peak (m.sampleRate, m.presenceHz, 1.4, 5.0));
    chain.stages.push_back (Biquad::peak (m.sampleRate, m.presenceHz * 1.7, 2.5, 3.0));
    chain.stages.push_back (Biquad::lowPass (m.sampleRate, m.rollOffHz, 0.5412));
    chain.stages.push_back (Biquad::lowPass (m.sampleRate, m.rollOffHz, 1.3066));
    chain.stages.push_back (Biquad::lowPass (m.sampleRate, m.rollOffHz * 1.4, 0.7071));

    Channel out (raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        out[i] = chain.process (raw[i]);

    // Fade the last 10 % so the file does not end on a step.
    const auto fade = out.size() / 10;
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<double> (i) / static_cast<double> (fade);
    return out;
}

/** A cassette deck's short response: head bump in the bass, gentle high-frequency
    loss; the right channel trails by a fraction of a sample (azimuth). */
std::vector<Channel> makeCassetteResponse()
{
    const double fs = 48000;
    const int frames = 329;
    std::vector<Channel> channels;
    for (int c = 0; c < 2; ++c)
    {
        Chain chain;
        chain.stages.push_back (Biquad::highPass (fs, 35.0, 0.7071));
        chain.stages.push_back (Biquad::peak (fs, 110.0, 1.0, 2.5));
        chain.stages.push_back (Biquad::lowPass (fs, c == 0 ? 9000.0 : 8600.0, 0.6));
        chain.stages.push_back (Biquad::lowPass (fs, 12000.0, 0.7071));
        chain.stages.push_back (Biquad::highShelf (fs, 5000.0, -3.0));

        Channel ch (frames);
        for (int i = 0; i < frames; ++i)
        {
            // Fractional delay of the right channel by linear interpolation of the excitation.
            double x = 0;
            if (c == 0)
                x = (i == 0) ? 1.0 : 0.0;
            else
                x = (i == 0) ? 0.7 : (i == 1 ? 0.3 : 0.0);
            ch[static_cast<size_t> (i)] = chain.process (x);
        }
        const int fade = 80;
        for (int i = 0; i < fade; ++i)
            ch[static_cast<size_t> (frames - 1 - i)] *= 0.5 - 0.5 * std::cos (pi * i / fade);
        channels.push_back (std::move (ch));
    }
    normalisePeak (channels, 0.9);
    return channels;
}

/** Ten seconds of tape hiss: Gaussian noise shaped brighter in the upper mids, limited
    by the tape's bandwidth, with a slow level wobble. The filters run twice around the
    loop and only the second pass is kept, so the filter state at the end equals the
    state at the start and the loop joins without a click; the wobble completes whole
    cycles within the loop for the same reason. */
std::vector<Channel> makeHiss (double fs)
{
    const int frames = static_cast<int> (fs * 10.0);
    std::vector<Channel> channels;
    for (int c = 0; c < 2; ++c)
    {
        Random random (static_cast<std::uint64_t> (205 + c));
        Channel noise (static_cast<size_t> (frames));
        for (auto& v : noise)
            v = random.gaussian();

        Chain chain;
        chain.stages.push_back (Biquad::highPass (fs, 60.0, 0.7071));
        chain.stages.push_back (Biquad::peak (fs, 4500.0, 0.6, 6.0));
        chain.stages.push_back (Biquad::highShelf (fs, 1000.0, 4.0));
        chain.stages.push_back (Biquad::lowPass (fs, 14000.0, 0.5412));
        chain.stages.push_back (Biquad::lowPass (fs, 14000.0, 1.3066));

        Channel out (noise.size());
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < noise.size(); ++i)
                out[i] = chain.process (noise[i]);

        for (size_t i = 0; i < out.size(); ++i)
        {
            const double t = static_cast<double> (i) / static_cast<double> (frames); // 0..1 over the loop
            out[i] *= 1.0 + 0.04 * std::sin (2 * pi * 7 * t + c) + 0.02 * std::sin (2 * pi * 23 * t);
        }
        channels.push_back (std::move (out));
    }

    // About -50 dBFS RMS: clearly audible under a quiet voice, never dominant.
    double sumSquares = 0;
    for (auto& ch : channels)
        for (auto v : ch)
            sumSquares += v * v;
    const double rmsNow = std::sqrt (sumSquares / (2.0 * frames));
    const double target = std::pow (10.0, -50.0 / 20.0);
    for (auto& ch : channels)
        for (auto& v : ch)
            v *= target / rmsNow;
    return channels;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output-folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = std::string (argv[1]) + "/";
    bool ok = true;

    auto cabinet = [&] (const char* name, const CabinetModel& model, int bits)
    {
        std::vector<Channel> channels{makeCabinet (model)};
        normalisePeak (channels, 0.9);
        ok = writeWav (dir + name, channels, static_cast<int> (model.sampleRate), bits) && ok;
    };

    // A bright open-back combo, a long studio cabinet capture and a dark 4x12.
    cabinet ("ir1.wav", {44100, 5514, 1, 6.0, 110.0, 2200.0, 550.0, 5200.0}, 24);
    cabinet ("MLSoundIR.wav", {48000, 65536, 2, 9.0, 95.0, 1800.0, 450.0, 5800.0}, 24);
    cabinet ("guitar_amp.wav", {44100, 45101, 3, 12.0, 85.0, 1500.0, 400.0, 4300.0}, 16);

    ok = writeWav (dir + "Tape 48kHz Short.wav", makeCassetteResponse(), 48000, 24) && ok;
    ok = writeWav (dir + "M205 Tape Hiss.wav", makeHiss (48000), 48000, 24) && ok;
    ok = writeWav (dir + "M205 Tape Hiss 96000.wav", makeHiss (96000), 96000, 24) && ok;
    ok = writeWav (dir + "M205 Tape Hiss 192000.wav", makeHiss (192000), 192000, 24) && ok;

    if (! ok)
        std::fprintf (stderr, "qor_fx_audio_generator: could not write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
