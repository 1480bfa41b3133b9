#pragma once
#include <string>

namespace engine {

// The system clipboard. The headless engine keeps the text itself, for the tools that copy what
// they export and for the tests that read it back.
class Clipboard {
public:
    static void SetText(std::string text) { Buffer() = std::move(text); }
    static const std::string& Text() { return Buffer(); }

private:
    static std::string& Buffer() {
        static std::string text;
        return text;
    }
};

}  // namespace engine
