#pragma once
// The grey interface shaders, by the names the interface's shader handling looks them up under.

struct ShaderNames {
    static constexpr const char* ImageGray = "UGUI/ImageGray";
    static constexpr const char* ImageGrayAndColor = "UGUI/ImageGrayAndColor";
};
