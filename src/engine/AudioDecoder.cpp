/*
 * Runs libvorbisfile over bytes held in memory, through callbacks that mimic a file. Read opens a
 * stream just to measure it and stores the bytes in the clip; DecodeKept later takes those bytes
 * out and has Decode turn them into samples. Both openings go through withStream, which closes the
 * decoder before it returns. Decoding averages the channels to mono first and resamples to the
 * mixer's rate last.
 */
#include "engine/AudioDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/AudioMixer.h"

namespace engine {

namespace {
struct VorbisReader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Follows fread: the result counts whole items, and 0 means the end. The subtraction cannot wrap
// because neither this function nor vorbisSeek moves the position past the size.
std::size_t vorbisRead(void* into, std::size_t size, std::size_t count, void* source) {
    auto& r = *static_cast<VorbisReader*>(source);
    const std::size_t n = std::min(size * count, r.bytes.size() - r.at);
    if (n > 0) std::memcpy(into, r.bytes.data() + r.at, n);
    r.at += n;
    return size == 0 ? 0 : n / size;
}

int vorbisSeek(void* source, ogg_int64_t offset, int whence) {
    auto& r = *static_cast<VorbisReader*>(source);
    const auto size = static_cast<ogg_int64_t>(r.bytes.size());
    ogg_int64_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r.at) + offset : size + offset;
    // A position equal to the size is allowed, since seeking to the end and asking for the
    // position is how the library learns the length. A refused seek leaves the position where it
    // was.
    if (to < 0 || to > size) return -1;
    r.at = static_cast<std::size_t>(to);
    return 0;
}

long vorbisTell(void* source) { return static_cast<long>(static_cast<VorbisReader*>(source)->at); }

// Linear steps between neighbours: the sample art is synthesized, nothing finer is heard in it.
std::vector<float> resampledToMixer(const std::vector<float>& in, long rate) {
    if (rate == AudioMixer::kRate || in.empty()) return in;
    const double step = static_cast<double>(rate) / AudioMixer::kRate;
    // With the mixer at 22050, a 44100 stream has step 2 and 1000 samples become 500; an 11025
    // stream has step 0.5 and 4 samples become 8. There output 3 lies at 1.5, halfway between
    // inputs 1 and 2, and output 7 at 3.5 has no right neighbour and repeats input 3.
    const auto n = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto j = static_cast<std::size_t>(at);
        const float f = static_cast<float>(at - static_cast<double>(j));
        const float next = j + 1 < in.size() ? in[j + 1] : in[j];
        out[i] = in[j] + (next - in[j]) * f;
    }
    return out;
}

// Opens the stream and hands it, with its first section's rate, to `use`. False, with the reason,
// for bytes that are not a Vorbis stream.
template <class Use>
bool withStream(std::span<const std::uint8_t> bytes, std::string* error, Use&& use) {
    VorbisReader reader{bytes};
    // The close callback is null because the bytes are borrowed: ov_clear frees the decoder's own
    // state and leaves them alone.
    const ov_callbacks callbacks{vorbisRead, vorbisSeek, nullptr, vorbisTell};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        if (error) *error = "not an Ogg Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&file, -1);
    use(file, info ? info->rate : 0L);
    ov_clear(&file);
    return true;
}

// Every section's channels averaged into one.
void decodeMono(OggVorbis_File& file, std::vector<float>& mono, bool& broken) {
    for (int section = 0; !broken;) {
        float** pcm = nullptr;
        const long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0) break;
        if (got < 0) {
            // A hole is a gap in the data that the library can read on from, so it is skipped. Any
            // other negative result ends the loop as damage.
            broken = got != OV_HOLE;
            continue;
        }
        // Asked again for each chunk, because chained sections may differ in their channel count.
        const int channels = ov_info(&file, section)->channels;
        for (long i = 0; i < got; ++i) {
            float s = 0.0f;
            for (int c = 0; c < channels; ++c) s += pcm[c][i];
            mono.push_back(s / static_cast<float>(channels));
        }
    }
}
}  // namespace

bool AudioDecoder::Read(std::vector<std::uint8_t> bytes, AudioClip& clip, std::string* error) {
    long rate = 0;
    // The frames of every section, from the last page's position: what a decode would give.
    ogg_int64_t frames = 0;
    if (!withStream(bytes, error, [&](OggVorbis_File& file, long r) {
            rate = r;
            frames = ov_pcm_total(&file, -1);
        }))
        return false;
    if (rate <= 0) {
        if (error) *error = "the Vorbis stream is damaged";
        return false;
    }
    if (frames <= 0) {
        if (error) *error = "the Vorbis stream holds no sound";
        return false;
    }
    // 66150 frames at 44100 per second give 1.5 seconds. The clip is first touched here, so a
    // failed read leaves it as it was.
    clip.length = static_cast<float>(static_cast<double>(frames) / static_cast<double>(rate));
    clip.samples.reset();
    // The bytes may be moved now because the reader that pointed into them ended with withStream.
    clip.stream = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return true;
}

bool AudioDecoder::DecodeKept(AudioClip& clip, std::string* error) {
    if (clip.damaged) {
        if (error) *error = "the Vorbis stream is damaged";
        return false;
    }
    // True does not promise samples: a clip that only times has neither samples nor a stream, and
    // the mixer checks for that itself.
    if (clip.samples || !clip.stream) return true;
    // Taken out of the clip but held here, so the bytes live through the decode and this reference
    // goes on success and failure alike.
    const std::shared_ptr<const std::vector<std::uint8_t>> stream = std::move(clip.stream);
    AudioClip decoded;
    // The length read with the headers stands: a clip's timing does not move when it is first heard.
    if (!Decode(*stream, decoded, error)) {
        clip.damaged = true;
        return false;
    }
    clip.samples = std::move(decoded.samples);
    return true;
}

bool AudioDecoder::Decode(std::span<const std::uint8_t> bytes, AudioClip& clip, std::string* error) {
    long rate = 0;
    std::vector<float> mono;
    bool broken = false;
    if (!withStream(bytes, error, [&](OggVorbis_File& file, long r) {
            rate = r;
            // Set before decoding, so a stream without a usable rate is not read at all and the
            // division by the rate below is never reached.
            broken = rate <= 0;
            decodeMono(file, mono, broken);
        }))
        return false;
    if (broken || mono.empty()) {
        if (error) *error = broken ? "the Vorbis stream is damaged" : "the Vorbis stream holds no sound";
        return false;
    }
    // Counted before resampling, hence divided by the stream's own rate and not the mixer's.
    clip.length = static_cast<float>(static_cast<double>(mono.size()) / static_cast<double>(rate));
    clip.samples = std::make_shared<const std::vector<float>>(resampledToMixer(mono, rate));
    return true;
}

}  // namespace engine
