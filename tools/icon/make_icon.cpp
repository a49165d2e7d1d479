// Writes the program's icon as a PNG: make_icon SIZE FILE.png
#include <charconv>
#include <cstdio>
#include <string>

#include "platform/render/ImageFile.h"
#include "ui/art/AppIcon.h"

int main(int argc, char** argv) {
    int size = 0;
    // The argument is read only when the count is right; otherwise the text stays empty.
    std::string text = argc == 3 ? argv[1] : "";
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The whole text must be a number: "64px" parses as 64 but stops before the end, and so is
    // refused.
    if (argc != 3 || ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
        std::fputs("usage: make_icon SIZE FILE.png (SIZE 16 to 1024)\n", stderr);
        return 2;
    }
    std::string error;
    if (!rd::WritePNG(argv[2], size, size, rd::art::AppIconPixels(size), error)) {
        std::fprintf(stderr, "make_icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
