// Counting the pixels of one exact colour in a picture: how the tests see that a colour was
// drawn, whatever the antialiasing around it.
#pragma once

#include "render/DrawingSurface.h"

#include <QImage>

inline int CountPixelsOfColour(const QImage &image, Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += ToColour(image.pixel(x, y)) == colour ? 1 : 0;
    return count;
}
