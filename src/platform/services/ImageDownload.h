#pragma once
// Image download by link, with no network: only "file://" links are read, from disk through the
// platform's image loader; any other link (or a bare path) fails with a reason.
#include <string>

#include "platform/render/Texture2D.h"

namespace rd {

class ImageDownload {
public:
    /// The image a link names, or null with `error` set.
    static Texture2DPtr Load(const std::string& url, std::string& error);
};

}  // namespace rd
