/*
 * Encodes mono float samples into an Ogg Vorbis file held in memory. Both public functions go
 * through one routine, which feeds the samples to libvorbis in chunks, hands the resulting packets
 * to a libogg stream and appends each finished page to the output. The damaged variant takes the
 * same path but overwrites the audio packets just before paging.
 */
#include "soundgen/VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace soundgen {

namespace {
void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

namespace {
std::vector<std::uint8_t> encode(const std::vector<float>& mono, int rate, float quality, bool damaged) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
        // libvorbis wants the info cleared after a failed setup too, so this happens before the
        // throw.
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbis refuses the rate or quality");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number: the same samples make the same file on every build.
    ogg_stream_init(&stream, 1);

    std::vector<std::uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing forces the three headers out now, so audio starts on a fresh page, as Vorbis in Ogg
    // requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    constexpr std::size_t kChunk = 1024;
    std::size_t at = 0;
    for (bool last = false; !last;) {
        // 2500 samples go in as 1024, 1024 and 452; the next pass finds 0 left. Empty input gets
        // there on the first pass.
        const std::size_t n = std::min(kChunk, mono.size() - at);
        if (n == 0) {
            // Writing zero samples marks the end of the stream, so the loop below drains what the
            // encoder still holds.
            vorbis_analysis_wrote(&dsp, 0);
            last = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) buffer[0][i] = mono[at + i];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                // A packet whose first bit is set is no audio packet: the decoder passes over it.
                std::vector<unsigned char> noise;
                if (damaged) {
                    // Keeping the packet's size and position leaves the page structure intact. The
                    // noise need only live until packetin, which copies it.
                    noise.assign(static_cast<std::size_t>(packet.bytes), 0xFF);
                    packet.packet = noise.data();
                }
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) append(out, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    // Teardown runs in reverse order of dependence: the block uses the dsp state, which uses the
    // info, so the info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
}  // namespace

std::vector<std::uint8_t> EncodeVorbis(const std::vector<float>& mono, int rate, float quality) {
    return encode(mono, rate, quality, false);
}

std::vector<std::uint8_t> EncodeDamagedVorbis(const std::vector<float>& mono, int rate) {
    return encode(mono, rate, 0.0f, true);
}

}  // namespace soundgen
