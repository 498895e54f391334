// Little-endian writing into a growing byte array, with placeholders that are
// filled in once the value is known.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>

namespace tessaly {

// Writes append at the end, except patchI32, which changes bytes already there. Multi-byte values
// are split by shifts, so the output is the same on any machine and matches what ByteReader
// expects.
class ByteWriter {
public:
    QByteArray& bytes() { return m_bytes; }
    const QByteArray& bytes() const { return m_bytes; }
    qsizetype size() const { return m_bytes.size(); }

    void u8(uint8_t value) { m_bytes.append(char(value)); }
    void boolean(bool value) { u8(value ? 1 : 0); }
    void u32(uint32_t value)
    {
        const char b[4] = {char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                           char((value >> 24) & 0xFF)};
        m_bytes.append(b, 4);
    }
    void i32(int32_t value) { u32(uint32_t(value)); }
    void f64(double value)
    {
        // Copies the bit pattern rather than converting the value: 1.0 is 0x3FF0000000000000 and
        // is written as six zero bytes, F0, 3F.
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i)
            u8(uint8_t(bits >> (8 * i)));
    }
    void raw(const QByteArray& data) { m_bytes.append(data); }
    void raw(const char* data, qsizetype size) { m_bytes.append(data, size); }
    void zeros(qsizetype count) { m_bytes.append(count, '\0'); }

    void string8(const QByteArray& text)
    {
        i32(int32_t(text.size()));
        raw(text);
    }
    void wideString(const QString& text)
    {
        // The count is in UTF-16 units, not characters or bytes: a character outside the basic
        // plane counts as 2 and takes four bytes.
        i32(int32_t(text.size()));
        for (QChar c : text) {
            u8(uint8_t(c.unicode() & 0xFF));
            u8(uint8_t(c.unicode() >> 8));
        }
    }

    // Overwrites four bytes written earlier (a length known only later).
    void patchI32(qsizetype at, int32_t value)
    {
        // All four bytes from at onwards must already exist; the array does not grow here.
        const auto v = uint32_t(value);
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = char((v >> (8 * i)) & 0xFF);
    }

private:
    QByteArray m_bytes;
};

} // namespace tessaly
