/*
 * Scans text once and turns tags into a stack of styles, cutting a run each time a tag is
 * accepted. ReadTag alone changes the stack; Parse collects the text between tags and gives it the
 * style on top. Strip reuses Parse, so what is measured matches what is drawn.
 */
#include "engine/ui/RichText.h"

#include "engine/core/Format.h"

namespace engine {

namespace {

// A full style, not a difference: each opening tag copies the top entry and changes one property,
// so closing a tag just drops an entry.
struct Style {
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;
    // Which tag pushed this entry, so that a closing tag can be matched against it. The base entry
    // has None.
    enum Tag { None, ColorTag, Bold, Italic, Size } tag = None;
};

// Reads a tag at text[i] ('<'); returns its length, 0 when it is not a known tag.
size_t ReadTag(std::string_view text, size_t i, std::vector<Style>& stack) {
    size_t close = text.find('>', i);
    if (close == std::string_view::npos) return 0;
    std::string_view tag = text.substr(i + 1, close - i - 1);
    size_t len = close - i + 1;
    Style top = stack.back();
    auto pop = [&](Style::Tag t) -> size_t {
        // The base style must stay, and only the innermost tag can be closed. In "<b><i>x</b>" the
        // closing tag meets Italic on top, so it is refused and remains as text.
        if (stack.size() < 2 || stack.back().tag != t) return 0;
        stack.pop_back();
        return len;
    };
    if (tag == "/color") return pop(Style::ColorTag);
    if (tag == "/b") return pop(Style::Bold);
    if (tag == "/i") return pop(Style::Italic);
    if (tag == "/size") return pop(Style::Size);
    if (tag == "b") {
        top.bold = true;
        top.tag = Style::Bold;
    } else if (tag == "i") {
        top.italic = true;
        top.tag = Style::Italic;
    } else if (StartsWith(tag, "color=")) {
        std::string value(tag.substr(6));
        // Drops the first and last character when the value opens with a quote; the size test
        // keeps a lone quote from being cut.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
        Color c;
        // Leaving before the push keeps the stack unchanged, so the rejected tag shows as text.
        if (!Color::TryParseHtml(value, c)) return 0;
        top.color = c;
        top.tag = Style::ColorTag;
    } else if (StartsWith(tag, "size=")) {
        auto n = ParseInt(tag.substr(5));
        if (!n || *n <= 0 || *n > 1000) return 0;
        top.size = *n;
        top.tag = Style::Size;
    } else {
        return 0;
    }
    stack.push_back(top);
    return len;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    std::vector<Style> stack(1);
    stack[0].color = baseColor;
    // Extends the last run when the style is the same. "a<b></b>b" therefore gives the single run
    // "ab", not two runs.
    auto append = [&](std::string_view part) {
        const Style& s = stack.back();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.color == s.color && last.bold == s.bold && last.italic == s.italic && last.size == s.size) {
                last.text.append(part);
                return;
            }
        }
        runs.push_back({std::string(part), s.color, s.bold, s.italic, s.size});
    };
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // ReadTag has already changed the stack when the text before the tag is flushed, so
            // the earlier state is kept to be swapped in for that append.
            std::vector<Style> before = stack;
            size_t len = ReadTag(text, i, stack);
            if (len > 0) {
                // Flush with the style that held before the tag.
                if (i > start) {
                    std::swap(stack, before);
                    append(text.substr(start, i - start));
                    std::swap(stack, before);
                }
                i += len;
                start = i;
                continue;
            }
        }
        // A refused '<' is passed over like any other character and stays part of the pending
        // text.
        ++i;
    }
    if (start < text.size()) append(text.substr(start));
    return runs;
}

// Text without '<' cannot hold a tag and skips the parser. The base colour passed to Parse does
// not affect the result.
std::string RichText::Strip(std::string_view text) {
    if (text.find('<') == std::string_view::npos) return std::string(text);
    std::string out;
    for (auto& r : Parse(text, Color::white())) out += r.text;
    return out;
}

}  // namespace engine
