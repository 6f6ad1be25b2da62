#pragma once
// What the tour saw: one result per screen, written as index.html and a
// contact sheet (a grid of small pictures with their names).

#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace tools {

struct ScreenResult {
    std::string name;
    std::string file;  // the picture's file name in the output folder; empty when none was taken
    bool opened = false;
    bool settled = false;
    bool error = false;            // an error was logged while the screen was up
    std::vector<std::string> log;  // the warnings and errors logged while it was up
    engine::PixelImage thumbnail;

    bool ok() const { return opened && !error; }
};

// The picture file of a screen: its name with folders joined by '.'.
std::string PictureFileName(const std::string& screen);
// A quarter-size copy (each output pixel the mean of a 4 x 4 block).
engine::PixelImage Thumbnail(const engine::PixelImage& full);
std::string HtmlEscape(const std::string& text);

std::string IndexHtml(const std::vector<ScreenResult>& results, double seconds);
// Names are drawn with the installed text backend (none installed: pictures only).
engine::PixelImage ContactSheet(const std::vector<ScreenResult>& results);

// Writes index.html and contact-sheet.png; false with the reason.
bool WriteTourReport(const std::string& outDir, const std::vector<ScreenResult>& results, double seconds,
                     std::string& error);

}  // namespace tools
