#pragma once
// Writes a line of text on a canvas with a FreeType face, sized to fit a box.
#include <functional>
#include <string>

#include "tools/makepicture/Canvas.h"

namespace makepicture {

class Label {
public:
    explicit Label(std::string fontPath) : fontPath_(std::move(fontPath)) {}

    // Draws `text` centred in the box at the largest size up to `maxSize` pixels that fits
    // (down to 6 pixels; below that the text is clipped by the canvas), with a one-pixel
    // shadow in `shadow`. False with error() set when the face cannot be opened.
    bool draw(Canvas& canvas, const std::string& text, int x, int y, int w, int h, int maxSize, Colour colour,
              Colour shadow);
    // Draws `text` centred on (cx, cy), on one to three lines broken at its spaces, at the
    // largest size up to `maxSize` pixels (down to 6) whose block of lines `fits` accepts (it is
    // given the block's width and height); when none does, at the largest that fits the canvas,
    // so that the text is whole. A one-pixel shadow in `shadow`. False with error() set when the
    // face cannot be opened.
    bool drawFitted(Canvas& canvas, const std::string& text, double cx, double cy, int maxSize,
                    const std::function<bool(double, double)>& fits, Colour colour, Colour shadow);
    // The width of `text` at `size` pixels; 0 with error() set when the face cannot be opened.
    int width(const std::string& text, int size);
    const std::string& error() const { return error_; }

private:
    std::string fontPath_;
    std::string error_;
};

}  // namespace makepicture
