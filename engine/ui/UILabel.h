#pragma once
// Text with the inline colour markup "[RRGGBB]coloured[-]", word wrapping inside the widget's
// width, alignment and an optional shadow or outline. Layout is cached until text, size or
// width change.
#include "engine/ui/UIWidget.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class LabelOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class LabelEffect { None, Shadow, Outline };

// How wide a run of UTF-8 text is at a font size, in UI units. The renderer installs one that
// asks the real font; the default estimates from character classes, so headless layout works.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float Width(const std::string& utf8, int fontSize) const = 0;
    static const TextMeasurer& Current();
    static void Set(const TextMeasurer* measurer);  // nullptr: back to the estimate
};

struct TextRun {
    std::string text;
    Color color;
    bool colored = false;  // false: the label's own colour
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

class UILabel : public UIWidget {
public:
    std::string text;
    std::string font = "Default";
    int fontSize = 40;
    TextAlignment alignment = TextAlignment::Center;
    LabelOverflow overflow = LabelOverflow::ShrinkContent;
    int maxLineCount = 0;  // 0: no limit
    float spacingY = 4;
    LabelEffect effect = LabelEffect::None;
    Color effectColor = Color::Black();
    float effectDistance = 2;
    bool supportEncoding = true;  // parse the colour markup
    // Wrapped lines even out: the text wraps at the narrowest width that keeps its number of
    // lines, so a short word is never left alone on the last one.
    bool balanced = false;

    // The text without markup.
    std::string StrippedText() const;
    // Lines after wrapping (and the font size actually used after shrinking).
    const std::vector<TextLine>& Lines() const;
    int finalFontSize() const;
    // The font size after the player's text size, before any shrinking.
    int scaledFontSize() const;
    float lineHeight() const { return static_cast<float>(finalFontSize()) + spacingY; }

    // Splits markup into runs; an unknown "[...]" is kept as text.
    static std::vector<TextRun> ParseMarkup(const std::string& text, bool encoding);

    // The player's text size: a factor on every label's font size (1: as designed). The game
    // sets it; every label lays out again at its next draw.
    static float textScale() { return textScale_; }
    static void SetTextScale(float scale);

    void MakePixelPerfect() override;
    void Fill(DrawList& list, const Color& tint) const override;

private:
    static inline float textScale_ = 1.0f;
    void Layout() const;
    mutable std::vector<TextLine> lines_;
    mutable std::string layoutText_;
    mutable float layoutScale_ = 0;
    mutable int layoutSize_ = -1, layoutWidth_ = -1, layoutHeight_ = -1, finalSize_ = 0;
    mutable LabelOverflow layoutOverflow_ = LabelOverflow::ShrinkContent;
    mutable bool layoutBalanced_ = false;
    mutable const TextMeasurer* layoutMeasurer_ = nullptr;
};

}  // namespace engine
