// KxRect: an integer rectangle (display bounds, window placement). The four
// edges are kept as given; no relation between them is enforced.
#ifndef KXRECT_H
#define KXRECT_H

#include <cstdint>

class KxRect {
public:
    KxRect();
    KxRect(int left, int top, int right, int bottom);

    int Left() const { return mLeft; }
    int Top() const { return mTop; }
    int Right() const { return mRight; }
    int Bottom() const { return mBottom; }

private:
    int32_t mLeft;
    int32_t mTop;
    int32_t mRight;
    int32_t mBottom;
};

#endif
