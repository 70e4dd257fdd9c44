#!/usr/bin/env python3
"""Writes host/maths/Tables.cpp: the constants and tables of the host's own maths routines, each
value split into a double and the double nearest the rest, from 1500-bit arithmetic (mpmath).
Usage: python3 scripts/make_maths_tables.py > host/maths/Tables.cpp"""
import mpmath as mp

mp.mp.prec = 1500


def hexd(v):
    return float(v).hex()


def split(v):
    hi = mp.mpf(float(v))
    lo = float(v - hi)
    return hexd(hi), lo.hex()


def truncated(v, bits):
    """v rounded to `bits` significant bits, so that its product with a small integer is exact."""
    e = mp.floor(mp.log(abs(v), 2))
    scale = mp.mpf(2) ** (bits - 1 - e)
    return mp.nint(v * scale) / scale


def short_head(v):
    """A double's first 26 bits and the rest, exactly: the head times a number of 27 bits is exact."""
    head = truncated(mp.mpf(float(v)), 26) if v != 0 else mp.mpf(0)
    return f"{{{hexd(head)}, {hexd(mp.mpf(float(v)) - head)}}}"


def pair(name, v):
    hi, lo = split(v)
    return f"const Double2 {name} = {{{hi}, {lo}}};"


def parts(name, v, bits, count):
    lines, rest = [], v
    for i in range(count - 1):
        p = truncated(rest, bits)
        lines.append(f"const double {name}{i + 1} = {hexd(p)};")
        rest -= p
    lines.append(f"const double {name}{count} = {hexd(rest)};")
    return lines


out = ["// Written by scripts/make_maths_tables.py; do not edit.",
       '#include "maths/Tables.h"', "", "namespace maths {", ""]
out += [pair("kPi", mp.pi), pair("kHalfPi", mp.pi / 2), pair("kQuarterPi", mp.pi / 4),
        pair("kThreeQuarterPi", 3 * mp.pi / 4), pair("kLn2", mp.log(2))]
out.append(f"const double kTwoOverPi = {hexd(2 / mp.pi)};")
out += parts("kHalfPiPart", mp.pi / 2, 33, 4)
out += parts("kLn2Part", mp.log(2), 42, 2)
out += parts("kLn2Over128Part", mp.log(2) / 128, 35, 2)
out.append(f"const double kLog2eTimes128 = {hexd(128 / mp.log(2))};")
out.append("")

out.append("const SinCos kSinCosOfSixtyFourths[kSinCosEntries] = {")
for j in range(51):
    a = mp.mpf(j) / 64
    s, c = split(mp.sin(a)), split(mp.cos(a))
    out.append(f"    {{{{{s[0]}, {s[1]}}}, {{{c[0]}, {c[1]}}}}},")
out += ["};", ""]

out.append("const SinCosHeads kSinCosHeadsOfSixtyFourths[kSinCosEntries] = {")
for j in range(51):
    a = mp.mpf(j) / 64
    out.append(f"    {{{short_head(mp.sin(a))}, {short_head(mp.cos(a))}}},")
out += ["};", ""]

out.append("const Double2 kAtanOfSixtyFourths[kAtanEntries] = {")
for j in range(65):
    h, l = split(mp.atan(mp.mpf(j) / 64))
    out.append(f"    {{{h}, {l}}},")
out += ["};", ""]

out.append("const LogEntry kLogOfReciprocals[kLogEntries] = {")
for i in range(128):
    c = mp.mpf(float(1 / (1 + (mp.mpf(i) + 0.5) / 128)))
    h, l = split(-mp.log(c))
    out.append(f"    {{{hexd(c)}, {{{h}, {l}}}}},")
out += ["};", ""]

out.append("const Double2 kTwoToSteps[kExpEntries] = {")
for j in range(128):
    h, l = split(mp.mpf(2) ** (mp.mpf(j) / 128))
    out.append(f"    {{{h}, {l}}},")
out += ["};", ""]

# asin about c = j/64: its Taylor coefficients, the first two as pairs.
out.append("const AsinSeries kAsinAboutSixtyFourths[kAsinEntries] = {")
for j in range(33):
    c = mp.mpf(j) / 64
    coefficients = mp.taylor(mp.asin, c, kAsinDegree := 12)
    (h0, l0), (h1, l1) = split(coefficients[0]), split(coefficients[1])
    rest = ", ".join(hexd(a) for a in coefficients[2:])
    out.append(f"    {{{{{h0}, {l0}}}, {{{h1}, {l1}}}, {{{rest}}}}},")
out += ["};", ""]

out.append("const ShortHead kAsinSlopeHeads[kAsinEntries] = {")
for j in range(33):
    out.append(f"    {short_head(mp.taylor(mp.asin, mp.mpf(j) / 64, 1)[1])},")
out += ["};", ""]

bits = mp.floor(2 / mp.pi * mp.mpf(2) ** (64 * 20))
words = [int(bits) >> (64 * (19 - i)) & (2**64 - 1) for i in range(20)]
out.append("const std::uint64_t kTwoOverPiBits[kTwoOverPiWords] = {")
for i in range(0, 20, 4):
    out.append("    " + " ".join(f"0x{w:016x}," for w in words[i:i + 4]))
out += ["};", "", "}  // namespace maths"]
print("\n".join(out))
