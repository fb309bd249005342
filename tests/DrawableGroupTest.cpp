// DrawableGroup: members drawn in list order (duplicates and nested groups
// included), erase from the front, and the error exit of an impossible erase.

#include "draw/DrawableGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Entry.h"
#include "core/ProgrammingError.h"
#include "draw/GraphForm.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

namespace {

// A drawable that writes its name into a shared log when drawn.
class Probe : public Drawable {
public:
    // Keeps the address of the log, so the log must outlive the probe and stay where it is. Probes
    // given the same log write into one sequence, which is how the tests see the order of draws.
    Probe(std::string name, std::vector<std::string>& log) : name(std::move(name)), log_(&log) {}
    void draw() override { log_->push_back(name); }
    std::string name;

private:
    std::vector<std::string>* log_;
};

// Five probes a..e and a group that holds them in that order.
struct FiveMembers {
    // Stands before the probes, which hold its address, so it is destroyed after them.
    std::vector<std::string> log;
    Probe a{"a", log}, b{"b", log}, c{"c", log}, d{"d", log}, e{"e", log};
    DrawableGroup group;

    // Adds the first `count` probes; the others exist but stay outside the group. The count must
    // be 0 to 5, since a larger one would read past the end of the array.
    explicit FiveMembers(int count) {
        Probe* all[] = {&a, &b, &c, &d, &e};
        for (int i = 0; i < count; ++i) group.add(all[i]);
    }
    // Empties the log first, so the result holds the names of exactly one draw of the group.
    std::vector<std::string> drawn() {
        log.clear();
        group.draw();
        return log;
    }
};

}  // namespace

TEST(DrawableGroup, DrawsMembersInListOrderDepthFirstWithDuplicates) {
    std::vector<std::string> log;
    Probe a("a", log), b("b", log), c("c", log);
    DrawableGroup inner;
    inner.add(&b);
    inner.add(&c);
    DrawableGroup outer;
    EXPECT_TRUE(outer.members.empty());
    outer.draw();
    EXPECT_TRUE(log.empty()) << "an empty group draws nothing";

    outer.add(&a);
    outer.add(&inner);
    outer.add(&a);
    outer.add(&b);
    outer.draw();
    // The nested group is drawn in full at its own place: a, then b and c from inner, then the
    // second a and the b added directly.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "b"}));
    EXPECT_EQ(outer.members, (std::vector<Drawable*>{&a, &inner, &a, &b}));
}

TEST(DrawableGroup, MembersDrawAtTheirOwnPositionWhereverTheGroupIs) {
    hl::reset();
    GraphForm missing;
    // No picture is loaded into this form, yet its draw call is still recorded, which is enough to
    // check positions.
    missing.x = 12;
    missing.y = 34;
    DrawableGroup group;
    group.add(&missing);
    group.add(&missing);
    // Differs from the member's position on purpose: if the group's position were added, the calls
    // would be at 312, 234.
    group.x = 300;
    group.y = 200;
    group.draw();
    const auto& draws = hl::recording().draws;
    ASSERT_EQ(draws.size(), 2u);
    for (const hl::DrawCall& call : draws) {
        EXPECT_EQ(call.x1, 12);
        EXPECT_EQ(call.y1, 34);
    }
}

TEST(DrawableGroup, EraseRemovesTheFirstMembersAndKeepsTheRestInOrder) {
    struct Case {
        int size;
        int count;
        std::vector<std::string> left;
    };
    // A count of -1 takes one member off the front, just as 1 does. A count equal to the size
    // empties the group, and 0 is valid even for an empty one.
    const Case cases[] = {
        {5, 3, {"d", "e"}},
        {5, -1, {"b", "c", "d", "e"}},
        {5, 1, {"b", "c", "d", "e"}},
        {5, 0, {"a", "b", "c", "d", "e"}},
        {5, 5, {}},
        {1, -1, {}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "erase(" << c.count << ") of " << c.size);
        FiveMembers five(c.size);
        five.group.erase(c.count);
        EXPECT_EQ(five.drawn(), c.left);
        EXPECT_EQ(five.group.members.size(), c.left.size());
    }
}

TEST(DrawableGroup, EraseCountsPositionsNotDistinctMembers) {
    FiveMembers five(2);
    five.group.add(&five.a);
    five.group.add(&five.b);
    // The list is a, b, a, b, so removing three positions leaves the last b, although a and b both
    // stood among the removed ones.
    five.group.erase(3);
    EXPECT_EQ(five.drawn(), (std::vector<std::string>{"b"}));
}

TEST(DrawableGroupDeathTest, AnEraseTheListCannotSatisfyShowsTheErrorAndExitsWithMinusOne) {
    struct Case {
        int size;
        int count;
    };
    // 0 with -1 fails because -1 asks for one member and there is none; -2 is refused even though
    // three members are there.
    const Case cases[] = {{5, 6}, {0, 1}, {0, -1}, {3, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "erase(" << c.count << ") of " << c.size);
        FiveMembers five(c.size);
        // The throw comes before the list changes, so the same group can be used again below.
        EXPECT_THROW(five.group.erase(c.count), ProgrammingError);
        EXPECT_EQ(five.group.members.size(), static_cast<std::size_t>(c.size)) << "nothing is removed";
        // EXPECT_EXIT runs the statement in a child process, so the exit doesn't end the test run.
        // Exit code -1 shows as 255 because the exit status keeps the low eight bits.
        EXPECT_EXIT(runEntry([&] {
                        five.group.erase(c.count);
                        return 0;
                    }),
                    ::testing::ExitedWithCode(255),
                    "^DrawableGroup::eraseより、プログラマーの方へ。\n"
                    "削除しようとした要素はありません。\n\n"
                    "\\(ヾﾉ･∀･`\\)ﾅｲﾅｲ\n$");
    }
}
