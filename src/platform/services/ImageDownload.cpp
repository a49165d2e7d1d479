#include "platform/services/ImageDownload.h"

#include <string_view>

namespace rd {

Texture2DPtr ImageDownload::Load(const std::string& url, std::string& error) {
    constexpr std::string_view kFile = "file://";
    if (url.compare(0, kFile.size(), kFile) != 0) {
        error = "no network here, only file:// links load";
        return nullptr;
    }
    std::string path = url.substr(kFile.size());
    if (path.empty()) {
        error = "empty link";
        return nullptr;
    }
    return Texture2D::LoadPNG(path, error);
}

}  // namespace rd
