// A text document that never loads a resource its HTML names (a picture, a
// style sheet, a local or remote file): animated text draws letters only,
// and text from the clipboard or another program is not to reach files.
#pragma once

#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace tessaly::animtext {

class TextOnlyDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace tessaly::animtext
