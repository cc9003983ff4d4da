#pragma once

/// Marks what libruvmisc.so shows its users. The library is built with hidden visibility, so each class, function and
/// variable of the public interface that the library defines carries RUV_EXPORT: right after `class` or `struct`,
/// before a function's return type. A template defined wholly in its header needs none; one whose instantiations the
/// library makes carries it too, as does what a public template or inline function calls, even from detail/.
/// A friend function that is declared nowhere else carries it at its definition.
#define RUV_EXPORT [[gnu::visibility("default")]]

/// Marks an internal that the library's own tests call. It is seen from outside only when the library is built with
/// its tests (RUV_BUILD_TESTS), never in an installed copy.
#ifdef RUV_EXPORT_TESTED_INTERNALS
#define RUV_TEST_EXPORT RUV_EXPORT
#else
#define RUV_TEST_EXPORT
#endif
