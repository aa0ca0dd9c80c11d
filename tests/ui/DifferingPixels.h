#pragma once
// How many pixels two pictures of one place differ in, over the part both cover: the window tests'
// measure of whether something was drawn (a focus ring, a lock mark) or left as it was.

#include <QImage>

#include <algorithm>

namespace kalvitone::testing {

inline int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace kalvitone::testing
