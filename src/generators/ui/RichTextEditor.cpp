// RichTextEditor: pasting keeps the text and its character formats only.
#include "generators/ui/RichTextEditor.h"

#include "generators/animtext/TextOnlyDocument.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace tessaly {

namespace {

// The character format of a pasted fragment without what could point
// outside the text: links, tool tips, pictures.
QTextCharFormat plainCharacterFormat(QTextCharFormat format)
{
    format.setAnchor(false);
    format.setAnchorHref(QString());
    format.setAnchorNames({});
    format.setToolTip(QString());
    format.clearProperty(QTextFormat::ImageName);
    format.clearProperty(QTextFormat::ImageWidth);
    format.clearProperty(QTextFormat::ImageHeight);
    format.setObjectType(QTextFormat::NoObject);
    return format;
}

} // namespace

RichTextEditor::RichTextEditor(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
}

bool RichTextEditor::canInsertFromMimeData(const QMimeData* source) const
{
    return source && (source->hasHtml() || source->hasText());
}

void RichTextEditor::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    QTextCursor cursor = textCursor();
    if (!source->hasHtml()) {
        if (source->hasText())
            cursor.insertText(source->text());
        return;
    }
    // The pasted HTML is read into a document of its own that loads nothing
    // it names, and only its characters and their formats come across.
    animtext::TextOnlyDocument pasted;
    pasted.setHtml(source->html());
    cursor.beginEditBlock();
    bool firstBlock = true;
    for (QTextBlock block = pasted.begin(); block.isValid(); block = block.next()) {
        if (!firstBlock)
            cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
        firstBlock = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.charFormat().isImageFormat())
                continue;
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            if (!text.isEmpty())
                cursor.insertText(text, plainCharacterFormat(fragment.charFormat()));
        }
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}

QVariant RichTextEditor::loadResource(int, const QUrl&)
{
    return {};
}

} // namespace tessaly
