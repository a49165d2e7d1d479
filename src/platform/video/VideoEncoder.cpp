/*
 * Encodes RGBA pictures as H.264 in an MP4 file through FFmpeg functions looked up at run time.
 * Open must succeed first, then AddFrame is called once per picture, and Finish completes the
 * file; destroying the encoder frees its resources but writes no trailer. Lib() loads the
 * libraries once and keeps either the function pointers or the reason for failure. AddFrame
 * converts to YUV and passes the frame to Impl::Drain, which sends it to the codec and writes
 * whatever packets are ready; Finish uses the same path to flush.
 */
#include "platform/video/VideoEncoder.h"

#include <dlfcn.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace rd {
namespace {

// FFmpeg's libraries (and the hundred libraries they bring) are opened on first use, not at
// start: most runs never film, and loading them cost every run about 20 ms of start-up.
// clang-format off
#define RD_AV_FUNCTIONS(X) \
    X(av_dict_free) \
    X(av_dict_set) \
    X(av_frame_alloc) \
    X(av_frame_free) \
    X(av_frame_get_buffer) \
    X(av_frame_make_writable) \
    X(av_interleaved_write_frame) \
    X(av_log_set_level) \
    X(av_packet_alloc) \
    X(av_packet_free) \
    X(av_packet_rescale_ts) \
    X(av_strerror) \
    X(av_write_trailer) \
    X(avcodec_alloc_context3) \
    X(avcodec_find_encoder) \
    X(avcodec_find_encoder_by_name) \
    X(avcodec_free_context) \
    X(avcodec_open2) \
    X(avcodec_parameters_from_context) \
    X(avcodec_receive_packet) \
    X(avcodec_send_frame) \
    X(avformat_alloc_output_context2) \
    X(avformat_free_context) \
    X(avformat_new_stream) \
    X(avformat_write_header) \
    X(avio_closep) \
    X(avio_open) \
    X(sws_freeContext) \
    X(sws_getContext) \
    X(sws_scale)
// clang-format on

struct Av {
// decltype takes each pointer's type from the FFmpeg headers, so the list needs names only. It
// does not call or link to the function itself.
#define RD_AV_POINTER(name) decltype(&::name) name = nullptr;
    RD_AV_FUNCTIONS(RD_AV_POINTER)
#undef RD_AV_POINTER
    std::string error;  ///< why the libraries could not be used; empty when they can
};

// The static is built once, on the first call, and later calls return the same result, failures
// included. Check `error` before using a pointer: after a failed load they are all null.
const Av& Lib() {
    static const Av av = [] {
        Av a;
        // The major versions come from the headers compiled against, because this code reads and
        // writes FFmpeg's structs directly and their layout may differ between majors.
        const std::string names[] = {"libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
                                     "libswscale.so." + std::to_string(LIBSWSCALE_VERSION_MAJOR),
                                     "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR),
                                     "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR)};
        void* handles[4] = {};
        for (size_t i = 0; i < 4; ++i) {
            handles[i] = dlopen(names[i].c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handles[i]) {
                const char* why = dlerror();
                a.error = "FFmpeg cannot be loaded: " + std::string(why ? why : names[i]);
                return a;
            }
        }
        // Tries the four libraries in turn, so the list need not say which one holds a function.
        // Only the first missing name is kept as the error.
        auto find = [&](const char* name) -> void* {
            for (void* h : handles)
                if (void* f = dlsym(h, name)) return f;
            if (a.error.empty()) a.error = std::string("FFmpeg has no ") + name;
            return nullptr;
        };
#define RD_AV_FIND(name) a.name = reinterpret_cast<decltype(&::name)>(find(#name));
        RD_AV_FUNCTIONS(RD_AV_FIND)
#undef RD_AV_FIND
        // The libraries stay loaded for the run: encoders are opened and closed many times.
        return a;
    }();
    return av;
}

const AVCodec* H264() {
    const Av& av = Lib();
    if (!av.error.empty()) return nullptr;
    // libx264 is preferred because the options set in Open are its own; otherwise any H.264
    // encoder FFmpeg offers will do.
    if (const AVCodec* c = av.avcodec_find_encoder_by_name("libx264")) return c;
    return av.avcodec_find_encoder(AV_CODEC_ID_H264);
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Lib().av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Owns the FFmpeg objects of one video. Open fills them one after another, so the destructor must
// cope with any of them still being null, as after an early return.
struct VideoEncoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    bool headerWritten = false;
    bool finished = false;

    ~Impl() {
        if (scale) Lib().sws_freeContext(scale);
        if (packet) Lib().av_packet_free(&packet);
        if (frame) Lib().av_frame_free(&frame);
        if (codec) Lib().avcodec_free_context(&codec);
        if (format) {
            // The file handle is closed before the format context, since the context is what holds
            // the pointer to it.
            if (format->pb) Lib().avio_closep(&format->pb);
            Lib().avformat_free_context(format);
        }
    }

    /// Sends `f` (null: flush) and writes every packet that comes out.
    bool Drain(const AVFrame* f, std::string& error) {
        int rc = Lib().avcodec_send_frame(codec, f);
        if (rc < 0) {
            error = "encoding failed: " + AvError(rc);
            return false;
        }
        // One frame in does not mean one packet out: the codec may hold frames back and later give
        // several packets at once, so it is read until it has no more.
        for (;;) {
            rc = Lib().avcodec_receive_packet(codec, packet);
            // EAGAIN means the codec wants another frame first, and EOF means a flush has given
            // its last packet. Both are normal ends of the loop.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) {
                error = "encoding failed: " + AvError(rc);
                return false;
            }
            // The codec counts in frames, but the muxer may have chosen a finer unit when the
            // header was written. With 1/30 and 1/15360, timestamp 3 becomes 1536.
            Lib().av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves the packet blank, so the same one
            // can be used again without an unref.
            rc = Lib().av_interleaved_write_frame(format, packet);
            if (rc < 0) {
                error = "cannot write the video: " + AvError(rc);
                return false;
            }
        }
    }
};

VideoEncoder::VideoEncoder() = default;
// Defined after Impl, because destroying one needs the complete type.
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Available() {
    return H264() != nullptr;
}

bool VideoEncoder::Open(const std::string& path, int width, int height, int fps, std::string& error) {
    // Opening again replaces the earlier Impl, and the frame count restarts so that timestamps
    // begin at 0.
    m = std::make_unique<Impl>();
    m_frames = 0;
    if (!Lib().error.empty()) {
        error = Lib().error;
        return false;
    }
    // The encoder's statistics are not ours to print; its errors come back as results.
    Lib().av_log_set_level(AV_LOG_ERROR);
    const AVCodec* h264 = H264();
    if (!h264) {
        error = "this FFmpeg has no H.264 encoder";
        return false;
    }
    // YUV420P stores colour at half size in both directions, so a 640x480 picture has 320x240
    // colour planes; an odd size would not halve evenly.
    if (width <= 0 || height <= 0 || width % 2 || height % 2) {
        error = "the video size must be even";
        return false;
    }
    // The format is named outright, so the path's extension does not decide it.
    int rc = Lib().avformat_alloc_output_context2(&m->format, nullptr, "mp4", path.c_str());
    if (rc < 0 || !m->format) {
        error = "cannot make an MP4 file: " + AvError(rc);
        return false;
    }
    m->stream = Lib().avformat_new_stream(m->format, nullptr);
    m->codec = Lib().avcodec_alloc_context3(h264);
    m->frame = Lib().av_frame_alloc();
    m->packet = Lib().av_packet_alloc();
    if (!m->stream || !m->codec || !m->frame || !m->packet) {
        error = "out of memory";
        return false;
    }
    m->codec->width = width;
    m->codec->height = height;
    m->codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, which lets AddFrame use the frame number as the timestamp: at 30 fps,
    // frame 45 is shown at 1.5 seconds.
    m->codec->time_base = AVRational{1, fps};
    m->codec->framerate = AVRational{fps, 1};
    // At most two seconds between keyframes, 60 frames at 30 fps, which bounds how far a player
    // must decode after a seek.
    m->codec->gop_size = fps * 2;
    // MP4 keeps the codec's parameter sets in its header instead of in the stream. The flag has to
    // be set before avcodec_open2, which produces them.
    if (m->format->oformat->flags & AVFMT_GLOBALHEADER) m->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    Lib().av_dict_set(&options, "preset", "veryfast", 0);
    Lib().av_dict_set(&options, "crf", "20", 0);
    rc = Lib().avcodec_open2(m->codec, h264, &options);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed whether or
    // not the call worked.
    Lib().av_dict_free(&options);
    if (rc < 0) {
        error = "cannot start the H.264 encoder: " + AvError(rc);
        return false;
    }
    // Copied after the codec is open, since the header needs the extra data created there.
    Lib().avcodec_parameters_from_context(m->stream->codecpar, m->codec);
    m->stream->time_base = m->codec->time_base;
    // The file is opened only once the encoder has started, so a refused size or codec leaves an
    // existing file at this path alone.
    rc = Lib().avio_open(&m->format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) {
        error = "cannot write '" + path + "': " + AvError(rc);
        return false;
    }
    rc = Lib().avformat_write_header(m->format, nullptr);
    if (rc < 0) {
        error = "cannot write the MP4 header: " + AvError(rc);
        return false;
    }
    m->headerWritten = true;
    m->frame->format = AV_PIX_FMT_YUV420P;
    m->frame->width = width;
    m->frame->height = height;
    if (Lib().av_frame_get_buffer(m->frame, 0) < 0) {
        error = "out of memory";
        return false;
    }
    m->scale = Lib().sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m->scale) {
        error = "cannot convert the picture to YUV";
        return false;
    }
    return true;
}

bool VideoEncoder::AddFrame(const std::vector<uint8_t>& rgba, int width, int height, std::string& error) {
    if (!m || !m->headerWritten || m->finished) {
        error = "the video is not open";
        return false;
    }
    // The codec's size is fixed at Open. A buffer longer than the picture is accepted and its tail
    // ignored; a shorter one would be read past its end.
    if (width != m->codec->width || height != m->codec->height ||
        rgba.size() < size_t(width) * size_t(height) * 4) {
        error = "a frame of another size";
        return false;
    }
    // The codec may still hold the last frame's buffer by reference. This gives the frame a buffer
    // of its own if so, and the new picture does not overwrite one waiting to be encoded.
    if (Lib().av_frame_make_writable(m->frame) < 0) {
        error = "out of memory";
        return false;
    }
    const uint8_t* src[1] = {rgba.data()};
    // Rows are taken as tightly packed, four bytes a pixel with no padding.
    const int stride[1] = {width * 4};
    Lib().sws_scale(m->scale, src, stride, 0, height, m->frame->data, m->frame->linesize);
    m->frame->pts = m_frames++;
    return m->Drain(m->frame, error);
}

bool VideoEncoder::Finish(std::string& error) {
    if (!m || !m->headerWritten || m->finished) {
        error = "the video is not open";
        return false;
    }
    // Set before the flush because a flushed codec takes no more frames: even if a later step
    // fails, AddFrame and a second Finish are refused.
    m->finished = true;
    // The flush must come before the trailer, which indexes the packets written so far; frames
    // still held in the codec would otherwise be lost.
    if (!m->Drain(nullptr, error)) return false;
    int rc = Lib().av_write_trailer(m->format);
    if (rc < 0) {
        error = "cannot complete the MP4 file: " + AvError(rc);
        return false;
    }
    // Closed here and not left to the destructor, so that a failure to write the last buffered
    // bytes is reported. The call also nulls the pointer, which keeps the destructor from closing
    // it twice.
    rc = Lib().avio_closep(&m->format->pb);
    if (rc < 0) {
        error = "cannot complete the MP4 file: " + AvError(rc);
        return false;
    }
    return true;
}

}  // namespace rd
