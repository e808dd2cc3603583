#pragma once

// Functions of the C library for Extended, bit for bit the values the
// library returns, without the library call or the mode switch where those
// are known to be slow: on x86 Linux all of them run on the x87 unit.
//
// LibraryExp2: the library computes 2^frac(x) by f2xm1, scaled by
// 2^round(x) with fscale. Here the same frndint and f2xm1 run inline and the
// scaling, exact in either form, is a multiplication by a power of two built
// from its bits. Outside the range where both forms are plain (tiny, large
// or non-finite x) it is std::exp2 itself.
//
// LibraryNearbyInt: the library saves the floating-point environment, rounds
// with frndint in the current mode and restores the environment, so that the
// inexact flag stays clear. Here it is frndint alone: the same value; the
// flag is never read.
//
// LibraryTrunc: std::trunc compiles to frndint under a rounding mode
// switched to toward-zero and back, two control-word loads that stall the
// x87 unit. Here it is frndint in the current mode, stepped back by one
// where that rounded away from zero, with the sign of x: the same value.
//
// LibraryTruncToInt64 and LibraryLlround: static_cast<std::int64_t> and
// std::llround of a value well inside 64 bits, the whole number found as in
// LibraryTrunc and stored by fistp (exact for a whole number in any mode).
//
// LibraryNearbyIntToInt64: static_cast<std::int64_t>(std::nearbyint(x)),
// which the compiler builds as frndint and a conversion that switches the
// rounding mode to toward-zero and back. Here it is fistp alone, which
// rounds in the current mode as frndint does.
//
// On every other platform these are the library's functions.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/foundation/global_types.h"

#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__)) && \
    (defined(__GNUC__) || defined(__clang__))
#define QUANDREL_INLINE_X87 1
#else
#define QUANDREL_INLINE_X87 0
#endif

namespace quandrel {

#if QUANDREL_INLINE_X87
namespace library_math_detail {

// 2^n for |n| < 1022, exact as a double and so as an Extended.
inline Extended PowerOfTwo(std::int64_t n) {
  const std::uint64_t bits = static_cast<std::uint64_t>(n + 1023) << 52;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return static_cast<Extended>(value);
}

}  // namespace library_math_detail
#endif

inline Extended LibraryExp2(Extended x) {
#if QUANDREL_INLINE_X87
  if constexpr (kExtendedIsX87) {
    // Below 2^-65 in magnitude the library returns 1 + x; far out the
    // scale leaves a double's exponent range and the library takes over.
    const Extended magnitude = std::fabs(x);
    if (magnitude >= 0x1p-65L && magnitude < 1000.0L) {
      Extended whole;
      __asm__("frndint" : "=t"(whole) : "0"(x));
      Extended fractionPower;  // 2^(x - whole) - 1, |x - whole| <= 1/2
      __asm__("f2xm1" : "=t"(fractionPower) : "0"(x - whole));
      // The whole part through a double: exact, and without switching the
      // x87 rounding mode as a direct conversion would.
      const auto n = static_cast<std::int64_t>(static_cast<double>(whole));
      return (fractionPower + 1.0L) * library_math_detail::PowerOfTwo(n);
    }
  }
#endif
  return std::exp2(x);
}

inline Extended LibraryNearbyInt(Extended x) {
#if QUANDREL_INLINE_X87
  if constexpr (kExtendedIsX87) {
    Extended rounded;
    __asm__("frndint" : "=t"(rounded) : "0"(x));
    return rounded;
  }
#endif
  return std::nearbyint(x);
}

#if QUANDREL_INLINE_X87
namespace library_math_detail {

// The whole part of x (of either sign for a zero), x in the current mode
// stepped back toward zero.
inline Extended WholePart(Extended x) {
  Extended whole = LibraryNearbyInt(x);
  if (x > 0 && whole > x) {
    whole -= 1;
  } else if (x < 0 && whole < x) {
    whole += 1;
  }
  return whole;
}

// A whole number within 64 bits as an integer.
inline std::int64_t StoredWhole(Extended whole) {
  std::int64_t result;
  __asm__("fistpll %0" : "=m"(result) : "t"(whole) : "st");
  return result;
}

}  // namespace library_math_detail
#endif

inline Extended LibraryTrunc(Extended x) {
#if QUANDREL_INLINE_X87
  if constexpr (kExtendedIsX87) {
    return std::copysign(library_math_detail::WholePart(x), x);
  }
#endif
  return std::trunc(x);
}

// |x| < 2^63.
inline std::int64_t LibraryTruncToInt64(Extended x) {
#if QUANDREL_INLINE_X87
  if constexpr (kExtendedIsX87) {
    return library_math_detail::StoredWhole(library_math_detail::WholePart(x));
  }
#endif
  return static_cast<std::int64_t>(x);
}

// |x| < 2^63.
inline std::int64_t LibraryNearbyIntToInt64(Extended x) {
#if QUANDREL_INLINE_X87
  if constexpr (kExtendedIsX87) {
    return library_math_detail::StoredWhole(x);
  }
#endif
  return static_cast<std::int64_t>(std::nearbyint(x));
}

// Halves away from zero; |x| < 2^62.
inline long long LibraryLlround(Extended x) {
#if QUANDREL_INLINE_X87
  if constexpr (kExtendedIsX87) {
    Extended whole = library_math_detail::WholePart(x);
    const Extended rest = x - whole;  // exact
    if (rest >= 0.5L) {
      whole += 1;
    } else if (rest <= -0.5L) {
      whole -= 1;
    }
    return library_math_detail::StoredWhole(whole);
  }
#endif
  return std::llround(x);
}

}  // namespace quandrel
