// Doubles a number, and forwards to the lower layer, which calls back here.
int LowerUsesUpper(int x);

int UpperTwice(int x) { return 2 * x; }
int UpperUsesLower(int x) { return LowerUsesUpper(x); }
