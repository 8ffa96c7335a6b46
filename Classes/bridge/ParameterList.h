// Parameter lists of functions made from the rows of the protocol's tables, whose columns
// give only the parameters' types: TEVALON_PARAMETERS(Wrap, T...) declares "Wrap<T0> p0,
// Wrap<T1> p1, ..." and TEVALON_ARGUMENTS(T...) passes "p0, p1, ...", for up to eight types
// (none gives nothing).
#pragma once

namespace HostProtocol {
// The type itself, for a list whose types are not wrapped.
template <typename T>
using Same = T;
}  // namespace HostProtocol

#define TEVALON_COUNT(...) TEVALON_COUNT_OF(__VA_ARGS__ __VA_OPT__(, ) 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define TEVALON_COUNT_OF(t1, t2, t3, t4, t5, t6, t7, t8, n, ...) n
#define TEVALON_JOIN(a, b) TEVALON_JOIN_NOW(a, b)
#define TEVALON_JOIN_NOW(a, b) a##b

#define TEVALON_PARAMETERS(W, ...) \
  TEVALON_JOIN(TEVALON_PARAMETERS_, TEVALON_COUNT(__VA_ARGS__))(W __VA_OPT__(, ) __VA_ARGS__)
#define TEVALON_PARAMETERS_0(W)
#define TEVALON_PARAMETERS_1(W, a) W<a> p0
#define TEVALON_PARAMETERS_2(W, a, b) TEVALON_PARAMETERS_1(W, a), W<b> p1
#define TEVALON_PARAMETERS_3(W, a, b, c) TEVALON_PARAMETERS_2(W, a, b), W<c> p2
#define TEVALON_PARAMETERS_4(W, a, b, c, d) TEVALON_PARAMETERS_3(W, a, b, c), W<d> p3
#define TEVALON_PARAMETERS_5(W, a, b, c, d, e) TEVALON_PARAMETERS_4(W, a, b, c, d), W<e> p4
#define TEVALON_PARAMETERS_6(W, a, b, c, d, e, f) TEVALON_PARAMETERS_5(W, a, b, c, d, e), W<f> p5
#define TEVALON_PARAMETERS_7(W, a, b, c, d, e, f, g) \
  TEVALON_PARAMETERS_6(W, a, b, c, d, e, f), W<g> p6
#define TEVALON_PARAMETERS_8(W, a, b, c, d, e, f, g, h) \
  TEVALON_PARAMETERS_7(W, a, b, c, d, e, f, g), W<h> p7

#define TEVALON_ARGUMENTS(...) TEVALON_JOIN(TEVALON_ARGUMENTS_, TEVALON_COUNT(__VA_ARGS__))
#define TEVALON_ARGUMENTS_0
#define TEVALON_ARGUMENTS_1 p0
#define TEVALON_ARGUMENTS_2 TEVALON_ARGUMENTS_1, p1
#define TEVALON_ARGUMENTS_3 TEVALON_ARGUMENTS_2, p2
#define TEVALON_ARGUMENTS_4 TEVALON_ARGUMENTS_3, p3
#define TEVALON_ARGUMENTS_5 TEVALON_ARGUMENTS_4, p4
#define TEVALON_ARGUMENTS_6 TEVALON_ARGUMENTS_5, p5
#define TEVALON_ARGUMENTS_7 TEVALON_ARGUMENTS_6, p6
#define TEVALON_ARGUMENTS_8 TEVALON_ARGUMENTS_7, p7
