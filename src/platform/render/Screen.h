#pragma once
// Size of the program's picture in pixels (the window's drawable size, the offscreen size, or
// the --size of a headless run). The display code keeps it current.
namespace rd {

class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    /// Width ÷ height.
    static float aspect() { return s_height > 0 ? float(s_width) / float(s_height) : 1.0f; }
    static void SetSize(int width, int height) {
        s_width = width < 1 ? 1 : width;
        s_height = height < 1 ? 1 : height;
    }

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
};

}  // namespace rd
