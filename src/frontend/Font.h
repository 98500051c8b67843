#pragma once

#include <map>
#include <stdexcept>
#include <string>

struct _TTF_Font;

namespace brenko {

// The font file cannot be opened: the message names the file.
class FontMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one typeface of the front end (BRENKO_FONT in the environment, or the
// DejaVu Sans of the fonts-dejavu-core package), opened at each pixel size on
// first use. Main thread only.
class Font {
public:
    // Throws FontMissing when the file cannot be opened.
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    _TTF_Font* AtSize(int pixels);
    static std::string Path();

private:
    std::string path_;
    std::map<int, _TTF_Font*> sizes_;
};

}  // namespace brenko
