#include "platform/services/ImageDownload.h"

#include <string_view>

namespace rd {

Texture2DPtr ImageDownload::Load(const std::string& url, std::string& error) {
    constexpr std::string_view kFile = "file://";
    std::string path = url;
    if (url.compare(0, kFile.size(), kFile) == 0) {
        path = url.substr(kFile.size());
    } else if (url.find("://") != std::string::npos) {
        error = "no network here, only file links and paths load";
        return nullptr;
    }
    if (path.empty()) {
        error = "empty link";
        return nullptr;
    }
    return Texture2D::LoadPNG(path, error);
}

}  // namespace rd
