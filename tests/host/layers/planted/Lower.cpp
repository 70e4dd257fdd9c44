// A lower layer that calls into the layer above it: the layer check must refuse this pair.
int UpperTwice(int x);

int LowerUsesUpper(int x) { return UpperTwice(x) + 1; }
