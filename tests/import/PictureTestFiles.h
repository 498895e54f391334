// Builds small PCX and PSD files byte by byte for the reader tests: a header
// from a few fields, scan lines or channel rows given decoded, and the coding
// (PCX RLE, PackBits) done here so that each case states only its pixels.
#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace tessaly::test {

inline void putLe16(QByteArray& out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

inline void putBe16(QByteArray& out, quint32 value)
{
    out.append(char((value >> 8) & 0xff));
    out.append(char(value & 0xff));
}

inline void putBe32(QByteArray& out, quint64 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xff));
}

inline void putBe64(QByteArray& out, quint64 value)
{
    putBe32(out, value >> 32);
    putBe32(out, value & 0xffffffffu);
}

// PCX run-length coding of one scan line: runs of up to 63, and single bytes
// with both top bits set written as a run of one.
inline QByteArray pcxRle(const QByteArray& line)
{
    QByteArray out;
    for (qsizetype i = 0; i < line.size();) {
        qsizetype run = 1;
        while (i + run < line.size() && run < 63 && line[i + run] == line[i])
            ++run;
        const uchar value = uchar(line[i]);
        if (run > 1 || (value & 0xc0) == 0xc0)
            out.append(char(0xc0 | run));
        out.append(char(value));
        i += run;
    }
    return out;
}

struct PcxFile {
    int version = 5;
    bool rle = true;
    int bits = 8;
    int planes = 1;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int bytesPerLine = 0;
    QByteArray headerPalette;   // up to 48 bytes; zeros otherwise
    QList<QByteArray> scanlines; // decoded, planes * bytesPerLine bytes each
    QByteArray pixelData;        // when not empty, written instead of the coded scan lines
    QByteArray endPalette;       // 768 bytes written after the 0x0C marker; none when empty

    QByteArray header() const
    {
        QByteArray out;
        out.append(char(0x0a));
        out.append(char(version));
        out.append(char(rle ? 1 : 0));
        out.append(char(bits));
        putLe16(out, xMin);
        putLe16(out, yMin);
        putLe16(out, xMax);
        putLe16(out, yMax);
        putLe16(out, 72);
        putLe16(out, 72);
        out.append(headerPalette.left(48).leftJustified(48, '\0'));
        out.append(char(0));
        out.append(char(planes));
        putLe16(out, bytesPerLine);
        putLe16(out, 1);
        return out.leftJustified(128, '\0');
    }

    QByteArray bytes() const
    {
        QByteArray out = header();
        if (!pixelData.isEmpty())
            out.append(pixelData);
        else
            for (const QByteArray& line : scanlines)
                out.append(rle ? pcxRle(line) : line);
        if (!endPalette.isEmpty()) {
            out.append(char(0x0c));
            out.append(endPalette);
        }
        return out;
    }
};

// PackBits coding of one row: repeats of two or more as runs, the rest as
// literal groups of up to 128.
inline QByteArray packBits(const QByteArray& row)
{
    QByteArray out;
    qsizetype i = 0;
    while (i < row.size()) {
        qsizetype run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 2) {
            out.append(char(1 - run));
            out.append(row[i]);
            i += run;
            continue;
        }
        qsizetype literal = 1;
        while (i + literal < row.size() && literal < 128
               && !(i + literal + 1 < row.size() && row[i + literal] == row[i + literal + 1]))
            ++literal;
        out.append(char(literal - 1));
        out.append(row.mid(i, literal));
        i += literal;
    }
    return out;
}

struct PsdFile {
    int version = 1;
    int channels = 3;
    quint32 width = 1, height = 1;
    int depth = 8;
    int mode = 3;
    QByteArray colourData;
    QByteArray resources;
    bool hasLayerInfo = false;    // write a layer info block starting with layerCount
    int layerCount = 0;
    QByteArray layerRecords;      // stands for the layer records after the count
    int compression = 0;
    QList<QList<QByteArray>> rows; // [channel][row], decoded
    bool rowsArePacked = false;    // with compression 1: rows are written as they stand

    void putLength(QByteArray& out, quint64 value) const
    {
        if (version == 2)
            putBe64(out, value);
        else
            putBe32(out, value);
    }

    // Everything before the image data, with the compression field.
    QByteArray head() const
    {
        QByteArray out("8BPS");
        putBe16(out, quint32(version));
        out.append(6, '\0');
        putBe16(out, quint32(channels));
        putBe32(out, height);
        putBe32(out, width);
        putBe16(out, quint32(depth));
        putBe16(out, quint32(mode));
        putBe32(out, quint64(colourData.size()));
        out.append(colourData);
        putBe32(out, quint64(resources.size()));
        out.append(resources);
        QByteArray section;
        if (hasLayerInfo) {
            QByteArray info;
            putBe16(info, quint32(quint16(qint16(layerCount))));
            info.append(layerRecords);
            putLength(section, quint64(info.size()));
            section.append(info);
        }
        putLength(out, quint64(section.size()));
        out.append(section);
        putBe16(out, quint32(compression));
        return out;
    }

    QByteArray bytes() const
    {
        QByteArray out = head();
        if (compression == 1) {
            QByteArray table, data;
            for (const auto& channel : rows)
                for (const QByteArray& row : channel) {
                    const QByteArray packed = rowsArePacked ? row : packBits(row);
                    if (version == 2)
                        putBe32(table, quint64(packed.size()));
                    else
                        putBe16(table, quint32(packed.size()));
                    data.append(packed);
                }
            out.append(table);
            out.append(data);
        } else {
            for (const auto& channel : rows)
                for (const QByteArray& row : channel)
                    out.append(row);
        }
        return out;
    }
};

} // namespace tessaly::test
