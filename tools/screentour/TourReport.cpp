/*
 * Turns the tour's results into an HTML page and a contact sheet image. WriteTourReport is the
 * entry point for both: it writes the text from IndexHtml, then saves the image from ContactSheet.
 * The two share StatusText and the same order of precedence, in which a failed screen is marked as
 * failed before it can be marked as unsettled. The thumbnails on the sheet are made earlier, when
 * each picture is taken.
 */
#include "tools/screentour/TourReport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/TextRasterizer.h"

namespace tools {

namespace {

constexpr int kShrink = 4;
// 720 x 1280 shrinks to 180 x 320, the size the page's style sheet also gives its pictures; change
// them together.
constexpr int kThumbWidth = 720 / kShrink;
constexpr int kThumbHeight = 1280 / kShrink;
constexpr int kGap = 12;
constexpr int kLabelHeight = 44;  // the name, and a status line under it
constexpr int kLabelSize = 15;
constexpr int kSmallestLabelSize = 10;
constexpr engine::Color32 kSheetBack{38, 38, 44, 255};
constexpr engine::Color32 kMissingBack{70, 70, 78, 255};
constexpr engine::Color32 kFailedFrame{230, 60, 60, 255};
constexpr engine::Color32 kUnsettledFrame{240, 170, 40, 255};

std::string StatusText(const ScreenResult& r) {
    // Tested first, so a screen that did not open says so even when it logged errors too.
    if (!r.opened) return "did not open";
    if (r.error) return r.settled ? "opened with errors" : "errors, not settled";
    return r.settled ? "ok" : "not settled";
}

void FillRect(engine::PixelImage& img, int x, int y, int w, int h, engine::Color32 c) {
    // Clipped to the image on all four sides, so a rectangle may reach over the edge or lie wholly
    // outside.
    for (int yy = std::max(0, y); yy < std::min(img.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(img.width, x + w); ++xx) img.Set(xx, yy, c);
}

void Frame(engine::PixelImage& img, int x, int y, int w, int h, int thickness, engine::Color32 c) {
    // The border lies outside the rectangle and covers none of the picture. At thickness 3, two
    // neighbours in a gap of 12 still have 6 pixels between them.
    FillRect(img, x - thickness, y - thickness, w + 2 * thickness, thickness, c);
    FillRect(img, x - thickness, y + h, w + 2 * thickness, thickness, c);
    FillRect(img, x - thickness, y, thickness, h, c);
    FillRect(img, x + w, y, thickness, h, c);
}

// One line of text at (x, y): smaller until it fits the width, then cut.
void DrawLabel(engine::PixelImage& img, const std::string& text, int x, int y, int width, engine::Color32 colour) {
    engine::TextRasterizer* raster = engine::TextRasterizer::Current();
    if (!raster || text.empty()) return;
    engine::FontKey key;
    // Tries 15 and goes down to 10; text still too wide at 10 is cut by the column limit in the
    // loop below.
    key.size = kLabelSize;
    while (key.size > kSmallestLabelSize && raster->MeasureWidth(key, text) > width) --key.size;
    engine::PixelImage run;
    if (!raster->RenderRun(key, text, run) || run.empty()) return;
    // Only the alpha of the rendered run is used, as coverage; the colour comes from the tint.
    const engine::Color tint = colour.ToColor();
    for (int yy = 0; yy < run.height; ++yy)
        for (int xx = 0; xx < std::min(run.width, width); ++xx)
            img.BlendPixel(x + xx, y + yy, tint, run.Get(xx, yy).a / 255.0f);
}

}  // namespace

std::string PictureFileName(const std::string& screen) {
    std::string name = screen;
    // Keeps every picture directly in the output folder: "GuidePanel/ButClickGuid" becomes
    // "GuidePanel.ButClickGuid.png", and no subfolder is needed.
    std::replace(name.begin(), name.end(), '/', '.');
    return name + ".png";
}

engine::PixelImage Thumbnail(const engine::PixelImage& full) {
    // Whole blocks only: a width of 722 gives 180, and the last two columns are not read. An image
    // under 4 pixels on a side comes out empty.
    engine::PixelImage out(full.width / kShrink, full.height / kShrink);
    if (out.empty()) return out;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy) {
                for (int dx = 0; dx < kShrink; ++dx) {
                    engine::Color32 c = full.Get(x * kShrink + dx, y * kShrink + dy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    sum[3] += c.a;
                }
            }
            // The sums reach at most 16 * 255 = 4080; the division rounds down, so 4079 gives 254.
            constexpr int n = kShrink * kShrink;
            out.Set(x, y,
                    {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                     static_cast<uint8_t>(sum[2] / n), static_cast<uint8_t>(sum[3] / n)});
        }
    }
    return out;
}

std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Works on one input character at a time, so the '&' of an entity just written is not escaped
    // again. Quotes are covered because the result is also used inside attributes.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string IndexHtml(const std::vector<ScreenResult>& results, double seconds) {
    int failed = 0;
    // Counts by ok(), so a screen that opened without errors but did not settle is not among the
    // failed.
    for (const ScreenResult& r : results)
        if (!r.ok()) ++failed;
    char summary[160];
    // snprintf cuts the text at the buffer's size instead of running past it.
    std::snprintf(summary, sizeof summary, "%zu screen%s, %d not opened cleanly, %.1f s", results.size(),
                  results.size() == 1 ? "" : "s", failed, seconds);
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Screen tour</title>\n<style>\n"
        "body{font-family:sans-serif;background:#26262c;color:#eee}a{color:#9cf}\n"
        ".grid{display:flex;flex-wrap:wrap;gap:12px}figure{margin:0;width:180px}\n"
        "figure img{width:180px;height:320px;border:3px solid #444}figure.bad img{border-color:#e33}\n"
        "figure.unsettled img{border-color:#ea2}.none{width:180px;height:320px;background:#46464e}\n"
        "figcaption{font-size:13px;word-break:break-all}pre{white-space:pre-wrap;font-size:11px;color:#fbb}\n"
        "</style></head><body>\n<h1>Screen tour</h1>\n<p>" +
        std::string(summary) + " &middot; <a href=\"contact-sheet.png\">contact sheet</a></p>\n";
    if (failed > 0) {
        html += "<h2>Not opened cleanly</h2>\n<ul>\n";
        for (const ScreenResult& r : results) {
            if (r.ok()) continue;
            html += "<li><b>" + HtmlEscape(r.name) + "</b>: " + StatusText(r);
            // Only the first line here, as a summary; the screen's figure further down carries the
            // whole log.
            if (!r.log.empty()) html += "<pre>" + HtmlEscape(r.log.front()) + "</pre>";
            html += "</li>\n";
        }
        html += "</ul>\n";
    }
    html += "<div class=\"grid\">\n";
    for (const ScreenResult& r : results) {
        // Red wins over amber: a screen that failed and did not settle gets only the "bad" class.
        const char* cls = !r.ok() ? " class=\"bad\"" : (!r.settled ? " class=\"unsettled\"" : "");
        html += "<figure" + std::string(cls) + ">";
        if (!r.file.empty()) {
            const std::string file = HtmlEscape(r.file);
            html += "<a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" + HtmlEscape(r.name) + "\"></a>";
        } else {
            html += "<div class=\"none\"></div>";
        }
        html += "<figcaption><b>" + HtmlEscape(r.name) + "</b> &middot; " + StatusText(r);
        if (!r.log.empty()) {
            html += "<pre>";
            for (const std::string& line : r.log) html += HtmlEscape(line) + "\n";
            html += "</pre>";
        }
        html += "</figcaption></figure>\n";
    }
    html += "</div>\n</body></html>\n";
    return html;
}

engine::PixelImage ContactSheet(const std::vector<ScreenResult>& results) {
    const int cellW = kThumbWidth + kGap;
    const int cellH = kThumbHeight + kLabelHeight + kGap;
    // At least one cell, so an empty result list still gives a valid sheet and no division by zero
    // below.
    const int n = std::max<int>(1, static_cast<int>(results.size()));
    // Four columns, more when the rows would pass the largest image side.
    int columns = std::min(n, 4);
    while (kGap + ((n + columns - 1) / columns) * cellH > engine::PixelImage::kMaxSide) ++columns;
    // Rounds up: 10 screens in 4 columns take (10 + 3) / 4 = 3 rows.
    const int rows = (n + columns - 1) / columns;
    engine::PixelImage sheet(kGap + columns * cellW, kGap + rows * cellH);
    if (sheet.empty()) return sheet;
    sheet.Fill(kSheetBack);
    for (size_t i = 0; i < results.size(); ++i) {
        const ScreenResult& r = results[i];
        // Cells fill row by row. With 4 columns, index 5 is column 1, row 1: x = 12 + 192 = 204, y
        // = 12 + 376 = 388.
        const int x = kGap + static_cast<int>(i % columns) * cellW;
        const int y = kGap + static_cast<int>(i / columns) * cellH;
        if (r.thumbnail.empty()) {
            FillRect(sheet, x, y, kThumbWidth, kThumbHeight, kMissingBack);
        } else {
            // The thumbnail is blended, so black goes under it first; otherwise see-through pixels
            // would show the sheet's own colour.
            FillRect(sheet, x, y, kThumbWidth, kThumbHeight, {0, 0, 0, 255});
            sheet.BlendImage(r.thumbnail, x, y);
        }
        if (!r.ok()) Frame(sheet, x, y, kThumbWidth, kThumbHeight, 3, kFailedFrame);
        else if (!r.settled) Frame(sheet, x, y, kThumbWidth, kThumbHeight, 3, kUnsettledFrame);
        // Starts 4 pixels below the picture, which clears the 3 pixel frame; the status line
        // follows 22 pixels further down.
        DrawLabel(sheet, r.name, x, y + kThumbHeight + 4, kThumbWidth, {240, 240, 240, 255});
        const engine::Color32 statusColour =
            r.ok() ? (r.settled ? engine::Color32{150, 210, 150, 255} : kUnsettledFrame) : kFailedFrame;
        DrawLabel(sheet, StatusText(r), x, y + kThumbHeight + 4 + kLabelHeight / 2, kThumbWidth, statusColour);
    }
    return sheet;
}

bool WriteTourReport(const std::string& outDir, const std::vector<ScreenResult>& results, double seconds,
                     std::string& error) {
    const std::filesystem::path dir(outDir);
    {
        // The folder has to exist, as it is not created here. The inner scope closes the stream
        // before the sheet is made, and binary mode keeps line ends the same on every platform.
        std::ofstream index(dir / "index.html", std::ios::binary | std::ios::trunc);
        index << IndexHtml(results, seconds);
        // Also catches a file that could not be opened, since the stream is then already in a
        // failed state.
        if (!index.good()) return error = "cannot write " + (dir / "index.html").string(), false;
    }
    // SavePng fills in the reason itself. If it fails, index.html has already been written and
    // stays.
    if (!engine::ImageCodec::SavePng(ContactSheet(results), (dir / "contact-sheet.png").string(), error)) return false;
    return true;
}

}  // namespace tools
