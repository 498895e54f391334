// The editable form of one frame: a 24-bit bitmap with an alpha plane, the
// vector objects drawn over it, a background colour and display settings. Frame layers, the editing
// canvas and the flattening target are all LayerViews, so one can be copied
// into another whole.
//
// A layer's pixels may be held whole in a StoredPicture (shared with the
// strip, compressed) until something asks for the bitmap or the plane apart:
// most frames of an opened file are never edited, and splitting each would
// cost two full pictures a frame.
#pragma once

#include "document/Colour.h"
#include "document/StoredPicture.h"
#include "document/VectorObject.h"

#include <QImage>

namespace tessaly {

// View settings a new layer copies from the canvas. They never reach saved data.
struct LayerDisplaySettings {
    double zoom = 1.0;
    bool objectsHidden = false; // the canvas shows the bitmap alone; saved data keeps every object
    friend bool operator==(const LayerDisplaySettings&, const LayerDisplaySettings&) = default;
};

class LayerView {
public:
    static constexpr QImage::Format kPixelFormat = QImage::Format_RGB888;

    LayerView() = default;

    const QImage& bitmap() const
    {
        split();
        return m_bitmap;
    }
    // The bitmap's colours as a picture, without splitting a picture held
    // whole (which may then come in ARGB32).
    QImage bitmapPicture() const { return m_whole.isNull() ? m_bitmap : m_whole.image(); }
    // The bitmap (kPixelFormat) without splitting a picture held whole: for
    // passes over every frame that only read it.
    QImage bitmapCopy() const;
    // Stores a copy converted to the native 24-bit format (shared, not deep-copied,
    // when it already is). The alpha plane becomes fully opaque.
    void setBitmap(const QImage& picture);
    // Bitmap and alpha plane together; a null or mis-sized plane means opaque.
    void setBitmap(const QImage& picture, const QImage& alpha);
    // The picture's size, and whether there is one, without splitting a
    // picture kept whole.
    QSize size() const { return m_whole.isNull() ? m_bitmap.size() : m_whole.size(); }
    bool isNull() const { return m_whole.isNull() && m_bitmap.isNull(); }
    // Bitmap and alpha plane of `other`, shared.
    void setPixelsOf(const LayerView& other);
    // For raster tools that write pixels; the format stays kPixelFormat.
    QImage& bitmapForWriting()
    {
        split();
        return m_bitmap;
    }

    // The alpha plane (kAlphaFormat, the bitmap's size) or a null image while
    // every pixel is opaque. It decides what the canvas shows (0: the checker)
    // and reaches the strip picture through flattened(); the tools that make a
    // pixel transparent also paint it in the background colour, which is what
    // a reader that drops the alpha shows.
    static constexpr QImage::Format kAlphaFormat = QImage::Format_Grayscale8;
    const QImage& alpha() const
    {
        split();
        return m_alpha;
    }
    bool hasAlpha() const { return m_whole.isNull() ? !m_alpha.isNull() : m_whole.hasSeeThroughPixels(); }
    int alphaAt(int x, int y) const;
    // Creates the plane (opaque) on first use.
    QImage& alphaForWriting();

    VectorObjectList& objects() { return m_objects; }
    const VectorObjectList& objects() const { return m_objects; }

    RgbTriple background() const { return m_background; }
    void setBackground(RgbTriple colour) { m_background = colour; }

    LayerDisplaySettings displaySettings() const { return m_display; }
    void setDisplaySettings(const LayerDisplaySettings& settings) { m_display = settings; }

    // Whether the alpha plane holds any pixel that is not fully opaque.
    bool hasSeeThroughPixels() const;
    // The bitmap as ARGB32 (not premultiplied) with the alpha plane.
    QImage bitmapWithAlpha() const;
    // Bitmap and alpha plane from a picture's colour and alpha channels; no
    // plane when every pixel is opaque.
    void setBitmapWithAlpha(const QImage& picture);
    // The same from a stored picture, kept whole and shared until split.
    void setStoredPixels(const StoredPicture& picture);
    // Bitmap and plane, when split, go back into a stored picture of their
    // own (compressed): for layers that are not being edited.
    void compact();
    // The pixels as held whole, or null while split.
    const StoredPicture& storedPixels() const { return m_whole; }
    // The bitmap with every object drawn on it: the picture that is saved.
    // kPixelFormat while every pixel is opaque; ARGB32 (not premultiplied)
    // with the alpha plane when some pixel is see-through.
    QImage flattened() const;
    // The bitmap as shown: ARGB with the alpha plane.
    QImage displayImage() const;

    void clear();

private:
    // Turns m_whole into m_bitmap and m_alpha (decoded).
    void split() const
    {
        if (!m_whole.isNull())
            splitWhole();
    }
    void splitWhole() const;

    mutable QImage m_bitmap;
    mutable QImage m_alpha;
    // The pixels whole (ARGB32 not premultiplied, or 24-bit), not yet
    // split; while set, m_bitmap and m_alpha are null.
    mutable StoredPicture m_whole;
    VectorObjectList m_objects;
    RgbTriple m_background;
    LayerDisplaySettings m_display;
};

} // namespace tessaly
