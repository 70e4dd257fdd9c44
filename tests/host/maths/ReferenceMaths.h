// The host's maths routines as they were before their fast paths (see ReferenceMaths.cpp).
#pragma once

namespace reference {

double Sin(double x);
double Cos(double x);
void Sincos(double x, double* s, double* c);
double Tan(double x);
double Asin(double x);
double Acos(double x);
double Atan(double x);
double Atan2(double y, double x);
double Exp(double x);
double Log(double x);
double Log1p(double x);
double Pow(double x, double y);
double Hypot(double x, double y);

}  // namespace reference
