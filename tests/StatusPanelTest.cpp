// Status panel: where its icons, bars and texts go, what the numbers and bars
// show for given counters, and that a second set-up starts over cleanly.

#include "field/StatusPanel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "FieldData.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;
using Kind = hl::DrawCall::Kind;

namespace {

// The layout test expects every text in this colour except numbers 0 and 1, the ones standing
// before the two slashes.
const platform::Colour kWhite = platform::makeColor(255, 255, 255);
const platform::Colour kYellow = platform::makeColor(255, 242, 0);

// Each test gets its own panel and a freshly reset headless kit, then looks at the panel from two
// sides: its members after setUp, and the draw calls recorded while it draws. The fixture does not
// set the panel up, so a test has to call setUp before it checks or draws anything.
class StatusPanelTest : public ::testing::Test {
protected:
    void SetUp() override { hl::reset(); }

    // Draws the panel once; returns exactly the calls it made.
    std::vector<hl::DrawCall> drawOnce() {
        // Clearing first keeps earlier drawing out, so index 0 of the result is the panel's own
        // first call. The list is returned by value and stays valid after the next clearing.
        hl::clearRecording();
        status.draw();
        return hl::recording().draws;
    }

    /// The panel's twelve texts in drawing order: the six numbers in counter
    /// order, then TIME, DISTANCE, BLOCKS, EFFICIENCY and the two slashes.
    std::vector<Label*> texts() {
        // The loops take references and pointers into status, because these addresses are compared
        // with the panel's member list; a copied Label would have a different address.
        std::vector<Label*> all;
        for (Label& number : status.numbers) all.push_back(&number);
        for (Label* text : {&status.timeLabel, &status.distanceLabel, &status.blocksLabel, &status.efficiencyLabel,
                            &status.timeSlash, &status.distanceSlash}) {
            all.push_back(text);
        }
        return all;
    }

    // Members are built in this order and destroyed in reverse, so the data root exists before the
    // panel and outlives it.
    const tessellux_test::GameDataRoot root;
    StatusPanel status;
};

// Every member in drawing order: 4 icons, 2 bars of 2 pictures, 12 texts.
constexpr std::size_t kIconCalls = 4;
constexpr std::size_t kBarCalls = 4;
constexpr std::size_t kTextCalls = 12;
// 4 + 4 + 12 = 20 calls come from 18 members, since a bar is one member but draws a background and
// a fill. The tests use these counts as offsets: icons at 0 to 3, bars at 4 to 7, texts from 8.
constexpr std::size_t kCallsPerDraw = kIconCalls + kBarCalls + kTextCalls;

// Gives a call without a picture a printable name, so a wrong kind of call fails the comparison
// instead of dereferencing null.
std::string fileOf(const hl::DrawCall& call) { return call.file == nullptr ? "(none)" : *call.file; }

}  // namespace

TEST_F(StatusPanelTest, LaysOutRowsFromTheColumnAndRowUnits) {
    // At (440, 110) and 200 wide: u = 33. A height of 300 or 304 gives v = 60
    // (truncated); the third row (y 230) stays empty.
    struct Text {
        const Label* label;
        int x, y;
        const char* text;
        platform::Colour colour;
    };
    const std::array<Label, 6>& numbers = status.numbers;
    // With u = 33 the columns are 440 + 33 = 473 for names, 440 + 4 x 33 = 572 for the yellow
    // numbers and 440 + 5 x 33 = 605 for slashes and the lone numbers; the totals stand 9 further
    // right, at 614. The label pointers stay valid through both set-ups because the labels live
    // inside status.
    const Text layout[] = {
        {&status.timeLabel, 473, 110, "TIME", kWhite},     {&numbers[0], 572, 110, "1", kYellow},
        {&status.timeSlash, 605, 110, "/", kWhite},        {&numbers[4], 614, 110, "1", kWhite},
        {&status.distanceLabel, 473, 170, "DISTANCE", kWhite}, {&numbers[1], 572, 170, "1", kYellow},
        {&status.distanceSlash, 605, 170, "/", kWhite},    {&numbers[5], 614, 170, "1", kWhite},
        {&status.blocksLabel, 473, 290, "BLOCKS", kWhite}, {&numbers[2], 605, 290, "1", kWhite},
        {&status.efficiencyLabel, 473, 350, "EFFICIENCY", kWhite}, {&numbers[3], 605, 350, "1", kWhite},
    };
    struct Icon {
        int y;
        const char* file;
    };
    const Icon icons[] = {{110, "Data/graphTime.bmp"},
                          {170, "Data/graphDistance.bmp"},
                          {290, "Data/graphBlocks.bmp"},
                          {350, "Data/graphEfficiency.bmp"}};

    // 300 / 5 is exactly 60 and 304 / 5 is 60.8, so both heights must give the same rows. The
    // second pass also sets up a panel that is already laid out.
    for (const int height : {300, 304}) {
        SCOPED_TRACE(height);
        status.setUp({440, 110}, {200, height});
        EXPECT_EQ((std::vector<int>{status.x, status.y, status.width, status.height}),
                  (std::vector<int>{440, 110, 200, height}));

        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(icons[i].file);
            const Picture& icon = status.icons.at(i);
            EXPECT_EQ(std::make_pair(icon.x, icon.y), std::make_pair(440, icons[i].y));
            // An ASSERT rather than an EXPECT, because the next line dereferences the pointer.
            ASSERT_NE(hl::imageFile(icon.handle), nullptr);
            EXPECT_EQ(*hl::imageFile(icon.handle), icons[i].file);
            EXPECT_FALSE(icon.stretch);
        }
        for (const Text& t : layout) {
            SCOPED_TRACE(testing::Message() << "text " << (&t - layout) << ", " << t.text);
            EXPECT_EQ(std::make_pair(t.label->x, t.label->y), std::make_pair(t.x, t.y));
            EXPECT_EQ(t.label->text, t.text);
            EXPECT_EQ(t.label->colour, t.colour);
        }
        // Each bar starts 30 below the top of its row (110 and 170) and spans the panel's full
        // width of 200.
        const int barTops[] = {140, 200};
        const ProgressBar* bars[] = {&status.timeBar, &status.distanceBar};
        for (std::size_t i = 0; i < 2; ++i) {
            const ProgressBar& bar = *bars[i];
            EXPECT_EQ((std::vector<int>{bar.x, bar.y, bar.width, bar.height}),
                      (std::vector<int>{440, barTops[i], 200, 7}));
            ASSERT_NE(hl::imageFile(bar.background.handle), nullptr);
            ASSERT_NE(hl::imageFile(bar.foreground.handle), nullptr);
            EXPECT_EQ(*hl::imageFile(bar.background.handle), "Data/blueBlock.bmp");
            EXPECT_EQ(*hl::imageFile(bar.foreground.handle), "Data/whiteBlock.bmp");
        }
        EXPECT_EQ(status.timeBar.background.handle, status.distanceBar.background.handle)
            << "one file, one picture";

        for (const hl::DrawCall& call : drawOnce()) {
            EXPECT_FALSE(call.y1 >= 230 && call.y1 < 290) << "the third row is empty";
        }
    }
}

TEST_F(StatusPanelTest, MembersAreIconsThenBarsThenTextsAndASecondSetUpRebuildsThem) {
    status.setUp({440, 110}, {200, 300});
    // Moves the numbers and both bars away from their starting state, so the checks after the
    // second set-up can tell a real restart from leftovers.
    status.update({25, 100, 12, 3, 50, 400});
    hl::reset();  // forgets every picture: only a new load makes the icons valid again
    status.setUp({440, 110}, {200, 300});

    std::vector<Drawable*> expected;
    for (Picture& icon : status.icons) expected.push_back(&icon);
    expected.push_back(&status.timeBar);
    expected.push_back(&status.distanceBar);
    for (Label* text : texts()) expected.push_back(text);
    // 4 icons, 2 bars and 12 texts. A set-up that appended without emptying the list first would
    // leave 36.
    ASSERT_EQ(expected.size(), 18u);
    EXPECT_EQ(status.members, expected);
    ASSERT_NE(hl::imageFile(status.icons.at(0).handle), nullptr) << "pictures are loaded again";
    for (ProgressBar* bar : {&status.timeBar, &status.distanceBar}) {
        EXPECT_EQ(bar->members, (std::vector<Drawable*>{&bar->background, &bar->foreground}));
    }

    // Every element is drawn once; the panel reads "1" again with both bars full.
    const std::vector<hl::DrawCall> draws = drawOnce();
    ASSERT_EQ(draws.size(), kCallsPerDraw);
    for (std::size_t i = 0; i < kIconCalls; ++i) EXPECT_EQ(draws[i].kind, Kind::Image) << i;
    for (std::size_t i = kIconCalls; i < kIconCalls + kBarCalls; ++i) {
        EXPECT_EQ(draws[i].kind, Kind::Stretched) << i;
        // 640 is 440 + 200, the right end of a full bar; the loop covers backgrounds and fills
        // alike, so both fills must be full.
        EXPECT_EQ(draws[i].x2, 640) << i;
    }
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(draws[kIconCalls + kBarCalls + i].text, "1") << i;
}

// One panel takes all the cases in turn without a new set-up, so each update must replace
// everything the previous one showed.
TEST_F(StatusPanelTest, ShowsTheCountersAsNumbersAndBars) {
    struct Case {
        rules::Counters counters;
        std::vector<std::string> numbers;  // texts 0..5 as drawn
        int timeRight, distanceRight;      // right ends of the two bars' fills
    };
    // A fill ends at 440 + 200 x value / total, truncated: distance 100 of 400 gives 440 + 50 =
    // 490. Nothing is clamped: 450 of 400 runs past the background to 665, 999 gives 499.5 and so
    // 939, and time -7 of 50 gives -28, a right end of 412 that lies left of the bar's start.
    const Case cases[] = {
        {{50, 0, 0, 0, 50, 400}, {"50", "0", "0", "0", "50", "400"}, 640, 440},
        {{25, 100, 12, 3, 50, 400}, {"25", "100", "12", "3", "50", "400"}, 540, 490},
        {{0, 450, 7, 16, 50, 400}, {"0", "450", "7", "16", "50", "400"}, 440, 665},
        {{-7, 999, 0, 0, 50, 400}, {"-7", "999", "0", "0", "50", "400"}, 412, 939},
    };
    status.setUp({440, 110}, {200, 300});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counters.timeLeft);
        status.update(c.counters);
        const std::vector<hl::DrawCall> draws = drawOnce();
        ASSERT_EQ(draws.size(), kCallsPerDraw);

        // Points at a bar's background, with its fill right behind it; the loop steps by two calls
        // to reach the next bar.
        const hl::DrawCall* bar = &draws[kIconCalls];
        const int tops[] = {140, 200};
        const int rights[] = {c.timeRight, c.distanceRight};
        for (std::size_t b = 0; b < 2; ++b, bar += 2) {
            SCOPED_TRACE(b);
            EXPECT_EQ((std::vector<int>{bar[0].x1, bar[0].y1, bar[0].x2, bar[0].y2}),
                      (std::vector<int>{440, tops[b], 640, tops[b] + 7}));
            EXPECT_EQ(fileOf(bar[0]), "Data/blueBlock.bmp");
            EXPECT_EQ((std::vector<int>{bar[1].x1, bar[1].y1, bar[1].x2, bar[1].y2}),
                      (std::vector<int>{440, tops[b], rights[b], tops[b] + 7}));
            EXPECT_EQ(fileOf(bar[1]), "Data/whiteBlock.bmp");
        }

        // Texts 0 to 5 are the numbers, 6 to 9 the names, and 10 and 11 the slashes, in the order
        // texts() lists them.
        const hl::DrawCall* text = &draws[kIconCalls + kBarCalls];
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(text[i].kind, Kind::Text);
            EXPECT_EQ(text[i].text, c.numbers[i]) << "counter " << i;
        }
        EXPECT_EQ(text[0].colour, kYellow);
        EXPECT_EQ(text[1].colour, kYellow);
        EXPECT_EQ(text[4].colour, kWhite);
        EXPECT_EQ(text[10].text, "/");
        EXPECT_EQ(text[11].text, "/");
    }
}
