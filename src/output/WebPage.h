// The published web page: a fixed HTML text around the animation, written
// byte for byte the same on every run so that pages can be compared.
#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// The folder under the page folder that holds the picture, and its name.
inline constexpr const char* kPublishedImagesFolder = "images";
inline constexpr const char* kPublishedPictureName = "temp.gif";

// The title an empty title becomes.
QString untitledPageTitle();

// The maker's web-site address the generator tag names (a build setting).
QByteArray generatorAddress();

// The title as page text: HTML's special characters become entities, so a
// title reads as written (a "<script>" is shown, never run); line breaks and
// other control characters become spaces, so the page keeps its lines.
QString escapedPageTitle(const QString& title);

// The page for a canvas of `width` × `height` showing images/`pictureName`
// at the top left with a 15-pixel margin: UTF-8 with a byte-order mark, four
// entries each ended by CR LF, the lines inside an entry separated by LF CR.
// An empty title becomes untitledPageTitle().
QByteArray webPageBytes(int width, int height, const QString& title, const QString& pictureName,
                        const QByteArray& address = generatorAddress());

} // namespace tessaly
