#pragma once
// What the layout, colour and contrast checks share: a walk over every node of the shipped
// window and sub-item templates, and the screen box a label's lines are drawn in.
#include "engine/core/Application.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace testing_support {

// Calls visit(file, node) for every object node of resources/Windows and resources/SubItems.
template <typename Visit>
void ForEachTemplateNode(Visit&& visit) {
    namespace fs = std::filesystem;
    for (const char* folder : {"Windows", "SubItems"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(engine::Application::resourcesPath()) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
            std::vector<const nlohmann::json*> stack{&tree};
            while (!stack.empty()) {
                const nlohmann::json& node = *stack.back();
                stack.pop_back();
                if (!node.is_object()) continue;
                if (node.contains("children")) {
                    for (const auto& child : node["children"]) stack.push_back(&child);
                }
                visit(entry.path(), node);
            }
        }
    }
}

// The screen box, in pixels, that a label's lines are drawn in, placed as the renderer places
// them: {left, top, right, bottom}.
inline std::array<float, 4> LabelInkBox(const engine::UILabel& label) {
    const auto& lines = label.Lines();
    const float w = static_cast<float>(std::max(label.width, 1)), h = static_cast<float>(std::max(label.height, 1));
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    const float block = static_cast<float>(lines.size()) * label.lineHeight() - label.spacingY;
    const engine::Vector3 pivot = engine::UIWidget::PivotOffset(label.pivot);
    const float top = pivot.y > 0.75f ? h : pivot.y < 0.25f ? block : (h + block) * 0.5f;
    float x0 = 0;
    if (label.alignment == engine::TextAlignment::Center) x0 = (w - widest) * 0.5f;
    else if (label.alignment == engine::TextAlignment::Right) x0 = w - widest;
    const auto c = label.WorldCorners();  // bottom left, top left, top right, bottom right
    std::array<float, 4> box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& [x, y] : {std::pair{x0, top - block}, std::pair{x0, top}, std::pair{x0 + widest, top}, std::pair{x0 + widest, top - block}}) {
        const engine::Vector3 p{c[0].x + (c[3].x - c[0].x) * x / w + (c[1].x - c[0].x) * y / h,
                                c[0].y + (c[3].y - c[0].y) * x / w + (c[1].y - c[0].y) * y / h, 0};
        float px = 0, py = 0;
        engine::UIRoot::UIToScreen(p, px, py);
        box = {std::min(box[0], px), std::min(box[1], py), std::max(box[2], px), std::max(box[3], py)};
    }
    return box;
}

}  // namespace testing_support
