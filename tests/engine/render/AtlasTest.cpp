// The shipped atlases: every sprite name the game uses exists and draws something.
#include "TestWorld.h"

#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/ui/AtlasData.h"
#include "engine/sdl/SdlApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Kept by hand: a sprite name the game starts to use is covered only once it is added here.
std::vector<std::string> GameSpriteNames() {
    std::vector<std::string> names;
    // Numbered sprites are looked up by their number as text, here "1" to "40".
    for (int level = 1; level <= 40; ++level) names.push_back(std::to_string(level));
    for (int invest = 101; invest <= 106; ++invest) names.push_back(std::to_string(invest));
    for (const char* n : {"-1", "Coins", "CoinsIcon", "coins", "gold_icon", "MoneyIcon", "Cash", "CashIcon", "cash",
                          "turntableCash", "turntableclock", "turntableplate", "zan_icon", "RoseIcon", "ExperienceIcon",
                          "Amazon", "BigBox", "OpenBox", "Plate", "PlatehigHlighted", "Mask02", "Task", "TaskMoveIcon",
                          "TurnTable", "SpinMoveIcon", "Invest", "InvestMoveIcon", "SpeedUp", "SpeedUpMoveIcon", "Shop",
                          "ShopMoveIcon", "DayChoosen", "Day7Unchoosen", "ItemChoosen", "ItemUnChoosen"}) {
        names.emplace_back(n);
    }
    return names;
}

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Sdl().SDL_Init(0);
        engine::Ttf().TTF_Init();
    }
    void TearDown() override {
        // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        engine::FontLibrary::CloseAll();
        engine::Ttf().TTF_Quit();
    }
    // Share of the sprite's pixels that are not transparent.
    static double Coverage(const engine::SpriteData& sprite) {
        engine::SpriteRasterizer rasterizer;
        SDL_Surface* s = rasterizer.Rasterize(sprite, 0.25f);
        // A sprite that cannot be drawn counts as empty, so the caller's check fails with its name
        // instead of crashing.
        if (!s) return 0;
        int opaque = 0;
        for (int y = 0; y < s->h; ++y) {
            // Rows are pitch bytes apart, which can be more than the width times four, so the step
            // is taken in bytes before the cast to pixels.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            // The top byte of a pixel is its alpha. Values up to 32 of 255 are ignored, so a faint
            // haze does not pass for a drawing.
            for (int x = 0; x < s->w; ++x) opaque += (row[x] >> 24) > 32 ? 1 : 0;
        }
        // On a 64 by 64 surface of 4096 pixels, passing the 0.05 limit takes at least 205 counted
        // pixels.
        const double share = static_cast<double>(opaque) / (s->w * s->h);
        engine::Sdl().SDL_FreeSurface(s);
        return share;
    }
    testing_support::TestWorld world;
};

TEST_F(AtlasTest, GameAtlasDrawsEverySpriteTheGameNames) {
    const engine::AtlasData* atlas = engine::AtlasData::Find("Game");
    ASSERT_NE(atlas, nullptr);
    for (const auto& name : GameSpriteNames()) {
        const engine::SpriteData* sprite = atlas->GetSprite(name);
        // Stops the test at the first missing name because the sprite is dereferenced next; the
        // checks after it let the loop go on.
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->width, 0) << name;
        EXPECT_GT(Coverage(*sprite), 0.05) << name << " draws (almost) nothing";
    }
    // The smoke puff plays by prefix.
    EXPECT_GE(atlas->SpriteNamesWithPrefix("CouldBoom").size(), 2u);
}

TEST_F(AtlasTest, CharacterFramesAreNumberedFromOne) {
    const engine::AtlasData* atlas = engine::AtlasData::Find("Character");
    ASSERT_NE(atlas, nullptr);
    // The empty prefix matches every name, so a stray sprite in this atlas would break the
    // numbering below.
    const auto frames = atlas->SpriteNamesWithPrefix("");
    ASSERT_GE(frames.size(), 2u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The order must be numeric: with ten or more frames, sorting as text would put "10" where
        // "2" is expected.
        EXPECT_EQ(frames[i], std::to_string(i + 1));
        EXPECT_GT(Coverage(*atlas->GetSprite(frames[i])), 0.05) << frames[i];
    }
}

TEST_F(AtlasTest, EverySpriteOfEveryAtlasHasASizeAndASource) {
    // A further atlas has to be added to this list to be checked.
    for (const char* name : {"Game", "Character"}) {
        const engine::AtlasData* atlas = engine::AtlasData::Find(name);
        ASSERT_NE(atlas, nullptr) << name;
        for (const auto& [spriteName, sprite] : atlas->sprites()) {
            EXPECT_GT(sprite.width, 0) << spriteName;
            EXPECT_GT(sprite.height, 0) << spriteName;
            EXPECT_TRUE(sprite.source.contains("layers") || sprite.source.contains("emoji")) << spriteName;
            const auto& b = sprite.border;
            // Opposite borders may meet but not overlap: at width 40, borders of 20 and 20 pass
            // while 20 and 21 fail.
            EXPECT_LE(b[0] + b[2], sprite.width) << spriteName;
            EXPECT_LE(b[1] + b[3], sprite.height) << spriteName;
        }
    }
    // Also fails when anything logged an error along the way, even if the sprites themselves look
    // right.
    EXPECT_EQ(world.log().ErrorCount(), 0u);
}

}  // namespace
