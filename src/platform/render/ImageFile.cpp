/*
 * Encodes RGBA pixels as a PNG in memory, then writes the bytes to a file, reporting each failure
 * as false with a message in the caller's string. The encoder is compiled into this source file as
 * static functions, so it cannot clash with another copy at link time.
 */
#include "platform/render/ImageFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rd {
namespace {

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

}  // namespace

bool WritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // Widening before multiplying avoids int overflow on large sizes. Rows are tightly packed;
    // extra bytes at the end are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        error = "no picture to write";
        return false;
    }
    // Encoded in memory first: the library's own file writer ignores a failed write (a full disk).
    std::string png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "cannot encode the picture";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Saved now because fclose may overwrite errno.
    int writeErrno = errno;
    // fclose flushes buffered bytes, so a full disk may show up only here. An earlier write error
    // keeps its own code.
    if (std::fclose(f) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        error = "cannot write '" + path + "': " + std::strerror(writeErrno);
        return false;
    }
    return true;
}

}  // namespace rd
