/*
 * Opens the typeface once per pixel size and keeps each opened size until the Font is destroyed,
 * so callers must neither close a returned pointer nor use it afterwards.
 */
#include "frontend/Font.h"

#include <cstdlib>

#include <SDL_ttf.h>

namespace brenko {

std::string Font::Path() {
    const char* chosen = std::getenv("BRENKO_FONT");
    // An empty variable counts as unset.
    return chosen && *chosen ? chosen : BRENKO_FONT_FILE;
}

Font::Font() : path_(Path()) {
    if (!TTF_WasInit() && TTF_Init() != 0) throw FontMissing(std::string("cannot start the font library: ") + TTF_GetError());
    // Opening one size now makes a bad path fail here, not at the first text.
    AtSize(18);
}

Font::~Font() {
    for (auto& [size, font] : sizes_) TTF_CloseFont(font);
}

TTF_Font* Font::AtSize(int pixels) {
    auto it = sizes_.find(pixels);
    if (it != sizes_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixels);
    if (!font)
        throw FontMissing("cannot open the font " + path_ +
                          " (install fonts-dejavu-core with scripts/setup.sh, or set BRENKO_FONT to a .ttf file)");
    sizes_[pixels] = font;
    return font;
}

}  // namespace brenko
