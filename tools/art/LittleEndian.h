#pragma once

#include <QByteArray>
#include <cstdint>

// The Windows bitmap and icon headers store their fields least significant byte first.
inline void appendLittleEndian16(QByteArray& out, std::uint16_t value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>(value >> 8));
}

inline void appendLittleEndian32(QByteArray& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.append(static_cast<char>((value >> shift) & 0xFF));
}
