// hypot under its C name (see Trigonometry.cpp for why): the sum of squares carried exactly as a
// pair of doubles, then its square root corrected by one step.
#include "maths/DoubleDouble.h"

extern "C" double hypot(double x, double y) {
    double big = __builtin_fabs(x), small = __builtin_fabs(y);
    constexpr double kInfinity = __builtin_inf();
    if (big == kInfinity || small == kInfinity) return kInfinity;  // even beside a nan
    if (big != big || small != small) return x + y;
    if (big < small) {
        const double swap = big;
        big = small;
        small = swap;
    }
    if (small == 0.0) return big;
    const int e = maths::Exponent(big);
    if (e - maths::Exponent(small) > 60) return big + small;  // the square of small is lost in big's
    double b = big, s = small;
    const int shift = maths::ScaleNearOne(b, s);
    const maths::Double2 bb = maths::TwoProduct(b, b), ss = maths::TwoProduct(s, s);
    const maths::Double2 head = maths::TwoSum(bb.hi, ss.hi);
    const maths::Double2 sum = maths::QuickTwoSum(head.hi, head.lo + bb.lo + ss.lo);
    const double root = maths::Round(maths::SquareRoot(sum));
    return maths::Scale(root, shift);
}
