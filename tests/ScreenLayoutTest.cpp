// The layout file the asset generator writes beside the pictures: read
// whole or not at all, every damage named, and the effects that need it
// left out, with a word on the log, when it cannot be used.

#include "shell/ScreenLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FieldData.h"
#include "ProgramDriver.h"
#include "ProgramLayout.h"
#include "TempFolder.h"
#include "platform/AssetPath.h"
#include "platform/ScanCodes.h"
#include "platform/headless/Headless.h"
#include "shell/ScreenEffects.h"

namespace hl = platform::headless;

namespace {

const std::string kWhole =
    "# a comment\n"
    "game_over_prompt_inset = 26\n"
    "game_over_prompt_top = 60\n"
    "game_over_prompt_bottom = 36\n"
    "\n"
    "cleared_prompt_x1 = 170\n"
    "cleared_prompt_y1 = 305\n"
    "cleared_prompt_x2 = 470\n"
    "cleared_prompt_y2 = 355\n"
    "cleared_figures_top = 362\n"
    "title_beam_top = 350\n"
    "title_beam_bottom = 432\n";

// Filled by position, in the order of the lines in `kWhole`. All ten values differ, so a reader
// that swaps two places fails the comparison.
constexpr ScreenLayout kWholeLayout{26, 60, 36, 170, 305, 470, 355, 362, 350, 432};

/// `kWhole` with the line that starts with `name` replaced by `line`
/// (removed when empty).
std::string withLine(const std::string& name, const std::string& line) {
    std::string text = kWhole;
    // The first match counts, so `name` has to occur in `kWhole` and first at the start of its own
    // line; a name that is absent makes replace() throw.
    const std::size_t at = text.find(name);
    const std::size_t end = text.find('\n', at);
    // The count takes in the line end, so an empty `line` removes the whole line and moves the
    // later ones up by one, while a replacement leaves their numbers as they were.
    text.replace(at, end + 1 - at, line.empty() ? "" : line + "\n");
    return text;
}

}  // namespace

TEST(ScreenLayout, ReadsEveryPlaceAndSkipsWhatItDoesNotKnow) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"as the generator writes it", kWhole},
        {"Windows line ends and spaces round everything", withLine("title_beam_top", "  title_beam_top\t=  350 \r")},
        {"a name of a newer generator", kWhole + "cleared_glow_radius = 12\n"},
        {"no line end after the last line", kWhole.substr(0, kWhole.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const std::optional<ScreenLayout> layout = parseScreenLayout(c.text, error);
        // Stops before the dereference below when nothing was read, and shows the parser's own
        // reason.
        ASSERT_TRUE(layout.has_value()) << error;
        EXPECT_EQ(*layout, kWholeLayout);
    }
}

TEST(ScreenLayout, RefusesADamagedFileAndSaysWhere) {
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "game_over_prompt_inset is missing"},
        {"a place missing", withLine("cleared_figures_top", ""), "cleared_figures_top is missing"},
        {"no '='", withLine("cleared_prompt_y1", "cleared_prompt_y1 305"), "line 7: no '='"},
        {"not a number", withLine("title_beam_top", "title_beam_top = high"), "line 11: title_beam_top is not"},
        {"a number and more", withLine("title_beam_top", "title_beam_top = 350px"), "line 11: title_beam_top is not"},
        {"negative", withLine("cleared_prompt_x1", "cleared_prompt_x1 = -1"), "line 6: cleared_prompt_x1 is not"},
        {"too large", withLine("cleared_prompt_x2", "cleared_prompt_x2 = 10000"), "line 8: cleared_prompt_x2 is not"},
        {"no number", withLine("cleared_prompt_x2", "cleared_prompt_x2 ="), "line 8: cleared_prompt_x2 is not"},
        {"a place twice", kWhole + "game_over_prompt_top = 61\n", "line 13: game_over_prompt_top comes twice"},
        {"cut short", kWhole.substr(0, kWhole.find("cleared_prompt_x2 = 4") + 19), "cleared_prompt_x2 is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(parseScreenLayout(c.text, error).has_value());
        // Only a part of the message is compared, so its wording may grow around the place and the
        // line number.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ScreenLayout, LoadsOnlyAWholeRegularFile) {
    const tessellux_test::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    folder.write("Data/layout.txt", kWhole);
    // The extra 20000 characters form one more comment line, so the content would parse; the size
    // alone makes this file fail.
    folder.write("Data/large.txt", kWhole + std::string(20000, '#'));
    // Written only so that Data/folder exists as a directory, which the third case then tries to
    // load as a file.
    folder.write("Data/folder/inside.txt", kWhole);
    platform::setAssetRoot(folder.path().string());
    struct Case {
        const char* path;
        bool loads;
        const char* error;
    };
    const Case cases[] = {
        {"Data/layout.txt", true, ""},
        {"Data/missing.txt", false, "cannot be read"},
        {"Data/folder", false, "cannot be read"},
        {"Data/large.txt", false, "larger than a layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        const std::optional<ScreenLayout> layout = loadScreenLayout(c.path, error);
        EXPECT_EQ(layout.has_value(), c.loads);
        if (c.loads) {
            EXPECT_EQ(*layout, kWholeLayout);
        }
        // For the file that loads, the expected text is empty and is found in any string, so this
        // checks the failing cases only.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The asset root outlives the test, so it is put back before the folder goes away.
    platform::setAssetRoot("");
}

TEST(ScreenLayout, WithoutItTheEffectsLeaveOutWhatNeedsItAndSaySo) {
    // The test game's pictures, with the layout file missing or damaged.
    for (const char* layoutText : {"", "game_over_prompt_inset = 26\n"}) {
        SCOPED_TRACE(*layoutText == '\0' ? "missing" : "damaged");
        const tessellux_test::TempFolder folder;
        ASSERT_FALSE(folder.path().empty());
        // Without the recursive option this copies the files directly in Data but no subfolders.
        // Working on a copy leaves the shared test data untouched.
        std::filesystem::copy(std::string(tessellux_test::kGameData) + "/Data", folder.path() / "Data");
        // Removing a file that is not there is no error, so both rounds start without a layout.
        std::filesystem::remove(folder.path() / "Data/layout.txt");
        if (*layoutText != '\0') folder.write("Data/layout.txt", layoutText);

        // An unnamed temporary file that disappears when closed; the effects write their message
        // to it and the test reads it back.
        std::FILE* log = std::tmpfile();
        ASSERT_NE(log, nullptr);
        tessellux_test::ProgramDriver run;
        platform::setAssetRoot(folder.path().string());
        ScreenEffects effects(nullptr, log);
        run.program.setAddition(1, &effects);
        // The title, then a game lost at once, through to its last frame
        // before Z is taken.
        const auto drewAny = [](const char* file) {
            const auto& draws = hl::recording().draws;
            return std::any_of(draws.begin(), draws.end(),
                               [&](const hl::DrawCall& draw) { return draw.file != nullptr && *draw.file == file; });
        };
        const auto wroteFigures = [] {
            const auto& draws = hl::recording().draws;
            return std::any_of(draws.begin(), draws.end(),
                               [](const hl::DrawCall& draw) { return draw.text.rfind("Distance ", 0) == 0; });
        };
        run.frame();
        EXPECT_FALSE(drewAny("Data/fxBeam.png")) << "no beam without knowing where the pile is";
        // The frame before ran without Z, so this one counts as a fresh press and leaves the
        // title.
        run.frame({platform::key::kZ});
        ASSERT_EQ(run.program.scene(), Scene::Play);
        tessellux_test::GameLayout::pile(tessellux_test::ProgramLayout::game(run.program)).overflow = true;
        bool figures = false, prompt = false;
        // The first pass is the step in which the overflow ends the game, so the scene is already
        // GameOver after it; no pass may leave that scene.
        for (int frame = 0; frame < GameOverScene::kWait; ++frame) {
            run.frame();
            ASSERT_EQ(run.program.scene(), Scene::GameOver);
            // The figures show; the prompt's filling bar (the flash picture) does not.
            figures = figures || wroteFigures();
            prompt = prompt || drewAny("Data/fxFlash.png");
        }
        EXPECT_TRUE(figures);
        EXPECT_FALSE(prompt);
        // Even the damaged file's one good place is not kept.
        EXPECT_FALSE(effects.layout().has_value());

        // Reading after writing on the same stream needs a reposition in between, and the message
        // starts at the beginning.
        std::rewind(log);
        std::string said(512, '\0');
        // Trims the buffer to the bytes really read, so the check of the last character below
        // looks at the message's end and not at padding.
        said.resize(std::fread(said.data(), 1, said.size(), log));
        std::fclose(log);
        EXPECT_NE(said.find("Data/layout.txt"), std::string::npos) << said;
        EXPECT_NE(said.find("left out"), std::string::npos) << said;
        // The first line end is also the last character, so exactly one line was written over all
        // the frames. The two checks above rule out an empty log, for which this comparison would
        // hold as well.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once: " << said;
        platform::setAssetRoot("");
    }
}
