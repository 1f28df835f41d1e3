/*
 * Constructs the rectangle: edges all zero by default, otherwise as passed.
 */
#include "KxRect.h"

KxRect::KxRect() : mLeft(0), mTop(0), mRight(0), mBottom(0) {}

KxRect::KxRect(int left, int top, int right, int bottom)
    : mLeft(left), mTop(top), mRight(right), mBottom(bottom)
{
}
