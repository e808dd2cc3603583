#pragma once

// 2^x in Extended for |x| < 1000, without the x87 transcendental
// instructions (f2xm1 alone costs tens of cycles and does not overlap with
// the work around it, which made it most of the dated NPV and IRR).
//
// x = n + j/64 + f/64 with n, j whole, 0 <= j < 64 and |f| <= 1/2 (a hair
// more where the nearest whole number of 64ths is taken from x as a double):
// 2^x = 2^n * 2^(j/64) * 2^(f/64). The 64 powers 2^(j/64) are the exact
// values rounded to Extended (computed at 200 bits); 2^(f/64) = e^(f ln2/64)
// is its Taylor polynomial of degree 7, whose first omitted term is below
// 2^-75. The result is within about one unit in the last place of Extended,
// as the library's exp2 is; the two need not agree in that last unit.
//
// Outside |x| < 1000, and where Extended is not the x87 format, it is
// std::exp2.

#include <array>
#include <cmath>
#include <cstdint>

#include "core/foundation/global_types.h"
#include "core/foundation/library_math.h"

namespace quandrel {

namespace extended_exp2_detail {

// 2^(j/64), j = 0..63, rounded to nearest.
inline constexpr std::array<Extended, 64> kPowers = {
    0x8000000000000000p-63L, 0x8164D1F3BC030773p-63L, 0x82CD8698AC2BA1D7p-63L, 0x843A28C3ACDE4046p-63L,
    0x85AAC367CC487B15p-63L, 0x871F61969E8D1010p-63L, 0x88980E8092DA8527p-63L, 0x8A14D575496EFD9Ap-63L,
    0x8B95C1E3EA8BD6E7p-63L, 0x8D1ADF5B7E5BA9E6p-63L, 0x8EA4398B45CD53C0p-63L, 0x9031DC431466B1DCp-63L,
    0x91C3D373AB11C336p-63L, 0x935A2B2F13E6E92Cp-63L, 0x94F4EFA8FEF70961p-63L, 0x96942D3720185A00p-63L,
    0x9837F0518DB8A96Fp-63L, 0x99E0459320B7FA65p-63L, 0x9B8D39B9D54E5539p-63L, 0x9D3ED9A72CFFB751p-63L,
    0x9EF5326091A111AEp-63L, 0xA0B0510FB9714FC2p-63L, 0xA27043030C496819p-63L, 0xA43515AE09E6809Ep-63L,
    0xA5FED6A9B15138EAp-63L, 0xA7CD93B4E965356Ap-63L, 0xA9A15AB4EA7C0EF8p-63L, 0xAB7A39B5A93ED337p-63L,
    0xAD583EEA42A14AC6p-63L, 0xAF3B78AD690A4375p-63L, 0xB123F581D2AC2590p-63L, 0xB311C412A9112489p-63L,
    0xB504F333F9DE6484p-63L, 0xB6FD91E328D17791p-63L, 0xB8FBAF4762FB9EE9p-63L, 0xBAFF5AB2133E45FBp-63L,
    0xBD08A39F580C36BFp-63L, 0xBF1799B67A731083p-63L, 0xC12C4CCA66709456p-63L, 0xC346CCDA24976407p-63L,
    0xC5672A115506DADDp-63L, 0xC78D74C8ABB9B15Dp-63L, 0xC9B9BD866E2F27A3p-63L, 0xCBEC14FEF2727C5Dp-63L,
    0xCE248C151F8480E4p-63L, 0xD06333DAEF2B2595p-63L, 0xD2A81D91F12AE45Ap-63L, 0xD4F35AABCFEDFA1Fp-63L,
    0xD744FCCAD69D6AF4p-63L, 0xD99D15C278AFD7B6p-63L, 0xDBFBB797DAF23755p-63L, 0xDE60F4825E0E9124p-63L,
    0xE0CCDEEC2A94E111p-63L, 0xE33F8972BE8A5A51p-63L, 0xE5B906E77C8348A8p-63L, 0xE8396A503C4BDC68p-63L,
    0xEAC0C6E7DD24392Fp-63L, 0xED4F301ED9942B84p-63L, 0xEFE4B99BDCDAF5CBp-63L, 0xF281773C59FFB13Ap-63L,
    0xF5257D152486CC2Cp-63L, 0xF7D0DF730AD13BB9p-63L, 0xFA83B2DB722A033Ap-63L, 0xFD3E0C0CF486C175p-63L,
};

// (ln 2 / 64)^k / k!, k = 1..7, rounded to nearest: the first to Extended,
// the others to double, whose rounding moves the sum by less than 2^-68
// (the terms from the second on are below 2^-16). A double constant loads in
// one step, an Extended one in four, and the loads were most of the work.
inline constexpr Extended kC1 = 0xB17217F7D1CF79ACp-70L;
inline constexpr double kC2 = 0x1.EBFBDFF82C58Fp-15;
inline constexpr double kC3 = 0x1.C6B08D704A0C0p-23;
inline constexpr double kC4 = 0x1.3B2AB6FBA4E77p-31;
inline constexpr double kC5 = 0x1.5D87FE78A6731p-40;
inline constexpr double kC6 = 0x1.430912F86C787p-49;
inline constexpr double kC7 = 0x1.FFCBFC588B0C7p-59;

// Adding and taking away 1.5 * 2^52 rounds a double of magnitude below
// 2^51 to the nearest whole number.
inline constexpr double kRoundingShift = 0x1.8p52;

}  // namespace extended_exp2_detail

// The exponents ExtendedExp2 computes itself: |x| below this.
inline constexpr Extended kExtendedExp2Range = 1000;

// 2^x for |x| < kExtendedExp2Range, the range not checked: for callers that
// have checked it.
inline Extended ExtendedExp2InRange(Extended x) {
#if QUANDREL_INLINE_X87
  if constexpr (kExtendedIsX87) {
    using namespace extended_exp2_detail;
    const Extended scaled = x * 64;  // exact
    // The nearest whole number of 64ths, found in double precision: off by
    // one only where the fraction is within 2^-37 of a half, which the
    // polynomial covers as well.
    const double whole = (static_cast<double>(scaled) + kRoundingShift) - kRoundingShift;
    const auto k = static_cast<std::int64_t>(whole);
    const Extended f = scaled - static_cast<Extended>(whole);  // exact
    const Extended q = f * (kC1 + f * (kC2 + f * (kC3 + f * (kC4 + f * (kC5 + f * (kC6 + f * kC7))))));
    const Extended power = kPowers[static_cast<std::size_t>(k & 63)];
    // k >> 6 is the floor of k / 64: |k| < 64,001, so the scale is a
    // double's power of two.
    return (power + power * q) * library_math_detail::PowerOfTwo(k >> 6);
  }
#endif
  return std::exp2(x);
}

inline Extended ExtendedExp2(Extended x) {
  if (std::fabs(x) < kExtendedExp2Range) {
    return ExtendedExp2InRange(x);
  }
  return std::exp2(x);
}

}  // namespace quandrel
