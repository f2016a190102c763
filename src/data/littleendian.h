#pragma once
#include <QtGlobal>

// The byte order of dBASE's headers and index pages.
namespace LittleEndian {

inline quint16 get16(const char* p) { return quint16(uint8_t(p[0]) | (uint8_t(p[1]) << 8)); }
inline quint32 get32(const char* p) { return quint32(get16(p)) | (quint32(get16(p + 2)) << 16); }
inline void put16(char* p, quint16 v) { p[0] = char(v & 0xFF); p[1] = char(v >> 8); }
inline void put32(char* p, quint32 v) { put16(p, quint16(v & 0xFFFF)); put16(p + 2, quint16(v >> 16)); }

} // namespace LittleEndian
