/*
 * Checks how KxFitIntoArea and KxCentreOver place windows, using tables of examples on one fixed
 * screen area. Each row runs as a test of its own, named by its first field. Places are written as
 * origin and size, turned into KxRect edges for the call and turned back for the comparison, so
 * failures print the way the tables are written.
 */
#include "KxTestCaseName.h"
#include "KxWindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using kxtest::operator<<;

// x, y, width and height, as a person reads a window's place.
struct Place {
    int x, y, width, height;
};

KxRect Rect(const Place& p)
{
    return KxRect(p.x, p.y, p.x + p.width, p.y + p.height);
}

Place PlaceOf(const KxRect& r)
{
    return {r.Left(), r.Top(), r.Right() - r.Left(), r.Bottom() - r.Top()};
}

bool operator==(const Place& a, const Place& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::ostream& operator<<(std::ostream& out, const Place& p)
{
    return out << p.x << "," << p.y << " " << p.width << "x" << p.height;
}

// A case's name: its table row's.
struct CaseName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const
    {
        return info.param.name;
    }
};

// A 1280 x 1024 screen with a 24-pixel panel along its top.
const Place kArea = {0, 24, 1280, 1000};

struct FitCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in its table.
    const char* name;
    Place window;
    Place fitted;
};

// The area ends at y = 24 + 1000 = 1024. The grown window reaches 179 + 860 = 1039, 15 too far, so
// it moves up to 164 and keeps its size. Only a side longer than the area's is cut.
const FitCase kFitCases[] = {
    {"inside_stays", {100, 100, 400, 300}, {100, 100, 400, 300}},
    {"filling_the_area_stays", {0, 24, 1280, 1000}, {0, 24, 1280, 1000}},
    // A tall main window centred while it was smaller, then grown.
    {"below_the_bottom_moves_up", {167, 179, 945, 860}, {167, 164, 945, 860}},
    {"right_of_the_right_edge_moves_left", {1000, 50, 400, 300}, {880, 50, 400, 300}},
    {"above_the_panel_moves_down", {100, 0, 400, 300}, {100, 24, 400, 300}},
    {"left_of_the_screen_moves_right", {-50, 100, 400, 300}, {0, 100, 400, 300}},
    {"off_the_screen_comes_back", {5000, -4000, 400, 300}, {880, 24, 400, 300}},
    {"too_tall_is_cut_to_the_area", {10, 10, 400, 1200}, {10, 24, 400, 1000}},
    {"too_wide_is_cut_to_the_area", {10, 40, 1500, 300}, {0, 40, 1280, 300}},
};

class FitIntoArea : public testing::TestWithParam<FitCase> {};

TEST_P(FitIntoArea, LeavesNoPartOutside)
{
    EXPECT_EQ(PlaceOf(KxFitIntoArea(Rect(GetParam().window), Rect(kArea))), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(KxWindowPlacement, FitIntoArea, testing::ValuesIn(kFitCases), CaseName());

struct CentreCase {
    const char* name;
    Place parent;
    Place window;
    Place placed;
};

// The offset is half the difference in size: 100 + (900 - 300) / 2 = 400, and for the larger
// window 300 + (200 - 400) / 2 = 200. At the corner, centring gives x = -150 and y = 850, which
// the area limits to 0 and 1024 - 300 = 724.
const CentreCase kCentreCases[] = {
    {"over_the_middle_of_its_parent", {100, 100, 900, 700}, {0, 0, 300, 200}, {400, 350, 300, 200}},
    {"larger_than_its_parent", {300, 300, 200, 100}, {0, 0, 400, 300}, {200, 200, 400, 300}},
    // A parent near the screen's corner: centred, the window would stick out.
    {"kept_on_the_screen", {-100, 900, 300, 200}, {0, 0, 400, 300}, {0, 724, 400, 300}},
};

class CentreOver : public testing::TestWithParam<CentreCase> {};

TEST_P(CentreOver, ParentThenArea)
{
    const CentreCase& c = GetParam();
    EXPECT_EQ(PlaceOf(KxCentreOver(Rect(c.window), Rect(c.parent), Rect(kArea))), c.placed);
}

INSTANTIATE_TEST_SUITE_P(KxWindowPlacement, CentreOver, testing::ValuesIn(kCentreCases),
                         CaseName());

}  // namespace
