// The SDL2 and OpenGL ES 3 backends that ship as sources with the ImGui package, compiled in
// here (see CMakeLists for the source folder). Their own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include "imgui_impl_opengl3.cpp"
#include "imgui_impl_sdl.cpp"
#pragma GCC diagnostic pop
