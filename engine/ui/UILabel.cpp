/*
 * Turns a label's marked-up text into measured, wrapped lines and queues the label for drawing.
 * ParseMarkup splits the text into coloured runs, and Layout wraps them using widths from the
 * current TextMeasurer, keeping the result in mutable members. Lines and finalFontSize run Layout
 * before they answer, so callers need no separate layout step. The measurer and the text scale are
 * shared by all labels; Layout compares both with the values it last used, so replacing either
 * takes effect at the next query.
 */
#include "engine/ui/UILabel.h"

#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Decodes one UTF-8 code point at `i` (advancing it); invalid bytes count as one character.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow. For C3 A9 it gives 1, and the result
    // is (0x03 << 6) | 0x29 = 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    ++i;
    // Stopping at the first byte that is not a continuation keeps a cut-off sequence from
    // swallowing the next character or reading past the end.
    while (extra-- > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
        ++i;
    }
    return cp;
}

class EstimateMeasurer final : public TextMeasurer {
public:
    float Width(const std::string& utf8, int fontSize) const override {
        float w = 0;
        for (std::size_t i = 0; i < utf8.size();) {
            const std::uint32_t cp = NextCodePoint(utf8, i);
            if (cp == ' ') w += 0.28f;
            else if (cp < 0x80) w += (cp >= 'A' && cp <= 'Z') ? 0.66f : 0.54f;
            else if (cp >= 0x1F000 || (cp >= 0x2600 && cp < 0x2800)) w += 1.2f;  // emoji
            else if (cp >= 0x2E80) w += 1.0f;                                   // CJK
            else w += 0.58f;
        }
        return w * static_cast<float>(fontSize);
    }
};

const TextMeasurer*& CurrentMeasurer() {
    static const TextMeasurer* current = nullptr;
    return current;
}

}  // namespace

const TextMeasurer& TextMeasurer::Current() {
    static const EstimateMeasurer estimate;
    const TextMeasurer* m = CurrentMeasurer();
    return m ? *m : estimate;
}

// Only the pointer is kept, so the measurer must outlive its use here; set nullptr before
// destroying it.
void TextMeasurer::Set(const TextMeasurer* measurer) { CurrentMeasurer() = measurer; }

std::vector<TextRun> UILabel::ParseMarkup(const std::string& text, bool encoding) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    std::string current;
    // Ends the current run in the colour on top of the stack. It must run before the stack
    // changes, or text before a tag would take the colour that follows it.
    auto flush = [&] {
        if (current.empty()) return;
        TextRun run;
        run.text = std::move(current);
        run.colored = !stack.empty();
        if (run.colored) run.color = stack.back();
        runs.push_back(std::move(run));
        current.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (encoding && text[i] == '[') {
            if (text.compare(i, 3, "[-]") == 0) {
                flush();
                // A "[-]" with no colour open still disappears from the text.
                if (!stack.empty()) stack.pop_back();
                i += 3;
                continue;
            }
            const std::size_t close = text.find(']', i);
            // Six or eight characters must stand between the brackets: for "[FF0000]" at 0, close
            // is 7 and 7 - 0 - 1 = 6. Anything else falls through and stays as text.
            if (close != std::string::npos && (close - i - 1 == 6 || close - i - 1 == 8)) {
                if (auto color = Color::FromHex(std::string_view(text).substr(i + 1, close - i - 1))) {
                    flush();
                    stack.push_back(*color);
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string UILabel::StrippedText() const {
    std::string out;
    for (const auto& run : ParseMarkup(text, supportEncoding)) out += run.text;
    return out;
}

int UILabel::finalFontSize() const {
    Layout();
    return finalSize_;
}

int UILabel::scaledFontSize() const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * textScale_)));
}

void UILabel::SetTextScale(float scale) { textScale_ = scale > 0 ? scale : 1.0f; }

const std::vector<TextLine>& UILabel::Lines() const {
    Layout();
    return lines_;
}

void UILabel::Layout() const {
    const TextMeasurer* measurer = &TextMeasurer::Current();
    // An empty text equals the initial layoutText_, so it is the -1 start values of the sizes that
    // force the first layout.
    if (layoutText_ == text && layoutSize_ == fontSize && layoutScale_ == textScale_ && layoutWidth_ == width && layoutHeight_ == height &&
        layoutOverflow_ == overflow && layoutMeasurer_ == measurer && layoutBalanced_ == balanced) {
        return;
    }
    layoutText_ = text;
    layoutSize_ = fontSize;
    layoutScale_ = textScale_;
    layoutWidth_ = width;
    layoutHeight_ = height;
    layoutOverflow_ = overflow;
    layoutMeasurer_ = measurer;
    layoutBalanced_ = balanced;

    const auto runs = ParseMarkup(text, supportEncoding);
    const bool wraps = overflow != LabelOverflow::ResizeFreely;
    auto wrap = [&](int size, float wrapWidth) {
        std::vector<TextLine> lines(1);
        // Without wrapping, the limit is so large that only '\n' starts a new line.
        const float maxWidth = wraps ? wrapWidth : 1e9f;
        for (const auto& run : runs) {
            // Split each run into words (keeping spaces with the word before) and hard breaks.
            std::size_t i = 0;
            while (i < run.text.size()) {
                if (run.text[i] == '\n') {
                    lines.emplace_back();
                    ++i;
                    continue;
                }
                std::size_t end = i;
                while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n') ++end;
                while (end < run.text.size() && run.text[end] == ' ') ++end;
                std::string word = run.text.substr(i, end - i);
                float w = measurer->Width(word, size);
                TextLine* line = &lines.back();
                // A word too wide for an empty line stays there unsplit; the width test avoids
                // putting a blank line before it.
                if (line->width + w > maxWidth && line->width > 0) {
                    lines.emplace_back();
                    // emplace_back may move the lines in memory, so the pointer is fetched again.
                    line = &lines.back();
                }
                if (!line->runs.empty() && line->runs.back().colored == run.colored && line->runs.back().color == run.color) {
                    line->runs.back().text += word;
                    line->runs.back().width += w;
                } else {
                    line->runs.push_back(TextRun{word, run.color, run.colored, w});
                }
                line->width += w;
                i = end;
            }
        }
        // A line's trailing blanks take no room (they would push centred text to the left).
        for (auto& line : lines) {
            while (!line.runs.empty()) {
                TextRun& last = line.runs.back();
                const std::size_t end = last.text.find_last_not_of(' ');
                // A run of blanks only is removed whole, and the loop goes on to the run before
                // it, since trailing blanks can span several runs.
                if (end == std::string::npos) {
                    line.width -= last.width;
                    line.runs.pop_back();
                    continue;
                }
                if (end + 1 < last.text.size()) {
                    last.text.resize(end + 1);
                    const float trimmed = measurer->Width(last.text, size);
                    line.width -= last.width - trimmed;
                    last.width = trimmed;
                }
                break;
            }
        }
        return lines;
    };
    int size = scaledFontSize();
    lines_ = wrap(size, static_cast<float>(width));
    if (overflow == LabelOverflow::ShrinkContent) {
        auto fits = [&](const std::vector<TextLine>& lines, int s) {
            // Spacing counts only between lines: three lines at size 40 with spacing 4 need 3 * 44
            // - 4 = 128.
            const float h = static_cast<float>(lines.size()) * (static_cast<float>(s) + spacingY) - spacingY;
            if (h > static_cast<float>(height)) return false;
            if (maxLineCount > 0 && static_cast<int>(lines.size()) > maxLineCount) return false;
            for (const auto& l : lines) {
                if (l.width > static_cast<float>(width) + 0.5f) return false;
            }
            return true;
        };
        while (size > 8 && !fits(lines_, size)) {
            // Rounding down makes each step at least one smaller: 40, 36, 33 and so on. At 8 the
            // loop ends even if the text still does not fit.
            size = std::max(8, static_cast<int>(std::floor(static_cast<float>(size) * 0.92f)));
            lines_ = wrap(size, static_cast<float>(width));
        }
    } else if (maxLineCount > 0 && static_cast<int>(lines_.size()) > maxLineCount) {
        // Outside ShrinkContent the font size stays and the surplus lines are dropped.
        lines_.resize(static_cast<std::size_t>(maxLineCount));
    }
    if (balanced && wraps && lines_.size() > 1 && wrap(size, static_cast<float>(width)).size() == lines_.size()) {
        // The narrowest wrap width that still gives as many lines.
        const std::size_t count = lines_.size();
        // Binary search in which hi is always a width known to keep the line count; it starts at
        // the full width, which the condition above has just checked.
        int lo = 1, hi = width;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (wrap(size, static_cast<float>(mid)).size() <= count) hi = mid;
            else lo = mid + 1;
        }
        lines_ = wrap(size, static_cast<float>(hi));
    }
    finalSize_ = size;
}

void UILabel::MakePixelPerfect() {
    Layout();
    float w = 0;
    for (const auto& l : lines_) w = std::max(w, l.width);
    // The new width makes lineHeight() below lay out again, but ResizeFreely does not wrap, so the
    // line count stays the same.
    if (overflow == LabelOverflow::ResizeFreely) width = static_cast<int>(std::ceil(w));
    if (overflow == LabelOverflow::ResizeFreely || overflow == LabelOverflow::ResizeHeight) {
        height = static_cast<int>(std::ceil(static_cast<float>(lines_.size()) * lineHeight() - spacingY));
    }
}

void UILabel::Fill(DrawList& list, const Color& tint) const {
    if (text.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.widget = this;
    // The item points back to this label and is given no laid-out lines, so the label must live
    // until the list has been used.
    item.corners = WorldCorners();
    item.tint = tint;
    list.Add(item);
}

}  // namespace engine
