// Little-endian reading from an untrusted byte range: every read checks the
// bytes that remain first, and a failed read leaves the reader failed so a
// caller can check once after a group of fields.
#pragma once

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tessaly {

class ByteReader {
public:
    ByteReader(const char* data, qsizetype size) : m_data(data), m_size(size) {}
    explicit ByteReader(const QByteArray& bytes) : ByteReader(bytes.constData(), bytes.size()) {}

    qsizetype position() const { return m_pos; }
    qsizetype remaining() const { return m_size - m_pos; }
    bool atEnd() const { return m_pos >= m_size; }
    bool failed() const { return m_failed; }
    // Marks the reader failed without reading, for values that are present
    // but not acceptable.
    void fail() { m_failed = true; }
    const char* current() const { return m_data + m_pos; }

    bool has(qsizetype count) const { return !m_failed && count >= 0 && count <= remaining(); }

    bool skip(qsizetype count)
    {
        if (!has(count))
            return fail(), false;
        m_pos += count;
        return true;
    }

    uint8_t u8()
    {
        if (!has(1))
            return fail(), 0;
        return uint8_t(m_data[m_pos++]);
    }
    bool boolean() { return u8() != 0; }

    uint32_t u32()
    {
        if (!has(4))
            return fail(), 0;
        const auto* p = reinterpret_cast<const uint8_t*>(m_data + m_pos);
        m_pos += 4;
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    int32_t i32() { return int32_t(u32()); }

    double f64()
    {
        if (!has(8))
            return fail(), 0.0;
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= uint64_t(uint8_t(m_data[m_pos + i])) << (8 * i);
        m_pos += 8;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    QByteArray bytes(qsizetype count)
    {
        if (!has(count))
            return fail(), QByteArray();
        QByteArray out(m_data + m_pos, count);
        m_pos += count;
        return out;
    }

    // int32 length, then that many bytes. The length is checked against what
    // remains before anything is allocated.
    QByteArray string8()
    {
        const int32_t length = i32();
        if (length < 0)
            return fail(), QByteArray();
        return bytes(length);
    }

    // int32 length in UTF-16 units, then two bytes per unit.
    QString wideString()
    {
        const int32_t units = i32();
        if (units < 0 || !has(qsizetype(units) * 2))
            return fail(), QString();
        QString out(units, Qt::Uninitialized);
        for (int32_t i = 0; i < units; ++i) {
            const auto lo = uint8_t(m_data[m_pos + 2 * i]);
            const auto hi = uint8_t(m_data[m_pos + 2 * i + 1]);
            out[i] = QChar(char16_t(lo | (hi << 8)));
        }
        m_pos += qsizetype(units) * 2;
        return out;
    }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

// A double read from outside that the drawing code can use.
inline bool isUsableDouble(double value, double limit) { return std::isfinite(value) && std::fabs(value) <= limit; }

} // namespace tessaly
