// The rich-text editor of the animated-text dialog. Pasted or dropped text
// brings its characters and their formats (font, size, colour, style) and
// nothing else: no pictures, no links, no resources to fetch, no paragraph
// layout from elsewhere.
#pragma once

#include <QTextEdit>

namespace tessaly {

class RichTextEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextEditor(QWidget* parent = nullptr);

    // Text and rich text are accepted; a picture alone is not.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

protected:
    // Never loads a resource a pasted text names.
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace tessaly
