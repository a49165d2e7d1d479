#include "platform/video/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace rd {
namespace {

const AVCodec* H264() {
    if (const AVCodec* c = avcodec_find_encoder_by_name("libx264")) return c;
    return avcodec_find_encoder(AV_CODEC_ID_H264);
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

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
        if (scale) sws_freeContext(scale);
        if (packet) av_packet_free(&packet);
        if (frame) av_frame_free(&frame);
        if (codec) avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    /// Sends `f` (null: flush) and writes every packet that comes out.
    bool Drain(const AVFrame* f, std::string& error) {
        int rc = avcodec_send_frame(codec, f);
        if (rc < 0) {
            error = "encoding failed: " + AvError(rc);
            return false;
        }
        for (;;) {
            rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) {
                error = "encoding failed: " + AvError(rc);
                return false;
            }
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            rc = av_interleaved_write_frame(format, packet);
            if (rc < 0) {
                error = "cannot write the video: " + AvError(rc);
                return false;
            }
        }
    }
};

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Available() {
    return H264() != nullptr;
}

bool VideoEncoder::Open(const std::string& path, int width, int height, int fps, std::string& error) {
    m = std::make_unique<Impl>();
    m_frames = 0;
    // The encoder's statistics are not ours to print; its errors come back as results.
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec* h264 = H264();
    if (!h264) {
        error = "this FFmpeg has no H.264 encoder";
        return false;
    }
    if (width <= 0 || height <= 0 || width % 2 || height % 2) {
        error = "the video size must be even";
        return false;
    }
    int rc = avformat_alloc_output_context2(&m->format, nullptr, "mp4", path.c_str());
    if (rc < 0 || !m->format) {
        error = "cannot make an MP4 file: " + AvError(rc);
        return false;
    }
    m->stream = avformat_new_stream(m->format, nullptr);
    m->codec = avcodec_alloc_context3(h264);
    m->frame = av_frame_alloc();
    m->packet = av_packet_alloc();
    if (!m->stream || !m->codec || !m->frame || !m->packet) {
        error = "out of memory";
        return false;
    }
    m->codec->width = width;
    m->codec->height = height;
    m->codec->pix_fmt = AV_PIX_FMT_YUV420P;
    m->codec->time_base = AVRational{1, fps};
    m->codec->framerate = AVRational{fps, 1};
    m->codec->gop_size = fps * 2;
    if (m->format->oformat->flags & AVFMT_GLOBALHEADER) m->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", "veryfast", 0);
    av_dict_set(&options, "crf", "20", 0);
    rc = avcodec_open2(m->codec, h264, &options);
    av_dict_free(&options);
    if (rc < 0) {
        error = "cannot start the H.264 encoder: " + AvError(rc);
        return false;
    }
    avcodec_parameters_from_context(m->stream->codecpar, m->codec);
    m->stream->time_base = m->codec->time_base;
    rc = avio_open(&m->format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) {
        error = "cannot write '" + path + "': " + AvError(rc);
        return false;
    }
    rc = avformat_write_header(m->format, nullptr);
    if (rc < 0) {
        error = "cannot write the MP4 header: " + AvError(rc);
        return false;
    }
    m->headerWritten = true;
    m->frame->format = AV_PIX_FMT_YUV420P;
    m->frame->width = width;
    m->frame->height = height;
    if (av_frame_get_buffer(m->frame, 0) < 0) {
        error = "out of memory";
        return false;
    }
    m->scale = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                              nullptr, nullptr, nullptr);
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
    if (width != m->codec->width || height != m->codec->height ||
        rgba.size() < size_t(width) * size_t(height) * 4) {
        error = "a frame of another size";
        return false;
    }
    if (av_frame_make_writable(m->frame) < 0) {
        error = "out of memory";
        return false;
    }
    const uint8_t* src[1] = {rgba.data()};
    const int stride[1] = {width * 4};
    sws_scale(m->scale, src, stride, 0, height, m->frame->data, m->frame->linesize);
    m->frame->pts = m_frames++;
    return m->Drain(m->frame, error);
}

bool VideoEncoder::Finish(std::string& error) {
    if (!m || !m->headerWritten || m->finished) {
        error = "the video is not open";
        return false;
    }
    m->finished = true;
    if (!m->Drain(nullptr, error)) return false;
    int rc = av_write_trailer(m->format);
    if (rc < 0) {
        error = "cannot complete the MP4 file: " + AvError(rc);
        return false;
    }
    rc = avio_closep(&m->format->pb);
    if (rc < 0) {
        error = "cannot complete the MP4 file: " + AvError(rc);
        return false;
    }
    return true;
}

}  // namespace rd
