/*
 * Draws into a 32-bit RGBA surface in memory through SDL's software renderer and saves the result
 * as a PNG. The renderer draws on the surface and the painter on the renderer, so they are built
 * in that order and torn down in reverse. Saving encodes the whole PNG into a string first and
 * only then opens the file, so a failed encoding leaves the path untouched.
 */
#include "frontend/OffscreenCanvas.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <SDL_image.h>

#include "frontend/Painter.h"
#include "platform/engine/core/OutputFile.h"

namespace brenko {

OffscreenCanvas::OffscreenCanvas(SDL_Point size, Font& font) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw std::runtime_error(std::string("cannot make an off-screen picture: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
    }
    painter_ = std::make_unique<Painter>(renderer_, font);
}

OffscreenCanvas::~OffscreenCanvas() {
    // The painter destroys textures that belong to the renderer, so it has to go first; left to
    // member destruction it would run after this body.
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

Colour OffscreenCanvas::PixelAt(int x, int y) const {
    // The pitch is in bytes and can exceed four times the width, hence the byte pointer. Neither
    // coordinate is checked: both must lie inside the surface.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Colour c;
    SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

namespace {

// An SDL stream that collects what is written to it.
struct Collector {
    static size_t Write(SDL_RWops* stream, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    }
    static int Close(SDL_RWops* stream) {
        SDL_FreeRW(stream);
        return 0;
    }
};

// Writes every byte to `path` or says why not: SDL's own file stream
// loses a failing write (a full disk) in its buffer.
std::string WriteFile(const std::string& path, const std::string& bytes) {
    std::string why;
    int fd = OutputFile::Open(path, why);
    if (fd < 0) return why;
    for (size_t done = 0; done < bytes.size();) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) {
            why = std::strerror(errno);
            close(fd);
            return why;
        }
        // A write may take only part of the bytes; the loop then resumes at the first unwritten
        // one.
        done += size_t(wrote);
    }
    if (close(fd) != 0) return std::strerror(errno);
    return "";
}

}  // namespace

std::string OffscreenCanvas::SavePng(const std::string& path) const {
    // SDL queues draw commands, so pending ones must reach the surface before its pixels are
    // encoded.
    SDL_RenderFlush(renderer_);
    std::string png;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return SDL_GetError();
    stream->write = Collector::Write;
    stream->close = Collector::Close;
    stream->hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(surface_, stream, 1) != 0) return IMG_GetError();
    return WriteFile(path, png);
}

}  // namespace brenko
