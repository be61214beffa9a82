#pragma once
// What the two halves of the platform layer (platform_posix.cpp and
// platform_windows.cpp) share: the size of one read or write.

#include <cstddef>

namespace culvert::platform {

// The most bytes one call reads or writes: Windows counts them in an int.
inline constexpr std::size_t LARGEST_TRANSFER = std::size_t{1} << 30;

inline std::size_t bounded_transfer(std::size_t size) { return size < LARGEST_TRANSFER ? size : LARGEST_TRANSFER; }

}  // namespace culvert::platform
