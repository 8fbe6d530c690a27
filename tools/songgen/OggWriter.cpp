/*
 * Encodes a stereo buffer to an Ogg Vorbis file and decodes such a file back to floats. When
 * writing, samples go through the Vorbis analysis state into blocks, blocks into packets, and
 * packets into Ogg pages that WritePage puts on disk. A failed write clears ok, which stops every
 * loop and still reaches the shared cleanup. Both functions return false with a message in error
 * on failure.
 */
#include "tools/songgen/OggWriter.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <memory>

namespace Songgen {
namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

bool WritePage(FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, f) == static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, f) == static_cast<std::size_t>(page.body_len);
}

}  // namespace

bool WriteOgg(const std::string& path, const StereoBuffer& audio, std::uint32_t serial, float quality,
              std::string& error) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, kSampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refused its settings";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "quavera songgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The mask drops the top bit so the serial fits a non-negative int.
    ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));

    bool ok = true;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing writes the headers out even if their page is not full, because Vorbis audio must
    // begin on a fresh page.
    ogg_page page;
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = WritePage(file.get(), page);

    const std::size_t frames = audio.Frames();
    const std::size_t chunk = 4096;
    bool eos = false;
    for (std::size_t pos = 0; ok && !eos;) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass has len 0, which tells the
        // encoder that the input has ended.
        const std::size_t len = std::min(chunk, frames - pos);
        if (len == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The encoder owns this buffer; the samples count only once vorbis_analysis_wrote is
            // called.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(len));
            std::copy(audio.left.begin() + pos, audio.left.begin() + pos + len, buffer[0]);
            std::copy(audio.right.begin() + pos, audio.right.begin() + pos + len, buffer[1]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(len));
            pos += len;
        }
        // One chunk may yield no block or several, so each stage is drained before more input goes
        // in.
        while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ok && ogg_stream_pageout(&stream, &page) != 0) {
                    ok = WritePage(file.get(), page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // Ends the loop after the closing pass, so the end of input is signalled once.
        if (len == 0) eos = true;
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!ok) error = "writing " + path + " failed";
    return ok;
}

bool ReadOgg(const std::string& path, StereoBuffer& audio, int& sampleRate, int& channels,
             std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        error = "cannot open " + path + " as Ogg Vorbis";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    sampleRate = static_cast<int>(info->rate);
    channels = info->channels;
    audio.left.clear();
    audio.right.clear();
    int section = 0;
    for (;;) {
        // pcm points into the decoder's own memory, good only until the next read, so the samples
        // are copied out.
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            ov_clear(&vf);
            error = path + " is damaged";
            return false;
        }
        audio.left.insert(audio.left.end(), pcm[0], pcm[0] + n);
        // Mono is copied to both sides; beyond two channels, only the first two are kept.
        audio.right.insert(audio.right.end(), pcm[channels > 1 ? 1 : 0], pcm[channels > 1 ? 1 : 0] + n);
    }
    ov_clear(&vf);
    return true;
}

}  // namespace Songgen
