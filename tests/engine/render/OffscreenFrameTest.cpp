// What the offscreen frame shows: fills, emoji colour, grey material, text, nine-slicing,
// clipping, rotation, alpha and screenshots.
#include "RenderFixture.h"

#include "engine/core/Application.h"
#include "engine/render/SdlDrawer.h"
#include "engine/render/TtfTextMeasurer.h"
#include "engine/ui/AtlasData.h"
#include "engine/sdl/SdlApi.h"


#include <filesystem>
#include <fstream>

using engine::FillDirection;
using engine::SpriteType;
using engine::Vector3;
using render_test::Background;
using render_test::Rgb;
using render_test::RenderTest;

namespace {

const Rgb kRed{230, 40, 40};

TEST_F(RenderTest, PanelWithHalfFilledBarEmojiAndLabel) {
    auto& panel = AddSprite("Panel", "Panel", {0, 0, 0}, 800, 900);
    panel.type = SpriteType::Sliced;
    auto& bar = AddSprite("Bar", "White", {0, 200, 0}, 600, 80);
    bar.type = SpriteType::Filled;
    bar.fillAmount = 0.5f;
    bar.color = engine::Color::FromBytes(230, 40, 40);
    bar.depth = 2;
    auto& dish = AddSprite("Dish", "14", {0, -100, 0}, 240, 240);
    dish.depth = 3;
    auto& label = AddLabel("Plateful", {0, 380, 0}, 600, 100, 70);
    label.color = engine::Color::FromBytes(120, 60, 30);
    Draw();

    const Rgb panelColour = At(0, 320);
    EXPECT_FALSE(panelColour.Near(Background(), 2)) << "the panel covers the background";
    // The bar's left half is drawn, its right half shows the panel behind it.
    EXPECT_TRUE(At(-200, 200).Near(kRed)) << At(-200, 200);
    EXPECT_TRUE(At(-20, 200).Near(kRed)) << At(-20, 200);
    EXPECT_TRUE(At(20, 200).Near(panelColour, 6)) << At(20, 200);
    EXPECT_TRUE(At(200, 200).Near(panelColour, 6)) << At(200, 200);
    // The dish is in colour.
    const int colourful = CountIn(-100, -220, 100, 20, [](const Rgb& c) { return c.Spread() > 80; });
    EXPECT_GT(colourful, 300);
    // The title is there, in its colour, inside its box.
    const int ink = CountIn(-300, 330, 300, 430, [](const Rgb& c) { return c.r < 170 && c.b < 90 && c.r > c.b; });
    EXPECT_GT(ink, 50);
}

TEST_F(RenderTest, GreyMaterialDrawsTheSameSpriteDesaturated) {
    auto& dish = AddSprite("Dish", "14", {0, 0, 0}, 300, 300);
    dish.material = "Custom/Gray";
    Draw();
    int drawn = 0, coloured = 0;
    for (float y = -140; y < 140; y += 4) {
        for (float x = -140; x < 140; x += 4) {
            const Rgb c = At(x, y);
            if (c.Near(Background(), 3)) continue;
            ++drawn;
            // Grey over the cream background still leans cream at the soft edges; the body is grey.
            if (c.Spread() > 40) ++coloured;
        }
    }
    EXPECT_GT(drawn, 500);
    EXPECT_LT(coloured, drawn / 20) << coloured << " of " << drawn;

    dish.material.clear();
    Draw();
    EXPECT_GT(CountIn(-140, -140, 140, 140, [](const Rgb& c) { return c.Spread() > 80; }), 300);
}

struct FillCase {
    const char* name;
    FillDirection direction;
    float amount;
    bool invert;
    Vector3 filled, empty;  // offsets from the sprite centre
};

TEST_F(RenderTest, FilledSpritesDrawOnlyTheirFilledPart) {
    const FillCase cases[] = {
        {"horizontal", FillDirection::Horizontal, 0.3f, false, {-120, 0, 0}, {-20, 0, 0}},
        {"horizontal inverted", FillDirection::Horizontal, 0.3f, true, {120, 0, 0}, {20, 0, 0}},
        {"vertical", FillDirection::Vertical, 0.5f, false, {0, -60, 0}, {0, 60, 0}},
        {"vertical inverted", FillDirection::Vertical, 0.5f, true, {0, 60, 0}, {0, -60, 0}},
        {"radial quarter, from the top clockwise", FillDirection::Radial360, 0.25f, false, {80, 80, 0}, {-80, 80, 0}},
        {"radial three quarters", FillDirection::Radial360, 0.75f, false, {-80, -80, 0}, {-80, 80, 0}},
    };
    auto& sprite = AddSprite("Fill", "White", {0, 0, 0}, 400, 400);
    sprite.type = SpriteType::Filled;
    sprite.color = engine::Color::FromBytes(230, 40, 40);
    for (const auto& c : cases) {
        sprite.fillDirection = c.direction;
        sprite.fillAmount = c.amount;
        sprite.invertFill = c.invert;
        Draw();
        EXPECT_TRUE(At(c.filled.x, c.filled.y).Near(kRed)) << c.name << " " << At(c.filled.x, c.filled.y);
        EXPECT_TRUE(At(c.empty.x, c.empty.y).Near(Background())) << c.name << " " << At(c.empty.x, c.empty.y);
    }
}

TEST_F(RenderTest, ClipRectangleHidesWhatLiesOutside) {
    auto& clipObject = engine::GameObject::Create("Clip", root);
    auto& clipPanel = clipObject.AddComponent<engine::UIPanel>();
    clipPanel.depth = 1;
    clipPanel.clipWidth = 200;
    clipPanel.clipHeight = 200;
    auto& sprite = AddSprite("Wide", "White", {0, 0, 0}, 800, 800, &clipObject);
    sprite.color = engine::Color::FromBytes(230, 40, 40);
    Draw();
    EXPECT_TRUE(At(0, 0).Near(kRed));
    EXPECT_TRUE(At(80, -80).Near(kRed));
    EXPECT_TRUE(At(130, 0).Near(Background())) << At(130, 0);
    EXPECT_TRUE(At(0, -300).Near(Background())) << At(0, -300);
}

TEST_F(RenderTest, RotationAndScaleFollowTheWidgetCorners) {
    auto& sprite = AddSprite("Stick", "White", {0, 0, 0}, 400, 40);
    sprite.color = engine::Color::FromBytes(230, 40, 40);
    sprite.transform().localEulerAngles = {0, 0, 90};
    Draw();
    EXPECT_TRUE(At(0, 150).Near(kRed)) << At(0, 150);
    EXPECT_TRUE(At(150, 0).Near(Background())) << At(150, 0);

    sprite.transform().localEulerAngles = {0, 0, 0};
    sprite.transform().localScale = {0.5f, 0.5f, 1};
    Draw();
    EXPECT_TRUE(At(80, 0).Near(kRed));
    EXPECT_TRUE(At(150, 0).Near(Background())) << At(150, 0);
}

TEST_F(RenderTest, AlphaFromWidgetAndPanelBlendsWithWhatIsBehind) {
    auto& sprite = AddSprite("Shade", "White", {0, 0, 0}, 400, 400);
    sprite.color = engine::Color::Black();
    sprite.alpha = 0.5f;
    Draw();
    const Rgb bg = Background();
    EXPECT_TRUE(At(0, 0).Near({bg.r / 2, bg.g / 2, bg.b / 2}, 6)) << At(0, 0);
    root->GetComponent<engine::UIPanel>()->alpha = 0.5f;
    Draw();
    EXPECT_TRUE(At(0, 0).Near({bg.r * 3 / 4, bg.g * 3 / 4, bg.b * 3 / 4}, 6)) << At(0, 0);
}

TEST_F(RenderTest, LabelRunsKeepTheirMarkupColoursAndAlignment) {
    auto& label = AddLabel("[20C020]GREEN[-] ", {0, 0, 0}, 800, 120, 80);
    label.alignment = engine::TextAlignment::Left;
    label.color = engine::Color::FromBytes(30, 30, 200);
    Draw();
    auto green = [](const Rgb& c) { return c.g > 120 && c.r < 100 && c.b < 100; };
    EXPECT_GT(CountIn(-400, -60, 0, 60, green), 40);
    EXPECT_EQ(CountIn(100, -60, 400, 60, green), 0) << "left aligned: the right side stays empty";

    label.text = "BLUE";
    label.alignment = engine::TextAlignment::Right;
    Draw();
    auto blue = [](const Rgb& c) { return c.b > 120 && c.r < 100 && c.g < 100; };
    EXPECT_GT(CountIn(100, -60, 400, 60, blue), 40);
    EXPECT_EQ(CountIn(-400, -60, -100, 60, blue), 0);
}

TEST_F(RenderTest, OutlineDrawsAroundTheTextInTheEffectColour) {
    auto& label = AddLabel("O", {0, 0, 0}, 400, 200, 160);
    label.color = engine::Color::White();
    label.effect = engine::LabelEffect::Outline;
    label.effectColor = engine::Color::FromBytes(200, 20, 20);
    label.effectDistance = 6;
    Draw();
    EXPECT_GT(CountIn(-150, -100, 150, 100, [](const Rgb& c) { return c.Near(Rgb{200, 20, 20}, 30); }), 30);
    EXPECT_GT(CountIn(-150, -100, 150, 100, [](const Rgb& c) { return c.Near(Rgb{255, 255, 255}, 10); }), 30);
}

TEST_F(RenderTest, ScreenshotWritesTheFrameAsPng) {
    AddSprite("Plate", "Plate", {0, 0, 0}, 200, 200);
    testing_support::TempDir dir;
    const std::string file = dir.File("shot.png");
    ASSERT_TRUE(engine::RenderSystem::SaveScreenshot(file));
    SDL_Surface* png = engine::Img().IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    engine::Sdl().SDL_FreeSurface(png);
    EXPECT_FALSE(engine::RenderSystem::SaveScreenshot(dir.File("missing/folder/shot.png")));
}

TEST_F(RenderTest, RealFontMeasuresTextWhileARendererIsActive) {
    const engine::TextMeasurer* active = &engine::TextMeasurer::Current();
    EXPECT_NE(dynamic_cast<const engine::TtfTextMeasurer*>(active), nullptr);
    const float wide = active->Width("WWWW", 40), narrow = active->Width("iiii", 40);
    EXPECT_GT(wide, 2.5f * narrow);
    engine::RenderSystem::Shutdown();
    EXPECT_EQ(dynamic_cast<const engine::TtfTextMeasurer*>(&engine::TextMeasurer::Current()), nullptr);
}

TEST_F(RenderTest, ACounterChangingEveryFrameDoesNotPileUpTextTextures) {
    auto& label = AddLabel("0", {0, 0, 0}, 600, 100, 60);
    for (int frame = 0; frame < 400; ++frame) {
        label.text = std::to_string(frame * 1237);
        Draw();
    }
    EXPECT_LT(frame().drawer()->textTextureCount(), 120u);
}

TEST_F(RenderTest, TextureWidgetCanShowAnAtlasSprite) {
    auto& object = engine::GameObject::Create("Picture", root);
    auto& texture = object.AddComponent<engine::UITexture>();
    texture.texturePath = "Game/White";
    texture.width = texture.height = 200;
    texture.color = engine::Color::FromBytes(230, 40, 40);
    Draw();
    EXPECT_TRUE(At(0, 0).Near(kRed)) << At(0, 0);
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

// A test atlas whose sprite has a red border and a blue middle, to see where slicing puts them.
class NineSliceTest : public RenderTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(resources.path() + "/Atlas");
        std::ofstream(resources.path() + "/Atlas/Test.json") << R"({"sprites":[
          {"name":"Frame","width":120,"height":120,"border":[40,40,40,40],"source":{"layers":[
            {"shape":"roundrect","color":"E62828"},
            {"shape":"roundrect","rect":[40,40,40,40],"color":"2828E6"}]}},
          {"name":"Flat","width":120,"height":120,"border":[40,40,40,40],"source":{"layers":[
            {"shape":"roundrect","color":"2828E6"}]}},
          {"name":"Pill","width":96,"height":40,"border":[20,20,20,20],"source":{"layers":[
            {"shape":"roundrect","radius":20,"color":"E62828"}]}}]})";
        engine::Application::SetResourcesPath(resources.path());
        engine::AtlasData::ClearCache();
        RenderTest::SetUp();
    }
    void TearDown() override {
        RenderTest::TearDown();
        engine::AtlasData::ClearCache();
    }
    testing_support::TempDir resources;
};

TEST_F(NineSliceTest, SlicedSpriteKeepsItsCornersAndStretchesItsMiddle) {
    auto& sprite = AddSprite("Frame", "Frame", {0, 0, 0}, 600, 300);
    sprite.atlas = "Test";
    sprite.type = SpriteType::Sliced;
    Draw();
    const Rgb blue{40, 40, 230};
    // Borders stay 40 units wide whatever the widget's size.
    EXPECT_TRUE(At(-300 + 20, 0).Near(kRed)) << At(-280, 0);
    EXPECT_TRUE(At(-300 + 70, 0).Near(blue)) << At(-230, 0);
    EXPECT_TRUE(At(0, 150 - 20).Near(kRed)) << At(0, 130);
    EXPECT_TRUE(At(0, 150 - 70).Near(blue)) << At(0, 80);
    EXPECT_TRUE(At(300 - 20, -150 + 20).Near(kRed));

    // Drawn simple, the same sprite stretches its border with it.
    sprite.type = SpriteType::Simple;
    Draw();
    EXPECT_TRUE(At(-300 + 70, 0).Near(kRed)) << At(-230, 0);
}

// A fading dialog is scaled by fractions: its nine pieces must still meet edge to edge, or a
// half-transparent frame shows seams where two pieces overlap or light leaks through a gap.
TEST_F(NineSliceTest, SlicedPiecesMeetWithoutSeamsAtFractionalScales) {
    auto& sprite = AddSprite("Flat", "Flat", {0, 0, 0}, 600, 300);
    sprite.atlas = "Test";
    sprite.type = SpriteType::Sliced;
    sprite.alpha = 0.5f;
    for (float scale : {0.93f, 0.861f, 1.037f}) {
        sprite.gameObject().transform().localScale = {scale, scale, 1};
        sprite.gameObject().transform().localPosition = {3.3f, -1.7f, 0};
        Draw();
        const Rgb middle = At(3, 0);
        for (float x = -270; x <= 270; x += 1) {
            ASSERT_TRUE(At(x * scale, 0).Near(middle, 3)) << "scale " << scale << " x " << x << ": " << At(x * scale, 0);
        }
        for (float y = -130; y <= 130; y += 1) {
            ASSERT_TRUE(At(3, y * scale).Near(middle, 3)) << "scale " << scale << " y " << y << ": " << At(3, y * scale);
        }
    }
}

// A bar sprite is a pill whose borders meet (96 x 40 with 20 all round): nothing is left between
// them to stretch, and a bar drawn at any length must still be one unbroken pill.
TEST_F(NineSliceTest, BordersThatMeetStillFillTheMiddle) {
    auto& sprite = AddSprite("Pill", "Pill", {0, 0, 0}, 600, 120);
    sprite.atlas = "Test";
    sprite.type = SpriteType::Sliced;
    Draw();
    for (float y = -50; y <= 50; y += 1) ASSERT_TRUE(At(0, y).Near(kRed)) << "y " << y << ": " << At(0, y);
    for (float x = -280; x <= 280; x += 2) ASSERT_TRUE(At(x, 0).Near(kRed)) << "x " << x << ": " << At(x, 0);
}

// Shorter than its borders, a sliced sprite shrinks its corners by one factor: the pill drawn
// 20 high keeps half circles of radius 10 at its ends, not half ellipses 20 wide.
TEST_F(NineSliceTest, AThinWidgetShrinksItsCornersEvenly) {
    auto& sprite = AddSprite("Pill", "Pill", {0, 0, 0}, 150, 20);
    sprite.atlas = "Test";
    sprite.type = SpriteType::Sliced;
    sprite.gameObject().transform().localScale = {4, 4, 1};  // room to see the curve
    Draw();
    // Local (-69, 8): inside the circle around (-65, 0), outside the ellipse around (-55, 0).
    EXPECT_TRUE(At(-69 * 4, 8 * 4).Near(kRed)) << At(-69 * 4, 8 * 4);
    EXPECT_TRUE(At(69 * 4, -8 * 4).Near(kRed)) << At(69 * 4, -8 * 4);
    EXPECT_TRUE(At(-74 * 4, 8 * 4).Near(Background())) << At(-74 * 4, 8 * 4);
}

// A filled bar keeps its round cap at the end of the filled part, whatever the bar's length,
// instead of stretching the sprite along the bar (which smears the cap into a point).
TEST_F(NineSliceTest, FilledBarKeepsItsRoundCapsAtAnyLength) {
    const struct {
        const char* name;
        bool invert;
        float end;  // where the filled part ends
        float dir;  // +1: the fill grows to the right
    } cases[] = {{"left to right", false, 0, 1}, {"right to left", true, 0, -1}};
    auto& sprite = AddSprite("Pill", "Pill", {0, 0, 0}, 800, 40);
    sprite.atlas = "Test";
    sprite.type = SpriteType::Filled;
    sprite.fillAmount = 0.5f;
    for (const auto& c : cases) {
        sprite.invertFill = c.invert;
        Draw();
        // The middle of the cap is filled right up to the end; its corners are not.
        EXPECT_TRUE(At(c.end - c.dir * 4, 0).Near(kRed)) << c.name << " " << At(c.end - c.dir * 4, 0);
        EXPECT_TRUE(At(c.end - c.dir * 3, 17).Near(Background())) << c.name << " " << At(c.end - c.dir * 3, 17);
        EXPECT_TRUE(At(c.end - c.dir * 3, -17).Near(Background())) << c.name << " " << At(c.end - c.dir * 3, -17);
        // The far end keeps its cap too, and the empty half shows nothing.
        EXPECT_TRUE(At(-c.dir * 397, 17).Near(Background())) << c.name << " " << At(-c.dir * 397, 17);
        EXPECT_TRUE(At(-c.dir * 300, 0).Near(kRed)) << c.name;
        EXPECT_TRUE(At(c.dir * 100, 0).Near(Background())) << c.name << " " << At(c.dir * 100, 0);
    }
    // Less than two caps long, the bar is the start of a pill cut off, not a squeezed one.
    sprite.invertFill = false;
    sprite.fillAmount = 0.02f;  // 16 units
    Draw();
    EXPECT_TRUE(At(-400 + 12, 0).Near(kRed)) << At(-388, 0);
    EXPECT_TRUE(At(-400 + 20, 0).Near(Background())) << At(-380, 0);
    EXPECT_TRUE(At(-400 + 2, 17).Near(Background())) << At(-398, 17);
}

}  // namespace
