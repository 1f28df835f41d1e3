// The barbieri set-up wizard's own pictures: the head over a chart corner
// and the arrows of its head buttons.
#pragma once

#include <wx/image.h>

// The wizard's pictures by their index among the device pictures: 0 (also
// 20176) blank 16 x 15, fully transparent; 1, 2, 3 the head over the top
// left, top right and bottom right corner of a chart, 180 x 120 RGB; 4 to 8
// the arrows left, up, right, down and up-and-down, 32 x 32 RGB with alpha.
// Any other index gives an invalid image.
constexpr unsigned long kBarbieriBlankImage = 0;
constexpr unsigned long kBarbieriBlankImageId = 20176;
constexpr unsigned long kBarbieriCorner1Image = 1;
constexpr unsigned long kBarbieriCorner2Image = 2;
constexpr unsigned long kBarbieriCorner3Image = 3;
constexpr unsigned long kBarbieriArrowLeftImage = 4;
constexpr unsigned long kBarbieriArrowUpImage = 5;
constexpr unsigned long kBarbieriArrowRightImage = 6;
constexpr unsigned long kBarbieriArrowDownImage = 7;
constexpr unsigned long kBarbieriArrowUpDownImage = 8;
constexpr int kBarbieriCornerImageWidth = 180;
constexpr int kBarbieriCornerImageHeight = 120;
constexpr int kBarbieriArrowImageSize = 32;
wxImage KxBarbieriWizardImage(unsigned long index);
