// Export of frames as separate picture files (GIF, PNG, JPEG, BMP): the save
// dialog's file types, the names of the files, and the writing, the files
// as one set.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

class AnimationDocument;

// The save dialog's filter, in the order of its 1-based indexes.
QString pictureExportFilter();
// ".gif", ".png", ".jpg", ".jpeg", ".bmp" for filter index 1..5; ".png" otherwise.
QString pictureExportExtension(int filterIndex);
// The index whose extension is `extension` ("png" or ".png"); 0 when none.
int pictureExportIndex(const QString& extension);

// The extension the files of a chosen name get: the name's own when it is
// a picture type's (in any case, given as lower case), else the filter
// entry's, so "sel.gif" typed while PNG is chosen writes GIF files.
QString pictureExportChosenExtension(const QString& chosen, int filterIndex);
// The chosen file name without the extension when it ends with it.
QString pictureExportBaseName(const QString& chosen, const QString& extension);
// base + "_" + k with at least three digits + extension: clip_007.png.
QString exportedPictureName(const QString& base, int k, const QString& extension);

struct PictureExportResult {
    QString error;       // the first failure; then no file was written
    QStringList written; // in order, all of them or none
};

// Writes frames `frames` (ascending; the k-th as number k) of the document
// in the format of `extension`, all or none: an earlier export's files of
// the same names stay as they were when any file fails. See-through pixels stay transparent in GIF
// and PNG (alpha 0, every other pixel opaque) and show the animation's
// background in the formats without alpha.
PictureExportResult exportFramePictures(const AnimationDocument& document, const QList<int>& frames,
                                        const QString& base, const QString& extension);

} // namespace tessaly
